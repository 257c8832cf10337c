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
      // Before the next day, so that a date kept with a time of day still
      // counts on its own day; a date column compares with its ISO text on
      // both engines (a text function of it does not on the server).
      const QVariant v = conn.Scalar(
          QStringLiteral("SELECT nday FROM exch WHERE cexch_name = ? AND cdate IS NOT NULL AND cdate < ? "
                         "ORDER BY cdate DESC LIMIT 1"),
          {name, date.addDays(1).toString(Qt::ISODate)});
      return v.isNull() ? 0.0 : v.toDouble();
    }
    default:
      return 0;
  }
}

}  // namespace ExchRateRead
