// The general-ledger frame under the name the department, individual and
// partner windows built on it first knew; see books/ui/KeyedGeneralFrame.h.
#pragma once

#include "books/ui/KeyedGeneralFrame.h"

using frmBmZZCommon = books::KeyedGeneralFrame;
