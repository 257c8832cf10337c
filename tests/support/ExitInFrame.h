// Shows a window in a child frame of a main-window area, as the programs do,
// and chooses its 退出: answers whether the frame and the window are gone.
#pragma once

#include <QAction>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

struct ExitOutcome {
  bool hasExit = false;    // the window offers 退出
  bool frameGone = false;  // its frame closed with it
  bool windowGone = false;
};

// Chooses 退出 of a window shown in its frame already.
inline ExitOutcome ChooseExit(QWidget* shown) {
  ExitOutcome out;
  QPointer<QWidget> window = shown;
  QPointer<QMdiSubWindow> frame = qobject_cast<QMdiSubWindow*>(shown->parentWidget());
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

inline ExitOutcome ExitInFrame(QWidget* made) {
  QMdiArea area;
  area.addSubWindow(made)->show();
  return ChooseExit(made);
}
