// The desktop: labels of each run mode, label clicks that start the same
// menu items as the menus, the list panel and its slide-out, pictures by
// industry type, the supervisor's clearing of every station's locks, and the
// toolbar menu of the book windows.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include "bookframe/ui/rMenuToolbar.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "shell/DesktopPictures.h"
#include "shell/LockCleanup.h"
#include "shell/ZwMain.h"
#include "shell/ui/frmBG2000.h"
#include "shell/ui/frmMain.h"
#include "shell_start_support.h"
#include "support/TestAccountSet.h"

namespace {

// A main window of a run mode with its menus and desktop.
struct DesktopOf {
  // The member main is constructed before this body runs, so the window already exists when the
  // mode is assigned. What matters is that the mode is set before LayoutMenus and ShowDesktop.
  // ShowDesktop has to have run before desk() is used, because desk() dereferences the desktop
  // pointer unchecked.
  explicit DesktopOf(const char* mode) {
    ZwMain::gRunMode = QString::fromLatin1(mode);
    ZwMain::gTitle = QStringLiteral("总账");
    main.LayoutMenus();
    main.resize(1024, 720);
    main.ShowDesktop();
  }
  // Runs before main is destroyed, so the window is taken down with an empty run mode, and the
  // next test starts with none.
  ~DesktopOf() { ZwMain::gRunMode.clear(); }
  frmBG2000& desk() { return *main.Desktop(); }
  // The menu item, enabled so that its triggering can be seen.
  QAction* item(const char* name) {
    // The name must belong to the menus of the current run mode, as the result is used without a
    // null check.
    QAction* a = main.Bar(QString::fromLatin1(name));
    a->setEnabled(true);
    return a;
  }
  // isVisibleTo asks whether a label would show if the desktop itself were shown. That lets tests
  // read the captions while the main window is still hidden, when isVisible would be false for
  // every label.
  QStringList visibleFirst() {
    QStringList out;
    for (QLabel* l : desk().lblFirstFunction)
      if (l->isVisibleTo(&desk())) out << l->text();
    return out;
  }
  QStringList visibleSecond() {
    QStringList out;
    for (QLabel* l : desk().lblSecondFunction2)
      if (l->isVisibleTo(&desk())) out << l->text();
    return out;
  }
  frmMain main;
};

// captions lists the visible labels in order, while withArrow holds label indexes. The two do not
// line up where a label is hidden: ZW shows ten captions, numbered 0 to 9 by position, yet has an
// arrow at index 10.
struct LabelCase {
  const char* mode;
  QStringList captions;
  QList<int> withArrow;
};

class DesktopLabelsByMode : public ::testing::TestWithParam<LabelCase> {};

TEST_P(DesktopLabelsByMode, ShowTheModesFirstLevel) {
  const LabelCase& c = GetParam();
  DesktopOf d(c.mode);
  EXPECT_EQ(d.visibleFirst(), c.captions);
  QList<int> arrows;
  for (int i = 0; i < 11; ++i)
    if (d.desk().imgArrow[i]->isVisibleTo(&d.desk())) arrows << i;
  EXPECT_EQ(arrows, c.withArrow);
  // A picture of the whole main window for a reviewer.
  d.main.show();
  // The result of save is not checked, so a picture that cannot be written does not fail the test.
  d.main.grab().save(QDir(qEnvironmentVariable("GL_ARTIFACTS"))
                         .filePath(QStringLiteral("desktop_%1.png").arg(QString::fromLatin1(c.mode))));
}

// The closing lambda names each instance after its run mode. GoogleTest needs these names to be
// unique, so a second case for the same mode would need another naming scheme.
INSTANTIATE_TEST_SUITE_P(
    Modes, DesktopLabelsByMode,
    ::testing::Values(
        LabelCase{"ZW",
                  {"系统初始化", "填制凭证", "审核凭证", "记账", "账簿", "个人往来", "部门管理", "打印",
                   "自动转账", "期末处理"},
                  {0, 2, 5, 6, 7, 8, 10}},
        LabelCase{
            "XJ", {"银行对账期初", "日记账", "银行对账", "长期未达审计", "支票登记簿", "打印"}, {1, 2, 5}},
        LabelCase{"XM", {"项目档案", "项目总账", "项目明细账", "项目统计表", "打印"}, {1, 2, 4}},
        LabelCase{
            "WL",
            {"基础设置", "客户余额表", "客户明细账", "供应商余额表", "供应商明细账", "往来管理", "打印"},
            {0, 1, 2, 3, 4, 5, 6}}),
    [](const auto& info) { return std::string(info.param.mode); });

// label is the index given to ClickFirst, and bar names the menu item that this click must
// trigger.
struct StartCase {
  const char* mode;
  int label;
  const char* bar;
};

class DesktopStartsAtOnce : public ::testing::TestWithParam<StartCase> {};

TEST_P(DesktopStartsAtOnce, TriggersTheMenuItemWithoutOpeningAList) {
  const StartCase& c = GetParam();
  DesktopOf d(c.mode);
  // item() enables the action first, so the count depends on the click alone and not on whether
  // the item's window is registered.
  QSignalSpy spy(d.item(c.bar), &QAction::triggered);
  d.desk().ClickFirst(c.label);
  EXPECT_EQ(spy.count(), 1);
  EXPECT_FALSE(d.desk().PanelOpen());
  // -1 stands for no selected label: a function that starts at once leaves no selection behind.
  EXPECT_EQ(d.desk().SelectedLabel(), -1);
  EXPECT_TRUE(d.desk().isEnabled());
}

// These are labels without an arrow in their mode's LabelCase: 1, 3 and 9 are missing from ZW's
// {0, 2, 5, 6, 7, 8, 10}. A label with an arrow opens the list instead, as ClickFirst(0) does in
// the list tests. WL has an arrow on all seven of its labels, so it has no case here.
INSTANTIATE_TEST_SUITE_P(Labels, DesktopStartsAtOnce,
                         ::testing::Values(StartCase{"ZW", 1, "barTZPZ"}, StartCase{"ZW", 3, "barJIZ"},
                                           StartCase{"ZW", 9, "barZZSC"}, StartCase{"XJ", 4, "barZPDJB1"},
                                           StartCase{"XJ", 0, "barYHDZQC1"}, StartCase{"XM", 3, "barXMTJB"}));

TEST(DesktopList, ASecondLevelClickTriggersItsItemAndClosesThePanel) {
  DesktopOf d("ZW");
  QSignalSpy spy(d.item("barMXQX"), &QAction::triggered);
  d.desk().ClickFirst(0);
  ASSERT_TRUE(d.desk().PanelOpen());
  const QStringList items = d.visibleSecond();
  // Fifteen entries are numbered 0 to 14, so the click on 14 below takes the last one, 明细权限, which
  // must reach barMXQX.
  ASSERT_EQ(items.size(), 15);
  EXPECT_EQ(items.first(), QStringLiteral("· 会计科目"));
  EXPECT_EQ(items.last(), QStringLiteral("· 明细权限"));
  d.desk().ClickSecond(14);
  EXPECT_EQ(spy.count(), 1);
  EXPECT_FALSE(d.desk().PanelOpen());
  EXPECT_EQ(d.desk().SelectedLabel(), -1);
}

// Walks the panel through its states: label 4 opens it with two entries, label 1 refills it with
// five without closing it, label 1 again closes it, and a further click opens it once more. The
// last step shows that closing also forgets the selection; otherwise the click would count as a
// second one on the selected label.
TEST(DesktopList, ClickingTheSelectedLabelClosesAndAnotherMovesThePanel) {
  DesktopOf d("XM");
  d.desk().ClickFirst(4);  // 打印 lists two items here
  EXPECT_EQ(d.visibleSecond(), (QStringList{"· 项目三栏明细账", "· 项目多栏明细账"}));
  d.desk().ClickFirst(1);
  EXPECT_TRUE(d.desk().PanelOpen());
  EXPECT_EQ(d.desk().SelectedLabel(), 1);
  EXPECT_EQ(d.visibleSecond().size(), 5);
  d.desk().ClickFirst(1);
  EXPECT_FALSE(d.desk().PanelOpen());
  d.desk().ClickFirst(1);
  EXPECT_TRUE(d.desk().PanelOpen());
}

TEST(DesktopList, AnItemBeyondTheListStartsNothing) {
  DesktopOf d("XJ");
  // The action is enabled here, so a count of 0 shows that index 7 reached no item, not that a
  // disabled item stayed silent.
  QSignalSpy spy(d.item("barDYXJRJZ"), &QAction::triggered);
  d.desk().ClickFirst(5);
  d.desk().ClickSecond(7);
  EXPECT_EQ(spy.count(), 0);
  EXPECT_FALSE(d.desk().PanelOpen());  // closed as after any second-level click
}

TEST(DesktopList, AnItemWhoseWindowIsNotBuiltIsDisabledLikeItsMenuItem) {
  DesktopOf d("ZW");
  QAction* built = d.item("barMXQX");
  QAction* unbuilt = d.main.Bar("barKJKM");  // 会计科目, left disabled as an unbuilt window would be
  // Disabled before the list opens, because the test checks the state that the entries have once
  // ClickFirst has filled the list.
  unbuilt->setEnabled(false);
  QSignalSpy unbuiltSpy(unbuilt, &QAction::triggered);
  d.desk().ClickFirst(0);
  ASSERT_TRUE(d.desk().PanelOpen());
  EXPECT_FALSE(d.desk().lblSecondFunction2[0]->isEnabled());
  EXPECT_TRUE(d.desk().lblSecondFunction2[14]->isEnabled());
  d.desk().ClickSecond(0);
  EXPECT_EQ(unbuiltSpy.count(), 0);
  // This differs from an index beyond the list, which closes the panel. A disabled entry leaves it
  // open, so the working entry 14 can still be chosen below.
  EXPECT_TRUE(d.desk().PanelOpen());  // the click is ignored, not taken as a choice
  QSignalSpy builtSpy(built, &QAction::triggered);
  d.desk().ClickSecond(14);
  EXPECT_EQ(builtSpy.count(), 1);
  // A label that starts its function at once is refused the same way.
  d.main.Bar("barTZPZ")->setEnabled(false);
  QSignalSpy directSpy(d.main.Bar("barTZPZ"), &QAction::triggered);
  d.desk().ClickFirst(1);
  EXPECT_EQ(directSpy.count(), 0);
  EXPECT_TRUE(d.desk().isEnabled());
}

// A first-level label whose function has nothing behind it yet is grey and
// says so when pointed at; one that works says nothing of it.
TEST(DesktopFirstFunction, AnUnbuiltFunctionSaysSoWhenPointedAt) {
  DesktopOf d("XM");
  // Every first-level function of the run mode is built by now: one is
  // taken back to unbuilt, as its menu item would be, and pointed at.
  ASSERT_TRUE(d.main.Bar("barXMTJB")->isEnabled());
  EXPECT_TRUE(d.desk().lblFirstFunction[3]->toolTip().isEmpty());
  d.main.Bar("barXMTJB")->setEnabled(false);
  // Sent straight to the label, the event does what pointing at it would do, without a real cursor
  // or a shown window. It follows the disabling, so the tooltip is read after the item's state has
  // changed.
  QEvent enter(QEvent::Enter);
  QCoreApplication::sendEvent(d.desk().lblFirstFunction[3], &enter);
  EXPECT_EQ(d.desk().lblFirstFunction[3]->toolTip(), QStringLiteral("项目统计表（尚未提供）"));
  ASSERT_TRUE(d.main.Bar("barXMDA")->isEnabled());
  EXPECT_TRUE(d.desk().lblFirstFunction[0]->toolTip().isEmpty());
}

// The list is text with a bar after each number. In \"1|2\" only the 1 is followed by a bar, so
// label 1 is hidden and label 2 stays. In \"2|x|99|\" all three entries count, but only 2 names a
// label; the other two must pass without harm.
TEST(DesktopFirstFunction, OnlyEntriesBeforeTheLastBarCount) {
  DesktopOf d("ZW");
  d.desk().SetFirstFunction(QStringLiteral("1|2"), false);
  EXPECT_FALSE(d.desk().lblFirstFunction[1]->isVisibleTo(&d.desk()));
  EXPECT_TRUE(d.desk().lblFirstFunction[2]->isVisibleTo(&d.desk()));
  d.desk().SetFirstFunction(QStringLiteral("2|x|99|"), false);
  EXPECT_FALSE(d.desk().lblFirstFunction[2]->isVisibleTo(&d.desk()));
  // With no bar at all, the call with true still brings back label 1, which the first call hid.
  d.desk().SetFirstFunction(QStringLiteral("1"), true);
  EXPECT_TRUE(d.desk().lblFirstFunction[1]->isVisibleTo(&d.desk()));
}

// ResFolder replaces the last two parts of the path with RES: D:\X\ZW\BIN loses BIN and ZW and
// becomes D:\X\RES/. Both kinds of separator are understood, and the result ends in a forward
// slash either way. A path with a single separator, such as D:\ACC, leaves nothing in front, so
// the result is the relative RES/.
TEST(DesktopPictures, FolderAndCentrePicture) {
  EXPECT_EQ(DesktopPictures::ResFolder("D:\\X\\ZW\\BIN"), QStringLiteral("D:\\X\\RES/"));
  EXPECT_EQ(DesktopPictures::ResFolder("/opt/acc/zw/bin"), QStringLiteral("/opt/acc/RES/"));
  EXPECT_EQ(DesktopPictures::ResFolder("D:\\ACC"), QStringLiteral("RES/"));
  // Types 25 and 31 lie just outside the range with pictures of its own and must fall back to the
  // common one, while 26 and 29 share a picture.
  const std::pair<int, const char*> cases[] = {{25, "DeskCenter.bmp"},
                                               {31, "DeskCenter.bmp"},
                                               {26, "DeskCenter_SheBao.bmp"},
                                               {29, "DeskCenter_SheBao.bmp"},
                                               {30, "DeskCenter_LuShi.bmp"}};
  for (const auto& [type, picture] : cases)
    EXPECT_EQ(DesktopPictures::CenterPicture(type), QString::fromLatin1(picture)) << type;
}

// Puts one lock row into each of the three lock tables, held by stations PC1 and PC2, so that a
// clearing limited to one station would leave rows behind.
class LockClearing : public ::testing::Test {
 protected:
  void SetUp() override {
    set.acc().Execute(
        "INSERT INTO gl_mccontrol (iperiod,isignseq,ino_id,cuser,cmachine) VALUES (3,1,7,'A','PC1')");
    set.acc().Execute(
        "INSERT INTO gl_mvcontrol (iperiod,csign,ino_id,cuser,cmachine) VALUES (3,'记',8,'A','PC1')");
    set.acc().Execute(
        "INSERT INTO gl_mvocontrol (coutsysname,iperiod,coutsign,coutno_id,cuser,cmachine) "
        "VALUES ('FA',3,'x','1','A','PC2')");
  }
  void TearDown() override {
    // The environment was given the address of set's system connection, so it is dropped here,
    // before the fixture destroys set.
    ZwMain::gLedgerEnv.reset();
    ZwMain::gLoginSession.reset();
  }
  // A table name cannot be bound as an SQL parameter, so it is joined into the text; callers pass
  // literals only.
  int Rows(const char* table) {
    return set.acc().Scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table)).toInt();
  }
  // Sets up the environment only, without a login session. That is enough for the refusal test;
  // the supervisor's test adds a session of its own.
  void Bind(const QString& userId) {
    ZwMain::gLedgerEnv = std::make_unique<LedgerEnv>();
    ZwMain::gLedgerEnv->Init(&set.sys(), set.accConnText(), set.accId(), set.year(), userId,
                             QDate(TestAccountSet::kYear, 3, 15));
  }
  TestAccountSet set = TestAccountSet::Create();
};

