// Menus of the four programs: which top menus and items each run mode shows,
// the captions a mode renames, and the transfer items by industry type.
#include <gtest/gtest.h>

#include <QAction>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

#include "outside/LedgerEnv.h"
#include "outside/ZwMainCommon.h"
#include "outside/ui/TaskLauncher.h"
#include "shell/ZwMain.h"
#include "shell/ui/frmMain.h"
#include "support/MessageRecorder.h"

namespace {

QStringList VisibleCaptions(const QList<QAction*>& actions) {
  QStringList out;
  for (QAction* a : actions)
    if (a->isVisible() && !a->isSeparator()) out << a->text();
  return out;
}

struct ModeCase {
  const char* mode;
  QStringList topMenus;
  QStringList fileItems;
  QStringList initItems;
  QStringList visibleItems;  // a few signature items the mode shows
  QStringList hiddenItems;   // and some it must not
};

class MenusByRunMode : public ::testing::TestWithParam<ModeCase> {
 protected:
  void TearDown() override { ZwMain::gRunMode.clear(); }
};

TEST_P(MenusByRunMode, ShowOnlyTheProgramsOwnMenus) {
  const ModeCase& c = GetParam();
  ZwMain::gRunMode = QString::fromLatin1(c.mode);
  ZwMain::gTitle = QStringLiteral("总账");
  frmMain w;
  w.LayoutMenus();
  EXPECT_EQ(VisibleCaptions(w.menuBar()->actions()), c.topMenus);
  EXPECT_EQ(VisibleCaptions(w.Menu(QStringLiteral("mnuFile"))->actions()), c.fileItems);
  EXPECT_EQ(VisibleCaptions(w.Menu(QStringLiteral("mnuInit"))->actions()), c.initItems);
  for (const QString& name : c.visibleItems) {
    ASSERT_NE(w.Bar(name), nullptr) << name.toStdString();
    EXPECT_TRUE(w.Bar(name)->isVisible()) << name.toStdString();
    EXPECT_EQ(w.Bar(name)->objectName(), name);
  }
  for (const QString& name : c.hiddenItems) {
    ASSERT_NE(w.Bar(name), nullptr) << name.toStdString();
    EXPECT_FALSE(w.Bar(name)->isVisible()) << name.toStdString();
  }
  EXPECT_EQ(w.Bar(QStringLiteral("barAbout"))->text(), QStringLiteral("关于岚禾账途"));
  EXPECT_EQ(w.Bar(QStringLiteral("barHelp"))->text(), QStringLiteral("岚禾总账系统帮助"));
}

const QStringList kCommonTail = {QStringLiteral("工具(&T)"), QStringLiteral("窗口(&W)"),
                                 QStringLiteral("帮助(&H)")};

INSTANTIATE_TEST_SUITE_P(
    AllModes, MenusByRunMode,
    ::testing::Values(
        ModeCase{
            "ZW",
            QStringList{"文件(&F)", "设置(&S)", "凭证(&V)", "账簿(&G)", "辅助(&A)", "期末(&D)"} + kCommonTail,
            {"账簿清理(&C)", "重新注册(&R)", "退出(&X)"},
            {"会计科目(&K)", "外币及汇率(&H)", "期初余额(&I)", "凭证类别(&P)", "结算方式(&S)", "分类定义(&M)",
             "编码档案(&C)", "自定义项(&U)", "明细权限(&A)", "选项(&O)"},
            {"barTZPZ", "barZZ", "barGRWLYEB", "barBMZZ", "barDYGRMXZ", "barZZSC", "barJIEZ"},
            {"barXMZZ", "barDWWLYEB", "barDYXMSLMXZ", "barYHDZQC1", "barStepBY", "barViewItem", "barAdd"}},
        ModeCase{"XJ",
                 QStringList{"文件(&F)", "设置(&S)", "现金管理(&B)", "票据管理(&P)"} + kCommonTail,
                 {"账簿清理(&C)", "重新注册(&R)", "退出(&X)"},
                 {"银行对账期初"},
                 {"barXJRJZ", "barYHDZD", "barHXYHZ", "barCQWDSJ", "barZPDJB1", "barDYYHRJZ"},
                 {"barZPDJB", "barYHDZQC", "barTZPZ", "barZZ"}},
        ModeCase{"WL",
                 QStringList{"文件(&F)", "设置(&S)", "账簿(&G)"} + kCommonTail,
                 {"重新注册(&R)", "退出(&X)"},
                 {"地区分类", "客户分类", "供应商分类", "客户档案", "供应商档案"},
                 {"barDWWLYEB", "barDWWLYEB8", "barGYSMXZ9", "barDWWLLQ", "barGYSZLFX", "barDYDWWLMXZ",
                  "barDYGYSDLZ"},
                 {"barClear", "barGRWLYEB", "barBMZZ", "barXMZZ", "barDYGRMXZ", "barDYXMSLMXZ", "barSepI2"}},
        ModeCase{"XM",
                 QStringList{"文件(&F)", "设置(&S)", "账簿(&G)"} + kCommonTail,
                 {"重新注册(&R)", "退出(&X)"},
                 {"项目档案"},
                 {"barXMZZ", "barXMMXZ", "barXMTJB", "barDYXMSLMXZ", "barDYXMDLMXZ", "barXMFLMXZ"},
                 {"barClear", "barDWWLYEB", "barGRWLYEB", "barBMZZ", "barDYBMSLMXZ", "barDYGRMXZ"}}),
    [](const auto& info) { return std::string(info.param.mode); });

TEST(MenusOfThePartyProgram, RenameTheAssistAndPrintMenus) {
  ZwMain::gRunMode = QStringLiteral("WL");
  frmMain w;
  w.LayoutMenus();
  EXPECT_EQ(w.Bar(QStringLiteral("barFZZBDY"))->text(), QStringLiteral("账簿打印(&P)"));
  EXPECT_EQ(w.Bar(QStringLiteral("barDWWLMXZ3"))->text(), QStringLiteral("客户三栏明细账"));
  EXPECT_EQ(w.Bar(QStringLiteral("barGYSYEB2"))->text(), QStringLiteral("供应商余额表"));
  EXPECT_EQ(VisibleCaptions(w.Menu(QStringLiteral("barFZZBDY"))->actions()),
            (QStringList{"客户往来明细账", "客户往来多栏账", "供应商往来明细账", "供应商往来多栏账"}));
  ZwMain::gRunMode.clear();
}

struct IndustryCase {
  int type;
  const char* corresponding;
  const char* periodEnd;
  bool salesAndRatesShown;
};

class TransferMenusByIndustry : public ::testing::TestWithParam<IndustryCase> {};

TEST_P(TransferMenusByIndustry, CaptionAndHideTheTransferItems) {
  const IndustryCase& c = GetParam();
  ZwMain::gRunMode = QStringLiteral("ZW");
  frmMain w;
  w.LayoutMenus();
  w.ApplyIndustryMenus(c.type);
  EXPECT_EQ(w.Bar(QStringLiteral("barDYJZ1"))->text(), QString::fromUtf8(c.corresponding));
  EXPECT_EQ(w.Bar(QStringLiteral("barQJSJ"))->text(), QString::fromUtf8(c.periodEnd));
  for (const char* name : {"barXSCBJZ", "barSJXSCBJZ", "barHLSY"})
    EXPECT_EQ(w.Bar(QString::fromLatin1(name))->isVisible(), c.salesAndRatesShown) << name;
  ZwMain::gRunMode.clear();
}

INSTANTIATE_TEST_SUITE_P(Types, TransferMenusByIndustry,
                         ::testing::Values(IndustryCase{19, "自动分摊管理费用", "自动结转收支", true},
                                           IndustryCase{26, "对应结转", "结转基金结余", false},
                                           IndustryCase{27, "对应结转", "结转基金结余", false},
                                           IndustryCase{29, "对应结转", "结转基金结余", false},
                                           IndustryCase{25, "对应结转", "期间损益", true},
                                           IndustryCase{30, "对应结转", "期间损益", true}));

TEST(TransferMenusByIndustry, AnIndustryOfAnotherTypeShowsTheHiddenItemsAgain) {
  ZwMain::gRunMode = QStringLiteral("ZW");
  frmMain w;
  w.LayoutMenus();
  w.ApplyIndustryMenus(27);
  w.ApplyIndustryMenus(1);
  EXPECT_TRUE(w.Bar(QStringLiteral("barHLSY"))->isVisible());
  EXPECT_EQ(w.Bar(QStringLiteral("barQJSJ"))->text(), QStringLiteral("期间损益"));
  ZwMain::gRunMode.clear();
}

TEST(ToolMenu, CalculatorAndCalendarShowTheirKeysWithoutTakingThem) {
  ZwMain::gRunMode = QStringLiteral("ZW");
  frmMain w;
  w.LayoutMenus();
  for (const auto& [bar, key] : {std::pair{"barJSQ", "F9"}, std::pair{"barKJRL", "F7"}}) {
    QAction* a = w.Bar(QString::fromLatin1(bar));
    EXPECT_EQ(a->shortcut().toString(), QString::fromLatin1(key)) << bar;
    // The program-wide pad shortcut serves the key; the item only shows it.
    EXPECT_EQ(a->shortcutContext(), Qt::WidgetShortcut) << bar;
  }
  ZwMain::gRunMode.clear();
}

// Alt+G must reach the visible 账簿 menu of glparty and glproj on every
// press: no hidden top menu of another mode may keep the same mnemonic.
TEST(MenusOfThePartyProgram, OnlyVisibleTopMenusKeepTheirAltKeys) {
  for (const char* mode : {"WL", "XM", "ZW", "XJ"}) {
    ZwMain::gRunMode = QString::fromLatin1(mode);
    frmMain w;
    w.LayoutMenus();
    QMap<QChar, QStringList> byKey;
    for (QAction* a : w.menuBar()->actions()) {
      const qsizetype amp = a->text().indexOf(QLatin1Char('&'));
      if (amp >= 0 && amp + 1 < a->text().size()) byKey[a->text().at(amp + 1).toUpper()] << a->text();
      if (!a->isVisible()) { EXPECT_FALSE(a->text().contains(QLatin1Char('&'))) << mode << " " << a->text().toStdString(); }
    }
    for (auto it = byKey.cbegin(); it != byKey.cend(); ++it)
      EXPECT_EQ(it.value().size(), 1) << mode << " " << it.value().join(QLatin1Char(',')).toStdString();
  }
  ZwMain::gRunMode.clear();
}

TEST(WindowMenu, ArrangementsLeaveTheDesktopAndIconsMoveOnlyMinimisedWindows) {
  ZwMain::gRunMode = QStringLiteral("ZW");
  frmMain w;
  w.resize(1000, 700);
  w.LayoutMenus();
  w.show();
  w.ShowDesktop();
  QMdiSubWindow* desk = w.MdiArea()->subWindowList().first();
  const QRect deskAt = desk->geometry();
  QList<QMdiSubWindow*> subs;
  for (int i = 0; i < 3; ++i) {
    auto* child = new QWidget;
    child->setWindowTitle(QStringLiteral("窗口%1").arg(i));
    subs << w.MdiArea()->addSubWindow(child);
    subs.last()->setGeometry(100 + 20 * i, 100, 300, 200);
    subs.last()->show();
  }
  subs[1]->showMinimized();
  subs[2]->showMinimized();
  const QRect normalAt = subs[0]->geometry();
  w.Bar(QStringLiteral("barArrange"))->trigger();
  EXPECT_EQ(subs[0]->geometry(), normalAt);
  const int bottom = w.MdiArea()->viewport()->height();
  for (QMdiSubWindow* icon : {subs[1], subs[2]}) EXPECT_EQ(icon->geometry().bottom() + 1, bottom);
  EXPECT_EQ(subs[1]->x(), 0);
  EXPECT_EQ(subs[2]->x(), subs[1]->width());
  EXPECT_EQ(desk->geometry(), deskAt);
  for (const char* bar : {"barTileHor", "barTileVer", "barCascade"}) {
    w.Bar(QString::fromLatin1(bar))->trigger();
    EXPECT_EQ(desk->geometry(), deskAt) << bar;
    EXPECT_TRUE(desk->isVisible()) << bar;
  }
  w.Bar(QStringLiteral("barTileHor"))->trigger();
  EXPECT_EQ(subs[0]->geometry(), QRect(0, 0, w.MdiArea()->viewport()->width(), bottom));  // the one open window
  ZwMain::gRunMode.clear();
}

TEST(WindowMenu, ListsTheOpenChildWindowsButNotTheDesktop) {
  ZwMain::gRunMode = QStringLiteral("ZW");
  frmMain w;
  w.LayoutMenus();
  w.ShowDesktop();
  auto* child = new QWidget;
  child->setWindowTitle(QStringLiteral("明细账"));
  w.MdiArea()->addSubWindow(child)->show();
  QMenu* windows = w.Menu(QStringLiteral("mnuWindow"));
  for (int i = 0; i < 2; ++i) emit windows->aboutToShow();  // a second opening lists it once
  const QStringList shown = VisibleCaptions(windows->actions());
  EXPECT_EQ(shown.count(QStringLiteral("明细账")), 1);
  EXPECT_FALSE(shown.contains(QStringLiteral("桌面")));
  ZwMain::gRunMode.clear();
}

// The detail ledger, the chronological ledger and the detail ledger's batch
// print open their windows.
// A handler that failed (here: the account set's connection is gone) let
// the error escape into the event loop, which ends the program; a gated
// window kept its function id as well.
TEST(MenuHandlers, AFailingHandlerIsReportedAndGivesItsTaskBack) {
  ZwMain::gRunMode = QStringLiteral("ZW");
  ZwMain::gLedgerEnv = std::make_unique<LedgerEnv>();  // not bound: no connection
  struct Case {
    const char* bar;
    QStringList gate;
    const char* text = "账套数据库未连接";
  };
  const Case cases[] = {
      {"barJSFS", {"AS018:-1", "AS018:0"}},  // an archive held by its function id
      {"barCYZY", {}},                       // common digests, not gated
      // The detail rights: operators that cannot be read are not "no operators".
      {"barMXQX", {"GL0107:-1", "GL0107:0"}, "操作员读取失败：系统数据库未连接"},
  };
  for (const Case& c : cases) {
    frmMain w;
    w.LayoutMenus();
    QStringList gate;
    w.Launcher()->SetGate([&gate](const QString& id, int mode) {
      gate << id + QStringLiteral(":") + QString::number(mode);
      return true;
    });
    MessageRecorder messages;
    EXPECT_NO_THROW(w.Bar(QString::fromLatin1(c.bar))->trigger()) << c.bar;
    ASSERT_EQ(messages.shown.size(), 1) << c.bar;
    EXPECT_EQ(messages.shown[0].text, QString::fromUtf8(c.text)) << c.bar;
    EXPECT_EQ(messages.shown[0].icon, QMessageBox::Critical) << c.bar;
    EXPECT_EQ(gate, c.gate) << c.bar;
  }
  ZwMain::gLedgerEnv.reset();
  ZwMain::gRunMode.clear();
}

// An item with nothing behind it yet stays disabled and says so when pointed
// at, as the desktop's labels do; an item that works says nothing of it.
TEST(MenuItems, DisabledItemsSayTheyAreNotYetAvailable) {
  ZwMain::gRunMode = QStringLiteral("ZW");
  frmMain w;
  w.LayoutMenus();
  int unbuilt = 0;
  for (QMenu* menu : w.menuBar()->findChildren<QMenu*>()) {
    EXPECT_TRUE(menu->toolTipsVisible()) << menu->objectName().toStdString();
    for (QAction* a : menu->actions()) {
      if (a->isSeparator() || a->menu() || a->objectName().isEmpty()) continue;
      if (a->isEnabled()) {
        EXPECT_FALSE(a->toolTip().contains(QStringLiteral("尚未提供"))) << a->objectName().toStdString();
      } else {
        EXPECT_FALSE(a->toolTip().isEmpty()) << a->objectName().toStdString();
        EXPECT_EQ(a->statusTip(), a->toolTip()) << a->objectName().toStdString();
        if (a->toolTip().endsWith(QStringLiteral("（尚未提供）"))) ++unbuilt;
      }
    }
  }
  EXPECT_GT(unbuilt, 0);
  ZwMain::gRunMode.clear();
}

TEST(BookMenu, DetailAndChronologicalLedgerItemsAreEnabled) {
  ZwMain::gRunMode = QStringLiteral("ZW");
  frmMain w;
  w.LayoutMenus();
  for (const char* bar : {"barMXZ", "barXSZ", "barDYMXZ"})
    EXPECT_TRUE(w.Bar(QString::fromLatin1(bar))->isEnabled()) << bar;
  ZwMain::gRunMode.clear();
}

TEST(BookMenu, MultiColumnBatchPrintIsEnabled) {
  ZwMain::gRunMode = QStringLiteral("ZW");
  frmMain w;
  w.LayoutMenus();
  EXPECT_TRUE(w.Bar(QStringLiteral("barDYDLZ"))->isEnabled());
  ZwMain::gRunMode.clear();
}

}  // namespace

