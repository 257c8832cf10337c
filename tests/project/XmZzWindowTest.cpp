// The project general ledger windows offscreen: from the menu item through
// the condition dialog to the filled grid and back (the function held and
// given back, a refused gate), 列示 with the list fields and their totals,
// 累计 and the book format without a second read, no close while a fill
// runs, the dialog's refusals and saved conditions, and the drills down to
// the project detail ledgers with the contract's arguments (recording
// openers stand in for the detail windows).
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "XmZzFixture.h"
#include "bookframe/LedgerWindows.h"
#include "bookframe/mdlBmXmLaunch.h"
#include "dept/ui/frmBmSzSelList.h"
#include "outside/EngineReporter.h"
#include "outside/ui/ReVivo.h"
#include "printctl/IPrintUi.h"
#include "project/ui/XmFilterRows.h"
#include "project/ui/frmXmKmYE.h"
#include "project/ui/frmXmKmZZ.h"
#include "project/ui/frmXmKmZZCon.h"
#include "project/ui/frmXmSLZZ.h"
#include "project/ui/frmXmSLZZCon.h"
#include "project/ui/frmXmZZ.h"
#include "project/ui/frmXmZZCon.h"
#include "project/ui/frmXmZZOpen.h"
#include "support/EmptyAccounts.h"
#include "support/GridText.h"
#include "support/ModalAnswer.h"
#include "support/PreviewWatch.h"
#include "support/TestPaths.h"

namespace {

using gridtext::Artifact;

// The grid's data rows as shown, visible columns only.
std::string Shown(const ReVivo* g) {
  // Hidden columns are skipped by their zero width, so the text changes with the format, the list
  // and the cumulative switch. Empty cells still leave their bar, which keeps the places of the
  // figures readable in the expected texts.
  QStringList out;
  for (int r = g->FixedRows(); r < g->Rows(); ++r) {
    QStringList cells;
    for (int c = 0; c < g->Cols(); ++c)
      if (g->ColWidth(c) > 0) cells << g->ShownText(r, c);
    out << cells.join(QLatin1Char('|'));
  }
  return out.join(QLatin1Char('\n')).toStdString();
}

// Stands in for the printing dialogs so that no test waits for a user. Messages are collected, and
// failing assertions print them.
class RecordingUi : public IPrintUi {
 public:
  QStringList messages;
  QString exportPath;
  int PrintDialog(TablePrintControl&, PrintDialogState&) override { return 1; }
  int PageSetupDialog(TablePrintControl&, PageSettings&, MarginSet&) override { return 1; }
  bool PaperSizeDialog(int&, int&) override { return false; }
  int OpenPreview(TablePrintControl&) override { return 0; }
  void Message(const QString&, const QString& text, Icon) override { messages << text; }
  bool AskYesNo(const QString&, const QString&) override { return true; }
  bool ChooseExportFile(const QStringList&, QString& path, int& format) override {
    // The path is the one the test has set beforehand; with an empty path the choice counts as not
    // made, and the export gets false.
    path = exportPath;
    format = 2;
    return !exportPath.isEmpty();
  }
  bool AskTableName(const QString&, QString&) override { return false; }
};

// The text of a PDF, read from pdftotext's standard output. It is empty when the tool is missing,
// fails or takes over 20 seconds, and callers then skip their checks of the text and keep the one
// that the file exists.
QString PdfText(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  if (!p.waitForFinished(20000) || p.exitCode() != 0) return {};
  return QString::fromUtf8(p.readAllStandardOutput());
}

class XmZzWindowTest : public XmZzFixture {
 protected:
  void SetUp() override {
    XmZzFixture::SetUp();
    FixtureYear();
    // These callbacks reach into the fixture through this, so windows that hold them must be gone
    // before the fixture is. TearDown sees to that.
    services_.isOpen = [this](const QString& caption) { return open_.contains(caption); };
    // The id is recorded even when the gate refuses, so taken_ lists the requests and not just the
    // grants.
    services_.take = [this](const QString& id) {
      taken_ << id;
      return !refuse_;
    };
    services_.release = [this](const QString& id) { released_ << id; };
  }
  // Windows go first, then the dialogs, then the registered openers, and the base fixture last,
  // since windows and dialogs were built on its environment. The pointers are gathered before
  // anything is closed because closing one window may destroy another; QPointer then reads null
  // and the loop skips it.
  void TearDown() override {
    QList<QPointer<books::KeyedGeneralFrame>> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* l = qobject_cast<books::KeyedGeneralFrame*>(w)) windows << l;
    for (const QPointer<books::KeyedGeneralFrame>& w : windows)
      if (w) {
        // A window refuses to close while this flag is set, and a test that failed halfway may
        // have left it so.
        w->bInthread = false;
        w->close();
        // The pointer is read again after close. If closing has already destroyed the window it is
        // null, and deleting null does nothing.
        delete w.data();
      }
    // The shared dialog of 项目总账 is no window's child.
    QList<QPointer<books::KeyedGeneralCond>> dialogs;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<books::KeyedGeneralCond*>(w)) dialogs << d;
    for (const QPointer<books::KeyedGeneralCond>& d : dialogs) delete d.data();
    // Registrations outlive a test, and the recording openers refer to local lists of the test
    // that made them. Left in place, a later drill would write into a list that no longer exists.
    for (const QString& n : LedgerWindows::Available()) LedgerWindows::Unregister(n);
    XmZzFixture::TearDown();
  }

  // The first top-level window of the type, or null. With two of one type open, which one comes
  // back is not settled, so tests use it where one is expected.
  template <typename W>
  W* Window() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* t = qobject_cast<W*>(w)) return t;
    return nullptr;
  }

  void Shot(QWidget* w, const QString& name) {
    // Dialogs keep the size of their layout; ledger windows get a fixed size so that the picture
    // shows the grid's columns.
    if (!qobject_cast<QDialog*>(w)) w->resize(1300, 520);
    w->show();
    QApplication::processEvents();
    EXPECT_TRUE(w->grab().save(Artifact(name)));
  }

  static void Choose(frmXmKmZZCon* dlg, const char* account) {
    // The text is matched from its start, so callers pass the code with its blank: "1604 " finds
    // the parent account, whereas "1604" could also match 160401. The month boxes count from 0, so
    // 0 and 2 are January and March.
    dlg->cbokm->setCurrentIndex(dlg->cbokm->findText(QString::fromUtf8(account), Qt::MatchStartsWith));
    dlg->CboMonth1->setCurrentIndex(0);
    dlg->CboMonth2->setCurrentIndex(2);
  }

  // A filled 项目科目总账 of an account for January to March.
  frmXmKmZZ* KmZZ(const char* account = "1604 ") {
    // Goes the way of the menu item without showing the dialog. Confirm has to come before Load
    // because it fills the conditions that Load reads, and the reporter is set before both so that
    // a refusal lands in the recorder.
    auto* dlg = new frmXmKmZZCon(Env());
    dlg->SetReporter(&reporter_);
    Choose(dlg, account);
    EXPECT_TRUE(dlg->Confirm()) << reporter_.LastText().toStdString();
    auto* w = new frmXmKmZZ(Env(), dlg);
    w->SetReporter(&reporter_);
    w->SetDrillServices(services_);
    w->Load(dlg->cond);
    return w;
  }

  // The gate as a drill sees it. Setting refuse_ makes the next request fail, and the two lists
  // show which function ids were asked for and given back.
  mdlDrillDownZzMxz::DrillServices services_;
  QStringList open_, taken_, released_;
  bool refuse_ = false;
  RecordingReporter reporter_;
};

