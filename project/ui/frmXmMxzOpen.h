// Opening the project detail-ledger windows: from their menu items
// (condition dialog first, or the open window's dialog again) and from the
// drills of other windows, which hand over the conditions by name and open
// the window filled without its dialog.
#pragma once

#include <functional>

#include "books/ui/BookWindows.h"

namespace project {

using books::Placer;

// Registers 项目明细账, 项目科目明细账, 项目三栏明细账, 项目分类明细账 and the batch
// print 项目三栏明细账打印 with LedgerWindows. env answers the environment at
// the time of the call (null before login). A window opens on the
// launcher's "funcId" (the id it took; "" when the window is open already),
// or by a drill's "SelXmCode" / "SelKmCode" / "SelFLCode" with
// "XmClassCode", "SelBmCode", "SelKmStr", "m1", "m2", "Include" and
// "bookFormat" (and the "funcId" the drill router took); nothing opens when
// cancelled, refused or nothing to show, and a refused drill gives its id
// back.
void RegisterProjectDetailWindows(std::function<LedgerEnv*()> env, Placer place);

}  // namespace project
