// The department general ledger windows offscreen: from their menu item
// through the condition window to the filled grid and back (the function
// held and given back), 累计 and the book format, no close while a fill
// runs, the drills down to the detail ledgers with the contract's arguments
// (recording openers stand in for the detail windows), the drills and the
// balance table's drill into these windows, print and data output.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include "DeptGeneralFixture.h"
#include "bookframe/LedgerWindows.h"
#include "bookframe/mdlBmXm.h"
#include "bookframe/mdlBmXmLaunch.h"
#include "books/ui/YebCondDialog.h"
#include "books/ui/YebWindow.h"
#include "dept/ui/frmBmBmZZ.h"
#include "dept/ui/frmBmKmZZ.h"
#include "dept/ui/frmBmSLZZ.h"
#include "dept/ui/frmBmZZCon.h"
#include "dept/ui/frmBmZZOpen.h"
#include "outside/EngineReporter.h"
#include "outside/ui/ReVivo.h"
#include "printctl/IPrintUi.h"
#include "support/ModalAnswer.h"
#include "support/PreviewWatch.h"
#include "support/TestPaths.h"
#include "support/GridText.h"

namespace {

using gridtext::Artifact;
using gridtext::Shown;

// Data rows count from 0, headings left out. A row past the end gives an empty string, so a
// missing row shows up as a failed comparison and not as a bad index.
std::string Row(const ReVivo* g, int dataRow) {
  return QString::fromStdString(Shown(g)).split(QLatin1Char('\n')).value(dataRow).toStdString();
}
// The total counts as a data row, so three departments give 4.
size_t DataRows(const ReVivo* g) { return static_cast<size_t>(g->Rows() - g->FixedRows()); }

// Answers the print layer's questions without showing a dialog, so that no test waits for a user.
// Messages are kept and serve as the failure text when an output file does not appear.
class RecordingUi : public IPrintUi {
 public:
  QStringList messages;
  QString exportPath;
  int PrintDialog(TablePrintControl&, PrintDialogState&) override { return 1; }
  int PageSetupDialog(TablePrintControl&, PageSettings&, MarginSet&) override { return 1; }
  bool PaperSizeDialog(int&, int&) override { return false; }
  int OpenPreview(TablePrintControl&) override { return 0; }
  void Message(const QString&, const QString& text, Icon) override { messages << text; }
  bool AskYesNo(const QString&, const QString&) override { return true; }
  // An empty exportPath acts as a cancelled file choice, so a test sets it before asking for data
  // output.
  bool ChooseExportFile(const QStringList&, QString& path, int& format) override {
    path = exportPath;
    format = 2;
    return !exportPath.isEmpty();
  }
  bool AskTableName(const QString&, QString&) override { return false; }
};

// The windows' surroundings are played by plain members: open_ lists the captions that count as
// open, refuse_ makes the next requests for a function id fail, and taken_, released_ and opened_
// record what the windows asked for. The callbacks hold this, so they must not be called after the
// test object is gone.
class DeptGeneralWindowTest : public DeptGeneralFixture {
 protected:
  void SetUp() override {
    DeptGeneralFixture::SetUp();
    FixtureYear();
    services_.isOpen = [this](const QString& caption) { return open_.contains(caption); };
    // The id is recorded before the answer is given, so taken_ also holds ids that were refused.
    services_.take = [this](const QString& id) {
      taken_ << id;
      return !refuse_;
    };
    services_.release = [this](const QString& id) { released_ << id; };
    for (const char* name : {"部门科目明细账", "部门明细账", "部门三栏明细账"}) {
      const QString n = QString::fromUtf8(name);
      // n is captured by value because it lives for one turn of the loop, while the opener is
      // called much later.
      LedgerWindows::Register(n, [this, n](const QVariantMap& args, QObject*) { opened_.append({n, args}); });
    }
  }
  // The windows go first and the base TearDown last, because they were built on the environment
  // that the base class holds.
  void TearDown() override {
    // A window takes its condition window with it: hold them by pointers
    // that notice.
    QList<QPointer<books::KeyedGeneralFrame>> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* l = qobject_cast<books::KeyedGeneralFrame*>(w)) windows << l;
    for (const QPointer<books::KeyedGeneralFrame>& w : windows)
      if (w) {
        // A window refuses to close while this flag is set, so it is cleared in case a test
        // stopped halfway through a pretended fill.
        w->bInthread = false;
        w->close();
        // If close() has already destroyed the window, the QPointer reads null and the delete does
        // nothing.
        delete w.data();
      }
    // The register is reached through static calls and not through the test object, so the
    // openers, which hold this, must be taken out before the next test.
    for (const QString& n : LedgerWindows::Available()) LedgerWindows::Unregister(n);
    DeptGeneralFixture::TearDown();
  }

