// Which child window of the main window is at the front. A window a user
// just asked for comes to the front, even when it was placed while a dialog
// was up; closing or hiding the window at the front brings back the one it
// was opened from, else the one active last, and the desktop only when no
// other is left. Qt's own hiding and showing of a frame while it maximises
// or restores it counts as neither, and the focus the main window gives
// back when a dialog over it goes stays in the window at the front. A
// window whose 退出 closed only the widget inside its frame takes the frame
// with it, so that no empty frame stays behind.
#pragma once

#include <QHash>
#include <QList>
#include <QMdiSubWindow>
#include <QObject>
#include <QPointer>
#include <QSet>

class QMdiArea;

class MdiFront : public QObject {
  Q_OBJECT
 public:
  explicit MdiFront(QMdiArea* area);

  // The desktop's frame: never the window another was opened from, and the
  // front only when no other window is shown.
  void SetDesktop(QMdiSubWindow* desktop) { desktop_ = desktop; }
  // The window `frame` was opened from; null when it came first or that
  // window has gone.
  QMdiSubWindow* OpenerOf(QMdiSubWindow* frame) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Watch(QMdiSubWindow* frame);
  void Activated(QMdiSubWindow* frame);
  void KeepFocusIn(QMdiSubWindow* frame);
  void Shown(QMdiSubWindow* frame);
  void Left(QMdiSubWindow* frame);
  void InnerHidden(QMdiSubWindow* frame);
  // The latest shown window of the history other than `except`.
  QMdiSubWindow* LastActive(const QMdiSubWindow* except) const;
  bool Usable(const QMdiSubWindow* frame, const QMdiSubWindow* except) const;

  QMdiArea* area_;
  // The area's viewport, kept so that events of its children can be told
  // without asking the area.
  QPointer<QWidget> viewport_;
  QPointer<QMdiSubWindow> desktop_;
  // Activation history, the latest last; the desktop is not in it.
  QList<QPointer<QMdiSubWindow>> history_;
  QHash<const QMdiSubWindow*, QPointer<QMdiSubWindow>> opener_;
  // The front window while it closes or hides, until it has gone.
  QPointer<QMdiSubWindow> leaving_;
  // The frames whose change of state (maximised, restored) is under way.
  QSet<const QMdiSubWindow*> restating_;
};