// The fixture year on account 1604 in 金额式, posted lines alone: code, name, opening direction and
// amount, debit, credit, closing direction and amount. The total row has no code, so it starts
// with a bar.
const char* const kKmZZRows =
    "001|办公楼|借|1,000.00|700.00||借|1,700.00\n"
    "002|仓库|平||300.00||借|300.00\n"
    "zzzzzzz|道路|借|50.00|||借|50.00\n"
    "|合计|借|1,050.00|1,000.00||借|2,050.00";

TEST_P(XmZzWindowTest, TheMenuItemOpensTheDialogThenTheFilledWindowWhichGivesItsFunctionBack) {
  project::RegisterProjectGeneralWindows([this] { return &Env(); }, {});
  const mdlBmXm::Launcher* l = mdlBmXm::LauncherOf(QStringLiteral("barXMKMZZ"));
  ASSERT_NE(l, nullptr);
  EXPECT_TRUE(LedgerWindows::IsAvailable(l->Name())) << "the menu item enables itself";
  mdlBmXm::LaunchServices ls;
  // Nothing counts as open, so the launch goes on to the gate and the dialog.
  ls.isOpen = [](const QString&) { return false; };
  ls.take = services_.take;
  ls.release = services_.release;
  // The answer is prepared before Launch, since the dialog appears and is confirmed inside that
  // call. Set up afterwards, it would come too late and the launch would wait for a user.
  auto watch = WhenShows<frmXmKmZZCon>([this](frmXmKmZZCon* dlg) {
    Shot(dlg, QStringLiteral("project_xmkmzzcon.png"));
    Choose(dlg, "1604 ");
    dlg->cmdOK->click();
  });
  EXPECT_EQ(mdlBmXm::Launch(*l, QStringLiteral("XM"), ls, reporter_), mdlBmXm::LaunchResult::Opened);
  EXPECT_TRUE(watch->shown);
  frmXmKmZZ* w = Window<frmXmKmZZ>();
  ASSERT_NE(w, nullptr);
  // The id was asked for once, and the window now holds it until it closes.
  EXPECT_EQ(taken_, QStringList({"IM120301"}));
  EXPECT_EQ(w->HeldFunction(), QStringLiteral("IM120301"));
  EXPECT_EQ(w->Head()->text(), QStringLiteral("项目总账"));
  EXPECT_EQ(w->MonthLabel()->text().left(3), QStringLiteral("月份:"));
  EXPECT_EQ(Shown(w->Grid()), kKmZZRows);
  Shot(w, QStringLiteral("project_xmkmzz.png"));
  QStringList released;
  // The window is handed the same id again with a callback that writes to a local list, so the
  // give-back at closing can be seen here. The list must outlive the close.
  w->HoldFunction(w->HeldFunction(), [&released](const QString& id) { released << id; });
  EXPECT_TRUE(w->close());
  EXPECT_EQ(released, QStringList({"IM120301"}));

  // A refused gate opens nothing.
  refuse_ = true;
  // With the gate refusing, Launch must report that and stop. No answer is prepared for a dialog
  // this time, so none may appear.
  EXPECT_EQ(mdlBmXm::Launch(*l, QStringLiteral("XM"), ls, reporter_), mdlBmXm::LaunchResult::Refused);
}

