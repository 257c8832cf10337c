// 项目资产明细表's window and dialog offscreen over the two-year fixture: the
// headings, rows and colours, the drill (a summary row refused, an earlier
// year's line kept out of this year's voucher window, a line of this year
// opened with its own posting and period), print and data output read back,
// the dialog's refusals and the launcher.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "XmZjItemZcFixture.h"
#include "bookframe/LedgerWindows.h"
#include "bookframe/mdlBmXmLaunch.h"
#include "dept/ui/frmBmSzSelList.h"
#include "outside/DbConnection.h"
#include "outside/EngineReporter.h"
#include "outside/ui/PubMod1Windows.h"
#include "outside/ui/ReVivo.h"
#include "printctl/TablePrintControl.h"
#include "project/ui/frmItemZCCon.h"
#include "project/ui/frmItemZc.h"
#include "project/ui/frmXmZjOpen.h"
#include "support/ExportUi.h"
#include "support/GridText.h"
#include "support/ModalAnswer.h"
#include "support/PdfText.h"

namespace {

// Checks the asset detail window, its condition dialog and its launcher against the two-year
// fixture. Window builds a window wired to a recording reporter and a test print UI, so messages
// and output paths can be checked without anyone at the screen; Load then fills the grid from a
// condition. Grid rows 0 and 1 are headings, so the table's first line is row 2, and the tests
// count rows from there. The dialog test calls the click handlers directly, while the launcher
// test goes the whole way from launch to closed window.
std::string S(const QString& s) { return s.toStdString(); }

// Files go to the directory named by GL_ARTIFACTS; without it they land relative to the working
// directory.
QString Artifact(const QString& name) { return QDir(qEnvironmentVariable("GL_ARTIFACTS")).filePath(name); }

class XmZjItemZcWindowTest : public XmZjItemZcFixture {
 protected:
  std::unique_ptr<frmItemZc> Window() {
    auto* dlg = new frmItemZCCon(*env_);
    dlg->SetReporter(&reporter);
    auto w = std::make_unique<frmItemZc>(*env_, dlg);
    // The unique_ptr owns the window; if closing deleted it too, it would be destroyed twice.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->SetReporter(&reporter);
    w->SetPrintUi(&ui);
    w->resize(1500, 500);
    w->show();
    return w;
  }
  // The windows keep pointers to these two, which outlive them because each test holds its window
  // in a local variable.
  RecordingReporter reporter;
  ExportUi ui;
};

TEST_P(XmZjItemZcWindowTest, TheTableShowsItsHeadingsRowsAndColours) {
  auto w = Window();
  ASSERT_TRUE(w->Load(Cond(QDate(year_, 3, 31)))) << S(reporter.LastText());
  const ReVivo& g = *w->ReVivo1();
  ASSERT_EQ(g.Cols(), 19);
  // Two heading rows and ten table rows up to 31 March: five voucher lines, three 小计, 合计 and 资产总计.
  // The 1 April line is left out.
  ASSERT_EQ(g.Rows(), 2 + 10);
  EXPECT_EQ(g.TextMatrix(0, 6), QStringLiteral("建筑工程"));
  // Joined headings: 建筑工程 covers columns 6 to 8, and the equipment heading columns 9 to 15.
  EXPECT_EQ(g.JoinedCols(0, 6), 3);
  EXPECT_EQ(g.TextMatrix(0, 9), QStringLiteral("设备    工具    器具    家具"));
  EXPECT_EQ(g.JoinedCols(0, 9), 7);
  EXPECT_EQ(g.TextMatrix(1, 15), QStringLiteral("设备成本合计"));
  EXPECT_EQ(g.JoinedRows(0, 0), 2);
  EXPECT_EQ(g.FixedCols(), 4);
  EXPECT_EQ(g.TextMatrix(2, 2), QStringLiteral("转-0001"));
  EXPECT_EQ(g.TextMatrix(3, 15), QStringLiteral("100,000.00"));
  EXPECT_EQ(g.TextMatrix(5, 0), QStringLiteral("小计"));
  EXPECT_EQ(g.TextMatrix(11, 0), QStringLiteral("资产总计"));
  // Buildings 500,000.00 + 100,000.00 + 50,000.00 make 650,000.00; equipment 100,000.00 +
  // 25,000.00 makes 125,000.00; together 775,000.00.
  EXPECT_EQ(g.TextMatrix(11, 8), QStringLiteral("775,000.00"));
  // 小计 and 合计 share the pale green, 资产总计 has the full green, and an ordinary line has neither.
  EXPECT_EQ(g.ShownColor(5, 8), QColor(192, 255, 192));
  EXPECT_EQ(g.ShownColor(10, 0), QColor(192, 255, 192));
  EXPECT_EQ(g.ShownColor(11, 3), QColor(0, 255, 0));
  EXPECT_NE(g.ShownColor(2, 8), QColor(192, 255, 192));
  EXPECT_FALSE(g.ColumnAllowed(3));
  EXPECT_TRUE(g.ColumnAllowed(0));
  EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("lblDate"))->text(),
            QStringLiteral("%1年03月31日").arg(year_));
  w->grab().save(Artifact(QStringLiteral("itemzc_window.png")));
  // Nothing is cut on screen: the dates, 资产总计, the headings (the dates
  // read "2003-0…"); the widths asked for stay for printing.
  EXPECT_EQ(gridtext::CutTexts(&g), QStringList());
  // The width asked for is still reported as 1000 although the column is shown wide enough for the
  // dates.
  EXPECT_EQ(g.ColWidth(1), 1000);
  // The unit stands inside the window, clear of its right edge.
  const QLabel* unit = w->findChild<QLabel*>(QStringLiteral("lblDW"));
  ASSERT_NE(unit, nullptr);
  // Mapped to the window's coordinates, so the check holds however deeply the label is nested.
  const QRect at(unit->mapTo(w.get(), QPoint()), unit->size());
  EXPECT_LE(at.right() + 4, w->width());
  EXPECT_GE(unit->width(), unit->fontMetrics().horizontalAdvance(unit->text()));
  EXPECT_TRUE(reporter.said.isEmpty()) << S(reporter.LastText());
}

