// 部门项目总账's window over the fixture year: both views with their subtotals
// and one total, the columns a format shows, the drill's opener with the
// conditions in the dialog, 明细 to 部门项目明细账, the refusals of 确定 and the
// closing sign rule of a credit-side account; a screenshot for review.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "XmBmZzFixture.h"
#include "bookframe/LedgerWindows.h"
#include "outside/EngineReporter.h"
#include "outside/ui/ReVivo.h"
#include "project/XmBmZz.h"
#include "project/XmDrill.h"
#include "project/XmFilter.h"
#include "project/XmFlZz.h"
#include "project/XmZzLayout.h"
#include "project/XmZzRows.h"
#include "project/ui/XmFilterRows.h"
#include "project/ui/frmXmBmZZ.h"
#include "project/ui/frmXmBmZZCon.h"
#include "project/ui/frmXmBmZZOpen.h"
#include "support/GridText.h"
#include "support/TestPaths.h"

namespace {

using gridtext::Artifact;

// The grid's data rows as shown, visible columns only, "|" between cells,
// one row a line.
std::string Shown(const ReVivo* g) {
  QStringList out;
  for (int r = g->FixedRows(); r < g->Rows(); ++r) {
    QStringList cells;
    // A column hidden by zero width drops out of the text, so a cell's place here is not its grid
    // column. In the money format without list fields the first cell is column 2, the second
    // column 4 and the third column 5.
    for (int c = 0; c < g->Cols(); ++c)
      if (g->ColWidth(c) > 0) cells << g->ShownText(r, c).trimmed();
    out << cells.join(QLatin1Char('|'));
  }
  return out.join(QLatin1Char('\n')).toStdString();
}

std::string Lines(const QStringList& lines) { return lines.join(QLatin1Char('\n')).toStdString(); }

class XmBmZzWindowTest : public XmBmZzFixture {
 protected:
  void SetUp() override {
    XmBmZzFixture::SetUp();
    // A skip raised in the base SetUp returns from that function alone and control comes back
    // here. Without this check FixtureYear would go on to fill a database for an engine that is
    // being skipped.
    if (IsSkipped()) return;
    FixtureYear();
  }
  // Months 2 to 3 of the parent account 5001, with no department or project chosen, so nothing is
  // narrowed. Unposted lines are included, which adds the 40.00 of 财务部 on 仓库 and brings the total
  // closing to 1,490.00 instead of 1,450.00.
  mdlXmZ::XmBmZzCond Cond() {
    mdlXmZ::XmBmZzCond c;
    c.itemClass = QStringLiteral("01");
    c.account = QStringLiteral("5001");
    c.m1 = 2;
    c.m2 = 3;
    c.include = true;
    return c;
  }
  // The windows are handed a pointer to this recorder. As a fixture member it outlives the windows
  // and dialogs that the test bodies hold as locals.
  RecordingReporter reporter_;
};

TEST_P(XmBmZzWindowTest, BothViewsShowTheirSubtotalsAndOneTotalWithoutReadingAgain) {
  frmXmBmZZ w(Env());
  w.SetReporter(&reporter_);
  w.resize(1500, 520);
  // The format decides which columns have a width, and with it the number of cells in the expected
  // lines. 金额式 leaves eight: two names, the opening's direction and amount, debit, credit, and the
  // closing's direction and amount.
  w.StyleCombo()->setCurrentText(QStringLiteral("金额式"));
  ASSERT_TRUE(w.Load(Cond()));
  EXPECT_TRUE(reporter_.said.isEmpty()) << reporter_.said.value(0).text.toStdString();
  // An entry of the account box is the code, a space and the name, so the part before the first
  // space is the code.
  EXPECT_EQ(w.AccountCombo()->currentText().section(QLatin1Char(' '), 0, 0), QStringLiteral("5001"));
  // Zero amounts show as empty cells and a zero balance as 平. 财务部 on 办公楼 opens at 100.00 and is
  // credited 100.00, so its closing is 平 with nothing behind it. The total closes at 1,300.00 +
  // 340.00 - 150.00 = 1,490.00.
  const QStringList byDept{"行政部|办公楼|借|1,200.00||50.00|借|1,150.00",
                           "行政部|仓库|平||300.00||借|300.00",
                           "行政部|部门小计|借|1,200.00|300.00|50.00|借|1,450.00",
                           "财务部|办公楼|借|100.00||100.00|平|",
                           "财务部|仓库|平||40.00||借|40.00",
                           "财务部|部门小计|借|100.00|40.00|100.00|借|40.00",
                           "|合计|借|1,300.00|340.00|150.00|借|1,490.00"};
  w.show();
  QApplication::processEvents();
  EXPECT_EQ(Shown(w.Grid()), Lines(byDept));
  // TestEngineName takes gtest's parameter info, built here from the parameter and an index of 0.
  // The engine's name in the file name keeps one engine's picture from overwriting another's.
  EXPECT_TRUE(w.grab().save(
      Artifact(QStringLiteral("project_xmbmzz_%1.png").arg(TestEngineName({GetParam(), 0}).c_str()))));

  // The other view from the rows in hand: a changed balance is not seen.
  conn().Execute(QStringLiteral("DELETE FROM GL_accass"));
  w.SetQueryType(mdlXmZ::kByProject);
  // The rows now run two lines and a subtotal for 办公楼, the same for 仓库, then the total, so index 2
  // is the first subtotal and index 6 the total. 办公楼 opens at 1,200.00 + 100.00 = 1,300.00 and
  // closes at 1,300.00 - 150.00 = 1,150.00.
  const QStringList shown = QString::fromStdString(Shown(w.Grid())).split(QLatin1Char('\n'));
  ASSERT_EQ(shown.size(), 7);
  EXPECT_EQ(shown[2], QStringLiteral("办公楼|项目小计|借|1,300.00||150.00|借|1,150.00"));
  EXPECT_EQ(shown[6], QStringLiteral("|合计|借|1,300.00|340.00|150.00|借|1,490.00"));
  EXPECT_EQ(w.Grid()->TextMatrix(0, 2), QStringLiteral("项目名称"));
  EXPECT_EQ(w.Grid()->TextMatrix(0, 4), QStringLiteral("部门名称"));

  // 累计 shows the year's columns, read from the rows in hand.
  w.rView2();
  // List columns sit in the grid from column 5 even while hidden and push the later ones right.
  // Column 17 of the plain layout, the year's debit amount, is therefore found at ListCount() +
  // 17.
  EXPECT_GT(w.Grid()->ColWidth(w.ListCount() + 17), 0);
  EXPECT_TRUE(w.Cumulative());
}

// 列示 shows the class's list fields in both views: a line its project's
// values, a subtotal and the total the sums of the summed fields over the
// lines above them (a project on two lines counts twice), the other fields
// empty there.
TEST_P(XmBmZzWindowTest, ListFieldsShowInBothViewsWithTheirSubtotalsAndTotal) {
  // The list fields must be in place before the window loads, because the grid gets a column for
  // each of them whether or not 列示 is on.
  ListFields();
  frmXmBmZZ w(Env());
  w.SetReporter(&reporter_);
  w.resize(1500, 520);
  w.StyleCombo()->setCurrentText(QStringLiteral("金额式"));
  ASSERT_TRUE(w.Load(Cond()));
  const int r = w.ListCount();
  ASSERT_EQ(r, 6) << "the four listed fields of every class, 预算 and 开工";
  // The plain layout has 27 columns; the six list fields make it 33.
  EXPECT_EQ(w.Grid()->Cols(), r + 27);
  QAction* list = w.Tool(QStringLiteral("列示"));
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->isEnabled());
  EXPECT_FALSE(w.ListShown());
  // The cut counts UTF-8 bytes, three to a Chinese character here. Forty bytes reach just past
  // "50.00|", so no character is split, and a list value showing after the project name would
  // already differ.
  EXPECT_EQ(Shown(w.Grid()).substr(0, 40),
            std::string("行政部|办公楼|借|1,200.00||50.00|借|1,150.00").substr(0, 40));
  w.rList();
  EXPECT_TRUE(list->isChecked());
  // The list fields start at column 5, and 预算 is the fifth of them, so it stands in column 9. The
  // width checks further down use that number.
  EXPECT_EQ(w.Grid()->TextMatrix(0, 5 + 4), QStringLiteral("预算"));
  // The department subtotal of 预算 is 1234.50 + 100.00 = 1334.50. The total is 2669.00, twice that,
  // because both projects appear under both departments.
  EXPECT_EQ(Shown(w.Grid()), Lines({"行政部|办公楼|否|01|||1234.50|是|借|1,200.00||50.00|借|1,150.00",
                                    "行政部|仓库|否|01|||100.00|否|平||300.00||借|300.00",
                                    "行政部|部门小计|||||1334.50||借|1,200.00|300.00|50.00|借|1,450.00",
                                    "财务部|办公楼|否|01|||1234.50|是|借|100.00||100.00|平|",
                                    "财务部|仓库|否|01|||100.00|否|平||40.00||借|40.00",
                                    "财务部|部门小计|||||1334.50||借|100.00|40.00|100.00|借|40.00",
                                    "|合计|||||2669.00||借|1,300.00|340.00|150.00|借|1,490.00"}));
  w.show();
  QApplication::processEvents();
  EXPECT_TRUE(w.grab().save(
      Artifact(QStringLiteral("project_xmbmzz_list_%1.png").arg(TestEngineName({GetParam(), 0}).c_str()))));
  // The other view from the rows and list values in hand.
  conn().Execute(QStringLiteral("UPDATE fitemss01 SET budget = 1"));
  // The budgets in the table are now 1, so the old figures below can come only from the values
  // read by Load. Regrouped by project, 办公楼 sums to 2 x 1234.50 = 2469.00 and 仓库 to 200.00, while
  // the total stays 2669.00.
  w.SetQueryType(mdlXmZ::kByProject);
  EXPECT_TRUE(w.ListShown());
  EXPECT_EQ(w.Grid()->TextMatrix(0, 2), QStringLiteral("项目名称"));
  EXPECT_EQ(Shown(w.Grid()), Lines({"办公楼|行政部|否|01|||1234.50|是|借|1,200.00||50.00|借|1,150.00",
                                    "办公楼|财务部|否|01|||1234.50|是|借|100.00||100.00|平|",
                                    "办公楼|项目小计|||||2469.00||借|1,300.00||150.00|借|1,150.00",
                                    "仓库|行政部|否|01|||100.00|否|平||300.00||借|300.00",
                                    "仓库|财务部|否|01|||100.00|否|平||40.00||借|40.00",
                                    "仓库|项目小计|||||200.00||平||340.00||借|340.00",
                                    "|合计|||||2669.00||借|1,300.00|340.00|150.00|借|1,490.00"}));
  // A new format and 累计 keep the list and the rows; 列示 again hides it.
  w.rView2();
  EXPECT_TRUE(w.ListShown());
  EXPECT_GT(w.Grid()->ColWidth(r + 17), 0) << "the year's debit amount";
  EXPECT_GT(w.Grid()->ColWidth(9), 0) << "预算";
  // Two heading rows, then four lines, two subtotals and the total. Switching the format or the
  // list must neither add rows nor lose any.
  EXPECT_EQ(w.Grid()->Rows(), 2 + 7);
  w.rList();
  EXPECT_FALSE(w.ListShown());
  EXPECT_EQ(w.Grid()->ColWidth(9), 0);
  EXPECT_EQ(w.Grid()->Rows(), 2 + 7);
  // The widths are saved without the list columns, for both views.
  w.close();
  QList<qint16> saved;
  ASSERT_TRUE(Env().LoadColWidths(mdlXmZ::kXmBmZZWidths, 0, saved));
  // The six list columns are taken out before saving, so the entries keep the plain numbering and
  // the year's debit amount is entry 17 again, not 23. A class with another number of list fields
  // can then use the same widths.
  EXPECT_EQ(saved.size(), 27);
  EXPECT_GT(saved.value(17), 0) << "the year's debit amount, saved with 累计";
}

