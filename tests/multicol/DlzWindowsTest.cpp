// The multi-column list and definition windows as the accountant drives
// them: a definition built automatically and stored, a failing save that
// keeps the window and its edits, the grid's rules of the after layout, the
// list's modify, delete and its function ids, and the menu's entry.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include "DlzStoreFixture.h"
#include "books/PdfText.h"
#include "multicol/ui/basDLZUi.h"
#include "multicol/ui/frmDlzDY.h"
#include "multicol/ui/frmdlz.h"
#include "multicol/ui/frmdlzcxcond.h"
#include "outside/ui/EditGrid.h"
#include "support/MessageRecorder.h"

using namespace DlzStore;

namespace {

class DlzWindowsTest : public DlzStoreTest {
 protected:
  void SetUp() override {
    DlzStoreTest::SetUp();
    ZwMain::SetQuestionHook([this](const QString& text, const QString&) {
      questions << text;
      return answer;
    });
  }
  void TearDown() override {
    ZwMain::SetQuestionHook({});
    DlzStoreTest::TearDown();
  }
  // The task gate, recording "GL0310-" for a release and "GL0309+" for a
  // request; the ids in `refused` are refused.
  TaskLauncher::GateFn Gate() {
    return [this](const QString& id, int mode) {
      gate << id + (mode == -1 ? QLatin1Char('+') : QLatin1Char('-'));
      return mode != -1 || !refused.contains(id);
    };
  }
  static void Choose(QComboBox* box, const QString& text) {
    const int i = box->findText(text);
    ASSERT_GE(i, 0) << text.toStdString();
    box->setCurrentIndex(i);
  }
  static void Save(QWidget& w, const char* file) {
    w.grab().save(qEnvironmentVariable("GL_ARTIFACTS") + QLatin1Char('/') + QString::fromLatin1(file));
  }

  MessageRecorder messages;
  QStringList questions;
  bool answer = true;
  QStringList gate;
  QStringList refused;
};

TEST_P(DlzWindowsTest, ANewDefinitionIsBuiltAutomaticallyStoredAndListed) {
  frmdlz list(*env, Gate());
  list.show();
  EXPECT_EQ(list.windowTitle(), QStringLiteral("多栏账"));
  // Without a display to query into, 查询 is disabled and says why.
  EXPECT_FALSE(list.Command(QStringLiteral("Query"))->isEnabled());
  EXPECT_EQ(list.Command(QStringLiteral("Query"))->toolTip(), QStringLiteral("查询（尚未提供）"));
  bool ran = false;
  list.runDefinition = [&](frmDlzDY& w) {
    ran = true;
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("多栏账定义"));
    EXPECT_FALSE(w.CmdOK()->isEnabled());
    const int at = w.CboKm()->findText(QStringLiteral("6602 管理费用"));
    ASSERT_GE(at, 0);
    w.ChooseAccount(at);
    EXPECT_EQ(w.TxtName()->text(), QStringLiteral("管理费用多栏账"));
    EXPECT_TRUE(w.OptAna(0)->isChecked());
    EXPECT_TRUE(w.OptDC(0)->isChecked());  // 管理费用 is a debit account
    w.AutoBuild();
    ASSERT_EQ(w.Grid()->rowCount(), 2);
    EXPECT_EQ(w.Grid()->RowTexts(1),
              (QStringList{QString(), QStringLiteral("借"), QStringLiteral("660202"),
                           QStringLiteral("差旅费"), QStringLiteral("金额"), QStringLiteral("金额")}));
    // Direction and output content are fixed by the after layout.
    EXPECT_TRUE(w.Grid()->IsCellLocked(0, frmDlzDY::kColDir));
    EXPECT_FALSE(w.Grid()->IsCellLocked(0, frmDlzDY::kColName));
    // A second build asks before it replaces the columns; No keeps them.
    answer = false;
    w.Grid()->SetText(0, frmDlzDY::kColName, QStringLiteral("办公"));
    w.AutoBuild();
    EXPECT_EQ(questions.last(), QStringLiteral("自动编制会覆盖原有的栏目设置，是否覆盖？"));
    EXPECT_EQ(w.Grid()->Text(0, frmDlzDY::kColName), QStringLiteral("办公"));
    w.TxtContent()->setText(QStringLiteral("费用分析"));
    w.CmdOption()->click();
    Save(w, "frmDlzDY.png");
    EXPECT_TRUE(w.Confirm()) << messages.Texts().join(QLatin1Char('/')).toStdString();
    EXPECT_FALSE(w.isVisible());
  };
  list.RunCommand(QStringLiteral("Add"));
  ASSERT_TRUE(ran);
  EXPECT_EQ(gate, (QStringList{QStringLiteral("GL0310-"), QStringLiteral("GL0309+"),
                               QStringLiteral("GL0309-"), QStringLiteral("GL0310+")}));
  EXPECT_TRUE(list.HoldsTask());
  EXPECT_EQ(list.Names(), QStringList{QStringLiteral("管理费用多栏账")});
  EXPECT_EQ(list.Grid()->item(0, 3)->text(), QStringLiteral("费用分析"));
  const auto stored = Load(conn(), QStringLiteral("管理费用多栏账"));
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->columns.size(), 2u);
  EXPECT_EQ(stored->columns[0].name, QStringLiteral("办公"));
  EXPECT_EQ(stored->side, Side::Debit);
  Save(list, "frmdlz.png");
}

