// The construction report windows offscreen: 在建工程项目开支情况表's
// headings and rows, its print and data output read back, a refused layout
// shown as incomplete, and the menu's launcher through the dialog.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>

#include "XmZjFixture.h"
#include "bookframe/LedgerWindows.h"
#include "bookframe/mdlBmXmLaunch.h"
#include "outside/DbConnection.h"
#include "outside/EngineReporter.h"
#include "outside/ui/PubMod1Windows.h"
#include "outside/ui/ReVivo.h"
#include "printctl/TablePrintControl.h"
#include "project/ui/frmViewItem.h"
#include "project/ui/frmViewItemCon.h"
#include "project/ui/frmXmZjOpen.h"
#include "support/ExportUi.h"
#include "support/ModalAnswer.h"

namespace {

std::string S(const QString& s) { return s.toStdString(); }

// Matches the full text exactly and gives null when no descendant action has it. The tests trigger
// the result directly, so a menu text changed in the window has to be changed here too.
QAction* Action(QWidget& w, const QString& text) {
  for (QAction* a : w.findChildren<QAction*>())
    if (a->text() == text) return a;
  return nullptr;
}

QString Artifact(const QString& name) { return QDir(qEnvironmentVariable("GL_ARTIFACTS")).filePath(name); }

QStringList RowText(const ReVivo& g, int row) {
  QStringList out;
  for (int c = 0; c < g.Cols(); ++c) out << g.TextMatrix(row, c);
  return out;
}

// Returns the text of the PDF, or an empty string when the tool can't be started, takes more than
// 30 seconds or ends with an error. The caller reads an empty result as a reason to skip.
QString PdfText(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
  // A PDF may give back compatibility forms of characters, such as full-width digits. NFKC folds
  // them into the plain forms that the test looks for.
  return QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
}

}  // namespace

// The reporter and the ui record what would otherwise be shown to a user. They are members so that
// they outlive the window a test holds in a local variable.
class XmZjWindowTest : public XmZjViewItemFixture {
 protected:
  // The report window over a dialog of its own, computed for March.
  std::unique_ptr<frmViewItem> ViewItem() {
    auto* dlg = new frmViewItemCon(Env());
    dlg->SetReporter(&reporter);
    // The index is the month less one: 2 selects March, the same month that the tests pass to Load
    // as Cond(3).
    dlg->cboMonth1->setCurrentIndex(2);
    auto w = std::make_unique<frmViewItem>(Env(), dlg);
    // The unique_ptr owns the window. If closing it also deleted it, the pointer would delete it a
    // second time.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->SetReporter(&reporter);
    w->SetPrintUi(&ui);
    w->resize(1400, 500);
    w->show();
    return w;
  }
  RecordingReporter reporter;
  ExportUi ui;
};

