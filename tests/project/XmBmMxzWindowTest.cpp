// 部门项目明细账 offscreen: from its menu item through the condition dialog
// to both filled views (the function held and given back), switching views
// and accounts, the voucher of a line, 总账 with the book's conditions, a
// drill that opens the window without the dialog, and the dialog's
// refusals.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>

#include "XmBmMxzFixture.h"
#include "bookframe/LedgerWindows.h"
#include "bookframe/mdlBmXmLaunch.h"
#include "outside/EngineReporter.h"
#include "outside/ui/ReVivo.h"
#include "project/XmFilter.h"
#include "project/ui/XmFilterRows.h"
#include "project/ui/frmBmXmKmMxz.h"
#include "project/ui/frmBmXmKmMxzCon.h"
#include "project/ui/frmBmXmKmMxzOpen.h"
#include "support/GridText.h"
#include "support/ModalAnswer.h"

namespace {

using gridtext::Artifact;
using gridtext::Shown;
using project::XmBmView;

// Drives the real window and condition dialog over the seeded quarter and reads back what the grid
// shows, what the reporter was told and which arguments went to other ledgers. Other ledgers are
// not opened: recorders registered in LedgerWindows under their names catch the arguments of a
// drill. Conditions reach the window by three ways, through the dialog, through a drill's argument
// map or through Load, and the tests compare the result with the same kind of golden text.
// Registrations and top-level windows outlive a test body, so TearDown has to clear both before
// the next test starts.
class XmBmMxzWindowTest : public XmBmMxzFixture {
 protected:
  void SetUp() override {
    XmBmMxzFixture::SetUp();
    if (IsSkipped()) return;
    XmBmYear();
    // Stands in for the voucher window and keeps the arguments of every call. The handler captures
    // this, so it must be unregistered before the fixture goes.
    LedgerWindows::Register(LedgerWindows::kVoucher,
                            [this](const QVariantMap& args, QObject*) { vouchers_ << args; });
  }
  void TearDown() override {
    // The windows are collected before any is closed, because closing changes the list of
    // top-level widgets. QPointer turns null when its window is destroyed, so a window that went
    // along with an earlier one is passed over.
    QList<QPointer<frmBmXmKmMxz>> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* l = qobject_cast<frmBmXmKmMxz*>(w)) windows << l;
    for (const QPointer<frmBmXmKmMxz>& w : windows)
      if (w) {
        w->bInthread = false;
        w->close();
        // close() may already have destroyed the window; data() is then null and deleting null
        // does nothing.
        delete w.data();
      }
    // The registry is static and its handlers capture this or locals of the test body that has
    // ended, so none may stay for the next test.
    for (const QString& n : LedgerWindows::Available()) LedgerWindows::Unregister(n);
    // Comes last: the windows were built over Env(), which the base fixture owns.
    XmBmMxzFixture::TearDown();
  }
  // The first window of this type among the top-level widgets, or null when there is none. Launch
  // returns a result code and not the window, so the test has to look it up.
  static frmBmXmKmMxz* OpenWindow() {
    for (QWidget* t : QApplication::topLevelWidgets())
      if (auto* f = qobject_cast<frmBmXmKmMxz*>(t)) return f;
    return nullptr;
  }
  void Shot(QWidget* w, const QString& name) {
    w->resize(1400, 520);
    w->show();
    // Lets the pending show, resize and paint events run, so the picture has the laid-out window
    // at its fixed size.
    QApplication::processEvents();
    EXPECT_TRUE(w->grab().save(Artifact(name)));
  }
  // last() on an empty list is not allowed, so nothing said yet reads as an empty string.
  QString LastSaid() const { return reporter_.said.isEmpty() ? QString() : reporter_.said.last().text; }

  // Windows and dialogs get a bare pointer to this; as a fixture member it outlives the test body
  // and TearDown, where windows are still being closed.
  RecordingReporter reporter_;
  QList<QVariantMap> vouchers_;
};

// 金额式 shows the date, the voucher, the outer and inner names, the
// summary, the sides and the balance with its direction.
const char* const kByDept =
    "|||行政部|办公楼|上年结转|||借|100.00\n"
    "01|08|付-0001|行政部|办公楼|领料|30.00||借|130.00\n"
    "|||行政部|办公楼|项目小计|30.00||借|130.00\n"
    "01|08|付-0001|行政部|仓库|退料||20.00|贷|20.00\n"
    "02|05|付-0001|行政部|仓库|领料|50.00||借|30.00\n"
    "|||行政部|仓库|项目小计|50.00|20.00|借|30.00\n"
    "|||行政部||部门小计|80.00|20.00|借|160.00\n"
    "|||财务部|仓库|上年结转|||贷|50.00\n"
    "|||财务部||部门小计|||贷|50.00\n"
    "|||||合计|80.00|20.00|借|110.00";
