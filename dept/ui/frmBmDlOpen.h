// How the program opens the department multi-column ledger: from its menu
// item (the condition window first, or again over the open window) and by
// name from a drill, the window once in the program.
#pragma once

#include <QVariantMap>
#include <functional>

#include "books/ui/BookWindows.h"
#include "dept/DeptMulti.h"

class EngineReporter;
class LedgerEnv;
class QWidget;
class frmBmDlCond;
class frmBmDlmx;

namespace dept {

// The opener under the launcher's name 部门多栏明细账. args as LedgerWindows
// hands them: "funcId" (the id taken, given back when the window closes or
// its first condition window is cancelled or refused); for a drill
// "SelKmCode" (the parent account), "SelBmCode", "m1", "m2", "Include",
// with which the window opens filled, without its condition window.
// `reporter` hears the refusal of a set without department sub-accounts
// (the program's message box when null).
frmBmDlmx* OpenBmDlmx(LedgerEnv& env, const QVariantMap& args, QWidget* owner, const books::Placer& place,
                      EngineReporter* reporter = nullptr);

// The same for the multi-column book of another key (the person's): its
// book, its condition window made by `makeDialog`, the refusal when that
// lists no account; a drill also hands "SelGrCode".
using DialogMaker = std::function<frmBmDlCond*(LedgerEnv& env, QWidget* owner)>;
frmBmDlmx* OpenKeyedDlmx(LedgerEnv& env, const DeptMulti::DlBook& book, const DialogMaker& makeDialog,
                         const QString& noAccounts, const QVariantMap& args, QWidget* owner,
                         const books::Placer& place, EngineReporter* reporter = nullptr);

// Registers 部门多栏明细账 with LedgerWindows. env answers the environment
// at the time of the call (null before login).
void RegisterDeptMultiWindows(std::function<LedgerEnv*()> env, books::Placer place);

}  // namespace dept