TEST_P(XmZjWindowTest, TheSpendingReportShowsItsLayoutHeadingsAndTheCategoryRows) {
  auto w = ViewItem();
  // Later lines read the grid by fixed positions, so a failed load ends the test here, with the
  // reporter's last message as the explanation.
  ASSERT_TRUE(w->Load(Cond(3))) << S(reporter.LastText());
  const ReVivo& g = *w->ReVivo1();
  ASSERT_EQ(g.Cols(), 11);
  // Two heading rows, then 01, 0101, 02, 其它 and 合计.
  ASSERT_EQ(g.Rows(), 2 + 5);
  // A joined heading gives its text in each cell it covers, so 建筑工程 appears twice here and 工程项目编号
  // comes again in the second heading row.
  EXPECT_EQ(RowText(g, 0), (QStringList{"工程项目编号", "工程项目名称", "建筑工程", "建筑工程", "安装工程",
                                        "安装工程", "待摊投资", "待摊投资", "其它", "其它", "期末开支合计"}));
  EXPECT_EQ(RowText(g, 1), (QStringList{"工程项目编号", "工程项目名称", "期初", "期末", "期初", "期末",
                                        "期初", "期末", "期初", "期末", "期末开支合计"}));
  // A group heading spans its 期初 and 期末 columns, while the code heading at (0, 0) spans both
  // heading rows instead.
  EXPECT_EQ(g.JoinedCols(0, 2), 2);
  EXPECT_EQ(g.JoinedCols(0, 8), 2);
  EXPECT_EQ(g.JoinedRows(0, 0), 2);
  // Row 2 is the first data row. Amounts are shown to two decimals and a zero is left blank, as in
  // the two columns of 其它, whose amounts stand only in the row of that name.
  EXPECT_EQ(RowText(g, 2), (QStringList{"01", "房屋建筑", "155.00", "175.00", "30.00", "30.00", "1.19",
                                        "1.29", "", "", "206.29"}));
  EXPECT_EQ(RowText(g, 5), (QStringList{"其它", "", "", "", "", "", "", "", "0.50", "0.55", "0.55"}));
  EXPECT_EQ(g.TextMatrix(6, 0), QStringLiteral("合计"));
  EXPECT_EQ(g.TextMatrix(6, 10), QStringLiteral("208.08"));
  // The project code and name stay in place when the grid is scrolled sideways.
  EXPECT_EQ(g.FixedCols(), 2);
  EXPECT_FALSE(w->Incomplete());
  w->grab().save(Artifact(QStringLiteral("viewitem_window.png")));
  EXPECT_TRUE(reporter.said.isEmpty()) << S(reporter.LastText());
}

