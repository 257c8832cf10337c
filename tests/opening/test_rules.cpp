// The shared opening rules: direction texts and signs, kind codes, and the
// voucher-number text of an opening line.
#include <gtest/gtest.h>

#include "opening/QcMod.h"

// Pins down the pure text rules of openings, which need no account set. DirSign gives 1 for a
// balance on the account's normal side and -1 for the other, the flag being true for debit
// accounts; a balanced text counts as debit. DirSql turns a signed amount into a side and makes
// the amount itself positive, so -5 on a credit account becomes 5 debit. The other tests run
// tables of flags and voucher texts through FzhsType and SplitPzNo.
TEST(OpeningRules, DirectionSignsAndPairsFollowTheNormalSide) {
  EXPECT_EQ(Qc::DirSign(QStringLiteral("平"), false), -1);
  EXPECT_EQ(Qc::DirSign(QStringLiteral("平"), true), 1);
  EXPECT_EQ(Qc::DirSign(QStringLiteral("-"), false), -1);
  EXPECT_EQ(Qc::DirSign(QStringLiteral("Cr"), false), 1);
  EXPECT_EQ(Qc::DirSign(QStringLiteral("贷"), true), -1);
  Money zero;
  EXPECT_EQ(Qc::DirSql(zero, false).cn, QStringLiteral("平"));
  Money five = Money::FromYuan(-5);
  const Qc::DirPair p = Qc::DirSql(five, false);
  EXPECT_EQ(p.cn + p.en, QStringLiteral("借Dr"));
  EXPECT_EQ(five, Money::FromYuan(5));
}

TEST(OpeningRules, KindCodesComeFromTheFirstFlagsInOrder) {
  // The first letter comes from the first flag set, in the order of the fields. A department gives
  // a person account no second letter, and beats the item on a customer account: "UC", not "UD".
  struct {
    bool person, cus, sup, dept, item;
    const char* kind;
  } cases[] = {{true, false, false, true, false, "A"},  {true, false, false, false, true, "AD"},
               {false, true, false, true, true, "UC"}, {false, true, false, false, true, "UD"},
               {false, false, true, false, false, "P"}, {false, false, false, true, true, "CD"},
               {false, false, false, false, true, "D"}, {false, false, false, false, false, ""}};
  for (const auto& c : cases)
    EXPECT_EQ(Qc::FzhsType(c.person, c.cus, c.sup, c.dept, c.item), QString::fromLatin1(c.kind)) << c.kind;
}

TEST(OpeningRules, VoucherNumberTextsSplitOrAreRefused) {
  // An empty text and a bare 0 mean no voucher number, but 0 after a type is refused. Numbers must
  // stay below 32767; 123456 passes because it is first cut to five digits, 12345. The type keeps
  // one character.
  struct {
    const char* text;
    bool valid;
    const char* type;
    const char* number;
  } cases[] = {{"记-12", true, "记", "12"},     {"记-007", true, "记", "7"},     {"12", true, "", "12"},
               {"", true, "", ""},              {"0", true, "", ""},             {"记-0", false, "", ""},
               {"记-", false, "", ""},          {"记-abc", false, "", ""},       {"记-32767", false, "", ""},
               {"记-32766", true, "记", "32766"}, {"记-123456", true, "记", "12345"}, {"记账-5", true, "记", "5"},
               {"12-3-4", false, "", ""}};
  for (const auto& c : cases) {
    QString type, number;
    const QString text = QString::fromUtf8(c.text);
    EXPECT_EQ(Qc::SplitPzNo(text, type, number), c.valid) << c.text;
    // The two outputs are compared only for accepted texts; nothing is expected of them after a
    // refusal.
    if (c.valid) EXPECT_EQ(type + QLatin1Char('|') + number, QString::fromUtf8(c.type) + QLatin1Char('|') + QString::fromUtf8(c.number)) << c.text;
  }
}
