// Printing of the customer clearing list and of the dunning letter, read
// back from the PDF files they write: the heading, the account, the
// customer's line (not a person's) and the rows. (The text read back
// prints 户 in another form: the texts looked for avoid it.)
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QRadioButton>
#include <algorithm>

#include "PartnerClearFixture.h"
#include "individual/ui/frmGrQlDialogs.h"
#include "partner/ui/frmDwCkd.h"
#include "partner/ui/frmDwCkdCond.h"
#include "partner/ui/frmDwLq.h"
#include "partner/ui/frmDwLqCond.h"
#include "printctl/IPrintUi.h"
#include "printctl/TablePrintControl.h"
#include "support/GridText.h"
#include "support/ModalAnswer.h"
#include "support/PdfText.h"
#include "support/PrintWidths.h"

using namespace partner;

namespace {

// The printer dialog confirmed without a screen.
class PrinterUi : public IPrintUi {
 public:
  // Kept so that a print which writes no file can show in the test's failure text what the control
  // said.
  QStringList messages;
  int dialogs = 0;
  // Answers 1 as a confirmed dialog does. The count lets a test check that a run of many letters
  // asks for the printer once.
  int PrintDialog(TablePrintControl&, PrintDialogState&) override {
    ++dialogs;
    return 1;
  }
  int PageSetupDialog(TablePrintControl&, PageSettings&, MarginSet&) override { return 1; }
  bool PaperSizeDialog(int&, int&) override { return false; }
  int OpenPreview(TablePrintControl&) override { return 0; }
  void Message(const QString&, const QString& text, Icon) override { messages << text; }
  bool AskYesNo(const QString&, const QString&) override { return true; }
  bool ChooseExportFile(const QStringList&, QString&, int&) override { return false; }
  bool AskTableName(const QString&, QString&) override { return false; }
};

// Drops the blanks the PDF's text has between cells, so ":001 宏远商贸" is found as ":001宏远商贸". Line
// breaks stay, which keeps a page's lines apart.
QString Flat(const QString& page) { return QString(page).remove(QLatin1Char(' ')); }

}  // namespace

// Every test starts from customer 001 with 1,500.00 debit in January and 1,000.00 credit in
// February, a debit balance of 500.00. A test that needs other partners adds their lines before it
// opens the letter window.
class PartnerClearPrintTest : public PartnerClearFixture {
 protected:
  void SetUp() override {
    PartnerClearFixture::SetUp();
    Line(DwLine{.period = 1, .day = 5, .debitFen = 150000, .digest = "销售货物"});
    Line(DwLine{.period = 2, .day = 6, .creditFen = 100000, .digest = "收款"});
    TablePrintControl::SetDefaultUi(&ui);
  }
  // The default UI is a static pointer to this fixture's `ui` member, so it is reset before the
  // fixture and the member go away.
  void TearDown() override {
    TablePrintControl::SetDefaultUi(nullptr);
    PartnerClearFixture::TearDown();
  }
  // The customer letter of 001 of every cut-off, shown in its window.
  std::unique_ptr<frmDwCkd> LetterOf001() {
    // An empty cut-off date stands for every cut-off, so both lines of 001 come into the letter.
    auto form = std::make_unique<frmDwCkdCond>(Env(), Side::Customer);
    form->Txtkh->setText(QStringLiteral("001"));
    form->TxtJZRQ->clear();
    EXPECT_TRUE(form->Check());
    // The choice is taken by value while `form` still owns the window. The next line moves `form`
    // into the letter, after which it is null and can no longer be asked.
    const frmDwCkdCond::Choice choice = form->Chosen();
    auto letter = std::make_unique<frmDwCkd>(Env(), std::move(form), QString());
    letter->Take(choice);
    return letter;
  }
  // The PDF's one page, or "" when pdftotext is missing.
  QString PrintedPage(TablePrintControl& ctl, const QString& name, const std::function<void()>& print) {
    // Points the control at the named PDF, runs `print` and reads the file back. The control has
    // to be the one `print` uses, or the output goes elsewhere.
    const QString pdf = gridtext::Artifact(name);
    // An older file of that name would let the check for the file's existence pass although
    // nothing was printed. The names carry no engine, so the run for the next engine finds the
    // file of the one before.
    QFile::remove(pdf);
    ctl.SetPdfOutput(pdf);
    print();
    EXPECT_TRUE(QFile::exists(pdf)) << ui.messages.join(QLatin1Char('\n')).toStdString();
    const QStringList pages = testpdf::PdfPageTexts(pdf);
    EXPECT_LE(pages.size(), 1);
    // value(0) answers an empty string for an empty list, which is how callers notice that no text
    // could be read and skip.
    return pages.value(0);
  }
  // Has to outlive every window a test opens, as the print controls reach it through the default
  // set in SetUp.
  PrinterUi ui;
};