TEST_F(LockClearing, EmptiesTheThreeTablesAndReportsATableThatFails) {
  // With one table gone, the other two must still be emptied: a failure is collected as the table
  // name, a colon and the error text, and neither stops nor undoes the rest.
  set.acc().Execute("DROP TABLE gl_mvcontrol");
  const QStringList failures = LockCleanup::ClearAllLocks(set.acc());
  ASSERT_EQ(failures.size(), 1);
  EXPECT_TRUE(failures[0].startsWith(QStringLiteral("gl_mvcontrol: "))) << failures[0].toStdString();
  EXPECT_EQ(Rows("gl_mccontrol"), 0);
  EXPECT_EQ(Rows("gl_mvocontrol"), 0);
}

TEST_F(LockClearing, IsRefusedToAnOperatorWhoIsNotTheSupervisor) {
  Bind(set.plain().id);
  MessageRecorder messages;
  DesktopOf d("ZW");
  bool asked = false;
  // The assignment yields true, so this stub both records the question and answers Yes. If the
  // role check let the operator through, the lock rows would be cleared and the count below would
  // show it.
  d.desk().Confirm = [&](const QString&) { return asked = true; };
  d.desk().ClearAllLocks();
  EXPECT_FALSE(asked);
  EXPECT_EQ(messages.Texts(), QStringList{"只有会计主管才能进行此功能"});
  EXPECT_EQ(Rows("gl_mccontrol"), 1);
}

