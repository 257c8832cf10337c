// Upper-case amounts, grid figures and date texts.
#include <gtest/gtest.h>

#include "voucher/AmountText.h"
#include "voucher/basPubV.h"

namespace {

struct UpperCase {
  const char* amount;
  const char* text;
};

// Rows go through Money::Parse first, so rounding to the fen has settled before the text is
// compared: "0.005" ends as 壹分, "0.004" as 零元整. The table also fixes where 零 stands: 10.5 has a
// zero in the yuan's units place and gives 壹拾元零伍角整, while 35.6 has none and gives 叁拾伍元陆角整. 整
// closes a text that has no fen.
TEST(AmountTextTest, ChineseUpperAmountTable) {
  const UpperCase cases[] = {
      {"0", "零元整"},
      {"1", "壹元整"},
      {"10", "壹拾元整"},
      {"1005", "壹仟零伍元整"},
      {"1010", "壹仟零壹拾元整"},
      {"10010", "壹万零壹拾元整"},
      {"100000", "壹拾万元整"},
      {"100100", "壹拾万零壹佰元整"},
      {"100000001", "壹亿零壹元整"},
      {"1000000000000", "壹万亿元整"},
      {"0.5", "伍角整"},
      {"0.05", "伍分"},
      {"0.55", "伍角伍分"},
      {"1.05", "壹元零伍分"},
      {"10.5", "壹拾元零伍角整"},
      {"1680.32", "壹仟陆佰捌拾元零叁角贰分"},
      {"-35.6", "负叁拾伍元陆角整"},
      {"0.004", "零元整"},
      {"0.005", "壹分"},
  };
  for (const auto& c : cases) {
    bool ok = false;
    const Money m = Money::Parse(QString::fromUtf8(c.amount), &ok);
    // A text that does not parse ends the test here, since its Money would mean nothing in the
    // comparison below.
    ASSERT_TRUE(ok) << c.amount;
    EXPECT_EQ(ChineseUpperAmount(m), QString::fromUtf8(c.text)) << c.amount;
  }
}

TEST(AmountTextTest, FormatNumGroupsOnlyFromTen) {
  EXPECT_EQ(basOperate::FormatNum(QStringLiteral("9.5")), QStringLiteral("9.50"));
  EXPECT_EQ(basOperate::FormatNum(QStringLiteral("-9.5")), QStringLiteral("-9.50"));
  EXPECT_EQ(basOperate::FormatNum(QStringLiteral("10")), QStringLiteral("10.00"));
  EXPECT_EQ(basOperate::FormatNum(QStringLiteral("1234.5")), QStringLiteral("1,234.50"));
  // Text that already carries a comma is refused with an empty string, so a formatted figure
  // cannot be passed through FormatNum again.
  EXPECT_EQ(basOperate::FormatNum(QStringLiteral("1,234.5")), QString());
  EXPECT_EQ(basOperate::FormatNum(QStringLiteral("abc")), QString());
}

TEST(AmountTextTest, FormatJeAndFormatSlBlankZero) {
  EXPECT_EQ(basOperate::FormatJe(QVariant()), QString());
  // The second argument switches off the blanking of zero, and the result is then a bare "0"
  // without decimals.
  EXPECT_EQ(basOperate::FormatJe(QVariant(), false), QStringLiteral("0"));
  EXPECT_EQ(basOperate::FormatJe(QVariant::fromValue(Money::FromYuan(0))), QString());
  EXPECT_EQ(basOperate::FormatJe(QVariant::fromValue(Money::FromFen(123456))), QStringLiteral("1,234.56"));
  // 0.004 at two decimals rounds to 0.00 and is blanked like a true zero.
  EXPECT_EQ(basOperate::FormatSl(0.004, 2), QString());
  EXPECT_EQ(basOperate::FormatSl(0.0, 2, false), QStringLiteral("0"));
  EXPECT_EQ(basOperate::FormatSl(2.5, 3), QStringLiteral("2.500"));
}

TEST(AmountTextTest, DateTextsAndByteLength) {
  EXPECT_EQ(basPubV::DateToStr(QStringLiteral("2003/5/7")), QStringLiteral("2003.05.07"));
  // A month of 13 gives an empty text; it is not carried over into the next year.
  EXPECT_EQ(basPubV::DateToStr(QStringLiteral("2003-13-01")), QString());
  EXPECT_EQ(basPubV::DateToStr(QVariant()), QString());
  EXPECT_FALSE(basPubV::StrToDate(QStringLiteral("2003.02.30")).isValid());
  EXPECT_EQ(basPubV::StrToDate(QStringLiteral("2003.2.3")), QDate(2003, 2, 3));
  // A Chinese character counts as two bytes here, not the three of UTF-8: 2 + 2 + 1 = 5.
  EXPECT_EQ(basPubV::GetByteLen(QStringLiteral("凭证A")), 5);
}

}  // namespace