// The project view's summaries carry the line's department after "_".
const char* const kByItem =
    "|||办公楼|行政部|上年结转|||借|100.00\n"
    "01|08|付-0001|办公楼|行政部|领料_行政部|30.00||借|130.00\n"
    "|||办公楼|行政部|部门小计|30.00||借|130.00\n"
    "|||办公楼||项目小计|30.00||借|130.00\n"
    "01|08|付-0001|仓库|行政部|退料_行政部||20.00|贷|20.00\n"
    "02|05|付-0001|仓库|行政部|领料_行政部|50.00||借|30.00\n"
    "|||仓库|行政部|部门小计|50.00|20.00|借|30.00\n"
    "|||仓库|财务部|上年结转|||贷|50.00\n"
    "|||仓库||项目小计|50.00|20.00|贷|20.00\n"
    "|||||合计|80.00|20.00|借|110.00";

TEST_P(XmBmMxzWindowTest, TheMenuItemOpensBothViewsWhichGiveTheFunctionBack) {
  project::RegisterProjectDeptDetailWindows([this] { return &Env(); }, {});
  const mdlBmXm::Launcher* l = mdlBmXm::LauncherOf(QStringLiteral("barBMXMMXZ"));
  ASSERT_NE(l, nullptr);
  EXPECT_TRUE(LedgerWindows::IsAvailable(l->Name()));
  QStringList taken, released;
  // isOpen answers false, so the launch goes on to open a window, and take grants the function
  // while noting its id.
  mdlBmXm::LaunchServices ls;
  ls.isOpen = [](const QString&) { return false; };
  ls.take = [&taken](const QString& id) {
    taken << id;
    return true;
  };
  // The answer has to be armed before Launch, which shows the dialog itself; by the time Launch
  // returns, the dialog has been confirmed.
  auto watch = WhenShows<frmBmXmKmMxzCon>([](frmBmXmKmMxzCon* d) {
    EXPECT_EQ(d->windowTitle(), QStringLiteral("部门项目明细账条件"));
    EXPECT_EQ(d->cboXmClass->currentText(), QStringLiteral("在建工程"));
    EXPECT_EQ(d->cbokm->currentText(), QStringLiteral("500101 直接材料"));
    // Index 0 is January and 2 is March. The first month must be set, since the dialog opens on
    // the login month in both boxes.
    d->cboMonth1->setCurrentIndex(0);
    d->cboMonth2->setCurrentIndex(2);
    d->cmdOK->click();
  });
  EXPECT_EQ(mdlBmXm::Launch(*l, QStringLiteral("XM"), ls, reporter_), mdlBmXm::LaunchResult::Opened);
  // The checks inside the handler count for nothing if it never ran, so the test makes sure that
  // it did.
  EXPECT_TRUE(watch->shown);
  frmBmXmKmMxz* w = OpenWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(taken, QStringList{QStringLiteral("IM120404")});
  EXPECT_EQ(w->windowTitle(), QStringLiteral("部门项目明细账"));
  EXPECT_EQ(w->Head()->text(), QStringLiteral("项目明细账"));
  EXPECT_EQ(w->cboQueryType->currentText(), QStringLiteral("按部门查"));
  // Account 500101 alone: 行政部 closes at 130.00 + 30.00 = 160.00 debit, less the 50.00 credit
  // opening of 财务部, which leaves 110.00.
  EXPECT_EQ(Shown(w->Grid()), kByDept);
  Shot(w, QStringLiteral("project_bmxmkmmxz_bydept.png"));
  // The other view reads nothing again: its rows were filled with the first.
  const qint64 lines = w->Result(XmBmView::ByItem).lines;
  w->ShowView(XmBmView::ByItem);
  // An unchanged count shows that switching did not run the query again for this view.
  EXPECT_EQ(w->Result(XmBmView::ByItem).lines, lines);
  EXPECT_EQ(Shown(w->Grid()), kByItem);
  // The header follows the view too: this cell of its second row must name the project when
  // projects are the outer group.
  EXPECT_EQ(w->Grid()->TextMatrix(1, 8), QStringLiteral("项目名称"));
  Shot(w, QStringLiteral("project_bmxmkmmxz_byitem.png"));
  // The launch services above set isOpen and take but no release, so the id and a release callback
  // are given to the window here; close() must call it exactly once.
  w->HoldFunction(QStringLiteral("IM120404"), [&released](const QString& id) { released << id; });
  EXPECT_TRUE(w->close());
  EXPECT_EQ(released, QStringList{QStringLiteral("IM120404")});
}

