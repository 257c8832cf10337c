// The voucher summary by account of one month: the conditions, the voucher
// counts and the summary rows (accounts down to a grade, class subtotals,
// foreign-currency rows and the grand total). The conditions travel as
// values and reach SQL only as bound parameters.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>
#include <utility>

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

// What the condition window holds, as typed.
struct CondInput {
  int month = 1;
  QString sign;   // "" = 全部
  QString maker;  // "" = every maker
  QString grade;  // the grade box
  bool offBalance = false;
  bool byNumber = true;  // 凭证号, else 日期
  QString no1, no2;
  QString date1, date2;  // as typed
  QString iBook;         // "1", "0" or ""
};

// The first refusal of the conditions: its message, the box to return to
// and whether it carries the error icon and the caption "凭证".
struct CondRefusal {
  QString message;
  QString field;  // txtEndKmgrade, txtNo, txtNo1, txtStartDate, txtEndDate
  bool voucherCaption = false;
};

// Checks the conditions in the window's order and makes them a Cond.
// strToDate answers an invalid date for a text that is no date; periodOf
// the month of a date.
std::optional<Cond> CheckCond(const CondInput& in, int gradeCount, const std::function<QDate(const QString&)>& strToDate,
                              const std::function<int(const QDate&)>& periodOf, CondRefusal* refusal);

// The vouchers whose lines meet the conditions on either side (void and
// error ones included): one entry per voucher, ordered by type and number.
QList<std::pair<int, int>> FindVouchers(DbConnection& conn, const Cond& c);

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
