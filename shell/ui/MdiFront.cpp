// The front window of the main window's child area; see MdiFront.h.
#include "shell/ui/MdiFront.h"

#include <QApplication>
#include <QChildEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QWindow>

MdiFront::MdiFront(QMdiArea* area)
    : FrontRule(area), area_(area), viewport_(area->viewport()), window_(area->window()) {
  area_->setActivationOrder(QMdiArea::ActivationHistoryOrder);
  viewport_->installEventFilter(this);
  if (window_ && window_ != area_) window_->installEventFilter(this);
  for (QMdiSubWindow* frame : area_->subWindowList()) Watch(frame);
  connect(area_, &QMdiArea::subWindowActivated, this, &MdiFront::Activated);
  // A window of the program that hid while it had the focus (a list that
  // stepped aside for its ledger) keeps it: the keys would go nowhere.
  // A window over the main window that closes (a question, a voucher)
  // leaves the focus to the desktop, which does not always give it back:
  // the main window asks for it then. A focus that leaves for another
  // program leaves a window of this one shown and is let be.
  // The window manager may also say nothing at all when the window with the
  // focus closes (a question answered on a busy desktop): the program's
  // focus then stays with a window no longer shown, and the main window
  // asks for it as well.
  connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* focus) {
    const bool leftWithItsWindow = !focus && hadFocus_ && (!lastFocus_ || !lastFocus_->isVisible());
    // Told once Qt is done making the main window active again, its own
    // activations with it: a window the program asks for from here on (one
    // brought up once its form, just closed, is confirmed) is asked for.
    if (focus && window_ && focus == window_->windowHandle()) reactivated_ = false;
    lastFocus_ = focus;
    hadFocus_ = focus != nullptr;
    disconnect(focusHides_);
    if (focus && (!window_ || focus != window_->windowHandle()))
      focusHides_ = connect(focus, &QWindow::visibleChanged, this, [this](bool shown) {
        if (!shown) AskFocusBackLater();
      });
    if (leftWithItsWindow) AskFocusBackLater();
    SettleLater();
  });
}

void MdiFront::AskFocusBackLater() {
  QTimer::singleShot(0, this, [this] {
    const QWindow* focus = QGuiApplication::focusWindow();
    if ((focus && focus->isVisible()) || !window_ || !window_->isVisible()) return;
    // A modal window shown without the focus (a message after the question)
    // takes it or not; once it closes the main window asks again.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) {
      if (QWindow* w = modal->windowHandle())
        connect(
            w, &QWindow::visibleChanged, this,
            [this](bool shown) {
              if (!shown) AskFocusBackLater();
            },
            Qt::SingleShotConnection);
      return;
    }
    window_->activateWindow();
  });
}

QMdiSubWindow* MdiFront::Wanted() const {
  if (Usable(wanted_, nullptr)) return wanted_;
  return LastActive(nullptr);
}

void MdiFront::Watch(QMdiSubWindow* frame) {
  if (frame->property("mdiFrontWatched").toBool()) return;
  frame->setProperty("mdiFrontWatched", true);
  frame->installEventFilter(this);
  if (QWidget* inner = frame->widget()) inner->installEventFilter(this);
}

bool MdiFront::Usable(const QMdiSubWindow* frame, const QMdiSubWindow* except) const {
  return frame && frame != except && frame != desktop_ && !frame->isHidden() &&
         area_->subWindowList().contains(frame);
}

bool MdiFront::OthersShown() const {
  for (QMdiSubWindow* frame : area_->subWindowList())
    if (Usable(frame, nullptr)) return true;
  return false;
}

QMdiSubWindow* MdiFront::LastActive(const QMdiSubWindow* except) const {
  for (auto it = history_.crbegin(); it != history_.crend(); ++it)
    if (Usable(it->data(), except)) return it->data();
  return nullptr;
}

// Qt activates a window nobody asked for when the main window is active
// again (its own order, or the focus it gives back), and when the window at
// the front disables itself around a drill (the focus leaves it for the
// next window in the chain).
bool MdiFront::Unasked() const {
  if (reactivated_) return true;
  if (!Usable(wanted_, nullptr)) return false;
  return !wanted_->isEnabled() || (wanted_->widget() && !wanted_->widget()->isEnabled());
}

void MdiFront::Ask(QMdiSubWindow* frame) {
  Watch(frame);
  history_.removeAll(frame);
  history_.removeAll(nullptr);
  history_.append(frame);
  wanted_ = frame;
}

void MdiFront::Want(QMdiSubWindow* frame) {
  if (!frame || frame == desktop_ || !area_->subWindowList().contains(frame)) return;
  Ask(frame);
  SettleLater();
}

