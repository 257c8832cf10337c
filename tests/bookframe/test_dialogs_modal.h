// Drives a modal window from a test: the action runs as soon as the window
// is up (polled from the event loop), so exec() returns when it closes it.
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

inline void WhenModalShows(std::function<void(QWidget*)> action, int attempts = 200) {
  QTimer::singleShot(10, [action, attempts] {
    QWidget* w = QApplication::activeModalWidget();
    if (w && w->isVisible()) {
      action(w);
    } else if (attempts > 0) {
      WhenModalShows(action, attempts - 1);
    }
  });
}