TEST_P(DlzWindowsTest, AFailedSaveShowsItsErrorAndKeepsTheWindowWithItsEdits) {
  const Definition before = Stored(Expenses());
  frmDlzDY w(*env, Load(conn(), before.name), Gate());
  w.show();
  ASSERT_EQ(w.Grid()->rowCount(), 2);
  const std::vector<qint64> ids = w.LoadedIds();
  w.TxtName()->setText(QStringLiteral("费用分析"));
  w.AddColumn();
  ASSERT_EQ(w.Grid()->rowCount(), 3);
  EXPECT_TRUE(w.Grid()->AcceptText(2, frmDlzDY::kColCode, QStringLiteral("管理费用")));
  EXPECT_EQ(w.Grid()->Text(2, frmDlzDY::kColCode), QStringLiteral("6602"));
  EXPECT_EQ(w.Grid()->Text(2, frmDlzDY::kColName), QStringLiteral("管理费用"));

  RefuseInserts(conn(), QStringLiteral("GL_bmulti"), QStringLiteral("injected"));
  EXPECT_FALSE(w.Confirm());
  ASSERT_FALSE(messages.shown.isEmpty());
  EXPECT_TRUE(messages.shown.last().text.contains(QStringLiteral("injected")))
      << messages.shown.last().text.toStdString();
  EXPECT_EQ(messages.shown.last().caption, QStringLiteral("提示信息"));
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.TxtName()->text(), QStringLiteral("费用分析"));
  EXPECT_EQ(w.Grid()->rowCount(), 3);
  EXPECT_EQ(w.LoadedIds(), ids);
  EXPECT_EQ(Rows(QStringLiteral("管理费用多栏账")), 2);
  EXPECT_EQ(Rows(QStringLiteral("费用分析")), 0);
  EXPECT_TRUE(gate.isEmpty());

  // Saved again once the database accepts: the old rows are replaced, none doubled.
  DropInsertRefusal();
  EXPECT_TRUE(w.Confirm());
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_bmulti")), 3);
  EXPECT_EQ(Rows(QStringLiteral("费用分析")), 3);
  EXPECT_EQ(gate, QStringList{QStringLiteral("GL0309-")});
}

// The direction list reads whole: its column, whose cell the drop-down
// takes when it opens, is as wide as the drop-down needs for 借 and 贷 with
// its arrow (the column was 500 twips, too narrow to read).
TEST_P(DlzWindowsTest, TheDirectionListIsWideEnoughToRead) {
  frmDlzDY w(*env, Load(conn(), Stored(Expenses()).name), Gate());
  w.show();
  QComboBox probe;
  probe.setFont(w.Grid()->font());
  probe.addItems({QStringLiteral("借"), QStringLiteral("贷")});
  EXPECT_GE(w.Grid()->columnWidth(frmDlzDY::kColDir), probe.sizeHint().width());
  Save(w, "frmDlzDY_direction.png");
}

