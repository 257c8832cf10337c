// What the main window's cashier menu items run for the opening, the
// adjustment statement and the write-off: basic-data checks, account
// choice, function id of the run mode ("CS" in the cashier program, "GL"
// otherwise) and the account lock, then the window.
#pragma once

class LedgerEnv;
class QWidget;

namespace CashierMenus {

// 银行对账期初: needs settlement styles, voucher types and bank accounts;
// the chosen account's opening window runs modally under its function id
// and account lock, both given back when it closes.
void ShowYHDZQC(LedgerEnv& env, QWidget* parent);
// 余额调节表: the window, which the caller's launcher holds the id for.
QWidget* MakeYETJB(LedgerEnv& env, QWidget* parent);
// 查询对账勾对情况: the query window on the first bank account, all lines;
// null (after "请先设定银行科目") when there is none.
QWidget* MakeCXDZ(LedgerEnv& env, QWidget* parent);
// 核销银行账: the modal window, under the id the caller's launcher holds.
void ShowHXYHZ(LedgerEnv& env, QWidget* parent);

}  // namespace CashierMenus