TEST_F(LockClearing, TheSupervisorClearsThroughTheGateAfterConfirming) {
  Bind(set.supervisor().id);
  ZwMain::gLoginSession = std::make_unique<LoginSession>();
  // Login reports through this variable and -1 is its value for success. Starting from 0 makes a
  // call that never sets it fail the assertion.
  int result = 0;
  ZwMain::gLoginSession->Login("GL", set.supervisor().id, set.portalToken(set.supervisor().id), set.accId(),
                               QString::number(set.year()), "2025-03-15", "", result);
  ASSERT_EQ(result, -1) << ZwMain::gLoginSession->ErrDescription().toStdString();
  MessageRecorder messages;
  DesktopOf d("ZW");
  QStringList questions;
  bool answer = false;
  // answer is captured by reference, so changing it between the calls changes the reply without
  // installing a new stub.
  d.desk().Confirm = [&](const QString& q) {
    questions << q;
    return answer;
  };
  d.desk().ClearAllLocks();  // answered No: nothing changes
  EXPECT_EQ(Rows("gl_mccontrol"), 1);
  answer = true;
  d.desk().ClearAllLocks();
  // One question for the refused attempt and one for the accepted one, but a single completion
  // message, since answering No ends without any.
  EXPECT_EQ(questions, QStringList(2, QStringLiteral("是否清除所有站点的锁定记录？")));
  EXPECT_EQ(messages.Texts(), QStringList{"所有站点的锁定记录清除完毕"});
  EXPECT_EQ(Rows("gl_mccontrol") + Rows("gl_mvcontrol") + Rows("gl_mvocontrol"), 0);
  // The named lock was given back: a second clearing is not refused.
  d.desk().ClearAllLocks();
  EXPECT_EQ(messages.Texts().size(), 2);
}

