// The aging benches' floor: the analysis's open lines grouped by their
// owner (a customer and account, a department and person) through sqlite3,
// with the sums an aging statement computes (for home and foreign amounts
// each, the balance side by age slot and the opposite side), and per group
// the opposite side taken off its oldest slots first and the slots added
// into the owner's and into the totals, which the bench checks against the
// analysis's 合计 row.
#pragma once

#include <sqlite3.h>

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <vector>

#include "BenchLines.h"
#include "BenchTiming.h"

namespace bench {

// The age slots' conditions on a line's date at `cutoff`, youngest first:
// with `future` a first slot of the lines after the cut-off; then one slot
// per bound (the dates within it) and the open-ended oldest. Dates are
// written as literals.
inline QStringList AgeSlots(const QDate& cutoff, const std::vector<int>& bounds, bool future) {
  const auto day = [](const QDate& d) { return QStringLiteral("'%1'").arg(d.toString(Qt::ISODate)); };
  QStringList ages;
  if (future) ages << QStringLiteral("a.dbill_date > ") + day(cutoff);
  for (size_t k = 0; k <= bounds.size(); ++k) {
    QString when = QStringLiteral("a.dbill_date <= ") + day(cutoff.addDays(k == 0 ? 0 : -bounds[k - 1]));
    if (k < bounds.size())
      when += QStringLiteral(" AND a.dbill_date >= ") + day(cutoff.addDays(1 - bounds[k]));
    ages << when;
  }
  return ages;
}

// The sums of a debit-side account's aging, home (md, mc) then foreign
// (md_f, mc_f): the balance side in each of `ages`, then the opposite
// side; 2 * (slots + 1) columns.
inline QString AgingSums(const QStringList& ages) {
  QStringList sums;
  for (const char* f : {"", "_f"}) {
    const QString side = QStringLiteral(
                             "(CASE WHEN a.md%1 > 0 THEN a.md%1 ELSE 0 END - CASE WHEN a.mc%1 < 0 THEN "
                             "a.mc%1 ELSE 0 END)")
                             .arg(QLatin1String(f));
    const QString other = QStringLiteral(
                              "(CASE WHEN a.mc%1 > 0 THEN a.mc%1 ELSE 0 END - CASE WHEN a.md%1 < 0 "
                              "THEN a.md%1 ELSE 0 END)")
                              .arg(QLatin1String(f));
    for (const QString& when : ages)
      sums << QStringLiteral("SUM(CASE WHEN %1 THEN %2 ELSE 0 END)").arg(when, side);
    sums << QStringLiteral("SUM(%1)").arg(other);
  }
  return sums.join(QStringLiteral(", "));
}

// Where the floor's columns are: the owner's code (a change starts a new
// owner's sums), the names read as texts, a number read beside them (none
// when -1), and the first of the AgingSums columns.
struct AgingColumns {
  int owner = 0;
  int firstName = 2, names = 2;
  int number = -1;
  int firstSum = 4;
};

// One run of the floor `sql` (its columns as `cols` says, `nSlots` ages):
// each row's ages read, home and foreign apart, its opposite side taken
// off its oldest ages first (the oldest still above zero keeps what is
// left, the youngest never below zero), and the ages added into its
// owner's and into the totals. Its milliseconds; the groups in `groups`,
// the home ages' totals in `totals`.
inline double AgingFloorRun(sqlite3* db, const QByteArray& sql, const AgingColumns& cols, size_t nSlots,
                            qint64* groups, std::vector<qint64>* totals) {
  return TimeMs([&] {
    sqlite3_stmt* st = PrepareOrExit(db, sql);
    std::vector<qint64> owner(2 * nSlots, 0), row(nSlots);
    totals->assign(nSlots, 0);
    QByteArray current;
    qint64 n = 0, names = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
      ++n;
      const QByteArray code(reinterpret_cast<const char*>(sqlite3_column_text(st, cols.owner)),
                            sqlite3_column_bytes(st, cols.owner));
      if (code != current) {
        std::fill(owner.begin(), owner.end(), 0);
        current = code;
      }
      for (int c = cols.firstName; c < cols.firstName + cols.names; ++c) names += sqlite3_column_bytes(st, c);
      if (cols.number >= 0) names += sqlite3_column_int64(st, cols.number);
      for (size_t side = 0; side < 2; ++side) {
        const int first = cols.firstSum + static_cast<int>(side * (nSlots + 1));
        for (size_t k = 0; k < nSlots; ++k) row[k] = sqlite3_column_int64(st, first + static_cast<int>(k));
        row[nSlots - 1] -= sqlite3_column_int64(st, first + static_cast<int>(nSlots));
        for (size_t k = nSlots - 1; k >= 1; --k)
          if (row[k] <= 0) {
            row[k - 1] += row[k];
            row[k] = 0;
          }
        if (row[0] < 0) row[0] = 0;
        for (size_t k = 0; k < nSlots; ++k) owner[side * nSlots + k] += row[k];
        if (side == 0)
          for (size_t k = 0; k < nSlots; ++k) (*totals)[k] += row[k];
      }
    }
    sqlite3_finalize(st);
    *groups = n + (names < 0 ? 1 : 0);
  });
}

}  // namespace bench