TEST_P(DlzWindowsTest, TheGridKeepsTheRulesOfTheAfterLayout) {
  Definition front = Expenses();
  front.inFront = true;
  front.columns[1].debit = false;
  frmDlzDY w(*env, Load(conn(), Stored(front).name), Gate());
  w.show();
  EXPECT_TRUE(w.OptAna(1)->isChecked());
  EXPECT_FALSE(w.Grid()->IsCellLocked(1, frmDlzDY::kColDir));
  // Two directions cannot go after the balance.
  w.ChooseLayout(false);
  EXPECT_EQ(messages.Texts().last(),
            QStringLiteral("方向和分析方式必须一致且输出方式必须均为金额，才可设为后置式！"));
  EXPECT_TRUE(w.OptAna(1)->isChecked());
  // With one direction they can; the side follows the first column.
  w.Grid()->SetText(1, frmDlzDY::kColDir, QStringLiteral("借"));
  w.ChooseLayout(false);
  EXPECT_TRUE(w.OptAna(0)->isChecked());
  EXPECT_TRUE(w.Grid()->IsCellLocked(1, frmDlzDY::kColDir));
  // One analysis way for all columns, one side for all directions.
  EXPECT_TRUE(w.Grid()->AcceptText(1, frmDlzDY::kColWay, QStringLiteral("余额")));
  EXPECT_EQ(w.Grid()->Text(0, frmDlzDY::kColWay), QStringLiteral("余额"));
  w.ChooseSide(false);
  EXPECT_EQ(w.Grid()->Text(0, frmDlzDY::kColDir), QStringLiteral("贷"));
  EXPECT_EQ(w.Grid()->Text(1, frmDlzDY::kColDir), QStringLiteral("贷"));
  // A code another column holds, or none of the chart, is refused.
  messages.shown.clear();
  EXPECT_FALSE(w.Grid()->AcceptText(1, frmDlzDY::kColCode, QStringLiteral("660201")));
  EXPECT_FALSE(w.Grid()->AcceptText(1, frmDlzDY::kColCode, QStringLiteral("999999")));
  EXPECT_EQ(messages.Texts(),
            (QStringList{QStringLiteral("不能定义重复栏目编码！"), QStringLiteral("科目编码输入错误！")}));
  // A new column needs the last one complete; until it is, the layout stays.
  w.AddColumn();
  EXPECT_FALSE(w.OptAna(0)->isEnabled());
  messages.shown.clear();
  w.AddColumn();
  EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("科目编码或名称不能为空！")});
  EXPECT_EQ(w.Grid()->rowCount(), 3);
  EXPECT_EQ(w.Grid()->Text(2, frmDlzDY::kColDir), QStringLiteral("贷"));
  // The empty account removes every column.
  w.ChooseAccount(0);
  EXPECT_EQ(w.Grid()->rowCount(), 0);
  EXPECT_FALSE(w.CmdOK()->isEnabled());
}

