// The department detail-ledger windows offscreen: opened from their menu
// (the condition dialog answered) and from a drill (filled without it),
// their voucher and general-ledger drills, a window print and the batch
// print as one PDF read back.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "../books/PdfText.h"
#include "DeptDetailFixture.h"
#include "bookframe/LedgerWindows.h"
#include "bookframe/TdPaper.h"
#include "bookframe/mdlBmXmLaunch.h"
#include "books/DigestTails.h"
#include "books/PrintSpool.h"
#include "books/ui/FrozenColumns.h"
#include "books/ui/ZzSavedConds.h"
#include "dept/DeptDetailConditions.h"
#include "dept/ui/frmBmMxzBook.h"
#include "dept/ui/frmBmMxzOpen.h"
#include "dept/ui/frmBmSLMxzPrn.h"
#include "outside/LoginSession.h"
#include "outside/ZwMainCommon.h"
#include "outside/ui/ZwMainPads.h"
#include "outside/ui/ZwMainTasks.h"
#include "printctl/TablePrintControl.h"
#include "support/BatchWindowRuns.h"
#include "support/DetailBookTest.h"
#include "support/EmptyAccounts.h"
#include "support/MessageRecorder.h"
#include "support/ModalAnswer.h"
#include "support/PdfText.h"
#include "support/PreviewWatch.h"
#include "support/PrintWidths.h"
#include "support/ProgramLogin.h"
#include "support/SamePages.h"
#include "support/ShownShot.h"

namespace {

using dept::DeptDetailBook;
using dept::frmBmMxzBook;

// The pages of a PDF as text.
QStringList Pages(const QString& pdf) { return bookstest::PdfPageTexts(pdf); }
bool Shows(const QString& page, const QString& text) {
  return page.contains(text.normalized(QString::NormalizationForm_KC));
}

class DeptDetailWindowTest
    : public detailbook::DetailBookTest<DeptDetailFixture, frmBmMxzBook, DeptDetailBook,
                                        dept::RegisterDeptDetailWindows> {
 protected:
  DeptDetailWindowTest()
      : DetailBookTest({DeptDetailBook::ByAccount, DeptDetailBook::ByDept, DeptDetailBook::ThreeColumn}) {}
  void Year() override { DeptYear(); }
  // The batch on 122102 over the quarter, openings too.
  static void Quarter(dept::frmBmSLMxzPrn& dlg) {
    dlg.cboKm->setCurrentIndex(dlg.cboKm->findText(QStringLiteral("122102"), Qt::MatchStartsWith));
    ASSERT_GT(dlg.cboKm->currentIndex(), 0);
    dlg.cboMonthStart->setCurrentIndex(dlg.cboMonthStart->findData(1));
    dlg.cboMonthEnd->setCurrentIndex(dlg.cboMonthEnd->findData(3));
    dlg.chkHaveQc->setChecked(true);
  }
  // The window's picture once it is up and active (ShownShot.h).
  static void Shot(QWidget* w, const QString& name) {
    const QString file = QDir(qEnvironmentVariable("GL_ARTIFACTS")).filePath(name);
    EXPECT_TRUE(SaveShownShot(w, file)) << file.toStdString();
  }
  static frmBmMxzBook* OpenBook(const char* launcher, const QVariantMap& args, DeptDetailBook book) {
    return detailbook::OpenBook<frmBmMxzBook>(launcher, args, book);
  }
  static QString GridRow(frmBmMxzBook& w, int r) { return detailbook::GridRow(w, r, dept::bmmxz::kColumns); }
};

// The menu items of the three books and the batch are there once the
// windows are registered; 三栏式明细账 opens over its answered dialog.
TEST_P(DeptDetailWindowTest, TheMenuOpensTheThreeColumnBookOverItsDialog) {
  for (const char* bar : {"barBMKMMXZ", "barBMBMMXZ", "barBMSLMXZ", "barDYBMSLMXZ"}) {
    const mdlBmXm::Launcher* l = mdlBmXm::LauncherOf(QLatin1String(bar));
    ASSERT_NE(l, nullptr) << bar;
    EXPECT_TRUE(LedgerWindows::IsAvailable(l->Name())) << bar;
  }
  ASSERT_TRUE(ZwMain::CheckTask(QStringLiteral("GL110203"), -1));
  auto answer = WhenShows<dept::frmBmMxzCon>([](dept::frmBmMxzCon* dlg) {
    EXPECT_TRUE(dlg->SelectAccount(QStringLiteral("660201")));
    dlg->txtBm->setText(QStringLiteral("销售部"));
    dlg->CboMonth1->setCurrentIndex(dlg->CboMonth1->findData(2));
    dlg->CboMonth2->setCurrentIndex(dlg->CboMonth2->findData(3));
    dlg->chkInclude->setChecked(true);
    // A refusal's box comes at once, inside Confirm.
    auto refusal = WhenShows<QMessageBox>([](QMessageBox* box) {
      ADD_FAILURE() << "refused: " << box->windowTitle().toStdString() << ": " << box->text().toStdString();
      box->close();
    });
    if (dlg->Confirm())
      dlg->accept();
    else
      dlg->reject();
  });
  RecordingReporter reporter;
  ASSERT_TRUE(LedgerWindows::Open(QStringLiteral("部门三栏明细账"), {{QStringLiteral("funcId"), QStringLiteral("GL110203")}},
                                  reporter));
  EXPECT_TRUE(answer->shown);
  frmBmMxzBook* w = frmBmMxzBook::OpenWindow(DeptDetailBook::ThreeColumn);
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->Model().rowCount(), 8);
  EXPECT_EQ(GridRow(*w, 5), QStringLiteral("3|03|28|付-0002|660201|办公费||03|销售部|*未记账|||||6.00||||借|||||316.00"));
  EXPECT_EQ(w->Conditions().txtBm->text(), QStringLiteral("销售部"));
  EXPECT_TRUE(w->Grid()->isColumnHidden(dept::bmmxz::kCode)) << "the three-column book hides the pair's columns";
  EXPECT_FALSE(w->Grid()->isColumnHidden(dept::bmmxz::kDigest));
  Shot(w, QStringLiteral("dept_slmxz.png"));
  // 锁定: the columns up to the digest stay in view, whatever the format or
  // widths do afterwards; pressed again, month, day and voucher only.
  auto* frozen = w->Grid()->findChild<books::FrozenColumns*>();
  QAction* lock = w->findChild<QAction*>(QStringLiteral("锁定"));
  ASSERT_NE(frozen, nullptr);
  ASSERT_NE(lock, nullptr);
  EXPECT_EQ(frozen->Count(), dept::bmmxz::kVoucher + 1);
  lock->trigger();
  EXPECT_EQ(frozen->Count(), dept::bmmxz::kDigest + 1);
  w->ApplyFormat(QStringLiteral("数量金额式"));
  w->rRestore();
  EXPECT_EQ(frozen->Count(), dept::bmmxz::kDigest + 1);
  EXPECT_FALSE(frozen->View()->isColumnHidden(dept::bmmxz::kDigest));
  Shot(w, QStringLiteral("dept_slmxz_locked.png"));
  lock->trigger();
  EXPECT_EQ(frozen->Count(), dept::bmmxz::kVoucher + 1);
  w->ApplyFormat(QStringLiteral("金额式"));
  // 摘要 with the department: a line of 销售部 names its group.
  books::DigestTails::Options options{};
  options[books::DigestTails::kDept] = true;
  w->Model().SetDigestTails(books::DigestTails::WithOptions(*ZwMain::gLedgerEnv, options));
  EXPECT_EQ(w->Model().Cell(1, dept::bmmxz::kDigest), QStringLiteral("复印_销售二组"));
  // Another department chosen in the window: the same account and months.
  w->RefGridBm->setText(QStringLiteral("销售一组"));
  w->Rechoose();
  ASSERT_EQ(w->Model().rowCount(), 4);
  EXPECT_EQ(GridRow(*w, 0), QStringLiteral("||||660201|办公费||0301|销售一组|期初余额|||||||||借|||||200.00"));
  EXPECT_EQ(w->RefGridBm->text(), QStringLiteral("销售一组"));
}

