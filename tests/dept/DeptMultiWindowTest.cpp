// 部门多栏明细账 offscreen: from its menu item through the condition window
// to the filled grid (the function held and given back), the department
// box reloading, the voucher of a line, a stopped and a failed fill, the
// condition window's refusals as a table with a saved condition there and
// back, and the launcher's refusal of a set without department sub-accounts.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>

#include "DeptMultiFixture.h"
#include "books/ExportTo.h"
#include "bookframe/LedgerWindows.h"
#include "bookframe/mdlBmXmLaunch.h"
#include "dept/ui/frmBmDlCond.h"
#include "dept/ui/frmBmDlOpen.h"
#include "dept/ui/frmBmDlmx.h"
#include "outside/EngineReporter.h"
#include "outside/ui/ReVivo.h"
#include "support/ModalAnswer.h"
#include "support/TestPaths.h"
#include "support/GridText.h"

namespace {

using gridtext::Artifact;
using gridtext::Shown;

// Prints without asking, and exports to one CSV file.
class PrintAndExport : public bookstest::ExportTo {
 public:
  using ExportTo::ExportTo;
  int PrintDialog(TablePrintControl&, PrintDialogState&) override { return 1; }
};

// Dialogs and windows built by the helpers share `reporter_`, so a test reads what either said in
// one list. Vouchers asked for are collected in `vouchers_` and no voucher window is needed.
class DeptMultiWindowTest : public DeptMultiFixture {
 protected:
  void SetUp() override {
    DeptMultiFixture::SetUp();
    // The opener only keeps its arguments. It captures this fixture, which is why TearDown
    // unregisters it before the object goes.
    LedgerWindows::Register(LedgerWindows::kVoucher,
                            [this](const QVariantMap& args, QObject*) { vouchers_ << args; });
  }
  void TearDown() override {
    // The windows are gathered as QPointers before one is closed, since closing may destroy a
    // window; the pointer then turns null instead of dangling.
    QList<QPointer<frmBmDlmx>> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* l = qobject_cast<frmBmDlmx*>(w)) windows << l;
    for (const QPointer<frmBmDlmx>& w : windows)
      if (w) {
        // A window marked busy refuses to close, so a test that ended halfway through a fill has
        // its mark cleared here first.
        w->bInthread = false;
        w->close();
        delete w.data();
      }
    // The registry outlives a test, and its entries hold lambdas capturing the fixture or its
    // environment. The base TearDown comes last because it destroys the environment the windows
    // were built on.
    for (const QString& n : LedgerWindows::Available()) LedgerWindows::Unregister(n);
    DeptMultiFixture::TearDown();
  }

  // A dialog over the fixture whose messages the test hears.
  frmBmDlCond* Dialog() {
    auto* d = new frmBmDlCond(Env());
    d->SetReporter(&reporter_);
    return d;
  }
  // A filled window of 行政部 over the quarter.
  frmBmDlmx* Window() {
    frmBmDlCond* d = Dialog();
    // The department may be given by name or by code; Confirm resolves it and leaves the finished
    // condition in `cond`, which Load takes below. Confirm therefore has to come before Load.
    d->txtDept->setText(QStringLiteral("行政部"));
    d->cboMonthStart->setCurrentIndex(0);
    d->cboMonthEnd->setCurrentIndex(2);
    EXPECT_TRUE(d->Confirm()) << (reporter_.said.isEmpty() ? "" : reporter_.said.last().text.toStdString());
    auto* w = new frmBmDlmx(Env(), d);
    w->SetReporter(&reporter_);
    w->Load(d->cond);
    return w;
  }
  void Shot(QWidget* w, const QString& name) {
    // The window is sized and shown, and the pending events handled, before the grab, so the
    // picture has the final layout.
    w->resize(1300, 480);
    w->show();
    QApplication::processEvents();
    EXPECT_TRUE(w->grab().save(Artifact(name)));
  }
  QString LastSaid() const { return reporter_.said.isEmpty() ? QString() : reporter_.said.last().text; }

  RecordingReporter reporter_;
  QList<QVariantMap> vouchers_;
};

