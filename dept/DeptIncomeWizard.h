// What the condition wizard of 部门收支分析 decides: the items of its two
// lists (accounts with department accounting, departments) and whether a
// page may be left, with the message that keeps the user on it.
#pragma once

#include <QString>
#include <QStringList>

class DbConnection;

namespace dept {

// Pages of the wizard.
enum class IncomePage { Accounts = 0, Departments = 1, Months = 2 };

// Fewer departments than this may be analysed at once.
constexpr int kMaxIncomeDepts = 70;

// "code name" of every department-accounting account, whatever its level,
// by code; empty when there is none. Throws DbError.
QStringList IncomeAccountItems(DbConnection& conn);
// "code name" of every department, by code. Throws DbError.
QStringList IncomeDeptItems(DbConnection& conn);
// The messages when a list has nothing to offer.
QString NoIncomeAccountsText();  // "没有部门核算的科目！"
QString NoDeptsText();           // "没有定义部门目录！"

// The code of a list item: the text before its first blank.
QString ItemCode(const QString& item);

// The outcome of 下一步 (完成 on the last page).
struct IncomeStep {
  IncomePage page;  // the page shown afterwards
  bool finish = false;
  QString message;   // the refusal, "" when the page was left
  bool icon = true;  // the refusal comes with the information icon
};
IncomeStep NextIncomePage(IncomePage page, int chosenAccounts, int chosenDepts);
// 上一步: the page before (the first page stays).
IncomePage PreviousIncomePage(IncomePage page);

}  // namespace dept