TEST_P(XmZzWindowTest, ListColumnsCumulativeAndFormatReLayWithoutASecondRead) {
  frmXmKmZZ* w = KmZZ();
  ReVivo* g = w->Grid();
  ASSERT_EQ(w->ListCount(), 6);
  // Six list fields and the 27 columns of the bare layout; the list takes its places before it is
  // shown.
  EXPECT_EQ(g->Cols(), 6 + 27);
  w->rList();
  EXPECT_TRUE(w->Tool(QStringLiteral("列示"))->isChecked());
  // The list values stand between the name and the opening direction. The total row carries the
  // budget's sum, 1234.50 + 100.00 = 1334.50, and leaves the other list cells empty.
  EXPECT_EQ(Shown(g),
            "001|办公楼|否|01|||1234.50|是|借|1,000.00|700.00||借|1,700.00\n"
            "002|仓库|否|01|||100.00|否|平||300.00||借|300.00\n"
            "zzzzzzz|道路|是|01|||||借|50.00|||借|50.00\n"
            "|合计|||||1334.50||借|1,050.00|1,000.00||借|2,050.00");
  Shot(w, QStringLiteral("project_xmkmzz_list.png"));
  // The rows stay while the layout changes: a deleted balance row would show.
  conn().Execute(QStringLiteral("DELETE FROM GL_accass"));
  // The balances have just been deleted, so from here on the figures can come from the rows in
  // memory alone. A re-layout that read again would lose them.
  w->rView2();
  EXPECT_TRUE(w->Cumulative());
  // Six list columns, five key columns, then the twelfth figure after the opening direction.
  EXPECT_GT(g->ColWidth(6 + 5 + 12), 0) << "the year's debit amount";
  // 1604 keeps no unit: its only format is 金额式.
  EXPECT_EQ(w->StyleCombo()->count(), 1);
  // The second format is added by hand, since a box with one entry gives nothing to switch to.
  w->StyleCombo()->addItem(QStringLiteral("数量金额式"));
  w->StyleCombo()->setCurrentText(QStringLiteral("数量金额式"));
  EXPECT_GT(g->ColWidth(6 + 5 + 1), 0) << "the opening quantity";
  EXPECT_TRUE(w->ListShown()) << "a new format keeps the list shown";
  // Two heading rows, three projects and the total.
  EXPECT_EQ(g->Rows(), 2 + 4);
  w->rRestore();
  EXPECT_EQ(g->Rows(), 2 + 4);
  EXPECT_TRUE(w->Cumulative());
  // While a fill runs the window stays and the toolbar is inert.
  w->bInthread = true;
  // Closing during a fill would destroy the window while the fill still works on it, so the close
  // is refused and the window stays.
  EXPECT_FALSE(w->close());
  w->Tool(QStringLiteral("累计"))->trigger();
  EXPECT_FALSE(w->Tool(QStringLiteral("累计"))->isChecked());
  EXPECT_FALSE(w->Load(w->Dialog()->cond)) << "no second fill";
  w->bInthread = false;
}

TEST_P(XmZzWindowTest, TheDialogRefusesWithTheMessagesAndKeepsSavedConditions) {
  frmXmKmZZCon dlg(Env());
  dlg.SetReporter(&reporter_);
  Choose(&dlg, "160402 ");
  // 160402 has rows: a filter that no project passes.
  dlg.XmCombos1->SetRow(0, {QStringLiteral("citemname"), XmFilter::Op::Equal, QStringLiteral("无此项目")});
  // The account has figures, so it is the empty project selection that stops the dialog, with a
  // message of its own.
  EXPECT_FALSE(dlg.Confirm());
  EXPECT_EQ(reporter_.LastText(), QStringLiteral("没有所选项目!"));
  dlg.XmCombos1->SetRow(0, {QStringLiteral("budget"), XmFilter::Op::Less, QStringLiteral("200")});
  EXPECT_TRUE(dlg.Confirm());
  // Of the budgets 1234.50 and 100.00 just the second lies under 200, so the filter becomes the
  // list with project 002. Confirm resolves filter rows into codes, and the ledger gets the codes.
  EXPECT_EQ(dlg.cond.projects, QStringList({"002"}));
  dlg.cmdCancel->click();
  // Saved and restored: the account, the months and the filter rows.
  dlg.Command1[0]->click();
  ASSERT_GE(dlg.TreeView1->topLevelItemCount(), 1);
  // The filter and the account are changed before restoring, so that what is found afterwards must
  // come from the saved conditions. The item saved last is taken as the last of the tree.
  dlg.XmCombos1->Clear();
  dlg.cbokm->setCurrentIndex(0);
  dlg.OpenCond(dlg.TreeView1->topLevelItem(dlg.TreeView1->topLevelItemCount() - 1));
  EXPECT_EQ(dlg.cbokm->currentText().section(QLatin1Char(' '), 0, 0), QStringLiteral("160402"));
  ASSERT_EQ(dlg.XmCombos1->Rows().size(), 1u);
  EXPECT_EQ(dlg.XmCombos1->Rows()[0].value, QStringLiteral("200"));
  EXPECT_EQ(dlg.CboMonth2->currentIndex(), 2);
  // An account with no figures at all.
  conn().Execute(QStringLiteral("DELETE FROM GL_accass WHERE ccode = '160402'"));
  // Figures can come from three tables, so the account has to be emptied in each of them before it
  // counts as one without data.
  conn().Execute(QStringLiteral("DELETE FROM GL_accsum WHERE ccode = '160402'"));
  conn().Execute(QStringLiteral("DELETE FROM GL_accvouch WHERE ccode = '160402'"));
  // The filter goes as well; otherwise the refusal could come from the project selection and not
  // from the missing figures.
  dlg.XmCombos1->Clear();
  EXPECT_FALSE(dlg.Confirm());
  EXPECT_EQ(reporter_.LastText(), QStringLiteral("没有数据!请重选科目."));
}