// In front a direction chosen on a new column goes on to its account code,
// the editor open; with the code there, to the name.
TEST_P(DlzWindowsTest, ADirectionChosenGoesOnToTheMissingCell) {
  Definition front = Expenses();
  front.inFront = true;
  frmDlzDY w(*env, Load(conn(), Stored(front).name), Gate());
  w.show();
  w.AddColumn();
  ASSERT_EQ(w.Grid()->rowCount(), 3);
  w.Grid()->setCurrentCell(2, frmDlzDY::kColDir);
  ASSERT_TRUE(w.Grid()->AcceptText(2, frmDlzDY::kColDir, QStringLiteral("贷")));
  QCoreApplication::processEvents();
  EXPECT_EQ(w.Grid()->currentRow(), 2);
  EXPECT_EQ(w.Grid()->currentColumn(), frmDlzDY::kColCode);
  EXPECT_TRUE(w.Grid()->IsEditing());
  w.Grid()->DropEdit();
  w.Grid()->SetText(2, frmDlzDY::kColCode, QStringLiteral("660203"));
  w.Grid()->setCurrentCell(2, frmDlzDY::kColDir);
  ASSERT_TRUE(w.Grid()->AcceptText(2, frmDlzDY::kColDir, QStringLiteral("借")));
  QCoreApplication::processEvents();
  EXPECT_EQ(w.Grid()->currentColumn(), frmDlzDY::kColName);
  EXPECT_TRUE(w.Grid()->IsEditing());
  // A complete row stays where it is.
  w.Grid()->DropEdit();
  w.Grid()->setCurrentCell(1, frmDlzDY::kColDir);
  ASSERT_TRUE(w.Grid()->AcceptText(1, frmDlzDY::kColDir, QStringLiteral("贷")));
  QCoreApplication::processEvents();
  EXPECT_EQ(w.Grid()->currentColumn(), frmDlzDY::kColDir);
  EXPECT_FALSE(w.Grid()->IsEditing());
}

TEST_P(DlzWindowsTest, ColumnsMoveAndGoAndTheFrontLayoutShowsItsPreview) {
  frmDlzDY w(*env, Load(conn(), Stored(Expenses()).name), Gate());
  w.show();
  w.CmdOption()->click();
  // Up from the first row and down from the last do nothing.
  w.Grid()->setCurrentCell(0, frmDlzDY::kColName);
  w.MoveColumn(-1);
  w.Grid()->setCurrentCell(1, frmDlzDY::kColName);
  w.MoveColumn(1);
  EXPECT_EQ(w.Grid()->Text(0, frmDlzDY::kColCode), QStringLiteral("660201"));
  w.MoveColumn(-1);
  EXPECT_EQ(w.Grid()->Text(0, frmDlzDY::kColCode), QStringLiteral("660202"));
  EXPECT_EQ(w.Grid()->currentRow(), 0);
  EXPECT_EQ(w.Gathered().columns[1].id, w.LoadedIds()[0]);  // the row keeps its stored id
  // A deleted column is asked for first.
  answer = false;
  w.DeleteColumn();
  EXPECT_EQ(questions.last(), QStringLiteral("确实删除此栏目吗？"));
  EXPECT_EQ(w.Grid()->rowCount(), 2);
  answer = true;
  w.DeleteColumn();
  ASSERT_EQ(w.Grid()->rowCount(), 1);
  EXPECT_EQ(w.Grid()->Text(0, frmDlzDY::kColCode), QStringLiteral("660201"));

  w.ChooseLayout(true);
  EXPECT_FALSE(w.OptDC(0)->isVisible());
  EXPECT_EQ(w.Preview()->item(1, 0)->text(), QStringLiteral("合计"));
  EXPECT_EQ(w.Preview()->columnSpan(0, 0), 3);
  EXPECT_EQ(w.Preview()->rowSpan(0, 7), 2);
  w.ChkYe()->setChecked(true);
  Save(w, "frmDlzDY_front.png");
  EXPECT_TRUE(w.Confirm());
  const auto stored = Load(conn(), QStringLiteral("管理费用多栏账"));
  ASSERT_TRUE(stored);
  EXPECT_TRUE(stored->inFront);
  EXPECT_TRUE(stored->outputBalance);
  EXPECT_EQ(stored->columns.size(), 1u);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_bmulti")), 1);
}