// The grid's text keeps the separator of an empty last cell, so rows without a 差旅费 figure end in
// "|". Month rows hold movements only, while cumulative rows include the opening: 办公费 has 300.00 +
// 100.00 = 400.00 in January and 400.00 - 20.00 = 380.00 in February. There 380.00 + 40.00 gives
// the balance of 420.00.
const char* const kQuarter =
    "|||上年结转|||借|300.00|300.00|\n"
    "01|05|记-0001|办公用品|100.00||借|400.00|100.00|\n"
    "01|05|记-0001|出差|40.00||借|440.00||40.00\n"
    "01|||本月合计|140.00||借|440.00|100.00|40.00\n"
    "01|||本年累计|140.00||借|440.00|400.00|40.00\n"
    "02|10|记-0001|退回||20.00|借|420.00|-20.00|\n"
    "02|||本月合计||20.00|借|420.00|-20.00|\n"
    "02|||本年累计|140.00|20.00|借|420.00|380.00|40.00";

// Follows one function id through its life: taken once by the launcher, held by the window, not
// taken again when the menu item meets the open window, and given back once on close.
TEST_P(DeptMultiWindowTest, TheMenuItemOpensTheDialogThenTheFilledWindowWhichGivesItsFunctionBack) {
  dept::RegisterDeptMultiWindows([this] { return &Env(); }, {});
  const mdlBmXm::Launcher* l = mdlBmXm::LauncherOf(QStringLiteral("barBMDLMXZ"));
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->Name(), QStringLiteral("部门多栏明细账"));
  EXPECT_TRUE(LedgerWindows::IsAvailable(l->Name()));
  QStringList taken, released;
  mdlBmXm::LaunchServices ls;
  ls.isOpen = [](const QString&) { return false; };
  ls.take = [&taken](const QString& id) {
    taken << id;
    return true;
  };
  ls.release = [&released](const QString& id) { released << id; };
  // The answer is set up before Launch, which returns only after the dialog has been dealt with.
  // `shown` proves afterwards that the checks inside the lambda really ran.
  auto watch = WhenShows<frmBmDlCond>([](frmBmDlCond* d) {
    EXPECT_EQ(d->windowTitle(), QStringLiteral("部门多栏明细账条件"));
    EXPECT_EQ(d->cbokm->currentText(), QStringLiteral("6602 管理费用"));
    d->txtDept->setText(QStringLiteral("01"));
    d->cboMonthStart->setCurrentIndex(0);
    d->cboMonthEnd->setCurrentIndex(2);
    d->cmdOK->click();
  });
  EXPECT_EQ(mdlBmXm::Launch(*l, QStringLiteral("ZW"), ls, reporter_), mdlBmXm::LaunchResult::Opened);
  EXPECT_TRUE(watch->shown);
  frmBmDlmx* w = nullptr;
  // Launch returns a result and no window, so the new one is looked up among the top-level
  // widgets.
  for (QWidget* t : QApplication::topLevelWidgets())
    if (auto* f = qobject_cast<frmBmDlmx*>(t)) w = f;
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(taken, QStringList{QStringLiteral("GL110204")});
  EXPECT_EQ(w->HeldFunction(), QStringLiteral("GL110204"));
  EXPECT_EQ(w->Dialog()->txtDept->text(), QStringLiteral("行政部")) << "the name of the department found";
  EXPECT_EQ(w->Head()->text(), QStringLiteral("部门多栏账"));
  EXPECT_EQ(w->Caption(QStringLiteral("lblKm")), QStringLiteral("上级科目:6602 管理费用"));
  EXPECT_EQ(w->DeptBox()->currentText(), QStringLiteral("行政部"));
  EXPECT_EQ(Shown(w->Grid()), kQuarter);
  EXPECT_FALSE(w->Incomplete());
  Shot(w, QStringLiteral("dept_bmdlmx.png"));
  // Over the open window the menu item shows the conditions again without
  // the gate; 取消 keeps the grid.
  ls.isOpen = [](const QString& caption) { return caption == QStringLiteral("部门多栏明细账"); };
  auto again = WhenRefShows([](QWidget* d) {
    ASSERT_NE(qobject_cast<frmBmDlCond*>(d), nullptr);
    qobject_cast<frmBmDlCond*>(d)->cmdCancel->click();
  });
  EXPECT_EQ(mdlBmXm::Launch(*l, QStringLiteral("ZW"), ls, reporter_), mdlBmXm::LaunchResult::ShownAgain);
  EXPECT_TRUE(again->shown);
  EXPECT_EQ(taken.size(), 1);
  EXPECT_EQ(Shown(w->Grid()), kQuarter);
  // The hold is renewed with a callback writing to this test's list. The single entry after close
  // shows that renewing it did not release the function a second time.
  w->HoldFunction(QStringLiteral("GL110204"), [&released](const QString& id) { released << id; });
  EXPECT_TRUE(w->close());
  EXPECT_EQ(released, QStringList{QStringLiteral("GL110204")});
}

