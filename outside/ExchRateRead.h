// The rates of a currency as the account set keeps them in `exch`: the
// fixed rate of a month, the adjustment rate of a month end and the day
// rates, read by the ledger environment, the voucher lines and the
// exchange transfers alike.
#pragma once

#include <QDate>
#include <QString>

class DbConnection;

namespace ExchRateRead {

enum Kind {
  ByDate = 1,      // the floating rate in force on a date: the latest day rate on or before it
  ByPeriod = 2,    // the month's fixed rate
  MonthEnd = 3,    // the month's adjustment rate, else its fixed rate
};

// 0 when none is recorded; a failed read throws DbError.
double Rate(DbConnection& conn, const QString& name, int kind, const QDate& date, int period);

}  // namespace ExchRateRead