// A drill opens 部门科目明细账 filled, in the format it asks; the window's
// drills hand its keys and conditions on.
TEST_P(DeptDetailWindowTest, ADrillOpensTheBookFilledAndItsDrillsHandOnTheirKeys) {
  RecordingReporter reporter;
  ASSERT_TRUE(LedgerWindows::Open(QStringLiteral("部门科目明细账"),
                                  {{QStringLiteral("SelKmCode"), QStringLiteral("122102")},
                                   {QStringLiteral("m1"), 1},
                                   {QStringLiteral("m2"), 3},
                                   {QStringLiteral("Include"), false},
                                   {QStringLiteral("bookFormat"), QStringLiteral("金额式")}},
                                  reporter));
  frmBmMxzBook* w = frmBmMxzBook::OpenWindow(DeptDetailBook::ByAccount);
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->Model().rowCount(), 18);
  EXPECT_EQ(GridRow(*w, 11), QStringLiteral("||||||||科目合计|上年结转|||||||||贷|||||50.00"));
  EXPECT_TRUE(w->Grid()->isColumnHidden(dept::bmmxz::kName)) << "by account the account columns are hidden";
  EXPECT_FALSE(w->Grid()->isColumnHidden(dept::bmmxz::kDeptName));
  // The narrow date columns show their own captions whole on screen.
  EXPECT_EQ(w->Model().headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("月"));
  EXPECT_EQ(w->Model().headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("日"));
  Shot(w, QStringLiteral("dept_kmmxz.png"));
  // Another account chosen in the window: its departments, the same months.
  w->cboKm->setCurrentIndex(w->cboKm->findText(QStringLiteral("6001"), Qt::MatchStartsWith));
  w->Rechoose();
  EXPECT_EQ(w->Model().rowCount(), 11) << "财务部's six rows and the account's five";
  w->cboKm->setCurrentIndex(w->cboKm->findText(QStringLiteral("122102"), Qt::MatchStartsWith));
  w->Rechoose();
  ASSERT_EQ(w->Model().rowCount(), 18);

  QVariantMap voucher;
  LedgerWindows::Register(LedgerWindows::kVoucher, [&voucher](const QVariantMap& args, QObject*) { voucher = args; });
  w->Grid()->setCurrentIndex(w->Model().index(1, dept::bmmxz::kDigest));
  ASSERT_TRUE(w->DrillVoucher());
  const LedgerWindows::VoucherKeys keys = LedgerWindows::VoucherKeysOf(voucher);
  EXPECT_EQ(keys.funcId, QStringLiteral("GL110201"));
  EXPECT_EQ(keys.iperiod, 1);
  EXPECT_EQ(keys.csign, QStringLiteral("付"));
  EXPECT_EQ(keys.inoId, 1);
  EXPECT_EQ(keys.ibook, 1);
  w->Grid()->setCurrentIndex(w->Model().index(2, dept::bmmxz::kDigest));
  QString said;
  auto box = WhenRefShows([&said](QWidget* m) {
    if (auto* b = qobject_cast<QMessageBox*>(m)) said = b->text();
    m->close();
  });
  EXPECT_FALSE(w->DrillVoucher()) << "a month total has no voucher";
  EXPECT_EQ(said, QStringLiteral("请把光标定位到有发生的行."));

  QVariantMap general;
  LedgerWindows::Register(QStringLiteral("部门科目总账"), [&general](const QVariantMap& args, QObject*) { general = args; });
  w->DrillGeneral();
  EXPECT_EQ(general.value(QStringLiteral("SelKmCode")).toString(), QStringLiteral("122102"));
  EXPECT_EQ(general.value(QStringLiteral("m1")).toInt(), 1);
  EXPECT_EQ(general.value(QStringLiteral("m2")).toInt(), 3);
  EXPECT_FALSE(general.value(QStringLiteral("Include")).toBool());
  EXPECT_EQ(general.value(QStringLiteral("bookFormat")).toString(), QStringLiteral("金额式"));
  EXPECT_TRUE(general.contains(QStringLiteral("sBm1")));
}

