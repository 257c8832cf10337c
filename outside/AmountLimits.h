// The largest amounts the ledger records: one voucher line, and one month's
// lines. Every way a voucher line comes in (the amount cell, the store, the
// outside tables and their batch save, transfer generation) refuses more,
// so that every sum the posting, the books and the transfers take of the
// stored lines stays inside the int64 range, in SQL and in Money alike.
#pragma once

#include <QString>
#include <cstdint>

#include "outside/Money.h"

namespace AmountLimits {

// The largest amount one voucher line carries, in every amount column
// (home and foreign): 9999999999999.99, in ten-thousandths.
inline constexpr std::int64_t kLineMaxUnits = 99'999'999'999'999'900LL;

// The largest total of one side (debit or credit, home or foreign; the
// lines' amounts taken without their signs) of one month's voucher lines:
// 30000000000000.00, three lines at the line limit and a little. Twelve
// months of both sides (7.2e18) stay below the int64 range (9.2e18) with
// room for the opening balances.
inline constexpr std::int64_t kMonthMaxUnits = 300'000'000'000'000'000LL;

// Whether a line can carry `m` (either sign).
constexpr bool FitsLine(Money m) { return m.Units() >= -kLineMaxUnits && m.Units() <= kLineMaxUnits; }

// "金额超出范围：一条分录的金额不能超过9999999999999.99": the words of every
// refusal of an amount beyond FitsLine.
inline QString LineLimitText() {
  return QStringLiteral("金额超出范围：一条分录的金额不能超过") + Money::FromUnits(kLineMaxUnits).Format(2);
}

// "30000000000000.00", the month's limit as the refusals name it.
inline QString MonthLimitText() { return Money::FromUnits(kMonthMaxUnits).Format(2); }

// The largest opening balance of one account, either side, a parent's total
// of its sub-accounts included, and the same for its year-start balance:
// 200000000000000.00. With twelve months of both sides (7.2e18) added it
// stays inside the int64 range, so that no posting or book summing a year
// onto an opening passes it. The debit or credit accumulated before a later
// start month counts as those months' movements (kMonthMaxUnits each).
inline constexpr std::int64_t kOpeningMaxUnits = 2'000'000'000'000'000'000LL;

constexpr bool FitsOpening(Money m) {
  return m.Units() >= -kOpeningMaxUnits && m.Units() <= kOpeningMaxUnits;
}

// "200000000000000.00", the opening's limit as the refusals name it.
inline QString OpeningLimitText() { return Money::FromUnits(kOpeningMaxUnits).Format(2); }

}  // namespace AmountLimits
