// The individual balance-table windows offscreen: from the menu item through
// the condition dialog to the filled grid (the function held and given
// back), a refused 确认 that hands nothing over, saved conditions, the
// by-person table with its name switch, the drill to the detail ledger of
// the window's selection (recording openers stand in for the detail
// windows), and the balance table's 专项 opening without the gate's grant.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include "GrYeFixture.h"
#include "bookframe/LedgerWindows.h"
#include "bookframe/mdlBmXmLaunch.h"
#include "individual/ui/frmGrSlYe.h"
#include "individual/ui/frmGrYe.h"
#include "individual/ui/frmGrYeCond.h"
#include "individual/ui/frmGrYeOpen.h"
#include "individual/ui/frmGrYePickers.h"
#include "outside/EngineReporter.h"
#include "outside/ui/ReVivo.h"
#include "support/GridText.h"
#include "support/ModalAnswer.h"
#include "support/PreviewWatch.h"

namespace {

using basGrwl::YebKind;
using gridtext::Artifact;
using gridtext::Shown;

// The windows run against recorders instead of the real gate and detail ledgers. open_ says which
// captions count as open, taken_ and released_ log function ids, and opened_ keeps the name and
// arguments of each drill, so a test can read what a window asked for.
class GrYeWindowTest : public GrYeFixture {
 protected:
  // The data comes first, then the recorders, then the registration of the windows under test.
  void SetUp() override {
    GrYeFixture::SetUp();
    FixtureYear();
    // Tests add a caption to open_ to make the launcher believe that window is open; the real
    // windows are not consulted.
    services_.isOpen = [this](const QString& caption) { return open_.contains(caption); };
    // Every request is granted and logged, so the length of taken_ shows how often the gate was
    // asked.
    services_.take = [this](const QString& id) {
      taken_ << id;
      return true;
    };
    services_.release = [this](const QString& id) { released_ << id; };
    for (const char* name : {"个人科目明细账", "个人部门明细账", "个人明细账", "个人三栏明细账"}) {
      // The name is copied into each lambda, because the loop variable is gone by the time a drill
      // calls it.
      const QString n = QString::fromUtf8(name);
      LedgerWindows::Register(n, [this, n](const QVariantMap& args, QObject*) { opened_.append({n, args}); });
    }
    // The environment is handed over as a function and so looked up at the moment of use. The
    // lambda holds this fixture, which is why TearDown has to unregister it.
    individual::RegisterIndividualBalanceWindows([this] { return &Env(); }, {});
  }
  // Windows go first, then the registrations that capture this fixture, and the base last, because
  // it destroys the environment and account set the windows were built on.
  void TearDown() override {
    // The windows are collected as QPointers before any is closed: should closing one destroy
    // another, its pointer turns null and the loop skips it.
    QList<QPointer<books::KeyedGeneralFrame>> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* l = qobject_cast<books::KeyedGeneralFrame*>(w)) windows << l;
    for (const QPointer<books::KeyedGeneralFrame>& w : windows)
      if (w) {
        w->bInthread = false;
        // A test may have passed HoldFunction a callback that writes to its own local list, and
        // that list is gone by now. The empty hold is therefore set before close().
        w->HoldFunction({});
        w->close();
        // close() by itself may just hide a widget. If it did delete the window, data() is null
        // here and the delete does nothing.
        delete w.data();
      }
    for (const QString& n : LedgerWindows::Available()) LedgerWindows::Unregister(n);
    GrYeFixture::TearDown();
  }

  // The tables by account, department and person share the class frmGrYe, so the kind has to tell
  // them apart. Hidden top-level windows are found as well, which makes a null result proof that
  // none was left behind.
  frmGrYe* Window(YebKind kind) {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* t = qobject_cast<frmGrYe*>(w); t && t->Kind() == kind) return t;
    return nullptr;
  }

  // A dialog keeps its own size, while a table is widened so its columns fit the picture. Events
  // are processed between show() and grab() so that pending layout and paint work is done.
  void Shot(QWidget* w, const QString& name) {
    if (!qobject_cast<QDialog*>(w)) w->resize(1300, 520);
    w->show();
    QApplication::processEvents();
    EXPECT_TRUE(w->grab().save(Artifact(name)));
  }

  // The launcher gets the same recorders as the drills, plus the data checks made for this
  // environment.
  mdlBmXm::LaunchServices Launching() {
    mdlBmXm::LaunchServices ls;
    ls.isOpen = services_.isOpen;
    ls.take = services_.take;
    ls.release = services_.release;
    mdlBmXm::AddDataChecks(ls, Env());
    return ls;
  }

  mdlDrillDownZzMxz::DrillServices services_;
  QStringList open_, taken_, released_;
  QList<QPair<QString, QVariantMap>> opened_;
  RecordingReporter reporter_;
};