namespace {

// Posting and the voucher summaries open real windows; undo of posting and
// the digest summary stay hidden after login until a window shows them.
TEST(PostingMenu, PostingItemsAreEnabledAndTheUndoAndDigestItemsHidden) {
  ZwMain::gRunMode = QStringLiteral("ZW");
  frmMain w;
  w.LayoutMenus();
  w.AdjustMenusAfterLogin();
  EXPECT_TRUE(w.Bar(QStringLiteral("barJIZ"))->isVisible());
  EXPECT_TRUE(w.Bar(QStringLiteral("barPZHZ"))->isVisible());
  EXPECT_FALSE(w.Bar(QStringLiteral("barHFJZ"))->isVisible());
  EXPECT_FALSE(w.Bar(QStringLiteral("barZYHZ"))->isVisible());
  // Once shown, as the reconciliation window's keys show them, they work.
  w.Bar(QStringLiteral("barHFJZ"))->setVisible(true);
  w.Bar(QStringLiteral("barZYHZ"))->setVisible(true);
  for (const char* bar : {"barJIZ", "barPZHZ", "barHFJZ", "barZYHZ"})
    EXPECT_TRUE(w.Bar(QString::fromLatin1(bar))->isEnabled()) << bar;
  ZwMain::gRunMode.clear();
}

// The opening balances open their window through their own gate.
TEST(OpeningMenu, TheOpeningBalanceItemIsEnabled) {
  ZwMain::gRunMode = QStringLiteral("ZW");
  frmMain w;
  w.LayoutMenus();
  EXPECT_TRUE(w.Bar(QStringLiteral("barQCYE"))->isEnabled());
  ZwMain::gRunMode.clear();
}

}  // namespace

