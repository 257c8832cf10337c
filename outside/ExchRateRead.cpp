#include "outside/ExchRateRead.h"

#include "outside/DbConnection.h"

namespace ExchRateRead {

namespace {

// itype 1 (or unset) is the month's fixed rate, 2 its adjustment rate.
double PeriodRate(DbConnection& conn, const QString& name, int period, bool adjustment) {
  const QVariant v = conn.Scalar(
      QStringLiteral("SELECT nflat FROM exch WHERE cexch_name = ? AND iperiod = ? AND cdate IS NULL AND ") +
          (adjustment ? QStringLiteral("itype = 2") : QStringLiteral("(itype = 1 OR itype IS NULL)")),
      {name, period});
  return v.isNull() ? 0.0 : v.toDouble();
}

}  // namespace

double Rate(DbConnection& conn, const QString& name, int kind, const QDate& date, int period) {
  if (name.isEmpty()) return 0;
  switch (kind) {
    case ByPeriod:
      return PeriodRate(conn, name, period, false);
    case MonthEnd: {
      // Sets that keep only the month's rate revalue at that one.
      const double adjusted = PeriodRate(conn, name, period, true);
      return adjusted != 0 ? adjusted : PeriodRate(conn, name, period, false);
    }
    case ByDate: {
      if (!date.isValid()) return 0;
      const QVariant v =
          conn.Scalar(QStringLiteral("SELECT nday FROM exch WHERE cexch_name = ? AND cdate IS NOT NULL AND "
                                     "substr(cdate, 1, 10) <= ? ORDER BY substr(cdate, 1, 10) DESC LIMIT 1"),
                      {name, date.toString(Qt::ISODate)});
      return v.isNull() ? 0.0 : v.toDouble();
    }
    default:
      return 0;
  }
}

}  // namespace ExchRateRead