TEST_P(XmZjItemZcWindowTest, TheDrillOpensOnlyThisYearsLinesWithTheirOwnPosting) {
  QList<QVariantMap> opened;
  // Stands in for the voucher window: the handler only stores its arguments, so the keys passed by
  // the drill can be read back.
  LedgerWindows::Register(LedgerWindows::kVoucher,
                          [&opened](const QVariantMap& args, QObject*) { opened << args; });
  auto w = Window();
  ASSERT_TRUE(w->Load(Cond(QDate(year_, 3, 31))));
  ReVivo& g = *w->ReVivo1();
  // Row 5 is the 小计 after 办公楼's first three lines, with no voucher behind it.
  g.SetRow(5);
  w->rDrillPZ();
  EXPECT_EQ(reporter.LastText(), QStringLiteral("请把光标定位到有发生的行."));
  // Row 2 is the November voucher of the earlier year, which the environment is not logged into.
  g.SetRow(2);
  w->rDrillPZ();
  EXPECT_EQ(reporter.LastText(), QStringLiteral("该行是%1年度的凭证，请登录%1年度查询。").arg(year_ - 1));
  EXPECT_TRUE(opened.isEmpty());
  // Row 6 is 仓库's equipment, voucher 2 of February in the current year.
  g.SetRow(6);
  w->rDrillPZ();
  ASSERT_EQ(opened.size(), 1);
  const LedgerWindows::VoucherKeys keys = LedgerWindows::VoucherKeysOf(opened[0]);
  EXPECT_EQ(keys.funcId, QStringLiteral("GL0205"));
  EXPECT_EQ(keys.ibook, 0) << "the line is not posted";
  EXPECT_EQ(keys.iperiod, 2);
  EXPECT_EQ(keys.csign, QStringLiteral("转"));
  EXPECT_EQ(keys.inoId, 2);
  LedgerWindows::Unregister(LedgerWindows::kVoucher);
}

