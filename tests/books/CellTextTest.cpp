// The texts every line row of a book shows, made on each row: the voucher
// number and the counter accounts, for the forms they take; and the line's
// date they are made from.
#include <gtest/gtest.h>

#include "books/BookColumns.h"
#include "books/BookSql.h"

namespace bookstest {
namespace {

using namespace books;

TEST(CellText, AVoucherNumberPadsItsTypeToTwoCellsAndItsNumberToFourDigits) {
  struct Case {
    const char16_t* csign;
    int number;
    const char16_t* want;
  };
  const Case cases[] = {
      {u"记", 1, u"记-0001"}, {u"现收", 9999, u"现收-9999"}, {u"A", 12, u"A -0012"},
      {u"", 7, u"  -0007"},   {u"记", 12345, u"记-12345"},   {u"AB", 0, u"AB-0000"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(VoucherText(QString::fromUtf16(c.csign), c.number), QString::fromUtf16(c.want))
        << QString::fromUtf16(c.csign).toStdString() << ' ' << c.number;
}

TEST(CellText, CounterAccountsShowTheirNamesWithTheirCodesInTheStoredOrder) {
  BookStyle style;
  style.accountName = [](const QString& code) {
    if (code == QStringLiteral("1002")) return QStringLiteral("银行存款");
    if (code == QStringLiteral("100201")) return QStringLiteral("工行");
    if (code == QStringLiteral("5001")) return QStringLiteral("生产成本");
    return QString();
  };
  struct Case {
    const char16_t* stored;
    bool firstGrade;
    const char16_t* want;
  };
  const Case cases[] = {
      {u"100201", false, u"工行(100201)"},
      {u" 100201 ", false, u"工行(100201)"},
      {u"100201", true, u"银行存款(1002)"},
      {u"100201,5001", false, u"工行(100201),生产成本(5001)"},
      {u"100201, ,5001 ,", false, u"工行(100201),生产成本(5001)"},
      {u"100201,500101", true, u"银行存款(1002),生产成本(5001)"},
      {u"9999", false, u"(9999)"},
      {u"  ", false, u""},
      {u"", false, u""},
  };
  for (const Case& c : cases) {
    style.counterFirstGrade = c.firstGrade;
    EXPECT_EQ(CounterText(QString::fromUtf16(c.stored), style), QString::fromUtf16(c.want))
        << QString::fromUtf16(c.stored).toStdString();
  }
}

// Read without a format pass, a date must still read as the format would.
TEST(CellText, ALinesDateReadsAsItsIsoFormWouldFromTextADateOrNothing) {
  const QVariant values[] = {
      QStringLiteral("2026-03-10"), QStringLiteral("2026-02-30"),  QStringLiteral("2026-13-01"),
      QStringLiteral("2026-3-10"),  QStringLiteral("2026/03/10"),  QStringLiteral("20x6-03-10"),
      QStringLiteral(""),           QVariant(QDate(2026, 12, 31)), QVariant()};
  for (const QVariant& v : values) EXPECT_EQ(sql::LineDate(v), v.toDate()) << v.toString().toStdString();
  EXPECT_EQ(sql::LineDate(QStringLiteral("2026-03-10")), QDate(2026, 3, 10));
}

}  // namespace
}  // namespace bookstest