namespace {

// The settings windows open from their items in the ledger.
TEST(SettingsMenu, OptionsRightsCleanupAndBookManagementAreEnabled) {
  ZwMain::gRunMode = QStringLiteral("ZW");
  frmMain w;
  w.LayoutMenus();
  for (const char* bar : {"barOption", "barMXQX", "barClear", "barCustom"})
    EXPECT_TRUE(w.Bar(QString::fromLatin1(bar))->isEnabled()) << bar;
  ZwMain::gRunMode.clear();
}

}  // namespace

namespace {

// Every definition kind but the corresponding transfer opens its window;
// the kinds
// whose windows are not built yet stay disabled.
TEST(TransferDefinitionMenu, EveryDefinitionKindIsEnabled) {
  ZwMain::gRunMode = QStringLiteral("ZW");
  frmMain w;
  w.LayoutMenus();
  for (const char* bar : {"barZDYJZ", "barDYJZ1", "barQJSJ", "barHLSY", "barXSCBJZ", "barSJXSCBJZ"})
    EXPECT_TRUE(w.Bar(QString::fromLatin1(bar))->isEnabled()) << bar;
  ZwMain::gRunMode.clear();
}

}  // namespace

namespace {

// The cashier's opening, adjustment statement, query and write-off open
// their windows in the cashier program (its opening item is barYHDZQC1;
// barYHDZQC, hidden in every program, has the same handler).
TEST(CashierMenu, OpeningAdjustmentQueryAndWriteOffAreEnabled) {
  ZwMain::gRunMode = QStringLiteral("XJ");
  frmMain w;
  w.LayoutMenus();
  for (const char* bar : {"barYHDZQC1", "barYETJB", "barCXDZ", "barHXYHZ"})
    EXPECT_TRUE(w.Bar(QString::fromLatin1(bar))->isEnabled()) << bar;
  ZwMain::gRunMode.clear();
}

}  // namespace

namespace {

// 多栏账 opens the list of the multi-column ledgers.
TEST(BookMenu, TheMultiColumnLedgerItemIsEnabled) {
  ZwMain::gRunMode = QStringLiteral("ZW");
  frmMain w;
  w.LayoutMenus();
  EXPECT_TRUE(w.Bar(QStringLiteral("barDLZ"))->isEnabled());
  ZwMain::gRunMode.clear();
}

}  // namespace
