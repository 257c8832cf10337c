// Printing of the clearing list and of the dunning letters, read back from
// the PDF files they write: the headings, the person and the rows; the
// all-persons print as one document with a letter for each person.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>

#include "GrClearFixture.h"
#include "bookframe/LedgerWindows.h"
#include "individual/GrDun.h"
#include "individual/ui/frmGrDun.h"
#include "individual/ui/frmGrQl.h"
#include "individual/ui/frmGrQlDialogs.h"
#include "individual/ui/frmGrQlOpen.h"
#include "outside/EngineReporter.h"
#include "printctl/IPrintUi.h"
#include "printctl/TablePrintControl.h"
#include "support/GridText.h"
#include "support/PdfText.h"
#include "support/PrintWidths.h"
#include "support/WholeOnOneSheet.h"

namespace {

template <class W>
W* Open(const QString& name, const QVariantMap& args) {
  RecordingReporter reporter;
  if (!LedgerWindows::Open(name, args, reporter)) return nullptr;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* f = qobject_cast<W*>(top); f && !f->isHidden()) return f;
  return nullptr;
}

// The print control's windows without a screen: the printer dialog is
// confirmed or cancelled as the test says, and counted.
class PrinterUi : public IPrintUi {
 public:
  bool confirm = true;
  int dialogs = 0;
  QStringList messages;
  int PrintDialog(TablePrintControl&, PrintDialogState&) override {
    ++dialogs;
    return confirm ? 1 : 0;
  }
  int PageSetupDialog(TablePrintControl&, PageSettings&, MarginSet&) override { return 1; }
  bool PaperSizeDialog(int&, int&) override { return false; }
  int OpenPreview(TablePrintControl&) override { return 0; }
  void Message(const QString&, const QString& text, Icon) override { messages << text; }
  bool AskYesNo(const QString&, const QString&) override { return true; }
  QString exportPath;  // 输出 writes CSV here; empty refuses the file choice
  bool ChooseExportFile(const QStringList&, QString& path, int& format) override {
    path = exportPath;
    format = 2;
    return !exportPath.isEmpty();
  }
  bool AskTableName(const QString&, QString&) override { return false; }
  // Printing into a file: the file proposed, and the one answered.
  QString proposed, chosen;
  bool ChoosePrintFile(QString& path) override {
    proposed = path;
    path = chosen;
    return !chosen.isEmpty();
  }
};

// The page's text with the blanks the layout puts between cells taken out.
QString Flat(const QString& page) { return QString(page).remove(QLatin1Char(' ')); }

}  // namespace

class GrDunPrintTest : public GrClearFixture {
 protected:
  void SetUp() override {
    GrClearFixture::SetUp();
    set_->withPerson(QStringLiteral("003"), QStringLiteral("王五"), QStringLiteral("01"));
    Line({.period = 1, .day = 5, .debitFen = 150000, .digest = "出差借款"});
    Line({.period = 2, .day = 6, .creditFen = 100000, .digest = "报销"});
    Line({.period = 2, .day = 8, .debitFen = 30000, .person = "003", .digest = "预借"});
    individual::RegisterIndividualClearingWindows([this] { return &Env(); }, {});
    TablePrintControl::SetDefaultUi(&ui);
  }
  PrinterUi ui;
  void TearDown() override {
    TablePrintControl::SetDefaultUi(nullptr);
    // A window takes its dialogs along: pointers first, then what still lives.
    QList<QPointer<QWidget>> windows;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (qobject_cast<frmGRWLLQ*>(top) || qobject_cast<frmGRWLDZD*>(top)) windows << top;
    for (const QPointer<QWidget>& w : windows) delete w.data();
    LedgerWindows::Unregister(QStringLiteral("个人往来清理"));
    LedgerWindows::Unregister(QStringLiteral("个人往来催款单"));
    GrClearFixture::TearDown();
  }
  QVariantMap Args() const {
    return {{QStringLiteral("SelKmCode"), QStringLiteral("122101")},
            {QStringLiteral("SelBmCode"), QStringLiteral("01")},
            {QStringLiteral("SelGrCode"), QStringLiteral("001")}};
  }
};

