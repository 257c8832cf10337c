// The comprehensive definition windows offscreen: a definition added from
// the list through its group and calculated-column windows and stored, a
// modify that renumbers what it keeps, a failed save that keeps the window,
// the protections of what calculated columns use, and the formula's
// operands opened and closed from the left.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "ZhEngineFixture.h"
#include "multicol/ZhDefChecks.h"
#include "multicol/ui/frmSynCalc.h"
#include "multicol/ui/frmSynCond.h"
#include "multicol/ui/frmSynDef.h"
#include "multicol/ui/frmSynDl.h"
#include "multicol/ui/frmSynItemDef.h"
#include "outside/DbRecordset.h"
#include "outside/ui/EditGrid.h"
#include "outside/ui/RefListDialog.h"
#include "outside/ui/ZwMainUi.h"
#include "support/MessageRecorder.h"
#include "support/ModalAnswer.h"

namespace {

using Col = frmSynItemDef::Col;

// Drives the windows without a user: message boxes are recorded in messages, questions are replied
// to with answer, and permission requests land in granted. The run callbacks that a test sets on a
// window stand in for the user, so the checks inside them see the child window in its working
// state.
class ZhDefWindowsTest : public ZhEngineTest {
 protected:
  void SetUp() override {
    ZhEngineTest::SetUp();
    // The lambda reads answer when a question comes, so a test can change the reply between two
    // commands. It holds this, so TearDown has to remove it before the fixture is destroyed.
    ZwMain::SetQuestionHook([this](const QString& text, const QString&) {
      questions << text;
      return answer;
    });
  }
  void TearDown() override {
    // A list left open was built on the base fixture's env, so it is deleted before the base is
    // torn down.
    if (frmSynDl* l = OpenSynList()) delete l;
    ZwMain::SetQuestionHook({});
    ZhEngineTest::TearDown();
  }
  // Grants whatever is asked and notes it, mode -1 as + and another mode as -. Tests can then
  // compare the order in which permissions are taken and given back.
  TaskLauncher::GateFn Gate() {
    return [this](const QString& id, int mode) {
      granted << QStringLiteral("%1%2").arg(mode == -1 ? "+" : "-", id);
      return true;
    };
  }
  // The text must match an entry exactly. A failed ASSERT leaves only this helper, so the calling
  // test goes on with the box unchanged.
  static void Choose(QComboBox* box, const QString& text) {
    const int i = box->findText(text);
    ASSERT_GE(i, 0) << text.toStdString();
    box->setCurrentIndex(i);
  }
  static void Save(QWidget& w, const char* file) {
    w.grab().save(qEnvironmentVariable("GL_ARTIFACTS") + QLatin1Char('/') + QString::fromLatin1(file));
  }
  // Types a group's sub-column row by row: account, then the name the
  // account gave it unless `name` is given.
  static void TypeRow(frmSynItemDef& g, const char* code, const char* name = nullptr) {
    g.AddItem();
    const int row = g.Grid()->rowCount() - 1;
    ASSERT_TRUE(g.Grid()->AcceptText(row, Col::kColCode, U(code))) << code;
    if (name) {
      ASSERT_TRUE(g.Grid()->AcceptText(row, Col::kColName, U(name)));
    }
  }
  std::array<QString, 10> Names() const {
    std::array<QString, 10> n;
    for (int i = 0; i < 10; ++i) n[i] = QStringLiteral("自定义项%1").arg(i + 1);
    return n;
  }
  // Answers the next reference window with the row whose first cell is
  // `code`; `offered` gets the first cells of its rows.
  static std::shared_ptr<ModalWatch> PickWhenShown(const QString& code, QStringList* offered = nullptr) {
    // The watch has to be set before the action that opens the reference window, because that
    // action returns only after the window closes. If code is not among the rows, OK is pressed on
    // whatever row is current. offered is filled from inside the callback, so the list it points
    // to must still exist then.
    return WhenRefShows([code, offered](QWidget* w) {
      auto* list = qobject_cast<RefListDialog*>(w);
      if (!list) {
        ADD_FAILURE() << "unexpected window " << w->metaObject()->className();
        w->close();
        return;
      }
      for (int r = 0; r < list->RowCount(); ++r) {
        if (offered) *offered << list->Text(r, 0);
        if (list->Text(r, 0) == code) list->SetCurrentRow(r);
      }
      QTest::mouseClick(list->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
    });
  }
  int Count(const QString& sql, const QVariantList& params = {}) {
    return conn().Scalar(sql, params).toInt();
  }

  MessageRecorder messages;
  QStringList questions;
  QStringList granted;
  bool answer = true;
};

TEST_P(ZhDefWindowsTest, AddingFromTheListBuildsTheDefinitionInItsWindowsAndStoresIt) {
  frmSynDl* list = ShowZHDLZ(*env, nullptr, Gate());
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->Command(QStringLiteral("Add"))->isEnabled());
  EXPECT_TRUE(list->Command(QStringLiteral("Modify"))->isEnabled());
  bool shown = false;
  list->runDefinition = [&](frmSynDef& w) {
    shown = true;
    EXPECT_EQ(w.windowTitle(), U("综合多栏明细账定义"));
    // The list gives up its own permission, GL0316, before GL0315 is taken for the definition.
    // When the window is done the two are exchanged back, which the longer sequence further down
    // checks.
    EXPECT_EQ(granted, (QStringList{U("+GL0316"), U("-GL0316"), U("+GL0315")}));
    // A calculated column needs a group first.
    w.CalcCommand(frmSynDef::kAdd);
    EXPECT_EQ(messages.Texts().value(0), U("请先定义栏目组！"));

    w.runGroupWindow = [&](frmSynItemDef& g) {
      EXPECT_EQ(g.windowTitle(), U("综合多栏账栏目定义"));
      // The direction list reads whole when it drops down in its column.
      QComboBox probe;
      probe.setFont(g.Grid()->font());
      probe.addItems({U("借"), U("贷")});
      EXPECT_GE(g.Grid()->columnWidth(Col::kColDir), probe.sizeHint().width());
      // No rows yet.
      EXPECT_FALSE(g.Confirm());
      EXPECT_EQ(messages.Texts().last(), U("请定义子栏目！"));
      g.TxtGpName()->setText(U("费用"));
      Choose(g.CboKm(), U("6601 销售费用"));
      TypeRow(g, "660101");
      EXPECT_EQ(g.Grid()->Text(0, Col::kColName), U("广告费"));
      // Without an auxiliary kind and a user item their cells stay closed.
      EXPECT_TRUE(g.Grid()->IsCellLocked(0, Col::kColAss));
      EXPECT_TRUE(g.Grid()->IsCellLocked(0, Col::kColDef));
      EXPECT_EQ(g.Grid()->Text(0, Col::kColDir), U("借"));
      // The account cell also takes an account's name: 运输费 is turned into its code 660102.
      TypeRow(g, "运输费");
      EXPECT_EQ(g.Grid()->Text(1, Col::kColCode), U("660102"));
      // 余额 in this cell is stored as bDouble, read back below for the second sub-column.
      g.Grid()->SetText(1, Col::kColWay, U("余额"));
      // A column of another first-level account is refused in its cell.
      g.AddItem();
      // 140501 lies under 1405, while this group's account is 6601. The refused text leaves row 2
      // without an account, and the account box stays closed until DeleteItem removes that row.
      EXPECT_FALSE(g.Grid()->AcceptText(2, Col::kColCode, U("140501")));
      EXPECT_EQ(messages.Texts().last(), U("栏目科目必须是核算科目的下级或同级科目！"));
      // The group's own controls wait for the unfinished row.
      EXPECT_FALSE(g.CboKm()->isEnabled());
      g.DeleteItem();
      EXPECT_EQ(g.Grid()->rowCount(), 2);
      EXPECT_TRUE(g.CboKm()->isEnabled());
      g.ChkYe()->setChecked(true);
      g.resize(900, 360);
      Save(g, "frmSynItemDef.png");
      EXPECT_TRUE(g.Confirm());
    };
    w.GroupCommand(frmSynDef::kAdd);
    ASSERT_EQ(w.LstGroup()->count(), 1);
    EXPECT_EQ(w.LstGroup()->currentItem()->text(), U("费用"));

    w.runGroupWindow = [&](frmSynItemDef& g) {
      g.TxtGpName()->setText(U("商品"));
      // 1405's first-level code is its own; 6601's is taken.
      Choose(g.CboKm(), U("660102 运输费"));
      TypeRow(g, "660102", "运输");
      EXPECT_FALSE(g.Confirm());
      EXPECT_EQ(messages.Texts().last(), U("栏目组之间的核算科目不能有相同的一级科目！"));
      Choose(g.CboKm(), U("1405 库存商品"));
      // The rows are checked again against the account chosen now.
      EXPECT_FALSE(g.Confirm());
      EXPECT_EQ(messages.Texts().last(), U("栏目科目必须是核算科目的下级或同级科目！"));
      g.Grid()->RemoveRow(0);
      TypeRow(g, "140501", "甲商品入");
      TypeRow(g, "140502");
      // 贷 comes back as bd_c false and 外币金额 as is_f 2, both checked on the fourth sub-column after
      // the reload.
      g.Grid()->SetText(1, Col::kColDir, U("贷"));
      g.Grid()->SetText(1, Col::kColOut, U("外币金额"));
      EXPECT_TRUE(g.Confirm());
    };
    w.GroupCommand(frmSynDef::kAdd);
    ASSERT_EQ(w.LstGroup()->count(), 2);

    w.runCalcWindow = [&](frmSynCalc& c) {
      EXPECT_EQ(c.windowTitle(), U("定义计算栏"));
      // The ten choices are 借合计, 贷合计 and 余额 for the two groups, which makes six, and the four
      // sub-columns, named group_column.
      EXPECT_EQ(c.CboFomular(0)->count(), 10);
      EXPECT_FALSE(c.CboFomular(1)->isEnabled());
      c.TxtCalcName()->setText(U("净额"));
      EXPECT_FALSE(c.Confirm());
      EXPECT_EQ(messages.Texts().last(), U("至少要有一个计算公式！"));
      Choose(c.CboFomular(0), U("费用借合计"));
      // An operator opens just the next operand: setting position 0 opens operand 1, and operand 2
      // waits for an operator at position 1. The method takes an index in the operator box, hence
      // findText.
      c.ChooseOperator(0, c.CboMark(0)->findText(QStringLiteral("-")));
      EXPECT_TRUE(c.CboFomular(1)->isEnabled());
      EXPECT_FALSE(c.CboFomular(2)->isEnabled());
      Choose(c.CboFomular(1), U("商品_进口商品"));
      Choose(c.CboDetail(1), U("外币"));
      c.resize(760, 220);
      Save(c, "frmSynCalc.png");
      EXPECT_TRUE(c.Confirm());
    };
    w.CalcCommand(frmSynDef::kAdd);
    ASSERT_EQ(w.LstCalc()->count(), 1);

    w.TxtName()->setText(U(" 费用商品综合 "));
    w.TxtText()->setText(U("两组一栏"));
    // These boxes count from 0, so 1 and 7 stand for items 02 and 08.
    w.ChkSelDef(1)->setChecked(true);
    w.ChkSelDef(7)->setChecked(true);
    w.resize(700, 480);
    Save(w, "frmSynDef.png");
    EXPECT_TRUE(w.Confirm());
  };
  list->RunCommand(QStringLiteral("Add"));
  // If the callback never ran, the checks inside it would be skipped without a failure.
  ASSERT_TRUE(shown);
  EXPECT_EQ(granted, (QStringList{U("+GL0316"), U("-GL0316"), U("+GL0315"), U("-GL0315"), U("+GL0316")}));
  // The list shows the stored name, trimmed, as its current row.
  ASSERT_EQ(list->Grid()->rowCount(), 1);
  EXPECT_EQ(list->Grid()->item(list->Grid()->currentRow(), 0)->text(), U("费用商品综合"));
  EXPECT_EQ(list->Grid()->item(0, 1)->text(), U("两组一栏"));

