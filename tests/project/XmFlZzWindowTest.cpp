// 项目分类总账's windows over the category year: the category list with its
// total, 详细 refused on the total and opening the projects of a category,
// 明细 of the projects to 项目分类明细账, and the condition window's level
// range and refusals; screenshots for review.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QSpinBox>

#include "XmBmZzFixture.h"
#include "bookframe/LedgerWindows.h"
#include "outside/EngineReporter.h"
#include "outside/ui/ReVivo.h"
#include "project/XmBmZz.h"
#include "project/ui/frmXmBmZZOpen.h"
#include "project/ui/frmXmFLZZ1.h"
#include "project/ui/frmXmFLZZ2.h"
#include "project/ui/frmXmFLZZCon.h"
#include "support/GridText.h"
#include "support/ModalAnswer.h"
#include "support/TestPaths.h"

namespace {

using gridtext::Artifact;

// Body rows alone are read, and a column of width 0 adds no cell, while an empty cell in a visible
// column still leaves its place between two bars. The expected strings therefore check which
// columns are shown as well as their text.
std::string Shown(const ReVivo* g) {
  QStringList out;
  for (int r = g->FixedRows(); r < g->Rows(); ++r) {
    QStringList cells;
    for (int c = 0; c < g->Cols(); ++c)
      if (g->ColWidth(c) > 0) cells << g->ShownText(r, c).trimmed();
    out << cells.join(QLatin1Char('|'));
  }
  return out.join(QLatin1Char('\n')).toStdString();
}

class XmFlZzWindowTest : public XmBmZzFixture {
 protected:
  void SetUp() override {
    XmBmZzFixture::SetUp();
    // A skip in the base SetUp returns from that function alone; without this test the year would
    // be written to a fixture that was not set up.
    if (IsSkipped()) return;
    CategoryYear();
    // env_ is looked up when a window asks for it, not at registration. Both the lambda and the
    // test object it captures must outlive any opening through the registry.
    project::RegisterProjectDeptCategoryWindows([this] { return env_.get(); },
                                                [](QWidget* w) {
                                                  w->resize(1300, 420);
                                                  w->show();
                                                });
  }
  void TearDown() override {
    // A window goes with its own dialogs: only those still there are deleted.
    QList<QPointer<QWidget>> open;
    // The windows are gathered before the first delete, because deleting one can take others in
    // the list with it. Their QPointer then reads null, and deleting null does nothing.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName().startsWith(QLatin1String("frmXm"))) open << w;
    for (const QPointer<QWidget>& w : open) delete w.data();
    // The registry outlasts this test object, so captions left in it could lead a later test to a
    // lambda holding a dead `this`.
    LedgerWindows::Unregister(mdlXmZ::kXmFLZZCaption);
    LedgerWindows::Unregister(mdlXmZ::kXmBmZZCaption);
    LedgerWindows::Unregister(LedgerWindows::kProjectBalanceDrill);
    XmBmZzFixture::TearDown();
  }
  mdlXmZ::XmFlZzCond Cond() {
    mdlXmZ::XmFlZzCond c;
    c.itemClass = QStringLiteral("02");
    c.account = QStringLiteral("5301");
    c.levelFrom = 1;
    c.levelTo = 2;
    c.m1 = 2;
    c.m2 = 3;
    return c;
  }
  // Messages pile up over a test, so said.value(0) is the first one heard; a check on it means
  // something only if nothing was reported before.
  RecordingReporter reporter_;
};

TEST_P(XmFlZzWindowTest, TheCategoriesThenTheProjectsOfOneAndDownToTheDetailLedger) {
  // The engine's name goes into the screenshot names, so the runs on different engines do not
  // overwrite each other's pictures.
  const std::string engine = TestEngineName({GetParam(), 0});
  auto* list = new frmXmFLZZ1(Env());
  list->SetReporter(&reporter_);
  list->resize(1300, 420);
  // Chosen before the load and not set again: the window of projects opened further down is
  // expected to come up in the same format.
  list->StyleCombo()->setCurrentText(QStringLiteral("金额式"));
  list->show();
  ASSERT_TRUE(list->Load(Cond()));
  EXPECT_TRUE(reporter_.said.isEmpty()) << reporter_.said.value(0).text.toStdString();
  // Levels 1 and 2 are both listed, so 01 and its child 0101 repeat the same money. The total
  // counts it once: 600.00 debit less 30.00 credit gives 570.00, where adding up all four rows
  // would give 1,140.00.
  EXPECT_EQ(Shown(list->Grid()),
            "01|硬件|借|500.00|100.00||借|600.00\n"
            "0101|芯片|借|500.00|100.00||借|600.00\n"
            "02|软件|平|||30.00|贷|30.00\n"
            "0201|应用|平|||30.00|贷|30.00\n"
            "|合计|借|500.00|100.00|30.00|借|570.00");
  EXPECT_TRUE(list->grab().save(Artifact(QString::fromStdString("project_xmflzz1_" + engine + ".png"))));

  // The total names no category.
  list->Grid()->SetRow(list->Grid()->Rows() - 1);
  list->rDetail1();
  EXPECT_EQ(reporter_.said.value(0).text, mdlXmZ::kPickCategory);

  // Row numbers include the headings: 0101 is the second body row, so row 3 means that two fixed
  // rows stand above the body.
  list->Grid()->SetRow(3);  // 0101 芯片
  list->rDetail1();
  frmXmFLZZ2* detail = nullptr;
  // rDetail1 hands back no window, so the one it opened is found by its type among the
  // application's top-level widgets.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* d = qobject_cast<frmXmFLZZ2*>(w)) detail = d;
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->SelFLCode, QStringLiteral("0101"));
  EXPECT_EQ(detail->CategoryName()->text(), QStringLiteral("芯片"));
  EXPECT_EQ(detail->Format(), QStringLiteral("金额式"));
  EXPECT_EQ(detail->Grid()->TextMatrix(0, 4), QStringLiteral("研发项目"));
  EXPECT_EQ(Shown(detail->Grid()),
            "A1|主控芯片|借|500.00|100.00||借|600.00\n"
            "|合计|借|500.00|100.00||借|600.00");
  // Lets the pending show and paint events run before the picture is taken.
  QApplication::processEvents();
  EXPECT_TRUE(detail->grab().save(Artifact(QString::fromStdString("project_xmflzz2_" + engine + ".png"))));

