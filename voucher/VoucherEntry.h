// One entry (分录) of a voucher as it was entered: amounts on the side typed,
// before the fixed-side rule turns them for storage.
#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <array>

#include "outside/Money.h"

struct VoucherEntry {
  int inid = 0;  // entry number on the bill
  QString cdigest;
  QString ccode;
  Money md, mc;      // debit, credit
  Money md_f, mc_f;  // foreign currency
  QString cexch_name;
  double nfrat = 0;
  double nd_s = 0, nc_s = 0;  // quantities
  QString csettle, cn_id;
  QDate dt_date;
  QString cdept_id, cperson_id, ccus_id, csup_id, citem_id, citem_class, cname;
  QVariant iflagbank, iflagperson;  // clearing marks, copied unchanged
  QDate doutdate;
  QString coutbillsign, coutid;
  bool bvalueedit = false, bcodeedit = false;
  QString ccodecontrol;
  bool bPCSedit = false, bDeptedit = false, bItemedit = false, bCusSupInput = false;
  // cDefine1..cDefine10: text, date (QDate), integer or double; null when empty.
  std::array<QVariant, 10> cDefine;

  bool HasAmount() const { return !md.IsZero() || !mc.IsZero(); }
  // A line without account and amounts is no entry yet (a new line,
  // perhaps with the digest carried down).
  bool IsEmptyLine() const { return ccode.isEmpty() && !HasAmount() && md_f.IsZero() && mc_f.IsZero(); }
  // Takes the amounts, foreign amounts and quantities of `from` with their
  // signs turned (a reversing voucher's lines; a line stored negated on its
  // account's fixed side). `from` may be this entry.
  void SetNegatedAmounts(const VoucherEntry& from) {
    md = -from.md;
    mc = -from.mc;
    md_f = -from.md_f;
    mc_f = -from.mc_f;
    nd_s = -from.nd_s;
    nc_s = -from.nc_s;
  }
};

// One cash-flow split of an entry: the amount is signed like the entry's.
struct CashSplit {
  int inid = 0;  // entry it belongs to
  QString cCashItem;
  Money Je;
};
