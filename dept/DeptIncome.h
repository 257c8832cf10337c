// 部门收支分析: chosen accounts set against chosen departments over a range
// of months. Each chosen account with end accounts under it gets four rows
// (期初, 借方, 贷方, 期末), each with the figure over all chosen departments
// and a quantity, foreign and amount triple per chosen department; debit
// accounts are expense accounts (费用科目), the others income accounts
// (收入科目), and each kind closes with four total rows. The figures come
// from one grouped read of the auxiliary balances by (account, department),
// pivoted here.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>
#include <vector>

#include "outside/DbKeyList.h"
#include "outside/Money.h"

class DbConnection;

namespace dept {

// What the condition wizard hands over.
struct IncomeCondition {
  QStringList accounts;  // chosen account codes, in list order
  QStringList depts;     // chosen department codes, in list order (1 to 69)
  int startMonth = 1;    // 1 to 12
  int endMonth = 1;      // startMonth to 12
  // The engine the statements are phrased for: many accounts or end
  // departments are then bound as one list each. Unset (BalanceStatement
  // alone): each bound on its own.
  std::optional<DbDialect> dialect;
};

// One department's (or the total's) figures; a figure that no balance row
// supplied stays empty. Money in ten-thousandths.
struct IncomeCell {
  std::optional<double> quantity;
  std::optional<Money> foreign;
  std::optional<Money> amount;
};

// Row kinds, numbered as the analysis keeps them (Rec).
enum class IncomeRec { Opening = 1, Debit = 2, Credit = 3, Closing = 4 };

struct IncomeRow {
  QString kmCode;                 // chosen account code; "收入科目" or "费用科目" on total rows
  QString kmName;                 // the account's name; "合计" on total rows
  QString hjfs;                   // "期初", "借方", "贷方", "期末"
  QString hjfx;                   // "借" / "贷" on opening and closing rows, else ""
  IncomeCell total;               // over all chosen departments, each end department once
  std::vector<IncomeCell> depts;  // per chosen department, in list order
  QString codeHide;               // the code on the first row of each group of four, else ""
  QString nameHide;
  int rec = 1;           // IncomeRec as a number
  bool expense = false;  // FlagFY
  int sortByte = 1;      // FySrSortByte: 1 accounts, 11-14 income, 21-24 expense totals
  bool IsTotal() const { return sortByte > 1; }
};

struct IncomeAnalysis {
  // Ordered by sortByte, kmCode, rec: every account's four rows in code
  // order, then the income totals, then the expense totals.
  std::vector<IncomeRow> rows;
  QStringList leafAccounts;  // end department accounts under the chosen ones
  QStringList leafDepts;     // end departments under the chosen ones
  // No end department under the chosen departments: nothing was computed.
  bool noDepartment = false;
  bool hasIncome = false, hasExpense = false;
};

// The grouped read of the auxiliary balances by (account, department) for
// the accounts under cond.accounts and the departments cond.depts (end
// departments, each taken as it is): columns ccode, cdept_id, then per row
// kind (opening, debit, credit, closing) quantity, foreign and amount, the
// opening and closing signed debit positive. Months must be valid.
struct IncomeStatement {
  QString text;
  QVariantList params;
};
IncomeStatement BalanceStatement(const IncomeCondition& cond);

// Says what the analysis is doing ("正在计算,请稍候...").
using IncomeProgress = std::function<void(const QString& text)>;

// Runs the analysis over the posted balances. A leaf under a chosen account
// and under a chosen sub-account of it counts in both accounts' rows and once
// in the totals; an end department under two chosen departments counts in
// both departments' columns and once in the accounts' figure. Throws DbError
// (with nothing half-made: the result is only handed back whole).
IncomeAnalysis LoadBmSzFx(DbConnection& conn, const IncomeCondition& cond,
                          const IncomeProgress& progress = {});

// The filter of the analysis window: 0 all rows, 1 期初, 2 借方, 3 贷方, 4 期末.
constexpr int kFilterNone = 0;
QString FilterText(int filtMode);  // "全部", "期初" ...
// The tabs: 0 全部, 1 收入科目, 2 费用科目.
enum class IncomeTab { All = 0, Income = 1, Expense = 2 };
// The rows a tab shows under a filter, in the analysis's order.
std::vector<const IncomeRow*> SelectRows(const IncomeAnalysis& a, IncomeTab tab, int filtMode);

// A figure as a statistics grid shows it: none, or one that shows as zero,
// gives ""; money with thousands separators and two decimals, quantities
// with `decimals` decimals.
QString AmountText(const std::optional<Money>& m);
QString QuantityText(const std::optional<double>& q, int decimals);

// The 3m + 7 texts of a row as the grid shows it: code and name (every row's
// own under a filter, else only the first row of each group of four), 统计方式,
// 方向, then the total's and each department's quantity, foreign and amount
// (an empty or zero figure shows as "").
QStringList RowTexts(const IncomeRow& row, bool filtered, int quanDecimals);

}  // namespace dept
