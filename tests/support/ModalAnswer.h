// Drives a modal window from a test: the action runs as soon as the window
// is up (polled from the event loop), so exec() returns when it closes it.
// The watch it answers tells when it has ended and whether a window came,
// so that a test of "nothing opens" waits on the watch, not for a while.
#pragma once

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

struct ModalWatch {
  bool shown = false;     // a modal window came and the action ran
  bool finished = false;  // the watch has ended, with or without a window
  // Set by the test once the window can no longer come, so that a watch
  // left running does not answer a later test's window.
  bool cancelled = false;
};

inline void WatchForModal(const std::shared_ptr<ModalWatch>& watch, std::function<void(QWidget*)> action,
                          int attempts) {
  QTimer::singleShot(10, [watch, action, attempts] {
    if (watch->cancelled) {
      watch->finished = true;
      return;
    }
    QWidget* w = QApplication::activeModalWidget();
    if (w && w->isVisible()) {
      watch->shown = true;
      watch->finished = true;
      action(w);
    } else if (attempts > 0) {
      WatchForModal(watch, action, attempts - 1);
    } else {
      watch->finished = true;
    }
  });
}

// Looks for a modal window every 10 ms, `attempts` times.
inline std::shared_ptr<ModalWatch> WhenRefShows(std::function<void(QWidget*)> action, int attempts = 200) {
  auto watch = std::make_shared<ModalWatch>();
  WatchForModal(watch, std::move(action), attempts);
  return watch;
}

// Clicks the button of `caption` in a dialog, as the user would; false when
// it has none.
inline bool ClickButton(QWidget* dialog, const QString& caption) {
  for (QPushButton* b : dialog->findChildren<QPushButton*>())
    if (b->text() == caption) {
      b->click();
      return true;
    }
  return false;
}