// Which columns each format shows, with and without 累计 and 列示, in both
// views: the layout's widths and the column query agree.
TEST_P(XmBmZzWindowTest, TheFormatAndCumulativeDecideTheVisibleColumns) {
  struct Case {
    const char* format;
    bool cumulative;
    bool list;
    QList<int> shown;  // of the columns from 5, without a list field
  };
  // Column 5 is the opening's direction and 21 the closing's. Between and after them come triples
  // of quantity, foreign amount and amount: opening 6 to 8, debit 9 to 11, credit 12 to 14, the
  // year's debit 15 to 17, the year's credit 18 to 20, closing 22 to 24. A list field takes column
  // 5 and moves these up by one, so 金额式's 5, 8, 11 become 6, 9, 12.
  const QList<Case> cases{
      {"金额式", false, false, {5, 8, 11, 14, 21, 24}},
      {"金额式", true, false, {5, 8, 11, 14, 17, 20, 21, 24}},
      {"金额式", false, true, {5, 6, 9, 12, 15, 22, 25}},
      {"数量金额式", false, false, {5, 6, 8, 9, 11, 12, 14, 21, 22, 24}},
      {"外币金额式", false, false, {5, 7, 8, 10, 11, 13, 14, 21, 23, 24}},
      {"数量外币式", true, false, {5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                                   15, 16, 17, 18, 19, 20, 21, 22, 23, 24}},
  };
  XmZz::ListField budget;
  budget.field = QStringLiteral("budget");
  budget.caption = QStringLiteral("预算");
  budget.type = 1;
  budget.length = 12;
  for (const XmZz::Layout view : {XmZz::Layout::DeptByDept, XmZz::Layout::DeptByProject})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.format) + (c.cumulative ? " 累计" : "") + (c.list ? " 列示" : ""));
      XmZz::LayoutOptions o;
      o.layout = view;
      o.format = QString::fromUtf8(c.format);
      o.cumulative = c.cumulative;
      o.showList = c.list;
      if (c.list) o.list = {budget};
      const XmZz::GridLayout g = XmZz::InitXmZzGrid(o);
      ASSERT_EQ(static_cast<int>(g.columns.size()), 27 + (c.list ? 1 : 0));
      EXPECT_EQ(g.frozen, 5);
      QList<int> layout, allowed;
      for (int col = 5; col < static_cast<int>(g.columns.size()); ++col) {
        // The same question is put to two sources: the width the layout gives a column, and
        // ColumnAllowed. Both are compared with the case, so a change to one without the other
        // fails here.
        if (g.columns[static_cast<size_t>(col)].width > 0) layout << col;
        if (XmZz::ColumnAllowed(g, o.format, c.cumulative, c.list, col)) allowed << col;
      }
      EXPECT_EQ(layout, c.shown);
      EXPECT_EQ(allowed, c.shown);
      // The added comparison counts as 0 or 1. With a list field, columns 25 and 26 are looked up
      // as 26 and 27, while 0, 1 and 3 stand before the list and keep their numbers.
      for (int col : {0, 1, 3, 25, 26})
        EXPECT_FALSE(XmZz::ColumnAllowed(g, o.format, c.cumulative, c.list, col + (col > 4 && c.list)));
      EXPECT_TRUE(XmZz::ColumnAllowed(g, o.format, c.cumulative, c.list, 2));
      EXPECT_EQ(g.columns[2].top,
                view == XmZz::Layout::DeptByDept ? QStringLiteral("部门名称") : QStringLiteral("项目名称"));
      EXPECT_EQ(g.columns[4].top,
                view == XmZz::Layout::DeptByDept ? QStringLiteral("项目名称") : QStringLiteral("部门名称"));
    }
}

