// Key preview of the entry window (installed on the application, acting only
// on the window's own widgets).
#include "voucher/ui/PzKeyPreview.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

// Filters the application's events and acts on key presses aimed at the window or a widget inside
// it. A shortcut runs its action and is consumed, a refused character beeps and is consumed, and
// other events pass on.
PzKeyPreview::PzKeyPreview(QWidget* window, Actions actions)
    : QObject(window), window_(window), actions_(std::move(actions)) {
  qApp->installEventFilter(this);
}

bool PzKeyPreview::IsRefusedChar(QChar c) {
  return c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('|');
}

bool PzKeyPreview::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  auto* w = qobject_cast<QWidget*>(watched);
  if (!w || (w != window_ && !window_->isAncestorOf(w))) return false;
  auto* ke = static_cast<QKeyEvent*>(event);
  const Qt::KeyboardModifiers mods = ke->modifiers();
  const bool ctrl = mods & Qt::ControlModifier, alt = mods & Qt::AltModifier;
  if (ctrl && alt && ke->key() == Qt::Key_C) {
    if (actions_.clearStationLocks) actions_.clearStationLocks();
    return true;
  }
  // Excluding Alt keeps Ctrl+Alt+L out; the key is consumed even with no action set.
  if (ctrl && !alt && ke->key() == Qt::Key_L) {
    if (actions_.ctrlL) actions_.ctrlL();
    return true;
  }
  // Tests the character produced, not the key, so keyboard layout does not matter.
  if (!ke->text().isEmpty() && IsRefusedChar(ke->text().at(0))) {
    QApplication::beep();
    return true;
  }
  return false;
}
