// The launcher's path of a ledger window opened through its condition
// dialog, as the department and project ledgers share it: the dialog first
// (a set it cannot serve refused with its message), Cancel giving the
// function back, OK making the window that holds the function and keeps the
// dialog for 查询.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>

#include "books/ui/BookWindows.h"
#include "outside/ui/WidgetReporter.h"
#include "outside/ui/ZwMainTasks.h"

namespace dept {

// Gives a function id back; "" (none taken) does nothing.
inline void ReleaseFunction(const QString& id) {
  if (!id.isEmpty()) ZwMain::CheckTask(id, 0);
}

// The path for a dialog already made (owned here until a window keeps it)
// and a window made by `make` from the accepted dialog. `usable` tells
// whether the dialog can serve the set (else `refusal` is said under
// "提示信息"); `load` fills the new window from the dialog's accepted
// conditions. Answers the window, or null when nothing opened.
template <typename Dlg, typename Win>
Win* OpenThroughDialog(Dlg* dlg, const QString& id, QWidget* owner, const books::Placer& place,
                       EngineReporter* reporter, const std::function<bool(Dlg&)>& usable,
                       const QString& refusal, const std::function<Win*(Dlg*)>& make,
                       const std::function<void(Win&, Dlg&)>& load) {
  if (!usable(*dlg)) {
    WidgetReporter own(owner);
    (reporter ? *reporter : static_cast<EngineReporter&>(own)).Info(QStringLiteral("提示信息"), refusal);
    delete dlg;
    ReleaseFunction(id);
    return nullptr;
  }
  if (reporter) dlg->SetReporter(reporter);
  if (dlg->exec() != QDialog::Accepted) {
    delete dlg;
    ReleaseFunction(id);
    return nullptr;
  }
  Win* w = make(dlg);
  dlg->MeUsedFlag = true;
  w->HoldFunction(id);
  books::PlaceWindow(w, place);
  load(*w, *dlg);
  return w;
}

// The same with the dialog made as Dlg(env, owner) and the window as
// Win(env, dialog).
template <typename Dlg, typename Win>
Win* OpenThroughDialog(LedgerEnv& env, const QString& id, QWidget* owner, const books::Placer& place,
                       EngineReporter* reporter, const std::function<bool(Dlg&)>& usable,
                       const QString& refusal, const std::function<void(Win&, Dlg&)>& load) {
  return OpenThroughDialog<Dlg, Win>(
      new Dlg(env, owner), id, owner, place, reporter, usable, refusal,
      [&env](Dlg* d) { return new Win(env, d); }, load);
}

}  // namespace dept