  // Finds the first top-level window of the type, whether it is visible or not, and null if there
  // is none. This is how a test reaches a window that a launcher or a drill has built itself.
  template <typename W>
  W* Window() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* t = qobject_cast<W*>(w)) return t;
    return nullptr;
  }

  // Ledger windows get one fixed size so that their pictures can be compared; dialogs keep their
  // own.
  void Shot(QWidget* w, const QString& name) {
    if (!qobject_cast<QDialog*>(w)) w->resize(1300, 520);
    w->show();
    QApplication::processEvents();
    EXPECT_TRUE(w->grab().save(Artifact(name)));
  }

  // A filled 部门科目总账 of 660201 for February.
  frmBmKmZZ* KmZZ() {
    auto* dlg = new frmBmKmZZCon(Env());
    dlg->SetReporter(&reporter_);
    // The entries start with the code and go on with the name, so the account is found by its
    // beginning.
    dlg->CboKm->setCurrentIndex(dlg->CboKm->findText(QStringLiteral("660201"), Qt::MatchStartsWith));
    dlg->CboMonth1->setCurrentIndex(1);
    // The list of end months begins at the chosen start month: with February as the start, index 0
    // is February. The start month therefore has to be set first.
    dlg->CboMonth2->setCurrentIndex(0);
    // Confirm checks the input and fills dlg->cond, which Load reads below, so it must come before
    // the window is loaded.
    EXPECT_TRUE(dlg->Confirm()) << reporter_.LastText().toStdString();
    auto* w = new frmBmKmZZ(Env(), dlg);
    w->SetReporter(&reporter_);
    // Set before a test can drill: the window asks these services whether the target is open and
    // for its function id.
    w->SetDrillServices(services_);
    w->Load(dlg->cond);
    return w;
  }

  mdlDrillDownZzMxz::DrillServices services_;
  QStringList open_, taken_, released_;
  bool refuse_ = false;
  QList<QPair<QString, QVariantMap>> opened_;
  RecordingReporter reporter_;
};

TEST_P(DeptGeneralWindowTest, TheMenuItemOpensTheDialogThenTheFilledWindowWhichGivesItsFunctionBack) {
  // The environment is handed over as a function, so the windows ask for it when they are opened
  // and not at registration.
  dept::RegisterDeptGeneralWindows([this] { return &Env(); }, {});
  const mdlBmXm::Launcher* l = mdlBmXm::LauncherOf(QStringLiteral("barBMKMZZ"));
  ASSERT_NE(l, nullptr);
  mdlBmXm::LaunchServices ls;
  // With nothing reported open, the launcher has to build a new window.
  ls.isOpen = [](const QString&) { return false; };
  ls.take = services_.take;
  ls.release = services_.release;
  // The answer is set up before Launch, because the dialog appears inside that call. Just the
  // lower department is typed; the empty upper one leaves the range open at the end.
  auto watch = WhenShows<frmBmKmZZCon>([](frmBmKmZZCon* dlg) {
    dlg->CboKm->setCurrentIndex(dlg->CboKm->findText(QStringLiteral("660201"), Qt::MatchStartsWith));
    dlg->txtBm1->setText(QStringLiteral("财务部"));
    dlg->CboMonth2->setCurrentIndex(2);
    dlg->cmdOK->click();
  });
  EXPECT_EQ(mdlBmXm::Launch(*l, QStringLiteral("ZW"), ls, reporter_), mdlBmXm::LaunchResult::Opened);
  EXPECT_TRUE(watch->shown);
  frmBmKmZZ* w = Window<frmBmKmZZ>();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(taken_, QStringList({"GL110101"}));
  EXPECT_EQ(w->HeldFunction(), QStringLiteral("GL110101"));
  EXPECT_EQ(w->Dialog()->txtBm1->text(), QStringLiteral("财务部")) << "the name of the department found";
  EXPECT_EQ(w->sBm1, QStringLiteral("02"));
  EXPECT_EQ(w->Head()->text(), QStringLiteral("部门总账"));
  EXPECT_EQ(w->Caption(QStringLiteral("lblBm")), QStringLiteral("部门: 财务部 - "));
  // From the first department on.
  EXPECT_EQ(Shown(w->Grid()),
            "02|财务部|平||150.00||借|150.00\n"
            "03|销售部|借|80.00|||借|80.00\n"
            "|合  计|借|80.00|150.00||借|230.00");
  Shot(w, QStringLiteral("dept_bmkmzz.png"));
}

