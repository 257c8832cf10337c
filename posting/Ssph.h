// The trial balance: the balance of every account class, classes with a
// debit nature on the left and the others on the right, the two totals and
// whether they agree. Posting asks it of the openings before the first
// posting of a year; the opening balances and reconciliation show it too.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "outside/Money.h"

class DbConnection;
class KmlxInfo;

struct SsphInfo {
  QStringList DebitClassName, DebitClassDir;
  QList<Money> DebitClassAmt;
  QStringList CreditClassName, CreditClassDir;
  QList<Money> CreditClassAmt;
  QString DebitTotalDir, CreditTotalDir;
  Money DebitTotal, CreditTotal;
  QString Result;  // "试算结果平衡" or "试算结果不平衡"
  bool Balanced() const { return Result == QString::fromUtf8(kBalanced); }
  static constexpr const char* kBalanced = "试算结果平衡";
};

// Fills `out` for `period` (1..12: the month's closing balances; 0: the
// openings, read from `openingPeriod`, the ledger's first month of the
// year) from the grade-1 rows of GL_accsum. The off-balance class
// "表外科目" takes no part; a difference below 0.01 counts as none. Amounts are never negative: their side is the
// direction text ("借", "贷" or "平").
void Ssph(DbConnection& conn, const KmlxInfo& classes, int period, int openingPeriod, SsphInfo& out);

// The amount text of the trial balance window: direction, a blank, and the
// amount as "#,###,###,###,##0.00", left out when zero.
QString SsphAmountText(const QString& dir, Money amount);