TEST_P(XmBmMxzWindowTest, ALineOpensItsVoucherAndTotalOpensTheGeneralLedger) {
  QList<QVariantMap> general;
  LedgerWindows::Register(QStringLiteral("部门项目总账"),
                          [&general](const QVariantMap& a, QObject*) { general << a; });
  project::RegisterProjectDeptDetailWindows([this] { return &Env(); }, {});
  // A drill hands the conditions over: no dialog, the window filled.
  frmBmXmKmMxz* w = project::OpenBmXmKmMxz(Env(),
                                           {{"funcId", "GL120404"},
                                            {"XmClassCode", "01"},
                                            {"SelKmCode", "500101 直接材料"},
                                            {"SelBmCode", "行政部"},
                                            {"m1", 1},
                                            {"m2", 3}},
                                           nullptr, {});
  ASSERT_NE(w, nullptr);
  w->SetReporter(&reporter_);
  EXPECT_EQ(w->HeldFunction(), QStringLiteral("GL120404"));
  EXPECT_EQ(w->Dialog()->txtBm->text(), QStringLiteral("行政部"));
  ReVivo* g = w->Grid();
  // Account 500101 of 行政部 has 上年结转, 领料 and 项目小计 for 办公楼, then 退料, 领料 and 项目小计 for 仓库, then 部门小计
  // and 合计: eight rows. The offsets used below rest on this order.
  EXPECT_EQ(g->Rows() - g->FixedRows(), 8) << Shown(g);
  g->SetRow(g->FixedRows() + 2);  // 项目小计
  // A subtotal belongs to no single voucher, so the drill returns false and tells the user to
  // choose a line with movement.
  EXPECT_FALSE(w->rDrillPZ());
  EXPECT_EQ(LastSaid(), QStringLiteral("请把光标定位到有发生的行."));
  g->SetRow(g->FixedRows() + 3);  // 退料
  w->rDrillPZ();
  // Exactly one call also proves that the refused drill above sent nothing.
  ASSERT_EQ(vouchers_.size(), 1);
  const LedgerWindows::VoucherKeys k = LedgerWindows::VoucherKeysOf(vouchers_[0]);
  EXPECT_EQ(k.funcId, QStringLiteral("GL0205"));
  EXPECT_EQ(k.ibook, 1);
  EXPECT_EQ(k.iperiod, 1);
  EXPECT_EQ(k.csign, QStringLiteral("付"));
  EXPECT_EQ(k.inoId, 1);

  mdlDrillDownZzMxz::DrillServices s;
  QStringList taken;
  // Granting the function lets the drill go on; the id noted is that of the ledger being opened,
  // GL120305, not the GL120404 this window holds.
  s.take = [&taken](const QString& id) {
    taken << id;
    return true;
  };
  w->SetDrillServices(s);
  w->rDrillZZ();
  ASSERT_EQ(general.size(), 1);
  EXPECT_EQ(taken, QStringList{QStringLiteral("GL120305")});
  // The window was given "500101 直接材料" and the name 行政部; it hands on the bare codes 500101 and 01,
  // so the receiving ledger need not resolve display text.
  EXPECT_EQ(general[0].value("SelKmCode").toString(), QStringLiteral("500101"));
  EXPECT_EQ(general[0].value("SelBmCode").toString(), QStringLiteral("01"));
  EXPECT_EQ(general[0].value("XmClassCode").toString(), QStringLiteral("01"));
  EXPECT_EQ(general[0].value("m2").toInt(), 3);

  // Another account fills both views anew: 500102 has no posted line of
  // 行政部 and no opening, so neither view has a row.
  w->SelectAccount(QStringLiteral("500102"));
  EXPECT_EQ(w->Query().account, QStringLiteral("500102"));
  EXPECT_EQ(Shown(g), "");
  // An empty book is a finished result and not a failed or broken-off one, so both flags must say
  // complete.
  EXPECT_TRUE(w->Result(XmBmView::ByItem).IsComplete());
  EXPECT_FALSE(w->Incomplete());
}

