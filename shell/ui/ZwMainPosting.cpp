// Posting entries of the main window; see ZwMainPosting.h.
#include "shell/ui/ZwMainPosting.h"

#include <QMessageBox>

#include "posting/Posting.h"
#include "posting/ui/frmPzhzCond.h"
#include "posting/ui/frmPzhzKm.h"
#include "posting/ui/frmpost1.h"
#include "posting/ui/frmunpost.h"
#include "outside/ui/PubMod1Windows.h"
#include "outside/ui/ZwMainPass.h"
#include "outside/ui/ZwMainUi.h"
#include "posting/ui/jizInput.h"
#include "shell/ZwMain.h"

namespace jiz {

namespace {
// The wait box goes first, since callers land here from a catch with theirs still up. The message
// reads as the error number, a space and the text.
void ShowDbError(QWidget* owner, const DbError& e) {
  PubMod1::HideWait();
  ZwMain::MsgBox(QMessageBox::Critical, QString::number(e.Number()) + QLatin1Char(' ') + e.Text(),
                 ZwMain::kCaptionInfo, owner);
}
}  // namespace

void ShowJIZ(QWidget* owner) {
  if (!ZwMain::gLedgerEnv || !ZwMain::gLoginSession) return;
  PubMod1::WaitBoxShown box(QStringLiteral("正在调入[记账信息],请稍候..."));
  frmpost1 wizard(*ZwMain::gLedgerEnv, ZwMain::gLoginSession->UserName(), nullptr, owner);
  bool any = false;
  try {
    // The data is gathered before the wizard is shown; false means that there is nothing to post,
    // and the wizard is then dropped unseen.
    any = wizard.CreateData();
  } catch (const DbError& e) {
    ShowDbError(owner, e);
    return;
  }
  // Both ways on from here open a modal window, so the wait box must be gone by now.
  box.End();
  if (!any) {
    ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("无可记账凭证，不能记账！"), ZwMain::kCaptionInfo, owner);
    return;
  }
  wizard.exec();
}

// Voucher types (dsign) and accounts (code) must each have at least one row before the conditions
// are asked. The window is handed back without being shown here.
QWidget* ShowPZHZ(QWidget* owner) {
  if (!ZwMain::gLedgerEnv) return nullptr;
  LedgerEnv& env = *ZwMain::gLedgerEnv;
  try {
    if (env.Conn().Scalar(QStringLiteral("SELECT COUNT(*) FROM dsign")).toInt() == 0) {
      ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("请先进行凭证类别设置"), ZwMain::kCaptionInfo, owner);
      return nullptr;
    }
    if (env.Conn().Scalar(QStringLiteral("SELECT COUNT(*) FROM code")).toInt() == 0) {
      ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("请先进行科目设置"), ZwMain::kCaptionInfo, owner);
      return nullptr;
    }
    auto cond = std::make_unique<frmPzhzCond>(env, nullptr, owner);
    if (cond->exec() != QDialog::Accepted) return nullptr;
    // The condition window now belongs to the summary; on a cancel it was still held by cond and
    // went with it.
    auto* summary = new frmPzhzKm(env, std::move(cond), nullptr, nullptr);
    // The window frees itself when closed, so the caller must not delete it or keep a bare pointer
    // past that.
    summary->setAttribute(Qt::WA_DeleteOnClose);
    summary->Recompute();
    return summary;
  } catch (const DbError& e) {
    ShowDbError(owner, e);
    return nullptr;
  }
}

void ShowHFJZ(QWidget* owner) {
  if (!ZwMain::gLedgerEnv || !ZwMain::gLoginSession) return;
  PubMod1::WaitBoxShown box(QStringLiteral("正在调入[反记账信息],请稍候..."));
  int month = 0;
  try {
    // 0 stands for no posted period; any other value is the month that the undo window is opened
    // for.
    month = HighestPostedPeriod(ZwMain::gLedgerEnv->Conn());
  } catch (const DbError& e) {
    ShowDbError(owner, e);
    return;
  }
  box.End();
  if (month == 0) {
    ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("无可恢复的数据！"), ZwMain::kCaptionInfo, owner);
    return;
  }
  // The session is looked up when the password is asked, not here, so gLoginSession must stay set
  // while the window is open.
  frmunpost window(*ZwMain::gLedgerEnv, month, [owner] {
    return ConfirmSupervisorPassword(owner, ZwMain::SessionPasswordVerifier(*ZwMain::gLoginSession));
  }, nullptr, owner);
  window.exec();
}

}  // namespace jiz
