// Disabling a window while it works and giving it back its keys after.
#include "outside/ui/WindowBusy.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>

namespace {

bool Inside(const QWidget* window, const QWidget* w) { return w && (w == window || window->isAncestorOf(w)); }

// Whether `w` can hold the keys now: shown, enabled and taking focus by
// `how` (a widget that had them may have been clicked into; the first
// widget of a window is the one a Tab would reach).
bool CanTakeFocus(const QWidget* w, Qt::FocusPolicy how) {
  return w && w->isVisible() && w->isEnabled() && (w->focusPolicy() & how) == how;
}

// The window's first widget in the tab order that can hold the keys.
QWidget* FirstFocusable(QWidget* window) {
  for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
    if (Inside(window, w) && CanTakeFocus(w, Qt::TabFocus)) return w;
  return nullptr;
}

}  // namespace

WaitCursor::WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }

void WaitCursor::End() {
  if (!on_) return;
  on_ = false;
  QApplication::restoreOverrideCursor();
}

WindowBusy::WindowBusy(QWidget* window, Cursor cursor) : window_(window), keys_(Disable(window)) {
  if (cursor == Cursor::Wait) cursor_.emplace();
}

void WindowBusy::End() {
  if (!busy_) return;
  busy_ = false;
  cursor_.reset();
  Enable(window_, keys_);
}

WindowBusy::Keys WindowBusy::Disable(QWidget* window) {
  if (!window) return {};
  // The application's focus when it is in the window, else the widget the
  // window gives the keys to once it is active again.
  QWidget* focus = QApplication::focusWidget();
  if (!Inside(window, focus)) focus = window->focusWidget();
  if (!Inside(window, focus)) focus = nullptr;
  window->setEnabled(false);
  return {focus, QApplication::focusWidget()};
}

void WindowBusy::Enable(QWidget* window, const Keys& keys) {
  if (!window) return;
  window->setEnabled(true);
  // Keys the work put in another window of the same top-level window stay
  // there; in another top-level window in front, the focus below is only
  // remembered for when this one is active again.
  const QWidget* now = QApplication::focusWidget();
  if (now && !Inside(window, now) && now != keys.movedTo && now->window() == window->window()) return;
  QWidget* to =
      Inside(window, keys.focus) && CanTakeFocus(keys.focus, Qt::ClickFocus) ? keys.focus.data() : nullptr;
  // With no widget of its own to go back to, the window that had the keys
  // or is in front gives them to its first widget.
  if (!to && (keys.focus || window->isActiveWindow())) to = FirstFocusable(window);
  if (to) to->setFocus(Qt::OtherFocusReason);
}

LockWaitShown::LockWaitShown() { DbLockWait::Watch(this); }

LockWaitShown::~LockWaitShown() { DbLockWait::Watch(nullptr); }

namespace {

// No window closes while a statement waits: the work that waits is one of
// its own (its code on the stack), and closing would ask the database.
class KeepWindowsOpen : public QObject {
 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::Close) return false;
    e->ignore();
    return true;
  }
};

}  // namespace

void LockWaitShown::Waiting() {
  if (!cursor_) cursor_.emplace();
  // The window system's events (expose, resize, the cursor) and the paints
  // the windows asked for; neither input nor timers nor sockets.
  KeepWindowsOpen open;
  QCoreApplication::instance()->installEventFilter(&open);
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers |
                                  QEventLoop::X11ExcludeTimers);
  QCoreApplication::instance()->removeEventFilter(&open);
}

void LockWaitShown::Done() { cursor_.reset(); }
