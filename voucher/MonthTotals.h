// The running totals of each month's voucher lines (GL_vouchtotal): what
// the month's limit is checked against, so that a save costs the same in a
// month of 200,000 lines as in an empty one and holds the month only for
// one row's update. Every path that adds, changes or removes lines of
// months 1 to 12 goes through here inside its own transaction.
#pragma once

#include <array>
#include <cstdint>

#include "voucher/OppositeAccounts.h"

class DbConnection;

namespace MonthTotals {

// The four sides of lines without their signs, in ten-thousandths: debit,
// credit, foreign debit, foreign credit.
struct Sides {
  std::array<std::int64_t, 4> units{};

  // Adds a stored line. A side past the month's limit stops growing just
  // beyond it, so that no sum overflows and the side is refused.
  void Add(const StoredAmounts& a);
  bool IsZero() const;
};

// The sides of the stored lines of one voucher (by the key its lines are
// deleted by). Throws DbError.
Sides OfVoucher(DbConnection& conn, int ibook, int period, int isignseq, int ino_id);

// Inside the storing transaction, before the voucher's lines are written
// (and after a changed voucher's old lines, `removed`, are deleted): moves
// the month's totals by `added` less `removed` in one conditional update.
// When a side would pass AmountLimits::kMonthMaxUnits nothing changes and
// DbError (VoucherLimits::kMonthFullNumber, "<n>月的凭证借方金额合计将超过一个月
// 可记录的…，本凭证未保存") is raised, for the transaction to roll back. A month
// without a row gets one from its lines first. On a server the month's row
// stays locked until the transaction ends: the month's savers take their
// turns from here to their commits.
void Take(DbConnection& conn, int period, const Sides& added, const Sides& removed = {});

// Inside the transaction that deletes lines of `period` whose sides are
// `removed`: takes them off the month's totals. Throws DbError.
void Release(DbConnection& conn, int period, const Sides& removed);

// Every month's totals made anew from the stored lines (the account-set
// upgrade; no transaction of its own). Throws DbError.
void Rebuild(DbConnection& conn);

}  // namespace MonthTotals
