// Entry of the opening balances; see QcEntry.h.
#include "opening/ui/QcEntry.h"

#include "opening/QcGate.h"
#include "opening/ui/frmQc.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/TaskGate.h"
#include "outside/ZwMainCommon.h"
#include "outside/ui/PubMod1Windows.h"
#include "outside/ui/ZwMainTasks.h"
#include "outside/ui/ZwMainUi.h"

namespace Qc {

// Opens the opening balance window behind the task gate and gives the held function back
// afterwards. EnterGate decides whether the window may open and whether it may edit; the window is
// built only if the chart table code has a row. Nothing happens without a login session and a
// ledger.
void ShowQCYE(QWidget* parent) {
  if (!ZwMain::gLoginSession || !ZwMain::gLedgerEnv) return;
  LedgerEnv& env = *ZwMain::gLedgerEnv;
  TaskGate::SessionAuthority gate(*ZwMain::gLoginSession);
  const auto name = [&env](const QString& id) {
    // A failed name lookup is logged and the bare id stands in, so the gate's message can still be
    // put together.
    try {
      return env.GetFuncName(id);
    } catch (const DbError& e) {
      Log::Failure(glOpening, e);
      return id;
    }
  };
  const GateResult entry = EnterGate(gate, name);
  if (!entry.message.isEmpty())
    ZwMain::MsgBox(QMessageBox::Critical, entry.message, QStringLiteral("网络信息"), parent);
  if (!entry.open) return;
  const QString held = entry.edit ? kEditFunction : kBrowseFunction;
  try {
    PubMod1::WaitBoxShown box(QStringLiteral("正在调入[期初余额],请稍候..."));
    const bool anyAccount = env.Conn().Exists(QStringLiteral("SELECT 1 FROM code"));
    if (!anyAccount) {
      // The wait box ends before the modal message, not with its scope.
      box.End();
      ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("没有会计科目，不能设置期初！"), ZwMain::kCaptionInfo,
                     parent);
    } else {
      frmQc window(env, entry.edit, parent);
      box.End();
      window.exec();
    }
  } catch (const DbError& e) {
    Log::Failure(glOpening, e);
    ZwMain::MsgBox(QMessageBox::Critical, e.Text(), ZwMain::kCaptionInfo, parent);
  }
  // Reached after a DbError too, so a failure does not leave the function held.
  ZwMain::CheckTask(held, 0);
}

}  // namespace Qc