TEST_P(DeptGeneralWindowTest, CumulativeFormatAndNoCloseWhileAFillRuns) {
  frmBmKmZZ* w = KmZZ();
  ReVivo* g = w->Grid();
  EXPECT_EQ(g->ColWidth(12), 0) << "the year's columns start hidden";
  // The flag reads the other way round: true while the year's columns are hidden, false once they
  // are shown.
  EXPECT_TRUE(w->LjFlag);
  w->rView2();
  // Column 14 is the amount of the year's debit and column 12 its quantity, so 累计 brings back the
  // first and the format still hides the second.
  EXPECT_GT(g->ColWidth(14), 0);
  EXPECT_EQ(g->ColWidth(12), 0) << "no quantity in 金额式";
  EXPECT_FALSE(w->LjFlag);
  EXPECT_TRUE(w->Tool(QStringLiteral("累计"))->isChecked());
  // For February: 800.00 + 200.00 - 100.00 = 900.00, with January's 300.00 adding to the year's
  // debit of 500.00.
  EXPECT_EQ(Row(g, 0), "01|行政部|借|800.00|200.00|100.00|500.00|100.00|借|900.00");
  Shot(w, QStringLiteral("dept_bmkmzz_cumulative.png"));
  // An account of the window's list reloads with the same months.
  const int other = w->AccountCombo()->findText(QStringLiteral("660202"), Qt::MatchStartsWith);
  // The reload keeps the year's columns on. Department 02's 200.00 dates from January, so February
  // shows it as opening, year's debit and closing, with nothing in the month itself.
  w->SelectAccount(other);
  EXPECT_EQ(w->SelKmCode, QStringLiteral("660202"));
  EXPECT_EQ(Shown(g),
            "02|财务部|借|200.00|||200.00||借|200.00\n"
            "|合  计|借|200.00|||200.00||借|200.00");
  // While a fill runs the window stays and the toolbar is inert.
  w->bInthread = true;
  EXPECT_FALSE(w->close());
  EXPECT_TRUE(w->isVisible());
  w->Tool(QStringLiteral("累计"))->trigger();
  EXPECT_FALSE(w->Tool(QStringLiteral("累计"))->isChecked());
  EXPECT_FALSE(w->Load(w->Dialog()->cond)) << "no second fill";
  // The menu item shows the conditions again: not while the fill runs.
  auto late = WhenRefShows([](QWidget* d) { d->close(); });
  // Should the conditions appear after all, the watcher closes them, so a failure is reported
  // instead of the test waiting on a dialog.
  w->rSearch();
  EXPECT_FALSE(late->shown);
  w->bInthread = false;
  QStringList released;
  // KmZZ() builds the window without the launcher, so it holds no function yet; this gives it an
  // id and the way to return it. The callback refers to a local list, so the window has to close
  // inside this test.
  w->HoldFunction(QStringLiteral("GL110101"), [&released](const QString& id) { released << id; });
  EXPECT_TRUE(w->close());
  EXPECT_EQ(released, QStringList({QStringLiteral("GL110101")}));
}

