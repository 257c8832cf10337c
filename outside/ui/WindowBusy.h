// A window that works with itself disabled (printing, a query, posting) must
// have the keys again afterwards: Qt takes the focus out of a disabled window
// and never gives it back, so the user's next Enter or Esc would go nowhere.
#pragma once

#include <QPointer>
#include <QWidget>

// Disables `window` while the guard lives and, however the scope is left (a
// throw included), enables it again and gives the focus back to the widget
// that had it; when that widget has gone or cannot take it, to the window's
// first focusable widget. Keys the work gave to another window in the same
// top-level window (a voucher opened from a book row) stay there. `window`
// may be a top-level window or a window shown inside another (a workspace
// child); it may be deleted meanwhile.
class WindowBusy {
 public:
  explicit WindowBusy(QWidget* window);
  ~WindowBusy() { End(); }
  WindowBusy(const WindowBusy&) = delete;
  WindowBusy& operator=(const WindowBusy&) = delete;

  // Enables the window now (before a message the user must answer in it);
  // the guard does nothing more after.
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
  Keys keys_;
  bool busy_ = true;
};