TEST_P(DlzWindowsTest, TheListModifiesAndDeletesUnderTheDefinitionsFunction) {
  Stored(Expenses());
  Stored(Bank());
  frmdlz list(*env, Gate());
  list.show();
  ASSERT_EQ(list.Names(), (QStringList{QStringLiteral("银行多栏账"), QStringLiteral("管理费用多栏账")}));

  // A ledger deleted after listing.
  list.Grid()->setCurrentCell(1, 1);
  Delete(conn(), QStringLiteral("管理费用多栏账"));
  bool opened = false;
  list.runDefinition = [&](frmDlzDY&) { opened = true; };
  list.RunCommand(QStringLiteral("Modify"));
  EXPECT_FALSE(opened);
  EXPECT_EQ(messages.Texts().last(), QStringLiteral("该记录可能已被修改或删除！"));
  EXPECT_TRUE(gate.isEmpty());

  // The ledger the display shows cannot be deleted; No deletes nothing.
  list.Grid()->setCurrentCell(0, 1);
  list.shownLedger = [] { return QStringLiteral("银行多栏账"); };
  list.RunCommand(QStringLiteral("Delete"));
  EXPECT_EQ(messages.Texts().last(), QStringLiteral("此科目正在查询，不能删除！"));
  list.shownLedger = {};
  answer = false;
  list.RunCommand(QStringLiteral("Delete"));
  EXPECT_EQ(questions.last(), QStringLiteral("确定删除吗？"));
  EXPECT_EQ(Rows(QStringLiteral("银行多栏账")), 1);
  EXPECT_TRUE(gate.isEmpty());

  // A failing delete says why and keeps the row.
  answer = true;
  conn().Execute(QStringLiteral("ALTER TABLE GL_bmulti RENAME TO GL_bmulti_x"));
  list.RunCommand(QStringLiteral("Delete"));
  EXPECT_EQ(list.Names().size(), 2);
  EXPECT_EQ(messages.shown.last().caption, QStringLiteral("提示信息"));
  conn().Execute(QStringLiteral("ALTER TABLE GL_bmulti_x RENAME TO GL_bmulti"));
  gate.clear();
  list.RunCommand(QStringLiteral("Delete"));
  EXPECT_EQ(Rows(QStringLiteral("银行多栏账")), 0);
  EXPECT_EQ(list.Names(), QStringList{QStringLiteral("管理费用多栏账")});
  EXPECT_EQ(gate, (QStringList{QStringLiteral("GL0310-"), QStringLiteral("GL0309+"),
                               QStringLiteral("GL0309-"), QStringLiteral("GL0310+")}));

  // Without its function back the list closes.
  refused << QStringLiteral("GL0310");
  list.RunCommand(QStringLiteral("Delete"));
  EXPECT_FALSE(list.HoldsTask());
  EXPECT_FALSE(list.isVisible());
}

TEST_P(DlzWindowsTest, TheMenuEntryOpensOneListAndShowsItAgainWithoutAskingTwice) {
  frmdlz* list = basDLZ::ShowDLZ(*env, nullptr, Gate());
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->isVisible());
  list->hide();
  EXPECT_EQ(basDLZ::ShowDLZ(*env, nullptr, Gate()), list);
  EXPECT_TRUE(list->isVisible());
  EXPECT_EQ(gate, QStringList{QStringLiteral("GL0310+")});
  // Closing gives the function back.
  QPointer<frmdlz> watch(list);
  list->RunCommand(QStringLiteral("Exit"));
  EXPECT_EQ(gate, (QStringList{QStringLiteral("GL0310+"), QStringLiteral("GL0310-")}));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(watch.isNull());
  // A refused gate opens nothing.
  refused << QStringLiteral("GL0310");
  EXPECT_EQ(basDLZ::ShowDLZ(*env, nullptr, Gate()), nullptr);
}

