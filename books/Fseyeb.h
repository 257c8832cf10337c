// The balance table's aggregation over the account balances: one call
// computes, for every chosen account, its opening of the start month, the
// debit and credit of the months, the year-to-date debit and credit and its
// closing of the end month, then the subtotal of every account class and the
// total. The balance table engine (Yeb) and its batch print read its rows.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

#include "outside/CodeRules.h"
#include "outside/Money.h"

class DbConnection;

namespace Fseyeb {

// The conditions, under the names the balance table engine hands over.
// Texts that are null or empty set no bound.
struct Params {
  QString iper1;        // start month "1".."12"
  QString iper2;        // end month "1".."12", not before the start
  int ibk = 1;          // 1 posted balances only, 0 with the unposted voucher lines
  QString c_code1;      // first account code; "" = open
  QString c_code2;      // last account code with "我" appended: the code and its sub-accounts; "" or "我" = open
  int n_jc1 = 0;        // first grade; 0 = no bound
  int n_jc2 = 0;        // last grade; 0 = no bound
  int isend = 0;        // 1: end accounts only
  QString kmlx;         // account class name (code.cclass); "" = every class
  QString exch;         // currency name; "" = every account
  QString yefw1;        // lower bound of the closing balance (amount text); "" = none
  QString yefw2;        // upper bound; "" = none
  // The account classes in their order: class i (from 0) has number i + 1;
  // the last class also takes every account whose class is none of the
  // others. The list travels as data, never as SQL text.
  QStringList kmlxs;
  QString TRnd;  // per-query suffix of the caller; this implementation keeps no work data
  // Per-account query rights: when not empty, only the accounts that this
  // operator may query (GL_mcodeauth, itype 1) are returned, and the
  // subtotals and the total add up those alone.
  QString rightsUser;
};

// Class number of the total row; subtotals carry their class number.
inline constexpr int kTotalClass = 9;
inline const QString kSumCode = QStringLiteral("zz");
inline const QString kTextPrefix = QStringLiteral("zzzz");

// One result row. Amounts and foreign amounts are Money, quantities double.
// Openings and closings of the amount come as two sides (debit, credit), the
// quantity and foreign openings signed with debit positive.
struct Row {
  QString cCode;  // account code; "zz" on subtotals and the total; "zzzz" + caption on text rows
  QString ccode_name;
  QString ccode_engl;
  int lx = 0;
  bool hasAss = false;  // the account keeps auxiliary accounting
  Money sbb, sbb1;      // opening: debit side, credit side
  double sbb_s = 0;
  Money sbb_f;
  Money smd;
  double smd_s = 0;
  Money smd_f;
  Money smc;
  double smc_s = 0;
  Money smc_f;
  Money sld;  // cumulative debit of the year up to the end month
  double sld_s = 0;
  Money sld_f;
  Money slc;
  double slc_s = 0;
  Money slc_f;
  Money smm, smm1;  // closing: debit side, credit side

  bool IsSum() const { return cCode == kSumCode; }
  bool IsTotal() const { return IsSum() && lx == kTotalClass; }
  bool IsText() const { return cCode.startsWith(kTextPrefix); }
  // All eighteen figures zero.
  bool IsZero() const;
};

// The account rows in class order, then code order, each class followed by
// its subtotal ("zz" with the class number), and the total ("zz", class 9)
// last. Subtotals and the total add up the rows that no other returned row
// contains (a sub-account is counted once, in its parent, when both are
// returned): opening and closing by side, the foreign amounts only when a
// currency is chosen, quantities never (units differ).
// Accounts with neither balance rows up to the end month nor unposted lines
// (when asked for) under them have nothing to show and are not returned.
// Throws DbError for months outside 1..12 or reversed, a balance bound that is
// not an amount, and any failure of the database.
std::vector<Row> GL_P_FSEYEB(DbConnection& conn, const Params& p);

// The read of the chosen accounts GL_P_FSEYEB runs: those with balance rows
// up to the end month (or, with the unposted lines, unposted lines of their
// own), sought by code from those rows; the parents that only unposted lines
// under them bring in are asked for by code after it.
CodeRules::SqlPredicate AccountsStatement(const DbConnection& conn, const Params& p);

}  // namespace Fseyeb
