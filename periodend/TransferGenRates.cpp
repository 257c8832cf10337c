// Exchange rates of generated transfer lines; see TransferGenRates.h.
#include "periodend/TransferGenRates.h"

#include <cmath>

#include "outside/AccOptions.h"
#include "outside/DbConnection.h"
#include "outside/ExchRateRead.h"
#include "voucher/ExchRates.h"

namespace TransferGen {

// Finds the rate for a generated line, either read from the recorded rates of a month or, when
// rates float, worked out from the line's own two amounts.
double MonthEndRate(DbConnection& conn, const QString& currency, int month) {
  return ExchRateRead::Rate(conn, currency, ExchRateRead::MonthEnd, {}, month);
}

double LineRate(DbConnection& conn, const AccOptions& options, const QString& currency, int month, Money amount,
                Money foreign) {
  if (options.XchgRateStl()) return ExchRates::Rate(conn, currency, ExchRates::ByPeriod, {}, month);
  BillCells::ExchRule rule;
  ExchRates::Info(conn, currency, rule);
  const double a = amount.ToDouble();
  const double f = foreign.ToDouble();
  // Amount 700 with foreign 100 gives 7 when multiplying; fabs keeps a red (negative) line's rate
  // positive.
  if (rule.CalcByMul) return f == 0 ? 0.0 : std::fabs(a / f);
  return a == 0 ? 0.0 : std::fabs(f / a);
}

}  // namespace TransferGen