TEST_P(GrDunPrintTest, TheClearingListPrintsItsHeadingsAndRows) {
  auto* w = Open<frmGRWLLQ>(QStringLiteral("个人往来清理"), Args());
  ASSERT_NE(w, nullptr);
  const QString pdf = gridtext::Artifact(QStringLiteral("individual_clearing.pdf"));
  QFile::remove(pdf);
  w->RTPrn1().SetPdfOutput(pdf);
  w->rPrint();
  ASSERT_TRUE(QFile::exists(pdf));
  const QStringList pages = testpdf::PdfPageTexts(pdf);
  if (pages.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
  ASSERT_EQ(pages.size(), 1);
  // (The text read back folds the full-width colon.)
  for (const char* shown :
       {"个人往来两清", "行政部", "个人:张三", "(122101)", "出差借款", "1,500.00", "1,000.00", "合计"})
    EXPECT_TRUE(Flat(pages[0]).contains(QString::fromUtf8(shown))) << shown << "\n" << pages[0].toStdString();
}

TEST_P(GrDunPrintTest, DataOutputOfALetterWritesItsShownColumns) {
  auto* w = Open<frmGRWLDZD>(QStringLiteral("个人往来催款单"), Args());
  ASSERT_NE(w, nullptr);
  ui.exportPath = QDir(testpdf::ArtifactFolder(QStringLiteral("individual_dunning_out")))
                      .filePath(QStringLiteral("letter.csv"));
  QFile::remove(ui.exportPath);
  w->rDataOut();
  QFile f(ui.exportPath);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << ui.messages.join(QLatin1Char('\n')).toStdString();
  const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  ASSERT_GE(lines.size(), 3);
  // An account without a foreign currency gives six fields.
  EXPECT_EQ(lines[0].trimmed().split(QLatin1Char(',')).size(), 6) << lines[0].toStdString();
  EXPECT_TRUE(lines[0].contains(QStringLiteral("借方"))) << lines[0].toStdString();
  EXPECT_TRUE(lines[0].contains(QStringLiteral("两清"))) << lines[0].toStdString();
  EXPECT_TRUE(lines.join(QLatin1Char('\n')).contains(QStringLiteral("出差借款")));
}

TEST_P(GrDunPrintTest, TheBalanceCheckPrintsItsSums) {
  GrClear::CheckSums sums;
  sums.debit = Money::FromYuan(1500);
  sums.credit = Money::FromYuan(1000);
  frmGRWLLQCheck check(Env(), QStringLiteral("122101"), QStringLiteral("备用金"), QStringLiteral("行政部"),
                       QStringLiteral("张三"), false, sums);
  const QString pdf = gridtext::Artifact(QStringLiteral("individual_clearing_check.pdf"));
  QFile::remove(pdf);
  check.RTPrn1().SetPdfOutput(pdf);
  check.rPrint();
  ASSERT_TRUE(QFile::exists(pdf)) << ui.messages.join(QLatin1Char('\n')).toStdString();
  const QStringList pages = testpdf::PdfPageTexts(pdf);
  if (pages.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
  for (const char* shown : {"两清检查", "金额不平", "1,500.00", "1,000.00", "个人:张三", "(122101)"})
    EXPECT_TRUE(Flat(pages[0]).contains(QString::fromUtf8(shown))) << shown << "\n" << pages[0].toStdString();
}

TEST_P(GrDunPrintTest, AllPersonsPrintALetterEachIntoOneDocument) {
  auto* w = Open<frmGRWLDZD>(QStringLiteral("个人往来催款单"), Args());
  ASSERT_NE(w, nullptr);
  const QString pdf = gridtext::Artifact(QStringLiteral("individual_dunning_all.pdf"));
  QFile::remove(pdf);
  w->RTPrn1().SetPdfOutput(pdf);
  EXPECT_EQ(w->PrintLetters(true), 2);
  EXPECT_EQ(ui.dialogs, 1);  // the printer is asked for once
  ASSERT_TRUE(QFile::exists(pdf)) << ui.messages.join(QLatin1Char('\n')).toStdString();
  const QStringList pages = testpdf::PdfPageTexts(pdf);
  if (pages.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
  ASSERT_EQ(pages.size(), 2);
  EXPECT_TRUE(Flat(pages[0]).contains(QStringLiteral("个人:张三"))) << pages[0].toStdString();
  EXPECT_TRUE(Flat(pages[0]).contains(QStringLiteral("500.00"))) << pages[0].toStdString();
  EXPECT_TRUE(Flat(pages[1]).contains(QStringLiteral("个人:王五"))) << pages[1].toStdString();
  EXPECT_TRUE(Flat(pages[1]).contains(QStringLiteral("预借"))) << pages[1].toStdString();
  // The window still shows its own person.
  EXPECT_EQ(w->Query().person, QStringLiteral("001"));
}

// With the account set's default print widths (摘要 forty characters) a
// letter and the clearing list used to print on two portrait sheets each,
// 借方 on the first, 贷方 and 两清 on the second. Each page is one sheet
// across now.
TEST_P(GrDunPrintTest, WithTheDefaultWidthsTheLettersAndTheClearingListAreOneSheetAcross) {
  const DefaultPrintWidths widths(Env().Options());
  auto* letters = Open<frmGRWLDZD>(QStringLiteral("个人往来催款单"), Args());
  ASSERT_NE(letters, nullptr);
  const QString lettersPdf = gridtext::Artifact(QStringLiteral("individual_dunning_default_widths.pdf"));
  QFile::remove(lettersPdf);
  letters->RTPrn1().SetPdfOutput(lettersPdf);
  EXPECT_EQ(letters->PrintLetters(true), 2);
  auto* list = Open<frmGRWLLQ>(QStringLiteral("个人往来清理"), Args());
  ASSERT_NE(list, nullptr);
  const QString listPdf = gridtext::Artifact(QStringLiteral("individual_clearing_default_widths.pdf"));
  QFile::remove(listPdf);
  list->RTPrn1().SetPdfOutput(listPdf);
  list->rPrint();
  for (const auto& [pdf, count] : {std::pair{lettersPdf, 2}, std::pair{listPdf, 1}}) {
    ASSERT_TRUE(QFile::exists(pdf)) << ui.messages.join(QLatin1Char('\n')).toStdString();
    const QStringList pages = testpdf::PdfPageTexts(pdf);
    if (pages.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
    ASSERT_EQ(pages.size(), count) << pdf.toStdString();
    EXPECT_EQ(
        testpdf::SheetFaults(pages, {QStringLiteral("摘要"), QStringLiteral("借方"), QStringLiteral("贷方")}),
        QStringList());
    testpdf::Picture(pdf);
  }
}

// A letter prints on one sheet across with every caption whole, the last
// column's 两清 too.
TEST_P(GrDunPrintTest, ALetterPrintsWholeOnOneSheetAcross) {
  auto* w = Open<frmGRWLDZD>(QStringLiteral("个人往来催款单"), Args());
  ASSERT_NE(w, nullptr);
  const QString pdf = gridtext::Artifact(QStringLiteral("individual_dunning_whole.pdf"));
  QFile::remove(pdf);
  w->RTPrn1().SetPdfOutput(pdf);
  EXPECT_EQ(w->PrintLetters(false), 1);
  if (!testpdf::HavePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
  EXPECT_EQ(testpdf::WholeOnOneSheetFaults(pdf, {QStringLiteral("日期"), QStringLiteral("凭证号数"),
                                                 QStringLiteral("摘要"), QStringLiteral("借方"),
                                                 QStringLiteral("贷方"), QStringLiteral("两清")})
                .join(QStringLiteral("; "))
                .toStdString(),
            "")
      << ui.messages.join(QLatin1Char('\n')).toStdString();
}

TEST_P(GrDunPrintTest, ACancelledPrinterDialogStopsTheAllPersonsRun) {
  auto* w = Open<frmGRWLDZD>(QStringLiteral("个人往来催款单"), Args());
  ASSERT_NE(w, nullptr);
  const QString pdf = gridtext::Artifact(QStringLiteral("individual_dunning_cancelled.pdf"));
  QFile::remove(pdf);
  w->RTPrn1().SetPdfOutput(pdf);
  ui.confirm = false;
  EXPECT_EQ(w->PrintLetters(true), 0);
  EXPECT_EQ(ui.dialogs, 1);  // not asked again for the next person
  EXPECT_FALSE(QFile::exists(pdf));
}

// The letter's heading carried no letter text: the stored text prints
// under it, read when the letter prints, "函证信息：" alone without one.
TEST_P(GrDunPrintTest, TheLetterPrintsTheStoredLetterTextUnderItsHeading) {
  GrDun::SaveLetterText(Env().Conn(), QStringLiteral("请核对"));
  auto* w = Open<frmGRWLDZD>(QStringLiteral("个人往来催款单"), Args());
  ASSERT_NE(w, nullptr);
  const QString folder = testpdf::ArtifactFolder(QStringLiteral("individual_dunning_text_") +
                                                 QString::fromStdString(TestEngineName({GetParam(), 0})));
  const QString pdf = QDir(folder).filePath(QStringLiteral("letter.pdf"));
  w->RTPrn1().SetPdfOutput(pdf);
  EXPECT_EQ(w->PrintLetters(false), 1) << ui.messages.join(QLatin1Char('\n')).toStdString();
  const QStringList pages = testpdf::PdfPageTexts(pdf);
  if (pages.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
  ASSERT_EQ(pages.size(), 1);
  for (const char* shown : {"个人往来催款单", "个人:张三", "函证信息:请核对", "出差借款", "余额"})
    EXPECT_TRUE(Flat(pages[0]).contains(QString::fromUtf8(shown))) << shown << "\n" << pages[0].toStdString();
  EXPECT_EQ(testpdf::PdfTitle(pdf), QStringLiteral("个人往来催款单"));

  // Changed after the window opened: the print takes the stored text of
  // its moment, and every letter of the all-persons print carries it.
  GrDun::SaveLetterText(Env().Conn(), QStringLiteral("请于月底前回函"));
  const QString all = QDir(folder).filePath(QStringLiteral("all.pdf"));
  w->RTPrn1().SetPdfOutput(all);
  EXPECT_EQ(w->PrintLetters(true), 2);
  const QStringList letters = testpdf::PdfPageTexts(all);
  ASSERT_EQ(letters.size(), 2);
  for (const QString& page : letters)
    EXPECT_TRUE(Flat(page).contains(QStringLiteral("函证信息:请于月底前回函"))) << page.toStdString();

  GrDun::SaveLetterText(Env().Conn(), QString());
  w->RTPrn1().SetPdfOutput(pdf);
  EXPECT_EQ(w->PrintLetters(false), 1);
  const QString bare = Flat(testpdf::PdfPageTexts(pdf).value(0));
  EXPECT_TRUE(bare.contains(QStringLiteral("函证信息:"))) << bare.toStdString();
  EXPECT_FALSE(bare.contains(QStringLiteral("请于"))) << bare.toStdString();
}

// Printing into a file proposed "账类.pdf" for every letter: the proposal is
// the book's title, and the PDF carries it as its title.
TEST_P(GrDunPrintTest, PrintingIntoAFileProposesTheLettersTitle) {
  auto* w = Open<frmGRWLDZD>(QStringLiteral("个人往来催款单"), Args());
  ASSERT_NE(w, nullptr);
  ui.chosen = QDir(testpdf::ArtifactFolder(QStringLiteral("individual_dunning_file_") +
                                           QString::fromStdString(TestEngineName({GetParam(), 0}))))
                  .filePath(QStringLiteral("chosen.pdf"));
  qputenv("GL_PRINT_TO_PDF", "1");
  const int printed = w->PrintLetters(false);
  qunsetenv("GL_PRINT_TO_PDF");
  EXPECT_EQ(printed, 1) << ui.messages.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(QFileInfo(ui.proposed).fileName(), QStringLiteral("个人往来催款单.pdf"));
  ASSERT_TRUE(QFile::exists(ui.chosen));
  if (!testpdf::HavePdfToText()) GTEST_SKIP() << "pdfinfo is not installed";
  EXPECT_EQ(testpdf::PdfTitle(ui.chosen), QStringLiteral("个人往来催款单"));
}

INSTANTIATE_TEST_SUITE_P(Engines, GrDunPrintTest, kTestEngines, TestEngineName);