TEST_P(XmZzWindowTest, DrillDownCarriesTheConditionsOrSaysTheLedgerIsNotThereYet) {
  frmXmKmZZ* w = KmZZ("160402 ");
  // No detail ledger is registered yet. The availability is checked before the gate, so an id is
  // not taken for a window that cannot open and then left held.
  w->rDrillMXZ();
  EXPECT_EQ(reporter_.LastText(), LedgerWindows::NotAvailableText(QStringLiteral("项目科目明细账")));
  EXPECT_TRUE(taken_.isEmpty()) << "no id taken for a window that is not there";
  QList<QVariantMap> opened;
  // The opener records the arguments and opens nothing, which leaves exactly the contract between
  // the two ledgers to check.
  LedgerWindows::Register(QStringLiteral("项目科目明细账"),
                          [&opened](const QVariantMap& args, QObject*) { opened << args; });
  // Account 160402 offers this format, unlike 1604. It is changed after the fill, and the drill
  // must carry the format now chosen.
  w->StyleCombo()->setCurrentText(QStringLiteral("数量金额式"));
  w->rDrillMXZ();
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(opened[0].value("SelKmCode").toString(), QStringLiteral("160402"));
  EXPECT_EQ(opened[0].value("XmClassCode").toString(), QStringLiteral("01"));
  EXPECT_EQ(opened[0].value("m1").toInt(), 1);
  EXPECT_EQ(opened[0].value("m2").toInt(), 3);
  EXPECT_EQ(opened[0].value("bookFormat").toString(), QStringLiteral("数量金额式"));
  EXPECT_EQ(opened[0].value("funcId").toString(), QStringLiteral("GL120401"));
  // The id asked for is the detail ledger's own, not that of the general ledger the drill starts
  // from.
  EXPECT_EQ(taken_, QStringList({"GL120401"}));
}

TEST_P(XmZzWindowTest, ADrillIntoTheLedgerOpensItFilledWithoutItsDialog) {
  project::RegisterProjectGeneralWindows([this] { return &Env(); }, {});
  // The projects come as a quoted list, as a source ledger hands them over. Project 002 is not in
  // it, so the total covers two rows: 1,050.00 + 700.00 - 20.00 = 1,730.00, with the unposted
  // credit taken in by Include.
  QVariantMap args{{"funcId", "GL120301"},
                   {"SelKmCode", "1604"},
                   {"XmClassCode", "01"},
                   {"m1", 1},
                   {"m2", 3},
                   {"Include", true},
                   {"XmDispStr", "'001','zzzzzzz'"},
                   {"bookFormat", "数量金额式"}};
  // Opened by name with its arguments, the window needs no dialog and comes up filled.
  ASSERT_TRUE(LedgerWindows::Open(QStringLiteral("项目科目总账"), args, reporter_));
  frmXmKmZZ* w = Window<frmXmKmZZ>();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->HeldFunction(), QStringLiteral("GL120301"));
  EXPECT_EQ(w->Format(), QStringLiteral("金额式")) << "a format the account does not keep is left";
  EXPECT_EQ(Shown(w->Grid()),
            "001|办公楼|借|1,000.00|700.00|20.00|借|1,680.00\n"
            "zzzzzzz|道路|借|50.00|||借|50.00\n"
            "|合计|借|1,050.00|700.00|20.00|借|1,730.00");
}

// Selects the data row whose cell `col` reads `text`.
void SelectRow(ReVivo* g, int col, const QString& text) {
  // The cell's stored text is compared and the first match wins, headings left out. Without a
  // match the failure is recorded but the test goes on with the row as it was.
  for (int r = g->FixedRows(); r < g->Rows(); ++r)
    if (g->TextMatrix(r, col) == text) {
      g->SetRow(r);
      return;
    }
  ADD_FAILURE() << "no row " << text.toStdString();
}