TEST_P(DeptGeneralWindowTest, EachGeneralLedgerDrillsDownWithTheContractsArguments) {
  frmBmKmZZ* km = KmZZ();
  km->rDrillMXZ();
  // ASSERT, because the next lines index the list.
  ASSERT_EQ(opened_.size(), 1);
  EXPECT_EQ(opened_[0].first, QStringLiteral("部门科目明细账"));
  const QVariantMap a = opened_[0].second;
  EXPECT_EQ(a.value("SelKmCode").toString(), QStringLiteral("660201"));
  EXPECT_EQ(a.value("m1").toInt(), 2);
  EXPECT_EQ(a.value("m2").toInt(), 2);
  EXPECT_EQ(a.value("Include").toBool(), false);
  EXPECT_EQ(a.value("FlagEnd").toBool(), true);
  EXPECT_EQ(a.value("bookFormat").toString(), QStringLiteral("金额式"));
  // The id taken is that of the detail ledger to be opened, GL110201, not that of the general
  // ledger.
  EXPECT_EQ(a.value("funcId").toString(), QStringLiteral("GL110201"));
  EXPECT_EQ(a.value("window").toString(), QStringLiteral("frmBmKmMXZ"));
  // Just the presence of the key is checked: this ledger was loaded without a department range, so
  // there is no value to compare.
  EXPECT_TRUE(a.contains("sBm1"));
  // An open detail ledger is reused: no second id.
  open_ << QStringLiteral("部门科目明细账");
  km->rDrillMXZ();
  // The detail window already has its id, so it is passed an empty one and taken_ does not grow.
  EXPECT_EQ(opened_.last().second.value("funcId").toString(), QString());
  EXPECT_EQ(taken_, QStringList({"GL110201"}));
  // A refused id opens nothing.
  open_.clear();
  refuse_ = true;
  km->rDrillMXZ();
  // Still the two drills from before: after a refusal the opener is not called.
  EXPECT_EQ(opened_.size(), 2);
  refuse_ = false;

  // Built without a condition window; the condition is filled in by hand and given straight to
  // Load.
  auto* bm = new frmBmBmZZ(Env());
  bm->SetDrillServices(services_);
  bm->SetReporter(&reporter_);
  DeptGeneral::BmZZCond bc;
  bc.dept = {QStringLiteral("02"), QStringLiteral("财务部")};
  bc.m1 = 1;
  bc.m2 = 3;
  bc.include = true;
  bm->Load(bc);
  // The posted 150.00 of February and the unposted 50.00 of March make 200.00, which shows that
  // include reached the query.
  EXPECT_EQ(Row(bm->Grid(), 0), "660201|办公费|平||200.00||借|200.00");
  Shot(bm, QStringLiteral("dept_bmbmzz.png"));
  // Columns 1 and 2 are the account's two names; one of them is shown at a time, and rCode swaps
  // them.
  bm->rCode();
  EXPECT_TRUE(bm->EnglishNames());
  EXPECT_EQ(bm->Grid()->ColWidth(1), 0);
  EXPECT_GT(bm->Grid()->ColWidth(2), 0);
  QTest::keyClick(bm, Qt::Key_F8);  // F8 is 转换 too
  EXPECT_FALSE(bm->EnglishNames());
  EXPECT_GT(bm->Grid()->ColWidth(1), 0);
  bm->rDrillMXZ();
  EXPECT_EQ(opened_.last().first, QStringLiteral("部门明细账"));
  // The drill passes the department by code, together with the months and the unposted choice of
  // the loaded condition.
  EXPECT_EQ(opened_.last().second.value("SelBmCode").toString(), QStringLiteral("02"));
  EXPECT_EQ(opened_.last().second.value("Include").toBool(), true);
  EXPECT_EQ(opened_.last().second.value("m2").toInt(), 3);
  EXPECT_EQ(opened_.last().second.value("funcId").toString(), QStringLiteral("GL110202"));

  auto* sl = new frmBmSLZZ(Env());
  sl->SetDrillServices(services_);
  sl->SetReporter(&reporter_);
  DeptGeneral::SLZZCond sc;
  sc.account = QStringLiteral("660201");
  sc.dept = {QStringLiteral("01"), QStringLiteral("行政部")};
  sl->Load(sc);
  Shot(sl, QStringLiteral("dept_bmslzz.png"));
  ReVivo* g = sl->Grid();
  // Two heading rows, then the opening and two rows for each of three months. Grid rows count the
  // headings, so the opening is row 2.
  ASSERT_EQ(g->Rows(), 2 + 7);
  g->SetRow(2);  // the opening names no month
  sl->rDrillMXZ();
  EXPECT_EQ(reporter_.LastText(), QStringLiteral("请把光标指向要联查的月份."));
  const int drills = static_cast<int>(opened_.size());
  g->SetRow(1);
  sl->rDrillMXZ();
  EXPECT_EQ(opened_.size(), drills) << "a heading row drills nowhere";
  // Rows 3 and 4 belong to January and 5 and 6 to February, so row 6 drills to month 2, with both
  // ends of the range set to that month.
  g->SetRow(6);  // 02 本年累计
  sl->rDrillMXZ();
  ASSERT_EQ(opened_.size(), drills + 1);
  EXPECT_EQ(opened_.last().first, QStringLiteral("部门三栏明细账"));
  const QVariantMap s = opened_.last().second;
  EXPECT_EQ(s.value("month").toInt(), 2);
  EXPECT_EQ(s.value("m1").toInt(), 2);
  EXPECT_EQ(s.value("m2").toInt(), 2);
  EXPECT_EQ(s.value("SelKmCode").toString(), QStringLiteral("660201"));
  EXPECT_EQ(s.value("SelBmCode").toString(), QStringLiteral("01"));
  EXPECT_EQ(s.value("FlagEnd_Km").toBool(), true);
  EXPECT_EQ(s.value("FlagEnd_Bm").toBool(), true);
  EXPECT_EQ(s.value("funcId").toString(), QStringLiteral("GL110203"));
}

