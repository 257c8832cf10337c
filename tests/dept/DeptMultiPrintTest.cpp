// 打印部门多栏账: the batch of the departments of a parent account printed
// into one PDF (each department under its own heading, one that does not
// qualify left out, unposted lines never), a chosen department alone, and
// the window's refusals as a table.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>

#include "DeptMultiFixture.h"
#include "books/DigestTails.h"
#include "dept/ui/frmBmDlPrn.h"
#include "multicol/DlEngine.h"
#include "multicol/ui/DlPrint.h"
#include "support/MessageRecorder.h"
#include "support/PdfText.h"
#include "support/PrintWidths.h"
#include "support/WholeOnOneSheet.h"

namespace {

class DeptMultiPrintTest : public DeptMultiFixture {
 protected:
  void SetUp() override {
    DeptMultiFixture::SetUp();
    Env().Options().SetDatOutStl(false);
    Env().Options().SetMnyMulPrnLn(40);
    // A folder per test: the engines' runs go side by side.
    QString name = QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
    folder_ = testpdf::ArtifactFolder(QStringLiteral("dept_dl_print/") + name.replace(QLatin1Char('/'), QLatin1Char('_')));
  }
  // 后勤部 holds an opening of 办公费 and never moves.
  void LogisticsOpening() { Pair(QStringLiteral("660201"), QStringLiteral("04"), 5000, {}); }
  // The window over the months, every page printed.
  void Months(dept::frmBmDlPrn& w, int m1, int m2) {
    w.cboMonthStart->setCurrentText(Env().Periods().MonthText(m1 - 1));
    w.cboMonthEnd->setCurrentText(Env().Periods().MonthText(m2 - 1));
    w.chkLastPage->setChecked(true);
  }
  QString Pdf(const QString& name) const { return QDir(folder_).filePath(name); }
  QString folder_;
};

// A department's heading line.
QRegularExpression Dept(const QString& name) { return QRegularExpression(QStringLiteral("部门:") + name); }

// The page texts that hold `text`.
int PagesWith(const QStringList& pages, const QRegularExpression& text) {
  int n = 0;
  for (const QString& p : pages) n += p.contains(text) ? 1 : 0;
  return n;
}

TEST_P(DeptMultiPrintTest, EveryQualifyingDepartmentPrintsIntoOneDocument) {
  if (!testpdf::HavePdfToText()) GTEST_SKIP() << "pdftotext is missing";
  LogisticsOpening();
  dept::frmBmDlPrn w(Env());
  ASSERT_GE(w.cboKm->count(), 1);
  EXPECT_TRUE(w.cboKm->currentText().startsWith(QStringLiteral("6602 "))) << w.cboKm->currentText().toStdString();
  Months(w, 1, 3);
  w.opt2->setChecked(true);  // 金额分析
  const QString pdf = Pdf(QStringLiteral("all.pdf"));
  w.SetPdfOutput(pdf);
  w.show();
  w.grab().save(Pdf(QStringLiteral("frmBmDlPrn.png")));
  MessageRecorder messages;
  const basPrnUse::DlBatchResult out = w.Run(books::PrintMode::Print);
  ASSERT_TRUE(out.printed) << messages.Texts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(out.code, 0);
  EXPECT_EQ(messages.Texts(), QStringList());
  EXPECT_TRUE(w.isEnabled());
  EXPECT_TRUE(w.lblInfo->text().isEmpty());
  const QStringList pages = testpdf::PdfPageTexts(pdf);
  ASSERT_FALSE(pages.isEmpty());
  const QString all = pages.join(QLatin1Char('\n'));
  for (const char* text : {"上级科目:管理费用(6602)", "办公费", "差旅费",
                           "月份:", "本币名称:", "制表:", "打印日期:"})
    EXPECT_TRUE(all.contains(QString::fromUtf8(text).normalized(QString::NormalizationForm_KC)))
        << text << "\n"
        << all.toStdString();
  // Each department on pages of its own, 行政部 first (by code).
  EXPECT_GT(PagesWith(pages, Dept(QStringLiteral("行政部"))), 0);
  EXPECT_GT(PagesWith(pages, Dept(QStringLiteral("财务部"))), 0);
  for (const QString& p : pages)
    EXPECT_FALSE(p.contains(Dept(QStringLiteral("行政部"))) && p.contains(Dept(QStringLiteral("财务部"))));
  EXPECT_TRUE(pages.first().contains(Dept(QStringLiteral("行政部"))));
  // 行政部's January: 100.00 office and 40.00 travel; February's return of
  // 20.00; 财务部's 70.00 in February. The unposted March line never shows.
  QString admin, finance;
  for (const QString& p : pages) (p.contains(Dept(QStringLiteral("行政部"))) ? admin : finance) += p;
  for (const char* figure : {"100.00", "40.00", "20.00", "办公用品", "出差", "退回"})
    EXPECT_TRUE(admin.contains(QString::fromUtf8(figure))) << figure << "\n" << admin.toStdString();
  EXPECT_TRUE(finance.contains(QStringLiteral("70.00"))) << finance.toStdString();
  EXPECT_TRUE(finance.contains(QStringLiteral("财务办公"))) << finance.toStdString();
  EXPECT_FALSE(all.contains(QStringLiteral("未记账")));
  // 后勤部 has an opening and no movement: left out unless asked for.
  EXPECT_FALSE(all.contains(QStringLiteral("后勤部")));
  testpdf::Picture(pdf);

  // (余额分析: an opening alone makes no row of the amounts.)
  w.chkHaveQc->setChecked(true);
  w.opt1->setChecked(true);
  const QString withOpening = Pdf(QStringLiteral("opening.pdf"));
  w.SetPdfOutput(withOpening);
  ASSERT_TRUE(w.Run(books::PrintMode::Print).printed) << messages.Texts().join(QLatin1Char('|')).toStdString();
  const QStringList again = testpdf::PdfPageTexts(withOpening);
  EXPECT_GT(PagesWith(again, Dept(QStringLiteral("后勤部"))), 0);
  EXPECT_TRUE(again.join(QString()).contains(QStringLiteral("50.00")));
  EXPECT_EQ(messages.Texts(), QStringList());
}

// With the account set's default print widths (摘要 forty characters) each
// department's ledger used to take a sheet a figure column, on portrait
// paper; a page is one sheet across now, the summary taking what the
// figures leave, and each department's pages are numbered from 1.
TEST_P(DeptMultiPrintTest, WithTheDefaultWidthsEachPageIsOneSheetAcross) {
  if (!testpdf::HavePdfToText()) GTEST_SKIP() << "pdftotext is missing";
  const DefaultPrintWidths widths(Env().Options());
  dept::frmBmDlPrn w(Env());
  Months(w, 1, 3);
  w.opt2->setChecked(true);
  const QString pdf = Pdf(QStringLiteral("default_widths.pdf"));
  w.SetPdfOutput(pdf);
  MessageRecorder messages;
  const basPrnUse::DlBatchResult out = w.Run(books::PrintMode::Print);
  ASSERT_TRUE(out.printed) << messages.Texts().join(QLatin1Char('|')).toStdString();
  const QStringList pages = testpdf::PdfPageTexts(pdf);
  ASSERT_EQ(pages.size(), out.pages);
  ASSERT_EQ(pages.size(), 2);  // 行政部 and 财务部, a page each
  EXPECT_EQ(
      testpdf::SheetFaults(pages, {QStringLiteral("摘要"), QStringLiteral("借方"), QStringLiteral("贷方"),
                                   QStringLiteral("余额"), QStringLiteral("办公费"), QStringLiteral("差旅费"),
                                   QStringLiteral("本月合计")}),
      QStringList());
  EXPECT_EQ(testpdf::PageNumbers(pages), (QList<int>{1, 1}));
  testpdf::Picture(pdf);
}

// A department's page under the default widths: its captions (方向 over
// its narrow column, 差旅费(660202) over its figures) print on one line at
// the heading's size, every word whole, one sheet across.
TEST_P(DeptMultiPrintTest, ADepartmentsPageHasItsCaptionsWholeAtTheirSize) {
  if (!testpdf::HavePdfToText()) GTEST_SKIP() << "pdftotext is missing";
  const DefaultPrintWidths widths(Env().Options());
  dept::frmBmDlPrn w(Env());
  Months(w, 1, 3);
  w.opt2->setChecked(true);
  w.txtDept->setText(QStringLiteral("01"));
  const QString pdf = Pdf(QStringLiteral("captions.pdf"));
  w.SetPdfOutput(pdf);
  MessageRecorder messages;
  ASSERT_TRUE(w.Run(books::PrintMode::Print).printed) << messages.Texts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(testpdf::WholeOnOneSheetFaults(pdf, {QStringLiteral("方向"), QStringLiteral("差旅费(660202)"),
                                                 QStringLiteral("办公费(660201)"), QStringLiteral("借方"),
                                                 QStringLiteral("贷方"), QStringLiteral("余额")})
                .join(QLatin1Char('|'))
                .toStdString(),
            "");
  testpdf::Picture(pdf);
}

// A chosen department prints its one ledger under its name.
TEST_P(DeptMultiPrintTest, AChosenDepartmentPrintsAlone) {
  if (!testpdf::HavePdfToText()) GTEST_SKIP() << "pdftotext is missing";
  dept::frmBmDlPrn w(Env());
  Months(w, 1, 3);
  w.txtDept->setText(QStringLiteral("02"));
  const QString pdf = Pdf(QStringLiteral("one.pdf"));
  w.SetPdfOutput(pdf);
  MessageRecorder messages;
  ASSERT_TRUE(w.Run(books::PrintMode::Print).printed) << messages.Texts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(w.txtDept->text(), QStringLiteral("财务部"));
  const QString all = testpdf::PdfPageTexts(pdf).join(QLatin1Char('\n'));
  EXPECT_TRUE(all.contains(Dept(QStringLiteral("财务部")))) << all.toStdString();
  EXPECT_TRUE(all.contains(QStringLiteral("70.00")));
  EXPECT_FALSE(all.contains(QStringLiteral("行政部")));
}

// 后勤部 with its sections 仓储科 and 保安科: chosen, it is one ledger under its
// own name taking in both; with the box empty each section prints alone.
TEST_P(DeptMultiPrintTest, AParentDepartmentIsOneLedgerOfItsSections) {
  if (!testpdf::HavePdfToText()) GTEST_SKIP() << "pdftotext is missing";
  set_->withDepartment(QStringLiteral("0401"), QStringLiteral("仓储科"))
      .withDepartment(QStringLiteral("0402"), QStringLiteral("保安科"));
  Line(1, 8, 3, QStringLiteral("660201"), QStringLiteral("0401"), 3000, 0, QStringLiteral("仓储"));
  Line(1, 9, 4, QStringLiteral("660202"), QStringLiteral("0402"), 6000, 0, QStringLiteral("保安值勤"));
  Pair(QStringLiteral("660201"), QStringLiteral("0401"), 0, {{1, {3000, 0}}});
  Pair(QStringLiteral("660202"), QStringLiteral("0402"), 0, {{1, {6000, 0}}});
  MessageRecorder messages;
  dept::frmBmDlPrn w(Env());
  Months(w, 1, 3);
  w.txtDept->setText(QStringLiteral("后勤部"));
  w.SetPdfOutput(Pdf(QStringLiteral("parent.pdf")));
  ASSERT_TRUE(w.Run(books::PrintMode::Print).printed) << messages.Texts().join(QLatin1Char('|')).toStdString();
  const QStringList parent = testpdf::PdfPageTexts(Pdf(QStringLiteral("parent.pdf")));
  const QString one = parent.join(QLatin1Char('\n'));
  EXPECT_GT(PagesWith(parent, Dept(QStringLiteral("后勤部"))), 0) << one.toStdString();
  EXPECT_EQ(PagesWith(parent, Dept(QStringLiteral("仓储科"))), 0);
  EXPECT_EQ(PagesWith(parent, Dept(QStringLiteral("保安科"))), 0);
  for (const char* text : {"仓储", "保安值勤", "30.00", "60.00"})
    EXPECT_TRUE(one.contains(QString::fromUtf8(text))) << text << "\n" << one.toStdString();

  w.txtDept->clear();
  w.SetPdfOutput(Pdf(QStringLiteral("sections.pdf")));
  ASSERT_TRUE(w.Run(books::PrintMode::Print).printed) << messages.Texts().join(QLatin1Char('|')).toStdString();
  const QStringList sections = testpdf::PdfPageTexts(Pdf(QStringLiteral("sections.pdf")));
  EXPECT_EQ(PagesWith(sections, Dept(QStringLiteral("后勤部"))), 0);
  EXPECT_GT(PagesWith(sections, Dept(QStringLiteral("仓储科"))), 0);
  EXPECT_GT(PagesWith(sections, Dept(QStringLiteral("保安科"))), 0);
  EXPECT_EQ(messages.Texts(), QStringList());
}

TEST_P(DeptMultiPrintTest, TheWindowsRefusals) {
  const struct {
    const char* dept;
    int m1, m2;
    const char* message;  // "" prints
  } cases[] = {
      {"不存在", 1, 3, "部门非法！"},
      {"财务部", 3, 3, "没有可打印的数据！"},  // no movement from March
      {"", 3, 3, "没有可打印的数据！"},        // only an unposted line in March
      {"后勤部", 1, 3, "没有可打印的数据！"},  // an opening alone
      {"行政部", 1, 3, ""},
  };
  LogisticsOpening();
  for (const auto& c : cases) {
    dept::frmBmDlPrn w(Env());
    Months(w, c.m1, c.m2);
    w.txtDept->setText(QString::fromUtf8(c.dept));
    w.SetPdfOutput(Pdf(QStringLiteral("refusal.pdf")));
    MessageRecorder messages;
    const bool printed = w.Run(books::PrintMode::Print).printed;
    const QString expected = QString::fromUtf8(c.message);
    EXPECT_EQ(printed, expected.isEmpty()) << c.dept;
    EXPECT_EQ(messages.Texts(), expected.isEmpty() ? QStringList() : QStringList{expected}) << c.dept;
    EXPECT_TRUE(w.isEnabled()) << c.dept;
  }
  // Pages numbered by the year: the opening box is off and locked.
  Env().Options().SetDatOutStl(true);
  dept::frmBmDlPrn byYear(Env());
  EXPECT_FALSE(byYear.chkHaveQc->isEnabled());
  byYear.chkAllNone->click();
  EXPECT_TRUE(byYear.chkHaveQc->isChecked());
  EXPECT_TRUE(byYear.chkLastPage->isChecked());
  EXPECT_FALSE(byYear.chkHaveQc->isEnabled());
  // A set without department sub-accounts opens no window.
  conn().Execute(QStringLiteral("UPDATE code SET bdept = 0"));
  MessageRecorder messages;
  dept::ShowBmDlPrn(Env(), nullptr);
  EXPECT_EQ(messages.Texts(), QStringList{dept::kNoDlPrnAccounts});
}

// A batch handed a composer that read nothing ahead reads the account's
// items and names itself before the departments' lines stream: a look-up
// while a server's stream is open loaded the rest of it into memory first.
// The summaries show their tails all the same.
TEST_P(DeptMultiPrintTest, TheBatchAsksNothingWhileTheLinesStream) {
  if (!testpdf::HavePdfToText()) GTEST_SKIP() << "pdftotext is missing";
  books::DigestTails::Options on{};
  on[books::DigestTails::kDept] = true;
  basDLZ::DlLedger ledger(Env().Conn());
  ASSERT_TRUE(ledger.InitDlCols(basDLZ::DlMode::Dept, QStringLiteral("6602"), true));
  ledger.InitDlGrid(basDLZ::DlWidths::OfPrintOptions(), std::nullopt, set_->year());
  basPrnUse::DlBatchRequest r;
  r.kind = basDLZ::DlPrintKind::Dept;
  r.startMonth = 1;
  r.endMonth = 3;
  r.printPartialLast = true;
  r.digest = books::DigestTails::WithOptions(Env(), on);
  r.pdf = Pdf(QStringLiteral("tails.pdf"));
  MessageRecorder messages;
  const int before = Env().Conn().StreamsReadAhead();
  ASSERT_TRUE(basPrnUse::PrintDlBatch(Env(), ledger, r).printed)
      << messages.Texts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(Env().Conn().StreamsReadAhead(), before);
  const QString all = testpdf::PdfPageTexts(r.pdf).join(QLatin1Char('\n'));
  for (const char* digest : {"办公用品_行政部", "出差_行政部", "退回_行政部", "财务办公_财务部"})
    EXPECT_TRUE(all.contains(QString::fromUtf8(digest))) << digest << "\n" << all.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, DeptMultiPrintTest, kTestEngines, TestEngineName);

}  // namespace
