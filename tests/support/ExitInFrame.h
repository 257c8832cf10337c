// Shows a window in a child frame of a main-window area, as the programs do,
// and chooses its 退出: answers whether the frame and the window are gone.
#pragma once

#include <QAction>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

struct ExitOutcome {
  bool hasExit = false;      // the window offers 退出
  bool frameGone = false;    // its frame closed with it
  bool windowGone = false;
};

inline ExitOutcome ExitInFrame(QWidget* made) {
  ExitOutcome out;
  QMdiArea area;
  QPointer<QWidget> window = made;
  QPointer<QMdiSubWindow> frame = area.addSubWindow(window);
  frame->show();
  QAction* exit = nullptr;
  for (QAction* a : window->findChildren<QAction*>())
    if (a->text() == QStringLiteral("退出") && !exit) exit = a;
  out.hasExit = exit != nullptr;
  if (!exit) return out;
  exit->trigger();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  out.frameGone = frame.isNull();
  out.windowGone = window.isNull();
  return out;
}
