// Opening the department detail-ledger windows: from their menu items
// (condition dialog first, or the open window's dialog again) and from the
// drills of other windows, which hand over the conditions by name and open
// the window filled without its dialog.
#pragma once

#include <functional>

#include "books/ui/BookWindows.h"

namespace dept {

using books::Placer;

// Registers 部门科目明细账, 部门明细账, 部门三栏明细账 and 部门三栏明细账打印 with
// LedgerWindows. env answers the environment at the time of the call (null
// before login). A window opens on the launcher's "funcId" (the id it took;
// "" when the window is open already), or by a drill's "SelKmCode" /
// "SelBmCode" with "m1", "m2", "Include", "sBm1", "sBm2", "month" and
// "bookFormat" (and the "funcId" the drill router took; without one the
// drill takes the book's id); nothing opens when cancelled, refused or
// nothing to show, and a refused drill gives its id back.
void RegisterDeptDetailWindows(std::function<LedgerEnv*()> env, Placer place);

}  // namespace dept