  QVariantMap heard;
  // A handler under the ledger's caption catches the arguments of the drill in place of a real
  // window. It writes to the local `heard`, so it is taken out again straight after the drill.
  LedgerWindows::Register(QStringLiteral("项目分类明细账"),
                          [&heard](const QVariantMap& a, QObject*) { heard = a; });
  detail->SetDrillServices({[](const QString&) { return false; }, [](const QString&) { return true; }, {}});
  detail->rDrillMXZ();
  LedgerWindows::Unregister(QStringLiteral("项目分类明细账"));
  // The category comes from the row that was opened, the account, class and last month from
  // Cond(): the drill has to carry both.
  EXPECT_EQ(heard.value("SelFLCode").toString(), QStringLiteral("0101"));
  EXPECT_EQ(heard.value("SelKmCode").toString(), QStringLiteral("5301"));
  EXPECT_EQ(heard.value("XmClassCode").toString(), QStringLiteral("02"));
  EXPECT_EQ(heard.value("m2").toInt(), 3);
  // The window of projects does not go with the list, as the test of the held function shows;
  // TearDown collects it.
  delete list;
}

// 列示 in the projects of a category: the class's list fields of each
// project, the total summing the summed ones; the category list has none.
// The rows stay through 列示, 累计 and another format.
TEST_P(XmFlZzWindowTest, TheProjectsOfACategoryListTheClassFieldsWithTheirTotal) {
  ListFields();
  const std::string engine = TestEngineName({GetParam(), 0});
  frmXmFLZZ1 list(Env());
  list.SetReporter(&reporter_);
  ASSERT_TRUE(list.Load(Cond()));
  EXPECT_EQ(list.ListCount(), 0);
  EXPECT_EQ(list.Grid()->Cols(), 27);
  EXPECT_EQ(list.Tool(QStringLiteral("列示")), nullptr);

  frmXmFLZZ2 w(Env());
  w.SetReporter(&reporter_);
  w.resize(1300, 420);
  w.StyleCombo()->setCurrentText(QStringLiteral("金额式"));
  ASSERT_TRUE(w.Load(Cond(), QStringLiteral("01")));
  const int r = w.ListCount();
  ASSERT_EQ(r, 5) << "the four listed fields of every class and 预算";
  QAction* shown = w.Tool(QStringLiteral("列示"));
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->isEnabled());
  const std::string plain = "A1|主控芯片|借|500.00|100.00||借|600.00\n|合计|借|500.00|100.00||借|600.00";
  EXPECT_EQ(Shown(w.Grid()), plain);
  w.rList();
  EXPECT_TRUE(shown->isChecked());
  // The listed fields start at column 5, after the name in column 4, so the last of the five is 5
  // + 4 = 9, the column tested by number below.
  EXPECT_EQ(w.Grid()->TextMatrix(0, 5 + 4), QStringLiteral("预算"));
  // The five cells after the name are 否, 0101, two empty ones and 80.25; only 80.25 is carried
  // into the total.
  EXPECT_EQ(Shown(w.Grid()),
            "A1|主控芯片|否|0101|||80.25|借|500.00|100.00||借|600.00\n"
            "|合计|||||80.25|借|500.00|100.00||借|600.00");
  w.show();
  QApplication::processEvents();
  EXPECT_TRUE(w.grab().save(Artifact(QString::fromStdString("project_xmflzz2_list_" + engine + ".png"))));
  // Nothing is read again: a changed balance is not seen.
  conn().Execute(QStringLiteral("DELETE FROM GL_accass"));
  w.rView2();
  // The five list columns push the later ones to the right: column 17 of the plain layout is now 5
  // + 17 = 22.
  EXPECT_GT(w.Grid()->ColWidth(r + 17), 0) << "the year's debit amount";
  EXPECT_GT(w.Grid()->ColWidth(9), 0) << "预算 stays shown";
  w.rList();
  EXPECT_EQ(w.Grid()->ColWidth(9), 0);
  w.rView2();
  // Both switches are back where they began, and the rows match the first ones although GL_accass
  // is empty by now, so they came from memory.
  EXPECT_EQ(Shown(w.Grid()), plain);
  EXPECT_TRUE(w.close());
}

