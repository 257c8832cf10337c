// Every general book printed with the account set's default print widths,
// from its window and from its batch, puts each page on one sheet across:
// all its columns on the page, one sheet for each page number (no "之n（共m张）").
// The pages are left as pictures beside their PDF files.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <functional>

#include "BooksFixture.h"
#include "YebFixture.h"
#include "books/ui/YebCondDialog.h"
#include "books/ui/YebWindow.h"
#include "books/ui/ZzWindow.h"
#include "books/ui/ZzYePrnDialog.h"
#include "books/ui/frmMxz.h"
#include "books/ui/frmMxzCond.h"
#include "books/ui/frmMxzPrn.h"
#include "books/ui/frmRbb.h"
#include "books/ui/frmRbbCond.h"
#include "books/ui/frmRjz.h"
#include "books/ui/frmRjzCond.h"
#include "books/ui/frmXsz.h"
#include "books/ui/frmXszCond.h"
#include "outside/EngineReporter.h"
#include "support/MessageRecorder.h"
#include "support/PdfText.h"
#include "support/PrintWidths.h"

namespace bookstest {
namespace {

using namespace books;

// A window's print goes into `pdf` through the print control's variable
// while `print` runs.
void PrintInto(const QString& pdf, const std::function<void()>& print) {
  QFile::remove(pdf);
  qputenv("GL_PRINT_PDF_FILE", pdf.toLocal8Bit());
  print();
  qunsetenv("GL_PRINT_PDF_FILE");
}

// Each page of `pdf` holds every one of `captions` on one sheet, and each
// page number is printed once: as many sheets as pages. `pages` > 0: the
// print has that many pages.
void ExpectOneSheetAcross(const QString& pdf, const QStringList& captions, int pages = 0,
                          const QStringList& said = {}) {
  SCOPED_TRACE(pdf.toStdString());
  const QStringList texts = testpdf::PdfPageTexts(pdf);
  ASSERT_FALSE(texts.isEmpty()) << said.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(testpdf::SheetFaults(texts, captions), QStringList{}) << texts.first().toStdString();
  QList<int> numbers;
  for (int p = 1; p <= texts.size(); ++p) numbers << p;
  EXPECT_EQ(testpdf::PageNumbers(texts), numbers);
  if (pages > 0) {
    EXPECT_EQ(texts.size(), pages);
  }
  testpdf::Picture(pdf);
}

// The folder of the running case's files: its own, so that no case wipes
// another's.
QString CaseFolder(const QString& base) {
  const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
  QString name = base + QLatin1Char('_') + QString::fromUtf8(t->name());
  return testpdf::ArtifactFolder(name.replace(QLatin1Char('/'), QLatin1Char('_')));
}

const QStringList kDetailCaptions{"月", "日", "凭证号数", "摘要", "借方", "贷方", "方向", "余额"};

class BookPrintSheetTest : public BooksTest {
 protected:
  void SetUp() override {
    BooksTest::SetUp();
    if (IsSkipped()) return;
    if (!testpdf::HavePdfToText()) GTEST_SKIP() << "pdftotext is missing";
    FixtureYear();
    // Enough lines on the receivables for a detail ledger of several pages.
    for (int m = 1; m <= 3; ++m)
      for (int d = 1; d <= 20; ++d)
        AddVoucher(m, QStringLiteral("转"),
                   {{.code = QStringLiteral("1122"), .md = 100.0 * d, .digest = QStringLiteral("销售第%1笔").arg(d),
                     .cus = d % 2 ? QStringLiteral("001") : QStringLiteral("002")},
                    {.code = QStringLiteral("6001"), .mc = 100.0 * d, .digest = QStringLiteral("销售第%1笔").arg(d)}},
                   QStringLiteral("2025-%1-%2").arg(m, 2, 10, QLatin1Char('0')).arg(d, 2, 10, QLatin1Char('0')));
    Env().Options().SetDatOutStl(false);
    widths_ = std::make_unique<DefaultPrintWidths>(Env().Options());
    dir_ = CaseFolder(QStringLiteral("book_sheet"));
  }
  void TearDown() override {
    widths_.reset();
    BooksTest::TearDown();
  }
  QString Pdf(const QString& name) const { return QDir(dir_).filePath(name + QStringLiteral(".pdf")); }
  std::unique_ptr<frmMxz> Detail(const QString& from, const QString& to) {
    auto cond = std::make_unique<frmMxzCond>(Env());
    cond->txtKm1->setText(from);
    cond->txtKm2->setText(to);
    cond->cboMonthStart->setCurrentIndex(0);
    cond->cboMonthEnd->setCurrentIndex(2);
    cond->chkInclude->setChecked(true);
    EXPECT_TRUE(cond->Confirm());
    auto w = std::make_unique<frmMxz>(Env(), std::move(cond));
    EXPECT_TRUE(w->Query());
    return w;
  }
  std::unique_ptr<DefaultPrintWidths> widths_;
  QString dir_;
};

// The window's print of the detail ledger bound the book without fitting it:
// the receivables' ledger with the account columns came out on two sheets
// across, 贷方 方向 余额 on the second.
TEST_P(BookPrintSheetTest, TheDetailLedgersWindowPrintsEachPageOnOneSheet) {
  const struct {
    const char* name;
    const char* from;
    const char* to;
    const char* format;  // "" the window's own
    QStringList captions;
    const char* title;
  } cases[] = {
      {"mxz_1122", "1122", "1122", "", kDetailCaptions + QStringList{"科目编码", "科目名称"}, "应收账款明细账"},
      {"mxz_1403_quantity", "1403", "1403", "数量金额式", kDetailCaptions + QStringList{"数量", "单价"},
       "原材料明细账"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto w = Detail(QLatin1String(c.from), QLatin1String(c.to));
    if (*c.format) {
      const int at = w->cboStyle->findText(QString::fromUtf8(c.format));
      ASSERT_GE(at, 0);
      w->cboStyle->setCurrentIndex(at);
      ASSERT_TRUE(w->Query());
    }
    MessageRecorder messages;
    const QString pdf = Pdf(QLatin1String(c.name));
    PrintInto(pdf, [&] { w->Print(false); });
    ExpectOneSheetAcross(pdf, c.captions, 0, messages.Texts());
    // Named after the book, not the print control's word for any book ("账类").
    EXPECT_EQ(testpdf::PdfTitle(pdf), QString::fromUtf8(c.title));
  }
}

// The detail ledger's batch print kept the default forty-character summary
// and went on across: three portrait sheets for each page of rows.
TEST_P(BookPrintSheetTest, TheDetailLedgersBatchPrintsEachPageOnOneSheet) {
  for (const char* format : {"金额式", "数量金额式"}) {
    SCOPED_TRACE(format);
    frmMxzPrn dlg(Env());
    dlg.txtKm1->setText(QStringLiteral("1122"));
    dlg.txtKm2->setText(QStringLiteral("1403"));
    dlg.cboMonthEnd->setCurrentIndex(2);
    dlg.cboStyle->setCurrentIndex(dlg.cboStyle->findText(QString::fromUtf8(format)));
    ASSERT_GE(dlg.cboStyle->currentIndex(), 0);
    dlg.chkInclude->setChecked(true);
    dlg.spnRows->setValue(30);
    const QString pdf = Pdf(QStringLiteral("mxzprn_%1").arg(dlg.cboStyle->currentIndex()));
    dlg.SetPdfOutput(pdf);
    MessageRecorder messages;
    ASSERT_EQ(dlg.Run(PrintMode::Print).code, 0) << messages.Texts().join(QLatin1Char('|')).toStdString();
    const QStringList pages = testpdf::PdfPageTexts(pdf);
    // The receivables' three pages of thirty rows, then the materials' one.
    ASSERT_EQ(pages.size(), 4);
    EXPECT_EQ(testpdf::SheetFaults(pages, kDetailCaptions), QStringList{}) << pages.first().toStdString();
    // Each account's pages carry their own numbers from 1.
    EXPECT_EQ(testpdf::PageNumbers(pages), (QList<int>{1, 2, 3, 1}));
    testpdf::Picture(pdf);
  }
}

// The chronological ledger and the journals print from their windows as the
// detail ledger does.
TEST_P(BookPrintSheetTest, TheChronologicalLedgerAndTheJournalsWindowsPrintEachPageOnOneSheet) {
  {
    auto c = std::make_unique<frmXszCond>(Env());
    c->txtBeginDate->setText(QStringLiteral("2025.01.01"));
    c->txtEndDate->setText(QStringLiteral("2025.03.31"));
    c->chkInclude->setChecked(true);
    frmXsz w(Env(), std::move(c));
    ASSERT_TRUE(w.Query().IsComplete());
    MessageRecorder messages;
    const QString pdf = Pdf(QStringLiteral("xsz"));
    PrintInto(pdf, [&] { w.Print(false); });
    ExpectOneSheetAcross(pdf, {"日期", "凭证号数", "科目编码", "科目名称", "摘要", "方向", "数量", "外币", "金额"}, 0,
                         messages.Texts());
  }
  for (const auto& [kind, account, name] :
       {std::tuple{rjz::Kind::Cash, "1001", "rjz_cash"}, std::tuple{rjz::Kind::Bank, "100202", "rjz_bank"}}) {
    SCOPED_TRACE(name);
    auto cond = std::make_unique<frmRjzCond>(Env(), kind);
    cond->SelectAccount(QLatin1String(account));
    cond->cboMonthStart->setCurrentIndex(cond->cboMonthStart->findData(1));
    cond->cboMonthEnd->setCurrentIndex(cond->cboMonthEnd->findData(3));
    ASSERT_TRUE(cond->Confirm());
    frmRjz w(Env(), std::move(cond), rjz::FunctionId(kind, QStringLiteral("ZW")));
    ASSERT_EQ(w.Query().status, RunStatus::Complete);
    MessageRecorder messages;
    const QString pdf = Pdf(QLatin1String(name));
    PrintInto(pdf, [&] { w.Print(false); });
    ExpectOneSheetAcross(pdf, {"凭证号数", "摘要", "借方", "贷方", "余额"}, 0, messages.Texts());
  }
}

// The daily report and its sheet print their windows' tables on one sheet.
TEST_P(BookPrintSheetTest, TheDailyReportAndItsSheetPrintOnOneSheet) {
  auto cond = std::make_unique<frmRbbCond>(Env(), rbb::Kind::Fund);
  cond->txtDate->setText(QStringLiteral("2025.03.02"));
  cond->txtGradeEnd->setValue(2);
  ASSERT_TRUE(cond->Confirm());
  frmRbb w(Env(), std::move(cond));
  ASSERT_TRUE(w.Build().IsComplete());
  w.ShowYesterday(true);
  QStringList captions;
  for (int c = 0; c < w.grid1->columnCount(); ++c)
    if (!w.grid1->isColumnHidden(c) && w.grid1->horizontalHeaderItem(c))
      captions << w.grid1->horizontalHeaderItem(c)->text();
  ASSERT_FALSE(captions.isEmpty());
  const QString pdf = Pdf(QStringLiteral("rbb"));
  QFile::remove(pdf);
  ASSERT_EQ(w.Print(false, pdf), 0);
  ExpectOneSheetAcross(pdf, captions, 1);
  frmRbD sheet(Env(), rbb::Kind::Fund, *w.RowAt(3), w.lbldate->text());
  const QString sheetPdf = Pdf(QStringLiteral("rbd"));
  QFile::remove(sheetPdf);
  ASSERT_EQ(sheet.Print(false, sheetPdf), 0);
  QStringList sheetCaptions;
  for (int c = 0; c < sheet.grid2->columnCount(); ++c)
    if (!sheet.grid2->isColumnHidden(c) && sheet.grid2->horizontalHeaderItem(c))
      sheetCaptions << sheet.grid2->horizontalHeaderItem(c)->text();
  ExpectOneSheetAcross(sheetPdf, sheetCaptions, 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, BookPrintSheetTest, kTestEngines, TestEngineName);

class GeneralPrintSheetTest : public YebFixture {
 protected:
  void SetUp() override {
    YebFixture::SetUp();
    if (IsSkipped()) return;
    if (!testpdf::HavePdfToText()) GTEST_SKIP() << "pdftotext is missing";
    FixtureYear();
    widths_ = std::make_unique<DefaultPrintWidths>(Env().Options());
    dir_ = CaseFolder(QStringLiteral("general_sheet"));
  }
  void TearDown() override {
    widths_.reset();
    YebFixture::TearDown();
  }
  QString Pdf(const QString& name) const { return QDir(dir_).filePath(name + QStringLiteral(".pdf")); }
  std::unique_ptr<DefaultPrintWidths> widths_;
  QString dir_;
};

// The general ledger's window print in each format.
TEST_P(GeneralPrintSheetTest, TheGeneralLedgersWindowPrintsEachPageOnOneSheet) {
  ZzWindow w(Env());
  RecordingReporter reporter;
  w.SetReporter(&reporter);
  w.SetGate([](const QString&, int) { return true; });
  w.SetAccounts({{"1403", "原材料"}}, false);
  const QString pdf = Pdf(QStringLiteral("zz_window"));
  w.SetPdfOutput(pdf);
  MessageRecorder messages;
  w.PrintProcess(0);
  ExpectOneSheetAcross(pdf, {"月", "日", "凭证号数", "摘要", "借方", "贷方", "方向", "余额"}, 1,
                       messages.Texts() << reporter.LastText());
  EXPECT_EQ(testpdf::PdfTitle(pdf), QStringLiteral("原材料总账"));
}

// The balance table from its window, with the cumulative columns in the
// widest format, and from its batch print.
TEST_P(GeneralPrintSheetTest, TheBalanceTablePrintsEachPageOnOneSheet) {
  const QStringList captions{"科目编码", "科目名称", "期初余额", "本期发生", "期末余额"};
  {
    YebWindow w(Env());
    RecordingReporter reporter;
    w.SetReporter(&reporter);
    w.resize(1400, 700);
    YebCondDialog* cond = w.Conditions();
    cond->cboMonthStart->setCurrentIndex(0);
    cond->cboMonthEnd->setCurrentIndex(2);
    cond->gradeEnd->setValue(2);
    ASSERT_TRUE(cond->Confirm()) << reporter.LastText().toStdString();
    w.SetCumulative(true);
    const QString pdf = Pdf(QStringLiteral("yeb_window"));
    w.SetPdfOutput(pdf);
    MessageRecorder messages;
    w.PrintThisPage(0);
    ExpectOneSheetAcross(pdf, captions + QStringList{"累计发生"}, 0, messages.Texts() << reporter.LastText());
    EXPECT_EQ(testpdf::PdfTitle(pdf), QStringLiteral("发生额及余额表"));
  }
  ZzYePrnDialog dlg(Env());
  RecordingReporter reporter;
  dlg.SetReporter(&reporter);
  const QString pdf = Pdf(QStringLiteral("yeb_batch"));
  dlg.SetPdfOutput(pdf);
  dlg.cboMonthStart->setCurrentIndex(0);
  dlg.cboMonthEnd->setCurrentIndex(2);
  dlg.range.gradeStart->setValue(1);
  dlg.range.gradeEnd->setValue(2);
  ASSERT_EQ(dlg.PrintTable(false), 0) << reporter.LastText().toStdString();
  ExpectOneSheetAcross(pdf, captions);
}

INSTANTIATE_TEST_SUITE_P(Engines, GeneralPrintSheetTest, kTestEngines, TestEngineName);

}  // namespace
}  // namespace bookstest
