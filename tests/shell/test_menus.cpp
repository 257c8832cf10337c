// Menus of the four programs: which top menus and items each run mode shows,
// the captions a mode renames, and the transfer items by industry type.
#include <gtest/gtest.h>

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

#include "shell/ZwMain.h"
#include "shell/ui/frmMain.h"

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

}  // namespace
