// The condition-dialog frame under the name the department, individual and
// project dialogs built on it first knew; see books/ui/KeyedGeneralCond.h.
#pragma once

#include "books/ui/KeyedGeneralCond.h"
#include "dept/DeptGeneral.h"

using frmBmZZConBase = books::KeyedGeneralCond;