// The function the list took stays held while the projects' window of a
// category is open: closing the list first hands it over.
TEST_P(XmFlZzWindowTest, TheFunctionStaysHeldWhileTheProjectsWindowIsOpen) {
  // Set up before Open, since the condition window is modal and Open does not come back until it
  // is answered. cond is filled in directly, so the checks of Confirm take no part here.
  auto watch = WhenShows<frmXmFLZZCon>([this](frmXmFLZZCon* d) {
    d->Show(Cond());
    d->cond = Cond();
    d->accept();
  });
  ASSERT_TRUE(LedgerWindows::Open(mdlXmZ::kXmFLZZCaption,
                                  {{QStringLiteral("funcId"), QStringLiteral("IM120304")}}, reporter_));
  EXPECT_TRUE(watch->shown);
  frmXmFLZZ1* list = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* l = qobject_cast<frmXmFLZZ1*>(w)) list = l;
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->HeldFunction(), QStringLiteral("IM120304"));
  list->Grid()->SetRow(3);
  list->rDetail1();
  // A QPointer, so that if deleting the list took this window along, the later assertion would see
  // null and not a dangling pointer.
  QPointer<frmXmFLZZ2> detail;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* d = qobject_cast<frmXmFLZZ2*>(w)) detail = d;
  ASSERT_TRUE(detail);
  // One window holds the function at a time: the list has it here, and the projects' window gets
  // it when the list closes.
  EXPECT_TRUE(detail->HeldFunction().isEmpty());
  list->close();
  delete list;
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->HeldFunction(), QStringLiteral("IM120304"));
  QStringList released;
  // Holds the same id again with a callback that records the release; comparing with a list of one
  // entry also catches a second release.
  detail->HoldFunction(detail->HeldFunction(), [&released](const QString& id) { released << id; });
  detail->close();
  EXPECT_EQ(released, QStringList{QStringLiteral("IM120304")});
}

TEST_P(XmFlZzWindowTest, TheConditionsOfferTheClassLevelsAndRefuseWithTheirMessages) {
  frmXmFLZZCon con(Env());
  con.SetReporter(&reporter_);
  con.SelectClass(QStringLiteral("02"));
  EXPECT_EQ(con.updS->value(), 1);
  EXPECT_EQ(con.updE->value(), 2);
  EXPECT_EQ(con.updE->maximum(), 2);
  // Raising the start to 2 lifts the end's minimum to 2 as well, so the range cannot be turned
  // round.
  con.updS->setValue(2);
  EXPECT_EQ(con.updE->value(), 2);
  EXPECT_EQ(con.updE->minimum(), 2);
  // The box shows the code and the name with a space between them; the part before the first space
  // is the code.
  EXPECT_EQ(con.CboKm->currentText().section(QLatin1Char(' '), 0, 0), QStringLiteral("5301"));
  EXPECT_TRUE(con.Confirm()) << reporter_.said.value(0).text.toStdString();
  EXPECT_EQ(con.cond.levelFrom, 2);
  EXPECT_EQ(con.cond.itemClass, QStringLiteral("02"));

  struct Case {
    const char* cls;
    const char* account;
    const char* message;
  };
  // The first two cases leave out the class and the account in turn; the third names both, but the
  // pair has no data.
  for (const Case& c : {Case{"", "5301 研发支出", "没有项目大类."}, Case{"研发项目", "", "没有所选科目."},
                        Case{"在建工程", "1604 在建工程", "此科目没有发生!请重输."}}) {
    SCOPED_TRACE(c.message);
    mdlXmZ::XmFlZzCond out;
    const auto r =
        mdlXmZ::CheckXmFLZZ(Env(), QString::fromUtf8(c.cls), QString::fromUtf8(c.account), false, 1, 1, out);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, QString::fromUtf8(c.message));
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, XmFlZzWindowTest, kTestEngines, TestEngineName);

}  // namespace