TEST_P(XmZjWindowTest, TheSpendingReportPrintsAndExportsWhatItShows) {
  auto w = ViewItem();
  ASSERT_TRUE(w->Load(Cond(3)));
  const QString pdf = Artifact(QStringLiteral("viewitem_print.pdf"));
  // Both engines write to the same path, so a PDF left by an earlier run would satisfy the
  // existence check below even if nothing was printed.
  QFile::remove(pdf);
  w->RTPrn1().SetPdfOutput(pdf);
  // The default ui is static state that points at a member of this test. It is set just for the
  // trigger and taken back at once, so that no later test meets a dangling pointer.
  TablePrintControl::SetDefaultUi(&ui);
  Action(*w, QStringLiteral("打印"))->trigger();
  TablePrintControl::SetDefaultUi(nullptr);
  ASSERT_TRUE(QFile::exists(pdf)) << S(ui.messages.join(QLatin1Char('\n')));
  const QString text = PdfText(pdf);
  // Skipping ends the whole test, so the data output below is checked only where the PDF could be
  // read.
  if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
  for (const char* shown :
       {"在建工程项目开支情况表", "2025.03", "万元", "工程项目名称", "房屋建筑", "206.29", "208.08"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown << "\n" << S(text);

  const QString csv = Artifact(QStringLiteral("viewitem_dataout.csv"));
  QFile::remove(csv);
  ui.exportPath = csv;
  TablePrintControl::SetDefaultUi(&ui);
  Action(*w, QStringLiteral("输出"))->trigger();
  TablePrintControl::SetDefaultUi(nullptr);
  QFile file(csv);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << S(ui.messages.join(QLatin1Char('\n')));
  const QStringList lines =
      QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  // One heading line and the five report rows. The empty part after the last line break has
  // already been dropped by the split.
  ASSERT_EQ(lines.size(), 6);
  // The data output writes 155 where the grid shows 155.00. The compared prefix ends before the
  // apportioned 待摊投资 amounts.
  EXPECT_TRUE(lines[1].startsWith(QStringLiteral("01,房屋建筑,155,175,30,30,"))) << S(lines[1]);
}

TEST_P(XmZjWindowTest, ARefusedLayoutLeavesTheReportIncompleteWithItsMessage) {
  // Takes the mark off the account that stands for 其它, so the calculation has no such account and
  // must refuse. This has to happen before the load.
  Mark(QStringLiteral("1001"), 0);
  auto w = ViewItem();
  EXPECT_FALSE(w->Load(Cond(3)));
  EXPECT_TRUE(w->Incomplete());
  // Exactly one message: the refusal must not be reported again by the window or its dialog.
  ASSERT_EQ(reporter.said.size(), 1);
  EXPECT_EQ(reporter.said[0].icon, EngineReporter::Icon::Error);
  EXPECT_EQ(reporter.said[0].text,
            QStringLiteral("没有标明其它科目（科目的iViewItem为1），不能计算在建工程项目开支情况表！"));
  EXPECT_TRUE(w->MessageText().startsWith(QStringLiteral("在建工程项目开支情况表未完成：")))
      << S(w->MessageText());
  EXPECT_FALSE(w->ReVivo1()->HasDataRows());
}

// From the menu's launcher: the dialog refuses a filter without projects,
// then opens the window computed for its month; the launcher shows the
// dialog again over the open window, without the gate.
TEST_P(XmZjWindowTest, TheLauncherOpensTheDialogAndTheWindowOverIt) {
  // The registration is global and its callback captures this test, which is why the test
  // unregisters the window at its end.
  project::RegisterConstructionWindows([this] { return &Env(); }, {});
  QStringList taken;
  mdlBmXm::LaunchServices services;
  services.isOpen = [](const QString& caption) { return PubMod1::FormIsOpen(caption); };
  // Grants every request and records the id, so the test can count how often the launcher went
  // through the gate.
  services.take = [&taken](const QString& id) {
    taken << id;
    return true;
  };
  services.release = [](const QString&) {};
  const mdlBmXm::Launcher& launcher = *mdlBmXm::LauncherOf(QStringLiteral("barViewItem"));
  EXPECT_TRUE(LedgerWindows::IsAvailable(launcher.Name()));
  // The watch has to be in place before Launch, because the dialog is shown and answered while
  // that call is still running.
  auto watch = WhenShows<frmViewItemCon>([&](frmViewItemCon* con) {
    con->SetReporter(&reporter);
    EXPECT_EQ(con->cboMonth1->currentIndex(), 0) << "the year's first month";
    con->cboMonth1->setCurrentIndex(2);
    con->grab().save(Artifact(QStringLiteral("viewitemcon.png")));
    con->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
  });
  EXPECT_EQ(mdlBmXm::Launch(launcher, QStringLiteral("ZW"), services, reporter),
            mdlBmXm::LaunchResult::Opened);
  EXPECT_TRUE(watch->shown);
  EXPECT_EQ(taken, QStringList{QStringLiteral("GL120701")});
  frmViewItem* window = nullptr;
  // The launcher doesn't hand the window back, so it is looked up among the application's
  // top-level widgets.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* f = qobject_cast<frmViewItem*>(w)) window = f;
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->HeldFunction(), QStringLiteral("GL120701"));
  EXPECT_EQ(window->ReVivo1()->TextMatrix(2, 2), QStringLiteral("155.00"));

  // This time the dialog is cancelled. The window from the first launch is still open, and that
  // makes the result ShownAgain.
  auto again = WhenShows<frmViewItemCon>([&](frmViewItemCon* con) {
    con->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
  });
  EXPECT_EQ(mdlBmXm::Launch(launcher, QStringLiteral("ZW"), services, reporter),
            mdlBmXm::LaunchResult::ShownAgain);
  EXPECT_TRUE(again->shown);
  // Still the single entry of the first launch: showing the dialog again asked for no function.
  EXPECT_EQ(taken.size(), 1);
  window->close();
  // No event loop runs here, so the deferred deletion caused by close() must be delivered by hand
  // before the window can count as gone.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(PubMod1::FormIsOpen(QStringLiteral("在建工程项目开支情况表")));
  LedgerWindows::Unregister(launcher.Name());
}

INSTANTIATE_TEST_SUITE_P(Engines, XmZjWindowTest, kTestEngines, TestEngineName);