TEST(DesktopList, ThePanelSlidesOutFromTheLabelColumn) {
  DesktopOf d("ZW");
  frmBG2000& desk = d.desk();
  // The picture keeps its full width throughout the slide, which makes it the measure for the
  // panel around it.
  const int full = desk.imgCtlRight->width();
  desk.ClickFirst(0);
  ASSERT_TRUE(desk.PanelOpen());
  // It starts narrow with its picture right-aligned, and ends at full width
  // with the picture at its left edge.
  EXPECT_EQ(desk.SlideOut()->state(), QAbstractAnimation::Running);
  EXPECT_LT(desk.picCtlRight->width(), full);
  // The offset is negative while the panel is narrow. With a full width of 200 and a panel 50 wide
  // so far, the picture sits at -150 and shows its right-hand 50 pixels; at full width the offset
  // reaches 0.
  EXPECT_EQ(desk.imgCtlRight->x(), desk.picCtlRight->width() - full);
  // Keeps the event loop running for up to two seconds, as the animation advances only while
  // events are handled.
  QTRY_COMPARE_WITH_TIMEOUT(desk.SlideOut()->state(), QAbstractAnimation::Stopped, 2000);
  EXPECT_EQ(desk.picCtlRight->width(), full);
  EXPECT_EQ(desk.imgCtlRight->x(), 0);
  d.main.show();
  d.main.grab().save(
      QDir(qEnvironmentVariable("GL_ARTIFACTS")).filePath(QStringLiteral("desktop_ZW_list.png")));
  // Another list label shows the panel at once; closing stops a slide.
  desk.ClickFirst(2);
  EXPECT_EQ(desk.SlideOut()->state(), QAbstractAnimation::Stopped);
  EXPECT_EQ(desk.picCtlRight->width(), full);
  // Label 2 is selected, so this click closes the panel and the first click on 5 opens it afresh.
  // The second click on 5 follows with no event handling between, so it catches the panel before a
  // slide could finish.
  desk.ClickFirst(2);
  desk.ClickFirst(5);
  desk.ClickFirst(5);
  EXPECT_EQ(desk.SlideOut()->state(), QAbstractAnimation::Stopped);
  EXPECT_FALSE(desk.picCtlRight->isVisible());
}

