// The steps every opener of a ledger window with a condition dialog shares:
// from the menu, the dialog first and the window over it with its first
// load (or the dialog again over the open window); from a drill, the open
// window or a new one without its dialog shown; the function id held by the
// window and given back when it closes, a second id given back at once.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>
#include <functional>

#include "books/ui/BookWindows.h"
#include "outside/ui/WidgetReporter.h"
#include "outside/ui/ZwMainTasks.h"

class LedgerEnv;

namespace books {

inline void ReleaseTask(const QString& id) {
  if (!id.isEmpty()) ZwMain::CheckTask(id, 0);
}

// The window takes the id the opener got unless it holds one already.
template <typename W>
void HoldTask(W* w, const QString& id) {
  if (id.isEmpty()) return;
  if (w->HeldFunction().isEmpty())
    w->HoldFunction(id);
  else
    ReleaseTask(id);
}

// W(env, dialog) loads dialog->cond; a dialog with a NoXmClassFlag set
// (nothing to choose from) is dropped without being shown, saying
// `refusal` under 提示信息 when given. `hold` gives the new window the id
// (w->HoldFunction(id) when none).
template <typename W, typename Con>
W* OpenFromMenu(LedgerEnv& env, QPointer<W>& open, const QString& id, QWidget* owner, const Placer& place,
                const QString& refusal = {}, const std::function<void(W*, const QString&)>& hold = {}) {
  if (open) {
    ReleaseTask(id);
    open->rSearch();
    return open;
  }
  auto* dlg = new Con(env, owner);
  bool refused = false;
  if constexpr (requires { dlg->NoXmClassFlag; }) refused = dlg->NoXmClassFlag;
  if (refused && !refusal.isEmpty()) WidgetReporter(owner).Info(QStringLiteral("提示信息"), refusal);
  if (refused || dlg->exec() != QDialog::Accepted) {
    delete dlg;
    ReleaseTask(id);
    return nullptr;
  }
  auto* w = new W(env, dlg);
  dlg->MeUsedFlag = true;
  if (hold)
    hold(w, id);
  else
    w->HoldFunction(id);
  open = w;
  PlaceWindow(w, place);
  w->Load(dlg->cond);
  return w;
}

template <typename W>
W* OpenForDrill(LedgerEnv& env, QPointer<W>& open, const QString& id, const Placer& place) {
  if (!open) {
    open = new W(env);
    PlaceWindow(open, place);
  }
  HoldTask(open.data(), id);
  return open;
}

}  // namespace books
