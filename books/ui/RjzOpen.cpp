// Opening the journal windows; see RjzOpen.h.
#include "books/ui/RjzOpen.h"

#include "books/ui/frmRbb.h"
#include "books/ui/frmRjz.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/ZwMainUi.h"

namespace books {

// Runs a condition dialog and, once it is accepted, hands it to a new window, which is placed and
// then loaded; a cancelled dialog is destroyed here and no window is made.
QWidget* ShowRjz(LedgerEnv& env, rjz::Kind kind, const QString& funcId, QWidget* owner, const Placer& place) {
  // Checked before the dialog, so nobody fills in conditions for a journal that cannot open.
  const QString missing = rjz::MissingAccountMessage(env, kind);
  if (!missing.isEmpty()) {
    ZwMain::MsgBox(QMessageBox::Information, missing, ZwMain::kCaptionInfo, owner);
    return nullptr;
  }
  auto cond = std::make_unique<frmRjzCond>(env, kind, owner);
  if (cond->exec() != QDialog::Accepted) return nullptr;
  auto* w = new frmRjz(env, std::move(cond), funcId);
  PlaceWindow(w, place);
  w->Query();
  return w;
}

QWidget* ShowRbb(LedgerEnv& env, rbb::Kind kind, QWidget* owner, const Placer& place) {
  auto cond = std::make_unique<frmRbbCond>(env, kind, owner);
  if (cond->exec() != QDialog::Accepted) return nullptr;
  auto* w = new frmRbb(env, std::move(cond));
  PlaceWindow(w, place);
  w->Build();
  return w;
}

}  // namespace books