TEST_P(DeptGeneralWindowTest, DrillsUpOpenTheGeneralLedgersFilledAndReuseThem) {
  dept::RegisterDeptGeneralWindows([this] { return &Env(); }, {});
  mdlDrillDownZzMxz::BmDrill d;
  // The account comes as the text of a list entry, code and name, while the departments come as
  // codes.
  d.account = QStringLiteral("660201 办公费");
  d.m1 = 1;
  d.m2 = 3;
  d.bm1 = QStringLiteral("01");
  d.bm2 = QStringLiteral("02");
  d.format = QStringLiteral("数量金额式");  // not a format of the account: kept as it was
  // Unlike the menu item, a drill brings its own conditions, so the window is filled without the
  // dialog being answered.
  EXPECT_EQ(mdlDrillDownZzMxz::DrillBmKmZZ(d, services_, reporter_), mdlDrillDownZzMxz::DrillResult::Opened);
  frmBmKmZZ* km = Window<frmBmKmZZ>();
  ASSERT_NE(km, nullptr);
  EXPECT_EQ(km->HeldFunction(), QStringLiteral("GL110101"));
  EXPECT_EQ(km->Format(), QStringLiteral("金额式"));
  // The condition window is filled as well, with code 02 turned into its name, so opening the
  // conditions again shows what the ledger shows.
  EXPECT_EQ(km->Dialog()->txtBm2->text(), QStringLiteral("财务部"));
  EXPECT_EQ(km->Dialog()->CboMonth2->currentIndex(), 2);
  // Departments 01 and 02 and the total; 03 lies outside the range.
  EXPECT_EQ(DataRows(km->Grid()), 3u);
  // Open already: the same window with the new months, no id taken.
  open_ << QStringLiteral("部门科目总账");
  // The caption in open_ makes the drill look for the existing window and load it again. The
  // pointer stays the same and GL110101 is not taken twice.
  d.m1 = d.m2 = 1;
  EXPECT_EQ(mdlDrillDownZzMxz::DrillBmKmZZ(d, services_, reporter_), mdlDrillDownZzMxz::DrillResult::Opened);
  EXPECT_EQ(Window<frmBmKmZZ>(), km);
  EXPECT_EQ(km->m2, 1);
  EXPECT_EQ(taken_, QStringList({"GL110101"}));

  d.dept = QStringLiteral("02");
  EXPECT_EQ(mdlDrillDownZzMxz::DrillBmBmZZ(d, services_, reporter_), mdlDrillDownZzMxz::DrillResult::Opened);
  ASSERT_NE(Window<frmBmBmZZ>(), nullptr);
  EXPECT_EQ(Window<frmBmBmZZ>()->SelBmCode, QStringLiteral("02"));
  EXPECT_EQ(Window<frmBmBmZZ>()->RefGridBm()->currentText(), QStringLiteral("财务部"));
  // The department is given by name this time and has to arrive as code 01.
  d.dept = QStringLiteral("行政部");
  EXPECT_EQ(mdlDrillDownZzMxz::DrillBmSLZZ(Env(), d, services_, reporter_),
            mdlDrillDownZzMxz::DrillResult::Opened);
  frmBmSLZZ* sl = Window<frmBmSLZZ>();
  ASSERT_NE(sl, nullptr);
  EXPECT_EQ(sl->SelBmCode, QStringLiteral("01"));
  // d still asks for January alone, yet all seven rows come: the three-column ledger runs over the
  // year's months whatever range the drill carries.
  EXPECT_EQ(sl->Rows().size(), 7u);
  // One id for each window built, in the order of opening; the reuse in between added none.
  EXPECT_EQ(taken_, QStringList({"GL110101", "GL110102", "GL110103"}));
}

