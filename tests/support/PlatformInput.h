// Keys and clicks sent to a window the way the platform sends them, and the
// message boxes an act shows answered by a click on their button.
//
// Keys go to the window's focus widget and clicks to the point of the
// window, whether or not the window is the active one. After a message box
// closes a desktop may leave the dialog inactive while its box still takes
// the keys; then no focus event comes when the focus moves, as offscreen.
#pragma once

#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <iterator>
#include <memory>

#include "support/ModalAnswer.h"

namespace platforminput {

inline void Type(QWidget* window, const QString& text) {
  for (const QChar c : text) QTest::keyClick(window->windowHandle(), c.toLatin1());
}

// The key with its modifiers, pressed and released in QTest's order. Events
// run after each press and release, a walk's later steps among them: one of
// them may close the window (a voucher closed by Ctrl+Q while Alt+E is still
// being released), and the rest of the key then goes nowhere instead of to a
// deleted window.
inline void Key(QWidget* window, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  const QPointer<QWindow> to = window->windowHandle();
  const char ascii = QTest::keyToAscii(key);
  const QString text = ascii ? QString(QChar::fromLatin1(ascii)) : QString();
  struct Modifier {
    Qt::KeyboardModifier flag;
    Qt::Key key;
  };
  static constexpr Modifier kModifiers[] = {{Qt::ShiftModifier, Qt::Key_Shift},
                                            {Qt::ControlModifier, Qt::Key_Control},
                                            {Qt::AltModifier, Qt::Key_Alt},
                                            {Qt::MetaModifier, Qt::Key_Meta}};
  const auto send = [&to](bool press, int code, Qt::KeyboardModifiers held, const QString& t) {
    if (!to) return false;
    QTest::simulateEvent(to, press, code, held, t, false);
    return true;
  };
  Qt::KeyboardModifiers held;
  for (const Modifier& m : kModifiers) {
    if (!(mods & m.flag)) continue;
    if (!send(true, m.key, held, {})) return;
    held |= m.flag;
  }
  if (!send(true, key, mods, text) || !send(false, key, mods, text)) return;
  for (auto m = std::rbegin(kModifiers); m != std::rend(kModifiers); ++m) {
    if (!(mods & m->flag)) continue;
    if (!send(false, m->key, held, {})) return;
    held &= ~m->flag;
  }
}

// A click on the point `at` of `target` (its centre by default).
inline void Click(QWidget* target, QPoint at = {-1, -1}) {
  QWidget* top = target->window();
  if (at == QPoint(-1, -1)) at = target->rect().center();
  QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, target->mapTo(top, at));
}

// Runs `act` and answers every message box it shows with a click on the
// box's button; the texts of the boxes shown.
inline QStringList Answered(const std::function<void()>& act) {
  QStringList texts;
  std::shared_ptr<ModalWatch> watch;
  std::function<void(QWidget*)> answer = [&](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    texts << (box ? box->text() : w->objectName());
    watch = WhenRefShows(answer);
    if (box && box->button(QMessageBox::Ok))
      QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    else if (box && box->button(QMessageBox::Yes))
      QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
    else
      w->close();
  };
  watch = WhenRefShows(answer);
  act();
  watch->cancelled = true;
  return texts;
}

}  // namespace platforminput