TEST_P(XmZzWindowTest, TheProjectListOpensTheDetailedLedgerAndThePairGivesItsFunctionBackOnce) {
  project::RegisterProjectGeneralWindows([this] { return &Env(); }, {});
  const mdlBmXm::Launcher* l = mdlBmXm::LauncherOf(QStringLiteral("barXMXMZZ"));
  ASSERT_NE(l, nullptr);
  mdlBmXm::LaunchServices ls;
  ls.isOpen = [](const QString&) { return false; };
  ls.take = services_.take;
  ls.release = services_.release;
  // Just the end month is set; the project and department stay empty, which asks for the projects
  // of the class.
  auto watch = WhenShows<frmXmZZCon>([this](frmXmZZCon* dlg) {
    dlg->CboMonth2->setCurrentIndex(2);
    Shot(dlg, QStringLiteral("project_xmzzcon.png"));
    dlg->cmdOK->click();
  });
  EXPECT_EQ(mdlBmXm::Launch(*l, QStringLiteral("XM"), ls, reporter_), mdlBmXm::LaunchResult::Opened);
  EXPECT_TRUE(watch->shown);
  frmXmKmYE* list = Window<frmXmKmYE>();
  ASSERT_NE(list, nullptr);
  list->SetReporter(&reporter_);
  EXPECT_EQ(list->HeldFunction(), QStringLiteral("IM120302"));
  EXPECT_EQ(Shown(list->Grid()),
            "001|办公楼|借|1,000.00|780.00|80.00|借|1,700.00\n"
            "002|仓库|平||300.00||借|300.00\n"
            "zzzzzzz|道路|借|50.00|||借|50.00\n"
            "|合计|借|1,050.00|1,080.00|80.00|借|2,050.00");
  // The 合计 row sums the rows' quantities as it sums their amounts: 仓库's
  // 10 平方米 in, 办公楼's 4 平方米 owed on 2241.
  list->StyleCombo()->setCurrentText(QStringLiteral("数量金额式"));
  // Under 数量金额式 each group gains a quantity cell. The total has no opening quantity, so that cell
  // is empty, and its closing quantity is 10.00 - 4.00 = 6.00.
  EXPECT_EQ(QString::fromStdString(Shown(list->Grid())).split('\n').value(3).toStdString(),
            "|合计|借||1,050.00|10.00|1,080.00|4.00|80.00|借|6.00|2,050.00");
  list->StyleCombo()->setCurrentText(QStringLiteral("金额式"));
  Shot(list, QStringLiteral("project_xmkmye.png"));
  // 查询 starts from the list's class and department.
  list->RefGridBm()->setCurrentIndex(list->RefGridBm()->findData(QStringLiteral("03")));
  // Setting the box's index alone is not relied on for the reload; the selection is made by this
  // call, which refills the list for department 03.
  list->SelectDept(QStringLiteral("03"));
  EXPECT_EQ(Shown(list->Grid()), "002|仓库|平||300.00||借|300.00\n|合计|平||300.00||借|300.00");
  // The new dialog must show the department chosen in the list, by name. Clearing it and
  // confirming leads back to the whole class, which the three projects and the total show
  // afterwards.
  auto again = WhenShows<frmXmZZCon>([](frmXmZZCon* dlg) {
    EXPECT_EQ(dlg->txtBm->text(), QStringLiteral("工程部"));
    dlg->txtBm->clear();
    dlg->cmdOK->click();
  });
  list->rSearch();
  EXPECT_TRUE(again->shown);
  EXPECT_TRUE(list->SelBmCode.isEmpty());
  EXPECT_EQ(list->Rows().size(), 4u);
  // The total row is no project; a code after "zzzzzz" is one.
  SelectRow(list->Grid(), 2, QStringLiteral("合计"));
  // The selected row is the total. It must be told by its kind, since the next step opens project
  // zzzzzzz, whose code sorts behind ordinary ones.
  list->rDetail1();
  EXPECT_EQ(reporter_.LastText(), QStringLiteral("请选择一个项目!"));
  SelectRow(list->Grid(), 1, QStringLiteral("zzzzzzz"));
  list->rDetail1();
  frmXmZZ* detail = Window<frmXmZZ>();
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->SelXmCode, QStringLiteral("zzzzzzz"));
  EXPECT_EQ(detail->RefGridXm()->currentText(), QStringLiteral("道路"));
  // The detailed ledger turns the view round: the rows are the accounts of the one project, and
  // the total's caption stands in the code column.
  EXPECT_EQ(Shown(detail->Grid()),
            "160401|建筑工程|借|50.00|||借|50.00\n"
            "合计||借|50.00|||借|50.00");
  Shot(detail, QStringLiteral("project_xmzz.png"));
  // The list closes first: the detailed ledger keeps the id until it closes.
  EXPECT_TRUE(list->close());
  // Events posted by the close are run before the detailed ledger is asked what it still holds.
  QApplication::processEvents();
  EXPECT_EQ(detail->HeldFunction(), QStringLiteral("IM120302"));
  QStringList released;
  // The same replacement of the give-back as for a single window. One entry in the list shows that
  // the pair returns its shared id once, when its last window closes.
  detail->HoldFunction(detail->HeldFunction(), [&released](const QString& id) { released << id; });
  EXPECT_TRUE(detail->close());
  EXPECT_EQ(released, QStringList({"IM120302"}));
}

TEST_P(XmZzWindowTest, TheProjectDialogRefusesTextsItCannotFindAndKeepsTheAccountRange) {
  frmXmZZCon dlg(Env());
  dlg.SetReporter(&reporter_);
  struct Case {
    const char* project;
    const char* dept;
    const char* message;
  };
  // In the order of the checks: an unknown project, a known project with an unknown department,
  // and then both known but without figures together. The last shows that Confirm also looks for
  // rows and not just for names.
  const std::vector<Case> cases = {{"无此项目", "", "项目输入有误,请重输!"},
                                   {"办公楼", "无此部门", "部门输入有误,请重输!"},
                                   {"仓库", "行政部", "没有发生,请重输."}};
  for (const Case& c : cases) {
    dlg.txtXm->setText(QString::fromUtf8(c.project));
    dlg.txtBm->setText(QString::fromUtf8(c.dept));
    EXPECT_FALSE(dlg.Confirm()) << c.project;
    EXPECT_EQ(reporter_.LastText(), QString::fromUtf8(c.message)) << c.project;
  }
  // The boxes accept codes as well as names; after confirming, the project box shows the name
  // found for the code.
  dlg.txtXm->setText(QStringLiteral("002"));
  dlg.txtBm->setText(QStringLiteral("03"));
  EXPECT_TRUE(dlg.Confirm());
  EXPECT_EQ(dlg.txtXm->text(), QStringLiteral("仓库")) << "the name of the project found";
  EXPECT_EQ(dlg.cond.dept, QStringLiteral("03"));
  EXPECT_TRUE(dlg.cond.accounts.isEmpty()) << "nothing chosen: every account";
  ASSERT_TRUE(dlg.CtlSelList1->Choose(QStringLiteral("2241 其他应付款")));
  EXPECT_TRUE(dlg.Confirm());
  // The list shows code and name, while the condition keeps the code alone.
  EXPECT_EQ(dlg.cond.accounts, QStringList({"2241"}));
  dlg.CtlSelList1->ChooseAll();
  EXPECT_TRUE(dlg.Confirm());
  // Choosing the whole list gives the same empty condition as choosing nothing, so the ledger runs
  // without an account filter instead of with a long list.
  EXPECT_TRUE(dlg.cond.accounts.isEmpty()) << "every account chosen: every account";
  // Saved with the lists as they are, restored without refilling them.
  dlg.CtlSelList1->UnchooseAll();
  dlg.CtlSelList1->Choose(QStringLiteral("2241 其他应付款"));
  dlg.Command1[0]->click();
  ASSERT_GE(dlg.TreeView1->topLevelItemCount(), 1);
  // Both the list and the project box are emptied first, so that their content afterwards can come
  // from the saved item alone.
  dlg.CtlSelList1->Clear();
  dlg.txtXm->clear();
  dlg.OpenCond(dlg.TreeView1->topLevelItem(dlg.TreeView1->topLevelItemCount() - 1));
  EXPECT_EQ(dlg.CtlSelList1->SelItems(), QStringList({"2241 其他应付款"}));
  // The dialog offers three accounts, 160401, 160402 and 2241. With 2241 chosen, two remain on the
  // other side.
  EXPECT_EQ(dlg.Offered().size(), 2);
  EXPECT_EQ(dlg.txtXm->text(), QStringLiteral("仓库"));
  EXPECT_EQ(dlg.txtBm->text(), QStringLiteral("工程部"));
}