// The balance table's 专项 on an account with department accounting opens
// the department general ledger by account for its months.
TEST_P(DeptGeneralWindowTest, TheBalanceTablesDrillOpensTheLedgerByAccount) {
  dept::RegisterDeptGeneralWindows([this] { return &Env(); }, {});
  YebWindow yeb(Env());
  yeb.SetReporter(&reporter_);
  YebCondDialog* cond = yeb.Conditions();
  cond->cboMonthStart->setCurrentIndex(1);
  // Here the end months are counted from January: index 2 is March although the start is February,
  // unlike the list in the department condition window.
  cond->cboMonthEnd->setCurrentIndex(2);
  cond->gradeEnd->setValue(2);
  ASSERT_TRUE(cond->Confirm()) << reporter_.LastText().toStdString();
  int row = -1;
  // If the account is not listed, row stays -1 and the ASSERT stops the test before a bad index is
  // made current.
  for (size_t r = 0; r < yeb.Rows().size(); ++r)
    if (yeb.Rows()[r].Code() == QStringLiteral("660201")) row = static_cast<int>(r);
  ASSERT_GE(row, 0);
  yeb.Grid()->setCurrentIndex(yeb.Grid()->model()->index(row, 1));
  // The drill works on the current row, so the row is selected first.
  yeb.rView1();
  frmBmKmZZ* km = Window<frmBmKmZZ>();
  ASSERT_NE(km, nullptr) << reporter_.LastText().toStdString();
  EXPECT_EQ(km->SelKmCode, QStringLiteral("660201"));
  EXPECT_EQ(km->m1, 2);
  EXPECT_EQ(km->m2, 3);
  // The balance table knows no department, so the range stays open and the three departments come
  // with the total.
  EXPECT_TRUE(km->sBm1.isEmpty());
  EXPECT_EQ(DataRows(km->Grid()), 4u) << "every department of the account and the total";
}

TEST_P(DeptGeneralWindowTest, PrintAndDataOutputGoThroughTheDepartmentPrintLayer) {
  frmBmKmZZ* w = KmZZ();
  RecordingUi ui;
  w->SetPrintUi(&ui);
  const QString pdf =
      Artifact(QStringLiteral("dept_bmkmzz_%1.pdf").arg(TestEngineName({GetParam(), 0}).c_str()));
  // A file left from an earlier run would pass the check for existence, so it is removed first.
  // The engine's name in the file name keeps the engines from overwriting each other's output.
  QFile::remove(pdf);
  w->SetPdfOutput(pdf);
  w->rPrint();
  ASSERT_TRUE(QFile::exists(pdf)) << ui.messages.join(' ').toStdString();
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  // Reading the text back depends on an outside tool. If pdftotext does not start, does not end
  // within 20 seconds or reports an error, the text checks are skipped and the file's existence is
  // what has been proved.
  if (p.waitForFinished(20000) && p.exitCode() == 0) {
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    // The figures tell the rows.
    EXPECT_TRUE(text.contains(QStringLiteral("2025.02-2025.02"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("660201"))) << text.toStdString();
    // February's closings: 900.00 + 150.00 + 80.00 = 1,130.00.
    EXPECT_TRUE(text.contains(QStringLiteral("1,130.00"))) << "the total's closing: " << text.toStdString();
  }
  ui.exportPath = Artifact(QStringLiteral("dept_bmkmzz_%1.csv").arg(TestEngineName({GetParam(), 0}).c_str()));
  QFile::remove(ui.exportPath);
  w->rDataOut();
  QFile csv(ui.exportPath);
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly)) << ui.messages.join(' ').toStdString();
  const QString out = QString::fromUtf8(csv.readAll());
  EXPECT_TRUE(out.contains(QStringLiteral("行政部"))) << out.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("财务部"))) << out.toStdString();
}

