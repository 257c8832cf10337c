// Exchange rates of generated transfer lines; see TransferGenRates.h.
#include "periodend/TransferGenRates.h"

#include <cmath>

#include "outside/AccOptions.h"
#include "outside/DbConnection.h"
#include "voucher/ExchRates.h"

namespace TransferGen {

double MonthEndRate(DbConnection& conn, const QString& currency, int month) {
  // itype 2 is the month's adjustment rate; the account sets that keep only
  // the month's rate (itype 1) revalue at that one.
  const QVariant adjusted = conn.Scalar(
      QStringLiteral("SELECT nflat FROM exch WHERE cexch_name = ? AND iperiod = ? AND itype = 2 AND cdate IS NULL"),
      {currency, month});
  if (!adjusted.isNull() && adjusted.toDouble() != 0) return adjusted.toDouble();
  return ExchRates::Rate(conn, currency, ExchRates::ByPeriod, {}, month);
}

double LineRate(DbConnection& conn, const AccOptions& options, const QString& currency, int month, Money amount,
                Money foreign) {
  if (options.XchgRateStl()) return ExchRates::Rate(conn, currency, ExchRates::ByPeriod, {}, month);
  BillCells::ExchRule rule;
  ExchRates::Info(conn, currency, rule);
  const double a = amount.ToDouble();
  const double f = foreign.ToDouble();
  if (rule.CalcByMul) return f == 0 ? 0.0 : std::fabs(a / f);
  return a == 0 ? 0.0 : std::fabs(f / a);
}

}  // namespace TransferGen
