// A chart as large as a real enterprise's: end accounts that carry no lines
// and that a book of a few accounts never reads, so that a test can show a
// read's cost (or its rows) staying the same with them as without.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "outside/DbConnection.h"

// `n` end accounts with no lines, 90 under each of as many top accounts from
// `firstTop` up as they need (codes of 4 and 6 characters, grades 1 and 2):
// every third kept by project class `itemClass` when one is given, the rest
// by nothing; and their top accounts.
inline void AddEmptyEndAccounts(DbConnection& conn, int n, const QString& itemClass = {}, int firstTop = 9001) {
  QList<QVariantList> rows;
  for (int made = 0, top = firstTop; made < n; ++top) {
    const QString t = QString::number(top);
    rows.append({t, QStringLiteral("往来") + t, QStringLiteral("资产"), 1, 0, 1, 0, QVariant()});
    for (int sub = 1; sub <= 90 && made < n; ++sub, ++made) {
      const bool item = made % 3 == 0 && !itemClass.isEmpty();
      rows.append({t + QStringLiteral("%1").arg(sub, 2, 10, QLatin1Char('0')),
                   QStringLiteral("单位%1").arg(made + 1), QStringLiteral("资产"), 2, 1, 1, item ? 1 : 0,
                   item ? QVariant(itemClass) : QVariant()});
    }
  }
  const bool own = !conn.InTransaction();
  if (own) conn.BeginTrans();
  conn.InsertRows(QStringLiteral("code"),
                  QStringLiteral("ccode, ccode_name, cclass, igrade, bend, bproperty, bitem, cass_item"),
                  rows);
  if (own) conn.CommitTrans();
}

// `n` end accounts with no lines under one new top account `top` (codes of
// `top` and six digits, grade 2), each keeping the auxiliary item of the
// chart's flag column `flag` ("bdept", "bcus", "bsup", "bperson" or
// "bitem"; with "bitem" the project class `itemClass`), as an office grows
// its chart under one parent; and the top account, keeping nothing.
inline QStringList AddKeptEndAccounts(DbConnection& conn, int n, const QString& top, const QString& flag,
                                      const QString& itemClass = {}) {
  // The flag names a column of the statement: one of the chart's own.
  static const QStringList kFlags{QStringLiteral("bdept"), QStringLiteral("bcus"), QStringLiteral("bsup"),
                                  QStringLiteral("bperson"), QStringLiteral("bitem")};
  if (!kFlags.contains(flag)) return {};
  QList<QVariantList> rows;
  QStringList codes;
  rows.append({top, QStringLiteral("往来") + top, QStringLiteral("资产"), 1, 0, 1, QVariant(), 0});
  for (int i = 1; i <= n; ++i) {
    codes << top + QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'));
    rows.append({codes.last(), QStringLiteral("明细%1").arg(i), QStringLiteral("资产"), 2, 1, 1,
                 itemClass.isEmpty() ? QVariant() : QVariant(itemClass), 1});
  }
  const bool own = !conn.InTransaction();
  if (own) conn.BeginTrans();
  conn.InsertRows(QStringLiteral("code"),
                  QStringLiteral("ccode, ccode_name, cclass, igrade, bend, bproperty, cass_item, ") + flag,
                  rows);
  if (own) conn.CommitTrans();
  return codes;
}
