// The 部门收支分析 windows offscreen: the analysis window's three tabs, its
// styles and filter, its data output read back, a failed analysis; the
// wizard's pages through its buttons, and the launcher's registration.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>

#include "DeptIncomeFixture.h"
#include "bookframe/LedgerWindows.h"
#include "bookframe/mdlBmXmLaunch.h"
#include "books/ui/KeyedStatsFilter.h"
#include "dept/ui/frmBmSzCon.h"
#include "dept/ui/frmBmSzFx.h"
#include "dept/ui/frmBmSzFxOpen.h"
#include "dept/ui/frmBmSzSelList.h"
#include "outside/EngineReporter.h"
#include "outside/ui/PubMod1Windows.h"
#include "printctl/IPrintUi.h"
#include "printctl/TablePrintControl.h"
#include "support/ExportUi.h"
#include "support/ModalAnswer.h"

using namespace dept;

namespace {

std::string S(const QString& s) { return s.toStdString(); }

QAction* Action(QWidget& w, const QString& text) {
  for (QAction* a : w.findChildren<QAction*>())
    if (a->text() == text) return a;
  return nullptr;
}

QString Artifact(const QString& name) { return QDir(qEnvironmentVariable("GL_ARTIFACTS")).filePath(name); }

}  // namespace

class DeptIncomeWindowTest : public DeptIncomeFixture {
 protected:
  std::unique_ptr<frmBmSzFx> Window() {
    auto w = std::make_unique<frmBmSzFx>(Env());
    w->SetReporter(&reporter);
    w->SetPrintUi(&ui);
    w->resize(1280, 720);
    w->show();
    return w;
  }
  bool Load(frmBmSzFx& w, const QStringList& accounts, const QStringList& deptTexts) {
    QStringList codes;
    for (const QString& t : deptTexts) codes << t.section(QLatin1Char(' '), 0, 0);
    return w.Load(Condition(accounts, codes), deptTexts, QStringLiteral("2025.02-2025.03"));
  }
  RecordingReporter reporter;
  ExportUi ui;
};

TEST_P(DeptIncomeWindowTest, TabsStylesAndFilterShowTheAnalysis) {
  Balances();
  auto w = Window();
  ASSERT_TRUE(Load(*w, {"6601", "660101", "660203", "600101"}, {"0301 销售一部", "03 销售部", "01 行政部"}));
  EXPECT_EQ(w->GridModel(0).rowCount(), 24);
  EXPECT_EQ(w->GridModel(1).rowCount(), 8);
  EXPECT_EQ(w->GridModel(2).rowCount(), 16);
  EXPECT_EQ(w->GridModel(0).columnCount(), 3 * 3 + 7);
  EXPECT_EQ(w->GridModel(1).Text(0, 0), QStringLiteral("600101"));
  EXPECT_EQ(w->GridModel(2).Text(12, 0), QStringLiteral("费用科目"));
  EXPECT_EQ(w->GridModel(2).Text(12, 6), QStringLiteral("117.00"));
  EXPECT_EQ(w->HeaderOf(0).GroupText(5), QStringLiteral("0301 销售一部"));
  // Bands of four rows: green, white, green.
  EXPECT_EQ(w->GridModel(0).Back(3), QColor(0xC0, 0xFF, 0xC0));
  EXPECT_EQ(w->GridModel(0).Back(4), QColor(Qt::white));

  // 金额式 hides every quantity and foreign column, 数量外币式 shows them.
  QTableView* g = w->MsGrid1(0);
  EXPECT_TRUE(g->isColumnHidden(4));
  EXPECT_TRUE(g->isColumnHidden(8));
  w->Combo1()->setCurrentIndex(3);
  EXPECT_EQ(w->NowState(), 3);
  for (int t = 0; t < 3; ++t) EXPECT_FALSE(w->MsGrid1(t)->isColumnHidden(13)) << t;
  w->Combo1()->setCurrentIndex(2);
  EXPECT_FALSE(g->isColumnHidden(4));
  EXPECT_TRUE(g->isColumnHidden(5));
  w->Combo1()->setCurrentIndex(3);
  w->SSTab1()->setCurrentIndex(0);
  g->grab().save(Artifact(QStringLiteral("bmszfx_grid.png")));
  w->grab().save(Artifact(QStringLiteral("bmszfx_window.png")));
  // Scrolled to the last department, code and name stay at the left.
  g->horizontalScrollBar()->setValue(g->horizontalScrollBar()->maximum());
  w->grab().save(Artifact(QStringLiteral("bmszfx_scrolled.png")));
  g->horizontalScrollBar()->setValue(0);

  // 借方 through the filter dialog: one row per account with its code, the
  // totals' debit rows last, a band per row; 取消过滤 brings the four back.
  frmBmSzFilter filter(*w);
  filter.optJf->setChecked(true);
  filter.cmdOK_Click();
  EXPECT_EQ(w->FiltMode(), 2);
  EXPECT_EQ(w->GridModel(0).rowCount(), 6);
  EXPECT_EQ(w->GridModel(1).rowCount(), 2);
  EXPECT_EQ(w->GridModel(0).Text(1, 0), QStringLiteral("6601"));
  EXPECT_EQ(w->GridModel(0).Text(1, 6), QStringLiteral("95.00"));
  EXPECT_EQ(w->GridModel(0).Back(1), QColor(Qt::white));
  w->grab().save(Artifact(QStringLiteral("bmszfx_filtered.png")));
  filter.chkGL_Down->setChecked(true);
  EXPECT_FALSE(filter.optJf->isEnabled());
  filter.cmdOK_Click();
  EXPECT_EQ(w->FiltMode(), 0);
  EXPECT_EQ(w->GridModel(0).rowCount(), 24);
  EXPECT_EQ(w->GridModel(0).Text(1, 0), QString()) << "code and name on the opening rows only";
  EXPECT_TRUE(reporter.said.isEmpty()) << S(reporter.LastText());
}

