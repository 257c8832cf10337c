// The book windows as the program opens them: from the menu (condition
// dialog first), and from other windows by name (the detail ledger of an
// account, the chronological ledger) and from the voucher entry's 联查明细帐.
#pragma once

#include <QVariantMap>
#include <functional>
#include <memory>
#include <utility>

class LedgerEnv;
class QWidget;

namespace books {

// How the program shows a new book window (the shell puts it into its
// workspace); null shows it as a top-level window.
using Placer = std::function<void(QWidget* window)>;
// Shows a new book window (deleted when it closes) through `place`, or as
// a top-level window when there is none.
void PlaceWindow(QWidget* window, const Placer& place);
// A list window (a window of its own over the main window) that stepped
// aside (hid) for the book it opened: the focus goes to the book's window,
// since a desktop leaves it in the hidden list and the keys go nowhere.
void FocusAfterStepAside(QWidget* book);

// A new book window over the condition dialog it keeps (a std::unique_ptr
// member, `more` the constructor's further arguments). The dialog was made
// over the window that asked for it (a drill's source, the main window); it
// becomes the new window's child, so that it goes with that window alone
// and not with the one that asked, which may close first. The window's
// member deletes it before Qt would: one owner.
template <class Window, class Cond, class... More>
Window* NewConditionedWindow(LedgerEnv& env, std::unique_ptr<Cond> cond, More&&... more) {
  Cond* dialog = cond.get();
  auto* w = new Window(env, std::move(cond), std::forward<More>(more)...);
  dialog->setParent(w, dialog->windowFlags());
  return w;
}

// 明细账: the condition dialog, then the window with the first account's
// book; null when cancelled or nothing to show.
QWidget* ShowMxz(LedgerEnv& env, QWidget* owner, const Placer& place);
// 序时账: the same for the chronological ledger.
QWidget* ShowXsz(LedgerEnv& env, QWidget* owner, const Placer& place);

// 明细账打印: the batch print dialog, modal.
void ShowMxzPrn(LedgerEnv& env, QWidget* owner);

// The detail ledger of one account without the dialog. args: "account"
// (code), "m1", "m2" (months, default the login month), "include" (bool).
QWidget* OpenDetailLedger(LedgerEnv& env, const QVariantMap& args, QWidget* owner, const Placer& place);

// Registers the openers of 明细账 and 序时账 with LedgerWindows and the
// detail ledger as the voucher entry's viewer. env answers the environment
// at the time of the call (null before login).
void RegisterBookWindows(std::function<LedgerEnv*()> env, Placer place);

}  // namespace books
