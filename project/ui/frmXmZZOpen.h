// How the program opens the project general ledgers: from their menu items
// (the condition dialog first, or again over the open window) and by name
// from the drills, each window once in the program.
#pragma once

#include <QVariantMap>
#include <functional>

#include "books/ui/BookWindows.h"

class LedgerEnv;
class QWidget;
class frmXmKmZZ;
class frmXmKmYE;
class frmXmZZ;
class frmXmSLZZ;

namespace project {

// The openers under the names of their launchers. args as LedgerWindows
// hands them: "funcId" (the id taken, given back when the window closes or
// its first condition dialog is cancelled) and, for a drill, the target's
// members: "XmClassCode", "SelKmCode", "SelXmCode", "SelBmCode", "m1",
// "m2", "Include", "SelKmStr" (account codes), "XmDispStr" (project codes),
// "bookFormat". With the selection members the window opens filled,
// without its dialog, and takes "bookFormat" after the fill.
frmXmKmZZ* OpenXmKmZZ(LedgerEnv& env, const QVariantMap& args, QWidget* owner, const books::Placer& place);
// 项目总账 and 项目总账(详细) share one dialog and one function id: "SelXmCode"
// opens the detailed ledger, its absence the list.
QWidget* OpenXmZZ(LedgerEnv& env, const QVariantMap& args, QWidget* owner, const books::Placer& place);
frmXmSLZZ* OpenXmSLZZ(LedgerEnv& env, const QVariantMap& args, QWidget* owner, const books::Placer& place);

// The detailed ledger of a project of the list (详细), with the list's
// conditions; the list's window stays.
frmXmZZ* OpenXmZZDetail(LedgerEnv& env, const QVariantMap& args, const books::Placer& place);

// Registers 项目科目总账, 项目总账 (both windows) and 项目三栏总账 with
// LedgerWindows. env answers the environment at the time of the call.
void RegisterProjectGeneralWindows(std::function<LedgerEnv*()> env, books::Placer place);

}  // namespace project
