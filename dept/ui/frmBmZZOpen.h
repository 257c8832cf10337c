// How the program opens the department general ledgers: from their menu
// items (the condition window first, or again over the open window) and by
// name from the drills and the balance table, each window once in the
// program.
#pragma once

#include <QVariantMap>
#include <functional>

#include "books/ui/BookWindows.h"

class LedgerEnv;
class QWidget;
class frmBmBmZZ;
class frmBmKmZZ;
class frmBmSLZZ;

namespace dept {

// The openers under the names of their launchers. args as LedgerWindows
// hands them: "funcId" (the id taken, given back when the window closes or
// its first condition window is cancelled), and for a drill the target's
// members ("SelKmCode", "SelBmCode", "m1", "m2", "Include", "sBm1", "sBm2",
// "bookFormat"); the balance table's "account", "m1", "m2", "include".
// With a member the window opens filled, without its condition window.
frmBmKmZZ* OpenBmKmZZ(LedgerEnv& env, const QVariantMap& args, QWidget* owner, const books::Placer& place);
frmBmBmZZ* OpenBmBmZZ(LedgerEnv& env, const QVariantMap& args, QWidget* owner, const books::Placer& place);
frmBmSLZZ* OpenBmSLZZ(LedgerEnv& env, const QVariantMap& args, QWidget* owner, const books::Placer& place);

// Registers 部门科目总账, 部门总账 and 部门三栏总账 with LedgerWindows. env
// answers the environment at the time of the call (null before login).
void RegisterDeptGeneralWindows(std::function<LedgerEnv*()> env, books::Placer place);

}  // namespace dept
