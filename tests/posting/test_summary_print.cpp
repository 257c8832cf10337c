// The account summary (科目汇总表) printed in both layouts: the two heading
// rows print as the window shows them, the captions over both rows (科目编码,
// 科目名称) and the group captions over their debit and credit columns
// (金额合计 over 借方 and 贷方), not only the lower row's 借方 and 贷方.
#include <functional>

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include "PostingFixture.h"
#include "outside/ui/ZwMainUi.h"
#include "posting/ui/frmPrintHz.h"
#include "posting/ui/frmPzhzCond.h"
#include "posting/ui/frmPzhzKm.h"
#include "posting/ui/frmPzhzZx.h"
#include "posting/ui/frmZYHZ.h"
#include "posting/ui/frmZYHZcon.h"
#include "posting/ui/frmpost1.h"
#include "support/PdfText.h"
#include "support/DrawnWhole.h"
#include "support/WholeOnOneSheet.h"

namespace {

using SummaryPrintTest = PostingTest;

TEST_F(SummaryPrintTest, BothHeadingRowsOfTheSummaryPrint) {
  if (!testpdf::HavePdfToText()) GTEST_SKIP() << "pdftotext is missing";
  AddVoucher(1, QStringLiteral("付"),
             {{.code = QStringLiteral("660201"), .md = 350, .dept = QStringLiteral("01")},
              {.code = QStringLiteral("1001"), .mc = 350}});
  auto cond = std::make_unique<frmPzhzCond>(Env(), &reporter_);
  cond->Option5->setChecked(true);  // posted and unposted vouchers
  ASSERT_TRUE(cond->Search().has_value());
  frmPzhzKm w(Env(), std::move(cond), &reporter_);
  w.Recompute();
  QTemporaryDir dir;
  const struct {
    bool amounts;
    const char* name;
    QStringList captions;
  } layouts[] = {{true, "amounts", {QStringLiteral("科目编码"), QStringLiteral("科目名称"), QStringLiteral("金额合计")}},
                 {false,
                  "full",
                  {QStringLiteral("科目编码"), QStringLiteral("科目名称"), QStringLiteral("外币名称"),
                   QStringLiteral("计量单位"), QStringLiteral("金额合计"), QStringLiteral("外币合计"),
                   QStringLiteral("数量合计")}}};
  for (const auto& layout : layouts) {
    SCOPED_TRACE(layout.name);
    const QString pdf = dir.filePath(QString::fromLatin1(layout.name) + QStringLiteral(".pdf"));
    qputenv("GL_PRINT_PDF_FILE", pdf.toLocal8Bit());
    w.ShowPrintDialog = [&](frmPrintHz& dlg) { dlg.Print(layout.amounts); };
    w.rPrint();
    qunsetenv("GL_PRINT_PDF_FILE");
    ASSERT_TRUE(QFile::exists(pdf)) << reporter_.LastText().toStdString();
    const QString artifacts = qEnvironmentVariable("GL_ARTIFACTS");
    if (!artifacts.isEmpty() && QDir().mkpath(artifacts)) {
      const QString kept = QDir(artifacts).filePath(QStringLiteral("summary_") + layout.name + QStringLiteral(".pdf"));
      QFile::remove(kept);
      QFile::copy(pdf, kept);
      testpdf::Picture(kept);
    }
    const QStringList pages = testpdf::PdfPageTexts(pdf);
    ASSERT_FALSE(pages.isEmpty());
    // The captions are looked for on every page the print makes.
    const QString all = pages.join(QLatin1Char('\n'));
    for (const QString& caption : layout.captions)
      EXPECT_TRUE(all.contains(caption)) << caption.toStdString() << "\n" << all.toStdString();
    EXPECT_TRUE(pages[0].contains(QStringLiteral("借方"))) << pages[0].toStdString();
    EXPECT_TRUE(pages[0].contains(QStringLiteral("350.00"))) << pages[0].toStdString();
  }
}

// Both layouts of the summary, the quantity and currency one of seventeen
// columns too, print on one sheet across with every caption and figure
// whole.
TEST_F(SummaryPrintTest, BothLayoutsPrintWholeOnOneSheetAcross) {
  if (!testpdf::HavePdfToText()) GTEST_SKIP() << "pdftotext is missing";
  AddVoucher(1, QStringLiteral("付"),
             {{.code = QStringLiteral("660201"), .md = 350, .dept = QStringLiteral("01")},
              {.code = QStringLiteral("1001"), .mc = 350}});
  auto cond = std::make_unique<frmPzhzCond>(Env(), &reporter_);
  cond->Option5->setChecked(true);
  ASSERT_TRUE(cond->Search().has_value());
  frmPzhzKm w(Env(), std::move(cond), &reporter_);
  w.Recompute();
  const QString artifacts = qEnvironmentVariable("GL_ARTIFACTS", QDir::tempPath());
  ASSERT_TRUE(QDir().mkpath(artifacts));
  for (const bool amounts : {true, false}) {
    SCOPED_TRACE(amounts ? "amounts" : "quantity and currency");
    const QString pdf = QDir(artifacts).filePath(amounts ? QStringLiteral("summary_whole_amounts.pdf")
                                                         : QStringLiteral("summary_whole_full.pdf"));
    QFile::remove(pdf);
    qputenv("GL_PRINT_PDF_FILE", pdf.toLocal8Bit());
    w.ShowPrintDialog = [&](frmPrintHz& dlg) { dlg.Print(amounts); };
    w.rPrint();
    qunsetenv("GL_PRINT_PDF_FILE");
    EXPECT_EQ(testpdf::WholeOnOneSheetFaults(pdf), QStringList()) << reporter_.LastText().toStdString();
  }
}

// The count line of the title ("日期:01.01-01.31 共N张凭证,其中作废凭证0张,
// 原始单据共N张") over a month of many vouchers of a unit of a long name, in
// both layouts: it prints whole in its centre box (smaller if need be),
// both of its ends inked, and clear of the unit's text beside it.
TEST_F(SummaryPrintTest, TheTitlesCountLineOfManyVouchersPrintsWhole) {
  if (!testpdf::HavePdfToText()) GTEST_SKIP() << "pdftotext is missing";
  for (int i = 0; i < 120; ++i)
    AddVoucher(1, QStringLiteral("付"),
               {{.code = QStringLiteral("660201"), .md = 350.0 + i, .dept = QStringLiteral("01")},
                {.code = QStringLiteral("1001"), .mc = 350.0 + i}},
               {}, QStringLiteral("王会计"), 12);
  // The demo set's unit, whose name is longer than the fixture's.
  Env().Options().SetUnitName(QStringLiteral("北京演示科技有限公司"));
  auto cond = std::make_unique<frmPzhzCond>(Env(), &reporter_);
  cond->Option5->setChecked(true);
  cond->Option2->setChecked(true);  // by date
  const QString year = QString::number(Env().Periods().Year());
  cond->txtStartDate->setText(year + QStringLiteral("-01-01"));
  cond->txtEndDate->setText(year + QStringLiteral("-01-31"));
  ASSERT_TRUE(cond->Search().has_value()) << reporter_.LastText().toStdString();
  frmPzhzKm w(Env(), std::move(cond), &reporter_);
  w.Recompute();
  ASSERT_TRUE(w.rqNo->text().contains(QStringLiteral("共120张凭证,其中作废凭证0张,原始单据共1440张")))
      << w.rqNo->text().toStdString();
  const QString artifacts = qEnvironmentVariable("GL_ARTIFACTS", QDir::tempPath());
  ASSERT_TRUE(QDir().mkpath(artifacts));
  for (const bool amounts : {true, false}) {
    SCOPED_TRACE(amounts ? "amounts" : "quantity and currency");
    const QString pdf = QDir(artifacts).filePath(amounts ? QStringLiteral("summary_count_amounts.pdf")
                                                         : QStringLiteral("summary_count_full.pdf"));
    QFile::remove(pdf);
    qputenv("GL_PRINT_PDF_FILE", pdf.toLocal8Bit());
    w.ShowPrintDialog = [&](frmPrintHz& dlg) { dlg.Print(amounts); };
    w.rPrint();
    qunsetenv("GL_PRINT_PDF_FILE");
    ASSERT_TRUE(QFile::exists(pdf)) << reporter_.LastText().toStdString();
    constexpr int kDpi = 500;
    const QImage page = testpdf::RenderedPage(pdf, 1, kDpi, pdf.chopped(4) + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());
    QList<testpdf::DrawnWord> line;
    double unit = 1e9;
    for (const testpdf::DrawnWord& word : testpdf::WordsWithBoxes(pdf)) {
      if (word.page != 1) continue;
      if (word.text.contains(QStringLiteral("张凭证")) || word.text.startsWith(QStringLiteral("日期"))) line << word;
      if (word.text.startsWith(QStringLiteral("单位"))) unit = std::min(unit, word.xMin);
    }
    ASSERT_EQ(line.size(), 2);
    for (const testpdf::DrawnWord& word : line) {
      EXPECT_TRUE(testpdf::InkAtBothEnds(page, word, kDpi)) << word.text.toStdString() << " is clipped";
      EXPECT_LT(word.xMax, unit) << word.text.toStdString() << " runs into the unit";
    }
    EXPECT_TRUE(line.last().text.endsWith(QStringLiteral("原始单据共1440张"))) << line.last().text.toStdString();
  }
}

// The texts of the PDF that `print` writes (kept under artifacts as `name`).
QString PrintedText(const QString& name, const std::function<void()>& print) {
  QTemporaryDir dir;
  const QString pdf = dir.filePath(name);
  qputenv("GL_PRINT_PDF_FILE", pdf.toLocal8Bit());
  print();
  qunsetenv("GL_PRINT_PDF_FILE");
  if (!QFile::exists(pdf)) return {};
  const QString artifacts = qEnvironmentVariable("GL_ARTIFACTS");
  if (!artifacts.isEmpty() && QDir().mkpath(artifacts)) {
    const QString kept = QDir(artifacts).filePath(name);
    QFile::remove(kept);
    QFile::copy(pdf, kept);
    testpdf::Picture(kept);
  }
  return testpdf::PdfPageTexts(pdf).join(QLatin1Char('\n'));
}

// The posting wizard's report (记账报告) printed from its second step: the
// same two heading rows; it printed only 借方 and 贷方 under empty cells.
TEST_F(SummaryPrintTest, BothHeadingRowsOfThePostingReportPrint) {
  if (!testpdf::HavePdfToText()) GTEST_SKIP() << "pdftotext is missing";
  AddVoucher(1, QStringLiteral("转"),
             {{.code = QStringLiteral("660201"), .md = 420, .dept = QStringLiteral("01")},
              {.code = QStringLiteral("4001"), .mc = 420}});
  frmpost1 w(Env(), QStringLiteral("演示主管"), &reporter_);
  ASSERT_TRUE(w.CreateData());
  w.cmdSelectAll->click();
  w.cmdNext->click();
  ASSERT_EQ(w.Page, 1) << reporter_.LastText().toStdString();
  const QString all = PrintedText(QStringLiteral("posting_report.pdf"), [&w] { w.PrintReport(1); });
  for (const char* caption : {"科目编码", "科目名称", "外币名称", "数量单位", "金额合计", "外币合计", "数量合计"})
    EXPECT_TRUE(all.contains(QString::fromUtf8(caption))) << caption << "\n" << all.toStdString();
  EXPECT_TRUE(all.contains(QStringLiteral("借方"))) << all.toStdString();
  EXPECT_TRUE(all.contains(QStringLiteral("420.00"))) << all.toStdString();
}

// The special detail (专项) and the digest summary (摘要汇总) print their two
// heading rows too: the group captions over 借方 and 贷方 were left out.
TEST_F(SummaryPrintTest, BothHeadingRowsOfTheSpecialDetailAndTheDigestSummaryPrint) {
  if (!testpdf::HavePdfToText()) GTEST_SKIP() << "pdftotext is missing";
  AddVoucher(1, QStringLiteral("付"),
             {{.code = QStringLiteral("660201"), .md = 350, .dept = QStringLiteral("01"), .digest = QStringLiteral("差旅费报销")},
              {.code = QStringLiteral("1001"), .mc = 350}});
  auto cond = std::make_unique<frmPzhzCond>(Env(), &reporter_);
  cond->Option5->setChecked(true);  // posted and unposted vouchers
  cond->txtEndKmgrade->setText(QStringLiteral("2"));
  ASSERT_TRUE(cond->Search().has_value());
  frmPzhzKm summary(Env(), std::move(cond), &reporter_);
  summary.ShowChild = [](QWidget*) {};
  summary.Recompute();
  ASSERT_TRUE(summary.rFind(QStringLiteral("660201")));
  std::unique_ptr<QWidget> detail(summary.rEspecial());
  auto* zx = qobject_cast<frmPzhzZx*>(detail.get());
  ASSERT_NE(zx, nullptr) << reporter_.LastText().toStdString();
  const QString special = PrintedText(QStringLiteral("special_detail.pdf"), [zx] { zx->PrintDetail(1); });
  for (const char* caption : {"科目及专项编码", "金额合计", "外币合计", "数量合计", "借方", "350.00"})
    EXPECT_TRUE(special.contains(QString::fromUtf8(caption))) << caption << "\n" << special.toStdString();

  auto zyCond = std::make_unique<frmZYHZcon>(Env(), &reporter_);
  zyCond->txtKm->setText(QStringLiteral("6602"));
  zyCond->txtZyLen->setText(QStringLiteral("2"));
  ASSERT_TRUE(zyCond->Confirm().has_value()) << reporter_.LastText().toStdString();
  frmZYHZ digests(Env(), std::move(zyCond), &reporter_);
  digests.LoadData();
  const QString digest = PrintedText(QStringLiteral("digest_summary.pdf"), [&digests] { digests.rPrint(1); });
  for (const char* caption : {"摘要", "期初余额", "本期发生", "期末余额", "借方", "差旅", "350.00"})
    EXPECT_TRUE(digest.contains(QString::fromUtf8(caption))) << caption << "\n" << digest.toStdString();
}

}  // namespace
