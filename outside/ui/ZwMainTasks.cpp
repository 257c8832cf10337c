// The program's task gate: the engine's rules over the process's login
// object, refusals as message boxes.
#include "outside/ui/ZwMainTasks.h"

#include "outside/TaskGate.h"
#include "outside/ZwMainCommon.h"
#include "outside/ui/ZwMainUi.h"

namespace ZwMain {

bool CheckTask(const QString& id, int mode) {
  if (!gLoginSession) return false;
  TaskGate::SessionAuthority authority(*gLoginSession);
  auto name = [](const QString& funcId) {
    if (!gLedgerEnv) return funcId;
    try {
      return gLedgerEnv->GetFuncName(funcId);
    } catch (...) {
      return funcId;
    }
  };
  auto refuse = [](const QString& text) { MsgBox(QMessageBox::Critical, text, kCaptionInfo); };
  return TaskGate::CheckTask(authority, name, refuse, id, mode);
}

}  // namespace ZwMain