TEST_P(XmBmZzWindowTest, TheOpenerFillsFromTheDrillAndMingXiCarriesTheConditionsDown) {
  QVariantMap heard;
  // The handler stands in for the detail ledger and keeps the arguments it was opened with. It
  // writes to a local of this test, so it has to be unregistered before the test ends.
  LedgerWindows::Register(QStringLiteral("部门项目明细账"),
                          [&heard](const QVariantMap& a, QObject*) { heard = a; });
  QStringList released;
  const QVariantMap args{{"SelKmCode", "5001"},
                         {"XmClassCode", "01"},
                         {"SelBmCode", "01"},
                         {"m1", 2},
                         {"m2", 3},
                         {"Include", false},
                         {"QueryType", "按项目查"},
                         {"funcId", ""},
                         {"bookFormat", "金额式"}};
  // The last argument is called with the window and does nothing here. With no parent given
  // either, the test owns the window and deletes it at the end.
  frmXmBmZZ* w = project::OpenXmBmZZ(Env(), args, nullptr, [](QWidget*) {});
  ASSERT_NE(w, nullptr);
  w->SetReporter(&reporter_);
  // The second service answers whether a function id may be taken. It has to say yes, or 明细 would
  // be refused before it reached the handler registered above.
  w->SetDrillServices({[](const QString&) { return false; }, [](const QString&) { return true; },
                       [&released](const QString& id) { released << id; }});
  EXPECT_EQ(w->QueryTypeCombo()->currentText(), mdlXmZ::kByProject);
  EXPECT_EQ(w->Format(), QStringLiteral("金额式"));
  EXPECT_EQ(Shown(w->Grid()),
            Lines({"办公楼|行政部|借|1,200.00||50.00|借|1,150.00",
                   "办公楼|项目小计|借|1,200.00||50.00|借|1,150.00", "仓库|行政部|平||300.00||借|300.00",
                   "仓库|项目小计|平||300.00||借|300.00", "|合计|借|1,200.00|300.00|50.00|借|1,450.00"}));
  // 查询 starts from what the drill showed.
  frmXmBmZZCon* con = w->Dialog();
  EXPECT_EQ(con->txtBm->text(), QStringLiteral("行政部"));
  EXPECT_EQ(con->CboKm->currentText().section(QLatin1Char(' '), 0, 0), QStringLiteral("5001"));
  // Month 3 is entry 2, as the month list counts from zero.
  EXPECT_EQ(con->CboMonth2->currentText(), Env().MonthComboItems().value(2));

  w->rDrillMXZ();
  LedgerWindows::Unregister(QStringLiteral("部门项目明细账"));
  EXPECT_EQ(heard.value("SelKmCode").toString(), QStringLiteral("5001"));
  EXPECT_EQ(heard.value("SelBmCode").toString(), QStringLiteral("01"));
  // 5001 has the accounts 500101 and 500102 below it, so it is not an end account.
  EXPECT_EQ(heard.value("FlagEnd_Km").toBool(), false);
  EXPECT_EQ(heard.value("QueryType").toString(), mdlXmZ::kByProject);
  EXPECT_EQ(heard.value("m1").toInt(), 2);
  EXPECT_EQ(heard.value("bookFormat").toString(), QStringLiteral("金额式"));
  // From the balance table: every department, the first view and format.
  w->StyleCombo()->setCurrentIndex(w->StyleCombo()->count() - 1);
  // No QueryType, bookFormat or Include is given. The view and the format must fall back to the
  // first entry although the window still stands on others, and unposted lines stay out.
  const QVariantMap fromTable{
      {"SelKmCode", "5001"},     {"XmClassCode", "01"}, {"SelBmCode", ""}, {"m1", 2}, {"m2", 3},
      {"fromBalanceTable", true}};
  // The window already open is filled again and returned; no second one is made.
  EXPECT_EQ(project::OpenXmBmZZ(Env(), fromTable, nullptr, [](QWidget*) {}), w);
  EXPECT_EQ(w->QueryTypeCombo()->currentText(), mdlXmZ::kByDept);
  EXPECT_EQ(w->StyleCombo()->currentIndex(), 0);
  // 145000 fen are 1,450.00. Department 01 alone closed at the same figure, because 财务部 nets to
  // 0.00 without its unposted line, so it is the emptied department box below that shows the
  // earlier choice is gone.
  EXPECT_EQ(w->Rows(mdlXmZ::XmBmView::ByDept).back().amount.closing, Money::FromFen(145000));
  EXPECT_EQ(con->txtBm->text(), QString());
  w->close();
  delete w;
}

