// The ledger windows a test opened as the program shows them (top-level,
// offscreen): found by their class, closed as 退出 closes them (deleted at
// once, as the program's event loop would), and what is left deleted at the
// end of a test.
#pragma once

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QWidget>

#include "outside/ui/ZwMainUi.h"

namespace shownwindows {

// How a test's windows are placed: shown top-level at a ledger's size.
inline void Place(QWidget* w) {
  w->resize(1280, 560);
  w->show();
}

template <typename W>
W* Find() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* t = qobject_cast<W*>(w)) return t;
  return nullptr;
}

inline void Close(QWidget* w) {
  ZwMain::CloseWindow(w);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Deletes every top-level window of the classes Ws still open.
template <typename... Ws>
void DeleteLeft() {
  QList<QPointer<QWidget>> left;
  for (QWidget* w : QApplication::topLevelWidgets())
    if ((qobject_cast<Ws*>(w) || ...)) left << w;
  for (const QPointer<QWidget>& w : left) delete w.data();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace shownwindows
