// The customer and supplier aging (往来账龄分析) of one current account and
// its sub-accounts at a cut-off date: one grouped read by (class, partner,
// account) sums the balance side by age slot and the opposite side, the
// opposite side is taken off the oldest slots first per account, then come
// the partner rows, the class subtotals, the totals, counts, percentages
// and the credit line. Reads only.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

#include "outside/Money.h"
#include "partner/PartnerAgeRanges.h"

class DbConnection;

namespace partner {

// The statistic object; the class kinds give subtotals by end-level class
// (the supervising department one by the partner's). The head office, the
// salesman (the line's, by person code) and the supervising salesman only
// choose the lines: the rows stay the partners', without subtotals.
enum class AgeObject {
  Partner,
  PartnerClass,
  HeadOffice,
  District,
  Department,
  SupervisingDept,
  Salesman,
  SupervisingSalesman
};

struct AgeQuery {
  AgeKind kind = AgeKind::Customer;
  AgeObject object = AgeObject::Partner;
  QString account;  // the account and its sub-accounts
  QDate cutoff;
  // One object (`start`), a range (`range`: `start`, possibly empty, to
  // `end` and its sub-classes), or all objects (both empty).
  QString start, end;
  bool range = false;
  bool byVoucherDate = true;     // else by the line's bill date
  bool unclearedOnly = true;     // lines without a clearing mark only
  bool includeUnposted = false;  // unposted vouchers count too
  QString currency;              // a foreign currency's name; empty: every line
  bool perAccount = false;       // 详细: a row per account before its partner's
  std::vector<int> bounds;       // upper bounds of slots 1..n-1; slot n is open-ended
};

// The bounds of slots 1..n-1 from the loaded slots (slot 0 and the
// open-ended last left out).
std::vector<int> AgeBounds(const std::vector<AgeSlot>& list);

enum class AgeRowKind { Account, Partner, ClassCount, ClassAmount, GrandCount, GrandAmount };

struct AgeRow {
  AgeRowKind kind = AgeRowKind::Partner;
  QString code, name;                          // the first two cells
  Money foreign, home;                         // totals; counts as whole units on the count rows
  std::vector<Money> amounts, foreignAmounts;  // n + 1 each
  Money credit;                                // the partner's credit line
};

// The rows; none at all (no total either) when no line qualifies. Throws
// DbError.
std::vector<AgeRow> Analyse(DbConnection& conn, const AgeQuery& q);

// The grouped read (for the plan a benchmark prints).
struct AgeStatement {
  QString text;
  QVariantList params;
};
AgeStatement AnalysisStatement(const AgeQuery& q);

// The Tab-separated cells of a row: its two texts, the foreign and amount
// totals, four cells per slot (foreign value and share, amount value and
// share, "##0.00" each share on its own) and the credit line.
QStringList Cells(const AgeRow& row);

}  // namespace partner