TEST_P(GrYeWindowTest, TheMenuItemOpensTheDialogThenTheFilledTableWhichGivesItsFunctionBack) {
  EXPECT_TRUE(LedgerWindows::IsAvailable(QStringLiteral("个人往来__科目余额表")))
      << "the menu item is offered";
  const mdlBmXm::Launcher* l = mdlBmXm::LauncherOf(QStringLiteral("barGRKMYEB"));
  ASSERT_NE(l, nullptr);
  std::string shownDialog;
  // The answer is set up before Launch, because the dialog is shown and finished inside that call;
  // set up afterwards it would come too late.
  auto watch = WhenShows<frmGrYeCond>([this, &shownDialog](frmGrYeCond* dlg) {
    shownDialog = dlg->windowTitle().toStdString();
    Shot(dlg, QStringLiteral("gr_kmye_cond.png"));
    // The entries hold code and name, so the account is found by its prefix. Month indexes count
    // from 0: 0 and 2 mean January to March, as the printed 2025.01-2025.03 confirms.
    dlg->cbokm->setCurrentIndex(dlg->cbokm->findText(QStringLiteral("122101"), Qt::MatchStartsWith));
    dlg->cboMonthStart->setCurrentIndex(0);
    dlg->cboMonthEnd->setCurrentIndex(2);
    dlg->cmdOK->click();
  });
  // The id must pass through three places: the launcher asks the gate for GL100101, the gate logs
  // it once, and the new window reports it as held.
  EXPECT_EQ(mdlBmXm::Launch(*l, QStringLiteral("ZW"), Launching(), reporter_), mdlBmXm::LaunchResult::Opened);
  EXPECT_TRUE(watch->shown);
  EXPECT_EQ(shownDialog, "个人往来_科目余额表");
  frmGrYe* w = Window(YebKind::PersonsOfAccount);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("个人往来__科目余额表"));
  EXPECT_EQ(taken_, QStringList({"GL100101"}));
  EXPECT_EQ(w->HeldFunction(), QStringLiteral("GL100101"));
  EXPECT_EQ(w->StyleCombo()->currentText(), QStringLiteral("金额式"));
  // The same figures as in the engine's test by account, this time read back from the filled grid.
  EXPECT_EQ(Shown(w->Grid()),
            "01|行政部|001|张三|借|1,000.00|500.00|2,000.00|贷|500.00\n"
            "01|行政部|003|王五|平||200.00|50.00|借|150.00\n"
            "02|财务部|002|李四|借|80.00|||借|80.00\n"
            "合计||||借|1,080.00|700.00|2,050.00|贷|270.00");
  Shot(w, QStringLiteral("gr_kmye.png"));
  // Printed with the window's title and months.
  const QString pdf = Artifact(QStringLiteral("gr_kmye_%1.pdf").arg(TestEngineName({GetParam(), 0}).c_str()));
  // A PDF from an earlier run would satisfy the exists() check below even if nothing were printed
  // now. The engine's name is part of the file name, so the runs on the two engines don't
  // overwrite each other.
  QFile::remove(pdf);
  NoPrintDialogs ui;
  w->SetPrintUi(&ui);
  w->SetPdfOutput(pdf);
  w->rPrint();
  ASSERT_TRUE(QFile::exists(pdf)) << ui.messages.join(' ').toStdString()
                                  << reporter_.LastText().toStdString();
  QProcess text;
  text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  // The text of the PDF is checked where pdftotext can be run. If the program is missing,
  // waitForFinished returns false and the test goes on with the file's existence as its proof.
  if (text.waitForFinished(20000) && text.exitCode() == 0) {
    const QString out = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(out.contains(QStringLiteral("2025.01-2025.03"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("2,050.00"))) << out.toStdString();
  }
  // Another account of the window's list reloads with the months kept.
  w->SelectAccount(w->AccountCombo()->findText(QStringLiteral("122102"), Qt::MatchStartsWith));
  // On 122102 the year has one person with data, 张三, and his 300.00 of February falls within the
  // months kept from the dialog, so line and total are equal.
  EXPECT_EQ(Shown(w->Grid()),
            "01|行政部|001|张三|平||300.00||借|300.00\n"
            "合计||||平||300.00||借|300.00");
  // The menu item over the open window shows the dialog again without the gate.
  open_ << w->windowTitle();
  // The dialog is rejected this time: the launcher must show it for the open table and report
  // ShownAgain, and taken_ must stay at one entry, since the function is already held.
  auto again = WhenRefShows([](QWidget* d) { qobject_cast<QDialog*>(d)->reject(); });
  EXPECT_EQ(mdlBmXm::Launch(*l, QStringLiteral("ZW"), Launching(), reporter_),
            mdlBmXm::LaunchResult::ShownAgain);
  EXPECT_TRUE(again->shown);
  EXPECT_EQ(taken_.size(), 1);
  QStringList released;
  // The hold is set again with a callback into a local list, so that the release on close can be
  // seen here.
  w->HoldFunction(QStringLiteral("GL100101"), [&released](const QString& id) { released << id; });
  EXPECT_TRUE(w->close());
  EXPECT_EQ(released, QStringList({QStringLiteral("GL100101")}));
}

