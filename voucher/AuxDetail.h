// Detail lines of one account narrowed to an entry's auxiliary objects, from
// the first day of a period up to the voucher's date: an opening row, every
// line (posted or not) with its running balance, period totals and a total.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

#include "outside/Money.h"

class DbConnection;
class VoucherEnv;

// The keys of the view; an empty key does not narrow.
struct AuxDetailKeys {
  QString KmCode;
  QString XmClassID, XmCode;  // used only when both are given
  QString BmCode, GrCode, KhCode, GysCode;
};

// Debit and credit amounts, foreign amounts and quantities.
struct AuxFigures {
  Money md, mc, md_f, mc_f;
  double nd_s = 0, nc_s = 0;
  void Add(const AuxFigures& o);
};

// A running balance, debit-positive.
struct AuxBalance {
  Money amount, foreign;
  double quantity = 0;
  // "借" above zero, "贷" below, "平" at zero.
  QString Direction() const;
  void Add(const AuxFigures& f);
};

struct AuxDetailRow {
  enum Kind { Opening, Line, MonthTotal, Total };
  Kind kind = Line;
  int iperiod = 0;
  QDate date;
  QString csign;
  int ino_id = 0;
  QString digest;
  AuxFigures figures;
  AuxBalance balance;    // after the row
  bool cleared = false;  // the line carries a clearing mark
  bool empty = false;    // opening row with no balance and no earlier lines
};

class AuxDetail {
 public:
  explicit AuxDetail(DbConnection& conn);

  // Rows from `from` (first day of `startPeriod`, 1..12) to `to`, both days
  // included. `progress` is called after each detail line; answering false
  // stops the fill after that line (the total row still follows). Throws
  // DbError when a read fails.
  QList<AuxDetailRow> Rows(const AuxDetailKeys& keys, int startPeriod, const QDate& from, const QDate& to,
                           const std::function<bool(const AuxDetailRow&)>& progress = {});

  // First period of the login year that has data: 1 when the ledger started
  // in an earlier year or in period 1, else its start period.
  static int FirstPeriod(const VoucherEnv& env);

 private:
  DbConnection& conn_;
};
