// Rows a benchmark writes straight into an account set's file through
// sqlite3 (RowWriter, in BenchLines.h): the archives the benchmarks share
// the shape of (departments), the twelve balance rows of a key with its
// balance carried month to month, the customers' balance rows.
#pragma once

#include <sqlite3.h>

#include <QByteArray>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <utility>

#include "BenchLines.h"

namespace bench {

// A number as a code of `width` digits, zeros in front.
inline QByteArray Code(int n, int width) { return QByteArray::number(n).rightJustified(width, '0'); }

// Departments 1 to `count`, coded in `width` digits and named 部门 and the
// code, each an end department.
inline void WriteDepartments(sqlite3* db, int count, int width) {
  RowWriter w(db, "INSERT INTO Department (cDepCode, cDepName, bDepEnd) VALUES (?, ?, 1)");
  for (int d = 1; d <= count; ++d) {
    const QByteArray code = Code(d, width);
    w.Row(code, "部门" + code);
  }
}

// A balance's direction as a balance row keeps it.
inline const char* Direction(qint64 v) { return v > 0 ? "借" : (v < 0 ? "贷" : "平"); }

// One month's balance row of a key: its opening and closing as direction and
// amount, its debit and credit.
struct BalanceMonth {
  int period;
  const char* beginDir;
  qint64 begin, debit, credit;
  const char* endDir;
  qint64 end;
};

// The twelve balance rows of a key from `opening`, each month's debit and
// credit from `move` (called month by month), the closing carried to the
// next month's opening; `row` writes each.
inline void TwelveMonths(qint64 opening, const std::function<std::pair<qint64, qint64>()>& move,
                         const std::function<void(const BalanceMonth&)>& row) {
  qint64 balance = opening;
  for (int p = 1; p <= 12; ++p) {
    const auto [debit, credit] = move();
    const qint64 closing = balance + debit - credit;
    row({p, Direction(balance), balance < 0 ? -balance : balance, debit, credit, Direction(closing),
         closing < 0 ? -closing : closing});
    balance = closing;
  }
}

// One line of a print benchmark's book of `lines` posted lines over the
// year 2025, a few a day: its month, date, amount, and which side.
struct BookLine {
  int period;
  QByteArray date;
  qint64 amount;
  bool debit;
};

// The book's lines in turn (two in three debits), given to `line` with
// their number from 0.
inline void BookYear(int lines, const std::function<void(int i, const BookLine&)>& line) {
  unsigned seed = 24680u;
  for (int i = 0; i < lines; ++i) {
    seed = seed * 1103515245u + 12345u;
    const int period = 1 + i * 12 / lines;
    const int day = 1 + (i % (lines / 12)) * 28 / (lines / 12);
    line(i, {period, "2025-" + Code(period, 2) + '-' + Code(day, 2),
             static_cast<qint64>((1 + (seed >> 8) % 100000) * 100), (seed >> 4) % 3 != 0});
  }
}

// The balance rows of `account` by customer and month, summed from its
// lines in the file, each customer's balance carried month to month from
// nothing; inside the caller's transaction.
inline void WriteCustomerBalances(sqlite3* db, const char* account) {
  RowWriter w(
      db,
      "INSERT INTO GL_accass (ccode, ccus_id, iperiod, cbegind_c, mb, md, mc, cendd_c, me) VALUES (?, ?, "
      "?, ?, ?, ?, ?, ?, ?)");
  sqlite3_stmt* st =
      PrepareOrExit(db,
                    "SELECT ccus_id, iperiod, SUM(md), SUM(mc) FROM GL_accvouch WHERE ccode = ? GROUP "
                    "BY ccus_id, iperiod ORDER BY ccus_id, iperiod");
  sqlite3_bind_text(st, 1, account, -1, SQLITE_TRANSIENT);
  QByteArray current;
  qint64 balance = 0;
  while (sqlite3_step(st) == SQLITE_ROW) {
    const QByteArray cus(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    if (cus != current) {
      current = cus;
      balance = 0;
    }
    const qint64 md = sqlite3_column_int64(st, 2), mc = sqlite3_column_int64(st, 3);
    const qint64 closing = balance + md - mc;
    w.Row(account, cus, sqlite3_column_int(st, 1), Direction(balance), balance < 0 ? -balance : balance, md,
          mc, Direction(closing), closing < 0 ? -closing : closing);
    balance = closing;
  }
  sqlite3_finalize(st);
}

}  // namespace bench
