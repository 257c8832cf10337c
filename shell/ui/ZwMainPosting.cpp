// Posting entries of the main window; see ZwMainPosting.h.
#include "shell/ui/ZwMainPosting.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>

#include "posting/Posting.h"
#include "posting/ui/frmPzhzCond.h"
#include "posting/ui/frmPzhzKm.h"
#include "posting/ui/frmpost1.h"
#include "posting/ui/frmunpost.h"
#include "shell/PasswordAttempts.h"
#include "shell/ZwMain.h"
#include "shell/ui/PubMod1Windows.h"
#include "shell/ui/ZwMainPass.h"
#include "shell/ui/ZwMainUi.h"
#include "shell/ui/frmInpt.h"

namespace jiz {

namespace {
void ShowDbError(QWidget* owner, const DbError& e) {
  PubMod1::HideWait();
  ZwMain::MsgBox(QMessageBox::Critical, QString::number(e.Number()) + QLatin1Char(' ') + e.Text(),
                 ZwMain::kCaptionInfo, owner);
}
}  // namespace

QString InputText(QWidget* owner, const QString& prompt, const QString& caption, const QString& defaultText,
                  int maxLength, const QString& mask, bool* cancelled) {
  frmInpt box(owner);
  box.setWindowTitle(caption);
  box.Label1->setText(prompt);
  box.Text1->setText(defaultText);
  if (maxLength > 0) box.Text1->setMaxLength(maxLength);
  if (!mask.isEmpty()) box.Text1->setEchoMode(QLineEdit::Password);
  box.exec();
  if (box.Succeeded) return box.Text1->text().trimmed();
  if (cancelled) *cancelled = true;
  return {};
}

void ShowJIZ(QWidget* owner) {
  if (!ZwMain::gLedgerEnv || !ZwMain::gLoginSession) return;
  PubMod1::ShowWait(QStringLiteral("正在调入[记账信息],请稍候..."));
  frmpost1 wizard(*ZwMain::gLedgerEnv, ZwMain::gLoginSession->UserName(), nullptr, owner);
  bool any = false;
  try {
    any = wizard.CreateData();
  } catch (const DbError& e) {
    ShowDbError(owner, e);
    return;
  }
  PubMod1::HideWait();
  if (!any) {
    ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("无可记账凭证，不能记账！"), ZwMain::kCaptionInfo, owner);
    return;
  }
  wizard.exec();
}

bool ConfirmSupervisorPassword(QWidget* owner) {
  PasswordAttempts attempts(ZwMain::SessionPasswordVerifier(*ZwMain::gLoginSession));
  for (;;) {
    bool cancelled = false;
    const QString typed =
        InputText(owner, QStringLiteral("请输入主管口令："), QStringLiteral("输入"), {}, 10, QStringLiteral("*"), &cancelled);
    if (cancelled) return false;
    const PasswordAttempts::Result r = attempts.Check(typed);
    if (r == PasswordAttempts::Result::Accepted) return true;
    ZwMain::MsgBox(QMessageBox::NoIcon, QStringLiteral("主管口令错误！"), ZwMain::kCaptionInfo, owner);
    if (r == PasswordAttempts::Result::Refused) return false;
  }
}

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
    auto* summary = new frmPzhzKm(env, std::move(cond), nullptr, nullptr);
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
  PubMod1::ShowWait(QStringLiteral("正在调入[反记账信息],请稍候..."));
  int month = 0;
  try {
    month = HighestPostedPeriod(ZwMain::gLedgerEnv->Conn());
  } catch (const DbError& e) {
    ShowDbError(owner, e);
    return;
  }
  PubMod1::HideWait();
  if (month == 0) {
    ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("无可恢复的数据！"), ZwMain::kCaptionInfo, owner);
    return;
  }
  frmunpost window(*ZwMain::gLedgerEnv, month, [owner] { return ConfirmSupervisorPassword(owner); }, nullptr, owner);
  window.exec();
}

}  // namespace jiz
