// The project general ledgers' rows: golden rows of each kind of the
// builder over the fixture class, with and without unposted lines; the
// filters; the list fields; the closing rule; the column set per format.
#include <gtest/gtest.h>

#include "XmZzFixture.h"
#include "outside/DbConnection.h"
#include "outside/Money.h"
#include "project/XmFilter.h"
#include "project/XmZzLayout.h"
#include "project/XmZzRows.h"
#include "support/EmptyAccounts.h"
#include "support/LineYear.h"

namespace {

using XmZz::Kind;

// A row as "code name | opening dir amount | debit | credit | closing dir amount".
QString Text(const basGrwl::AuxBalanceRow& r, Kind kind) {
  // The empty list means no list-field values, and false keeps closings on the debit side, so a
  // quantity owed on credit reads negative here. The cells used are 5 and 8 for the opening, 11
  // and 14 for the debit and credit amounts, and 21 and 24 for the closing.
  const QStringList c = XmZz::Cells(r, kind, {}, false, 2);
  // The code and name pair starts at cell 1 for these two kinds and at cell 3 for the others. With
  // the wrong start the text loses its code or name, though the figures would still match.
  const int k = kind == Kind::AccountsOfProject || kind == Kind::ProjectsOfClass ? 1 : 3;
  // The one call with eight strings replaces the markers in a single pass, so a percent sign
  // inside a name is not taken for a marker. An empty amount leaves its separator: a flat closing
  // reads "平 " with the blank kept, and the expected texts below rely on that.
  return QStringLiteral("%1 %2|%3 %4|%5|%6|%7 %8")
      .arg(c[k], c[k + 1], c[5], c[8], c[11], c[14], c[21], c[24]);
}

QStringList Texts(const std::vector<basGrwl::AuxBalanceRow>& rows, Kind kind) {
  QStringList out;
  for (const auto& r : rows) out << Text(r, kind);
  return out;
}

class XmZzTest : public XmZzFixture {
 protected:
  void SetUp() override {
    XmZzFixture::SetUp();
    FixtureYear();
  }
  // January to March of class 01, posted lines alone unless include is set. The account, project,
  // department, category and code list stay empty, so each test sets just the conditions it is
  // about.
  XmZz::Query Q(Kind kind, bool include = false) {
    XmZz::Query q;
    q.kind = kind;
    q.itemClass = QStringLiteral("01");
    q.m1 = 1;
    q.m2 = 3;
    q.include = include;
    return q;
  }
};

// Parent account 1604 has no rows named here; the figures come from the accounts below it. The
// total follows from the three lines: 1,050.00 opening plus 1,000.00 debit gives 2,050.00 closing.
TEST_P(XmZzTest, ProjectsOfAParentAccountTakeInItsSubAccountsAndEndInTheTotal) {
  XmZz::Query q = Q(Kind::ProjectsOfAccount);
  q.account = QStringLiteral("1604");
  const auto rows = XmZz::LoadXmZz(Env(), q);
  EXPECT_EQ(Texts(rows, q.kind),
            (QStringList{"001 办公楼|借 1,000.00|700.00||借 1,700.00", "002 仓库|平 |300.00||借 300.00",
                         "zzzzzzz 道路|借 50.00|||借 50.00", " 合计|借 1,050.00|1,000.00||借 2,050.00"}));
  // The code after "zzzzzz" is a line of its own, the total is marked so.
  EXPECT_EQ(rows[2].kind, basGrwl::AuxRowKind::Line);
  // The kind of a row tells the total from a line. A test on the code would go wrong for project
  // zzzzzzz, which sorts after "zzzzzz".
  EXPECT_EQ(rows[3].kind, basGrwl::AuxRowKind::Total);

  // The unposted lines add 20.00 on the credit side of 001 and 100.00 on the debit side of 002, so
  // the total closes at 1,050.00 + 1,100.00 - 20.00 = 2,130.00.
  q.include = true;
  EXPECT_EQ(
      Texts(XmZz::LoadXmZz(Env(), q), q.kind),
      (QStringList{"001 办公楼|借 1,000.00|700.00|20.00|借 1,680.00", "002 仓库|平 |400.00||借 400.00",
                   "zzzzzzz 道路|借 50.00|||借 50.00", " 合计|借 1,050.00|1,100.00|20.00|借 2,130.00"}));
}

TEST_P(XmZzTest, AnEndAccountAndAProjectListNarrowTheProjects) {
  XmZz::Query q = Q(Kind::ProjectsOfAccount);
  q.account = QStringLiteral("160401");
  // For this kind the codes are projects. ProjectsOfClass takes accounts in the same field, so
  // what the list means depends on the kind.
  q.codes = {QStringLiteral("zzzzzzz")};
  EXPECT_EQ(Texts(XmZz::LoadXmZz(Env(), q), q.kind),
            (QStringList{"zzzzzzz 道路|借 50.00|||借 50.00", " 合计|借 50.00|||借 50.00"}));
  // A long list goes through a key table of the read: the same rows.
  for (int i = 0; i < 1200; ++i) q.codes << QStringLiteral("X%1").arg(i);
  // The list now holds zzzzzzz twice, around 1,200 codes that match no project. The project must
  // still come out as one row with its amount counted once.
  q.codes << QStringLiteral("zzzzzzz");
  EXPECT_EQ(Texts(XmZz::LoadXmZz(Env(), q), q.kind),
            (QStringList{"zzzzzzz 道路|借 50.00|||借 50.00", " 合计|借 50.00|||借 50.00"}));
  EXPECT_TRUE(XmZz::LoadXmZz(Env(), q).size() == 2u) << "a second read makes its own key table";
  // A later start month opens with the months before it.
  q.codes.clear();
  // From February on, January's 500.00 debit moves into the opening: 1,000.00 + 500.00 = 1,500.00.
  // The period keeps 200.00 and the closing stays at 1,700.00, as in the read from January.
  q.m1 = 2;
  EXPECT_EQ(Texts(XmZz::LoadXmZz(Env(), q), q.kind).first(), "001 办公楼|借 1,500.00|200.00||借 1,700.00");
}

TEST_P(XmZzTest, AccountsOfAProjectWithTheCreditSideClosingRule) {
  // With one project set, the rows are its accounts and the total's caption stands in the code
  // cell, hence "合计 " with the blank after it. The debit total is 700.00 + 80.00 = 780.00.
  XmZz::Query q = Q(Kind::AccountsOfProject);
  q.project = QStringLiteral("001");
  const auto rows = XmZz::LoadXmZz(Env(), q);
  EXPECT_EQ(Texts(rows, q.kind), (QStringList{"160401 建筑工程|借 1,000.00|700.00||借 1,700.00",
                                              "2241 其他应付款|平 |80.00|80.00|平 ",
                                              "合计 |借 1,000.00|780.00|80.00|借 1,700.00"}));
  // 2241 keeps a credit balance: its closing of 平 shows the 4 平方米 still
  // owed on the credit side.
  const QSet<QString> credit = XmZz::CreditSideAccounts(conn(), rows);
  ASSERT_TRUE(credit.contains(QStringLiteral("2241")));
  // Cell 22 is the closing quantity. Account 2241 has 4.00 on the credit side and none on the
  // debit side, which is -4.00 counted from the debit and 4.00 once the credit-side flag turns it.
  EXPECT_EQ(XmZz::Cells(rows[1], q.kind, {}, true, 2)[22], QStringLiteral("4.00"));
  EXPECT_EQ(XmZz::Cells(rows[1], q.kind, {}, false, 2)[22], QStringLiteral("-4.00"));
}

TEST_P(XmZzTest, EveryProjectOfADepartmentLeavesOutTheLinesOfItsPersons) {
  // A person's balance on 安装工程 in 工程部: the department's own rows only.
  conn().Execute(
      QStringLiteral(
          "INSERT INTO GL_accass (ccode, citem_class, citem_id, cdept_id, cperson_id, iperiod, "
          "cbegind_c, mb, md, mc, cendd_c, me) VALUES ('160402', '01', '002', '03', '001', 3, '平', 0, ?, "
          "0, '借', ?)"),
      {Money::FromFen(77700), Money::FromFen(77700)});
  // No project is set, so the accounts sum over the projects of the class, and unposted lines
  // count too.
  XmZz::Query q = Q(Kind::AccountsOfProject, true);
  q.dept = QStringLiteral("03");
  // The 777.00 just inserted carries department 03 but also a person, so the department's figure
  // stays at 400.00.
  EXPECT_EQ(Texts(XmZz::LoadXmZz(Env(), q), q.kind),
            (QStringList{"160402 安装工程|平 |400.00||借 400.00", "合计 |平 |400.00||借 400.00"}));
  // Without a department the person's row counts again: 400.00 + 777.00 = 1,177.00. Reading the
  // row by value() gives an empty text instead of a crash if the rows run short.
  q.dept.clear();
  EXPECT_EQ(Texts(XmZz::LoadXmZz(Env(), q), q.kind).value(1), "160402 安装工程|平 |1,177.00||借 1,177.00");
}

TEST_P(XmZzTest, TheDepartmentAndAccountListNarrowTheProjectsOfAClass) {
  struct Case {
    const char* dept;
    QStringList accounts;
    bool include;
    QStringList rows;
  };
  // The first case joins the accounts of each project: 001 has 700.00 on 160401 and 80.00 on 2241,
  // so 780.00. The third keeps 2241 alone, whose equal debit and credit leave a flat closing, and
  // projects without that account drop out.
  const std::vector<Case> cases = {
      {"",
       {},
       false,
       {"001 办公楼|借 1,000.00|780.00|80.00|借 1,700.00", "002 仓库|平 |300.00||借 300.00",
        "zzzzzzz 道路|借 50.00|||借 50.00", " 合计|借 1,050.00|1,080.00|80.00|借 2,050.00"}},
      {"03", {}, true, {"002 仓库|平 |400.00||借 400.00", " 合计|平 |400.00||借 400.00"}},
      {"", {"2241"}, false, {"001 办公楼|平 |80.00|80.00|平 ", " 合计|平 |80.00|80.00|平 "}},
  };
  for (const Case& c : cases) {
    XmZz::Query q = Q(Kind::ProjectsOfClass, c.include);
    q.dept = QString::fromUtf8(c.dept);
    // The account list travels in the codes field, which for this kind filters accounts and not
    // projects.
    q.codes = c.accounts;
    EXPECT_EQ(Texts(XmZz::LoadXmZz(Env(), q), q.kind), c.rows)
        << c.dept << c.accounts.join(',').toStdString();
  }
}

TEST_P(XmZzTest, ProjectsOfACategoryAndTheOtherBuildersKinds) {
  XmZz::Query q = Q(Kind::ProjectsOfCategory);
  q.account = QStringLiteral("1604");
  q.category = QStringLiteral("01");
  // Four rows are the three projects of category 01 and the total.
  EXPECT_EQ(XmZz::LoadXmZz(Env(), q).size(), 4u);
  q.category = QStringLiteral("02");
  // A category without rows still ends in a total, flat and with empty amounts, so callers can
  // count on a last row of that kind even with nothing to sum.
  EXPECT_EQ(Texts(XmZz::LoadXmZz(Env(), q), q.kind), (QStringList{" 合计|平 |||平 "}));
  // These two kinds have builders of their own, and LoadXmZz must refuse them with an error, since
  // an empty ledger would pass for a true answer.
  for (Kind other : {Kind::DeptProjects, Kind::Categories}) {
    q.kind = other;
    EXPECT_THROW(XmZz::LoadXmZz(Env(), q), DbError);
  }
}

TEST_P(XmZzTest, TheInventoryClassReadsItsItemsFromTheInventoryArchive) {
  // The item exists in Inventory alone, so its name in the result shows that class "ch" takes
  // names from there and not from an item table like those of the other classes.
  conn().Execute(QStringLiteral(
      "INSERT INTO Inventory (cInvCode, cInvName, cInvCCode) VALUES ('INV01', '螺纹钢', '01')"));
  conn().Execute(
      QStringLiteral(
          "INSERT INTO GL_accass (ccode, citem_class, citem_id, iperiod, cbegind_c, mb, md, mc, cendd_c, "
          "me) VALUES ('160401', 'ch', 'INV01', 1, '平', 0, ?, 0, '借', ?)"),
      {Money::FromFen(12300), Money::FromFen(12300)});
  XmZz::Query q = Q(Kind::ProjectsOfAccount);
  q.itemClass = QStringLiteral("ch");
  q.account = QStringLiteral("160401");
  q.m2 = 1;  // the one balance row written
  EXPECT_EQ(Texts(XmZz::LoadXmZz(Env(), q), q.kind),
            (QStringList{"INV01 螺纹钢|平 |123.00||借 123.00", " 合计|平 |123.00||借 123.00"}));
  // Without filter rows Codes gives the whole class, here the one inventory item.
  EXPECT_EQ(XmFilter::Codes(conn(), QStringLiteral("ch"), {}), QStringList({"INV01"}));
}

TEST_P(XmZzTest, FilterRowsSelectProjectsWithBoundValues) {
  using XmFilter::Join;
  using XmFilter::Op;
  using XmFilter::Row;
  struct Case {
    std::vector<Row> rows;
    QStringList codes;
  };
  // The budgets behind these answers are 1234.50 for 001, 100.00 for 002 and none for zzzzzzz, so
  // a project without a budget passes neither comparison. In the fifth case the join on the second
  // row links it to the first, and either condition is enough.
  const std::vector<Case> cases = {
      {{}, {"001", "002", "zzzzzzz"}},
      {{{"budget", Op::GreaterEqual, "200"}}, {"001"}},
      {{{"citemname", Op::Contains, "仓"}}, {"002"}},
      {{{"bclose", Op::Equal, "1"}}, {"zzzzzzz"}},
      {{{"budget", Op::Greater, "1000"}, {"citemname", Op::BeginsWith, "道", Join::Or}}, {"001", "zzzzzzz"}},
      // A value with a quote stays a value.
      {{{"citemname", Op::Equal, "x' OR '1'='1"}}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(XmFilter::Codes(conn(), QStringLiteral("01"), c.rows), c.codes);
  // An unknown field and a text that is no number for a numeric field both raise DbError; neither
  // may turn into an empty selection.
  EXPECT_THROW(XmFilter::Codes(conn(), QStringLiteral("01"), {{"nosuch", Op::Equal, "1"}}), DbError);
  EXPECT_THROW(XmFilter::Codes(conn(), QStringLiteral("01"), {{"budget", Op::Equal, "abc"}}), DbError);
  // Saved as items and back.
  const Row r{"citemname", Op::Contains, "a\tb", Join::Or};
  // The tab inside the value and the Or join must both survive the trip through the saved item.
  EXPECT_EQ(XmFilter::FromItem(XmFilter::ToItem(6, r)), r);
}

TEST_P(XmZzTest, ListFieldsShowLogicalsScaleAndTheirTotals) {
  const auto fields = XmZz::LoadListFields(conn(), QStringLiteral("01"));
  QStringList captions;
  for (const auto& f : fields) captions << f.caption;
  // The order of the fields is the order of the texts that Of and Totals give, so a change here
  // shifts the expected lists below.
  EXPECT_EQ(captions, (QStringList{"是否结算", "所属分类码", "部门", "负责人", "预算", "开工"}));
  const XmZz::ListValues values(conn(), QStringLiteral("01"), fields);
  EXPECT_EQ(values.Of(QStringLiteral("001")), (QStringList{"否", "01", "", "", "1234.50", "是"}));
  EXPECT_EQ(values.Of(QStringLiteral("zzzzzzz")), (QStringList{"是", "01", "", "", "", ""}));
  // An unknown project gives one empty text per field, so a row keeps its column count.
  EXPECT_EQ(values.Of(QStringLiteral("nosuch")), QStringList(6, QString()));
  // The budget is summed, 1234.50 + 100.00 = 1334.50, and a project without one adds nothing.
  // Logicals, codes and names have no total.
  EXPECT_EQ(values.Totals({"001", "002", "zzzzzzz"}), (QStringList{"", "", "", "", "1334.50", ""}));
  EXPECT_EQ(XmZz::GetScaleFormat(2), QStringLiteral(".00"));
  EXPECT_EQ(XmZz::GetScaleFormat(0), QString());
  EXPECT_EQ(XmZz::GetFieldScale(conn(), QStringLiteral("01"), QStringLiteral("budget")), 2);
  EXPECT_EQ(XmZz::GetFieldScale(conn(), QStringLiteral("01"), QStringLiteral("nosuch")), 0);
  // A class without such a table lists nothing.
  EXPECT_TRUE(XmZz::LoadListFields(conn(), QStringLiteral("77")).empty());
}

// The closing rule's sides are read for the accounts the rows show, through
// the chart's key: a chart of 2,000 more accounts on the credit side changes
// neither the answer nor what the read takes of the chart. It once read
// every credit-side account of the chart for a book of a few accounts.
TEST_P(XmZzTest, TheCreditSidesAreReadForTheRowsAccountsOnly) {
  XmZz::Query q = Q(Kind::AccountsOfProject);
  q.project = QStringLiteral("001");
  const auto rows = XmZz::LoadXmZz(Env(), q);
  ASSERT_EQ(rows.size(), 3u);
  const QSet<QString> before = XmZz::CreditSideAccounts(conn(), rows);
  EXPECT_EQ(before, QSet<QString>{QStringLiteral("2241")});
  // The added accounts are then set to the credit side, so a read that took in the whole credit
  // side would return about 2,000 accounts more.
  AddEmptyEndAccounts(conn(), 2000, QStringLiteral("01"));
  conn().Execute(QStringLiteral("UPDATE code SET bproperty = 0 WHERE ccode >= '9001'"));
  // Fresh statistics let the server plan for the table at its new size; a plan made for the small
  // chart could pass over the whole table.
  if (!conn().IsSqlite()) conn().Execute(QStringLiteral("ANALYZE code"));
  QSet<QString> after;
  // ServerRowsRead runs the lambda and counts what it reads, filling the second answer on the way.
  // SQLite skips it, so the branch below makes the read itself and checks the query plan instead.
  const LinesRead read =
      conn().IsSqlite() ? LinesRead{} : ServerRowsRead(conn(), QStringLiteral("code"), [&] {
        after = XmZz::CreditSideAccounts(conn(), rows);
      });
  if (conn().IsSqlite()) {
    after = XmZz::CreditSideAccounts(conn(), rows);
    const CodeRules::SqlPredicate s =
        XmZz::CreditSideSelect(DbDialect::Sqlite, {QStringLiteral("160401"), QStringLiteral("2241")});
    const QString plan = PlanOf(conn(), s.text, s.params);
    EXPECT_TRUE(plan.contains(QStringLiteral("SEARCH code USING INDEX PrimaryKey_code (ccode=?)")))
        << qPrintable(plan);
    EXPECT_FALSE(plan.contains(QStringLiteral("SCAN code"))) << qPrintable(plan);
  } else {
    EXPECT_EQ(read.tablePasses, 0);
    // Two accounts are looked up, so the bound leaves room for index work and still lies far below
    // the 2,000 accounts added.
    EXPECT_LT(read.rows, 20);
  }
  EXPECT_EQ(after, before);
  // More accounts than one statement binds: read in parts, the same answer.
  std::vector<basGrwl::AuxBalanceRow> many(1200);
  for (size_t i = 0; i < many.size(); ++i) many[i].keys = {QStringLiteral("X%1").arg(i)};
  many[700].keys = {QStringLiteral("2241")};
  // The number is padded to two digits, giving 900105, one of the added accounts set to the credit
  // side. It and 2241 stand far apart in the list, so the parts' answers have to be joined.
  many[1100].keys = {QStringLiteral("9001%1").arg(5, 2, 10, QLatin1Char('0'))};
  many.push_back(rows.back());  // the total names no account
  EXPECT_EQ(XmZz::CreditSideAccounts(conn(), many),
            (QSet<QString>{QStringLiteral("2241"), QStringLiteral("900105")}));
}

INSTANTIATE_TEST_SUITE_P(Engines, XmZzTest, kTestEngines, TestEngineName);

// ---- layout (no database) ---------------------------------------------

XmZz::ListField Field(const char* caption, int type, int length = 10) {
  XmZz::ListField f;
  f.caption = QString::fromUtf8(caption);
  f.type = type;
  f.length = length;
  return f;
}

// The shown columns of a layout as "caption/caption" for each visible one.
QStringList Shown(const XmZz::GridLayout& g) {
  QStringList out;
  // A width of zero is how the layout hides a column; the column stays in the list and keeps its
  // index. Equal top and bottom captions are written once.
  for (const auto& c : g.columns)
    if (c.width > 0) out << (c.top == c.bottom ? c.top : c.top + QLatin1Char('/') + c.bottom);
  return out;
}

TEST(XmZzLayoutTest, VisibleColumnsPerFormatWithListAndCumulative) {
  XmZz::LayoutOptions o;
  o.layout = XmZz::Layout::ProjectsOfAccount;
  o.classTitle = QStringLiteral("在建工程");
  o.list = {Field("预算", 1), Field("开工", 2, 1)};
  o.format = QStringLiteral("金额式");
  XmZz::GridLayout g = XmZz::InitXmZzGrid(o);
  // The 27 columns of the bare layout plus two list fields. They take their places even while the
  // list is hidden, so the indexes of the figures do not move when it is shown.
  EXPECT_EQ(g.columns.size(), 29u);
  EXPECT_EQ(g.frozen, 5);
  EXPECT_EQ(Shown(g), (QStringList{"编码", "在建工程", "方向", "期初余额", "本期借方发生", "本期贷方发生",
                                   "方向", "期末余额"}));
  o.showList = true;
  o.cumulative = true;
  g = XmZz::InitXmZzGrid(o);
  EXPECT_EQ(Shown(g), (QStringList{"编码", "在建工程", "预算", "开工", "方向", "期初余额", "本期借方发生",
                                   "本期贷方发生", "累计借方发生", "累计贷方发生", "方向", "期末余额"}));
  // A logical of length 1 is as wide as its caption: 4 bytes.
  EXPECT_EQ(g.columns[6].width, 420);
  EXPECT_EQ(g.columns[5].alignment, 1);
  o.format = QStringLiteral("数量外币式");
  o.cumulative = false;
  o.showList = false;
  g = XmZz::InitXmZzGrid(o);
  // Two key columns, two directions, and quantity, foreign amount and amount for the opening,
  // debit, credit and closing.
  EXPECT_EQ(Shown(g).size(), 2 + 2 + 12);
  // The 2 is the number of list fields before the figures: 6 is the opening quantity, 15 the
  // year's debit quantity, 17 the year's debit amount. A column needs both its format and its
  // switch, so 15 stays out under 金额式 even with cumulative on, while 17 is let in.
  EXPECT_TRUE(XmZz::ColumnAllowed(g, o.format, false, false, 2 + 6));
  EXPECT_FALSE(XmZz::ColumnAllowed(g, o.format, false, false, 2 + 15));
  EXPECT_FALSE(XmZz::ColumnAllowed(g, o.format, false, false, 5));
  EXPECT_TRUE(XmZz::ColumnAllowed(g, o.format, false, true, 5));
  EXPECT_FALSE(XmZz::ColumnAllowed(g, QStringLiteral("金额式"), true, false, 2 + 15));
  EXPECT_TRUE(XmZz::ColumnAllowed(g, QStringLiteral("金额式"), true, false, 2 + 17));
}

TEST(XmZzLayoutTest, SavedWidthsLeaveTheListOutAndZeroYearColumnsComeBackWith累计) {
  XmZz::LayoutOptions o;
  o.layout = XmZz::Layout::ProjectsOfClass;
  o.list = {Field("预算", 1)};
  o.format = QStringLiteral("金额式");
  QList<qint16> widths;
  // The width 999 marks the one list column, at index 5 after the key columns. SavedWidths must
  // take out that one, so the text at the same index afterwards is a 500.
  for (int i = 0; i < 28; ++i) widths << static_cast<qint16>(i == 5 ? 999 : 500);
  const QList<qint16> saved = XmZz::SavedWidths(widths, 1);
  ASSERT_EQ(saved.size(), 27);
  EXPECT_EQ(saved[5], 500);
  QList<qint16> zeroYears = saved;
  // Positions 15 to 20 are the year's six columns. Widths saved while they were hidden are zero,
  // and taking those zeros over would keep them hidden after cumulative is switched on.
  for (int i = 15; i <= 20; ++i) zeroYears[i] = 0;
  // The options hold just the address, so the list has to live until InitXmZzGrid has run.
  o.saved = &zeroYears;
  o.cumulative = true;
  const XmZz::GridLayout g = XmZz::InitXmZzGrid(o);
  EXPECT_EQ(g.columns[1 + 5 + 12].width, 1260);  // the year's debit amount: its default
  EXPECT_EQ(g.columns[1 + 8].width, 500);        // the opening amount: saved
  EXPECT_EQ(g.columns[3].width, 0);              // the layout hides column 3
  EXPECT_EQ(g.columns[1].top, QStringLiteral("项目编码"));
  EXPECT_EQ(XmZz::FormatIndex(QStringLiteral("外币金额式")), 2);
  // An unknown format name falls back to index 0.
  EXPECT_EQ(XmZz::FormatIndex(QStringLiteral("别的")), 0);
}

TEST(XmZzLayoutTest, TheDetailedLayoutHasNoListAndKeepsTheEnglishNameHidden) {
  XmZz::LayoutOptions o;
  o.layout = XmZz::Layout::AccountsOfProject;
  o.list = {Field("预算", 1)};
  o.format = QStringLiteral("外币金额式");
  const XmZz::GridLayout g = XmZz::InitXmZzGrid(o);
  // The list field given in the options is ignored here: 27 columns, not 28, and three frozen
  // ones.
  EXPECT_EQ(g.columns.size(), 27u);
  EXPECT_EQ(g.frozen, 3);
  EXPECT_EQ(Shown(g).mid(0, 3), (QStringList{"科目编码", "科目名称", "方向"}));
  EXPECT_EQ(XmZz::FieldTypes(0).value(6), 7);
  EXPECT_EQ(XmZz::FieldTypes(0).value(7), 5);
  EXPECT_EQ(XmZz::FieldTypes(0).value(5), 10);
}

}  // namespace
