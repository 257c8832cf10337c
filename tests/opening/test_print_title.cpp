// The opening list printed from its window (打印, the range confirmed as it
// comes): each page is headed by the list's title above the year, the unit
// and the maker; the default title template prints the work table's first
// field as the title, which the list left empty.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "OpeningFixture.h"
#include "opening/ui/QcDialogs.h"
#include "opening/ui/frmQc.h"
#include "outside/ui/ZwMainUi.h"
#include "support/ModalAnswer.h"
#include "support/PdfText.h"

namespace {

class OpeningPrintTitle : public OpeningTest {};

// The first line of a page that holds text.
QString FirstLine(const QString& page) {
  for (const QString& line : page.split(QLatin1Char('\n')))
    if (!line.trimmed().isEmpty()) return line.simplified();
  return {};
}

TEST_P(OpeningPrintTitle, EachPageOfTheOpeningListIsHeadedByItsTitle) {
  if (!testpdf::HavePdfToText()) GTEST_SKIP() << "pdftotext is missing";
  Build();
  Save(QStringLiteral("1001"), Qc::RowKind::Amount, 1200);
  QStringList said;
  ZwMain::SetMessageHook([&](QMessageBox::Icon, const QString& text, const QString&) { said << text; });
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("opening.pdf"));
  qputenv("GL_PRINT_PDF_FILE", pdf.toLocal8Bit());
  {
    frmQc w(env(), true);
    auto range = WhenShows<frmQcYePrn>([](frmQcYePrn* d) { d->Confirm(); });
    w.PrintQc(1);
    EXPECT_TRUE(range->shown) << "no range dialog";
  }
  qunsetenv("GL_PRINT_PDF_FILE");
  ZwMain::SetMessageHook({});
  ASSERT_TRUE(QFile::exists(pdf)) << said.join(QLatin1Char('/')).toStdString();
  const QStringList pages = testpdf::PdfPageTexts(pdf);
  ASSERT_FALSE(pages.isEmpty());
  for (int p = 0; p < pages.size(); ++p) {
    SCOPED_TRACE(p + 1);
    EXPECT_EQ(FirstLine(pages[p]), QStringLiteral("期初余额")) << pages[p].toStdString();
    EXPECT_TRUE(pages[p].contains(QStringLiteral("年度"))) << pages[p].toStdString();
  }
  EXPECT_TRUE(pages[0].contains(QStringLiteral("1,200.00"))) << pages[0].toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, OpeningPrintTitle, kTestEngines, TestEngineName);

}  // namespace