// The department-project general ledger hands on its project filter and
// its view; 总账 hands them back.
TEST_P(XmBmMxzWindowTest, ADrillKeepsTheFiltersProjectsAndTheView) {
  QList<QVariantMap> general;
  LedgerWindows::Register(QStringLiteral("部门项目总账"),
                          [&general](const QVariantMap& a, QObject*) { general << a; });
  // The project filter arrives as quoted text, "'002'", and must end up as the plain code 002 in
  // the query. An empty SelBmCode sets no department, so both departments of 仓库 appear.
  frmBmXmKmMxz* w = project::OpenBmXmKmMxz(Env(),
                                           {{"XmClassCode", "01"},
                                            {"SelKmCode", "500101"},
                                            {"SelBmCode", ""},
                                            {"m1", 1},
                                            {"m2", 3},
                                            {"XmDispStr", "'002'"},
                                            {"QueryType", "按项目查"}},
                                           nullptr, {});
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->View(), XmBmView::ByItem);
  EXPECT_EQ(w->Query().items, QStringList{QStringLiteral("002")});
  // 仓库 alone: 30.00 debit of 行政部 less 50.00 credit of 财务部 gives 20.00 credit, and 合计 equals the
  // one project's subtotal.
  EXPECT_EQ(Shown(w->Grid()),
            "01|08|付-0001|仓库|行政部|退料_行政部||20.00|贷|20.00\n"
            "02|05|付-0001|仓库|行政部|领料_行政部|50.00||借|30.00\n"
            "|||仓库|行政部|部门小计|50.00|20.00|借|30.00\n"
            "|||仓库|财务部|上年结转|||贷|50.00\n"
            "|||仓库||项目小计|50.00|20.00|贷|20.00\n"
            "|||||合计|50.00|20.00|贷|20.00");
  mdlDrillDownZzMxz::DrillServices s;
  s.take = [](const QString&) { return true; };
  w->SetDrillServices(s);
  w->rDrillZZ();
  ASSERT_EQ(general.size(), 1);
  // The filter goes back as a string list although it came in as quoted text, so a receiver has to
  // read both forms.
  EXPECT_EQ(general[0].value("XmDispStr").toStringList(), QStringList{QStringLiteral("002")});
  EXPECT_EQ(general[0].value("QueryType").toString(), QStringLiteral("按项目查"));
}

// The dialog opens on the login month (March) in both boxes, as the other
// detail ledgers' dialogs do; it used to open on January.
TEST_P(XmBmMxzWindowTest, TheDialogOpensOnTheLoginMonth) {
  frmBmXmKmMxzCon d(Env());
  // value(2) is the third month and gives an empty string if the list is shorter; the next line
  // stops the test then, as two empty texts would compare equal.
  const QString march = Env().MonthComboItems().value(2);
  ASSERT_FALSE(march.isEmpty());
  EXPECT_EQ(d.cboMonth1->currentText(), march);
  EXPECT_EQ(d.cboMonth2->currentText(), march);
}

TEST_P(XmBmMxzWindowTest, TheDialogRefusesWhatItCannotShow) {
  frmBmXmKmMxzCon d(Env());
  d.SetReporter(&reporter_);
  // One row per refusal: an unknown department under a class that has accounts, and a class
  // without any account, where the department is left empty so that it cannot be the reason.
  struct Case {
    const char* dept;
    int classIndex;
    const char* message;
  };
  const Case cases[] = {
      {"99", 0, "部门输入有误，请重输!"},
      {"", 1, "没有所选科目!"},
  };
  for (const Case& c : cases) {
    d.cboXmClass->setCurrentIndex(c.classIndex);
    d.SelectClass(c.classIndex == 0 ? QStringLiteral("01") : QStringLiteral("98"));
    d.txtBm->setText(QString::fromUtf8(c.dept));
    EXPECT_FALSE(d.Confirm()) << c.message;
    EXPECT_EQ(LastSaid(), QString::fromUtf8(c.message));
  }
  // The same dialog must still accept good input after its refusals. The typed code 02 is shown as
  // the name 财务部 in the box, while the query carries the code.
  d.SelectClass(QStringLiteral("01"));
  d.txtBm->setText(QStringLiteral("02"));
  EXPECT_TRUE(d.Confirm());
  EXPECT_EQ(d.txtBm->text(), QStringLiteral("财务部"));
  EXPECT_EQ(d.accepted.query.dept, QStringLiteral("02"));
}