// 部门明细账 switches its account names and prints into a PDF: its title,
// department and figures.
TEST_P(DeptDetailWindowTest, TheDepartmentBookPrints) {
  frmBmMxzBook* w = OpenBook(
      "部门明细账",
      {{QStringLiteral("SelBmCode"), QStringLiteral("02")}, {QStringLiteral("m1"), 1}, {QStringLiteral("m2"), 3}},
      DeptDetailBook::ByDept);
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->Model().rowCount(), 7);
  Shot(w, QStringLiteral("dept_bmmxz.png"));
  // 转换 shows the English names in the account column's place, and back.
  w->SwitchNames();
  EXPECT_TRUE(w->Grid()->isColumnHidden(dept::bmmxz::kName));
  EXPECT_FALSE(w->Grid()->isColumnHidden(dept::bmmxz::kNameEngl));
  w->SwitchNames();
  EXPECT_FALSE(w->Grid()->isColumnHidden(dept::bmmxz::kName));
  EXPECT_TRUE(w->Grid()->isColumnHidden(dept::bmmxz::kNameEngl));
  const QString pdf = QDir(qEnvironmentVariable("GL_ARTIFACTS")).filePath(QStringLiteral("dept_bmmxz.pdf"));
  QFile::remove(pdf);
  TablePrintControl ctl;
  ctl.SetPdfOutput(pdf);
  ASSERT_TRUE(w->Print(false, &ctl));
  const QStringList pages = Pages(pdf);
  if (pages.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
  EXPECT_TRUE(Shows(pages[0], QStringLiteral("部门明细账"))) << pages[0].toStdString();
  EXPECT_TRUE(Shows(pages[0], QStringLiteral("财务部"))) << pages[0].toStdString();
  EXPECT_TRUE(Shows(pages[0], QStringLiteral("退货"))) << pages[0].toStdString();
}

