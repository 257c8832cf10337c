// The 项目统计表 windows offscreen: the statistics window's rows, styles and
// filter, its data output read back, a failed computation; the wizard's
// steps through its buttons, and the launcher's registration.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>

#include "XmTjFixture.h"
#include "bookframe/LedgerWindows.h"
#include "bookframe/mdlBmXmLaunch.h"
#include "books/ui/KeyedStatsFilter.h"
#include "dept/ui/frmBmSzSelList.h"
#include "outside/DbConnection.h"
#include "outside/EngineReporter.h"
#include "outside/ui/PubMod1Windows.h"
#include "printctl/IPrintUi.h"
#include "printctl/TablePrintControl.h"
#include "project/ui/frmXmTjCon.h"
#include "project/ui/frmXmTjOpen.h"
#include "project/ui/frmXmTjTable.h"
#include "support/ExportUi.h"
#include "support/ModalAnswer.h"

namespace {

std::string S(const QString& s) { return s.toStdString(); }

QAction* Action(QWidget& w, const QString& text) {
  for (QAction* a : w.findChildren<QAction*>())
    if (a->text() == text) return a;
  return nullptr;
}

QString Artifact(const QString& name) { return QDir(qEnvironmentVariable("GL_ARTIFACTS")).filePath(name); }

QStringList RowText(const bmszfx::Model& m, int row) {
  QStringList out;
  for (int c = 0; c < m.columnCount(); ++c) out << m.Text(row, c);
  return out;
}

}  // namespace

class XmTjWindowTest : public XmTjFixture {
 protected:
  std::unique_ptr<frmXmTjTable> Window() {
    auto w = std::make_unique<frmXmTjTable>(Env());
    w->SetReporter(&reporter);
    w->SetPrintUi(&ui);
    w->resize(1280, 600);
    w->show();
    return w;
  }
  RecordingReporter reporter;
  ExportUi ui;
};

// By project, 1604 and 2241 over January to March: the category block, the
// projects with their list fields on the 期初 row, balances with their side
// and unsigned; 金额式 hides quantities and foreign amounts; 借方 through the
// filter shows one row per entry with its names, 取消过滤 the blocks again.
TEST_P(XmTjWindowTest, TheWindowShowsTheTableWithStylesAndFilter) {
  auto w = Window();
  ASSERT_TRUE(w->Load(Cond({QStringLiteral("1604"), QStringLiteral("2241")}, 1, 3), QStringLiteral("01-03")));
  const bmszfx::Model& m = w->GridModel();
  ASSERT_EQ(m.rowCount(), 16);
  ASSERT_EQ(m.columnCount(), 6 + 3 * 2 + 4);
  EXPECT_EQ(RowText(m, 0), (QStringList{"房屋建筑(01)", "", "", "", "", "", "", "期初", "借", "1,050.00", "",
                                        "", "1,050.00", "", "", ""}));
  EXPECT_EQ(RowText(m, 4), (QStringList{"  办公楼", "否", "01", "", "", "1234.50", "是", "期初", "借",
                                        "1,000.00", "", "", "1,000.00", "", "", ""}));
  EXPECT_EQ(RowText(m, 6),
            (QStringList{"", "", "", "", "", "", "", "贷方", "", "80.00", "", "", "", "4.00", "", "80.00"}));
  EXPECT_EQ(m.Text(15, 0), QString());
  EXPECT_EQ(m.Text(12, 0), QStringLiteral("合计"));
  EXPECT_EQ(w->HeaderOf().ColText(0), QStringLiteral("项目分类及") + w->Table().nameCaption);
  EXPECT_EQ(w->HeaderOf().GroupText(8), QStringLiteral("合计"));
  EXPECT_EQ(w->HeaderOf().GroupText(10), QStringLiteral("其他应付款(2241)"));
  QTableView* g = w->GrdXMTJ();
  EXPECT_TRUE(g->isColumnHidden(13));
  EXPECT_TRUE(g->isColumnHidden(11));
  w->Combo1()->setCurrentIndex(2);
  EXPECT_FALSE(g->isColumnHidden(13));
  EXPECT_TRUE(g->isColumnHidden(11));
  w->grab().save(Artifact(QStringLiteral("xmtj_window.png")));
  // In every style each heading reads whole: an account's caption over the
  // one column 金额式 leaves it (it was cut there), and each column's own.
  const bmszfx::Header& header = w->HeaderOf();
  const QFontMetrics fm = header.fontMetrics();
  for (int style : {0, 2}) {
    w->Combo1()->setCurrentIndex(style);
    for (int k = 0; k < header.GroupCount(); ++k) {
      int first = 0, last = 0, shown = 0;
      header.GroupRange(k, first, last);
      for (int c = first; c <= last; ++c) {
        if (g->isColumnHidden(c)) continue;
        shown += g->columnWidth(c);
        EXPECT_GE(g->columnWidth(c), fm.horizontalAdvance(header.ColText(c)))
            << style << " " << S(header.ColText(c));
      }
      if (!header.GroupText(k).isEmpty()) {
        EXPECT_GE(shown, fm.horizontalAdvance(header.GroupText(k)) + 4)
            << style << " " << S(header.GroupText(k));
      }
    }
    if (style == 0) w->grab().save(Artifact(QStringLiteral("xmtj_amounts.png")));
  }

  frmBmSzFilter filter([&] { return w->FiltMode(); }, [&](int mode) { w->ApplyFilter(mode); }, reporter);
  filter.optJf->setChecked(true);
  filter.cmdOK_Click();
  EXPECT_EQ(w->FiltMode(), 2);
  ASSERT_EQ(m.rowCount(), 4);
  EXPECT_EQ(m.Text(2, 0), QStringLiteral("  道路"));
  EXPECT_EQ(m.Text(1, 1), QStringLiteral("否")) << "list fields on every row of one kind";
  EXPECT_EQ(m.Text(1, 7), QStringLiteral("借方"));
  EXPECT_EQ(m.Text(1, 9), QStringLiteral("780.00"));
  EXPECT_FALSE(g->isColumnHidden(13)) << "the style stays";
  w->grab().save(Artifact(QStringLiteral("xmtj_filtered.png")));
  filter.chkGL_Down->setChecked(true);
  filter.cmdOK_Click();
  EXPECT_EQ(m.rowCount(), 16);
  EXPECT_EQ(m.Text(5, 0), QString()) << "names on the 期初 rows only";
  EXPECT_TRUE(reporter.said.isEmpty()) << S(reporter.LastText());
}