TEST_P(XmBmZzWindowTest, TheConditionsRefuseWithTheirMessages) {
  struct Case {
    const char* cls;
    const char* account;
    const char* dept;
    const char* message;
    int focus;
  };
  // The texts are as the dialog holds them: the class by name, the account as code and name, the
  // department by name. Focus 1 goes with a wrong department and 0 with the other cases. The row
  // with an empty message is the one that passes.
  const QList<Case> cases{
      {"在建工程", "5001 生产成本", "无此部门", "输入有误,请重输!", 1},
      {"", "5001 生产成本", "", "项目大类不能为空.", 0},
      {"在建工程", "", "", "没有所选科目!", 0},
      {"在建工程", "500102 直接人工", "财务部", "", 0},
      {"研发项目", "6602 管理费用", "", "此科目无发生!请重选科目.", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    mdlXmZ::XmBmZzCond out;
    QString name;
    const DeptGeneral::CondCheck r =
        mdlXmZ::CheckXmBmZZ(Env(), QString::fromUtf8(c.cls), QString::fromUtf8(c.account),
                            QString::fromUtf8(c.dept), false, out, &name);
    EXPECT_EQ(r.message, QString::fromUtf8(c.message));
    EXPECT_EQ(r.focus, c.focus);
    // The condition carries codes, while the department's name comes back separately for display.
    if (r.ok) {
      EXPECT_EQ(out.itemClass, QStringLiteral("01"));
      EXPECT_EQ(out.dept, QStringLiteral("02"));
      EXPECT_EQ(name, QStringLiteral("财务部"));
    }
  }
  // The dialog lists the class's accounts of department and project accounting.
  frmXmBmZZCon con(Env());
  con.SetReporter(&reporter_);
  QStringList accounts;
  for (int i = 0; i < con.CboKm->count(); ++i)
    accounts << con.CboKm->itemText(i).section(QLatin1Char(' '), 0, 0);
  EXPECT_EQ(accounts, (QStringList{"5001", "500101", "500102"}));
  // The department may be typed as a code. Confirm puts the name in the box and keeps the code in
  // the condition.
  con.txtBm->setText(QStringLiteral("02"));
  EXPECT_TRUE(con.Confirm());
  EXPECT_EQ(con.txtBm->text(), QStringLiteral("财务部"));
  EXPECT_EQ(con.cond.dept, QStringLiteral("02"));
}

// The filter rows of 部门项目总账条件 narrow the ledger to the projects they
// pass and come back with a saved condition.
TEST_P(XmBmZzWindowTest, TheFilterRowsNarrowTheLedgerAndStayWithASavedCondition) {
  frmXmBmZZCon con(Env());
  con.SetReporter(&reporter_);
  con.CboKm->setCurrentIndex(con.CboKm->findText(QStringLiteral("5001"), Qt::MatchStartsWith));
  // The month boxes count from zero, so entries 1 and 2 are months 2 and 3.
  con.CboMonth1->setCurrentIndex(1);
  con.CboMonth2->setCurrentIndex(2);
  con.chkInclude->setChecked(true);
  con.XmCombos1->SetRow(0, {QStringLiteral("citemname"), XmFilter::Op::Equal, QStringLiteral("无此项目")});
  // An empty project list in the condition means every project, as the check after Clear shows. A
  // filter that passes no project must therefore be refused here; handed on as an empty list it
  // would open the whole ledger.
  EXPECT_FALSE(con.Confirm());
  EXPECT_EQ(reporter_.LastText(), QStringLiteral("没有所选项目!"));
  con.XmCombos1->SetRow(0, {QStringLiteral("citemname"), XmFilter::Op::Equal, QStringLiteral("仓库")});
  ASSERT_TRUE(con.Confirm());
  EXPECT_EQ(con.cond.projects, QStringList({"002"}));
  EXPECT_EQ(con.XmDispStr, QStringList({"002"}));
  EXPECT_TRUE(con.grab().save(
      Artifact(QStringLiteral("project_xmbmzzcon_%1.png").arg(TestEngineName({GetParam(), 0}).c_str()))));
  frmXmBmZZ w(Env());
  w.SetReporter(&reporter_);
  w.StyleCombo()->setCurrentText(QStringLiteral("金额式"));
  ASSERT_TRUE(w.Load(con.cond));
  EXPECT_EQ(Shown(w.Grid()),
            Lines({"行政部|仓库|平||300.00||借|300.00", "行政部|部门小计|平||300.00||借|300.00",
                   "财务部|仓库|平||40.00||借|40.00", "财务部|部门小计|平||40.00||借|40.00",
                   "|合计|平||340.00||借|340.00"}));
  // Saved and read back: the rows return as they were.
  con.Command1[0]->click();
  ASSERT_GE(con.TreeView1->topLevelItemCount(), 1);
  con.XmCombos1->Clear();
  con.OpenCond(con.TreeView1->topLevelItem(con.TreeView1->topLevelItemCount() - 1));
  ASSERT_EQ(con.XmCombos1->Rows().size(), 1u);
  EXPECT_EQ(con.XmCombos1->Rows()[0],
            (XmFilter::Row{QStringLiteral("citemname"), XmFilter::Op::Equal, QStringLiteral("仓库")}));
  // No row: every project again.
  con.XmCombos1->Clear();
  ASSERT_TRUE(con.Confirm());
  EXPECT_TRUE(con.cond.projects.isEmpty());
  // A drill's list leaves no rows of an earlier 查询 behind.
  con.XmCombos1->SetRow(0, {QStringLiteral("citemname"), XmFilter::Op::Equal, QStringLiteral("仓库")});
  mdlXmZ::XmBmZzCond drilled = Cond();
  drilled.projects = {QStringLiteral("001")};
  // The drilled condition names its projects directly, without filter rows. The 仓库 row set just
  // before stands for project 002 and would contradict the 001 now shown.
  con.Show(drilled);
  EXPECT_TRUE(con.XmCombos1->Rows().empty());
  EXPECT_EQ(con.XmDispStr, QStringList({"001"}));
}

// The balance table's 专项 through the router into the registered opener:
// a refused id opens nothing; a granted one opens the ledger filled, holding
// the id until it closes.
TEST_P(XmBmZzWindowTest, TheBalanceTableDrillOpensTheLedgerThroughTheGate) {
  project::RegisterProjectDeptCategoryWindows([this] { return env_.get(); }, [](QWidget*) {});
  Env().State().runMode = QStringLiteral("ZZ");
  QStringList taken, released;
  bool grant = false;
  // The gate holds grant by reference, so setting it to true later changes the answer of this same
  // gate. An id is recorded as taken only when it is granted.
  const mdlDrillDownZzMxz::DrillServices gate{[](const QString&) { return false; },
                                              [&](const QString& id) {
                                                if (grant) taken << id;
                                                return grant;
                                              },
                                              [&](const QString& id) { released << id; }};
  // The drill returns just a result, so the window is looked up among the application's top-level
  // widgets. The cast on the null gives both returns the same type, which the lambda's deduced
  // return type requires.
  auto ledger = [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* l = qobject_cast<frmXmBmZZ*>(w)) return l;
    return static_cast<frmXmBmZZ*>(nullptr);
  };
  EXPECT_EQ(XmDrill::DrillFromBalanceTable(Env(), QStringLiteral("5001"), 2, 3, true, gate, reporter_),
            mdlDrillDownZzMxz::DrillResult::Refused);
  EXPECT_EQ(ledger(), nullptr);
  grant = true;
  EXPECT_EQ(XmDrill::DrillFromBalanceTable(Env(), QStringLiteral("5001"), 2, 3, true, gate, reporter_),
            mdlDrillDownZzMxz::DrillResult::Opened);
  frmXmBmZZ* w = ledger();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(taken, QStringList{"GL120305"});
  EXPECT_EQ(w->HeldFunction(), QStringLiteral("GL120305"));
  // 149000 fen are 1,490.00: the drill's true includes the unposted 40.00, unlike the 1,450.00 of
  // a ledger without it.
  EXPECT_EQ(w->Rows(mdlXmZ::XmBmView::ByDept).back().amount.closing, Money::FromFen(149000));
  EXPECT_TRUE(w->SelBmCode.isEmpty());
  // The same id is handed over again with a releaser of the test's own. The swap itself must not
  // count as a release, since exactly one entry is expected after the close.
  w->HoldFunction(w->HeldFunction(), [&released](const QString& id) { released << id; });
  w->close();
  EXPECT_EQ(released, QStringList{"GL120305"});
  delete w;
  // The registered openers call back into this fixture for its environment, so they must be gone
  // before the fixture is.
  LedgerWindows::Unregister(mdlXmZ::kXmBmZZCaption);
  LedgerWindows::Unregister(mdlXmZ::kXmFLZZCaption);
  LedgerWindows::Unregister(LedgerWindows::kProjectBalanceDrill);
}

