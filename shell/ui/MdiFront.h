// Which child window of the main window is at the front. The window a user
// asked for last (a window shown, one chosen by a click, 窗口, a drill or
// its menu item chosen again while it is open)
// is at the front, active, focused and painted; closing or hiding it brings
// back the window active before it that is still shown, and the desktop
// only when no other window is shown. The desktop never stays over another
// window.
//
// Qt's own activations that nobody asked for are put right once the event
// loop is back: the one it makes when the main window is active again
// (after a dialog, a voucher over it, a window placed while a dialog was up)
// from the window active last in its own order, and the one that follows
// the focus when the window at the front disables itself around a drill.
// Qt's hiding and showing of a frame while it maximises or restores it
// counts as neither a window asked for nor one that leaves. A window whose
// 退出 closed only the widget inside its frame takes the frame with it, so
// that no empty frame stays behind.
#pragma once

#include <QList>
#include <QMdiSubWindow>
#include <QObject>
#include <QPointer>
#include <QSet>

#include "outside/ui/FrontRule.h"

class QMdiArea;
class QWindow;

class MdiFront : public FrontRule {
  Q_OBJECT
 public:
  explicit MdiFront(QMdiArea* area);

  // A window asked for again (ZwMain::FrontWindow: its launcher found it
  // loaded) is the one to be at the front, whatever Qt activates meanwhile.
  void Want(QMdiSubWindow* frame) override;

  // The desktop's frame: the front only when no other window is shown.
  void SetDesktop(QMdiSubWindow* desktop) { desktop_ = desktop; }
  // The window that is to be at the front; null for the desktop.
  QMdiSubWindow* Wanted() const;
  // Whether a putting right is still to run once the event loop is back
  // (what the screen shows may change yet).
  bool Pending() const { return settleQueued_ || reactivated_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Watch(QMdiSubWindow* frame);
  void Activated(QMdiSubWindow* frame);
  // `frame` is the window the user wants at the front.
  void Ask(QMdiSubWindow* frame);
  void KeepFocusIn(QMdiSubWindow* frame);
  void Shown(QMdiSubWindow* frame);
  void Left(QMdiSubWindow* frame);
  void InnerHidden(QMdiSubWindow* frame);
  // Once the event loop is back: the main window asks for the focus when
  // no shown window of the program has it and no modal window is up.
  void AskFocusBackLater();
  // Puts the wanted window at the front once the event loop is back.
  void SettleLater();
  void Settle();
  // An activation Qt made on its own, not one the user asked for.
  bool Unasked() const;
  // The latest shown window of the history other than `except`.
  QMdiSubWindow* LastActive(const QMdiSubWindow* except) const;
  bool Usable(const QMdiSubWindow* frame, const QMdiSubWindow* except) const;
  bool OthersShown() const;

  QMdiArea* area_;
  // The area's viewport and the main window, kept so that events of their
  // children can be told without asking the area while it is torn down.
  QPointer<QWidget> viewport_;
  QPointer<QWidget> window_;
  QPointer<QMdiSubWindow> desktop_;
  // Activation history, the latest last; the desktop is not in it.
  QList<QPointer<QMdiSubWindow>> history_;
  // The window the user asked for last.
  QPointer<QMdiSubWindow> wanted_;
  // The front window while it closes or hides, until it has gone.
  QPointer<QMdiSubWindow> leaving_;
  // The frames whose change of state (maximised, restored) is under way.
  QSet<const QMdiSubWindow*> restating_;
  bool settling_ = false;
  bool settleQueued_ = false;
  // The main window became active again and the front is not put right yet.
  bool reactivated_ = false;
  // The window of the program that had the focus last.
  QPointer<QWindow> lastFocus_;
  bool hadFocus_ = false;
  // Told when the window with the focus (not the main window) hides.
  QMetaObject::Connection focusHides_;
};
