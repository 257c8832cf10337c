// The monthly comprehensive detail ledger (月份综合明细账): month by month,
// every end account of a range under one first-level account with its
// opening, lines, month total and cumulative total, and summary rows of
// their upper accounts from a chosen grade down. It runs on the shared book
// engine: one pass gathers each end account's month figures, a second
// streams its rows, and the upper accounts' rows are made from the figures.
#pragma once

#include <QList>
#include <QString>
#include <functional>

#include "books/BookEngine.h"
#include "books/BookSink.h"

class DbConnection;

namespace books {

struct MonthlyCondition {
  QString topAccount;        // the first-level account
  QString codeFrom, codeTo;  // the range under it; empty = its first / last code
  int monthFrom = 1, monthTo = 12;
  bool includeUnposted = false;
  // The first grade that gets summary rows of upper accounts (the grade of
  // the range's accounts, 1 when the range is open).
  int firstGrade = 1;
  // Operator whose per-account query rights restrict the book; "" = none.
  QString rightsUser;
};

// "本月合计(月净额：1,234.00)": the net on the account's own side (debit
// minus credit for a debit account), "0" when debit equals credit.
QString MonthNetText(int period, Money debit, Money credit, bool debitAccount);

// Runs the ledger into `sink`. Rows come by account code (an upper account
// before the accounts under it) and, within an account, month by month:
// opening ("上年结转" in month 1, "期初余额" after), lines, 本月合计 and
// 本年累计. An end account without lines in a month shows only its opening
// that month; an upper account shows its month and cumulative totals every
// month. A range without end accounts is refused (Failed,
// "该范围内没有末级科目"); progress may answer false to stop.
BookResult RunMonthlyLedger(DbConnection& conn, const MonthlyCondition& cond, BookSink& sink,
                            const std::function<bool(qint64 rows)>& progress = {});

// The first-level accounts the ledger may be asked for: all of them, or
// those granted to `rightsUser` when that is not empty.
QList<AccountEntry> FirstGradeAccounts(DbConnection& conn, const QString& rightsUser);
// Whether the range holds an end account (the ledger refuses one without).
bool HasEndAccounts(DbConnection& conn, const MonthlyCondition& cond);
// Whether every account of the range (from codeFrom, or the first-level
// account, up to codeTo, or the first-level account, with the sub-accounts
// of that end) is granted to `rightsUser`.
bool RangeGranted(DbConnection& conn, const MonthlyCondition& cond, const QString& rightsUser);

}  // namespace books