// 输出 of the 费用科目 tab: the fields are named by the group caption and the
// column caption, and the figures come back from the file.
TEST_P(DeptIncomeWindowTest, DataOutputOfATabReadsBack) {
  Balances();
  auto w = Window();
  ASSERT_TRUE(Load(*w, {"6601", "600101"}, {"03 销售部", "01 行政部"}));
  w->SSTab1()->setCurrentIndex(2);
  const QString csv = Artifact(QStringLiteral("bmszfx_dataout.csv"));
  QFile::remove(csv);
  ui.exportPath = csv;
  TablePrintControl::SetDefaultUi(&ui);
  Action(*w, QStringLiteral("输出"))->trigger();
  TablePrintControl::SetDefaultUi(nullptr);
  QFile file(csv);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << S(ui.messages.join(QLatin1Char('\n')));
  const QStringList lines =
      QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  ASSERT_GE(lines.size(), 9);
  EXPECT_TRUE(lines[0].contains(QStringLiteral("合计金额"))) << S(lines[0]);
  EXPECT_TRUE(lines[0].contains(QStringLiteral("03 销售部金额"))) << S(lines[0]);
  EXPECT_TRUE(lines[0].contains(QStringLiteral("01 行政部金额"))) << S(lines[0]);
  EXPECT_FALSE(lines[0].contains(QStringLiteral("数量")))
      << "金额式 exports no hidden column: " << S(lines[0]);
  // Amounts go out as numbers: code, name, kind, side, 合计, 03, 01.
  EXPECT_EQ(S(lines[1]), "6601,销售费用,期初,借,117,110,7");
  EXPECT_EQ(S(lines[3]), ",,贷方,,65,65,");
  EXPECT_EQ(S(lines.last()), ",,期末,借,147,140,7");
}

