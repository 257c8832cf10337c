// Currencies and their rates as the voucher lines convert with them: the
// currency record (how it converts, rate decimals, accepted difference) and
// the rate of a voucher's date or period, read from the account set.
#pragma once

#include <QDate>
#include <QString>

#include "voucher/BillCells.h"

class DbConnection;

namespace ExchRates {

// The currency `name` from foreigncurrency; false (and `out` untouched)
// when the set has no such currency or no currency table.
bool Info(DbConnection& conn, const QString& name, BillCells::ExchRule& out);

// Rate kinds of Rate().
enum Kind { ByDate = 1, ByPeriod = 2 };

// ByPeriod: the fixed rate of `period` (1..12). ByDate: the floating rate in
// force on `date`, that is the latest day rate recorded on or before it.
// 0 when none is recorded (or the rate table is missing).
double Rate(DbConnection& conn, const QString& name, int kind, const QDate& date, int period);

}  // namespace ExchRates