// A book window with the toolbar Toolbar1, as the toolbar menu expects it.
class ToolbarWindow : public QMainWindow {
  Q_OBJECT
 public:
  ToolbarWindow() {
    QToolBar* bar = addToolBar(QStringLiteral("Toolbar1"));
    // findChild goes by the object name, not by the title given to addToolBar, so the toolbar
    // cannot be found without this line.
    bar->setObjectName(QStringLiteral("Toolbar1"));
    for (const QString& caption : kCaptions) bar->addAction(caption);
  }
  QStringList Captions() const {
    QStringList out;
    for (QAction* a : findChild<QToolBar*>(QStringLiteral("Toolbar1"))->actions()) out << a->text();
    return out;
  }
  int redraws = 0;
  const QStringList kCaptions = {QStringLiteral("打印"), QStringLiteral("预览"), QStringLiteral("退出")};

 public slots:
  // Puts the captions back by position, so the actions must stay in the order of kCaptions. The
  // counter lets a test tell a redraw by the window from captions changed from outside.
  void TBReDraw() {
    ++redraws;
    const QList<QAction*> buttons = findChild<QToolBar*>(QStringLiteral("Toolbar1"))->actions();
    for (int i = 0; i < buttons.size(); ++i) buttons[i]->setText(kCaptions[i]);
  }
};

