// What the cashier's menu entries check before a window opens: the basic
// data a window needs and the bank accounts to choose from. Kept apart
// from the windows so the rules are tested without one. (The function id
// of the run mode is YhPubMod::FunctionId.)
#pragma once

#include <QList>
#include <QPair>
#include <QString>

class DbConnection;

namespace CashierLaunch {

// Basic data a launcher requires, checked in this order.
enum Needs { kSettleStyles = 1, kVoucherTypes = 2, kBankAccounts = 4 };
// The message of the first missing kind ("请先设置结算方式", "请先设置凭证类别",
// "请先设定银行科目"), or "" when all are there.
QString MissingBasicData(DbConnection& conn, int needs);

// Bank end accounts (be=1, bend=1) by code: (code, name).
QList<QPair<QString, QString>> BankAccounts(DbConnection& conn);
// The list entry of an account: name + "(" + code + ")".
QString EntryText(const QString& code, const QString& name);
// The code of an entry: the text in its last brackets (a name may hold
// brackets of its own, "中国银行(美元户)(100202)"); "" when it has none.
QString CodeOfEntry(const QString& entry);

}  // namespace CashierLaunch
