// The exchange rates the transfer generators put on their lines: the fixed
// rate of a month, the month-end rate revaluation uses, and a line's own
// rate worked out from its amounts when rates float.
#pragma once

#include <QString>

#include "outside/Money.h"

class AccOptions;
class DbConnection;

namespace TransferGen {

// The month-end rate of `currency` for `month` (1..12): the adjustment rate
// recorded for the month, else the month's fixed rate; 0 when neither is
// recorded.
double MonthEndRate(DbConnection& conn, const QString& currency, int month);

// The rate of a generated line in `currency`: with fixed rates the rate of
// `month`; otherwise |amount / foreign| for a currency that converts by
// multiplying, |foreign / amount| for one that divides, 0 when the divisor
// is zero.
double LineRate(DbConnection& conn, const AccOptions& options, const QString& currency, int month, Money amount,
                Money foreign);

}  // namespace TransferGen
