// Which stored voucher comes first, last, next or before another: the order
// the entry window walks the ledger's vouchers in (period, type, number).
#pragma once

#include <QString>
#include <QVariantList>

#include "voucher/VouchHead.h"

class DbConnection;

namespace VoucherWalk {

enum class Step { First, Prev, Next, Last };

// First and Last: the first or last unposted voucher (ibook 0) of periods 1
// to 12. Next and Prev: the voucher after or before `from` among those with
// from.ibook. Fills ibook, iperiod, isignseq and ino_id of `out` (the rest
// of `out` is reset); false when there is none. Each step is one seek on
// the voucher lines' walking index. Throws DbError.
bool Find(DbConnection& conn, Step step, const VouchHead& from, VouchHead& out);

// The statement Find runs and its values (for a look at its query plan).
struct Query {
  QString sql;
  QVariantList params;
};
Query Build(Step step, const VouchHead& from);

}  // namespace VoucherWalk
