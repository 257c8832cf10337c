// The batch print window of partner detail books offscreen: the partner
// range checked and ordered, every qualifying customer's book printed into
// one PDF (a book a page here), nothing to print said.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "PartnerBatchPrint.h"
#include "PartnerFixture.h"
#include "PartnerWindowText.h"
#include "bookframe/TdPaper.h"
#include "books/PrintSpool.h"
#include "outside/ui/ZwMainUi.h"
#include "partner/ui/FrmZBPrint.h"
#include "printctl/TablePrintControl.h"
#include "support/MessageRecorder.h"
#include "support/PdfText.h"
#include "support/SamePages.h"

namespace {

using partner::FrmZBPrint;

class PartnerBatchWindowTest : public PartnerFixture {};

TEST_P(PartnerBatchWindowTest, EveryCustomersBookPrintsIntoOneDocument) {
  FrmZBPrint w(Env(), partner::Side::Customer);
  w.setWindowTitle(QStringLiteral("客户往来明细账簿打印"));
  ASSERT_TRUE(w.HasAccounts());
  w.Combyf1->setCurrentIndex(0);
  w.Combyf2->setCurrentIndex(2);
  partnertest::Screenshot(&w, QStringLiteral("partner_batch_window.png"));
  const QStringList pages = partnertest::PrintBatch(
      w, QStringLiteral("partner_batch_%1.pdf").arg(TestEngineName({GetParam(), 0}).c_str()), 2);
  if (pages.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
  ASSERT_EQ(pages.size(), 2);
  EXPECT_TRUE(pages[0].contains(QStringLiteral("宏远商贸"))) << pages[0].toStdString();
  EXPECT_TRUE(pages[0].contains(QStringLiteral("1,500.00"))) << pages[0].toStdString();
  EXPECT_TRUE(pages[1].contains(QStringLiteral("东方电子"))) << pages[1].toStdString();
}

// The window is disabled while it prints, which takes the focus out of it;
// once the print is done the button clicked has it again, so that the keys
// reach the window in front.
TEST_P(PartnerBatchWindowTest, TheFocusIsBackInTheWindowAfterThePrint) {
  FrmZBPrint w(Env(), partner::Side::Customer);
  w.Combyf1->setCurrentIndex(0);
  w.Combyf2->setCurrentIndex(2);
  w.show();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  w.ComdPrint->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), w.ComdPrint);
  partnertest::PrintBatch(
      w, QStringLiteral("partner_batch_focus_%1.pdf").arg(TestEngineName({GetParam(), 0}).c_str()), 2);
  EXPECT_TRUE(w.isEnabled());
  EXPECT_EQ(QApplication::focusWidget(), w.ComdPrint);
}

TEST_P(PartnerBatchWindowTest, TheRangeIsCheckedAndAnEmptyRunSaysSo) {
  FrmZBPrint w(Env(), partner::Side::Customer);
  MessageRecorder messages;
  w.TxtItem->setText(QStringLiteral("东方电子"));
  w.TxtItem1->setText(QStringLiteral("001"));
  ASSERT_TRUE(w.CheckDwRange());
  EXPECT_EQ(w.TxtItem1->text(), QStringLiteral("宏远商贸"));
  w.TxtItem->setText(QStringLiteral("谁也不是"));
  EXPECT_FALSE(w.CheckDwRange());
  ASSERT_EQ(messages.Texts().size(), 1);
  EXPECT_EQ(messages.Texts()[0], QStringLiteral("未找到名称为'谁也不是'的查询对象，请重新输入！"));
  // Only March: no posted movement, nothing to print.
  w.TxtItem->clear();
  w.TxtItem1->clear();
  w.Combyf1->setCurrentIndex(2);
  w.Combyf2->setCurrentIndex(2);
  TablePrintControl ctl;
  ctl.SetPdfOutput(partnertest::Artifact(QStringLiteral("partner_batch_empty.pdf")));
  EXPECT_EQ(w.RunPrint(false, &ctl), 0);
  EXPECT_EQ(messages.Texts().last(), QStringLiteral("没有可打印的数据！"));
}

