// Money: exact sums and the rounding of amounts as they are shown.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>
#include <limits>
#include <stdexcept>

#include "outside/DbConnection.h"
#include "outside/Money.h"

TEST(Money, MillionTenThousandthsSumExactlyInCodeAndInSql) {
  Money total;
  for (int i = 0; i < 1000000; ++i) total += Money::FromUnits(1);
  EXPECT_EQ(total, Money::FromYuan(100));

  QTemporaryDir dir;
  DbConnection conn;
  conn.Open(QStringLiteral("QSQLITE:") + dir.filePath(QStringLiteral("m.sqlite")));
  conn.Execute(QStringLiteral("CREATE TABLE m (md INTEGER)"));
  DbTransaction tx(conn);
  // 0.1 yuan a million times: a double sum drifts, the integer sum does not.
  conn.Execute(QStringLiteral(
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i < 1000000) INSERT INTO m SELECT ? FROM n"),
               {Money::FromUnits(1000)});
  tx.Commit();
  EXPECT_EQ(Money::FromDb(conn.Scalar(QStringLiteral("SELECT SUM(md) FROM m"))), Money::FromYuan(100000));
}

TEST(Money, FormatsAndRoundsAsShown) {
  struct Case {
    std::int64_t units;
    int decimals;
    bool thousands;
    const char* text;
  } cases[] = {
      {12345678, 2, false, "1234.57"},   {12345000, 2, false, "1234.50"}, {-12345, 2, false, "-1.23"},
      {-12350, 2, false, "-1.24"},       {5000, 0, false, "1"},           {-5000, 0, false, "-1"},
      {12345678901234, 2, true, "1,234,567,890.12"}, {0, 2, false, "0.00"}, {1, 4, false, "0.0001"},
      {99999, 2, false, "10.00"},
      // Grouping at every width around a group, both signs, every decimal count.
      {9990000, 2, true, "999.00"},      {10000000, 2, true, "1,000.00"}, {-10000000, 2, true, "-1,000.00"},
      {-99999999999999900, 2, true, "-9,999,999,999,999.99"},       {123456789, 1, true, "12,345.7"},
      {123456789, 3, false, "12345.679"}, {123456789, 4, true, "12,345.6789"}, {-1, 4, true, "-0.0001"},
      {-40, 2, true, "0.00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Money::FromUnits(c.units).Format(c.decimals, c.thousands), QString::fromUtf8(c.text)) << c.units;
  }
  EXPECT_EQ(Money().Format(2, false, true), QString());
}

// Rounding is exact at every size: ties go away from zero, down toward it,
// up away from it, and the largest amounts still show (rounded in a long
// double, they came out as whatever an out-of-range conversion gave).
TEST(Money, RoundsExactlyInEveryModeUpToTheLimits) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  struct Case {
    std::int64_t units;
    int decimals;
    RoundMode mode;
    std::int64_t rounded;
  } cases[] = {
      {15000, 0, RoundMode::HalfUp, 20000},  {14999, 0, RoundMode::HalfUp, 10000},
      {-15000, 0, RoundMode::HalfUp, -20000}, {-14999, 0, RoundMode::HalfUp, -10000},
      {12399, 2, RoundMode::Down, 12300},     {-12399, 2, RoundMode::Down, -12300},
      {12301, 2, RoundMode::Up, 12400},       {-12301, 2, RoundMode::Up, -12400},
      {12300, 2, RoundMode::Up, 12300},       {-1, 3, RoundMode::HalfUp, 0},
      {-5, 3, RoundMode::HalfUp, -10},        {123456789, 4, RoundMode::Up, 123456789},
      {kMax, 2, RoundMode::HalfUp, 9223372036854775800}, {kMin, 2, RoundMode::HalfUp, -9223372036854775800},
      {kMax, 0, RoundMode::Down, 9223372036854770000},   {kMin, 0, RoundMode::Down, -9223372036854770000},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Money::FromUnits(c.units).Round(c.decimals, c.mode).Units(), c.rounded) << c.units << " " << c.decimals;
  EXPECT_THROW(Money::FromUnits(kMax).Round(0), std::range_error);
  EXPECT_THROW(Money::FromUnits(kMin).Round(0, RoundMode::Up), std::range_error);
  EXPECT_EQ(Money::FromUnits(kMax).Format(0, true), QStringLiteral("922,337,203,685,478"));
  EXPECT_EQ(Money::FromUnits(kMin).Format(2), QStringLiteral("-922337203685477.58"));
  EXPECT_EQ(Money::FromUnits(kMin).Format(4), QStringLiteral("-922337203685477.5808"));
  EXPECT_EQ(Money::FromUnits(-49).Format(2, false, true), QString());
}