TEST_P(GrYeWindowTest, ARefusedConfirmHandsNothingOverAndSavedConditionsComeBack) {
  // The dialog is never executed; Confirm() is called directly, as the button would do, and its
  // result is read from cond.
  frmGrYeCond dlg(Env(), YebKind::PersonsOfDept);
  dlg.SetReporter(&reporter_);
  dlg.cbokm->setCurrentIndex(dlg.cbokm->findText(QStringLiteral("122101"), Qt::MatchStartsWith));
  dlg.txtDept->setText(QStringLiteral("02"));
  dlg.txtYeStart->setText(QStringLiteral("1 or 1=1"));
  // The department is resolved before the amount is refused, so the field already shows 财务部 for
  // the typed 02. cond must stay empty all the same, or a caller could load a half-checked
  // condition.
  EXPECT_FALSE(dlg.Confirm());
  EXPECT_EQ(reporter_.LastText().toStdString(), "余额必须是数字！");
  EXPECT_EQ(dlg.cond.dept.code, QString()) << "nothing handed over";
  EXPECT_EQ(dlg.txtDept->text(), QStringLiteral("财务部")) << "the department found shows its name";
  dlg.txtYeStart->setText(QStringLiteral("50"));
  dlg.txtYeEnd->setText(QStringLiteral("100"));
  dlg.optDai->setChecked(true);
  dlg.chkInclude->setChecked(true);
  // Accepted although 李四 of 财务部 closes with a debit of 80.00 and the direction asks for credit:
  // the check wants data for the department and account, not a line that passes the filter.
  ASSERT_TRUE(dlg.Confirm()) << reporter_.LastText().toStdString();
  EXPECT_EQ(dlg.cond.dept.code, QStringLiteral("02"));
  EXPECT_EQ(dlg.cond.direction, 2);
  ASSERT_TRUE(dlg.cond.lower.has_value());
  EXPECT_EQ(*dlg.cond.lower, Money::FromYuan(50));
  // 增加 keeps the conditions; a node brings them back.
  dlg.AddCond();
  ASSERT_GE(dlg.TreeView1->topLevelItemCount(), 1);
  // The fields are emptied and switched to other values first, so what the checks below find can
  // have come from nowhere but the saved node.
  dlg.txtDept->clear();
  dlg.txtYeStart->clear();
  dlg.optBoth->setChecked(true);
  dlg.chkInclude->setChecked(false);
  // The last top-level node is taken as the one AddCond just made, since the tree may hold others
  // before it.
  QTreeWidgetItem* node = dlg.TreeView1->topLevelItem(dlg.TreeView1->topLevelItemCount() - 1);
  dlg.OpenCond(node);

  EXPECT_EQ(dlg.txtDept->text(), QStringLiteral("财务部"));
  EXPECT_EQ(dlg.txtYeStart->text(), QStringLiteral("50"));
  EXPECT_TRUE(dlg.optDai->isChecked());
  EXPECT_TRUE(dlg.chkInclude->isChecked());
}

