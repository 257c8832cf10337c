// A window that works with itself disabled (printing, a query, posting) must
// have the keys again afterwards: Qt takes the focus out of a disabled window
// and never gives it back, so the user's next Enter or Esc would go nowhere.
#pragma once

#include <QPointer>
#include <QWidget>
#include <optional>

#include "outside/DbLockWait.h"

// Shows the wait cursor over the whole program while the guard lives and
// takes it away however the scope is left (a throw, an early return), so
// that no work leaves the hourglass behind for good. Guards may nest: each
// takes away the one it showed.
class WaitCursor {
 public:
  WaitCursor();
  ~WaitCursor() { End(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

  // Takes the cursor away now (before a message the user must answer); the
  // guard does nothing more after.
  void End();

 private:
  bool on_ = true;
};

// Disables `window` while the guard lives and, however the scope is left (a
// throw included), enables it again and gives the focus back to the widget
// that had it; when that widget has gone or cannot take it, to the window's
// first focusable widget. Keys the work gave to another window in the same
// top-level window (a voucher opened from a book row) stay there. `window`
// may be a top-level window or a window shown inside another (a workspace
// child); it may be deleted meanwhile. With `Cursor::Wait` the guard shows
// the wait cursor too, taken away before the window is enabled again.
class WindowBusy {
 public:
  enum class Cursor { Unchanged, Wait };
  explicit WindowBusy(QWidget* window, Cursor cursor = Cursor::Unchanged);
  ~WindowBusy() { End(); }
  WindowBusy(const WindowBusy&) = delete;
  WindowBusy& operator=(const WindowBusy&) = delete;

  // Enables the window now (before a message the user must answer in it)
  // and takes its wait cursor away; the guard does nothing more after.
  void End();

  // What Disable saw of the keys: the widget that had them, and the one Qt
  // moved them to when it took them out of the window.
  struct Keys {
    QPointer<QWidget> focus;
    QPointer<QWidget> movedTo;
  };
  // The same two halves for a window enabled again later than the scope
  // that disabled it (from a signal): Enable takes what Disable returned.
  static Keys Disable(QWidget* window);
  static void Enable(QWidget* window, const Keys& keys);

 private:
  QPointer<QWidget> window_;
  std::optional<WaitCursor> cursor_;
  Keys keys_;
  bool busy_ = true;
};

// While it lives (the program's, from its start, on the windows' thread), a
// statement that waits for another station's lock shows that the program
// waits: the wait cursor from the first tenths of a second until the
// statement is over, and the windows repaint meanwhile (shown, covered and
// uncovered, changed by the work before the wait). The user's input is not
// handled then but kept for after the statement, no window closes (a close
// asked then is refused) and no timer runs: the
// waiting statement's transaction is open, and nothing may start another
// action beside it (a statement of the waiting connection asked meanwhile
// is refused as busy).
class LockWaitShown : public DbLockWait::Watcher {
 public:
  LockWaitShown();
  ~LockWaitShown() override;
  LockWaitShown(const LockWaitShown&) = delete;
  LockWaitShown& operator=(const LockWaitShown&) = delete;

  void Waiting() override;
  void Done() override;

 private:
  std::optional<WaitCursor> cursor_;
};