// On a credit-side account a level closing shows its quantity and foreign
// amount with the sign turned, its amount as it is; a subtotal shows its
// group's name beside its text.
TEST_P(XmBmZzWindowTest, ALevelClosingOfACreditAccountTurnsItsTwins) {
  // The closing amount stays zero, which makes the balance level, while a quantity of 2 and a
  // foreign amount of 5.00 remain. That is the case in which the credit flag alone decides their
  // sign.
  basGrwl::AuxBalanceRow r;
  r.keys = {"01", "行政部", "001", "办公楼"};
  r.quantity.closing = 2;
  r.foreign.closing = Money::FromFen(500);
  const QStringList credit = XmZz::Cells(r, XmZz::Kind::DeptProjects, {}, true, 2);
  const QStringList debit = XmZz::Cells(r, XmZz::Kind::DeptProjects, {}, false, 2);
  // The four keys fill cells 1 to 4. The closing takes cells 21 to 24: direction, quantity,
  // foreign amount, amount.
  EXPECT_EQ(credit.mid(1, 4), r.keys);
  EXPECT_EQ(credit[21], QStringLiteral("平"));
  EXPECT_TRUE(credit[22].startsWith(QLatin1Char('-'))) << credit[22].toStdString();
  EXPECT_TRUE(credit[23].startsWith(QLatin1Char('-'))) << credit[23].toStdString();
  EXPECT_FALSE(debit[22].startsWith(QLatin1Char('-')));
  EXPECT_EQ(credit[24], debit[24]);
  EXPECT_EQ(credit.size(), 27);
  basGrwl::AuxBalanceRow sub = r;
  sub.kind = basGrwl::AuxRowKind::Subtotal;
  sub.keys = {"01", "行政部", "", ""};
  sub.label = mdlXmZ::kDeptSubtotal;
  const QStringList s = XmZz::Cells(sub, XmZz::Kind::DeptProjects, {"1.00"}, false, 2);
  // A subtotal leaves the code cells empty although its first key is still "01". The department's
  // name stays in cell 2, and the label takes cell 4, where a line has its project's name. The
  // list value goes in at cell 5, making 28 cells.
  EXPECT_EQ(s.mid(0, 6), (QStringList{"", "", "行政部", "", "部门小计", "1.00"}));
  EXPECT_EQ(s.size(), 28);
}

// The whole suite runs once for each engine in kTestEngines.
INSTANTIATE_TEST_SUITE_P(Engines, XmBmZzWindowTest, kTestEngines, TestEngineName);

}  // namespace