// A book that cannot be printed (here: its file cannot be written) used to
// end the batch with the print control's code alone. It is named with its
// partner, and the batch goes on or stops as the user answers.
TEST_P(PartnerBatchWindowTest, AFailedBookIsNamedAndTheBatchGoesOnAsAnswered) {
  const QString failure = QStringLiteral(" 打印失败：无法执行 StartDoc 方法(错误号：5)\n是否继续打印后面的账簿？");
  for (const bool goOn : {false, true}) {
    FrmZBPrint w(Env(), partner::Side::Customer);
    w.Combyf1->setCurrentIndex(0);
    w.Combyf2->setCurrentIndex(2);
    MessageRecorder messages;
    QStringList asked;
    ZwMain::SetQuestionHook([&](const QString& text, const QString&) {
      asked << text;
      return goOn;
    });
    TablePrintControl ctl;
    ctl.SetPdfOutput(partnertest::Artifact(QStringLiteral("no-such-folder/partner_batch.pdf")));
    // A failed book is no printed book, though there was something to print.
    EXPECT_EQ(w.RunPrint(false, &ctl), 0);
    ZwMain::SetQuestionHook({});
    EXPECT_FALSE(messages.Texts().contains(QStringLiteral("没有可打印的数据！")));
    // No stops at 宏远商贸; Yes goes on to 东方电子, which fails alike.
    ASSERT_EQ(asked.size(), goOn ? 2 : 1) << asked.join('|').toStdString();
    EXPECT_TRUE(asked[0].startsWith(QStringLiteral("科目"))) << asked[0].toStdString();
    EXPECT_TRUE(asked[0].contains(QStringLiteral("客户：宏远商贸"))) << asked[0].toStdString();
    EXPECT_TRUE(asked[0].endsWith(failure)) << asked[0].toStdString();
    if (goOn) {
      EXPECT_TRUE(asked[1].contains(QStringLiteral("东方电子"))) << asked[1].toStdString();
    }
  }
}

// Four body rows a page: customer 001's quarter is 11 rows, three pages of
// which the last holds three rows. The pages a run prints by its options.
TEST_P(PartnerBatchWindowTest, TheLastPageAndThePagesOfTheYear) {
  struct Case {
    const char* what;
    bool lastPage, byYear;
    int m1;
    int pages;                 // of customer 001's book
    const char* firstPageHas;  // its page number
    const char* noPageHas;
    int yearTotals;  // "本年累计" rows printed
  };
  const Case cases[] = {
      {"every page", true, false, 1, 3, "第1", "", 2},
      // The last page held February's total and the quarter's year total.
      {"the incomplete last page left out", false, false, 1, 2, "第1", "", 1},
      // By year from February: the book runs from January, the first page
      // (its January line) is left out and the second keeps its number.
      {"by year from February", true, true, 2, 2, "第2", "销售", 2},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.what);
    Env().Options().SetMnyPrtLn(4);
    Env().Options().SetDatOutStl(t.byYear);
    FrmZBPrint w(Env(), partner::Side::Customer);
    w.TxtItem->setText(QStringLiteral("001"));
    w.TxtItem1->setText(QStringLiteral("001"));
    w.Combyf1->setCurrentIndex(t.m1 - 1);
    w.Combyf2->setCurrentIndex(2);
    w.chkLastPage->setChecked(t.lastPage);
    TablePrintControl ctl;
    const QStringList pages = partnertest::PrintBatch(w,
                                                      QStringLiteral("partner_batch_pages_%1_%2.pdf")
                                                          .arg(&t - cases)
                                                          .arg(TestEngineName({GetParam(), 0}).c_str()),
                                                      1, t.pages, &ctl);
    EXPECT_EQ(ctl.lngrtpStartPageNo(), t.byYear ? 2 : 1);
    if (pages.isEmpty()) continue;  // pdftotext missing
    ASSERT_EQ(pages.size(), t.pages);
    EXPECT_TRUE(pages[0].contains(QString::fromUtf8(t.firstPageHas))) << pages[0].toStdString();
    const QString all = pages.join(QStringLiteral("\n----\n"));
    if (*t.noPageHas) {
      EXPECT_FALSE(all.contains(QString::fromUtf8(t.noPageHas))) << all.toStdString();
    }
    EXPECT_EQ(all.count(QStringLiteral("本年累计")), t.yearTotals) << all.toStdString();
  }
}

