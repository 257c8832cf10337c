/*
 * Runs four cashier menu items in two ways. The opening and the write-off are modal and finish
 * before their function returns, while the other two hand a self-deleting window back to the
 * caller. Only the opening takes its function id and account lock itself, id first and then lock.
 * Its checks and account choice come before both, so cancelling there leaves nothing to give back.
 * Database errors caught here are logged and then shown.
 */
#include "cashier/ui/CashierMenus.h"

#include <QInputDialog>

#include "cashier/Adjust.h"
#include "cashier/CashierLog.h"
#include "cashier/YhPubMod.h"
#include "cashier/ui/frmYETJB.h"
#include "cashier/ui/frmYHDZCXNew.h"
#include "cashier/ui/frmYHDZQCNew.h"
#include "cashier/ui/frmYHZHXNew.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/ui/PubMod1Windows.h"
#include "outside/ui/ZwMainTasks.h"
#include "outside/ui/ZwMainUi.h"

namespace CashierMenus {

namespace {

// The first basic data missing, as its message; "" when all are there.
QString MissingBasics(LedgerEnv& env) {
  // The order of the tests decides the message: with both voucher types and bank accounts missing,
  // the user is told about the voucher types first.
  DbConnection& conn = env.Conn();
  if (!conn.Exists(QStringLiteral("SELECT 1 FROM SettleStyle"))) return QStringLiteral("请先设置结算方式");
  if (!conn.Exists(QStringLiteral("SELECT 1 FROM dsign"))) return QStringLiteral("请先设置凭证类别");
  if (!conn.Exists(QStringLiteral("SELECT 1 FROM code WHERE be = 1 AND bend = 1"))) return QStringLiteral("请先设定银行科目");
  return {};
}

// The bank account the user picks; "" when cancelled.
QString ChooseAccount(LedgerEnv& env, QWidget* parent) {
  const std::vector<Adjust::BankAccount> accounts = Adjust::BankAccounts(env);
  QStringList texts;
  for (const auto& a : accounts) texts << a.text;
  bool ok = false;
  const QString chosen =
      QInputDialog::getItem(parent, QStringLiteral("银行科目选择"), QStringLiteral("科目"), texts, 0, false, &ok);
  if (!ok) return {};
  // The choice comes back as text and is turned into a code by its position, so `texts` must stay
  // in step with `accounts`. A text not in the list gives "", which the caller treats like a
  // cancel.
  const auto at = texts.indexOf(chosen);
  return at < 0 ? QString() : accounts[at].code;
}

}  // namespace

void ShowYHDZQC(LedgerEnv& env, QWidget* parent) {
  QString code;
  try {
    const QString missing = MissingBasics(env);
    if (!missing.isEmpty()) {
      ZwMain::MsgBox(QMessageBox::Information, missing, ZwMain::kCaptionInfo, parent);
      return;
    }
    code = ChooseAccount(env, parent);
  } catch (const DbError& e) {
    Log::Failure(glCashier, e);
    ZwMain::MsgBox(QMessageBox::Critical, e.Text(), ZwMain::kCaptionInfo, parent);
    return;
  }
  if (code.isEmpty()) return;
  const QString id = YhPubMod::FunctionId(env, QStringLiteral("040701"));
  // -1 claims the id and 0 gives it back. From here on each way out has to pass a CheckTask(id,
  // 0).
  if (!ZwMain::CheckTask(id, -1)) return;
  try {
    if (!env.LockKm(code, -1, id)) {
      ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("科目[%1]正被其他站点使用，请稍后再试。").arg(code),
                     ZwMain::kCaptionInfo, parent);
      ZwMain::CheckTask(id, 0);
      return;
    }
    {
      PubMod1::WaitBoxShown box(QStringLiteral("正在调入[银行对账期初录入],请稍候..."));
      frmYHDZQCNew window(env, parent);
      window.LoadData(code);
      box.End();
      window.exec();
    }
    env.LockKm(code, 0);
  } catch (const DbError& e) {
    Log::Failure(glCashier, e);
    ZwMain::MsgBox(QMessageBox::Critical, e.Text(), ZwMain::kCaptionInfo, parent);
  }
  // Reached after a normal close and also after a caught DbError, so the id is returned in both
  // cases.
  ZwMain::CheckTask(id, 0);
}

QWidget* MakeYETJB(LedgerEnv& env, QWidget* parent) {
  PubMod1::WaitBoxShown box(QStringLiteral("正在调入[余额调节表],请稍候..."));  // the window hides it
  auto* window = new frmYETJB(env, parent);
  // The window deletes itself when closed; a caller must not delete it again or use the pointer
  // afterwards.
  window->setAttribute(Qt::WA_DeleteOnClose);
  return window;
}

QWidget* MakeCXDZ(LedgerEnv& env, QWidget* parent) {
  try {
    if (!env.Conn().Exists(QStringLiteral("SELECT 1 FROM code WHERE be = 1 AND bend = 1"))) {
      ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("请先设定银行科目"), ZwMain::kCaptionInfo, parent);
      return nullptr;
    }
  } catch (const DbError& e) {
    Log::Failure(glCashier, e);
    ZwMain::MsgBox(QMessageBox::Critical, e.Text(), ZwMain::kCaptionInfo, parent);
    return nullptr;
  }
  PubMod1::WaitBoxShown box(QStringLiteral("正在调入[银行对账查询],请稍候..."));
  auto* window = new frmYHDZCXNew(env, parent);
  window->setAttribute(Qt::WA_DeleteOnClose);
  // The first search runs while the wait box is up, so the caller receives a window that is
  // already filled.
  window->rSearch();
  box.End();
  return window;
}

void ShowHXYHZ(LedgerEnv& env, QWidget* parent) {
  frmYHZHXNew window(env, parent);
  // exec blocks until the window closes, so the caller can give its id back as soon as this
  // returns.
  window.exec();
}

}  // namespace CashierMenus
