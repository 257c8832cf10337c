// Gate-held windows: take the id, open, release when the window goes away.
#include "outside/ui/TaskLauncher.h"

#include <QWidget>

#include "outside/ui/ZwMainTasks.h"
#include "outside/ui/ZwMainUi.h"

TaskLauncher::TaskLauncher(QObject* parent) : QObject(parent), gate_(&ZwMain::CheckTask) {}

QWidget* TaskLauncher::Launch(const QString& id, const std::function<QWidget*()>& make) {
  if (QWidget* open = open_.value(id)) {
    // Its frame comes to the front, not the widget inside it: the area
    // would neither activate nor raise a frame for its widget's sake.
    ZwMain::FrontWindow(open);
    return open;
  }
  if (!gate_(id, -1)) return nullptr;
  QWidget* w = nullptr;
  try {
    w = make ? make() : nullptr;
  } catch (...) {
    // A window that fails while it is built never opens: its id goes back,
    // or the function would stay refused to every station until logoff.
    gate_(id, 0);
    throw;
  }
  if (!w) {
    gate_(id, 0);
    return nullptr;
  }
  open_.insert(id, w);
  // The gate may be replaced later; the release uses the one that granted.
  connect(w, &QObject::destroyed, this, [this, id, gate = gate_] {
    open_.remove(id);
    gate(id, 0);
  });
  w->show();
  w->raise();
  return w;
}

bool TaskLauncher::RunHeld(const QString& id, const std::function<void()>& work) {
  if (!gate_(id, -1)) return false;
  try {
    if (work) work();
  } catch (...) {
    gate_(id, 0);  // a failed run gives its id back like a finished one
    throw;
  }
  gate_(id, 0);
  return true;
}