// A saved condition "XMB" brings the class, account, department, months
// and include box back.
TEST_P(XmBmMxzWindowTest, ASavedConditionComesBack) {
  frmBmXmKmMxzCon d(Env());
  d.SetReporter(&reporter_);
  d.cbokm->setCurrentIndex(1);
  d.txtBm->setText(QStringLiteral("财务部"));
  // February differs from the login month the dialog starts with, so finding it again below proves
  // that it was restored.
  d.cboMonth1->setCurrentIndex(1);
  d.cboMonth2->setCurrentIndex(2);
  d.chkInclude->setChecked(true);
  d.AddCond();
  // Stops here if nothing was saved, since topLevelItem(0) would be null in the second dialog; the
  // reporter's last message tells why.
  ASSERT_EQ(d.TreeView1->topLevelItemCount(), 1) << LastSaid().toStdString();
  // A second dialog shares no widgets with the first, so what it shows can come only from the
  // saved condition.
  frmBmXmKmMxzCon again(Env());
  again.OpenCond(again.TreeView1->topLevelItem(0));
  EXPECT_EQ(again.ClassCode(), QStringLiteral("01"));
  EXPECT_EQ(again.cbokm->currentText(), QStringLiteral("500102 直接人工"));
  EXPECT_EQ(again.txtBm->text(), QStringLiteral("财务部"));
  EXPECT_EQ(again.cboMonth1->currentIndex(), 1);
  EXPECT_EQ(again.cboMonth2->currentIndex(), 2);
  EXPECT_TRUE(again.chkInclude->isChecked());
  again.show();
  QApplication::processEvents();
  EXPECT_TRUE(again.grab().save(Artifact(QStringLiteral("project_bmxmkmmxzcon.png"))));
}

// The filter rows narrow both views to the projects they pass, the 合计
// with them, and come back with a saved condition.
TEST_P(XmBmMxzWindowTest, TheFilterRowsNarrowTheBookAndStayWithASavedCondition) {
  frmBmXmKmMxzCon d(Env());
  d.SetReporter(&reporter_);
  d.cboMonth1->setCurrentIndex(0);
  d.cboMonth2->setCurrentIndex(2);
  // A condition that no project meets is refused; running it with an empty project list would read
  // as no filter at all.
  d.XmCombos1->SetRow(0, {QStringLiteral("citemname"), XmFilter::Op::Equal, QStringLiteral("无此项目")});
  EXPECT_FALSE(d.Confirm());
  EXPECT_EQ(LastSaid(), QStringLiteral("没有所选项目!"));
  // Replaces row 0, so the earlier condition does not stay beside this one; the name 仓库 is
  // resolved to the code 002 on confirming.
  d.XmCombos1->SetRow(0, {QStringLiteral("citemname"), XmFilter::Op::Equal, QStringLiteral("仓库")});
  ASSERT_TRUE(d.Confirm()) << LastSaid().toStdString();
  EXPECT_EQ(d.accepted.query.items, QStringList{QStringLiteral("002")});
  frmBmXmKmMxz w(Env());
  w.SetReporter(&reporter_);
  // Hands the accepted conditions straight to a window, without launcher or drill, to show that
  // the filter alone narrows the book: 30.00 debit less 50.00 credit gives 20.00 credit.
  w.Load(d.accepted);
  EXPECT_EQ(Shown(w.Grid()),
            "01|08|付-0001|行政部|仓库|退料||20.00|贷|20.00\n"
            "02|05|付-0001|行政部|仓库|领料|50.00||借|30.00\n"
            "|||行政部|仓库|项目小计|50.00|20.00|借|30.00\n"
            "|||行政部||部门小计|50.00|20.00|借|30.00\n"
            "|||财务部|仓库|上年结转|||贷|50.00\n"
            "|||财务部||部门小计|||贷|50.00\n"
            "|||||合计|50.00|20.00|贷|20.00");
  d.show();
  QApplication::processEvents();
  EXPECT_TRUE(d.grab().save(Artifact(QStringLiteral("project_bmxmkmmxzcon_filter.png"))));
  d.AddCond();
  ASSERT_EQ(d.TreeView1->topLevelItemCount(), 1) << LastSaid().toStdString();
  frmBmXmKmMxzCon again(Env());
  again.OpenCond(again.TreeView1->topLevelItem(0));
  // Guards the index in the next check; one row also means that the saved filter came back without
  // extra rows.
  ASSERT_EQ(again.XmCombos1->Rows().size(), 1u);
  EXPECT_EQ(again.XmCombos1->Rows()[0],
            (XmFilter::Row{QStringLiteral("citemname"), XmFilter::Op::Equal, QStringLiteral("仓库")}));
  // A drill's projects come as a list: the rows of an earlier 查询 go.
  again.SetFrom({{"XmClassCode", "01"}, {"SelKmCode", "500101"}});
  EXPECT_TRUE(again.XmCombos1->Rows().empty());
}

// The saved conditions and the filter depend on the database as well, so the window tests run on
// each engine too.
INSTANTIATE_TEST_SUITE_P(Engines, XmBmMxzWindowTest, kTestEngines, TestEngineName);

}  // namespace