TEST_P(DeptMultiWindowTest, TheDepartmentBoxReloadsAndALineOpensItsVoucher) {
  frmBmDlmx* w = Window();
  ReVivo* g = w->Grid();
  ASSERT_EQ(Shown(g), kQuarter);
  // A heading row and a total row open nothing; the line of 退回 opens
  // February's 记-0001 as posted.
  g->SetRow(0);
  w->rDrillPZ();
  // Counted from the first data row as 0, row 3 is January's 本月合计 and row 5 is February's 退回.
  g->SetRow(g->FixedRows() + 3);
  w->rDrillPZ();
  EXPECT_TRUE(vouchers_.isEmpty());
  g->SetRow(g->FixedRows() + 5);
  w->rDrillPZ();
  // Stops the test if no voucher came, since the next line reads the first entry.
  ASSERT_EQ(vouchers_.size(), 1);
  const LedgerWindows::VoucherKeys k = LedgerWindows::VoucherKeysOf(vouchers_[0]);
  EXPECT_EQ(k.funcId, QStringLiteral("GL0205"));
  EXPECT_EQ(k.ibook, 1);
  EXPECT_EQ(k.iperiod, 2);
  EXPECT_EQ(k.csign, QStringLiteral("记"));
  EXPECT_EQ(k.inoId, 1);

  // The reload is finished when SelectDept returns, so the grid can be read straight away. 财务部 has
  // a zero opening and therefore no row brought forward.
  w->SelectDept(QStringLiteral("02"));
  EXPECT_EQ(w->Cond().dept.name, QStringLiteral("财务部"));
  EXPECT_EQ(Shown(g),
            "02|12|记-0002|财务办公|70.00||借|70.00|70.00|\n"
            "02|||本月合计|70.00||借|70.00|70.00|\n"
            "02|||本年累计|70.00||借|70.00|70.00|");
  const std::string finance = Shown(g);
  // 查询 shows the conditions of the window; 取消 leaves the grid as it was.
  auto cancel = WhenShows<frmBmDlCond>([](frmBmDlCond* con) {
    // The dialog was last confirmed for 行政部, yet it shows 财务部: the window's present condition is
    // put into it before it opens. The name typed next is dropped by 取消.
    EXPECT_EQ(con->txtDept->text(), QStringLiteral("财务部"));
    con->txtDept->setText(QStringLiteral("行政部"));
    con->cmdCancel->click();
  });
  w->rSearch();
  EXPECT_TRUE(cancel->shown);
  EXPECT_EQ(Shown(g), finance);
  // 确认 recomputes: the unposted line comes once it is included.
  auto confirm = WhenShows<frmBmDlCond>([](frmBmDlCond* con) {
    con->txtDept->setText(QStringLiteral("行政部"));
    con->chkInclude->setChecked(true);
    con->cmdOK->click();
  });
  w->rSearch();
  EXPECT_TRUE(confirm->shown);
  EXPECT_EQ(w->Cond().dept.code, QStringLiteral("01"));
  EXPECT_NE(Shown(g).find("*未记账"), std::string::npos);
  // March ends the ledger with three rows: the unposted line, 本月合计 and 本年累计. The third from the
  // end is thus the line itself.
  g->SetRow(g->Rows() - 3);
  w->rDrillPZ();
  ASSERT_EQ(vouchers_.size(), 2);
  EXPECT_EQ(LedgerWindows::VoucherKeysOf(vouchers_[1]).ibook, 0) << "the unposted line opens as unposted";
  EXPECT_EQ(LedgerWindows::VoucherKeysOf(vouchers_[1]).iperiod, 3);
}