// 项目总账's dialog over 100,000 end accounts of the class: the account
// range saved with half of them chosen comes back at once, both sides as
// saved. Restoring added and chose the saved accounts an item at a time,
// each choice sorting the chosen again by searching the list: cubic.
TEST_P(XmZzWindowTest, ASavedRangeOfAHundredThousandAccountsComesBackAtOnce) {
  AddKeptEndAccounts(conn(), 100000, QStringLiteral("8801"), QStringLiteral("bitem"), QStringLiteral("01"));
  frmXmZZCon dlg(Env());
  dlg.SetReporter(&reporter_);
  // The dialog is really on the screen, so the time measured below includes what the visible lists
  // cost.
  dlg.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
  QStringList all;
  for (int i = 0; i < dlg.CtlSelList1->ListCount(); ++i) all << dlg.CtlSelList1->ListItem(i);
  ASSERT_GT(all.size(), 100000);
  QStringList half, rest;
  // Every second account is chosen, so the chosen ones lie spread over the whole list. A range in
  // one block would not show the cost of putting scattered items back in order.
  for (int i = 0; i < all.size(); ++i) (i % 2 == 0 ? half : rest) << all[i];
  dlg.CtlSelList1->ChooseItems(half);
  EXPECT_EQ(dlg.Offered(), rest);
  dlg.Command1[0]->click();
  ASSERT_GE(dlg.TreeView1->topLevelItemCount(), 1);
  dlg.CtlSelList1->Clear();
  // The clock starts after the save and the clearing, and covers restoring and the events that
  // follow it.
  QElapsedTimer clock;
  clock.start();
  dlg.OpenCond(dlg.TreeView1->topLevelItem(dlg.TreeView1->topLevelItemCount() - 1));
  QApplication::processEvents();
  // A bound a busy machine keeps, with the read of the saved items.
  EXPECT_LT(clock.elapsed(), 5000);
  // Both sides are compared with their order, so a fast restore that mixes up the sorting fails as
  // well.
  EXPECT_EQ(dlg.CtlSelList1->SelItems(), half);
  EXPECT_EQ(dlg.Offered(), rest);
}

TEST_P(XmZzWindowTest, TheDetailedLedgerTurnsTheCreditClosingSwitchesNamesAndDrillsWithTheDialogsMonths) {
  project::RegisterProjectGeneralWindows([this] { return &Env(); }, {});
  // The function id is empty, as for an opening that holds no function of its own.
  QVariantMap args{{"funcId", ""}, {"XmClassCode", "01"}, {"SelXmCode", "001"}, {"m1", 1}, {"m2", 3}};
  ASSERT_TRUE(LedgerWindows::Open(QStringLiteral("项目总账(详细)"), args, reporter_))
      << reporter_.LastText().toStdString();
  frmXmZZ* w = Window<frmXmZZ>();
  ASSERT_NE(w, nullptr);
  w->SetReporter(&reporter_);
  w->SetDrillServices(services_);
  // A source may name the department as its box shows it.
  QVariantMap inDept = args;
  inDept.insert(QStringLiteral("SelBmCode"), QStringLiteral("工程部"));
  ASSERT_TRUE(LedgerWindows::Open(QStringLiteral("项目总账(详细)"), inDept, reporter_));
  // The name has been turned into the department's code. The window is the one opened before:
  // opening the ledger again refills it, which is why w still serves here.
  EXPECT_EQ(w->SelBmCode, QStringLiteral("03"));
  EXPECT_EQ(w->Grid()->Rows(), w->Grid()->FixedRows() + 1) << "办公楼 has nothing in 工程部: the total only";
  ASSERT_TRUE(LedgerWindows::Open(QStringLiteral("项目总账(详细)"), args, reporter_));
  EXPECT_TRUE(w->SelBmCode.isEmpty());
  // The quantity columns have to be visible for the closing rule to show in the text of the grid.
  w->StyleCombo()->setCurrentText(QStringLiteral("数量金额式"));
  // 2241 keeps a credit balance: its 4 平方米 owed show at a closing of 平.
  EXPECT_EQ(QString::fromStdString(Shown(w->Grid())).split('\n').value(1).toStdString(),
            "2241|其他应付款|平||||80.00|4.00|80.00|平|4.00|");
  // Switches between the two name columns: 2 holds the account's name and 3 the English one. One
  // of them has a width at a time, and a second call turns it back.
  w->rCode();
  EXPECT_TRUE(w->EnglishNames());
  EXPECT_EQ(w->Grid()->ColWidth(2), 0);
  EXPECT_GT(w->Grid()->ColWidth(3), 0);
  w->rCode();
  EXPECT_GT(w->Grid()->ColWidth(2), 0);
  QList<QVariantMap> opened;
  LedgerWindows::Register(QStringLiteral("项目明细账"),
                          [&opened](const QVariantMap& a, QObject*) { opened << a; });
  // 明细 takes the months the dialog shows now.
  frmXmZZCon* con = nullptr;
  // The dialog of the conditions is looked up among the top-level windows because it belongs to no
  // ledger window.
  for (QWidget* t : QApplication::topLevelWidgets())
    if (auto* c = qobject_cast<frmXmZZCon*>(t)) con = c;
  ASSERT_NE(con, nullptr);
  // Index 1 is February, while the ledger was filled up to March. The drill must pass 2, which
  // shows that it reads the dialog at that moment and not the conditions of the fill.
  con->CboMonth2->setCurrentIndex(1);
  w->rDrillMXZ();
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(opened[0].value("SelXmCode").toString(), QStringLiteral("001"));
  EXPECT_EQ(opened[0].value("m2").toInt(), 2);
  EXPECT_EQ(opened[0].value("funcId").toString(), QStringLiteral("GL120402"));
}

