// The account set of the stored comprehensive definitions, on each engine,
// with the builders of definitions.
#pragma once

#include "DlzStoreFixture.h"
#include "ZhBuilders.h"

// The account set and environment of the multi-column definitions.
class ZhDbTest : public DlzStoreTest {};
