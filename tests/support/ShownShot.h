// A window's picture taken once the window system has it up and active. A
// grab straight after show() (or as soon as a modal window is polled
// visible) depends on how soon the window came: whether it has the
// keyboard focus yet and draws its focus frame, so two runs of one test
// saved different pictures.
#pragma once

#include <QApplication>
#include <QPixmap>
#include <QString>
#include <QTest>
#include <QWidget>

// How long a shot waits for its window, in milliseconds: long enough for a
// loaded machine, short enough that a window that never comes costs little.
inline constexpr int kShownShotWaitMs = 30000;

// The picture of `w` (a window or a widget in one) once its window is
// exposed and active, the events that follow handled; when the window does
// not come in time the picture is taken anyway and `active`, when given,
// says so.
inline QPixmap GrabShown(QWidget* w, bool* active = nullptr) {
  QWidget* top = w->window();
  const bool came = QTest::qWaitForWindowExposed(top, kShownShotWaitMs) &&
                    QTest::qWaitForWindowActive(top, kShownShotWaitMs);
  QApplication::processEvents();
  if (active) *active = came;
  return w->grab();
}

// GrabShown saved into `file`; false when the window did not come or the
// picture could not be written.
inline bool SaveShownShot(QWidget* w, const QString& file) {
  bool active = false;
  const bool saved = GrabShown(w, &active).save(file);
  return active && saved;
}
