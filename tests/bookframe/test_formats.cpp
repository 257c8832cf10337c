// Value formats and small text helpers of the books: amounts, quantities,
// prices, rates, directions, byte-width texts and dates, as tables of cases.
#include <gtest/gtest.h>

#include <QDate>

#include "bookframe/YjFunc.h"
#include "bookframe/YujMod.h"
#include "bookframe/basXDllFormat.h"
#include "outside/LedgerEnv.h"
#include "outside/PubMod1Text.h"

namespace {

// Compares the text each helper returns with a literal, often from a table that prints the input
// of a failing row. Values go in as null, number, text or Money, and the cases fix how empty, zero
// and unreadable input differ from each other. Some helpers also rewrite the string they are
// given, so their argument is checked along with the result. The date parsing case builds its own
// LedgerEnv; the formatters take what they need as arguments.
std::string S(const QString& s) { return s.toStdString(); }
Money Yuan(const char* text) { return Money::Parse(QString::fromUtf8(text)); }

struct MoneyCase {
  QVariant value;
  // When true, zero and null print as nothing; when false, as a bare "0" without decimals. An
  // empty text stays empty even then.
  bool blankZero;
  const char* expected;
};

TEST(FormatMoney, TableOfValues) {
  // The text 2.675 must give 2.68. As a binary double it lies slightly below the half and could
  // round to 2.67, so texts have to be read as decimals. 9.999 shows a carry through all digits to
  // 10.00.
  const MoneyCase cases[] = {
      {QVariant(), true, ""},
      {QVariant(), false, "0"},
      {QVariant(QString()), false, ""},
      {QVariant(0), true, ""},
      {QVariant(0), false, "0"},
      {QVariant(9.999), true, "10.00"},
      {QVariant(1234567.891), true, "1,234,567.89"},
      {QVariant(1234.5), true, "1,234.50"},
      {QVariant(5), true, "5.00"},
      {QVariant(-12), true, "-12.00"},
      {QVariant(-0.5), true, "-0.50"},
      {QVariant(-1234567.8), true, "-1,234,567.80"},
      {QVariant(QStringLiteral("2.675")), true, "2.68"},
      {QVariant(QStringLiteral("0")), true, ""},
      {QVariant(QStringLiteral("abc")), true, ""},
      {QVariant::fromValue(Yuan("1000000")), true, "1,000,000.00"},
      {QVariant::fromValue(Money()), false, "0"},
  };
  for (const MoneyCase& c : cases) {
    EXPECT_EQ(S(YujMod::FormatMoney(c.value, c.blankZero)), c.expected) << S(c.value.toString());
  }
  // Halves round away from zero, so -0.005 becomes -0.01 and does not vanish as a zero.
  EXPECT_EQ(S(YujMod::FormatMoney(Yuan("-0.005"))), "-0.01");
  // Without the second argument a zero is blanked.
  EXPECT_EQ(S(YujMod::FormatMoney(Money())), "");
}

TEST(FormatThousands, RefusesTextsThatAreNotPlainNumbers) {
  // A text that already has separators, such as "1,234.50", is refused with an empty result, so
  // output of this function above 999.99 cannot be fed back into it.
  const std::pair<const char*, const char*> cases[] = {
      {"1234.5", "1,234.50"},
      {"5", "5.00"},
      {"-12", "-12.00"},
      {"1,234.50", ""},
      {"abc", ""},
      {"", ""},
      {"0.125", "0.13"},
      {"123456789.123456", "123,456,789.12"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(S(YujMod::FormatThousands(QString::fromUtf8(in))), out) << in;
}

TEST(FormatQuan, RoundsAtItsDecimalsAndBlanksWhatReadsAsZero) {
  // Blanking is decided after rounding: 0.004 at 2 decimals is 0.00 and prints nothing, while
  // 0.005 rounds to 0.01 and stays. The negative case keeps a "-0.00" out of the books.
  EXPECT_EQ(S(YujMod::FormatQuan(0.004, 2)), "");
  EXPECT_EQ(S(YujMod::FormatQuan(-0.004, 2)), "");
  EXPECT_EQ(S(YujMod::FormatQuan(0.005, 2)), "0.01");
  EXPECT_EQ(S(YujMod::FormatQuan(12.3456, 3)), "12.346");
  // Quantities carry no thousands separators, unlike amounts.
  EXPECT_EQ(S(YujMod::FormatQuan(1234567.0, 2)), "1234567.00");
  EXPECT_EQ(S(YujMod::FormatQuan(0.0, 2, true)), "");
  EXPECT_EQ(S(YujMod::FormatQuan(0.0, 2, false)), "0");
  EXPECT_EQ(S(YujMod::FormatQuan(QVariant(), 2, false)), "0");
  // An empty text is not a null: null gives "0" when blanking is off, the empty text gives
  // nothing.
  EXPECT_EQ(S(YujMod::FormatQuan(QVariant(QString()), 2, false)), "");
  EXPECT_EQ(S(YujMod::FormatQuan(QVariant(QStringLiteral("7.5")), 2)), "7.50");
  // Far beyond 64-bit whole numbers the text is still exact to its decimals.
  EXPECT_EQ(S(YujMod::FormatQuan(1e20, 2)), "100000000000000000000.00");
}

TEST(FormatPriceAndRates, FollowTheirDecimalsAndTheCurrencyMethod) {
  // The price is amount over quantity with the sign dropped: 10 / -4 = -2.5 prints as 2.50.
  EXPECT_EQ(S(YujMod::FormatPrice(-4, Yuan("10"), 2)), "2.50");
  EXPECT_EQ(S(YujMod::FormatPrice(3, Yuan("10"), 4)), "3.3333");
  // A zero quantity gives an empty text, not a division by zero; a zero amount gives none either.
  EXPECT_EQ(S(YujMod::FormatPrice(0, Yuan("10"), 2)), "");
  EXPECT_EQ(S(YujMod::FormatPrice(3, Money(), 2)), "");

  // The fields are the currency's name, the decimals of the rate and the method. With true the
  // rate is the second amount over the first, 827 / 100 = 8.2700; with false it is the inverse,
  // 100 / 827 = 0.12092, printed as 0.1209.
  const YujMod::RateCurrency usdMul{QStringLiteral("美元"), 4, true};
  const YujMod::RateCurrency usdDiv{QStringLiteral("美元"), 4, false};
  const YujMod::RateCurrency none{QString(), 4, true};
  EXPECT_EQ(S(YujMod::CalcRate(Yuan("100"), Yuan("827"), usdMul)), "8.2700");
  EXPECT_EQ(S(YujMod::CalcRate(Yuan("100"), Yuan("827"), usdDiv)), "0.1209");
  // The sign of the amount does not reach the rate: -100 against 827 still gives 8.2700.
  EXPECT_EQ(S(YujMod::CalcRate(Yuan("-100"), Yuan("827"), usdMul)), "8.2700");
  EXPECT_EQ(S(YujMod::CalcRate(Money(), Yuan("827"), usdMul)), "");
  // An empty currency name means there is no rate to show, whatever the amounts.
  EXPECT_EQ(S(YujMod::CalcRate(Yuan("100"), Yuan("827"), none)), "");
  EXPECT_EQ(S(YujMod::FormatRate(6.83456, usdMul)), "6.8346");
  EXPECT_EQ(S(YujMod::FormatRate(0, usdMul)), "");
  EXPECT_EQ(S(YujMod::FormatRate(6.8, none)), "");
}

TEST(DirTextAndValSign, ReadTheBalanceWithTheAccountSide) {
  struct Case {
    QVariant balance;
    bool debitSide;
    const char* dir;
  };
  // The sign is read relative to the account's own side: a positive balance keeps that side, a
  // negative one flips it, so -5 on a credit account reads 借. Null and zero read 平. Nothing is
  // rounded first, and 0.0001 still has a direction.
  const Case cases[] = {{QVariant(), true, "平"},
                        {QVariant(0), false, "平"},
                        {QVariant(5), true, "借"},
                        {QVariant(5), false, "贷"},
                        {QVariant(-5), true, "贷"},
                        {QVariant(-5), false, "借"},
                        {QVariant::fromValue(Yuan("0.0001")), true, "借"}};
  for (const Case& c : cases) EXPECT_EQ(S(YujMod::DirText(c.balance, c.debitSide)), c.dir);
  EXPECT_EQ(S(YujMod::DirText(Yuan("-3"), false)), "借");
  // Null and zero count as positive, so multiplying by the sign does not wipe out a value.
  EXPECT_EQ(YujMod::ValSign(QVariant()), 1);
  EXPECT_EQ(YujMod::ValSign(QVariant(0)), 1);
  EXPECT_EQ(YujMod::ValSign(QVariant(-0.01)), -1);
  EXPECT_EQ(YujMod::ValSign(Yuan("-1")), -1);
}

TEST(KmClassIndex, FirstClassWithTheNameElseZero) {
  const QStringList classes = {QStringLiteral("资产"), QStringLiteral("负债"), QStringLiteral("权益"),
                               QStringLiteral("负债")};
  // 负债 stands at 1 and at 3, and the first place wins.
  EXPECT_EQ(YujMod::KmClassIndex(classes, QStringLiteral("负债")), 1);
  // A missing name gives 0, which is also the index of the first class, so the result alone does
  // not tell "not found" from 资产.
  EXPECT_EQ(YujMod::KmClassIndex(classes, QStringLiteral("损益")), 0);
  KmlxInfo chart;
  for (const QString& name : classes) chart.Add({name, {}, true, false});
  // Classes keep the order in which they were added, so the chart gives the same indexes as the
  // list.
  EXPECT_EQ(YujMod::KmClassIndex(chart, QStringLiteral("权益")), 2);
  EXPECT_EQ(YujMod::KmClassIndex(chart, QStringLiteral("成本")), 0);
}

TEST(NumFormat, PatternsWithAndWithoutSeparators) {
  EXPECT_EQ(S(basXDll::NumFormat(3)), "##0.000");
  EXPECT_EQ(S(basXDll::NumFormat(3, true)), "##,##0.000");
  // With no decimals the point goes as well.
  EXPECT_EQ(S(basXDll::NumFormat(0)), "##0");
  EXPECT_EQ(S(basXDll::NumFormat(0, true)), "##,##0");
  EXPECT_EQ(S(basXDll::NumFormat(1)), "##0.0");
}

TEST(YjFuncTexts, DateTailAndFirstWord) {
  EXPECT_EQ(S(YjFunc::DateTail(QDate(2025, 3, 7))), "_2025.03.07");
  EXPECT_EQ(S(YjFunc::DateTail(QStringLiteral("2025-12-31"))), "_2025.12.31");
  // Null gives an empty tail, not a lone underscore.
  EXPECT_EQ(S(YjFunc::DateTail(QVariant())), "");

  QString entry = QStringLiteral("  1001 现金  ");
  // The word is cut out of the string passed in: outer blanks are dropped, and what remains keeps
  // the blank that stood before it, " 1001 现金" being checked as the rest below.
  EXPECT_EQ(S(YjFunc::FirstWord(entry)), "1001");
  EXPECT_EQ(S(entry), " 1001 现金");
  // An entry without a blank yields no first word; the result is empty, not the whole text.
  QString single = QStringLiteral("1001");
  EXPECT_EQ(S(YjFunc::FirstWord(single)), "");
}

TEST(PubMod1Texts, PaddingAndCuttingCountChineseAsTwoBytes) {
  const QString two = QStringLiteral("账簿");  // 4 bytes
  EXPECT_EQ(S(PubMod1::PadText(two, 6)), "账簿  ");
  EXPECT_EQ(S(PubMod1::PadText(two, 4)), "账簿");
  EXPECT_EQ(S(PubMod1::PadText(two, 3)), S(LedgerEnv::CutToWidth(two, 3)));
  // A width of 3 ends in the middle of the second character, yet the result must still measure 3,
  // or the columns after it would shift.
  EXPECT_EQ(LedgerEnv::TextWidth(PubMod1::PadText(two, 3)), 3);
  // One byte for the letter and two for the character make 3, so two blanks fill up to 5.
  EXPECT_EQ(S(PubMod1::PadText(QStringLiteral("a账"), 5)), "a账  ");
  EXPECT_EQ(S(PubMod1::PadTextLeft(two, 6)), "  账簿");

  QString first, rest;
  // Four characters take the 8 bytes exactly, so the cut falls at the blank, which ends up in
  // neither part.
  PubMod1::SplitByWidth(QStringLiteral("应收账款 客户"), first, rest, 8);
  EXPECT_EQ(S(first), "应收账款");
  EXPECT_EQ(S(rest), "客户");
}

TEST(PubMod1Texts, FormatMoney18RightAlignsInEighteenCharacters) {
  // "1234.50" has 7 characters, which leaves 18 - 7 = 11 blanks; "-0.50" has 5 and gets 13. No
  // thousands separators are used.
  EXPECT_EQ(S(PubMod1::FormatMoney18(Yuan("1234.5"))), std::string(11, ' ') + "1234.50");
  EXPECT_EQ(S(PubMod1::FormatMoney18(Yuan("-0.5"))), std::string(13, ' ') + "-0.50");
  // A text longer than 18 characters comes back whole.
  EXPECT_EQ(S(PubMod1::FormatMoney18(Money::FromUnits(-1234567890123456789LL))), "-123456789012345.68");
}

TEST(PubMod1Texts, AddBackslashTrimsAndEndsTheFolder) {
  const std::pair<const char*, const char*> cases[] = {
      {"  /data/gl  ", "/data/gl/"}, {"/data/gl/", "/data/gl/"}, {"C:\\gl\\", "C:\\gl\\"}, {"", "/"}};
  for (const auto& [in, out] : cases) {
    QString folder = QString::fromUtf8(in);
    // Changes the string in place. The mark added is "/", a folder already ending in either slash
    // gets no second one, and an empty text becomes "/".
    PubMod1::AddBackslash(folder);
    EXPECT_EQ(S(folder), out);
  }
}

TEST(PubMod1Texts, FormatDateGivesTheLedgerTextOrNothing) {
  LedgerEnv env;
  const std::pair<const char*, const char*> cases[] = {
      {"2025-3-7", "2025.03.07"}, {"2025.12.31", "2025.12.31"}, {"2025/1/2", "2025.01.02"}, {"abc", ""}};
  for (const auto& [in, out] : cases) {
    QString text = QString::fromUtf8(in);
    EXPECT_EQ(S(PubMod1::FormatDate(env, text)), out) << in;
  }
  QString bad = QStringLiteral("2025-13-01");
  // Month 13 has the shape of a date but is none: the result is empty and the argument is
  // overwritten with the no-date mark, so a caller that still needs the typed text must keep a
  // copy.
  EXPECT_EQ(S(PubMod1::FormatDate(env, bad)), "");
  EXPECT_EQ(S(bad), "0100.01.01");
}

}  // namespace