// 输出: the fields named by their group and column captions, the figures
// back from the file.
TEST_P(XmTjWindowTest, DataOutputReadsBack) {
  auto w = Window();
  ASSERT_TRUE(w->Load(Cond({QStringLiteral("1604")}, 1, 3), QStringLiteral("01-03")));
  const QString csv = Artifact(QStringLiteral("xmtj_dataout.csv"));
  QFile::remove(csv);
  ui.exportPath = csv;
  TablePrintControl::SetDefaultUi(&ui);
  Action(*w, QStringLiteral("输出"))->trigger();
  TablePrintControl::SetDefaultUi(nullptr);
  QFile file(csv);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << S(ui.messages.join(QLatin1Char('\n')));
  const QStringList lines =
      QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 17);
  EXPECT_TRUE(lines[0].contains(QStringLiteral("合计金额"))) << S(lines[0]);
  EXPECT_TRUE(lines[0].contains(QStringLiteral("在建工程(1604)金额"))) << S(lines[0]);
  EXPECT_FALSE(lines[0].contains(QStringLiteral("数量"))) << S(lines[0]);
  EXPECT_TRUE(lines[5].startsWith(QStringLiteral("  办公楼,"))) << S(lines[5]);
  EXPECT_TRUE(lines[5].endsWith(QStringLiteral(",期初,借,1000,1000"))) << S(lines[5]);
}

