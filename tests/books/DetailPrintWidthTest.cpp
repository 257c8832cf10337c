// The printed detail ledger's columns: wide enough for their captions and
// their largest figures in the print's own fonts, and a fixture book printed
// to PDF reads back with every caption and figure whole.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetricsF>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "BooksFixture.h"
#include "PdfText.h"
#include "bookframe/YujMod.h"
#include "books/BookColumns.h"
#include "books/DetailPrint.h"
#include "books/PrintSpool.h"
#include "books/ui/BookPrint.h"
#include "printctl/PageRenderer.h"
#include "printctl/TablePrintControl.h"

namespace bookstest {
namespace {

using namespace books;

// The largest figure a printed column holds; empty for a text column,
// whose longer texts are cut at the column's edge.
QString LargestFigure(int col) {
  using namespace detail;
  switch (col) {
    case kMonth:
    case kDay:
      return QStringLiteral("12");
    case kVoucher:
      return VoucherText(QStringLiteral("现收"), 9999);
    case kDir:
      return QStringLiteral("借");
    case kDebitFc:
    case kDebitAmt:
    case kCreditFc:
    case kCreditAmt:
    case kBalFc:
    case kBalAmt:
      return YujMod::FormatMoney(Money::FromUnits(-99999999999900));  // -9,999,999,999.99
    case kRate:
    case kBalRate:
      return QStringLiteral("99.999999");
    case kPrice:
    case kDebitQty:
    case kCreditQty:
    case kBalQty:
    case kBalPrice:
      return YujMod::FormatQuan(-999999.99, 2);
    default:
      return {};
  }
}

TEST(DetailPrintWidths, EveryColumnFitsItsCaptionAndLargestFigure) {
  constexpr double kDpi = 1200;
  QTemporaryDir dir;
  QPdfWriter device(dir.filePath(QStringLiteral("metrics.pdf")));
  device.setResolution(static_cast<int>(kDpi));
  QFont nine = QApplication::font();
  nine.setPointSizeF(9);
  const QFontMetricsF body(PageRenderer::JobFont(nine, kDpi, false), &device);
  const QFontMetricsF head(PageRenderer::JobFont(nine, kDpi, true), &device);
  const double pad = kDpi / 25.4;  // a millimetre each side of a body cell
  for (const BookFormat format : {BookFormat::Amount, BookFormat::QuantityAmount, BookFormat::ForeignAmount,
                                  BookFormat::QuantityForeign}) {
    for (const PrintedColumn& c : DetailPrintColumns(format)) {
      const double width = c.width * kDpi / 1440;
      const std::string what = (BookFormatText(format) + QLatin1Char(' ') + c.caption).toStdString();
      EXPECT_LE(head.horizontalAdvance(c.caption) + 2, width) << what;
      const QString figure = LargestFigure(c.col);
      if (!figure.isEmpty()) {
        EXPECT_LE(body.horizontalAdvance(figure) + 2 * pad, width) << what << " " << figure.toStdString();
      }
    }
  }
}

class DetailPrintPdfTest : public BooksTest {
 protected:
  void SetUp() override {
    BooksTest::SetUp();
    if (IsSkipped()) return;
    FixtureYear();
  }
};

// The fixture's ledgers as a printed book, read back from the PDF: the
// captions on one line each (方向 used to wrap in its column and print cut)
// and every spooled row's cells on its line, in their order.
TEST_P(DetailPrintPdfTest, APrintedBookReadsBackWithEveryCaptionAndFigureWhole) {
  if (!HavePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
  constexpr int kPage = 10;
  // A figure as wide as the amount columns allow.
  AddVoucher(
      2, QStringLiteral("转"),
      {{.code = QStringLiteral("1403"), .md = 9876543210.12, .ndS = 1, .digest = QStringLiteral("大额")},
       {.code = QStringLiteral("2202"), .mc = 9876543210.12, .digest = QStringLiteral("大额")}},
      QStringLiteral("2025-02-20"));
  BookCondition range;
  range.codeFrom = QStringLiteral("1403");
  range.codeTo = QStringLiteral("1403");
  range.monthFrom = 1;
  range.monthTo = 3;
  range.includeUnposted = true;
  const QList<PrintedColumn> columns = DetailPrintColumns(BookFormat::Amount);
  PrintSpool spool;
  const SpooledLedgers s = SpoolDetailLedgers(conn(), range, StyleOf(Env()), columns, kPage, spool);
  ASSERT_TRUE(s.run.IsComplete()) << s.run.message.toStdString();

  const QString pdf = ArtifactFolder(QStringLiteral("detail_print")) + QStringLiteral("/ledger_1403.pdf");
  BookPrintGrid grid(spool, columns);
  TablePrintControl ctl;
  ctl.SetPdfOutput(pdf);
  ctl.SetbrtpUseSetupDialog(false);
  ctl.SetlngrtpBorderType(1);
  ctl.SetlngrtpBodyRows(kPage);
  ctl.SetobjrtpBodyGrid(&grid);
  ctl.SetobjrtpHeader(&grid);
  ASSERT_EQ(ctl.rtpPrinting(), 0);

  const QStringList pages = PdfPageTexts(pdf);
  ASSERT_EQ(pages.size(), spool.Rows() / kPage);
  for (int page = 0; page < pages.size(); ++page) {
    const QStringList lines = pages[page].split(QLatin1Char('\n'));
    const auto lineOf = [&](const QStringList& words) -> QString {
      const QString pattern =
          QStringLiteral("(^|\\s)") + words.join(QStringLiteral("\\s+")) + QStringLiteral("(\\s|$)");
      for (const QString& l : lines)
        if (l.contains(QRegularExpression(pattern))) return l;
      return {};
    };
    QStringList captions;
    for (const PrintedColumn& c : columns) captions << QRegularExpression::escape(c.caption);
    EXPECT_FALSE(lineOf(captions).isEmpty()) << "page " << page + 1 << ":\n" << pages[page].toStdString();
    for (int r = page * kPage; r < (page + 1) * kPage; ++r) {
      QStringList cells;
      for (int c = 0; c < columns.size(); ++c)
        if (!spool.Cell(r, c).isEmpty()) cells << QRegularExpression::escape(spool.Cell(r, c));
      if (cells.isEmpty()) continue;
      EXPECT_FALSE(lineOf(cells).isEmpty()) << "row " << r << ": " << cells.join(' ').toStdString() << "\n"
                                            << pages[page].toStdString();
    }
  }
  // The large figure's line is there.
  EXPECT_TRUE(pages.join(QString()).contains(QStringLiteral("9,876,543,210.12")));
}

INSTANTIATE_TEST_SUITE_P(Engines, DetailPrintPdfTest, kTestEngines, TestEngineName);

}  // namespace
}  // namespace bookstest