TEST_P(XmZjItemZcWindowTest, TheTablePrintsAndExportsWhatItShows) {
  auto w = Window();
  ASSERT_TRUE(w->Load(Cond(QDate(year_, 3, 31))));
  const QString pdf = Artifact(QStringLiteral("itemzc_print.pdf"));
  // A file left from an earlier run would satisfy the existence check below even if nothing was
  // printed.
  QFile::remove(pdf);
  w->RTPrn1().SetPdfOutput(pdf);
  // The default UI is static and would outlast this fixture's ui, so it is set just around the
  // call and put back to null.
  TablePrintControl::SetDefaultUi(&ui);
  w->rPrint();
  TablePrintControl::SetDefaultUi(nullptr);
  ASSERT_TRUE(QFile::exists(pdf)) << S(ui.messages.join(QLatin1Char('\n')));
  const QStringList pages = testpdf::PdfPageTexts(pdf);
  // No page text ends the test here as skipped, so the data output below is not reached in that
  // case.
  if (pages.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
  const QString all = pages.join(QLatin1Char('\n'));
  for (const char* shown : {"项目资产明细表", "元", "办公楼", "电梯", "资产总计", "775,000.00", "建筑造价"})
    EXPECT_TRUE(all.contains(QString::fromUtf8(shown))) << shown << "\n" << S(all);
  EXPECT_FALSE(all.contains(QStringLiteral("合同号"))) << "the hidden column prints not";

  const QString csv = Artifact(QStringLiteral("itemzc_dataout.csv"));
  QFile::remove(csv);
  ui.exportPath = csv;
  TablePrintControl::SetDefaultUi(&ui);
  w->rDataOut();
  TablePrintControl::SetDefaultUi(nullptr);
  QFile file(csv);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << S(ui.messages.join(QLatin1Char('\n')));
  // Empty parts are dropped so that a closing line break does not count as a line.
  const QStringList lines =
      QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  // One heading line plus the ten table rows; lines[2] is therefore the second voucher line, the
  // lift.
  ASSERT_EQ(lines.size(), 11);
  // Amounts come out as plain numbers, 10000 where the grid shows 10,000.00, and the quantity as
  // 2.
  EXPECT_TRUE(lines[2].contains(QStringLiteral(",电梯,KX-1,台,2,10000,90000,100000,是,"))) << S(lines[2]);
}

// The dialog: an account range opened with nothing chosen, a date of
// another year and a typed bound naming no project are refused; with every
// account chosen no account condition is kept; a typed name is a bound.
TEST_P(XmZjItemZcWindowTest, TheDialogRefusesWhatTheReportCannotTake) {
  frmItemZCCon con(*env_);
  con.SetReporter(&reporter);
  ASSERT_FALSE(con.NoXmClassFlag);
  // The date starts as the login date the fixture gave the environment.
  EXPECT_EQ(con.txtDate->text(), QStringLiteral("%1-03-15").arg(year_));
  // Opens the account range with nothing chosen yet; from then on OK insists on a choice.
  con.cmdKm_Click();
  EXPECT_FALSE(con.cmdKm->isEnabled());
  con.cmdOK_Click();
  EXPECT_EQ(reporter.LastText(), QStringLiteral("请选择科目！"));
  EXPECT_EQ(con.CtlSelList1->ListCount(), 2);
  // Each refusal is cured before the next wrong value goes in, so every click has just one thing
  // to complain about.
  con.CtlSelList1->ChooseAll();
  con.txtDate->setText(QStringLiteral("%1-12-31").arg(year_ - 1));
  con.cmdOK_Click();
  EXPECT_EQ(reporter.LastText(), QStringLiteral("您所输日期不在本年度时间范围内，请重输！"));
  con.txtDate->setText(QStringLiteral("%1-12-31").arg(year_));
  con.txtNum1->setText(QStringLiteral("无此项目"));
  con.cmdOK_Click();
  EXPECT_EQ(reporter.LastText(), QStringLiteral("项目[无此项目]不存在，请重输！"));
  // After three refused clicks the dialog must still not count as accepted.
  EXPECT_NE(con.result(), QDialog::Accepted);
  con.txtNum1->setText(QStringLiteral("仓库"));
  con.grab().save(Artifact(QStringLiteral("itemzccon.png")));
  con.cmdOK_Click();
  EXPECT_EQ(con.result(), QDialog::Accepted);
  EXPECT_TRUE(con.cond.accounts.isEmpty()) << "every account chosen: no restriction";
  // The typed name 仓库 is kept as its project code.
  EXPECT_EQ(con.cond.lower, QStringLiteral("002"));
  EXPECT_EQ(con.cond.date, QDate(year_, 12, 31));
  // The list is addressed by code and name together, but the condition keeps the code alone. One
  // of two accounts left out makes the choice a real restriction, so the list is no longer empty.
  con.CtlSelList1->Unchoose(QStringLiteral("160401 建筑工程"));
  con.cmdOK_Click();
  EXPECT_EQ(con.cond.accounts, QStringList{QStringLiteral("160402")});
}

TEST_P(XmZjItemZcWindowTest, TheLauncherOpensTheDialogAndTheWindowOverIt) {
  project::RegisterConstructionWindows([this] { return env_.get(); }, {});
  QStringList taken;
  mdlBmXm::LaunchServices services;
  services.isOpen = [](const QString& caption) { return PubMod1::FormIsOpen(caption); };
  // Records the function id and grants it, so the launch goes on and the id can be compared
  // afterwards.
  services.take = [&taken](const QString& id) {
    taken << id;
    return true;
  };
  services.release = [](const QString&) {};
  const mdlBmXm::Launcher& launcher = *mdlBmXm::LauncherOf(QStringLiteral("barItemZC"));
  EXPECT_TRUE(LedgerWindows::IsAvailable(launcher.Name()));
  // Must be set up before Launch, because the dialog is answered while Launch is still running.
  auto watch = WhenShows<frmItemZCCon>([&](frmItemZCCon* con) {
    con->txtDate->setText(QStringLiteral("%1-03-31").arg(year_));
    con->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
  });
  EXPECT_EQ(mdlBmXm::Launch(launcher, QStringLiteral("XM"), services, reporter),
            mdlBmXm::LaunchResult::Opened);
  EXPECT_TRUE(watch->shown);
  EXPECT_EQ(taken, QStringList{QStringLiteral("GL120702")});
  frmItemZc* window = nullptr;
  // Launch returns only a result code, so the new window is looked up among the application's
  // top-level widgets.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* f = qobject_cast<frmItemZc*>(w)) window = f;
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->ReVivo1()->TextMatrix(11, 0), QStringLiteral("资产总计"));
  window->close();
  // Closing only schedules the deletion, and no event loop runs here to carry it out; without this
  // the form could still be found as open.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(PubMod1::FormIsOpen(QStringLiteral("项目资产明细表")));
  // Both registrations are removed, since the environment getter passed above captures this
  // fixture, which ends with the test.
  LedgerWindows::Unregister(launcher.Name());
  LedgerWindows::Unregister(mdlBmXm::LauncherOf(QStringLiteral("barViewItem"))->Name());
}

// The engine parameter reaches the fixture's SetUp through GetParam, so every test above builds
// its account set anew for each engine.
INSTANTIATE_TEST_SUITE_P(Engines, XmZjItemZcWindowTest, kTestEngines, TestEngineName);

}  // namespace