TEST_P(GrYeWindowTest, TheByPersonTableSwitchesNamesAndDrillsToTheDetailOfItsSelection) {
  // The dialog is handed to the table below, which keeps it for 查询 and writes later selections
  // back into it; hence it lives on the heap and not on the stack.
  frmGrYeCond* dlg = new frmGrYeCond(Env(), YebKind::AccountsOfPerson);
  dlg->SetReporter(&reporter_);
  dlg->txtPerson->setText(QStringLiteral("张三"));
  dlg->cboMonthEnd->setCurrentIndex(2);
  // Confirm() fills cond, which Load() reads, so loading depends on this success.
  ASSERT_TRUE(dlg->Confirm()) << reporter_.LastText().toStdString();
  EXPECT_EQ(dlg->txtDept->text(), QStringLiteral("行政部")) << "the person's own department";
  auto* w = new frmGrYe(Env(), YebKind::AccountsOfPerson, dlg);
  w->SetReporter(&reporter_);
  w->SetDrillServices(services_);
  ASSERT_TRUE(w->Load(dlg->cond));
  EXPECT_EQ(w->Caption(QStringLiteral("lblBm")), QStringLiteral("部门：行政部  个人：张三"));
  // The engine's rows have a blank cell after the account name that does not appear in the grid's
  // text here.
  EXPECT_EQ(Shown(w->Grid()),
            "122101|备用金|借|1,000.00|500.00|2,000.00|贷|500.00\n"
            "122102|差旅借款|平||300.00||借|300.00\n"
            "合计||借|1,000.00|800.00|2,000.00|贷|200.00");
  Shot(w, QStringLiteral("gr_grye.png"));
  // The switch is tried by two routes: the key sets column 1 to width 0 and leaves column 2
  // visible, then rCode() called directly brings column 1 back.
  QTest::keyClick(w, Qt::Key_F8);
  EXPECT_EQ(w->Grid()->ColWidth(1), 0);
  EXPECT_GT(w->Grid()->ColWidth(2), 0);
  w->rCode();
  EXPECT_GT(w->Grid()->ColWidth(1), 0);
  // Whatever row is current, the drill opens the person's detail ledger.
  w->Grid()->SetRow(3);
  w->rDrillMXZ();
  // ASSERT, because the next lines index opened_[0]. The arguments carry person, department and
  // months but no SelKmCode, so the account of the current row is deliberately not passed on.
  ASSERT_EQ(opened_.size(), 1);
  EXPECT_EQ(opened_[0].first, QStringLiteral("个人明细账"));
  const QVariantMap a = opened_[0].second;
  EXPECT_EQ(a.value("SelGrCode").toString(), QStringLiteral("001"));
  EXPECT_EQ(a.value("SelBmCode").toString(), QStringLiteral("01"));
  EXPECT_FALSE(a.contains("SelKmCode"));
  EXPECT_EQ(a.value("m1").toInt(), 1);
  EXPECT_EQ(a.value("m2").toInt(), 3);
  EXPECT_EQ(a.value("funcId").toString(), QStringLiteral("GL100203"));
  EXPECT_EQ(a.value("window").toString(), QStringLiteral("frmGrGrmx"));
  EXPECT_TRUE(w->isEnabled());
  // Another department in the title pane brings its first person.
  QComboBox* depts = w->Pickers()->DeptBox();
  // setCurrentIndex does not emit activated, which Qt reserves for a choice by the user, so the
  // test emits it by hand to make the window react.
  depts->setCurrentIndex(depts->findData(QStringLiteral("02")));
  emit depts->activated(depts->currentIndex());
  // 财务部 has 李四 (002) and 赵六 (004); the first by code is taken. Of the accounts only 122101 has a
  // row for 李四, so one line of 80.00 and its total remain.
  EXPECT_EQ(w->Cond().person.code, QStringLiteral("002"));
  EXPECT_EQ(w->Pickers()->PersonBox()->currentText(), QStringLiteral("李四"));
  EXPECT_EQ(Shown(w->Grid()),
            "122101|备用金|借|80.00|||借|80.00\n"
            "合计||借|80.00|||借|80.00");
  EXPECT_EQ(dlg->txtPerson->text(), QStringLiteral("李四")) << "查询 starts from the window";
}