// Prints the clearing list and then the letter for the same customer. In both windows the choice
// is read from the condition form before the form is moved into the window, and Take then loads by
// that choice.
TEST_P(PartnerClearPrintTest, TheClearingListAndTheLetterPrintTheCustomersLine) {
  auto cond = std::make_unique<frmDwLqCond>(Env(), Side::Customer);
  cond->txtKH->setText(QStringLiteral("001"));
  ASSERT_TRUE(cond->Check());
  const frmDwLqCond::Choice choice = cond->Chosen();
  frmDwLq clearing(Env(), std::move(cond), {}, QStringLiteral("XM"));
  clearing.Take(choice);
  const QString list =
      PrintedPage(clearing.RTPrn1(), QStringLiteral("partner_clearing.pdf"), [&] { clearing.rPrint(); });
  // Skipping here ends the whole test, so the letter below isn't printed either when the PDF text
  // can't be read.
  if (list.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
  // The last text is the balance: 1,500.00 debit less 1,000.00 credit gives 借500.00.
  for (const char* shown : {"往来两清", ":001宏远商贸", "(1122)", "销售货物", "1,500.00", "1,000.00", "合计", "借500.00"})
    EXPECT_TRUE(Flat(list).contains(QString::fromUtf8(shown))) << shown << "\n" << list.toStdString();
  // The list window is given individual-style clearing data, so a heading worded for a person
  // would show up here.
  EXPECT_FALSE(Flat(list).contains(QStringLiteral("个人"))) << list.toStdString();

  auto form = std::make_unique<frmDwCkdCond>(Env(), Side::Customer);
  // The customer is given by name here and by code for the list above; both must lead to 001.
  form->Txtkh->setText(QStringLiteral("宏远商贸"));
  form->TxtJZRQ->clear();
  form->TxtHZ->setText(QStringLiteral("请核对"));
  ASSERT_TRUE(form->Check());
  const frmDwCkdCond::Choice letterChoice = form->Chosen();
  frmDwCkd letter(Env(), std::move(form), {});
  letter.Take(letterChoice);
  // 打印 asks first whether the letter shown or every partner's prints.
  bool asked = false;
  const QString page = PrintedPage(letter.RTPrn1(), QStringLiteral("partner_dunning.pdf"), [&] {
    // The watcher is set up before rPrint, because rPrint doesn't return until the scope dialog is
    // answered. It notes whether the first option is the current customer and is preselected, then
    // accepts, so just the letter shown is printed.
    auto watch = WhenShows<frmGrDzdPrint>([&asked](frmGrDzdPrint* scope) {
      asked = scope->Option1[0]->text() == QStringLiteral("当前客户") && scope->Option1[0]->isChecked();
      scope->accept();
    });
    letter.rPrint();
    EXPECT_TRUE(watch->shown);
  });
  EXPECT_TRUE(asked);
  for (const char* shown : {"往来催款单", ":001宏远商贸", "函证信息", "请核对", "余额", "500.00"})
    EXPECT_TRUE(Flat(page).contains(QString::fromUtf8(shown))) << shown << "\n" << page.toStdString();
  // The letter text is a line of its own under the heading, as the person's
  // letter prints it, not the tail of the cut-off line.
  const QStringList lines = page.split(QLatin1Char('\n'));
  // Looks the caption up by line and not in the whole page, since the point is where the letter
  // text stands.
  const auto line = std::find_if(lines.begin(), lines.end(),
                                 [](const QString& l) { return l.contains(QStringLiteral("函证信息")); });
  ASSERT_NE(line, lines.end());
  // Compares the whole line: had the text been put at the end of the cut-off line, the caption
  // would be found but the line would hold more.
  EXPECT_EQ(Flat(*line).trimmed(), QStringLiteral("函证信息:请核对")) << page.toStdString();
  EXPECT_EQ(testpdf::PdfTitle(gridtext::Artifact(QStringLiteral("partner_dunning.pdf"))),
            QStringLiteral("客户往来催款单"));
}

// With the account set's default print widths (摘要 forty characters) each
// customer's letter used to print on two portrait sheets (58 letters, 116
// pages). Each letter is one sheet across now.
TEST_P(PartnerClearPrintTest, WithTheDefaultWidthsEachLetterIsOneSheetAcross) {
  // A named object, so it lives until the test ends and covers both opening the letter and
  // printing it.
  const DefaultPrintWidths widths(Env().Options());
  Line(DwLine{.period = 2, .day = 3, .debitFen = 33300, .cus = QStringLiteral("002"), .digest = "代垫运费"});
  const std::unique_ptr<frmDwCkd> shown = LetterOf001();
  frmDwCkd& letter = *shown;
  const QString pdf = gridtext::Artifact(QStringLiteral("partner_dunning_default_widths.pdf"));
  QFile::remove(pdf);
  letter.RTPrn1().SetPdfOutput(pdf);
  // Two customers have lines on 1122, so two letters are printed. With one sheet across for each,
  // the document has two pages; a letter split in width would add more.
  EXPECT_EQ(letter.PrintLetters(true), 2);
  ASSERT_TRUE(QFile::exists(pdf)) << ui.messages.join(QLatin1Char('\n')).toStdString();
  const QStringList pages = testpdf::PdfPageTexts(pdf);
  if (pages.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
  ASSERT_EQ(pages.size(), 2);
  EXPECT_EQ(
      testpdf::SheetFaults(pages, {QStringLiteral("摘要"), QStringLiteral("借方"), QStringLiteral("贷方")}),
      QStringList());
  testpdf::Picture(pdf);
}

TEST_P(PartnerClearPrintTest, AllPartnersPrintALetterEachIntoOneDocument) {
  Line(DwLine{.period = 2, .day = 3, .debitFen = 33300, .cus = QStringLiteral("002"), .digest = "代垫运费"});
  // A supplier line goes to 2202. It is there to be left out: counting it would make three
  // letters.
  Line(DwLine{.period = 2, .day = 4, .debitFen = 1000, .sup = QStringLiteral("001")});
  const std::unique_ptr<frmDwCkd> shown = LetterOf001();
  frmDwCkd& letter = *shown;
  const QString pdf = gridtext::Artifact(QStringLiteral("partner_dunning_all.pdf"));
  QFile::remove(pdf);
  letter.RTPrn1().SetPdfOutput(pdf);
  EXPECT_EQ(letter.PrintLetters(true), 2) << "the two customers of 1122, not the supplier";
  EXPECT_EQ(ui.dialogs, 1) << "the printer is asked for once";
  ASSERT_TRUE(QFile::exists(pdf)) << ui.messages.join(QLatin1Char('\n')).toStdString();
  const QStringList pages = testpdf::PdfPageTexts(pdf);
  if (pages.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
  ASSERT_EQ(pages.size(), 2);
  EXPECT_TRUE(Flat(pages[0]).contains(QStringLiteral(":001宏远商贸"))) << pages[0].toStdString();
  EXPECT_TRUE(Flat(pages[0]).contains(QStringLiteral("1,500.00"))) << pages[0].toStdString();
  EXPECT_TRUE(Flat(pages[1]).contains(QStringLiteral(":002东方电子"))) << pages[1].toStdString();
  EXPECT_TRUE(Flat(pages[1]).contains(QStringLiteral("代垫运费"))) << pages[1].toStdString();
  EXPECT_TRUE(Flat(pages[1]).contains(QStringLiteral("333.00"))) << pages[1].toStdString();
  // The window still shows its own partner.
  EXPECT_EQ(letter.Letter().lines.size(), 2u);
  // Printing all partners goes through 002 as well, yet the window must keep 001 in its picker and
  // 001's two lines in its letter, not those of the last partner printed.
  EXPECT_EQ(letter.PartnerPicker()->currentData().toString(), QStringLiteral("001"));
}

// Runs every test of the class once for each entry of kTestEngines.
INSTANTIATE_TEST_SUITE_P(Engines, PartnerClearPrintTest, kTestEngines, TestEngineName);
