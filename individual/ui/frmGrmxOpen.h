// Opening the individual detail-ledger windows: from their menu items
// (condition dialog first, or the open window's dialog again) and from the
// drills of other windows, which hand over the conditions by name and open
// the window filled without its dialog.
#pragma once

#include <functional>

#include "books/ui/BookWindows.h"

namespace individual {

using books::Placer;

// Registers 个人科目明细账, 个人部门明细账, 个人明细账, 个人三栏明细账,
// 个人多栏明细账 and the batch print 个人往来明细账打印 with LedgerWindows. env
// answers the environment at the time of the call (null before login). A
// window opens on the launcher's "funcId" (the id it took; "" when the
// window is open already), or by a drill's "SelKmCode" / "SelBmCode" /
// "SelGrCode" with "m1", "m2", "Include" and "bookFormat" (and the "funcId"
// the drill router took; without one the drill takes the book's id);
// nothing opens when cancelled, refused or nothing to show, and a refused
// drill gives its id back.
void RegisterIndividualDetailWindows(std::function<LedgerEnv*()> env, Placer place);

}  // namespace individual
