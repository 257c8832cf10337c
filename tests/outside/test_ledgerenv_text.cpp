// Dates and byte widths of the ledger environment (no database needed).
#include <gtest/gtest.h>

#include "outside/LedgerEnv.h"

namespace {

TEST(LedgerEnvDates, StrToDateAcceptsTheThreeSeparators) {
  const LedgerEnv e;
  struct Case {
    const char* text;
    QDate want;
  };
  const QDate none = LedgerEnv::NoDate();
  // The year needs four digits, while month and day may have one or two. A time after a blank or a
  // T is dropped, but other trailing text such as "x" makes the whole text invalid. The date must
  // also exist in the calendar, which rules out 30 February.
  const Case cases[] = {
      {"2026-03-05", QDate(2026, 3, 5)},
      {"2026.3.5", QDate(2026, 3, 5)},
      {"2026/12/31", QDate(2026, 12, 31)},
      {" 2026-1-9 ", QDate(2026, 1, 9)},
      {"2026-03-05 00:00:00", QDate(2026, 3, 5)},
      {"2026-03-05T08:30:00", QDate(2026, 3, 5)},
      {"2026-03-05x", none},
      {"20260305", none},
      {"2026-02-30", none},
      {"2026-03.05", none},  // mixed separators
      {"2026-13-01", none},
      {"26-3-5", none},
      {"abc", none},
      {"", none},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(e.StrToDate(QString::fromLatin1(c.text)), c.want) << c.text;
    // CheckDate answers -1 for a valid date and 0 otherwise, so its result must not be compared
    // with 1.
    EXPECT_EQ(e.CheckDate(QString::fromLatin1(c.text)), c.want == none ? 0 : -1) << c.text;
  }
}

TEST(LedgerEnvDates, DateToStrAndNoDate) {
  const LedgerEnv e;
  EXPECT_EQ(e.DateToStr(QDate(2026, 3, 5)), QStringLiteral("2026.03.05"));
  // An invalid QDate and a text that failed to parse both end up as the same no-date text, which
  // keeps DateToStr usable without a check beforehand.
  EXPECT_EQ(e.DateToStr(QDate()), QStringLiteral("0100.01.01"));
  EXPECT_EQ(e.DateToStr(e.StrToDate(QStringLiteral("不是日期"))), QStringLiteral("0100.01.01"));
  EXPECT_EQ(e.CheckDate(QStringLiteral("0100.01.01")), 0) << "the no-date text is no date";
}

TEST(LedgerEnvDates, GetPeriodInsideAndOutsideTheYear) {
  LedgerEnv e;
  // A calendar whose periods end on the 25th, as some account sets keep it.
  for (int i = 0; i < 12; ++i) {
    // QDate counts months from 1, so month i is the one before period i + 1: i = 1 gives 26
    // January to 25 February. Period 1 needs its own start because there is no month 0.
    e.Periods().SetPeriod(i, i == 0 ? QDate(2026, 1, 1) : QDate(2026, i, 26), QDate(2026, i + 1, 25));
  }
  EXPECT_EQ(e.GetPeriod(QDate(2026, 1, 1)), 1);
  // 26 January belongs to period 2, so the period comes from the calendar's ranges and not from
  // the month. Dates outside all twelve ranges, and an invalid date, give 0.
  EXPECT_EQ(e.GetPeriod(QDate(2026, 1, 26)), 2);
  EXPECT_EQ(e.GetPeriod(QDate(2026, 12, 25)), 12);
  EXPECT_EQ(e.GetPeriod(QDate(2026, 12, 26)), 0);
  EXPECT_EQ(e.GetPeriod(QDate(2025, 12, 31)), 0);
  EXPECT_EQ(e.GetPeriod(QDate()), 0);
}

TEST(LedgerEnvText, ByteWidthsNeverSplitADoubleWidthCharacter) {
  const QString mixed = QStringLiteral("A银行B");  // widths 1 + 2 + 2 + 1
  EXPECT_EQ(LedgerEnv::TextWidth(mixed), 6);
  EXPECT_EQ(LedgerEnv::TextWidth(QStringLiteral("é")), 1) << "Latin-1 letters are single";
  EXPECT_EQ(LedgerEnv::TextWidth(QStringLiteral("𠀀")), 2) << "one character outside the BMP";

  struct Case {
    int width;
    const char* left;
    const char* cut;
  };
  // LeftByWidth stops before a character that would cross the limit, and CutToWidth fills the half
  // left over with a blank: width 4 gives "A银" (3) and "A银 " (4). A text shorter than the width is
  // not padded, so width 9 still yields 6, the cap used in the last check below.
  const Case cases[] = {
      {0, "", ""},        {1, "A", "A"},         {2, "A", "A "},          {3, "A银", "A银"},
      {4, "A银", "A银 "}, {5, "A银行", "A银行"}, {6, "A银行B", "A银行B"}, {9, "A银行B", "A银行B"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LedgerEnv::LeftByWidth(mixed, c.width), QString::fromUtf8(c.left)) << c.width;
    const QString cut = LedgerEnv::CutToWidth(mixed, c.width);
    EXPECT_EQ(cut, QString::fromUtf8(c.cut)) << c.width;
    EXPECT_LE(LedgerEnv::TextWidth(cut), c.width < 6 ? c.width : 6) << c.width;
  }
  EXPECT_EQ(LedgerEnv::LeftByWidth(QStringLiteral("𠀀x"), 1), QString()) << "surrogate pair kept whole";
}

TEST(LedgerEnvText, MidByWidthStartsAfterASplitCharacter) {
  const QString mixed = QStringLiteral("A银行B");  // bytes: A=1, 银=2-3, 行=4-5, B=6
  // Positions count bytes from 1. A position in the second half of a character moves on to the
  // next one, so 3 starts at 行, and a position past the end gives an empty string.
  EXPECT_EQ(LedgerEnv::MidByWidth(mixed, 1), mixed);
  EXPECT_EQ(LedgerEnv::MidByWidth(mixed, 2), QStringLiteral("银行B"));
  EXPECT_EQ(LedgerEnv::MidByWidth(mixed, 3), QStringLiteral("行B")) << "position inside 银";
  EXPECT_EQ(LedgerEnv::MidByWidth(mixed, 6), QStringLiteral("B"));
  EXPECT_EQ(LedgerEnv::MidByWidth(mixed, 7), QString());
  // Three bytes from position 2 cover 银 and half of 行. The half is dropped without a blank in its
  // place, unlike in CutToWidth.
  EXPECT_EQ(LedgerEnv::MidByWidth(mixed, 2, 3), QStringLiteral("银"));
}

}  // namespace
