// The shared helpers of the book windows: codes, the first month offered,
// number lists, dates, amounts as the grids show them and key filters.
#include <gtest/gtest.h>

#include "BooksFixture.h"
#include "books/Mmxz.h"

namespace bookstest {
namespace {

// The text is not trimmed first, so a leading blank gives an empty code.
TEST(MmxzTest, CodeIsTheTextBeforeTheFirstBlank) {
  EXPECT_EQ(mmxz::GetCode(QStringLiteral("1001 现金")), QStringLiteral("1001"));
  EXPECT_EQ(mmxz::GetCode(QStringLiteral("1001")), QStringLiteral("1001"));
  EXPECT_EQ(mmxz::GetCode(QStringLiteral(" 1001")), QString());
}

// The result has exactly as many numbers as asked for: a third one is dropped. Halves go to the
// even neighbour, so 2.5 gives 2 and 3.5 gives 4. Text counts up to its first non-digit: 7abc is 7
// and x is 0.
TEST(MmxzTest, SplitLongsFillsMissingNumbersWithZeros) {
  const struct {
    const char* text;
    QList<qint64> want;
  } cases[] = {
      {"9,1", {9, 1}},   {"9", {9, 0}},       {"", {0, 0}},
      {"1,2,3", {1, 2}}, {"2.5,3.5", {2, 4}}, {"x,7abc", {0, 7}},
  };
  for (const auto& c : cases) EXPECT_EQ(mmxz::SplitLongs(2, QString::fromUtf8(c.text)), c.want) << c.text;
}

// Text that breaks the format gives an empty string, not a partial number. 12 passes without a
// point, and a leading sign is kept, plus included.
TEST(MmxzTest, MoneyTextNeedsItsSeparatorsPointAndTwoDecimals) {
  const struct {
    const char* text;
    const char* want;
  } cases[] = {
      {"-1,234.50", "-1234.50"},
      {"-1234.50", ""},
      {"1,234.5", ""},
      {"12", "12"},
      {"0.00", "0.00"},
      {"+5.00", "+5.00"},
      {"1,234,567.89", "1234567.89"},
      {"  ", ""},
      {"12a.00", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(mmxz::MoneyTextToNum(QString::fromUtf8(c.text)), QString::fromUtf8(c.want)) << c.text;
}

TEST(MmxzTest, KeyFiltersLetThroughWhatTheirBoxTakes) {
  EXPECT_TRUE(mmxz::GradeKeyPress(QLatin1Char('6')));
  EXPECT_FALSE(mmxz::GradeKeyPress(QLatin1Char('7')));
  EXPECT_FALSE(mmxz::GradeKeyPress(QLatin1Char('0')));
  EXPECT_TRUE(mmxz::GradeKeyPress(QLatin1Char('\b')));
  EXPECT_FALSE(mmxz::NoQuoteKeyPress(QLatin1Char('\'')));
  EXPECT_FALSE(mmxz::NoQuoteKeyPress(QLatin1Char('|')));
  EXPECT_TRUE(mmxz::NoQuoteKeyPress(QLatin1Char('"')));
  // A second point, and a sign anywhere but at the start of an unsigned box.
  EXPECT_FALSE(mmxz::NumKeyPress(QLatin1Char('.'), QStringLiteral("1.5"), 3));
  EXPECT_TRUE(mmxz::NumKeyPress(QLatin1Char('.'), QStringLiteral("15"), 2));
  // The last argument is the cursor's position in the text: a minus is taken at 0 but not at 1,
  // and not even at 0 once the text has a sign.
  EXPECT_FALSE(mmxz::NumKeyPress(QLatin1Char('-'), QStringLiteral("15"), 1));
  EXPECT_TRUE(mmxz::NumKeyPress(QLatin1Char('-'), QStringLiteral("15"), 0));
  EXPECT_FALSE(mmxz::NumKeyPress(QLatin1Char('-'), QStringLiteral("-15"), 0));
  EXPECT_FALSE(mmxz::NumKeyPress(QLatin1Char('\r'), QStringLiteral("15"), 2));
  EXPECT_TRUE(mmxz::NumKeyPress(QLatin1Char('7'), QStringLiteral("15"), 2));
}

class MmxzEnvTest : public BooksTest {};

// Month and day are padded to two digits and outer blanks are ignored; a date without both
// separators gives an empty string.
TEST_P(MmxzEnvTest, DatesTakeTwoSeparatorsAndTheFirstMonthFollowsTheStart) {
  EXPECT_EQ(mmxz::DateToDot(Env(), QStringLiteral("2003-5-7")), QStringLiteral("2003.05.07"));
  EXPECT_EQ(mmxz::DateToDot(Env(), QStringLiteral(" 2003/12/31 ")), QStringLiteral("2003.12.31"));
  EXPECT_EQ(mmxz::DateToDot(Env(), QStringLiteral("2003-5")), QString());
  EXPECT_EQ(mmxz::DateToDot(Env(), QStringLiteral("20030507")), QString());
  // Books begun in the login year offer their starting period first, here 4. Books begun a year
  // earlier cover the whole login year, so the first month is 1.
  Env().StartDate().StartYear = Env().LoginDate().Year;
  Env().StartDate().StartPeriod = 4;
  EXPECT_EQ(mmxz::GetStartMonth(Env()), 4);
  Env().StartDate().StartYear = Env().LoginDate().Year - 1;
  EXPECT_EQ(mmxz::GetStartMonth(Env()), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, MmxzEnvTest, kTestEngines, TestEngineName);

}  // namespace
}  // namespace bookstest
