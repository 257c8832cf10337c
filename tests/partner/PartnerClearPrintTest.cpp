// Printing of the customer clearing list and of the dunning letter, read
// back from the PDF files they write: the heading, the account, the
// customer's line (not a person's) and the rows. (The text read back
// prints 户 in another form: the texts looked for avoid it.)
#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QPointer>

#include "PartnerClearFixture.h"
#include "partner/ui/frmDwCkd.h"
#include "partner/ui/frmDwCkdCond.h"
#include "partner/ui/frmDwLq.h"
#include "partner/ui/frmDwLqCond.h"
#include "printctl/IPrintUi.h"
#include "printctl/TablePrintControl.h"
#include "support/GridText.h"
#include "support/PdfText.h"

using namespace partner;

namespace {

// The printer dialog confirmed without a screen.
class PrinterUi : public IPrintUi {
 public:
  QStringList messages;
  int PrintDialog(TablePrintControl&, PrintDialogState&) override { return 1; }
  int PageSetupDialog(TablePrintControl&, PageSettings&, MarginSet&) override { return 1; }
  bool PaperSizeDialog(int&, int&) override { return false; }
  int OpenPreview(TablePrintControl&) override { return 0; }
  void Message(const QString&, const QString& text, Icon) override { messages << text; }
  bool AskYesNo(const QString&, const QString&) override { return true; }
  bool ChooseExportFile(const QStringList&, QString&, int&) override { return false; }
  bool AskTableName(const QString&, QString&) override { return false; }
};

QString Flat(const QString& page) { return QString(page).remove(QLatin1Char(' ')); }

}  // namespace

class PartnerClearPrintTest : public PartnerClearFixture {
 protected:
  void SetUp() override {
    PartnerClearFixture::SetUp();
    Line(DwLine{.period = 1, .day = 5, .debitFen = 150000, .digest = "销售货物"});
    Line(DwLine{.period = 2, .day = 6, .creditFen = 100000, .digest = "收款"});
    TablePrintControl::SetDefaultUi(&ui);
  }
  void TearDown() override {
    TablePrintControl::SetDefaultUi(nullptr);
    PartnerClearFixture::TearDown();
  }
  // The PDF's one page, or "" when pdftotext is missing.
  QString PrintedPage(TablePrintControl& ctl, const QString& name, const std::function<void()>& print) {
    const QString pdf = gridtext::Artifact(name);
    QFile::remove(pdf);
    ctl.SetPdfOutput(pdf);
    print();
    EXPECT_TRUE(QFile::exists(pdf)) << ui.messages.join(QLatin1Char('\n')).toStdString();
    const QStringList pages = testpdf::PdfPageTexts(pdf);
    EXPECT_LE(pages.size(), 1);
    return pages.value(0);
  }
  PrinterUi ui;
};

TEST_P(PartnerClearPrintTest, TheClearingListAndTheLetterPrintTheCustomersLine) {
  auto cond = std::make_unique<frmDwLqCond>(Env(), Side::Customer);
  cond->txtKH->setText(QStringLiteral("001"));
  ASSERT_TRUE(cond->Check());
  const frmDwLqCond::Choice choice = cond->Chosen();
  frmDwLq clearing(Env(), std::move(cond), {}, QStringLiteral("XM"));
  clearing.Take(choice);
  const QString list =
      PrintedPage(clearing.RTPrn1(), QStringLiteral("partner_clearing.pdf"), [&] { clearing.rPrint(); });
  if (list.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
  for (const char* shown : {"往来两清", ":001宏远商贸", "(1122)", "销售货物", "1,500.00", "1,000.00", "合计", "借500.00"})
    EXPECT_TRUE(Flat(list).contains(QString::fromUtf8(shown))) << shown << "\n" << list.toStdString();
  EXPECT_FALSE(Flat(list).contains(QStringLiteral("个人"))) << list.toStdString();

  auto form = std::make_unique<frmDwCkdCond>(Env(), Side::Customer);
  form->Txtkh->setText(QStringLiteral("宏远商贸"));
  form->TxtJZRQ->clear();
  form->TxtHZ->setText(QStringLiteral("请核对"));
  ASSERT_TRUE(form->Check());
  const frmDwCkdCond::Choice letterChoice = form->Chosen();
  frmDwCkd letter(Env(), std::move(form), {});
  letter.Take(letterChoice);
  const QString page = PrintedPage(letter.RTPrn1(), QStringLiteral("partner_dunning.pdf"), [&] { letter.rPrint(); });
  for (const char* shown : {"往来催款单", ":001宏远商贸", "函证信息", "请核对", "余额", "500.00"})
    EXPECT_TRUE(Flat(page).contains(QString::fromUtf8(shown))) << shown << "\n" << page.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, PartnerClearPrintTest, kTestEngines, TestEngineName);