// What the batch printed when it held each book in memory, page for page:
// the columns, headings, rows, carry rows and page numbers of customer
// 001's quarter at four rows a page, whole, by year from February and
// without its incomplete last page. The book streams through the print
// spool now and must print the same pages.
TEST_P(PartnerBatchWindowTest, TheSpooledBatchPrintsThePagesItPrinted) {
  using Case = samepages::BatchCase;
  const Case cases[] = {
      {"every page", true, false, 1, R"(应收账款三栏明细账
月份:2025.01-2025.03
科目:应收账款(1122)
客户:001 宏远商贸 第1页
2025年 借方 贷方 余额
凭证号 摘要 方向
月 日 金额 金额 金额
上年结转 借 1,000.00
01 15 转-0001 销售 500.00 借 1,500.00
本月合计 500.00 借 1,500.00
过次页 借 1,500.00
单位:测试账套 制表:主管 打印日期:<今天>
----
应收账款三栏明细账
月份:2025.01-2025.03
科目:应收账款(1122)
客户:001 宏远商贸 第2页
2025年 借方 贷方 余额
凭证号 摘要 方向
月 日 金额 金额 金额
承前页 借 1,500.00
本年累计 500.00 借 1,500.00
02 10 收-0001 收款 800.00 借 700.00
过次页 800.00 借 700.00
单位:测试账套 制表:主管 打印日期:<今天>
----
应收账款三栏明细账
月份:2025.01-2025.03
科目:应收账款(1122)
客户:001 宏远商贸 第3页
2025年 借方 贷方 余额
凭证号 摘要 方向
月 日 金额 金额 金额
承前页 800.00 借 700.00
本月合计 800.00 借 700.00
本年累计 500.00 800.00 借 700.00
单位:测试账套 制表:主管 打印日期:<今天>)"},
      {"by year from February", true, true, 2, R"(应收账款三栏明细账
月份:2025.02-2025.03
科目:应收账款(1122)
客户:001 宏远商贸 第2页
2025年 借方 贷方 余额
凭证号 摘要 方向
月 日 金额 金额 金额
承前页 借 1,500.00
本年累计 500.00 借 1,500.00
02 10 收-0001 收款 800.00 借 700.00
过次页 800.00 借 700.00
单位:测试账套 制表:主管 打印日期:<今天>
----
应收账款三栏明细账
月份:2025.02-2025.03
科目:应收账款(1122)
客户:001 宏远商贸 第3页
2025年 借方 贷方 余额
凭证号 摘要 方向
月 日 金额 金额 金额
承前页 800.00 借 700.00
本月合计 800.00 借 700.00
本年累计 500.00 800.00 借 700.00
单位:测试账套 制表:主管 打印日期:<今天>)"},
      {"the incomplete last page left out", false, false, 1, R"(应收账款三栏明细账
月份:2025.01-2025.03
科目:应收账款(1122)
客户:001 宏远商贸 第1页
2025年 借方 贷方 余额
凭证号 摘要 方向
月 日 金额 金额 金额
上年结转 借 1,000.00
01 15 转-0001 销售 500.00 借 1,500.00
本月合计 500.00 借 1,500.00
过次页 借 1,500.00
单位:测试账套 制表:主管 打印日期:<今天>
----
应收账款三栏明细账
月份:2025.01-2025.03
科目:应收账款(1122)
客户:001 宏远商贸 第2页
2025年 借方 贷方 余额
凭证号 摘要 方向
月 日 金额 金额 金额
承前页 借 1,500.00
本年累计 500.00 借 1,500.00
02 10 收-0001 收款 800.00 借 700.00
过次页 800.00 借 700.00
单位:测试账套 制表:主管 打印日期:<今天>)"},
  };
  samepages::ExpectSamePages(cases, [this](const Case& t, int i) {
    Env().Options().SetMnyPrtLn(4);
    Env().Options().SetDatOutStl(t.byYear);
    FrmZBPrint w(Env(), partner::Side::Customer);
    w.TxtItem->setText(QStringLiteral("001"));
    w.TxtItem1->setText(QStringLiteral("001"));
    w.Combyf1->setCurrentIndex(t.m1 - 1);
    w.Combyf2->setCurrentIndex(2);
    w.chkLastPage->setChecked(t.lastPage);
    const QString pdf = partnertest::Artifact(
        QStringLiteral("partner_batch_same_%1_%2.pdf").arg(i).arg(TestEngineName({GetParam(), 0}).c_str()));
    QFile::remove(pdf);
    TablePrintControl ctl;
    ctl.SetPdfOutput(pdf);
    EXPECT_EQ(w.RunPrint(false, &ctl), 1);
    return testpdf::PdfPageTexts(pdf);
  });
}

// A book streams from the print spool while it prints: a spool that
// cannot be read back is said and the batch's document is not written.
TEST_P(PartnerBatchWindowTest, ABatchWhoseSpoolCannotBeReadBackSaysSoAndWritesNothing) {
  FrmZBPrint w(Env(), partner::Side::Customer);
  w.Combyf1->setCurrentIndex(0);
  w.Combyf2->setCurrentIndex(2);
  const QString pdf = partnertest::Artifact(
      QStringLiteral("partner_batch_cut_%1.pdf").arg(TestEngineName({GetParam(), 0}).c_str()));
  QFile::remove(pdf);
  MessageRecorder messages;
  books::PrintSpool::SetReadHook([](const QString& file) {
    QFile f(file);
    if (f.size() > 0) f.resize(f.size() / 2);
  });
  TablePrintControl ctl;
  ctl.SetPdfOutput(pdf);
  EXPECT_EQ(w.RunPrint(false, &ctl), 1) << "the first book went to the print";
  books::PrintSpool::SetReadHook({});
  EXPECT_EQ(messages.Texts(), QStringList{books::kSpoolReadFailedText});
  EXPECT_TRUE(w.LastPdf().isEmpty());
  EXPECT_FALSE(QFile::exists(pdf));
}