// 预览 opens the preview of the window's ledger and holds it while it is
// open: its control, grid and heading tables last only as long as the call.
TEST_P(DeptGeneralWindowTest, PreviewShowsTheLedgersPagesUntilClosed) {
  frmBmKmZZ* w = KmZZ();
  ExpectOnePagePreview(
      w, Artifact(QStringLiteral("dept_bmkmzz_preview_%1.png").arg(TestEngineName({GetParam(), 0}).c_str())));
}

// The operator's output settings of a year's column show the year's
// columns when the ledger opens (by the format's index, the text untrimmed).
TEST_P(DeptGeneralWindowTest, OutputSettingsOfAYearsColumnOpenTheLedgerWithIt) {
  // Asks for settings in columns 12 to 17, the year's debit and credit in the by-account grid;
  // with no settings stored the answer is no.
  EXPECT_FALSE(mdlBmXm::HasMyOutput(Env(), QStringLiteral("GL110101"), QStringLiteral("金额式"), 12, 17));
  // Column 14 lies within 12 to 17 and is the one that counts; column 9, added next, lies outside.
  conn().Execute(
      QStringLiteral("INSERT INTO GL_myoutput (cauth, csqrmode, cFieldNum, ilength) VALUES (?, ?, ?, ?)"),
      {QStringLiteral("GL110101"), QStringLiteral("0"), QStringLiteral("14"), 12});
  conn().Execute(
      QStringLiteral("INSERT INTO GL_myoutput (cauth, csqrmode, cFieldNum, ilength) VALUES (?, ?, ?, ?)"),
      {QStringLiteral("GL110101"), QStringLiteral("0"), QStringLiteral("9"), 12});
  EXPECT_TRUE(mdlBmXm::HasMyOutput(Env(), QStringLiteral("GL110101"), QStringLiteral("金额式"), 12, 17));
  EXPECT_TRUE(mdlBmXm::HasMyOutput(Env(), QStringLiteral("GL110101"), QStringLiteral(" 外币金额式 "), 12, 17))
      << "an untrimmed text counts as 金额式";
  // The rows were stored under mode 0, which is 金额式; another known format does not find them.
  EXPECT_FALSE(mdlBmXm::HasMyOutput(Env(), QStringLiteral("GL110101"), QStringLiteral("数量金额式"), 12, 17));
  EXPECT_FALSE(mdlBmXm::HasMyOutput(Env(), QStringLiteral("GL110101"), QStringLiteral("金额式"), 15, 17))
      << "column 9 is no year's column";
  // The window is built after the rows are written, because the settings decide how it opens.
  // LjFlag is false from the start, without a call to rView2.
  frmBmKmZZ* w = KmZZ();
  EXPECT_FALSE(w->LjFlag);
  EXPECT_TRUE(w->Tool(QStringLiteral("累计"))->isChecked());
  EXPECT_GT(w->Grid()->ColWidth(14), 0);
}

// A load that fails says why and leaves the ledger marked incomplete with no
// rows, least of all a total.
TEST_P(DeptGeneralWindowTest, AFailedLoadSaysWhyAndShowsNoTotal) {
  frmBmKmZZ* w = KmZZ();
  // Four rows are on show before the failure, so the zero below proves that the old figures were
  // cleared and not left standing.
  ASSERT_EQ(DataRows(w->Grid()), 4u);
  conn().Execute(QStringLiteral("DROP TABLE Department"));
  // Emptied so that the count of one below covers the failing load alone.
  reporter_.said.clear();
  // True means that the fill was taken on, not that it succeeded; success is read from
  // Incomplete(). False is the answer when another fill is running.
  EXPECT_TRUE(w->Load(w->Dialog()->cond));
  EXPECT_TRUE(w->Incomplete());
  EXPECT_EQ(DataRows(w->Grid()), 0u);
  ASSERT_EQ(reporter_.said.size(), 1);
  EXPECT_EQ(reporter_.said[0].icon, EngineReporter::Icon::Error);
  EXPECT_FALSE(reporter_.said[0].text.isEmpty());
  EXPECT_EQ(w->Message()->text(), QStringLiteral("查询未完成，账中数据不完整"));
  // The flag must come down after a failure as well, or the window could never be closed or loaded
  // again.
  EXPECT_FALSE(w->bInthread);
}