TEST_P(GrYeWindowTest, ADrillOpensTheTableFilledAndTheBalanceTablesSpecialNeedsTheGate) {
  // A drill from a detail ledger: the id it took, the selection, the months.
  frmGrYe* w = individual::OpenGrYe(Env(), YebKind::PersonsOfDept,
                                    {{QStringLiteral("funcId"), QStringLiteral("GL100102")},
                                     {QStringLiteral("SelKmCode"), QStringLiteral("122101")},
                                     {QStringLiteral("SelBmCode"), QStringLiteral("01")},
                                     {QStringLiteral("m1"), 2},
                                     {QStringLiteral("m2"), 2},
                                     {QStringLiteral("bookFormat"), QStringLiteral("数量金额式")}},
                                    nullptr, {});
  // Opened with an id in the arguments, the table must hold exactly that id, GL100102, and come
  // back already filled without showing its dialog.
  ASSERT_NE(w, nullptr);
  w->SetReporter(&reporter_);
  w->SetDrillServices(services_);
  EXPECT_EQ(w->HeldFunction(), QStringLiteral("GL100102"));
  EXPECT_EQ(w->Dialog()->txtDept->text(), QStringLiteral("行政部")) << "查询 starts from the drill";
  EXPECT_EQ(w->MonthLabel()->text().left(3), QStringLiteral("月份："));
  // An account without a unit or currency keeps 金额式 whatever the drill asked.
  EXPECT_EQ(w->StyleCombo()->currentText(), QStringLiteral("金额式"));
  // February alone: 张三 opens with 1,000 + 500 = 1,500 and does not move, 王五 gains 200 - 50 = 150,
  // and the total closes at 1,500 + 200 - 50 = 1,650.
  EXPECT_EQ(Shown(w->Grid()),
            "001|张三|借|1,500.00|||借|1,500.00\n"
            "003|王五|平||200.00|50.00|借|150.00\n"
            "合计||借|1,500.00|200.00|50.00|借|1,650.00");
  Shot(w, QStringLiteral("gr_bmye.png"));
  // The drill passes on the style the window shows, 金额式, and not the 数量金额式 it was opened with.
  w->rDrillMXZ();
  ASSERT_EQ(opened_.size(), 1);
  EXPECT_EQ(opened_[0].first, QStringLiteral("个人部门明细账"));
  EXPECT_EQ(opened_[0].second.value("SelKmCode").toString(), QStringLiteral("122101"));
  EXPECT_EQ(opened_[0].second.value("bookFormat").toString(), QStringLiteral("金额式"));
  // The balance table's 专项 brings no id; without the gate's grant nothing opens.
  EXPECT_EQ(individual::OpenGrYe(Env(), YebKind::PersonsOfAccount,
                                 {{QStringLiteral("account"), QStringLiteral("122101")},
                                  {QStringLiteral("m1"), 1},
                                  {QStringLiteral("m2"), 3}},
                                 nullptr, {}),
            nullptr);
  // The null result is not enough: a window could have been built and left hidden, so the
  // top-level windows are searched too.
  EXPECT_EQ(Window(YebKind::PersonsOfAccount), nullptr);
}

