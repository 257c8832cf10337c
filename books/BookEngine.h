// The book engine every ledger runs on. A run is a chain of set-based
// stages: the openings of all its accounts in one query, the voucher lines
// in one ordered, streamed query, and while the lines stream the running
// balance and direction, the month totals and the year-to-date totals; each
// row goes straight to the sink. A new ledger is a new condition and a new
// column set, never a new engine.
#pragma once

#include <QList>
#include <QString>
#include <QVariantList>
#include <functional>

#include "books/BookCondition.h"
#include "books/BookSink.h"

class DbConnection;
class LedgerEnv;

namespace books {

// The texts of the total rows.
QString MonthSumText(int period);  // "本月合计"
QString YearSumText(int period);   // "本年累计"
QString OpeningText(int firstMonth);  // "上年结转" for month 1, else "期初余额"

// Runs the book of `cond` over the account set of `conn` into `sink`.
// progress (optional) hears the row count now and then and may answer false
// to stop. Failures (a database error, a condition naming no valid month)
// come back as a Failed result with the engine's text, after Finish; rows
// handed over before stay with the sink, which must show them as incomplete.
BookResult RunBook(DbConnection& conn, const BookCondition& cond, BookSink& sink,
                   const std::function<bool(qint64 rows)>& progress = {});

// The chart read a run of `cond` makes (for a look at its plan and rows):
// the accounts its ledgers and lines can meet, the scope resolved as RunBook
// resolves it, in one statement whose text keeps its size and its bound
// values their number however many accounts the scope names.
struct ChartRead {
  QString text;
  QVariantList params;
};
ChartRead ChartReadOf(DbConnection& conn, const BookCondition& cond);

// The environment's operator as the rights filter needs it: their name when
// the per-account query rights are on and they are no supervisor, else "".
QString RightsUserOf(LedgerEnv& env);
// The table of a project class's items as the books read their names:
// fitemss<class>; empty for a class code that is no identifier (it names no
// table, and its books show no project names).
QString ProjectItemTable(const QString& itemClass);

}  // namespace books

namespace books {

struct AccountEntry {
  QString code;
  QString name;
  bool leaf = true;
};
// The accounts of the condition's range (its end taking its sub-accounts
// in), every grade, by code, left out where the rights filter does; the
// detail-ledger window offers them one by one. A grade above 0 keeps the
// accounts of that grade alone.
QList<AccountEntry> RangeAccounts(DbConnection& conn, const BookCondition& cond, int grade = 0);
// The accounts a WHERE fragment (" AND ..." on code aliased k) with its
// bound values chooses, by code.
QList<AccountEntry> AccountsWhere(DbConnection& conn, const QString& where, const QVariantList& params);

// Whether `code` or an account under it is an end account: a parent whose
// sub-accounts were all removed has none, and no ledger to show leaf by leaf.
bool HasLeafUnder(DbConnection& conn, const QString& code);

// The condition of one account's detail ledger from a range condition: a
// leaf is its own ledger; a parent merges its sub-accounts, or with
// `eachLeaf` shows each leaf's ledger in turn.
BookCondition AccountLedger(const BookCondition& range, const AccountEntry& account, bool eachLeaf);

}  // namespace books