// 打印 of the 全部 tab: the title and month line over the two-row header and
// the rows, read back from the printed file.
TEST_P(DeptIncomeWindowTest, PrintOfATabReadsBack) {
  Balances();
  auto w = Window();
  ASSERT_TRUE(Load(*w, {"6601", "600101"}, {"0301 销售一部", "03 销售部"}));
  const QString pdf = Artifact(QStringLiteral("bmszfx_print.pdf"));
  QFile::remove(pdf);
  w->RTPrn1().SetPdfOutput(pdf);
  TablePrintControl::SetDefaultUi(&ui);
  Action(*w, QStringLiteral("打印"))->trigger();
  TablePrintControl::SetDefaultUi(nullptr);
  ASSERT_TRUE(QFile::exists(pdf)) << S(ui.messages.join(QLatin1Char('\n')));
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  if (!p.waitForFinished(30000) || p.exitCode() != 0) GTEST_SKIP() << "pdftotext is not installed";
  const QString text = QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
  for (const char* shown :
       {"分析表", "2025.02-2025.03", "合计", "0301", "销售费用", "期初", "95.00", "150.00", "140.00", "第1页"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown << "\n" << S(text);
}

// A failed analysis ends with its message; the window shows nothing of it,
// says it is incomplete and offers nothing to print. No end department under
// the chosen ones: "没有发生!".
TEST_P(DeptIncomeWindowTest, AFailedOrEmptyAnalysisSaysSoAndOffersNoPrint) {
  Balances();
  auto w = Window();
  conn().Execute(QStringLiteral("DROP TABLE GL_accass"));
  EXPECT_FALSE(Load(*w, {"6601"}, {"03 销售部"}));
  EXPECT_TRUE(w->Incomplete());
  ASSERT_EQ(reporter.said.size(), 1);
  EXPECT_EQ(reporter.said[0].icon, EngineReporter::Icon::Error);
  EXPECT_TRUE(reporter.said[0].text.startsWith(QStringLiteral("部门收支分析失败：")))
      << S(reporter.said[0].text);
  EXPECT_EQ(w->MessageText(), QStringLiteral("分析未完成，表中数据不完整"));
  EXPECT_EQ(w->GridModel(0).rowCount(), 0);
  EXPECT_FALSE(Action(*w, QStringLiteral("打印"))->isEnabled());
  EXPECT_TRUE(Action(*w, QStringLiteral("退出"))->isEnabled());

  reporter.said.clear();
  auto none = Window();
  EXPECT_FALSE(Load(*none, {"6601"}, {"09 无此部门"}));
  EXPECT_TRUE(none->NoData());
  EXPECT_EQ(reporter.LastText(), QStringLiteral("没有发生!"));
  EXPECT_FALSE(Action(*none, QStringLiteral("过滤"))->isEnabled());
}

// The wizard through its buttons: the refusals keep the page, 完成 on the
// last page, the choices handed over, and the function given back when it
// goes.
TEST_P(DeptIncomeWindowTest, WizardPagesHandOverTheChoices) {
  QStringList released;
  {
    frmBmSzCon con(Env(), QStringLiteral("GL1104"));
    con.SetReporter(&reporter);
    con.SetRelease([&released](const QString& id) { released << id; });
    con.FillLists();
    EXPECT_EQ(con.CtlSelList1->ListCount(), 7);
    EXPECT_EQ(con.CtlSelList2->ListCount(), 5);
    con.cmdNextStep->click();
    EXPECT_EQ(reporter.LastText(), QStringLiteral("请输入科目!"));
    EXPECT_EQ(con.Page(), IncomePage::Accounts);
    ASSERT_TRUE(con.CtlSelList1->Choose(QStringLiteral("660101 广告费")));
    ASSERT_TRUE(con.CtlSelList1->Choose(QStringLiteral("6601 销售费用")));
    con.cmdNextStep->click();
    EXPECT_EQ(con.Page(), IncomePage::Departments);
    con.cmdNextStep->click();
    EXPECT_EQ(reporter.LastText(), QStringLiteral("请选择部门"));
    con.CtlSelList2->Choose(QStringLiteral("0301 销售一部"));
    con.CtlSelList2->Choose(QStringLiteral("03 销售部"));
    con.cmdNextStep->click();
    EXPECT_EQ(con.Page(), IncomePage::Months);
    EXPECT_EQ(con.cmdNextStep->text(), QStringLiteral("完成"));
    con.cmdPreStep->click();
    EXPECT_EQ(con.Page(), IncomePage::Departments);
    EXPECT_EQ(con.cmdNextStep->text(), QStringLiteral("下一步"));
    con.cmdNextStep->click();
    con.cboMonthStart->setCurrentIndex(1);
    con.cboMonthEnd->setCurrentIndex(1);
    con.grab().save(Artifact(QStringLiteral("bmszcon_months.png")));
    const IncomeCondition c = con.Condition();
    EXPECT_EQ(c.accounts, QStringList({"6601", "660101"})) << "in the order of the list";
    EXPECT_EQ(c.depts, QStringList({"03", "0301"}));
    EXPECT_EQ(c.startMonth, 2);
    EXPECT_EQ(c.endMonth, 3);
    EXPECT_EQ(con.DeptTexts(), QStringList({"03 销售部", "0301 销售一部"}));
    con.cmdNextStep->click();
    EXPECT_TRUE(con.Finished());
    EXPECT_TRUE(released.isEmpty());
  }
  EXPECT_EQ(released, QStringList{QStringLiteral("GL1104")});
}

// From the menu's launcher: the wizard under the function taken; a cancel
// gives it back; a finish opens the analysis, the launcher then does nothing
// while the wizard waits hidden, and closing the window gives it back.
TEST_P(DeptIncomeWindowTest, TheLauncherRunsTheWizardAndTheWindowHoldsTheFunction) {
  Balances();
  RegisterDeptIncomeWindows([this] { return &Env(); }, {});
  QStringList taken, released;
  mdlBmXm::LaunchServices services;
  services.isOpen = [](const QString& caption) { return PubMod1::FormIsOpen(caption); };
  services.take = [&taken](const QString& id) {
    taken << id;
    return true;
  };
  services.release = [&released](const QString& id) { released << id; };
  const mdlBmXm::Launcher& launcher = *mdlBmXm::LauncherOf(QStringLiteral("barBMSZFX"));
  // The wizard gives its function back through the program's gate, which a
  // test has not got: it is taken here and its release heard on the wizard.
  const auto launch = [&](std::function<void(frmBmSzCon&)> answer) {
    auto watch = WhenShows<frmBmSzCon>([&](frmBmSzCon* con) {
      con->SetRelease([&released](const QString& id) { released << id; });
      answer(*con);
    });
    const mdlBmXm::LaunchResult r = mdlBmXm::Launch(launcher, QStringLiteral("ZW"), services, reporter);
    EXPECT_TRUE(watch->shown);
    return r;
  };

  EXPECT_EQ(launch([](frmBmSzCon& con) { con.cmdCancel->click(); }), mdlBmXm::LaunchResult::Opened);
  EXPECT_EQ(taken, QStringList{QStringLiteral("GL1104")});
  EXPECT_EQ(released, QStringList{QStringLiteral("GL1104")}) << "a cancel gives the function back";

  released.clear();
  EXPECT_EQ(launch([](frmBmSzCon& con) {
              con.CtlSelList1->Choose(QStringLiteral("6601 销售费用"));
              con.cmdNextStep->click();
              con.CtlSelList2->Choose(QStringLiteral("03 销售部"));
              con.cmdNextStep->click();
              con.cboMonthEnd->setCurrentIndex(2);
              con.cmdNextStep->click();
            }),
            mdlBmXm::LaunchResult::Opened);
  frmBmSzFx* window = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* f = qobject_cast<frmBmSzFx*>(w)) window = f;
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GridModel(0).rowCount(), 8);
  EXPECT_EQ(window->GridModel(0).Text(3, 6), QStringLiteral("140.00"))
      << "6601's closing in 03 over months 1 to 3";
  EXPECT_TRUE(released.isEmpty()) << "the window holds the function";
  EXPECT_EQ(mdlBmXm::Launch(launcher, QStringLiteral("ZW"), services, reporter),
            mdlBmXm::LaunchResult::Nothing);
  EXPECT_EQ(taken.size(), 2);

  window->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(released, QStringList{QStringLiteral("GL1104")});
  EXPECT_FALSE(PubMod1::FormIsOpen(QStringLiteral("部门收支分析条件")));
  LedgerWindows::Unregister(launcher.Name());
}

TEST(DeptIncomeWindows, TheLauncherFindsTheWizardRegistered) {
  const QString name = QStringLiteral("部门收支分析条件");
  LedgerWindows::Unregister(name);
  EXPECT_FALSE(LedgerWindows::IsAvailable(name));
  RegisterDeptIncomeWindows([] { return nullptr; }, {});
  EXPECT_TRUE(LedgerWindows::IsAvailable(name));
  LedgerWindows::Unregister(name);
}

INSTANTIATE_TEST_SUITE_P(Engines, DeptIncomeWindowTest, kTestEngines, TestEngineName);
