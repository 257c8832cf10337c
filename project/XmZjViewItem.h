// 在建工程项目开支情况表: for the projects of one class, the spending of
// every construction project summed by project category at every level, in
// 万元, in the columns the account set lays out in GL_ViewItem; the expense
// account's balances apportioned over the categories in proportion to their
// spending, the other account in a row of its own, and a 合计 row. The
// figures come from one grouped read of the project balances by (project,
// end account) and, with unposted lines, one of the lines.
#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "outside/CodeRules.h"
#include "outside/Money.h"
#include "project/XmFilter.h"

class DbConnection;
class LedgerEnv;

namespace project {

// One GL_ViewItem row: a report column's two captions, whether it shows an
// opening ("期初") or closing ("期末") balance, and the accounts it adds.
struct ViewItemColumn {
  QString title, subTitle, kind;
  QStringList accounts;  // the non-empty codes of cCode1..cCode5, in order
};

struct ViewItemLayout {
  std::vector<ViewItemColumn> rows;  // by iID; the last four title the fixed columns
  QString otherAccount;              // code.iViewItem 1
  QString expenseAccount;            // code.iViewItem 2
  QSet<QString> endAccounts;         // the columns' accounts without sub-accounts
  int SpendingCount() const { return static_cast<int>(rows.size()) - 4; }
};

// Reads the layout and the account marks and checks them: at least four
// rows, in pairs, the spending columns alternating 期初 and 期末 (the
// apportioning counts the odd ones as openings, the even ones as closings),
// every account named in a column present in the chart, and exactly one
// account marked as the other and one as the expense account. Throws
// DbError with the message of the first fault and for the database's failures.
ViewItemLayout LoadViewItemLayout(DbConnection& conn);

struct ViewItemCond {
  int period = 1;                     // the report's month, 1..12
  bool include = false;               // unposted voucher lines added
  QString itemClass;                  // the project class
  std::vector<XmFilter::Row> filter;  // the projects taken; none: every project of the class
};

// A row of the report. Amounts are in 万元, kept to four decimals (a Money
// whose figure is read as 万元).
struct ViewItemRow {
  enum class Type { Category, Other, Total };
  Type type = Type::Category;
  QString code;                 // category code; the last layout row's title (Other); "合计" (Total)
  QString name;                 // category name; empty on the two special rows
  std::vector<Money> spending;  // one per spending column
  Money fyQc, fyQm;             // the expense account's share: opening, closing
  Money qtQc, qtQm;             // the other account: opening, closing
  Money qmhj;                   // closing total
};

struct ViewItemTable {
  ViewItemLayout layout;
  std::vector<ViewItemRow> rows;  // categories by code, then the other row and 合计
  Money expenseQc, expenseQm;     // the expense account's balances, 万元
  int projects = 0;               // projects read
  bool stopped = false;           // the run was stopped: no rows
};

// Refusal of a condition before any read ("" when sound), with the
// dialog's messages.
QString CheckViewItemCond(DbConnection& conn, const ViewItemCond& c);

// Computes the report. `progress` hears each step's text and answers true
// to stop (asked between steps and every few hundred projects). Throws
// DbError with the message for a refused layout or condition and for the
// database's failures.
ViewItemTable RunViewItem(LedgerEnv& env, const ViewItemCond& c,
                          const std::function<bool(const QString&)>& progress = {});

// The grouped balance read RunViewItem makes, for its plan.
CodeRules::SqlPredicate ViewItemBalanceSql(const ViewItemLayout& layout, const ViewItemCond& c);

// A row's cells in the grid's column order (code, name, the spending
// columns, the expense and other account's openings and closings, the
// closing total); a zero amount is an empty cell.
QStringList ViewItemRowTexts(const ViewItemRow& r);

// A figure in yuan as 万元, rounded half up to four decimals.
Money ToWanYuan(Money yuan);

}  // namespace project
