// The cashier's one-sheet prints, printed as a user prints them: the
// window's 打印 into a PDF file (the print control's file of the run, in
// artifacts/). The print says nothing and its page holds the title, the
// captions and the figures the window shows.
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <functional>
#include <memory>
#include <QTableWidget>

#include "CashierFixture.h"
#include "cashier/Adjust.h"
#include "cashier/YhPubMod.h"
#include "cashier/ui/frmYETJB.h"
#include "cashier/ui/frmYHDZCXNew1.h"
#include "cashier/ui/frmYHDZDNew.h"
#include "cashier/ui/frmYHDZQCNew.h"
#include "outside/EngineReporter.h"
#include "printctl/TablePrintControl.h"
#include "support/ExportUi.h"
#include "support/PdfText.h"
#include "support/TestEngines.h"
#include "support/WholeOnOneSheet.h"

namespace {

class CashierPrintPdf : public CashierTest {
 protected:
  void SetUp() override {
    CashierTest::SetUp();
    TablePrintControl::SetDefaultUi(&ui_);
  }
  void TearDown() override {
    TablePrintControl::SetDefaultUi(nullptr);
    qunsetenv("GL_PRINT_PDF_FILE");
    CashierTest::TearDown();
  }
  // Runs `print` into a PDF file named `name` in artifacts/; answers its
  // pages as text (none when no file was written).
  QStringList PrintedPages(const QString& name, const std::function<void()>& print) {
    const QString pdf = QDir(qEnvironmentVariable("GL_ARTIFACTS")).filePath(name + QStringLiteral(".pdf"));
    QFile::remove(pdf);
    qputenv("GL_PRINT_PDF_FILE", pdf.toLocal8Bit());
    print();
    if (!QFile::exists(pdf)) return {};
    testpdf::Picture(pdf);
    return testpdf::PdfPageTexts(pdf);
  }
  QString Bank() const { return QString::fromLatin1(kBank); }
  // The bank account reconciled from 1 March with 100.00 on either side, a
  // payment of 30.00 the bank has not seen and a receipt of 8.00 the books
  // have not: 78.00 adjusted.
  void OneOpenItemEachSide() {
    RecordingReporter rep;
    YhPubMod::SetDzStartDate(env(), rep, Bank(), D(3, 1));
    YhPubMod::SetBankDir(env(), rep, Bank(), true);
    YhPubMod::SetRjzBegin(conn(), Bank(), Yuan(100));
    YhPubMod::SetBankBegin(conn(), Bank(), Yuan(100));
    Journal(Bank(), {.date = D(3, 2), .credit = 30});
    Statement(Bank(), {.date = D(3, 3), .debit = true, .amount = 8});
  }
  // The detail of the account's one reconciliation, queried.
  std::unique_ptr<frmYHDZCXNew1> OneItemEachSideDetail() {
    OneOpenItemEachSide();
    frmYETJB list(env());
    if (list.Rows().empty()) return nullptr;
    auto detail = std::make_unique<frmYHDZCXNew1>(env(), list.Rows()[0]);
    detail->Qr();
    return detail;
  }
  // The printer dialog confirmed, every message kept.
  ExportUi ui_;
};

// 银行对账期初: the opening figures of both sides under their captions.
TEST_P(CashierPrintPdf, TheBankOpeningPrintsItsFiguresOnOnePage) {
  if (!testpdf::HavePdfToText()) GTEST_SKIP() << "pdftotext is missing";
  YhPubMod::SetRjzBegin(conn(), Bank(), Yuan(1234.5));
  YhPubMod::SetBankBegin(conn(), Bank(), Yuan(987.65));
  frmYHDZQCNew window(env());
  window.LoadData(Bank());
  const QStringList pages = PrintedPages(QStringLiteral("bank_opening"), [&] { window.rPrint(); });
  EXPECT_EQ(ui_.messages, QStringList());
  ASSERT_EQ(pages.size(), 1) << "no PDF written";
  EXPECT_EQ(testpdf::SheetFaults(pages, {QStringLiteral("银行对账期初"), QStringLiteral("单位日记账"),
                                         QStringLiteral("银行对账单"), QStringLiteral("调整前余额"),
                                         QStringLiteral("1,234.50"), QStringLiteral("987.65"),
                                         QStringLiteral("调整后余额")}),
            QStringList())
      << pages.join(QStringLiteral("\n----\n")).toStdString();
}

// 余额调节表(详细): the groups' captions and the open items under them.
TEST_P(CashierPrintPdf, TheAdjustmentDetailPrintsItsGroupsAndItems) {
  if (!testpdf::HavePdfToText()) GTEST_SKIP() << "pdftotext is missing";
  const auto detail = OneItemEachSideDetail();
  ASSERT_NE(detail, nullptr);
  const QStringList pages = PrintedPages(QStringLiteral("adjustment_detail"), [&] { detail->rPrint(); });
  EXPECT_EQ(ui_.messages, QStringList());
  ASSERT_FALSE(pages.isEmpty()) << "no PDF written";
  // The texts are looked for on every page the print makes.
  const QString all = pages.join(QLatin1Char('\n'));
  for (const char* text : {"余额调节表(明细)", "企业账面存款余额:70.00", "银行账面存款余额:108.00", "加:银行已收企业未收",
                           "减:银行已付企业未付", "加:企业已收银行未收", "减:企业已付银行未付", "2025.03.03", "8.00",
                           "30.00", "78.00"})
    EXPECT_TRUE(all.contains(QString::fromUtf8(text).normalized(QString::NormalizationForm_KC)))
        << text << " not in\n" << all.toStdString();
}

// 余额调节表(详细): its four groups side by side, thirteen columns, print on
// one sheet across with every caption, date and figure whole.
TEST_P(CashierPrintPdf, TheAdjustmentDetailPrintsWholeOnOneSheetAcross) {
  if (!testpdf::HavePdfToText()) GTEST_SKIP() << "pdftotext is missing";
  const auto detail = OneItemEachSideDetail();
  ASSERT_NE(detail, nullptr);
  const QString name = QStringLiteral("adjustment_detail_whole_") + QString::fromStdString(TestEngineName({GetParam(), 0}));
  ASSERT_FALSE(PrintedPages(name, [&] { detail->rPrint(); }).isEmpty()) << "no PDF written";
  EXPECT_EQ(ui_.messages, QStringList());
  const QString pdf = QDir(qEnvironmentVariable("GL_ARTIFACTS")).filePath(name + QStringLiteral(".pdf"));
  EXPECT_EQ(testpdf::WholeOnOneSheetFaults(pdf), QStringList());
}

// Every print names the unit, the maker and the print date beside its
// title and the account it is of, where the page's heading and foot keep
// them; none prints a text of its title in the maker's place.
TEST_P(CashierPrintPdf, EachPrintNamesTheUnitTheMakerAndThePrintDate) {
  if (!testpdf::HavePdfToText()) GTEST_SKIP() << "pdftotext is missing";
  OneOpenItemEachSide();
  frmYETJB list(env());
  ASSERT_FALSE(list.Rows().empty());
  frmYHDZCXNew1 detail(env(), list.Rows()[0]);
  detail.Qr();
  frmYHDZQCNew opening(env());
  opening.LoadData(Bank());
  frmYHDZDNew statement(env());
  ASSERT_TRUE(statement.LoadData(Bank(), 0, 0));
  const QString today = QDate::currentDate().toString(QStringLiteral("yyyy.MM.dd"));
  const struct {
    const char* name;
    std::function<void()> print;
    QStringList texts;
  } prints[] = {
      {"adjustment_list", [&] { list.rPrint(); }, {QStringLiteral("余额调节表")}},
      {"adjustment_detail_foot", [&] { detail.rPrint(); },
       {QStringLiteral("余额调节表(明细)"), QStringLiteral("银行科目：工商银行(100201)")}},
      {"bank_opening_foot", [&] { opening.rPrint(); },
       {QStringLiteral("银行对账期初"), QStringLiteral("银行科目：工商银行(100201)")}},
      {"bank_statement", [&] { statement.rPrint(); }, {QStringLiteral("银行对账单"), QStringLiteral("8.00")}},
  };
  for (const auto& p : prints) {
    SCOPED_TRACE(p.name);
    ui_.messages.clear();
    const QStringList pages = PrintedPages(QString::fromLatin1(p.name), p.print);
    EXPECT_EQ(ui_.messages, QStringList());
    ASSERT_FALSE(pages.isEmpty()) << "no PDF written";
    const QStringList lines = pages.first().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QString first = pages.first().normalized(QString::NormalizationForm_KC);
    for (const QString& text : p.texts + QStringList{QStringLiteral("核算单位:测试账套"), QStringLiteral("制表:主管"),
                                                     QStringLiteral("打印日期:") + today})
      EXPECT_TRUE(first.contains(text.normalized(QString::NormalizationForm_KC)))
          << text.toStdString() << " not on\n" << pages.first().toStdString();
    // The page prints its number itself: no caption stands for it.
    EXPECT_FALSE(first.contains(QStringLiteral("页号"))) << pages.first().toStdString();
    // The foot (the page's last line) holds the maker and the date, and
    // nothing of the title.
    const QString foot = lines.isEmpty() ? QString() : lines.last().normalized(QString::NormalizationForm_KC);
    EXPECT_TRUE(foot.contains(QStringLiteral("制表:主管"))) << foot.toStdString();
    EXPECT_FALSE(foot.contains(QStringLiteral("银行科目"))) << foot.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, CashierPrintPdf, kTestEngines, TestEngineName);

}  // namespace