TEST(ToolbarMenu, TextLabelsSwitchOffAndBackThroughTheWindow) {
  ASSERT_EQ(rMenu::ToolbarMenu().actions().size(), 1);
  // The entry belongs to no particular window, so its check mark shows the window it was last
  // prepared or toggled for. That is why PrepareToolbarMenu comes before each reading.
  QAction* entry = rMenu::ToolbarEntry();
  EXPECT_EQ(entry->objectName(), QStringLiteral("mnuTBXZ"));
  EXPECT_EQ(entry->text(), QStringLiteral("文字标签"));
  EXPECT_TRUE(entry->isCheckable());
  ToolbarWindow w;
  // Captions shown: the entry is checked, and choosing it empties them.
  rMenu::PrepareToolbarMenu(&w);
  EXPECT_TRUE(entry->isChecked());
  EXPECT_TRUE(rMenu::ToggleToolbarLabels(&w));
  EXPECT_EQ(w.Captions(), (QStringList{"", "", ""}));
  EXPECT_FALSE(entry->isChecked());
  // Emptying the captions is done directly on the actions; only bringing them back needs the
  // window, which alone knows the texts.
  EXPECT_EQ(w.redraws, 0);
  // Without captions it is unchecked, and choosing it has the window redraw.
  rMenu::PrepareToolbarMenu(&w);
  EXPECT_FALSE(entry->isChecked());
  EXPECT_TRUE(rMenu::ToggleToolbarLabels(&w));
  EXPECT_EQ(w.redraws, 1);
  EXPECT_EQ(w.Captions(), w.kCaptions);
  EXPECT_TRUE(entry->isChecked());
  // A window without Toolbar1 is left alone.
  QWidget plain;
  EXPECT_FALSE(rMenu::ToggleToolbarLabels(&plain));
  EXPECT_TRUE(entry->isChecked());
}

TEST(ToolbarMenu, ARightClickOnTheToolbarPopsItUpForThatWindow) {
  ToolbarWindow w;
  rMenu::InstallToolbarMenu(&w);
  w.show();
  QToolBar* bar = rMenu::Toolbar1(&w);
  ASSERT_NE(bar, nullptr);
  // Choose the entry as soon as the menu is up.
  bool popped = false;
  // Queued before the event is sent, because the menu is up only while sendEvent is still running.
  // The timer fires during that call, triggers the entry and closes the menu, after which
  // sendEvent returns and popped can be checked.
  QTimer::singleShot(0, [&] {
    popped = rMenu::ToolbarMenu().isVisible();
    rMenu::ToolbarEntry()->trigger();
    rMenu::ToolbarMenu().close();
  });
  // The menu answers the release of the right button. The third-last argument names the button
  // that changed, and NoButton says that none is still held down.
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), bar->mapToGlobal(QPointF(2, 2)),
                      Qt::RightButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(bar, &release);
  EXPECT_TRUE(popped);
  EXPECT_EQ(w.Captions(), (QStringList{"", "", ""}));
}

}  // namespace

#include "test_desktop.moc"
