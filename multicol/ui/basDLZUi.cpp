// The list window's entry; see basDLZUi.h.
#include "multicol/ui/basDLZUi.h"

#include <QPointer>

#include "multicol/ui/frmdlz.h"
#include "outside/ui/ZwMainTasks.h"

namespace basDLZ {

namespace {
// The one list of the program: the menu shows it again rather than a second.
QPointer<frmdlz> gList;
}  // namespace

frmdlz* OpenList() { return gList.data(); }

frmdlz* ShowDLZ(LedgerEnv& env, QWidget* owner, TaskLauncher::GateFn gate) {
  if (!gate) gate = &ZwMain::CheckTask;
  if (!gList) {
    if (!gate(QStringLiteral("GL0310"), -1)) return nullptr;
    gList = new frmdlz(env, gate, owner);
    gList->setAttribute(Qt::WA_DeleteOnClose);
  }
  frmdlz* list = gList;
  list->setWindowModality(Qt::ApplicationModal);
  list->show();
  list->raise();
  list->activateWindow();
  return list;
}

}  // namespace basDLZ