TEST_P(XmZzWindowTest, TheThreeColumnLedgerGoesThroughTheYearOfOneProjectAndDrillsIntoAMonth) {
  project::RegisterProjectGeneralWindows([this] { return &Env(); }, {});
  const mdlBmXm::Launcher* l = mdlBmXm::LauncherOf(QStringLiteral("barXMSLZZ"));
  ASSERT_NE(l, nullptr);
  mdlBmXm::LaunchServices ls;
  ls.isOpen = [](const QString&) { return false; };
  ls.take = services_.take;
  ls.release = services_.release;
  // The callback plays three attempts in the one dialog: no project, an unknown one, then code
  // 001. The first two must leave it open with their messages, or the steps after them would have
  // no dialog to act on.
  auto watch = WhenShows<frmXmSLZZCon>([this](frmXmSLZZCon* dlg) {
    dlg->SetReporter(&reporter_);
    dlg->cbokm->setCurrentIndex(dlg->cbokm->findText(QStringLiteral("1604 "), Qt::MatchStartsWith));
    // No project: refused, the dialog stays.
    dlg->cmdOK->click();
    EXPECT_EQ(reporter_.LastText(), QStringLiteral("所选项目为空,请重输!"));
    dlg->txtXm->setText(QStringLiteral("无此项目"));
    dlg->cmdOK->click();
    EXPECT_EQ(reporter_.LastText(), QStringLiteral("输入有误,请重输!"));
    dlg->txtXm->setText(QStringLiteral("001"));
    // Takes in the unposted credit of 20.00, which January's rows below then show.
    dlg->chkInclude->setChecked(true);
    Shot(dlg, QStringLiteral("project_xmslzzcon.png"));
    dlg->cmdOK->click();
  });
  EXPECT_EQ(mdlBmXm::Launch(*l, QStringLiteral("XM"), ls, reporter_), mdlBmXm::LaunchResult::Opened);
  EXPECT_TRUE(watch->shown);
  frmXmSLZZ* w = Window<frmXmSLZZ>();
  ASSERT_NE(w, nullptr);
  w->SetReporter(&reporter_);
  w->SetDrillServices(services_);
  EXPECT_EQ(w->HeldFunction(), QStringLiteral("IM120303"));
  // The code typed in has been replaced by the project's name.
  EXPECT_EQ(w->Dialog()->txtXm->text(), QStringLiteral("办公楼"));
  const QStringList rows = QString::fromStdString(Shown(w->Grid())).split(QLatin1Char('\n'));
  // The first three rows are checked next. January closes at 1,000.00 + 500.00 - 20.00 = 1,480.00,
  // and for the first month the month's total and the year to date are equal.
  ASSERT_GE(rows.size(), 3);
  // The year's opening of 办公楼 on 1604, then January with the unposted credit.
  EXPECT_EQ(rows.mid(0, 3),
            (QStringList{"|||上年结转|||借|1,000.00", "01|||本月合计|500.00|20.00|借|1,480.00",
                         "01|||本年累计|500.00|20.00|借|1,480.00"}));
  // The label names the months the rows go through, January to March (it
  // said "月份:" alone).
  const QStringList months = Env().MonthComboItems();
  EXPECT_EQ(w->MonthLabel()->text(),
            QStringLiteral("月份:") + months.value(0) + QLatin1Char('-') + months.value(2));
  Shot(w, QStringLiteral("project_xmslzz.png"));
  // Another project of the window's box reloads and the dialog follows.
  const int road = w->RefGridXm()->findData(QStringLiteral("zzzzzzz"));
  // findData gives -1 for a project that the box does not offer.
  ASSERT_GE(road, 0);
  w->RefGridXm()->setCurrentIndex(road);
  // This call does the reload and sets the name in the dialog, so the next query starts from the
  // project now shown.
  w->SelectProject(QStringLiteral("zzzzzzz"));
  EXPECT_EQ(w->Dialog()->txtXm->text(), QStringLiteral("道路"));
  EXPECT_EQ(QString::fromStdString(Shown(w->Grid())).section(QLatin1Char('\n'), 0, 0),
            QStringLiteral("|||上年结转|||借|50.00"));
  // 明细 needs a month row.
  w->Grid()->SetRow(w->Grid()->FixedRows());
  // The selected row is the opening carried over from last year. It belongs to no month, so the
  // drill answers with the hint and opens nothing.
  w->rDrillMXZ();
  EXPECT_EQ(reporter_.LastText(), mdlDrillDownZzMxz::kMonthHint);
  QList<QVariantMap> opened;
  LedgerWindows::Register(QStringLiteral("项目三栏明细账"),
                          [&opened](const QVariantMap& a, QObject*) { opened << a; });
  w->SelectProject(QStringLiteral("001"));
  int monthRow = -1;
  // The last column is not shown and holds the row's month as a number. The loop keeps the last
  // row that reads 3, so the choice does not depend on how many rows March has.
  for (int r = w->Grid()->FixedRows(); r < w->Grid()->Rows(); ++r)
    if (w->Grid()->TextMatrix(r, w->Grid()->Cols() - 1) == QStringLiteral("3")) monthRow = r;
  ASSERT_GE(monthRow, 0);
  w->Grid()->SetRow(monthRow);
  w->rDrillMXZ();
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(opened[0].value("SelKmCode").toString(), QStringLiteral("1604"));
  EXPECT_EQ(opened[0].value("SelXmCode").toString(), QStringLiteral("001"));
  // The month of the selected row becomes both ends of the range, although the ledger itself runs
  // from January to March.
  EXPECT_EQ(opened[0].value("m1").toInt(), 3);
  EXPECT_EQ(opened[0].value("m2").toInt(), 3);
  EXPECT_TRUE(opened[0].value("Include").toBool());
}

