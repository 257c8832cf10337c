// The voucher summary by account of one month: the conditions, the voucher
// counts and the summary rows (accounts down to a grade, class subtotals,
// foreign-currency rows and the grand total). The conditions travel as
// values and reach SQL only as bound parameters.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>

#include "outside/Money.h"

class DbConnection;
class KmlxInfo;

namespace PzhzModule {

// The condition record of the summary and its two detail views.
struct Cond {
  int period = 0;
  QString cSign;  // voucher type; empty: every type
  QString cBill;  // maker; empty: every maker
  QString iBook;  // "1" posted, "0" unposted, empty: all
  bool offBalance = false;  // 表外科目 instead of the in-balance accounts
  int grade = 1;            // deepest grade shown
  int beginNo = 0, endNo = 0;  // voucher numbers, 0 = open end
  QDate beginDate, endDate;    // null = open end
  // True when nothing but the month restricts the lines.
  bool WholeMonth() const;
};

// The lines of `alias` within the conditions (month, type, maker, posting
// state, numbers, dates), values appended to `params`. Neither the account
// side nor void lines are tested here.
QString LineFilter(const Cond& c, const QString& alias, QVariantList& params);

struct Counts {
  int vouchers = 0;  // void ones included
  int voids = 0;
  int documents = 0;  // of the vouchers neither void nor uncounted (-1)
};
// Counts the vouchers whose first line meets the conditions on the chosen side.
Counts CountVouchers(DbConnection& conn, const Cond& c);

enum class RowKind { Account, ClassTotal, Currency, GrandTotal };

struct Row {
  RowKind kind = RowKind::Account;
  int classNo = 0;   // 1..n by the class list
  QString code;      // account code; empty on other rows
  QString label;     // code, "资产小计", "  美元", "合计"
  QString name;      // own name
  QString nameEngl;  // English name
  QString currency;
  QString unit;
  Money md, mc, mdF, mcF;
  double nd = 0, nc = 0;
  bool auxDetail = false;  // the account keeps auxiliary detail in the ledger
};

// Whether the account keeps auxiliary detail in the ledger: any auxiliary
// accounting, except a customer-only (supplier-only) account while the
// ledger leaves customer (supplier) accounts to the current-account system.
bool KeepsAuxDetail(DbConnection& conn, const QString& code, bool ctlCust, bool ctlSup);

// The summary rows, void lines left out, in class order: the accounts of
// grades 1..grade that have lines (each with the totals of its lines and of
// those below it), the class subtotal after each class, then one row per
// foreign currency with its foreign totals, then the grand total.
QList<Row> GL_P_PZHZB(DbConnection& conn, const Cond& c, const KmlxInfo& classes, bool ctlCust, bool ctlSup);

}  // namespace PzhzModule
