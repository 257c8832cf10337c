// How the program opens the individual balance tables: from their menu
// items (the condition dialog first, or again over the open window), by
// name from the detail ledgers' and the clearing window's drills, and from
// the balance table's 专项; each table once in the program.
#pragma once

#include <QVariantMap>
#include <functional>

#include "books/YebAux.h"
#include "books/ui/BookWindows.h"

class LedgerEnv;
class QWidget;
class frmGrSlYe;
class frmGrZlFx;
class frmGrYe;

namespace individual {

// args as LedgerWindows hands them: "funcId" (the id taken, given back when
// the window closes or its first dialog is cancelled); for a drill the
// selection ("SelKmCode", "SelBmCode", "SelGrCode") with "m1", "m2",
// "Include" and "bookFormat"; the balance table's "account", "m1", "m2",
// "include" (the gate is asked here, as the balance table has not). With a
// selection the table opens filled, without its dialog.
frmGrYe* OpenGrYe(LedgerEnv& env, basGrwl::YebKind kind, const QVariantMap& args, QWidget* owner,
                  const books::Placer& place);

// 个人往来__三栏式余额表 the same way; a drill names the account, the
// department and the person ("SelKmCode", "SelBmCode", "SelGrCode").
frmGrSlYe* OpenGrSlYe(LedgerEnv& env, const QVariantMap& args, QWidget* owner, const books::Placer& place);

// 个人往来账龄分析: its condition dialog first (again over the open window),
// then the analysis; the id is given back when the window closes or the
// first dialog is cancelled.
frmGrZlFx* OpenGrZlFx(LedgerEnv& env, const QVariantMap& args, QWidget* owner, const books::Placer& place);

// Registers 个人往来__科目余额表, __部门余额表, __个人余额表, __三栏式余额表 and
// 个人往来账龄分析 with
// LedgerWindows. env answers the environment at the time of the call (null
// before login).
void RegisterIndividualBalanceWindows(std::function<LedgerEnv*()> env, books::Placer place);

}  // namespace individual
