// The printed detail ledger: the tail carries unit and maker whole, and the
// column captions fill the header without a blank band above them.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QSpinBox>

#include "BooksFixture.h"
#include "PdfText.h"
#include "books/DetailPrint.h"
#include "books/PrintSpool.h"
#include "books/ui/BookPrint.h"
#include "books/ui/frmMxzPrn.h"
#include "outside/LedgerEnv.h"
#include "support/MessageRecorder.h"

namespace bookstest {
namespace {

using namespace books;

QString Folded(const QString& text) { return text.normalized(QString::NormalizationForm_KC); }

// The words of a PDF with their left and right ends (points) and the width
// of their page, as pdftotext's bounding boxes give them.
struct PdfWord {
  QString text;
  double left = 0, right = 0, pageWidth = 0;
};

QList<PdfWord> PdfWords(const QString& file) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")});
  if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
  const QString xml = QString::fromUtf8(p.readAllStandardOutput());
  static const QRegularExpression page(QStringLiteral("<page width=\"([0-9.]+)\""));
  static const QRegularExpression word(
      QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\" yMax=\"[0-9.]+\">([^<]*)</word>"));
  QList<PdfWord> out;
  double width = 0;
  for (const QString& line : xml.split(QLatin1Char('\n'))) {
    if (const auto m = page.match(line); m.hasMatch()) width = m.captured(1).toDouble();
    if (const auto m = word.match(line); m.hasMatch())
      out.append({Folded(m.captured(3)), m.captured(1).toDouble(), m.captured(2).toDouble(), width});
  }
  return out;
}

class DetailLedgerPrintTest : public BooksTest {};

TEST_P(DetailLedgerPrintTest, TheTailCarriesUnitAndMakerWhole) {
  FixtureYear();
  Env().Options().SetDatOutStl(false);
  Env().Options().SetUnitName(QStringLiteral("演示单位有限责任公司"));
  Env().User().UserName = QStringLiteral("演示主管");
  if (!HavePdfToText()) GTEST_SKIP() << "pdftotext is missing";
  const QString pdf =
      QDir(ArtifactFolder(QStringLiteral("detail_tail_") + QString::fromStdString(TestEngineName({GetParam(), 0}))))
          .filePath(QStringLiteral("6602.pdf"));
  frmMxzPrn dlg(Env());
  dlg.SetPdfOutput(pdf);
  dlg.txtKm1->setText(QStringLiteral("6602"));
  dlg.txtKm2->setText(QStringLiteral("6602"));
  dlg.cboMonthEnd->setCurrentIndex(2);
  MessageRecorder messages;
  ASSERT_EQ(dlg.Run(PrintMode::Print).code, 0) << messages.Texts().join(QLatin1Char('|')).toStdString();
  const QStringList pages = PdfPageTexts(pdf);
  ASSERT_FALSE(pages.isEmpty());
  for (const QString& page : pages) {
    EXPECT_TRUE(page.contains(Folded(QStringLiteral("制表：演示主管")))) << page.toStdString();
    EXPECT_TRUE(page.contains(Folded(QStringLiteral("核算单位：演示单位有限责任公司"))));
    EXPECT_TRUE(page.contains(QStringLiteral("[正式账簿]")));
  }
  // The text is in the file even where the tail's halves clip it: each
  // text stands within one half of the page, the unit left, the maker right.
  int makers = 0;
  for (const PdfWord& w : PdfWords(pdf)) {
    const double mid = w.pageWidth / 2;
    if (w.text.contains(QStringLiteral("演示主管"))) {
      ++makers;
      EXPECT_GE(w.left, mid) << w.text.toStdString() << " " << w.left << "-" << w.right;
    }
    if (w.text.contains(QStringLiteral("有限责任公司"))) {
      EXPECT_LE(w.right, mid) << w.text.toStdString();
    }
  }
  EXPECT_EQ(makers, pages.size());
}

// Captions of columns outside every group take the header's whole height:
// each is a group of its own, and a header without any group caption is one
// line high.
TEST(DetailLedgerHeader, UngroupedCaptionsFillTheHeader) {
  PrintSpool spool;
  for (BookFormat format : {BookFormat::Amount, BookFormat::QuantityAmount, BookFormat::ForeignAmount,
                            BookFormat::QuantityForeign}) {
    const QList<PrintedColumn> columns = DetailPrintColumns(format);
    BookPrintGrid grid(spool, columns, 0, 0);
    bool grouped = false;
    int covered = 0;
    for (int g = 0; g < grid.GroupCount(); ++g) {
      int first = -1, last = -1;
      grid.GroupRange(g, first, last);
      ASSERT_GE(first, 0);
      ASSERT_GE(last, first);
      covered += last - first + 1;
      if (!grid.GroupText(g).isEmpty() && last > first) grouped = true;
    }
    const int f = static_cast<int>(format);
    // Every column stands under exactly one group.
    EXPECT_EQ(covered, grid.ColCount()) << f;
    EXPECT_EQ(grid.HeightPixels(), grouped ? 40 : 20) << f;
    for (int c = 0; c < grid.ColCount(); ++c) {
      if (!columns[c].group.isEmpty()) continue;
      bool alone = false;
      for (int g = 0; g < grid.GroupCount(); ++g) {
        int first = -1, last = -1;
        grid.GroupRange(g, first, last);
        alone = alone || (first == c && last == c);
      }
      EXPECT_TRUE(alone) << f << " column " << c;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, DetailLedgerPrintTest, kTestEngines, TestEngineName);

}  // namespace
}  // namespace bookstest