TEST(Money, ParsesAccountingTexts) {
  struct Case {
    const char* text;
    bool ok;
    std::int64_t units;
  } cases[] = {{"1,234.56", true, 12345600}, {"-12.3", true, -123000}, {"12.", true, 120000},
               {"(12.30)", true, -123000},   {".5", true, 5000},       {"1.23456", false, 0},
               {"abc", false, 0},            {"", false, 0},           {"1e5", false, 0}, {"+7", true, 70000},
               // Separators only between thousands: these read as other figures before.
               {"1,5", false, 0}, {"1,23", false, 0}, {"1,2,3", false, 0}, {"1234,567", false, 0},
               {"1,234.5,6", false, 0}, {"12,345,678.9", true, 123456789000}, {"-1,234", true, -12340000},
               {"(1,234)", true, -12340000},
               // A sign inside the parentheses made the amount positive.
               {"(-12)", false, 0}};
  for (const auto& c : cases) {
    bool ok = false;
    const Money m = Money::Parse(QString::fromUtf8(c.text), &ok);
    EXPECT_EQ(ok, c.ok) << c.text;
    if (c.ok) { EXPECT_EQ(m.Units(), c.units) << c.text; }
  }
}

TEST(Money, ProductsRoundHalfUpWithoutBinaryNoise) {
  EXPECT_EQ(Money::FromDouble(2.675, 2), Money::FromUnits(26800));
  EXPECT_EQ(Money::FromDouble(-2.675, 2), Money::FromUnits(-26800));
  EXPECT_EQ(Money::FromYuan(100).Mul(6.8345, 2), Money::FromUnits(6834500));
  EXPECT_EQ(Money::FromUnits(10000).Mul(1.0 / 3.0, 2), Money::FromUnits(3300));
  EXPECT_EQ(Money::FromYuan(10).Div(3.0, 2), Money::FromUnits(33300));
  EXPECT_TRUE(Money::FromUnits(99).IsNegligible());
  EXPECT_FALSE(Money::FromUnits(100).IsNegligible());
}

// A double that is not finite or too large was cast to an integer (undefined
// behaviour, any figure); it is refused.
TEST(Money, NonFiniteOrHugeDoublesAreRefused) {
  for (double bad : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                     std::numeric_limits<double>::quiet_NaN(), 1e300, -1e300, 1e15}) {
    EXPECT_FALSE(Money::FitsDouble(bad)) << bad;
    EXPECT_THROW(Money::FromDouble(bad), std::range_error) << bad;
  }
  EXPECT_EQ(Money::FromDouble(9e14).Units(), 9000000000000000000LL);
  EXPECT_EQ(Money::FromDouble(-9e14).Units(), -9000000000000000000LL);
}

// Sums beyond the int64 range are refused, not wrapped, in code; the limits
// themselves still add up.
TEST(Money, ArithmeticBeyondTheRangeIsRefusedNotWrapped) {
  const Money max = Money::FromUnits(std::numeric_limits<std::int64_t>::max());
  const Money min = Money::FromUnits(std::numeric_limits<std::int64_t>::min());
  const Money one = Money::FromUnits(1);
  struct Case {
    const char* what;
    std::function<Money()> op;
  };
  const Case refused[] = {
      {"max + 1", [&] { return max + one; }},
      {"min - 1", [&] { return min - one; }},
      {"-min", [&] { return -min; }},
      {"min.Abs()", [&] { return min.Abs(); }},
      {"max * 2", [&] { return max * 2; }},
      {"max += 1", [&] { Money m = max; m += one; return m; }},
      {"min -= 1", [&] { Money m = min; m -= one; return m; }},
      {"huge yuan", [] { return Money::FromYuan(std::numeric_limits<std::int64_t>::max() / 1000); }},
      // Products and quotients by a double used to convert out of range.
      {"max.Mul(7.1)", [&] { return max.Mul(7.1, 2); }},
      {"half max.Mul(2.5)", [&] { return Money::FromUnits(std::numeric_limits<std::int64_t>::max() / 2).Mul(2.5); }},
      {"max.Div(0.1)", [&] { return max.Div(0.1, 2); }},
      {"min.Mul(inf)", [&] { return min.Mul(std::numeric_limits<double>::infinity()); }},
  };
  for (const Case& c : refused) EXPECT_THROW(c.op(), std::range_error) << c.what;
  EXPECT_EQ((max - one + one), max);
  EXPECT_EQ((min + one - one), min);
  EXPECT_EQ((-max).Units(), -std::numeric_limits<std::int64_t>::max());
}