// Load's result and Incomplete() say different things. Load returns true for a fill that ran, even
// one stopped or failed, and false when a running fill turns it away; Incomplete() tells whether
// the rows can be relied on.
TEST_P(DeptMultiWindowTest, AStoppedOrFailedFillEndsTheBusyStateAndMarksTheLedgerIncomplete) {
  frmBmDlmx* w = Window();
  // The stop button pressed while the engine runs.
  QTimer::singleShot(0, w, [w] { w->findChild<QPushButton*>(QStringLiteral("cmdStop"))->click(); });
  ASSERT_TRUE(w->Load(w->Cond()));
  EXPECT_TRUE(w->Incomplete());
  EXPECT_FALSE(w->bInthread);
  EXPECT_EQ(w->Message()->text(), QStringLiteral("查询未完成，账中数据不完整"));
  EXPECT_TRUE(w->DeptBox()->isEnabled());
  // While busy the window stays, and the close request asks the fill to stop.
  w->show();
  // The busy mark is set by hand to stand for a running fill, and cleared again below so that the
  // next Load is accepted.
  w->bInthread = true;
  EXPECT_FALSE(w->close());
  EXPECT_TRUE(w->bShutDown);
  EXPECT_FALSE(w->Load(w->Cond())) << "no second fill";
  w->bInthread = false;

  // Renaming the table makes the query fail on the server while the data stays intact, and the
  // name is put back afterwards. The message must carry the table's name, compared without regard
  // to case.
  conn().Execute(QStringLiteral("ALTER TABLE GL_accvouch RENAME TO GL_accvouch_gone"));
  reporter_.said.clear();
  ASSERT_TRUE(w->Load(w->Cond()));
  EXPECT_TRUE(w->Incomplete());
  EXPECT_FALSE(w->bInthread);
  ASSERT_FALSE(reporter_.said.isEmpty());
  EXPECT_TRUE(LastSaid().contains(QStringLiteral("GL_accvouch"), Qt::CaseInsensitive)) << LastSaid().toStdString();
  conn().Execute(QStringLiteral("ALTER TABLE GL_accvouch_gone RENAME TO GL_accvouch"));

  // The columns cannot be read: said, and the headings under the mark.
  auto* other = new frmBmDlmx(Env());
  other->SetReporter(&reporter_);
  conn().Execute(QStringLiteral("ALTER TABLE code RENAME TO code_gone"));
  reporter_.said.clear();
  ASSERT_TRUE(other->Load(w->Cond()));
  // The table is back before the checks below, so a failing one does not leave the account set
  // without it.
  conn().Execute(QStringLiteral("ALTER TABLE code_gone RENAME TO code"));
  EXPECT_TRUE(other->Incomplete());
  EXPECT_FALSE(other->bInthread);
  EXPECT_FALSE(other->Grid()->HasDataRows());
  // A single message: once the columns fail, the fill does not go on to report a second error
  // about the lines.
  ASSERT_EQ(reporter_.said.size(), 1);
  EXPECT_TRUE(LastSaid().contains(QStringLiteral("code"), Qt::CaseInsensitive)) << LastSaid().toStdString();
  delete other;
}

TEST_P(DeptMultiWindowTest, PrintAndDataOutputGoThroughTheDepartmentPrintLayer) {
  frmBmDlmx* w = Window();
  // The engine's name is part of both file names, so the runs on different engines do not
  // overwrite each other's output. The index 0 merely completes the parameter that TestEngineName
  // expects.
  const QString engine = QString::fromStdString(TestEngineName({GetParam(), 0}));
  const QString csvPath = Artifact(QStringLiteral("dept_bmdlmx_%1.csv").arg(engine));
  PrintAndExport ui(csvPath);
  w->SetPrintUi(&ui);
  const QString pdf = Artifact(QStringLiteral("dept_bmdlmx_%1.pdf").arg(engine));
  // An earlier run's file is removed first, otherwise the check for existence would pass without
  // anything having been printed. The CSV is treated the same way below.
  QFile::remove(pdf);
  w->SetPdfOutput(pdf);
  w->rPrint();
  ASSERT_TRUE(QFile::exists(pdf)) << ui.messages.join(' ').toStdString();
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  // The text is checked only where pdftotext runs and succeeds; elsewhere the existence of the PDF
  // is all that is tested.
  if (p.waitForFinished(20000) && p.exitCode() == 0) {
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral("2025.01-2025.03"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("(6602)"))) << "the parent account: " << text.toStdString();
    // 380.00 occurs only in 办公费's cumulative figure for February, so finding it shows that the
    // analysis columns were printed too.
    EXPECT_TRUE(text.contains(QStringLiteral("380.00"))) << text.toStdString();
  }
  QFile::remove(csvPath);
  w->rDataOut();
  QFile csv(csvPath);
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly)) << ui.messages.join(' ').toStdString();
  const QString out = QString::fromUtf8(csv.readAll());
  EXPECT_TRUE(out.contains(QStringLiteral("办公用品"))) << out.toStdString();
  // Searched without decimals, so the balance after January (400.00 + 40.00) is found whether the
  // file writes 440 or 440.00.
  EXPECT_TRUE(out.contains(QStringLiteral("440"))) << out.toStdString();
}