// On pre-printed paper the batch takes the layout's lines a page and prints
// only the blanks of the forms: the title, account and partner above, the
// company below.
TEST_P(PartnerBatchWindowTest, ThePrePrintedBatchFillsTheFormsBlanks) {
  ASSERT_TRUE(TdPaper::InputBookTypeTable(Env().Conn(), TdPaper::TemplatePath(), 1));
  Env().Conn().Execute(
      QStringLiteral("UPDATE GL_mybooktype SET itable_line = 3 WHERE itable_id = 30 AND ifield_id = 0"));
  Env().Options().SetProofFitPrt(true);
  FrmZBPrint w(Env(), partner::Side::Customer);
  w.TxtItem->setText(QStringLiteral("001"));
  w.TxtItem1->setText(QStringLiteral("001"));
  w.Combyf1->setCurrentIndex(0);
  w.Combyf2->setCurrentIndex(2);
  w.CombOut->setCurrentIndex(w.CombOut->findText(QStringLiteral("金额式")));
  MessageRecorder messages;
  const QStringList pages = partnertest::PrintBatch(
      w, QStringLiteral("partner_batch_td_%1.pdf").arg(TestEngineName({GetParam(), 0}).c_str()), 1, 6);
  Env().Options().SetProofFitPrt(false);
  EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join('|').toStdString();
  if (pages.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
  // Seven rows, two a page and a carry row: six pages.
  ASSERT_EQ(pages.size(), 6);
  EXPECT_TRUE(pages[0].contains(QStringLiteral("三栏明细账"))) << pages[0].toStdString();
  EXPECT_TRUE(pages[0].contains(QStringLiteral("宏远商贸"))) << pages[0].toStdString();
  EXPECT_TRUE(pages[5].contains(QStringLiteral("测试账套"))) << pages[5].toStdString();
  // The form's own captions are on the paper, not printed.
  EXPECT_FALSE(pages[0].contains(QStringLiteral("摘要"))) << pages[0].toStdString();
}

// The foreign-currency batch of either side prints on its own form too
// (the shipped layouts had only the amount forms: the others printed on
// the ordinary template).
TEST_P(PartnerBatchWindowTest, AForeignCurrencyBatchPrintsOnItsForm) {
  ASSERT_TRUE(TdPaper::InputBookTypeTable(Env().Conn(), TdPaper::TemplatePath(), 1));
  for (const int layout : {31, 34})
    Env().Conn().Execute(
        QStringLiteral("UPDATE GL_mybooktype SET itable_line = 3 WHERE itable_id = ? AND ifield_id = 0"),
        {layout});
  Env().Options().SetProofFitPrt(true);
  FrmZBPrint w(Env(), partner::Side::Customer);
  w.TxtItem->setText(QStringLiteral("001"));
  w.TxtItem1->setText(QStringLiteral("001"));
  w.Combyf1->setCurrentIndex(0);
  w.Combyf2->setCurrentIndex(2);
  w.CombOut->setCurrentIndex(w.CombOut->findText(QStringLiteral("外币金额式")));
  TablePrintControl ctl;
  QStringList heard;
  const QStringList pages = partnertest::PrintBatch(
      w, QStringLiteral("partner_batch_td_wb_%1.pdf").arg(TestEngineName({GetParam(), 0}).c_str()), 1, 6, &ctl,
      &heard);
  Env().Options().SetProofFitPrt(false);
  // The form has no field rows: it prints at the grid's widths, unsaid
  // (it used to say the form could not be used and then print on it).
  EXPECT_EQ(heard, QStringList{});
  EXPECT_TRUE(ctl.strrtpTitleTempletFile().endsWith(QLatin1String("tdmxzh.rep")))
      << ctl.strrtpTitleTempletFile().toStdString();
  EXPECT_EQ(ctl.lngrtpFitRows(), 3) << "the form's rows a page";
  EXPECT_EQ(partner::PrePrintedLayout(partner::Side::Supplier, QStringLiteral("外币金额式")), 34);
  if (pages.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
  ASSERT_EQ(pages.size(), 6);
  EXPECT_TRUE(pages[0].contains(QStringLiteral("三栏明细账"))) << pages[0].toStdString();
  EXPECT_TRUE(pages[0].contains(QStringLiteral("宏远商贸"))) << pages[0].toStdString();
  EXPECT_TRUE(pages[5].contains(QStringLiteral("测试账套"))) << pages[5].toStdString();
  EXPECT_FALSE(pages[0].contains(QStringLiteral("摘要"))) << pages[0].toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, PartnerBatchWindowTest, kTestEngines, TestEngineName);

}  // namespace