// A drill whose target nobody registered says so and takes no id.
TEST_P(DeptGeneralWindowTest, ADrillToAWindowNotBuiltSaysSo) {
  // SetUp registered a recording opener for this caption; taking it out leaves the drill without a
  // target.
  LedgerWindows::Unregister(QStringLiteral("部门科目明细账"));
  frmBmKmZZ* w = KmZZ();
  w->rDrillMXZ();
  EXPECT_EQ(reporter_.LastText(), QStringLiteral("[部门科目明细账]尚未提供,暂时不能使用"));
  // The target is looked for before an id is requested, so nothing has to be given back.
  EXPECT_TRUE(taken_.isEmpty());
  EXPECT_TRUE(opened_.isEmpty());
}

// A saved condition keeps the account, months, unposted choice and the
// departments (by code) and gives them back.
TEST_P(DeptGeneralWindowTest, ASavedConditionComesBack) {
  frmBmKmZZCon dlg(Env());
  dlg.SetReporter(&reporter_);
  dlg.CboKm->setCurrentIndex(dlg.CboKm->findText(QStringLiteral("660202"), Qt::MatchStartsWith));
  dlg.txtBm1->setText(QStringLiteral("01"));
  dlg.txtBm2->setText(QStringLiteral("财务部"));
  dlg.CboMonth1->setCurrentIndex(2);
  dlg.chkInclude->setChecked(true);
  // Saving runs the same checks as 确定 and resolves the departments on the way, which is why 01
  // reads 行政部 afterwards.
  dlg.AddCond();
  ASSERT_EQ(dlg.TreeView1->topLevelItemCount(), 1) << reporter_.LastText().toStdString();
  EXPECT_EQ(dlg.txtBm1->text(), QStringLiteral("行政部"));
  // The month is compared by its text, taken here before the fields are changed.
  const QString month = dlg.CboMonth1->currentText();
  dlg.CboKm->setCurrentIndex(0);
  dlg.txtBm1->clear();
  // Each field is given a different value, this one even an invalid department, so a field that
  // OpenCond failed to restore would show.
  dlg.txtBm2->setText(QStringLiteral("无此部门"));
  dlg.chkInclude->setChecked(false);
  dlg.CboMonth1->setCurrentIndex(0);
  dlg.OpenCond(dlg.TreeView1->topLevelItem(0));
  EXPECT_TRUE(dlg.CboKm->currentText().startsWith(QStringLiteral("660202")));
  EXPECT_EQ(dlg.txtBm1->text(), QStringLiteral("行政部"));
  EXPECT_EQ(dlg.txtBm2->text(), QStringLiteral("财务部"));
  EXPECT_EQ(dlg.CboMonth1->currentText(), month);
  EXPECT_TRUE(dlg.chkInclude->isChecked());
  Shot(&dlg, QStringLiteral("dept_bmkmzzcon.png"));
  frmBmBmZZCon bmCon(Env());
  Shot(&bmCon, QStringLiteral("dept_bmbmzzcon.png"));
  frmBmSLZZCon slCon(Env());
  Shot(&slCon, QStringLiteral("dept_bmslzzcon.png"));
  // A bad department refuses the save with the words of 确定.
  dlg.txtBm1->setText(QStringLiteral("无此部门"));
  // The refused save must leave the tree as it was, with the one condition saved before.
  dlg.AddCond();
  EXPECT_EQ(reporter_.LastText(), QStringLiteral("部门非法,请重输!"));
  EXPECT_EQ(dlg.TreeView1->topLevelItemCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, DeptGeneralWindowTest, kTestEngines, TestEngineName);

}  // namespace
