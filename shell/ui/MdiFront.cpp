// The front window of the main window's child area; see MdiFront.h.
#include "shell/ui/MdiFront.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

MdiFront::MdiFront(QMdiArea* area) : QObject(area), area_(area), viewport_(area->viewport()) {
  area_->setActivationOrder(QMdiArea::ActivationHistoryOrder);
  viewport_->installEventFilter(this);
  for (QMdiSubWindow* frame : area_->subWindowList()) Watch(frame);
  connect(area_, &QMdiArea::subWindowActivated, this, &MdiFront::Activated);
}

QMdiSubWindow* MdiFront::OpenerOf(QMdiSubWindow* frame) const { return opener_.value(frame).data(); }

void MdiFront::Watch(QMdiSubWindow* frame) {
  if (frame->property("mdiFrontWatched").toBool()) return;
  frame->setProperty("mdiFrontWatched", true);
  frame->installEventFilter(this);
  if (QWidget* inner = frame->widget()) inner->installEventFilter(this);
  connect(frame, &QObject::destroyed, this, [this, frame] { opener_.remove(frame); });
}

void MdiFront::Activated(QMdiSubWindow* frame) {
  if (!frame || frame == desktop_) return;
  Watch(frame);
  if (!opener_.contains(frame)) opener_.insert(frame, LastActive(frame));
  history_.removeAll(frame);
  history_.removeAll(nullptr);
  history_.append(frame);
  KeepFocusIn(frame);
}

// When the main window is active again (a dialog or list over it gone), Qt
// gives the focus back to the widget that had it last and brings that
// widget's window to the front: a window that came to the front while the
// main window was not active would go behind the one it was placed over.
void MdiFront::KeepFocusIn(QMdiSubWindow* frame) {
  QWidget* focus = area_->window()->focusWidget();
  if (!focus || focus == frame || frame->isAncestorOf(focus)) return;
  QWidget* inner = frame->widget();
  QWidget* target = inner && inner->focusWidget() ? inner->focusWidget() : inner;
  if (target) target->setFocus(Qt::OtherFocusReason);
  focus = area_->window()->focusWidget();
  if (focus && focus != frame && !frame->isAncestorOf(focus)) frame->setFocus(Qt::OtherFocusReason);
}

bool MdiFront::Usable(const QMdiSubWindow* frame, const QMdiSubWindow* except) const {
  return frame && frame != except && frame != desktop_ && !frame->isHidden() &&
         area_->subWindowList().contains(frame);
}

QMdiSubWindow* MdiFront::LastActive(const QMdiSubWindow* except) const {
  for (auto it = history_.crbegin(); it != history_.crend(); ++it)
    if (Usable(it->data(), except)) return it->data();
  return nullptr;
}

// A window shown the first time remembers the window at the front as the
// one it came from, and comes to the front itself: placed while a dialog
// was up, the frame would otherwise bring back the window active before.
void MdiFront::Shown(QMdiSubWindow* frame) {
  if (frame == desktop_) return;
  if (area_->currentSubWindow() != frame) area_->setActiveSubWindow(frame);
  Activated(frame);
}

void MdiFront::Left(QMdiSubWindow* frame) {
  QMdiSubWindow* next = OpenerOf(frame);
  if (!Usable(next, frame)) next = LastActive(frame);
  if (!next && desktop_ && !desktop_->isHidden()) next = desktop_;
  if (next) area_->setActiveSubWindow(next);
}

// The widget inside closed itself: the frame goes too, unless the frame
// itself hid it (minimised) or is closing already.
void MdiFront::InnerHidden(QMdiSubWindow* frame) {
  QPointer<QMdiSubWindow> guard(frame);
  QTimer::singleShot(0, this, [guard] {
    if (!guard || guard->isHidden() || guard->isMinimized() || guard->isShaded()) return;
    if (QWidget* inner = guard->widget(); inner && inner->isHidden()) guard->close();
  });
}

bool MdiFront::eventFilter(QObject* watched, QEvent* event) {
  // While the area is destroyed its children still send events, when the
  // area is no longer one: it is not asked anything then.
  if (watched == viewport_) {
    if (event->type() == QEvent::ChildPolished)
      if (auto* frame = qobject_cast<QMdiSubWindow*>(static_cast<QChildEvent*>(event)->child())) Watch(frame);
    return false;
  }
  auto* frame = qobject_cast<QMdiSubWindow*>(watched);
  if (!frame) {
    // The widget inside a frame.
    auto* inner = qobject_cast<QWidget*>(watched);
    auto* parent = inner ? qobject_cast<QMdiSubWindow*>(inner->parentWidget()) : nullptr;
    if (parent && parent != desktop_ && event->type() == QEvent::HideToParent) InnerHidden(parent);
    return false;
  }
  // While it maximises or restores a shown frame (also one it maximises in
  // turn when another comes to the front), Qt hides it and shows it again:
  // that window neither leaves nor was asked for.
  const bool restating = restating_.contains(frame) && frame->property("mdiFrontShown").toBool();
  switch (event->type()) {
    case QEvent::WindowStateChange:
      if (restating_.contains(frame)) break;
      restating_.insert(frame);
      QCoreApplication::sendEvent(frame, event);
      restating_.remove(frame);
      return true;
    case QEvent::Close:
      if (area_->currentSubWindow() == frame) leaving_ = frame;
      break;
    case QEvent::Hide:
      if (!restating && area_->currentSubWindow() == frame) leaving_ = frame;
      break;
    case QEvent::ShowToParent:
      if (restating) break;
      frame->setProperty("mdiFrontShown", true);
      Shown(frame);
      break;
    case QEvent::HideToParent:
      if (restating) break;
      if (leaving_ == frame) {
        leaving_ = nullptr;
        Left(frame);
      }
      break;
    default:
      break;
  }
  return false;
}