TEST_P(GrYeWindowTest, TheThreeColumnTableOpensFromItsDialogAndDrillsToTheMonthOfTheRow) {
  const mdlBmXm::Launcher* l = mdlBmXm::LauncherOf(QStringLiteral("barGRSLYEB"));
  ASSERT_NE(l, nullptr);
  // This dialog has no month boxes, so their pointers are null and the answer must not touch them.
  auto watch = WhenShows<frmGrYeCond>([this](frmGrYeCond* dlg) {
    EXPECT_EQ(dlg->cboMonthStart, nullptr) << "no months in the three-column dialog";
    dlg->cbokm->setCurrentIndex(dlg->cbokm->findText(QStringLiteral("122101"), Qt::MatchStartsWith));
    dlg->txtPerson->setText(QStringLiteral("王五"));
    dlg->chkInclude->setChecked(true);
    Shot(dlg, QStringLiteral("gr_slye_cond.png"));
    // The reporter is set before Confirm(), so a refusal lands in reporter_, where the check after
    // Launch finds it. The reject() then ends the dialog, which would otherwise keep Launch
    // waiting.
    dlg->SetReporter(&reporter_);
    if (!dlg->Confirm()) dlg->reject();
  });
  EXPECT_EQ(mdlBmXm::Launch(*l, QStringLiteral("ZW"), Launching(), reporter_), mdlBmXm::LaunchResult::Opened);
  EXPECT_TRUE(watch->shown);
  EXPECT_EQ(reporter_.LastText(), QString());
  frmGrSlYe* w = nullptr;
  for (QWidget* t : QApplication::topLevelWidgets())
    if (auto* s = qobject_cast<frmGrSlYe*>(t)) w = s;
  ASSERT_NE(w, nullptr);
  w->SetDrillServices(services_);
  w->SetReporter(&reporter_);
  EXPECT_EQ(w->HeldFunction(), QStringLiteral("GL100104"));
  EXPECT_EQ(w->Caption(QStringLiteral("lblBm")), QStringLiteral("部门：行政部  个人：王五"));
  // The unposted 70.00 is included: March closes at 150 + 70 = 220 and its running debit is 200 +
  // 70 = 270. January has no movement, so its balance stays 平.
  EXPECT_EQ(Shown(w->Grid()),
            "|||上年结转|||平|\n"
            "01|||本月合计|||平|\n"
            "01|||本年累计|||平|\n"
            "02|||本月合计|200.00|50.00|借|150.00\n"
            "02|||本年累计|200.00|50.00|借|150.00\n"
            "03|||本月合计|70.00||借|220.00\n"
            "03|||本年累计|270.00|50.00|借|220.00");
  Shot(w, QStringLiteral("gr_slye.png"));
  // The row decides the months of the drill: from February's line both m1 and m2 must be 2,
  // although the table itself runs to March.
  w->Grid()->SetRow(5);  // February's total
  w->rDrillMXZ();
  ASSERT_EQ(opened_.size(), 1);
  EXPECT_EQ(opened_[0].first, QStringLiteral("个人三栏明细账"));
  const QVariantMap a = opened_[0].second;
  EXPECT_EQ(a.value("m1").toInt(), 2);
  EXPECT_EQ(a.value("m2").toInt(), 2);
  EXPECT_EQ(a.value("SelGrCode").toString(), QStringLiteral("003"));
  EXPECT_EQ(a.value("SelBmCode").toString(), QStringLiteral("01"));
  EXPECT_EQ(a.value("SelKmCode").toString(), QStringLiteral("122101"));
  EXPECT_EQ(a.value("Include").toBool(), true);
  EXPECT_EQ(a.value("funcId").toString(), QStringLiteral("GL100204"));
  // A drill from the three-column detail ledger opens it filled.
  QStringList released;
  // As with the balance table, a recording callback replaces the hold so the release on close is
  // visible. The window is then deleted at once, leaving the next one as the sole table of this
  // class.
  w->HoldFunction(QStringLiteral("GL100104"), [&released](const QString& id) { released << id; });
  EXPECT_TRUE(w->close());
  delete w;
  EXPECT_EQ(released, QStringList({QStringLiteral("GL100104")}));
  frmGrSlYe* d = individual::OpenGrSlYe(Env(),
                                        {{QStringLiteral("funcId"), QString()},
                                         {QStringLiteral("SelKmCode"), QStringLiteral("122102")},
                                         {QStringLiteral("SelGrCode"), QStringLiteral("001")}},
                                        nullptr, {});
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Cond().dept.code, QStringLiteral("01")) << "the person's own department";
  // The length counts UTF-8 bytes: three bars plus four characters of three bytes each make 15,
  // the start of the first row up to its digest.
  EXPECT_EQ(Shown(d->Grid()).substr(0, 15), "|||上年结转");
}

// 预览 opens the preview of the window's table and holds it while it is
// open: its control, grid and heading tables last only as long as the call.
TEST_P(GrYeWindowTest, PreviewShowsTheTablesPagesUntilClosed) {
  frmGrSlYe* w = individual::OpenGrSlYe(Env(),
                                        {{QStringLiteral("funcId"), QString()},
                                         {QStringLiteral("SelKmCode"), QStringLiteral("122101")},
                                         {QStringLiteral("SelGrCode"), QStringLiteral("003")}},
                                        nullptr, {});
  ASSERT_NE(w, nullptr);
  w->SetReporter(&reporter_);
  // An empty table would make the one-page preview meaningless, so the data of 王五 is confirmed
  // first.
  ASSERT_TRUE(w->Grid()->HasDataRows());
  ExpectOnePagePreview(
      w, Artifact(QStringLiteral("gr_slye_preview_%1.png").arg(TestEngineName({GetParam(), 0}).c_str())));
  // The window must close normally once the preview is gone; it is deleted here because close()
  // alone leaves the object in place.
  EXPECT_TRUE(w->close());
  delete w;
}

// Every test above runs once for each engine in kTestEngines, and the engine's name also marks the
// PDF and preview files.
INSTANTIATE_TEST_SUITE_P(Engines, GrYeWindowTest, kTestEngines, TestEngineName);

}  // namespace