// 打印: the title and month line over the two-row header and the rows,
// read back from the printed file.
TEST_P(XmTjWindowTest, PrintReadsBack) {
  auto w = Window();
  ASSERT_TRUE(w->Load(Cond({QStringLiteral("1604"), QStringLiteral("2241")}, 1, 3),
                      QStringLiteral("2026.01-2026.03")));
  const QString pdf = Artifact(QStringLiteral("xmtj_print.pdf"));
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
  for (const char* shown : {"2026.01-2026.03", "合计", "(2241)", "办公楼", "期初", "1,050.00", "1,750.00"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown << "\n" << S(text);
}

// A failed computation ends with its message; the window shows nothing of
// it, says it is incomplete and offers nothing to print.
TEST_P(XmTjWindowTest, AFailedComputationSaysSoAndOffersNoPrint) {
  auto w = Window();
  conn().Execute(QStringLiteral("DROP TABLE GL_accass"));
  EXPECT_FALSE(w->Load(Cond({QStringLiteral("1604")}, 1, 3), QStringLiteral("01-03")));
  EXPECT_TRUE(w->Incomplete());
  ASSERT_EQ(reporter.said.size(), 1);
  EXPECT_EQ(reporter.said[0].icon, EngineReporter::Icon::Error);
  EXPECT_TRUE(reporter.said[0].text.startsWith(QStringLiteral("项目统计失败："))) << S(reporter.said[0].text);
  EXPECT_EQ(w->MessageText(), QStringLiteral("统计未完成，表中数据不完整"));
  EXPECT_EQ(w->GridModel().rowCount(), 0);
  EXPECT_FALSE(Action(*w, QStringLiteral("打印"))->isEnabled());
  EXPECT_TRUE(Action(*w, QStringLiteral("退出"))->isEnabled());
}

// The wizard through its buttons: each refusal keeps the step; the form
// chosen on step 1 decides the accounts offered; the choices handed over;
// the function given back when it goes.
TEST_P(XmTjWindowTest, TheWizardStepsHandOverTheChoices) {
  QStringList released;
  {
    frmXmTjCon con(Env(), QStringLiteral("IM1206"));
    con.SetReporter(&reporter);
    con.SetRelease([&released](const QString& id) { released << id; });
    ASSERT_FALSE(con.NoXmClassFlag);
    ASSERT_EQ(con.XmClassCode, QStringLiteral("01"));
    EXPECT_EQ(con.txtEndGrade->value(), 2) << "the class's levels";
    con.txtStartGrade->setValue(2);
    EXPECT_EQ(con.txtEndGrade->value(), 2);
    con.txtStartGrade->setValue(1);
    // A filter that passes no project keeps step 1.
    con.filterRows[0].field->setCurrentIndex(con.filterRows[0].field->findText(QStringLiteral("预算")));
    con.filterRows[0].op->setCurrentIndex(static_cast<int>(XmFilter::Op::Greater));
    con.filterRows[0].value->setText(QStringLiteral("999999"));
    con.cmdNextStep->click();
    EXPECT_EQ(reporter.LastText(), QStringLiteral("没有项目,请重选."));
    EXPECT_EQ(con.Page(), 0);
    con.filterRows[0].value->setText(QStringLiteral("500"));
    con.grab().save(Artifact(QStringLiteral("xmtjcon_projects.png")));
    con.cmdNextStep->click();
    ASSERT_EQ(con.Page(), 1);
    EXPECT_EQ(con.CtlSelList1->ListCount(), 3) << "1604, 160401 and 2241 keep no department";
    con.cmdNextStep->click();
    EXPECT_EQ(reporter.LastText(), QStringLiteral("请选择科目!"));
    con.cmdPreStep->click();
    con.optXmBm->setChecked(true);
    con.cmdNextStep->click();
    ASSERT_EQ(con.CtlSelList1->ListCount(), 1);
    ASSERT_TRUE(con.CtlSelList1->Choose(QStringLiteral("160402 安装工程")));
    con.cmdNextStep->click();
    ASSERT_EQ(con.Page(), 2);
    EXPECT_EQ(con.cmdNextStep->text(), QStringLiteral("完成"));
    con.cboMonthStart->setCurrentIndex(1);
    con.cboMonthEnd->setCurrentIndex(1);
    const project::XmTjCond c = con.Condition();
    EXPECT_EQ(c.accounts, QStringList{QStringLiteral("160402")});
    EXPECT_TRUE(c.bmXm);
    EXPECT_EQ(c.monthStart, 2);
    EXPECT_EQ(c.monthEnd, 3);
    ASSERT_EQ(c.filter.size(), 1u);
    EXPECT_EQ(c.filter[0].field, QStringLiteral("budget"));
    con.cmdNextStep->click();
    EXPECT_TRUE(con.Finished());
    EXPECT_TRUE(released.isEmpty());
  }
  EXPECT_EQ(released, QStringList{QStringLiteral("IM1206")});
}

// From the menu's launcher: the wizard under the function taken; a finish
// opens the window filled; the launcher does nothing while the wizard waits
// hidden; closing the window gives the function back.
TEST_P(XmTjWindowTest, TheLauncherRunsTheWizardAndTheWindowHoldsTheFunction) {
  project::RegisterProjectStatsWindows([this] { return &Env(); }, {});
  QStringList taken, released;
  mdlBmXm::LaunchServices services;
  services.isOpen = [](const QString& caption) { return PubMod1::FormIsOpen(caption); };
  services.take = [&taken](const QString& id) {
    taken << id;
    return true;
  };
  services.release = [&released](const QString& id) { released << id; };
  const mdlBmXm::Launcher& launcher = *mdlBmXm::LauncherOf(QStringLiteral("barXMTJB"));
  auto watch = WhenShows<frmXmTjCon>([&](frmXmTjCon* con) {
    con->SetRelease([&released](const QString& id) { released << id; });
    con->cmdNextStep->click();
    con->CtlSelList1->Choose(QStringLiteral("160401 建筑工程"));
    con->cmdNextStep->click();
    con->cboMonthEnd->setCurrentIndex(11);
    con->cmdNextStep->click();
  });
  EXPECT_EQ(mdlBmXm::Launch(launcher, QStringLiteral("XM"), services, reporter),
            mdlBmXm::LaunchResult::Opened);
  EXPECT_TRUE(watch->shown);
  EXPECT_EQ(taken, QStringList{QStringLiteral("IM1206")});
  frmXmTjTable* window = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* f = qobject_cast<frmXmTjTable*>(w)) window = f;
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->GridModel().rowCount(), 16);
  EXPECT_EQ(window->GridModel().Text(3, 9), QStringLiteral("1,750.00"))
      << "the category's closing in December";
  EXPECT_TRUE(released.isEmpty()) << "the window holds the function";
  EXPECT_EQ(mdlBmXm::Launch(launcher, QStringLiteral("XM"), services, reporter),
            mdlBmXm::LaunchResult::Nothing);
  EXPECT_EQ(taken.size(), 1);
  window->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(released, QStringList{QStringLiteral("IM1206")});
  EXPECT_FALSE(PubMod1::FormIsOpen(QStringLiteral("项目统计条件")));
  LedgerWindows::Unregister(launcher.Name());
}

INSTANTIATE_TEST_SUITE_P(Engines, XmTjWindowTest, kTestEngines, TestEngineName);
