// How the program opens 部门收支分析: the launcher of the menu item opens the
// condition wizard under the name it looks for, and the wizard's finish the
// analysis window.
#pragma once

#include <QVariantMap>
#include <functional>

#include "books/ui/BookWindows.h"

class LedgerEnv;
class QWidget;
class frmBmSzFx;

namespace dept {

// The wizard, modal; on its finish the analysis window (placed by `place`)
// with its analysis. funcId is the function the launcher took: the wizard
// gives it back when it goes (cancelled, or with the window). Answers the
// window, null when the wizard was cancelled.
frmBmSzFx* ShowBmSzCon(LedgerEnv& env, const QString& funcId, QWidget* owner, const books::Placer& place);

// Registers the opener of 部门收支分析 with LedgerWindows under its
// launcher's name. env answers the environment at the time of the call.
void RegisterDeptIncomeWindows(std::function<LedgerEnv*()> env, books::Placer place);

}  // namespace dept