TEST_P(DlzWindowsTest, TheConditionsKeepTheMonthsInOrderAndRefuseALedgerDeletedMeanwhile) {
  Stored(Expenses());
  Stored(Bank());
  frmdlzcxcond dlg(*env);
  EXPECT_EQ(dlg.windowTitle(), QStringLiteral("多栏账查询"));
  ASSERT_EQ(dlg.CboDlz()->count(), 2);
  dlg.Preset(QStringLiteral("管理费用多栏账"));
  EXPECT_EQ(dlg.CboDlz()->currentText(), QStringLiteral("管理费用多栏账"));
  ASSERT_EQ(dlg.CboMonthStart()->count(), 12);
  // Both months start at the login month (March).
  EXPECT_EQ(dlg.Conditions().startMon, 3);
  EXPECT_EQ(dlg.Conditions().endMon, 3);
  // A start after the end moves the end; an end before the start the start.
  dlg.CboMonthStart()->setCurrentIndex(4);
  emit dlg.CboMonthStart()->activated(4);
  EXPECT_EQ(dlg.Conditions().endMon, 5);
  dlg.CboMonthEnd()->setCurrentIndex(1);
  emit dlg.CboMonthEnd()->activated(1);
  EXPECT_EQ(dlg.Conditions().startMon, 2);
  dlg.ChkInclude()->setChecked(true);
  const DlzConditions c = dlg.Conditions();
  EXPECT_TRUE(c.includeUnposted);
  EXPECT_EQ(c.monthCaption, QStringLiteral("月份：") + dlg.CboMonthStart()->currentText() +
                                QStringLiteral("-") + dlg.CboMonthEnd()->currentText());
  EXPECT_FALSE(c.monthCaption.contains(QLatin1Char(' ')));

  dlg.show();
  Delete(conn(), QStringLiteral("管理费用多栏账"));
  dlg.Confirm();
  EXPECT_EQ(messages.Texts().last(), QStringLiteral("该记录可能已被修改或删除！"));
  EXPECT_TRUE(dlg.isVisible());
  dlg.Preset(QStringLiteral("银行多栏账"));
  dlg.Confirm();
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

TEST_P(DlzWindowsTest, MonthsBeforeTheLedgersStartAreNotOffered) {
  env.reset();
  set = std::make_unique<TestAccountSet>(TestAccountSet::Create(TestAccountSet::kYear, 4, GetParam()));
  env = std::make_unique<LedgerEnv>();
  env->Init(&set->sys(), set->accConnText(), set->accId(), set->year(), set->supervisor().id,
            QDate(set->year(), 5, 10));
  frmdlzcxcond dlg(*env);
  ASSERT_EQ(dlg.CboMonthStart()->count(), 9);
  EXPECT_EQ(dlg.CboMonthStart()->itemData(0).toInt(), 4);
  EXPECT_EQ(dlg.CboMonthEnd()->itemData(8).toInt(), 12);
  EXPECT_EQ(dlg.Conditions().startMon, 5);
}

TEST_P(DlzWindowsTest, TheListPrintsItsLedgersWithTheirHeadings) {
  Stored(Expenses());
  Stored(Bank());
  if (!bookstest::HavePdfToText()) GTEST_SKIP() << "pdftotext is missing";
  const QString pdf = QDir(bookstest::ArtifactFolder(QStringLiteral("dlz_list_") +
                                                     QString::fromStdString(TestEngineName({GetParam(), 0}))))
                          .filePath(QStringLiteral("list.pdf"));
  QFile::remove(pdf);
  qputenv("GL_PRINT_PDF_FILE", pdf.toLocal8Bit());
  frmdlz list(*env, Gate());
  list.RunCommand(QStringLiteral("Print"));
  qunsetenv("GL_PRINT_PDF_FILE");
  const QStringList pages = bookstest::PdfPageTexts(pdf);
  ASSERT_EQ(pages.size(), 1) << messages.Texts().join(QLatin1Char('|')).toStdString();
  for (const char* text : {"多栏账名称", "核算科目", "银行多栏账", "管理费用多栏账", "6602"})
    EXPECT_TRUE(pages[0].contains(QString::fromUtf8(text))) << text << "\n" << pages[0].toStdString();
  // The heading table of the print is gone once it is over.
  EXPECT_FALSE(env->WorkDb().Exists(QStringLiteral("SELECT 1 FROM sqlite_master WHERE name LIKE 'DlzSz%'")));
}

INSTANTIATE_TEST_SUITE_P(Engines, DlzWindowsTest, kTestEngines, TestEngineName);

}  // namespace