TEST_P(XmZzWindowTest, AFailedFillSaysWhyAndLeavesTheLedgerIncompleteWithoutATotal) {
  frmXmKmZZ* w = KmZZ();
  ASSERT_FALSE(w->Incomplete());
  conn().Execute(QStringLiteral("DROP TABLE fitemss01"));
  // The class's item table has just been dropped, so this second fill fails in the read. The rows
  // of the first fill must go too: left standing, they would pass for the new answer.
  w->Load(w->Dialog()->cond);
  EXPECT_TRUE(w->Incomplete());
  // The flag has to be cleared on the failing path as well, or the window would refuse to close
  // for good.
  EXPECT_FALSE(w->bInthread);
  EXPECT_EQ(w->Grid()->Rows(), w->Grid()->FixedRows()) << "no rows, no total";
  // The reporter gets the cause with the table's name, while the window's own message line says
  // that the figures are incomplete.
  EXPECT_TRUE(reporter_.LastText().contains(QStringLiteral("fitemss01")))
      << reporter_.LastText().toStdString();
  EXPECT_EQ(w->Message()->text(), QStringLiteral("查询未完成，账中数据不完整"));
  EXPECT_TRUE(w->close()) << "a failed fill holds the window no longer";
}

TEST_P(XmZzWindowTest, PrintAndDataOutputGoThroughTheProjectPrintLayer) {
  frmXmKmZZ* w = KmZZ();
  w->rList();
  RecordingUi ui;
  w->SetPrintUi(&ui);
  // The engine's name goes into the file names, so runs on different engines do not overwrite each
  // other's output.
  const QString engine = QString::fromStdString(TestEngineName({GetParam(), 0}));
  const QString pdf = Artifact(QStringLiteral("project_xmkmzz_%1.pdf").arg(engine));
  // A file left by an earlier run would satisfy the check for existence, so it is removed before
  // printing. The export and the second PDF are treated the same way.
  QFile::remove(pdf);
  w->SetPdfOutput(pdf);
  w->rPrint();
  ASSERT_TRUE(QFile::exists(pdf)) << ui.messages.join(' ').toStdString();
  // The text is checked where it could be read. It should hold the period, the project with the
  // late code, the list's total and the closing total, so the heading, the rows and the total row
  // are covered.
  if (const QString text = PdfText(pdf); !text.isEmpty()) {
    EXPECT_TRUE(text.contains(QStringLiteral("2025.01-2025.03"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("zzzzzzz"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("1334.50"))) << "the list total: " << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("2,050.00"))) << "the total's closing: " << text.toStdString();
  }
  ui.exportPath = Artifact(QStringLiteral("project_xmkmzz_%1.csv").arg(engine));
  QFile::remove(ui.exportPath);
  w->rDataOut();
  QFile csv(ui.exportPath);
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly)) << ui.messages.join(' ').toStdString();
  const QString out = QString::fromUtf8(csv.readAll());
  EXPECT_TRUE(out.contains(QStringLiteral("办公楼"))) << out.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("1234.50"))) << out.toStdString();

  // The detailed ledger prints its project in the header.
  project::RegisterProjectGeneralWindows([this] { return &Env(); }, {});
  QVariantMap args{{"funcId", ""}, {"XmClassCode", "01"}, {"SelXmCode", "001"}, {"m1", 1}, {"m2", 3}};
  ASSERT_TRUE(LedgerWindows::Open(QStringLiteral("项目总账(详细)"), args, reporter_));
  frmXmZZ* d = Window<frmXmZZ>();
  ASSERT_NE(d, nullptr);
  d->SetPrintUi(&ui);
  const QString pdf2 = Artifact(QStringLiteral("project_xmzz_%1.pdf").arg(engine));
  QFile::remove(pdf2);
  d->SetPdfOutput(pdf2);
  d->rPrint();
  ASSERT_TRUE(QFile::exists(pdf2)) << ui.messages.join(' ').toStdString();
  if (const QString text = PdfText(pdf2); !text.isEmpty()) {
    // Account 2241 is one of the rows of project 001, so its code shows that the rows of the
    // detailed ledger were printed.
    EXPECT_TRUE(text.contains(QStringLiteral("2241"))) << text.toStdString();
  }
}

// 预览 opens the preview of the window's ledger and holds it while it is
// open: its control, grid and heading tables last only as long as the call.
TEST_P(XmZzWindowTest, PreviewShowsTheLedgersPagesUntilClosed) {
  frmXmKmZZ* w = KmZZ();
  ExpectOnePagePreview(
      w,
      Artifact(QStringLiteral("project_xmkmzz_preview_%1.png").arg(TestEngineName({GetParam(), 0}).c_str())));
}

// Runs the tests of the class once for each engine in kTestEngines, with the engine's name in the
// test's name.
INSTANTIATE_TEST_SUITE_P(Engines, XmZzWindowTest, kTestEngines, TestEngineName);

}  // namespace
