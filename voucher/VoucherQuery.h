// Finding vouchers by conditions: the conditions travel as typed values (never
// as SQL text), become one bound statement, and come back one row per voucher
// with its debit and credit totals, in key order.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

#include "outside/Money.h"
#include "voucher/VouchHead.h"

class DbConnection;
class VoucherEnv;

// A condition on one of the ten user-defined items of a voucher line.
struct UserItemCond {
  enum class Op { Contains, Equals };
  int item = 1;  // 1..10: column cDefine<item>
  Op op = Op::Equals;
  QVariant value;  // text (Contains), QDate, qint64 or double (Equals)
};

struct VouchQueryCond {
  enum class Status { All, Void, Error };
  // Auditor and cashier: any, done (not null), not done (null), or by name.
  enum class Who { Any, Done, NotDone, Named };
  enum class Source { Any, LedgerOnly, System };
  enum class Side { Any, Debit, Credit };

  // Header conditions.
  bool posted = false;
  bool byMonth = true;
  int month = 1;  // 1..12, month mode
  std::optional<int> noFrom, noTo;
  QDate dateFrom, dateTo;  // date mode; invalid = open end
  int signSeq = 0;         // voucher type order number; 0 all types
  Status status = Status::All;
  QString maker;
  Who auditor = Who::Any;
  QString auditorName;
  Who cashier = Who::Any;
  QString cashierName;
  Source source = Source::Any;
  QString sourceId;

  // Line conditions: all must hold on one and the same line.
  bool cashOrBank = false;  // the cashier's task
  QString digest;           // contained, % and _ taken literally
  QString account;          // the account and the accounts below it
  Side side = Side::Any;
  std::optional<Money> amountFrom, amountTo;  // debit + credit
  QString currency;                           // the account's currency
  std::optional<Money> foreignFrom, foreignTo;
  std::optional<double> quantityFrom, quantityTo;
  QString customer, vendor, dept, person, settle, salesman;
  QDate billDate;
  QString billNoFrom, billNoTo;
  QList<UserItemCond> userItems;

  bool HasLineConditions() const;
};

// One voucher found: totals over all its lines, the rest from its first line.
struct VouchListRow {
  Money JJe, DJe;
  int iperiod = 0, isignseq = 0, ino_id = 0, ibook = 0;
  QString csign, dbill_date, cdigest, cbill, ccheck, ccashier, cbook, coutsysname, sysName;
  QVariant ccheckRaw, ccashierRaw;  // null when not audited / not signed
  VoucherMark iflag = VoucherMark::Valid;

  bool Audited() const { return !ccheckRaw.isNull(); }
  bool Signed() const { return !ccashierRaw.isNull(); }
  bool SameVoucher(const VouchListRow& o) const {
    return ibook == o.ibook && iperiod == o.iperiod && isignseq == o.isignseq && ino_id == o.ino_id;
  }
};

namespace VoucherQuery {

// The bound statement of a search and its values (exposed for the benchmark
// and for a look at what runs).
struct Statement {
  QString sql;
  QVariantList params;
};
Statement Build(const VouchQueryCond& cond);

// Runs the search; an empty list when nothing matches. Throws DbError when the
// read fails.
QList<VouchListRow> Search(DbConnection& conn, const VouchQueryCond& cond);

// Turns the texts typed for the user-defined items (index 0..9 = item 1..10,
// empty = no condition) into conditions by the items' data types. On the first
// text its type refuses, answers false with the item number (1..10) and the
// message in `fault`.
bool UserItemConditions(const VoucherEnv& env, const QStringList& texts, QList<UserItemCond>& out,
                        int* badItem, QString* fault);

}  // namespace VoucherQuery