// The batch prints every qualifying ledger into one document: 行政部 with
// its lines and 财务部 with its opening alone, each from its page 1.
TEST_P(DeptDetailWindowTest, TheBatchPrintIsOneDocument) {
  // Landscape pages hold the amount format's columns side by side.
  samepages::SaveLandscape(*ZwMain::gLedgerEnv, QStringLiteral("GLBmMxzJe"));
  dept::frmBmSLMxzPrn dlg(*ZwMain::gLedgerEnv);
  Quarter(dlg);
  dlg.resize(520, 420);
  dlg.show();
  Shot(&dlg, QStringLiteral("dept_slmxzprn.png"));
  const QString pdf = QDir(qEnvironmentVariable("GL_ARTIFACTS")).filePath(QStringLiteral("dept_slmxzprn.pdf"));
  QFile::remove(pdf);
  TablePrintControl ctl;
  ctl.SetPdfOutput(pdf);
  const dept::BatchOutcome out = dlg.RunBatch(false, &ctl);
  EXPECT_EQ(out.end, dept::BatchEnd::Printed) << out.message.toStdString();
  EXPECT_EQ(out.ledgers, 2);
  // 预览 shows the first ledger, the batch held while the preview is open
  // (its grid and heading tables go when the ledger's step returns).
  PrintUi ui(&dlg);
  TablePrintControl shown;
  shown.SetUi(&ui);
  const SeenPreview seen = PressPreview(
      [&] { dlg.RunBatch(true, &shown); },
      QDir(qEnvironmentVariable("GL_ARTIFACTS")).filePath(QStringLiteral("dept_slmxzprn_preview.png")));
  EXPECT_TRUE(seen.came) << "no preview while the batch ran";
  EXPECT_TRUE(seen.visible);
  EXPECT_EQ(seen.Pages(), 1) << seen.pane.toStdString();
  const QStringList pages = Pages(pdf);
  if (pages.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
  ASSERT_EQ(pages.size(), 2);
  EXPECT_TRUE(Shows(pages[0], QStringLiteral("部门：行政部"))) << pages[0].toStdString();
  EXPECT_TRUE(Shows(pages[0], QStringLiteral("还款"))) << pages[0].toStdString();
  EXPECT_TRUE(Shows(pages[1], QStringLiteral("部门：财务部"))) << pages[1].toStdString();
  EXPECT_TRUE(Shows(pages[1], QStringLiteral("上年结转"))) << pages[1].toStdString();
  EXPECT_TRUE(Shows(pages[1], QStringLiteral("第1页"))) << "each ledger is numbered as a book of its own: "
                                                      << pages[1].toStdString();
}

// The window keeps its size through its runs: the progress line (the
// account and the department) and the stop button shown while a run goes
// widened it, and it stayed wider after the run, growing with each.
TEST_P(DeptDetailWindowTest, TheBatchWindowKeepsItsSizeThroughItsRuns) {
  dept::frmBmSLMxzPrn dlg(*ZwMain::gLedgerEnv);
  Quarter(dlg);
  dlg.chkHaveQc->setChecked(false);  // 财务部's opening alone no longer prints
  dlg.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
  const QSize before = dlg.size();
  const QString pdf = QDir(qEnvironmentVariable("GL_ARTIFACTS")).filePath(QStringLiteral("dept_slmxzprn_size.pdf"));
  ExpectBatchWindowRuns(dlg,
                        {{1, 3, dept::BatchEnd::Printed, 1, ""},
                         {12, 12, dept::BatchEnd::NothingPrinted, 0, "没有打印内容."},
                         {1, 3, dept::BatchEnd::Printed, 1, ""}},
                        pdf);
  dlg.layout()->activate();
  EXPECT_EQ(dlg.size(), before) << dlg.width() << "x" << dlg.height() << " after, " << before.width() << "x"
                                << before.height() << " before";
  EXPECT_TRUE(dlg.lblMsg->text().isEmpty());
  EXPECT_TRUE(dlg.cmdStop->isHidden());
}

// A copy of the program without its rep/ folder (its print templates) had
// its batch ask, at each ledger, whether to go on after "发生未知错误(错误号：
// -101)"; a test run waited on that question for ever. The run is refused
// with the file named, on paper and in the preview alike.
TEST_P(DeptDetailWindowTest, ABatchWithoutItsTemplatesIsRefusedNamingTheFile) {
  dept::frmBmSLMxzPrn dlg(*ZwMain::gLedgerEnv);
  Quarter(dlg);
  ExpectRunsRefusedWithoutTemplates(
      dlg, *ZwMain::gLedgerEnv,
      QDir(qEnvironmentVariable("GL_ARTIFACTS")).filePath(QStringLiteral("dept_slmxzprn_no_templates.pdf")));
}

// What the batch printed when it held each ledger in memory, page for
// page: the columns, headings, rows, carry rows and page numbers of the
// quarter's ledgers at four rows a page, whole, and by year from February
// without the incomplete last page. The ledgers stream through the print
// spool now and must print the same pages.
TEST_P(DeptDetailWindowTest, TheSpooledBatchPrintsThePagesItPrinted) {
  samepages::SaveLandscape(*ZwMain::gLedgerEnv, QStringLiteral("GLBmMxzJe"));
  using Case = samepages::BatchCase;
  const Case cases[] = {
      {"every page", true, false, 1, R"(部门明细账 [正式账簿]
2025.01-2025.03
科目:其他应收款/部门备用金(122102)
部门:行政部 本币名称:人民币 第1页
2025年
月 日 凭证号数 摘要 借方 贷方 方向 余额
上年结转 贷 100.00
01 08 付-0001 还款 30.00 贷 70.00
01 本月合计 30.00 贷 70.00
过次页 贷 70.00
单位:测试账套 制表:主管 打印日期:<今天>
----
部门明细账 [正式账簿]
2025.01-2025.03
科目:其他应收款/部门备用金(122102)
部门:行政部 本币名称:人民币 第2页
2025年
月 日 凭证号数 摘要 借方 贷方 方向 余额
承前页 贷 70.00
01 本年累计 30.00 贷 70.00
02 05 付-0001 还款 70.00 平
过次页 70.00 平
单位:测试账套 制表:主管 打印日期:<今天>
----
部门明细账 [正式账簿]
2025.01-2025.03
科目:其他应收款/部门备用金(122102)
部门:行政部 本币名称:人民币 第3页
2025年
月 日 凭证号数 摘要 借方 贷方 方向 余额
承前页 70.00 平
02 本月合计 70.00 平
02 本年累计 100.00 平
过次页 平
单位:测试账套 制表:主管 打印日期:<今天>
----
部门明细账 [正式账簿]
2025.01-2025.03
科目:其他应收款/部门备用金(122102)
部门:行政部 本币名称:人民币 第4页
2025年
月 日 凭证号数 摘要 借方 贷方 方向 余额
承前页 平
03 03 付-0001 还款 10.00 借 10.00
03 本月合计 10.00 借 10.00
过次页 借 10.00
单位:测试账套 制表:主管 打印日期:<今天>
----
部门明细账 [正式账簿]
2025.01-2025.03
科目:其他应收款/部门备用金(122102)
部门:行政部 本币名称:人民币 第5页
2025年
月 日 凭证号数 摘要 借方 贷方 方向 余额
承前页 借 10.00
03 本年累计 110.00 借 10.00
单位:测试账套 制表:主管 打印日期:<今天>
----
部门明细账 [正式账簿]
2025.01-2025.03
科目:其他应收款/部门备用金(122102)
部门:财务部 本币名称:人民币 第1页
2025年
月 日 凭证号数 摘要 借方 贷方 方向 余额
上年结转 借 50.00
单位:测试账套 制表:主管 打印日期:<今天>)"},
      {"by year from February, the incomplete last page left out", false, true, 2, R"(部门明细账 [正式账簿]
2025.02-2025.03
科目:其他应收款/部门备用金(122102)
部门:行政部 本币名称:人民币 第2页
2025年
月 日 凭证号数 摘要 借方 贷方 方向 余额
承前页 贷 70.00
01 本年累计 30.00 贷 70.00
02 05 付-0001 还款 70.00 平
过次页 70.00 平
单位:测试账套 制表:主管 打印日期:<今天>
----
部门明细账 [正式账簿]
2025.02-2025.03
科目:其他应收款/部门备用金(122102)
部门:行政部 本币名称:人民币 第3页
2025年
月 日 凭证号数 摘要 借方 贷方 方向 余额
承前页 70.00 平
02 本月合计 70.00 平
02 本年累计 100.00 平
过次页 平
单位:测试账套 制表:主管 打印日期:<今天>
----
部门明细账 [正式账簿]
2025.02-2025.03
科目:其他应收款/部门备用金(122102)
部门:行政部 本币名称:人民币 第4页
2025年
月 日 凭证号数 摘要 借方 贷方 方向 余额
承前页 平
03 03 付-0001 还款 10.00 借 10.00
03 本月合计 10.00 借 10.00
过次页 借 10.00
单位:测试账套 制表:主管 打印日期:<今天>)"},
  };
  samepages::ExpectSamePages(cases, [](const Case& t, int i) {
    return samepages::PrintDetailBatch<dept::frmBmSLMxzPrn>(
        *ZwMain::gLedgerEnv, t, QStringLiteral("dept_slmxzprn_same_%1.pdf").arg(i),
        [&t](dept::frmBmSLMxzPrn& dlg) {
          Quarter(dlg);
          dlg.cboMonthStart->setCurrentIndex(dlg.cboMonthStart->findData(t.m1));
        });
  });
}

// A ledger streams from the print spool while it prints: a spool that
// cannot be read back is said, the run ends and its document is not
// written, rather than a book with empty rows printed as done.
TEST_P(DeptDetailWindowTest, ABatchWhoseSpoolCannotBeReadBackSaysSoAndWritesNothing) {
  dept::frmBmSLMxzPrn dlg(*ZwMain::gLedgerEnv);
  Quarter(dlg);
  const QString pdf =
      QDir(qEnvironmentVariable("GL_ARTIFACTS")).filePath(QStringLiteral("dept_slmxzprn_cut.pdf"));
  QFile::remove(pdf);
  QStringList said;
  ZwMain::SetMessageHook([&](QMessageBox::Icon, const QString& text, const QString&) { said << text; });
  books::PrintSpool::SetReadHook([](const QString& file) {
    QFile f(file);
    if (f.size() > 0) f.resize(f.size() / 2);
  });
  TablePrintControl ctl;
  ctl.SetPdfOutput(pdf);
  const dept::BatchOutcome out = dlg.RunBatch(false, &ctl);
  books::PrintSpool::SetReadHook({});
  ZwMain::SetMessageHook({});
  EXPECT_EQ(out.end, dept::BatchEnd::Stopped);
  EXPECT_EQ(said, QStringList{books::kSpoolReadFailedText});
  EXPECT_FALSE(QFile::exists(pdf));
}

// With the account set's default print widths (摘要 forty characters) a
// ledger of the batch used to spread over three portrait sheets, one money
// column each. Each page is one sheet across now, the summary taking what
// the figures leave.
TEST_P(DeptDetailWindowTest, WithTheDefaultWidthsTheBatchPrintsEachPageOnOneSheet) {
  const DefaultPrintWidths widths(ZwMain::gLedgerEnv->Options());
  dept::frmBmSLMxzPrn dlg(*ZwMain::gLedgerEnv);
  Quarter(dlg);
  const QString pdf =
      QDir(qEnvironmentVariable("GL_ARTIFACTS")).filePath(QStringLiteral("dept_slmxzprn_default_widths.pdf"));
  QFile::remove(pdf);
  TablePrintControl ctl;
  ctl.SetPdfOutput(pdf);
  const dept::BatchOutcome out = dlg.RunBatch(false, &ctl);
  EXPECT_EQ(out.end, dept::BatchEnd::Printed) << out.message.toStdString();
  EXPECT_EQ(out.ledgers, 2);
  const QStringList pages = Pages(pdf);
  if (pages.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
  ASSERT_EQ(pages.size(), 2);
  EXPECT_EQ(testpdf::SheetFaults(pages, {QStringLiteral("摘要"), QStringLiteral("借方"),
                                         QStringLiteral("贷方"), QStringLiteral("余额")}),
            QStringList());
  EXPECT_EQ(testpdf::PageNumbers(pages), (QList<int>{1, 1}));
  testpdf::Picture(pdf);
}

// A ledger that cannot be printed (here: its file cannot be written) used
// to end the batch with the print control's code alone. It is named, and
// the batch goes on or stops as the user answers.
TEST_P(DeptDetailWindowTest, AFailedLedgerOfTheBatchIsNamedAndTheBatchGoesOnAsAnswered) {
  const QString pdf =
      QDir(qEnvironmentVariable("GL_ARTIFACTS")).filePath(QStringLiteral("no-such-folder/dept_slmxzprn.pdf"));
  const QString account = QStringLiteral("科目122102 ") + ZwMain::gLedgerEnv->GetKmName(QStringLiteral("122102"));
  const QString failure = QStringLiteral(" 打印失败：无法执行 StartDoc 方法(错误号：5)\n是否继续打印后面的账簿？");
  for (const bool goOn : {false, true}) {
    QStringList asked, said;
    ZwMain::SetQuestionHook([&](const QString& text, const QString&) {
      asked << text;
      return goOn;
    });
    ZwMain::SetMessageHook([&](QMessageBox::Icon, const QString& text, const QString&) { said << text; });
    dept::frmBmSLMxzPrn dlg(*ZwMain::gLedgerEnv);
    dlg.cboKm->setCurrentIndex(dlg.cboKm->findText(QStringLiteral("122102"), Qt::MatchStartsWith));
    dlg.cboMonthStart->setCurrentIndex(dlg.cboMonthStart->findData(1));
    dlg.cboMonthEnd->setCurrentIndex(dlg.cboMonthEnd->findData(3));
    dlg.chkHaveQc->setChecked(true);
    TablePrintControl ctl;
    ctl.SetPdfOutput(pdf);
    dlg.RunBatch(false, &ctl);
    ZwMain::SetQuestionHook({});
    ZwMain::SetMessageHook({});
    // No stops at 行政部; Yes goes on to 财务部, which fails alike.
    ASSERT_EQ(asked.size(), goOn ? 2 : 1) << asked.join('|').toStdString();
    EXPECT_TRUE(asked[0].startsWith(account)) << asked[0].toStdString();
    EXPECT_TRUE(asked[0].contains(QStringLiteral("行政部"))) << asked[0].toStdString();
    EXPECT_TRUE(asked[0].endsWith(failure)) << asked[0].toStdString();
    if (goOn) {
      EXPECT_TRUE(asked[1].contains(QStringLiteral("财务部"))) << asked[1].toStdString();
    }
    EXPECT_EQ(said, QStringList()) << said.join('|').toStdString();
    EXPECT_FALSE(QFile::exists(pdf));
  }
}

// On pre-printed paper a page of the batch holds the lines of the paper's
// layout, not the option's.
TEST_P(DeptDetailWindowTest, ThePrePrintedBatchTakesItsPagesLinesFromTheLayout) {
  LedgerEnv& env = *ZwMain::gLedgerEnv;
  ASSERT_TRUE(TdPaper::InputBookTypeTable(env.Conn(), TdPaper::TemplatePath(), 1));
  env.Conn().Execute(QStringLiteral("UPDATE GL_mybooktype SET itable_line = 2 WHERE itable_id = 21 AND ifield_id = 0"));
  env.Options().SetProofFitPrt(true);
  env.Options().SetMnyPrtLn(30);
  dept::frmBmSLMxzPrn dlg(env);
  dlg.cboKm->setCurrentIndex(dlg.cboKm->findText(QStringLiteral("122102"), Qt::MatchStartsWith));
  dlg.cboMonthStart->setCurrentIndex(dlg.cboMonthStart->findData(1));
  dlg.cboMonthEnd->setCurrentIndex(dlg.cboMonthEnd->findData(3));
  dlg.chkHaveQc->setChecked(true);
  dlg.chkLastPage->setChecked(true);
  const QString pdf = QDir(qEnvironmentVariable("GL_ARTIFACTS")).filePath(QStringLiteral("dept_slmxzprn_td.pdf"));
  QFile::remove(pdf);
  TablePrintControl ctl;
  ctl.SetPdfOutput(pdf);
  MessageRecorder messages;
  const dept::BatchOutcome out = dlg.RunBatch(false, &ctl);
  EXPECT_EQ(out.end, dept::BatchEnd::Printed) << out.message.toStdString() << messages.Texts().join('|').toStdString();
  const QStringList pages = Pages(pdf);
  if (pages.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
  EXPECT_GT(pages.size(), 2) << "two lines a page";
  env.Options().SetProofFitPrt(false);
}

// 部门三栏明细账打印 with its boxes blank over a chart grown by 100,000
// department accounts: months without lines say 「没有打印内容.」 at once,
// and the month with a line prints its one ledger. The run asked a
// statement an account for its departments, one a pair for its lines and
// one an account for its format, read the chart again for each account's
// lines a page and painted its progress line at each: minutes before its
// message.
TEST_P(DeptDetailWindowTest, TheBatchOverAHundredThousandAccountsPrintsWhatHoldsFigures) {
  const QStringList grown =
      AddKeptEndAccounts(conn(), 100000, QStringLiteral("8801"), QStringLiteral("bdept"));
  Voucher(4, 9, QStringLiteral("付"),
          {{.code = grown[99998], .debitFen = 800, .dept = "02", .digest = "邮寄"},
           {.code = "1001", .creditFen = 800}});
  PostThrough(4, 4);
  dept::frmBmSLMxzPrn dlg(*ZwMain::gLedgerEnv);
  dlg.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
  ASSERT_EQ(dlg.cboKm->currentIndex(), 0) << "every account";
  ASSERT_GT(dlg.cboKm->count(), 100000);
  ExpectBatchWindowRuns(dlg,
                        {{5, 12, dept::BatchEnd::NothingPrinted, 0, "没有打印内容."},
                         {4, 4, dept::BatchEnd::Printed, 1, ""}},
                        QDir(qEnvironmentVariable("GL_ARTIFACTS")).filePath(QStringLiteral("dept_slmxzprn_grown.pdf")));
}

// A drill whose conditions the checks refuse says why and leaves no window.
TEST_P(DeptDetailWindowTest, ARefusedDrillLeavesNoWindow) {
  QString said;
  auto box = WhenRefShows([&said](QWidget* m) {
    if (auto* b = qobject_cast<QMessageBox*>(m)) said = b->text();
    m->close();
  });
  RecordingReporter reporter;
  LedgerWindows::Open(QStringLiteral("部门三栏明细账"),
                      {{QStringLiteral("SelKmCode"), QStringLiteral("660202")},
                       {QStringLiteral("SelBmCode"), QStringLiteral("01")}},
                      reporter);
  EXPECT_EQ(said, QStringLiteral("没有数据!请重输科目或部门."));
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(frmBmMxzBook::OpenWindow(DeptDetailBook::ThreeColumn), nullptr);
}

// While a fill runs the window neither closes nor starts a second fill: the
// close waits for the run's end, a second query is turned away.
TEST_P(DeptDetailWindowTest, NoCloseAndNoSecondFillWhileAFillRuns) {
  QList<DeptLine> lines;
  for (int i = 0; i < 150; ++i) lines << DeptLine{.code = "660201", .debitFen = 100, .dept = "02"};
  lines << DeptLine{.code = "1001", .creditFen = 15000};
  Voucher(3, 15, QStringLiteral("付"), lines, /*audited=*/false);
  RecordingReporter reporter;
  ASSERT_TRUE(LedgerWindows::Open(QStringLiteral("部门三栏明细账"),
                                  {{QStringLiteral("SelKmCode"), QStringLiteral("660201")},
                                   {QStringLiteral("SelBmCode"), QStringLiteral("02")},
                                   {QStringLiteral("m1"), 3},
                                   {QStringLiteral("m2"), 3},
                                   {QStringLiteral("Include"), true}},
                                  reporter));
  QPointer<frmBmMxzBook> w = frmBmMxzBook::OpenWindow(DeptDetailBook::ThreeColumn);
  ASSERT_TRUE(w);
  ASSERT_EQ(w->Model().rowCount(), 152);
  bool closed = true, during = false;
  books::BookResult second;
  QTimer::singleShot(0, w, [&] {
    during = w->Running();
    closed = w->close();
    second = w->Query();
  });
  const books::BookResult first = w->Query();
  EXPECT_TRUE(during) << "the timer came while the fill ran";
  EXPECT_FALSE(closed);
  EXPECT_EQ(second.status, books::RunStatus::Stopped);
  EXPECT_EQ(second.message, QStringLiteral("正在查询"));
  EXPECT_EQ(first.status, books::RunStatus::Stopped) << "the close asked the run to stop";
  QApplication::processEvents();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(w) << "the window closed once its run had returned";
}

// A saved condition keeps the departments by code and gives the boxes
// back their names when it is picked again.
TEST_P(DeptDetailWindowTest, ASavedConditionComesBack) {
  dept::frmBmMxzCon byAccount(*ZwMain::gLedgerEnv, DeptDetailBook::ByAccount);
  ASSERT_TRUE(byAccount.SelectAccount(QStringLiteral("122102")));
  byAccount.txtBm1->setText(QStringLiteral("行政部"));
  byAccount.txtBm2->setText(QStringLiteral("03"));
  byAccount.CboMonth1->setCurrentIndex(byAccount.CboMonth1->findData(2));
  byAccount.CboMonth2->setCurrentIndex(byAccount.CboMonth2->findData(3));
  byAccount.chkInclude->setChecked(true);
  byAccount.Saved->Add();
  EXPECT_EQ(byAccount.Saved->Names(), QStringList{QStringLiteral("条件1")});
  EXPECT_EQ(conn().Scalar(QStringLiteral("SELECT cVal FROM GL_UserCond WHERE cBook = 'BMK' AND iobjectnum = 5")),
            QVariant(QStringLiteral("01")));
  byAccount.txtBm1->clear();
  byAccount.txtBm2->clear();
  byAccount.chkInclude->setChecked(false);
  byAccount.CboMonth1->setCurrentIndex(0);
  ASSERT_TRUE(byAccount.SelectAccount(QStringLiteral("660201")));
  ASSERT_TRUE(byAccount.Saved->Pick(QStringLiteral("条件1")));
  EXPECT_EQ(dept::CodeOfAccountText(byAccount.CboKm->currentText()), QStringLiteral("122102"));
  EXPECT_EQ(byAccount.txtBm1->text(), QStringLiteral("行政部"));
  EXPECT_EQ(byAccount.txtBm2->text(), QStringLiteral("销售部"));
  EXPECT_EQ(byAccount.CboMonth1->currentData().toInt(), 2);
  EXPECT_EQ(byAccount.CboMonth2->currentData().toInt(), 3);
  EXPECT_TRUE(byAccount.chkInclude->isChecked());
  byAccount.show();
  Shot(&byAccount, QStringLiteral("dept_kmmxzcon.png"));

  dept::frmBmMxzCon pair(*ZwMain::gLedgerEnv, DeptDetailBook::ThreeColumn);
  ASSERT_TRUE(pair.SelectAccount(QStringLiteral("660201")));
  pair.txtBm->setText(QStringLiteral("销售一组"));
  pair.Saved->Add();
  pair.txtBm->clear();
  ASSERT_TRUE(pair.Saved->Pick(QStringLiteral("条件1")));
  EXPECT_EQ(pair.txtBm->text(), QStringLiteral("销售一组"));
}

// 定位 of 部门科目明细账 seeks a department row and that of 部门明细账 an
// account row: the grid moves to the first row of the code named by name.
TEST_P(DeptDetailWindowTest, FindMovesToTheFirstRowOfTheNamedKey) {
  struct Case {
    const char* launcher;
    QVariantMap args;
    DeptDetailBook book;
    int column;
    bool byDeptName;
  };
  const Case cases[] = {
      {"部门科目明细账",
       {{QStringLiteral("SelKmCode"), QStringLiteral("122102")}, {QStringLiteral("m1"), 1}, {QStringLiteral("m2"), 3}},
       DeptDetailBook::ByAccount, dept::bmmxz::kDeptCode, true},
      {"部门明细账",
       {{QStringLiteral("SelBmCode"), QStringLiteral("02")}, {QStringLiteral("m1"), 1}, {QStringLiteral("m2"), 3}},
       DeptDetailBook::ByDept, dept::bmmxz::kCode, false},
  };
  for (const Case& k : cases) {
    frmBmMxzBook* w = OpenBook(k.launcher, k.args, k.book);
    ASSERT_NE(w, nullptr);
    // The key of the last keyed row, which other keys' rows come before.
    int last = -1;
    for (int r = 0; r < w->Model().rowCount(); ++r)
      if (!w->Model().Cell(r, k.column).isEmpty()) last = r;
    ASSERT_GT(last, 0) << k.launcher;
    const QString code = w->Model().Cell(last, k.column);
    int first = 0;
    while (w->Model().Cell(first, k.column) != code) ++first;
    ASSERT_GT(first, 0) << k.launcher << ": the seek must move";
    const QString name = k.byDeptName ? ZwMain::gLedgerEnv->FindBm(code, 1) : code;
    w->Grid()->setCurrentIndex(w->Model().index(0, dept::bmmxz::kDigest));
    const QString caption = detailbook::SeekWith(*w, name);
    EXPECT_EQ(caption, k.byDeptName ? QStringLiteral("部门") : QStringLiteral("科目")) << k.launcher;
    EXPECT_EQ(w->Grid()->currentIndex().row(), first) << k.launcher << " seeking " << code.toStdString();
    if (k.book == DeptDetailBook::ByAccount) Shot(w, QStringLiteral("dept_kmmxz_find.png"));
  }
}

// The right-click menu offers each book's commands; a choice runs the
// command on the window (帮助 here); the title pane opens it too.
TEST_P(DeptDetailWindowTest, TheRightMenuOffersEachBooksCommands) {
  struct Case {
    const char* launcher;
    QVariantMap args;
    DeptDetailBook book;
    QStringList entries;
  };
  const QStringList common{QStringLiteral("rSetup"), QStringLiteral("rPrint"), QStringLiteral("rPreview"),
                           QStringLiteral("rDataOut"), QStringLiteral("rSearch")};
  const QStringList tail{QStringLiteral("rRestore"), QStringLiteral("rDrillZZ"), QStringLiteral("rDrillPZ"),
                         QStringLiteral("rHelp")};
  const Case cases[] = {
      {"部门科目明细账",
       {{QStringLiteral("SelKmCode"), QStringLiteral("122102")}, {QStringLiteral("m1"), 1}, {QStringLiteral("m2"), 3}},
       DeptDetailBook::ByAccount, common + QStringList{QStringLiteral("rFind")} + tail},
      {"部门明细账",
       {{QStringLiteral("SelBmCode"), QStringLiteral("02")}, {QStringLiteral("m1"), 1}, {QStringLiteral("m2"), 3}},
       DeptDetailBook::ByDept, common + QStringList{QStringLiteral("rFind"), QStringLiteral("rCode")} + tail},
      {"部门三栏明细账",
       {{QStringLiteral("SelKmCode"), QStringLiteral("660201")},
        {QStringLiteral("SelBmCode"), QStringLiteral("03")},
        {QStringLiteral("m1"), 2},
        {QStringLiteral("m2"), 3},
        {QStringLiteral("Include"), true}},
       DeptDetailBook::ThreeColumn, common + tail},
  };
  for (const Case& k : cases) {
    frmBmMxzBook* w = OpenBook(k.launcher, k.args, k.book);
    ASSERT_NE(w, nullptr);
    QStringList shown;
    QString said;
    bool popped = false;
    auto help = std::shared_ptr<ModalWatch>();
    QTimer::singleShot(50, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu) return;
      popped = true;
      QAction* chosen = nullptr;
      for (QAction* a : menu->actions()) {
        if (!a->isVisible() || a->isSeparator()) continue;
        shown << a->objectName();
        if (a->objectName() == QLatin1String("rHelp")) chosen = a;
      }
      menu->close();
      help = WhenRefShows([&said](QWidget* m) {
        if (auto* b = qobject_cast<QMessageBox*>(m)) said = b->text();
        m->close();
      });
      if (chosen) chosen->trigger();
    });
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(20, 40), w->Grid()->viewport()->mapToGlobal(QPoint(20, 40)));
    QApplication::sendEvent(w->Grid()->viewport(), &click);
    ASSERT_TRUE(popped) << k.launcher << ": no menu on the grid";
    QStringList expected = k.entries;
    shown.sort();
    expected.sort();
    EXPECT_EQ(shown, expected) << k.launcher;
    EXPECT_TRUE(help && WaitAnswered(help));
    EXPECT_EQ(said, QStringLiteral("F1：") + QString::fromUtf8(k.launcher) + QStringLiteral("的帮助"));
    // The title pane's right mouse-up shows the same menu.
    popped = false;
    QTimer::singleShot(50, [&] {
      if (QWidget* menu = QApplication::activePopupWidget()) {
        popped = true;
        menu->close();
      }
    });
    QTest::mouseRelease(w->findChild<QLabel*>(QStringLiteral("lblHead")), Qt::RightButton);
    EXPECT_TRUE(popped) << k.launcher << ": no menu on the title";
  }
  // The toolbars: 定位 where a book seeks rows, 帮助 everywhere.
  for (DeptDetailBook b : {DeptDetailBook::ByAccount, DeptDetailBook::ByDept, DeptDetailBook::ThreeColumn}) {
    frmBmMxzBook* w = frmBmMxzBook::OpenWindow(b);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->findChild<QAction*>(QStringLiteral("定位")) != nullptr, b != DeptDetailBook::ThreeColumn);
    EXPECT_NE(w->findChild<QAction*>(QStringLiteral("帮助")), nullptr);
  }
}