TEST_P(DeptMultiWindowTest, TheConditionWindowsMessages) {
  frmBmDlCond* d = Dialog();
  const struct {
    const char* dept;
    int button;  // -1 确认, 0 增加, 1 保存
    const char* message;
  } cases[] = {
      {"", -1, "部门不能为空！"},
      {"研发部", -1, "非法部门！"},
      {"后勤部", -1, "部门(04 后勤部)下的科目(6602 管理费用)无发生，请重新选择！"},
      {"", 0, "部门为空，不能保存或增加！"},
      {"研发部", 0, "部门非法，不能保存或增加！"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.message);
    // Emptied in each round, so that the count of one below belongs to this case alone.
    reporter_.said.clear();
    d->txtDept->setText(QString::fromUtf8(k.dept));
    if (k.button < 0)
      EXPECT_FALSE(d->Confirm());
    else
      d->AddCond();
    ASSERT_EQ(reporter_.said.size(), 1);
    EXPECT_EQ(reporter_.said[0].caption, QStringLiteral("提示信息"));
    EXPECT_EQ(LastSaid(), QString::fromUtf8(k.message));
  }
  // A saved condition comes back box by box.
  reporter_.said.clear();
  d->txtDept->setText(QStringLiteral("财务部"));
  // February is index 1 of the start list and then index 0 of the end list, so both months are
  // expected as 2 further down.
  d->cboMonthStart->setCurrentIndex(1);
  d->cboMonthEnd->setCurrentIndex(0);  // the end list starts at the start month
  d->opt2->setChecked(true);
  d->chkInclude->setChecked(true);
  d->AddCond();
  EXPECT_TRUE(reporter_.said.isEmpty()) << LastSaid().toStdString();
  const QList<CondItem> stored = Env().OpenSavedCond(QStringLiteral("BMD"), Env().LoadSavedConds(QStringLiteral("BMD")).value(0));
  // The six items are account, department, start month, end month, analysis and the unposted flag.
  // The account is kept with "like" and a star because it is a parent.
  ASSERT_EQ(stored.size(), 6);
  EXPECT_EQ(stored[0].Operator, QStringLiteral("like"));
  EXPECT_EQ(stored[0].Value, QStringLiteral("6602*"));
  // The boxes are moved away from what was saved; otherwise the checks after OpenCond would pass
  // even if it restored nothing.
  d->txtDept->clear();
  d->opt1->setChecked(true);
  d->chkInclude->setChecked(false);
  d->cboMonthStart->setCurrentIndex(0);
  QTreeWidgetItem* node = nullptr;
  // Saved conditions are the leaves of the tree, so a node with children is passed over. One was
  // saved here, and the last leaf found is taken.
  for (QTreeWidgetItemIterator it(d->TreeView1); *it; ++it)
    if ((*it)->childCount() == 0) node = *it;
  ASSERT_NE(node, nullptr);
  d->OpenCond(node);
  EXPECT_EQ(d->txtDept->text(), QStringLiteral("财务部"));
  EXPECT_TRUE(d->opt2->isChecked());
  EXPECT_TRUE(d->chkInclude->isChecked());
  EXPECT_EQ(Env().MonthOfText(d->cboMonthStart->currentText()), 2);
  EXPECT_EQ(Env().MonthOfText(d->cboMonthEnd->currentText()), 2);
  EXPECT_EQ(d->cbokm->currentText(), QStringLiteral("6602 管理费用"));
  delete d;
}

TEST_P(DeptMultiWindowTest, ASetWithoutDepartmentSubAccountsIsRefusedAndTheFunctionGoesBack) {
  // With the department flag cleared on every account no parent is left to offer, so the call
  // below returns null after its message and opens no window.
  conn().Execute(QStringLiteral("UPDATE code SET bdept = 0"));
  QStringList released;
  EXPECT_EQ(dept::OpenBmDlmx(Env(), {{QStringLiteral("funcId"), QString()}}, nullptr, {}, &reporter_), nullptr);
  EXPECT_EQ(LastSaid(), QStringLiteral("无部门核算科目，不能查询部门多栏明细账！"));
}

// Runs each test above once for every engine in kTestEngines, which is where GetParam() gets its
// value.
INSTANTIATE_TEST_SUITE_P(Engines, DeptMultiWindowTest, kTestEngines, TestEngineName);

}  // namespace