void MdiFront::Activated(QMdiSubWindow* frame) {
  if (settling_) return;
  if (frame && frame != desktop_ && !Unasked()) {
    Ask(frame);
    KeepFocusIn(frame);
  }
  // The desktop over a window, none active, or an activation nobody asked
  // for: the wanted window comes back once Qt is done.
  if (frame != wanted_) SettleLater();
}

// The focus the main window gives back when it is active again decides
// which frame Qt brings to the front: it stays in the window at the front.
void MdiFront::KeepFocusIn(QMdiSubWindow* frame) {
  QWidget* focus = area_->window()->focusWidget();
  if (focus && (focus == frame || frame->isAncestorOf(focus))) return;
  QWidget* inner = frame->widget();
  QWidget* target = inner && inner->focusWidget() ? inner->focusWidget() : inner;
  if (target && target->isEnabled()) target->setFocus(Qt::OtherFocusReason);
  focus = area_->window()->focusWidget();
  if (!focus || (focus != frame && !frame->isAncestorOf(focus))) frame->setFocus(Qt::OtherFocusReason);
}

// A window shown is one asked for, also when it was placed while a dialog
// was up (Qt then leaves it inactive and brings back the window active
// before once the main window is active again).
void MdiFront::Shown(QMdiSubWindow* frame) {
  if (frame == desktop_) {
    if (OthersShown()) SettleLater();
    return;
  }
  Ask(frame);
  if (area_->currentSubWindow() != frame) area_->setActiveSubWindow(frame);
  SettleLater();
}

void MdiFront::Left(QMdiSubWindow* frame) {
  QMdiSubWindow* next = LastActive(frame);
  wanted_ = next;
  if (!next && desktop_ && !desktop_->isHidden()) next = desktop_;
  if (next) area_->setActiveSubWindow(next);
  SettleLater();
}

void MdiFront::SettleLater() {
  if (settleQueued_) return;
  settleQueued_ = true;
  QTimer::singleShot(0, this, &MdiFront::Settle);
}

void MdiFront::Settle() {
  settleQueued_ = false;
  if (settling_ || !viewport_) return;
  // The focus left in a window of the program that is hidden (a list that
  // stepped aside for its ledger, while the desktop kept the main window
  // focused) is the main window's: Qt is told so, and the desktop asked.
  if (QWidget* active = QApplication::activeWindow(); active && active != window_ && !active->isVisible() &&
                                                      window_ && window_->isVisible() &&
                                                      !QApplication::activeModalWidget()) {
    QApplication::setActiveWindow(window_);
    window_->activateWindow();
  }
  QMdiSubWindow* target = Wanted();
  if (!target && desktop_ && !desktop_->isHidden()) target = desktop_;
  // A window disabled around a drill comes back when it is enabled again.
  if (!target || !target->isEnabled() || (target->widget() && !target->widget()->isEnabled())) return;
  reactivated_ = false;
  settling_ = true;
  if (area_->activeSubWindow() != target) area_->setActiveSubWindow(target);
  QMdiSubWindow* top = nullptr;
  for (QMdiSubWindow* frame : area_->subWindowList(QMdiArea::StackingOrder))
    if (frame->isVisible() && !frame->isMinimized()) top = frame;
  if (top != target) target->raise();
  // Qt stops the area's painting while it restores the maximised window to
  // maximise the next, and paints again once that one is active; an
  // activation it gave up on midway leaves the area unpainted for good,
  // the window before on the screen.
  if (!area_->updatesEnabled()) {
    area_->setUpdatesEnabled(true);
    area_->viewport()->update();
  }
  if (target != desktop_) KeepFocusIn(target);
  settling_ = false;
  if (target != desktop_) Ask(target);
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
  if (watched == window_) {
    if (event->type() == QEvent::WindowActivate && viewport_) {
      reactivated_ = true;
      SettleLater();
    }
    return false;
  }
  auto* frame = qobject_cast<QMdiSubWindow*>(watched);
  if (!frame) {
    // The widget inside a frame.
    auto* inner = qobject_cast<QWidget*>(watched);
    auto* parent = inner ? qobject_cast<QMdiSubWindow*>(inner->parentWidget()) : nullptr;
    if (!parent || parent == desktop_) return false;
    if (event->type() == QEvent::HideToParent) InnerHidden(parent);
    // A window enabled again after a drill comes back to the front.
    if (event->type() == QEvent::EnabledChange && inner->isEnabled() && parent == wanted_) SettleLater();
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
      if (area_->currentSubWindow() == frame || wanted_ == frame) leaving_ = frame;
      break;
    case QEvent::Hide:
      if (!restating && (area_->currentSubWindow() == frame || wanted_ == frame)) leaving_ = frame;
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
      } else if (wanted_ == frame || Wanted() == nullptr) {
        SettleLater();
      }
      break;
    default:
      break;
  }
  return false;
}