// F7 and F9 open the calendar and the calculator from the book beside the
// main window's program-wide keys.
TEST_P(DeptDetailWindowTest, F7AndF9OpenTheCalendarAndTheCalculator) {
  QMainWindow main;
  ZwMain::InstallPadShortcuts(&main);
  main.show();
  frmBmMxzBook* w = OpenBook(
      "部门明细账",
      {{QStringLiteral("SelBmCode"), QStringLiteral("02")}, {QStringLiteral("m1"), 1}, {QStringLiteral("m2"), 3}},
      DeptDetailBook::ByDept);
  ASSERT_NE(w, nullptr);
  QApplication::setActiveWindow(w);
  for (const auto& [key, title] : {std::pair{Qt::Key_F7, "会计日历"}, std::pair{Qt::Key_F9, "计算器"}}) {
    QString seen;
    auto watch = WhenRefShows([&seen](QWidget* m) {
      seen = m->windowTitle();
      m->close();
    });
    QTest::keyClick(w->Grid(), key);
    EXPECT_TRUE(WaitAnswered(watch));
    EXPECT_EQ(seen, QString::fromUtf8(title));
  }
}

// 增加, 保存 and 删除 check the dialog's departments first: a refusal says
// why and leaves the saved conditions as they were.
TEST_P(DeptDetailWindowTest, SavedConditionCommandsCheckTheDepartmentsFirst) {
  struct Case {
    const char* what;
    DeptDetailBook book;
    const char* bm1;  // txtBm1, or txtBm
    const char* bm2;  // txtBm2
    const char* message;
    QMessageBox::Icon icon;
    const char* focus;
  };
  const Case cases[] = {
      {"by account, unknown first", DeptDetailBook::ByAccount, "09", "", "部门非法,请重输!",
       QMessageBox::Information, "txtBm1"},
      {"by account, unknown second", DeptDetailBook::ByAccount, "", "市场部", "部门非法,请重输!",
       QMessageBox::Information, "txtBm2"},
      {"by account, range upside down", DeptDetailBook::ByAccount, "销售部", "01",
       "部门2编码不应小于部门1编码,请重输!", QMessageBox::Information, "txtBm2"},
      {"by department, blank", DeptDetailBook::ByDept, "  ", "", "部门非法!", QMessageBox::Critical, ""},
      {"by department, unknown", DeptDetailBook::ByDept, "09", "", "输入有误,请重输!", QMessageBox::Information,
       "txtBm"},
      {"pair, blank", DeptDetailBook::ThreeColumn, "", "", "所选部门为空,请重输!", QMessageBox::Information, ""},
      {"pair, unknown", DeptDetailBook::ThreeColumn, "x", "", "输入有误,请重输!", QMessageBox::Information, "txtBm"},
  };
  for (const Case& k : cases) {
    conn().Execute(QStringLiteral("DELETE FROM GL_UserCond"));
    dept::frmBmMxzCon dlg(*ZwMain::gLedgerEnv, k.book);
    dlg.show();
    if (dlg.CboKm) {
      ASSERT_TRUE(dlg.SelectAccount(QStringLiteral("660201")));
    }
    QLineEdit* first = dlg.txtBm1 ? dlg.txtBm1 : dlg.txtBm;
    // A good condition saved first, for 保存 and 删除 to work on.
    first->setText(k.book == DeptDetailBook::ByAccount ? QString() : QStringLiteral("销售部"));
    dlg.Saved->Add();
    ASSERT_EQ(dlg.Saved->Names(), QStringList{QStringLiteral("条件1")}) << k.what;
    ASSERT_TRUE(dlg.Saved->Pick(QStringLiteral("条件1")));
    const QVariant stored = conn().Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_UserCond"));
    first->setText(QString::fromUtf8(k.bm1));
    if (dlg.txtBm2) dlg.txtBm2->setText(QString::fromUtf8(k.bm2));
    for (const char* command : {"增加", "保存", "删除"}) {
      QString said;
      QMessageBox::Icon icon = QMessageBox::NoIcon;
      auto box = WhenRefShows([&](QWidget* m) {
        if (auto* b = qobject_cast<QMessageBox*>(m)) {
          said = b->text();
          icon = b->icon();
        }
        m->close();
      });
      const QString c = QString::fromUtf8(command);
      if (c == QStringLiteral("增加")) dlg.Saved->Add();
      else if (c == QStringLiteral("保存")) dlg.Saved->Save();
      else dlg.Saved->Delete();
      EXPECT_EQ(said, QString::fromUtf8(k.message)) << k.what << ", " << command;
      EXPECT_EQ(icon, k.icon) << k.what << ", " << command;
      EXPECT_EQ(dlg.Saved->Names(), QStringList{QStringLiteral("条件1")}) << k.what << ", " << command;
      EXPECT_EQ(conn().Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_UserCond")), stored) << k.what << ", " << command;
      if (*k.focus) {
        EXPECT_EQ(dlg.focusWidget() ? dlg.focusWidget()->objectName() : QString(),
                  QString::fromUtf8(k.focus))
            << k.what << ", " << command;
      }
    }
  }
  // A department typed by name passes and the box shows the name.
  dept::frmBmMxzCon dlg(*ZwMain::gLedgerEnv, DeptDetailBook::ByDept);
  dlg.txtBm->setText(QStringLiteral("0301"));
  dlg.Saved->Add();
  EXPECT_EQ(dlg.Saved->Names(), QStringList{QStringLiteral("条件1")});
  EXPECT_EQ(dlg.txtBm->text(), QStringLiteral("销售一组"));
}

// A saved account the account box no longer lists leaves its first entry
// chosen.
TEST_P(DeptDetailWindowTest, ASavedAccountNoLongerListedLeavesTheFirstEntry) {
  dept::DeptDetailSaved gone;
  gone.account = QStringLiteral("9999");
  ZwMain::gLedgerEnv->SaveCond(QStringLiteral("BMK"), QStringLiteral("条件1"),
                               dept::DeptDetailItems(DeptDetailBook::ByAccount, gone));
  dept::frmBmMxzCon dlg(*ZwMain::gLedgerEnv, DeptDetailBook::ByAccount);
  ASSERT_GT(dlg.CboKm->count(), 1);
  dlg.CboKm->setCurrentIndex(dlg.CboKm->count() - 1);
  ASSERT_TRUE(dlg.Saved->Pick(QStringLiteral("条件1")));
  EXPECT_EQ(dlg.CboKm->currentIndex(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, DeptDetailWindowTest, kTestEngines, TestEngineName);

}  // namespace