  SynDef back;
  ASSERT_TRUE(LoadSynDef(conn(), U("费用商品综合"), back));
  ASSERT_EQ(back.gGroups.size(), 2u);
  EXPECT_EQ(back.gGroups[1].cCode, U("1405"));
  EXPECT_TRUE(back.gGroups[0].bYe);
  ASSERT_EQ(back.gSubCols.size(), 4u);
  EXPECT_TRUE(back.gSubCols[1].bDouble);
  EXPECT_FALSE(back.gSubCols[3].bd_c);
  EXPECT_EQ(back.gSubCols[3].is_f, 2);
  EXPECT_EQ(back.gSubCols[3].cNames, U("进口商品"));
  ASSERT_EQ(back.gCalcOps.size(), 2u);
  EXPECT_EQ(back.gCalcOps[0].cDef_name, U("-"));
  // An operand carries the number of the group it reads, and 商品_进口商品 belongs to group 2. As the
  // last operand it has no operator.
  EXPECT_EQ(back.gCalcOps[1].cCodes, U("2"));
  EXPECT_EQ(back.gCalcOps[1].is_f, 2);
  EXPECT_EQ(back.gCalcOps[1].cDef_name, U(""));
  // The listed items 2 and 8 are numbered 1 and 2.
  auto rs =
      conn().OpenRecordset(QStringLiteral("SELECT iGroupNum, cSubName FROM GL_bMultiGroup WHERE cType = 3 "
                                          "ORDER BY iGroupNum"),
                           dbOpenForwardOnly);
  QStringList items;
  for (; !rs->Eof(); rs->MoveNext())
    items << rs->Text(QStringLiteral("iGroupNum")) + QLatin1Char(':') + rs->Text(QStringLiteral("cSubName"));
  EXPECT_EQ(items, (QStringList{U("1:02"), U("2:08")}));
}

TEST_P(ZhDefWindowsTest, TheListRefusesToDefineWithoutAChartOrAGoneLedger) {
  SynDef d = Def();
  d.name = U("甲综合");
  SaveSynDef(conn(), d, {});
  frmSynDl* list = ShowZHDLZ(*env, nullptr, Gate());
  ASSERT_NE(list, nullptr);
  bool shown = false;
  list->runDefinition = [&](frmSynDef&) { shown = true; };
  // The list was filled before this deletion and still shows the row, so Modify meets a name that
  // is no longer stored.
  DeleteSynDef(conn(), U("甲综合"));
  list->Grid()->selectRow(0);
  list->RunCommand(QStringLiteral("Modify"));
  EXPECT_EQ(messages.Texts(), QStringList{U("该记录可能已被修改或删除！")});
  conn().Execute(QStringLiteral("DELETE FROM code"));
  list->RunCommand(QStringLiteral("Add"));
  EXPECT_EQ(messages.Texts().last(), U("没有定义会计科目，不能定义综合多栏账！"));
  EXPECT_FALSE(shown);
  // Both refusals come before the permissions are exchanged: only the list's own was ever taken.
  EXPECT_EQ(granted, QStringList{U("+GL0316")});
}

// 费用 (6601), 商品 (1405) and 往来 (1122) with 比率 on 往来's total: the
// first group goes, 往来 becomes group 2, and the column follows it.
TEST_P(ZhDefWindowsTest, AModifyRenumbersWhatItKeepsAndAFailedSaveKeepsTheWindow) {
  SynDef d = Def();
  d.name = U("三组综合");
  d.gGroups.push_back(Group(3, "往来", "1122"));
  d.gSubCols.push_back(Sub(3, "1122", "应收"));
  d.gCalcCols = {Calc(1, "比率")};
  // The operands read groups 3 and 2, so removing group 1 must shift both of them, to 2 and 1.
  d.gCalcOps = {Operand(1, 3, U("往来借合计"), "/"), Operand(1, 2, U("商品_甲商品入"))};
  SaveSynDef(conn(), d, {});
  frmSynDl* list = ShowZHDLZ(*env, nullptr, Gate());
  ASSERT_NE(list, nullptr);
  list->runDefinition = [&](frmSynDef& w) {
    ASSERT_EQ(w.LstGroup()->count(), 3);
    // 商品 is used by 比率: it stays.
    w.LstGroup()->setCurrentRow(1);
    w.GroupCommand(frmSynDef::kDelete);
    EXPECT_EQ(messages.Texts().last(), U("栏目组已在计算栏中使用，不能删除！"));
    // With the question answered no, nothing is removed. The same command answered yes then drops
    // 费用 and makes the next group current.
    answer = false;
    w.LstGroup()->setCurrentRow(0);
    w.GroupCommand(frmSynDef::kDelete);
    EXPECT_EQ(questions.last(), U("是否真的删除栏目组（费用）？"));
    EXPECT_EQ(w.LstGroup()->count(), 3);
    answer = true;
    w.GroupCommand(frmSynDef::kDelete);
    ASSERT_EQ(w.LstGroup()->count(), 2);
    EXPECT_EQ(w.LstGroup()->currentItem()->text(), U("商品"));
    EXPECT_EQ(w.Def().gCalcOps[0].cCodes, U("2"));
    EXPECT_EQ(w.Def().gCalcOps[1].cCodes, U("1"));

    // The department kind, then a save that fails: the error is shown and
    // the window keeps everything, the stored rows untouched.
    w.CboAssType()->setCurrentIndex(w.CboAssType()->findText(U("部门核算")));
    // Setting the index from code does not emit the box's activated signal, so the choice is
    // passed to the window here.
    w.ChooseAssType(w.CboAssType()->currentIndex());
    w.TxtName()->setText(U("两组综合"));
    RefuseInserts(conn(), QStringLiteral("GL_bMultiGroup"), QStringLiteral("injected"));
    const int before = messages.shown.size();
    EXPECT_FALSE(w.Confirm());
    ASSERT_GT(messages.shown.size(), before);
    EXPECT_TRUE(messages.Texts().last().contains(QStringLiteral("injected")))
        << messages.Texts().last().toStdString();
    // Rejected is a dialog's result until it is accepted, so this shows that the failed save did
    // not finish the window. The old name still being stored shows that the replacement was undone
    // as a whole.
    EXPECT_EQ(w.result(), int(QDialog::Rejected));
    EXPECT_EQ(w.TxtName()->text(), U("两组综合"));
    EXPECT_EQ(w.LstGroup()->count(), 2);
    EXPECT_TRUE(SynDefExists(conn(), U("三组综合")));
    conn().Execute(conn().IsSqlite()
                       ? QStringLiteral("DROP TRIGGER refuse_insert_GL_bMultiGroup")
                       : QStringLiteral("DROP TRIGGER refuse_insert_gl_bmultigroup ON GL_bMultiGroup"));
    // The same window saves once the trigger is gone, so the failed attempt left its definition
    // fit for another try.
    EXPECT_TRUE(w.Confirm());
  };
  list->Grid()->selectRow(0);
  list->RunCommand(QStringLiteral("Modify"));
  EXPECT_FALSE(SynDefExists(conn(), U("三组综合")));
  SynDef back;
  ASSERT_TRUE(LoadSynDef(conn(), U("两组综合"), back));
  EXPECT_EQ(back.ass, SynAss::Dept);
  ASSERT_EQ(back.gGroups.size(), 2u);
  EXPECT_EQ(back.gGroups[1].cSubName, U("往来"));
  EXPECT_EQ(back.gGroups[1].iGroupNum, 2);
  ASSERT_EQ(back.gCalcOps.size(), 2u);
  EXPECT_EQ(back.gCalcOps[0].cCodes, U("2"));
  EXPECT_EQ(back.gCalcOps[1].cCodes, U("1"));
  EXPECT_EQ(list->Grid()->rowCount(), 1);
  EXPECT_EQ(list->Grid()->item(0, 0)->text(), U("两组综合"));
}

// The group 商品 whose 甲商品出 a calculated column takes: the column can be
// neither edited nor deleted, the group's name not changed; its other
// column and a new group are free.
TEST_P(ZhDefWindowsTest, WhatACalculatedColumnUsesStaysInTheGroupWindow) {
  SynDef d = Def();
  d.name = U("甲综合");
  d.ass = SynAss::Dept;
  // The third sub-column is 甲商品入, the first row of 商品. No calculated column uses it, so it can be
  // deleted later, and the only department code goes with it.
  d.gSubCols[2].cAss_code = QStringLiteral("01");
  frmSynDef w(*env, d, Names(), {});
  // A sub-column holding a department fixes the kind.
  EXPECT_FALSE(w.CboAssType()->isEnabled());
  w.LstGroup()->setCurrentRow(1);
  bool ran = false;
  w.runGroupWindow = [&](frmSynItemDef& g) {
    ran = true;
    EXPECT_EQ(g.LblAssMsg()->text(), U("辅助核算：部门核算"));
    ASSERT_EQ(g.Grid()->rowCount(), 2);
    EXPECT_EQ(g.Grid()->Text(0, Col::kColAss), QStringLiteral("01"));
    EXPECT_FALSE(g.Grid()->IsCellLocked(0, Col::kColAss));
    EXPECT_EQ(g.Grid()->Text(1, Col::kColName), U("甲商品出"));
    EXPECT_EQ(g.Grid()->Text(1, Col::kColOut), U("数量金额"));
    g.Grid()->setCurrentCell(1, Col::kColName);
    g.DeleteItem();
    EXPECT_EQ(messages.Texts().last(), U("此栏目已经在计算栏中使用,不能删除！"));
    EXPECT_EQ(g.Grid()->rowCount(), 2);
    // A choice from a reference passes through the same protection as an edit: it is refused with
    // a message and the cell stays empty.
    EXPECT_FALSE(g.ReferenceChosen(1, Col::kColAss, QStringLiteral("02")));
    EXPECT_EQ(messages.Texts().last(), U("此栏目已经在计算栏中使用,不能修改！"));
    EXPECT_EQ(g.Grid()->Text(1, Col::kColAss), QString());
    g.TxtGpName()->setFocus();
    g.TxtGpName()->selectAll();
    QTest::keyClicks(g.TxtGpName(), QStringLiteral("x"));
    EXPECT_EQ(messages.Texts().last(), U("栏目组已在计算栏中使用，不能修改栏目组名称！"));
    EXPECT_EQ(g.TxtGpName()->text(), U("商品"));
    g.Grid()->editItem(g.Grid()->item(1, Col::kColWay));
    EXPECT_FALSE(g.Grid()->IsEditing());
    EXPECT_EQ(messages.Texts().last(), U("此栏目已经在计算栏中使用,不能修改！"));
    // While a free row's cell is edited the group's controls wait.
    g.Grid()->editItem(g.Grid()->item(0, Col::kColName));
    EXPECT_TRUE(g.Grid()->IsEditing());
    EXPECT_FALSE(g.TxtGpName()->isEnabled());
    // The cell's editor is a child of the grid's viewport. Return may close it through a queued
    // call, so the pending events are run before the state is checked.
    auto* editor = g.Grid()->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(g.Grid()->IsEditing());
    EXPECT_TRUE(g.TxtGpName()->isEnabled());
    // The first row is free: moved down, then deleted.
    g.Grid()->setCurrentCell(0, Col::kColDir);
    g.MoveItem(-1);
    EXPECT_EQ(g.Grid()->Text(0, Col::kColName), U("甲商品入"));
    g.MoveItem(1);
    EXPECT_EQ(g.Grid()->Text(1, Col::kColName), U("甲商品入"));
    g.DeleteItem();
    EXPECT_EQ(questions.last(), U("确实删除此栏目吗？"));
    ASSERT_EQ(g.Grid()->rowCount(), 1);
    EXPECT_TRUE(g.Confirm());
  };
  w.GroupCommand(frmSynDef::kModify);
  ASSERT_TRUE(ran);
  ASSERT_EQ(w.Def().gSubCols.size(), 3u);
  EXPECT_EQ(w.Def().gSubCols[2].cNames, U("甲商品出"));
  EXPECT_EQ(w.Def().gSubCols[2].iSubNum, 1);
  // Without a department left the kind may change again.
  EXPECT_TRUE(w.CboAssType()->isEnabled());

  // A new group's user item: its value cells open, and 无 is refused while
  // a value is entered.
  w.runGroupWindow = [&](frmSynItemDef& g) {
    EXPECT_TRUE(g.TxtGpName()->text().isEmpty());
    Choose(g.CboKm(), U("5001 生产成本"));
    // The position in the box is not the item's number: entry 4 is item 08 here, as the group's
    // cDef shows at the end. Entry 0 is 无.
    g.ChooseUserItem(4);
    TypeRow(g, "500101");
    EXPECT_FALSE(g.Grid()->IsCellLocked(0, Col::kColDef));
    // The column's name is put together from the account's name and the value, joined by an
    // underscore.
    ASSERT_TRUE(g.Grid()->AcceptText(0, Col::kColDef, U("合同A")));
    EXPECT_EQ(g.Grid()->Text(0, Col::kColName), U("直接材料_合同A"));
    g.ChooseUserItem(0);
    EXPECT_EQ(messages.Texts().last(), U("还有自定义项定义,不能取消自定义项！"));
    EXPECT_EQ(g.CboGpDef()->currentIndex(), 4);
    EXPECT_FALSE(g.Confirm());
    EXPECT_EQ(messages.Texts().last(), U("栏目组名称不能为空！"));
    g.TxtGpName()->setText(U("商品"));
    EXPECT_FALSE(g.Confirm());
    EXPECT_EQ(messages.Texts().last(), U("栏目组名称不能相同！"));
    g.TxtGpName()->setText(U("成本"));
    EXPECT_TRUE(g.Confirm());
  };
  w.GroupCommand(frmSynDef::kAdd);
  ASSERT_EQ(w.Def().gGroups.size(), 3u);
  EXPECT_EQ(w.Def().gGroups[2].cDef, QStringLiteral("08"));
  EXPECT_EQ(w.LstGroup()->currentItem()->text(), U("成本"));
}

// 净额 = 费用借合计 - 商品贷合计 and 比率 = 费用借合计 / 商品_甲商品出: a third
// column of four operands, its second operator cleared, keeps two.
TEST_P(ZhDefWindowsTest, AFormulaOpensAndClosesItsOperandsFromTheLeft) {
  SynDef d = Def();
  d.name = U("甲综合");
  frmSynDef w(*env, d, Names(), {});
  w.runCalcWindow = [&](frmSynCalc& c) {
    c.TxtCalcName()->setText(U("净额"));
    Choose(c.CboFomular(0), U("商品余额"));
    // Index 0 of the operator box is the empty entry, 1 is + and 2 is -. Setting positions 0 to 2
    // in turn opens operands 1 to 3.
    c.ChooseOperator(0, 1);
    c.ChooseOperator(1, 3);
    c.ChooseOperator(2, 4);
    EXPECT_TRUE(c.CboFomular(3)->isEnabled());
    EXPECT_FALSE(c.Confirm());
    EXPECT_EQ(messages.Texts().last(), U("计算栏名称不能重复！"));
    c.TxtCalcName()->setText(U("合计"));
    Choose(c.CboDetail(0), U("数量"));
    // Clearing the second operator ends the formula after operand 1: operands 2 and 3 close,
    // although position 2 had an operator chosen. Two operands are kept, so the definition grows
    // from four to six.
    c.ChooseOperator(1, 0);
    EXPECT_FALSE(c.CboFomular(2)->isEnabled());
    EXPECT_FALSE(c.CboMark(2)->isEnabled());
    EXPECT_FALSE(c.CboFomular(3)->isEnabled());
    Choose(c.CboFomular(1), U("费用_运输费"));
    EXPECT_TRUE(c.Confirm());
  };
  w.CalcCommand(frmSynDef::kAdd);
  ASSERT_EQ(w.LstCalc()->count(), 3);
  ASSERT_EQ(w.Def().gCalcOps.size(), 6u);
  // The operands of the calculated columns share one list in column order: 0 and 1 are 净额's, 2 and
  // 3 are 比率's, and the new ones follow at 4 and 5. 数量 is kept as is_f 1.
  const SynSubCol& first = w.Def().gCalcOps[4];
  EXPECT_EQ(first.iGroupNum, 3);
  EXPECT_EQ(first.cCodes, QStringLiteral("2"));
  EXPECT_EQ(first.is_f, 1);
  EXPECT_EQ(first.cDef_name, QStringLiteral("+"));
  EXPECT_EQ(w.Def().gCalcOps[5].cCodes, QStringLiteral("1"));
  EXPECT_EQ(w.Def().gCalcOps[5].cDef_name, QString());

  // Changing 比率 shows its formula and keeps its own name; its operands
  // are replaced where they stand.
  w.LstCalc()->setCurrentRow(1);
  w.runCalcWindow = [&](frmSynCalc& c) {
    EXPECT_EQ(c.TxtCalcName()->text(), U("比率"));
    EXPECT_EQ(c.CboFomular(1)->currentText(), U("商品_甲商品出"));
    EXPECT_EQ(c.CboMark(0)->currentText(), QStringLiteral("/"));
    EXPECT_FALSE(c.CboFomular(2)->isEnabled());
    c.ChooseOperator(1, 2);
    Choose(c.CboFomular(2), U("商品借合计"));
    // The unchanged name 比率 passes, so the check for repeated names leaves out the column being
    // edited.
    EXPECT_TRUE(c.Confirm());
  };
  w.CalcCommand(frmSynDef::kModify);
  // 比率 grows from two operands to three. They take places 2, 3 and 4, and those of the third
  // column move up to 5 and 6.
  ASSERT_EQ(w.Def().gCalcOps.size(), 7u);
  EXPECT_EQ(w.Def().gCalcOps[2].cNames, U("费用借合计"));
  EXPECT_EQ(w.Def().gCalcOps[3].cDef_name, QStringLiteral("-"));
  EXPECT_EQ(w.Def().gCalcOps[4].cNames, U("商品借合计"));
  EXPECT_EQ(w.Def().gCalcOps[4].iGroupNum, 2);
  EXPECT_EQ(w.Def().gCalcOps[5].iGroupNum, 3);

  // Removing the first column numbers the others 1 and 2.
  w.LstCalc()->setCurrentRow(0);
  // 净额 takes its two operands with it, so the list then begins with those of 比率.
  w.CalcCommand(frmSynDef::kDelete);
  EXPECT_EQ(questions.last(), U("是否真的删除计算栏（净额）？"));
  ASSERT_EQ(w.LstCalc()->count(), 2);
  EXPECT_EQ(w.LstCalc()->currentItem()->text(), U("比率"));
  EXPECT_EQ(w.Def().gCalcOps.front().iGroupNum, 1);
  EXPECT_EQ(w.Def().gCalcOps.back().iGroupNum, 2);
}

// The references of a department ledger's group cells (account, department,
// a text user item's values) and of the conditions' auxiliary box.
TEST_P(ZhDefWindowsTest, TheReferencesFillTheCellsAndTheConditionsBox) {
  conn().Execute(QStringLiteral("DELETE FROM UserDef WHERE cID = '08'"));
  conn().Execute(
      QStringLiteral("INSERT INTO UserDef (cID, cItem, cItemName, cType) VALUES ('08', 'cDefine8', ?, ?)"),
      {U("合同号"), U("文本")});
  for (const char* v : {"合同A", "合同B", "协议C"})
    conn().Execute(QStringLiteral("INSERT INTO UserDefine (cID, cValue) VALUES ('08', ?)"), {U(v)});
  SynDef d;
  d.ass = SynAss::Dept;
  frmSynDef w(*env, d, Names(), {});
  w.runGroupWindow = [&](frmSynItemDef& g) {
    g.TxtGpName()->setText(U("费用"));
    Choose(g.CboKm(), U("6601 销售费用"));
    g.ChooseUserItem(4);
    TypeRow(g, "660101");
    // The watch is set before the signal, since the reference window runs inside the emit. The
    // chosen code goes into the cell, and the department's name is added to the column's name.
    auto picked = PickWhenShown(QStringLiteral("02"));
    emit g.Grid()->cellReference(0, Col::kColAss);
    EXPECT_TRUE(picked->shown);
    EXPECT_EQ(g.Grid()->Text(0, Col::kColAss), QStringLiteral("02"));
    EXPECT_EQ(g.Grid()->Text(0, Col::kColName), U("广告费_财务部"));
    // Only the values containing the typed text are offered.
    g.Grid()->SetText(0, Col::kColDef, U("合同"));
    QStringList offered;
    picked = PickWhenShown(U("合同B"), &offered);
    emit g.Grid()->cellReference(0, Col::kColDef);
    EXPECT_EQ(offered, (QStringList{U("合同A"), U("合同B")}));
    EXPECT_EQ(g.Grid()->Text(0, Col::kColName), U("广告费_财务部_合同B"));
    // A new account changes just the first part of the column's name; the department and the value
    // chosen before are kept.
    picked = PickWhenShown(QStringLiteral("660102"));
    emit g.Grid()->cellReference(0, Col::kColCode);
    EXPECT_TRUE(picked->shown);
    EXPECT_EQ(g.Grid()->Text(0, Col::kColCode), QStringLiteral("660102"));
    EXPECT_EQ(g.Grid()->Text(0, Col::kColName), U("运输费_财务部_合同B"));
    // The reference parameters belong to the shared env, so a value left in them could reach the
    // next reference window.
    EXPECT_TRUE(env->RefPara().Viewpara1.isEmpty());
    EXPECT_TRUE(g.Confirm());
  };
  w.GroupCommand(frmSynDef::kAdd);
  ASSERT_EQ(w.Def().gSubCols.size(), 1u);
  EXPECT_EQ(w.Def().gSubCols[0].cAss_code, QStringLiteral("02"));
  EXPECT_EQ(w.Def().gSubCols[0].cDef_name, U("合同B"));
  EXPECT_FALSE(w.CboAssType()->isEnabled());

  SynDef stored = Def();
  stored.name = U("甲综合");
  SaveSynDef(conn(), stored, {});
  frmSynCond cond(*env);
  cond.Preset(U("甲综合"));
  // Without an auxiliary kind the reference ends in a message and opens no window, so no watch is
  // set for it.
  cond.Reference();
  EXPECT_EQ(messages.Texts().last(), U("没有选择辅助查询类别，不能参照！"));
  cond.CboAssType()->setCurrentText(U("客户往来"));
  auto picked = PickWhenShown(QStringLiteral("002"));
  cond.CmdCond()->click();
  EXPECT_TRUE(picked->shown);
  EXPECT_EQ(cond.TxtCond()->text(), QStringLiteral("002"));
  cond.resize(420, 240);
  Save(cond, "frmSynCond.png");
}

// A project ledger keeps its class: chosen with the kind, stored in cClass,
// shown in the group window and used to resolve the item cells.
TEST_P(ZhDefWindowsTest, AProjectLedgerKeepsItsClass) {
  frmSynDef w(*env, std::nullopt, Names(), {});
  EXPECT_FALSE(w.CboItemClass()->isEnabled());
  // Choosing the project kind also sets a class at once, 在建工程 with code 01, so the definition has
  // one even if the class box is left alone.
  w.ChooseAssType(w.CboAssType()->findText(U("项目核算")));
  EXPECT_TRUE(w.CboItemClass()->isEnabled());
  EXPECT_EQ(w.CboItemClass()->currentText(), U("在建工程"));
  EXPECT_EQ(w.Def().itemClass, QStringLiteral("01"));
  w.ChooseItemClass(w.CboItemClass()->findText(U("现金流量项目")));
  EXPECT_EQ(w.Def().itemClass, QStringLiteral("98"));
  w.ChooseItemClass(w.CboItemClass()->findText(U("在建工程")));
  w.runGroupWindow = [&](frmSynItemDef& g) {
    EXPECT_EQ(g.LblAssMsg()->text(), U("辅助核算：项目核算（项目大类：在建工程）"));
    g.TxtGpName()->setText(U("工程"));
    Choose(g.CboKm(), U("6602 管理费用"));
    TypeRow(g, "660201");
    EXPECT_FALSE(g.Grid()->AcceptText(0, Col::kColAss, U("无此项目")));
    EXPECT_EQ(messages.Texts().last(), U("项目非法！"));
    // An item can be typed by its name: 仓库 becomes code 002 in the cell, while the name goes into
    // the column's name.
    ASSERT_TRUE(g.Grid()->AcceptText(0, Col::kColAss, U("仓库")));
    EXPECT_EQ(g.Grid()->Text(0, Col::kColAss), QStringLiteral("002"));
    EXPECT_EQ(g.Grid()->Text(0, Col::kColName), U("办公费_仓库"));
    EXPECT_TRUE(g.Confirm());
  };
  w.GroupCommand(frmSynDef::kAdd);
  // The sub-column now holds an item code, which has a meaning only within its class, so both the
  // kind and the class are fixed.
  EXPECT_FALSE(w.CboAssType()->isEnabled());
  EXPECT_FALSE(w.CboItemClass()->isEnabled());
  w.TxtName()->setText(U("工程综合"));
  ASSERT_TRUE(w.Confirm());
  // The kind is stored as its text and the class as its code.
  const QStringList stored = {
      conn()
          .Scalar(QStringLiteral("SELECT cAss FROM GL_bMultiGroup WHERE cname = ?"), {U("工程综合")})
          .toString(),
      conn()
          .Scalar(QStringLiteral("SELECT cClass FROM GL_bMultiGroup WHERE cname = ?"), {U("工程综合")})
          .toString()};
  EXPECT_EQ(stored, (QStringList{U("项目核算"), QStringLiteral("01")}));
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Engines, ZhDefWindowsTest, kTestEngines, TestEngineName);
