// The formula wizard's terms: every function row composed from its fields,
// reopened from the stored text and composed again unchanged; the refusals
// of each kind of field; a formula continued over several terms.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "TransferDefFixture.h"
#include "periodend/FormulaWizard.h"

using namespace FormulaWizard;

namespace {

// Runs on the base fixture's data set and adds accounts and files of its own; they are built anew
// for every test and engine.
class FormulaWizardTest : public TransferDefTest {
 protected:
  void SetUp() override {
    TransferDefTest::SetUp();
    // A skip raised in the base SetUp returns from that function alone, so it has to be checked
    // here before the data set is used.
    if (IsSkipped()) return;
    // Both accounts combine a project with another auxiliary kind, customer for 1123 and person
    // for 122102, so that terms with two auxiliary places can be composed.
    set->withAccount(QStringLiteral("1123"), QStringLiteral("预付账款"),
                     {.className = QStringLiteral("资产"), .customer = true, .project = true,
                      .projectClass = QStringLiteral("01")})
        .withAccount(QStringLiteral("122102"), QStringLiteral("工程备用金"),
                     {.person = true, .project = true, .projectClass = QStringLiteral("01")});
    ASSERT_TRUE(files.isValid());
    sqlite = files.filePath(QStringLiteral("price.data"));  // no telling extension
    {
      DbConnection db;
      db.Open(QStringLiteral("QSQLITE:") + sqlite);
      // SQLite writes its file header with the first change, so without a table the file would
      // stay empty and could not be told by its contents.
      db.Execute(QStringLiteral("CREATE TABLE t (x INTEGER)"));
      db.Close();
    }
    // The counterpart of the file above: a database's extension on plain text, which has to be
    // refused.
    notSqlite = files.filePath(QStringLiteral("fake.db"));
    QFile fake(notSqlite);
    ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
    fake.write("not a database");
    fake.close();
    sheet = files.filePath(QStringLiteral("sheet.rep"));
    QFile rep(sheet);
    ASSERT_TRUE(rep.open(QIODevice::WriteOnly));
    rep.write("GLSHEET\t1\nSIZE\t1\t1\n1\n");
  }

  // The directory is deleted with the fixture, so the three paths hold for the length of one test.
  QTemporaryDir files;
  QString sqlite, notSqlite, sheet;
};

// Pointers to members let a case name just the fields it fills; the others keep the defaults of
// Args. Texts are decoded as UTF-8, since many are Chinese names.
Args With(std::initializer_list<std::pair<QString Args::*, const char*>> fields, bool totals = false) {
  Args a;
  for (const auto& [member, text] : fields) a.*member = QString::fromUtf8(text);
  a.totals = totals;
  return a;
}

TEST_P(FormulaWizardTest, EachFunctionRowComposesAndRebuildsUnchanged) {
  struct Case {
    int row;
    Args args;
    QString text;
  };
  // The expected text is the argument part without the function's head. Names turn into codes:
  // 库存现金 becomes 1001 and 行政部 becomes 01. An empty place before a filled one keeps its comma, so
  // 660201 with a department but no side gives "(660201,月,,01)". With totals set, an open
  // auxiliary field left empty can become "*": 1123 with an item gives "*,002", without totals
  // ",002". A person given without a department leaves the department empty even with totals.
  const std::vector<Case> cases = {
      {0, With({{&Args::account, "1001"}}), "(1001,月)"},
      {0, With({{&Args::account, "库存现金"}, {&Args::direction, "借"}}), "(1001,月,借)"},
      {1, With({{&Args::account, "100202"}, {&Args::period, "年"}}), "(100202,年)"},
      {5, With({{&Args::account, "1403"}}), "(1403,月)"},
      {7, With({{&Args::account, "1001"}, {&Args::direction, "借"}}), "(1001,月,贷)"},  // fixed side wins
      {12, With({{&Args::account, "1001"}}), "(1001,月,借)"},
      {18, With({{&Args::account, "1001"}, {&Args::direction, "借"}}), "(1001,月)"},  // no side written
      {0, With({{&Args::account, "660201"}, {&Args::dept, "行政部"}}), "(660201,月,,01)"},
      {0, With({{&Args::account, "660201"}}, true), "(660201,月,,*)"},
      {0, With({}), "(,月,)"},
      {0, With({}, true), "(,月,,*)"},
      {18, With({{&Args::dept, "01"}, {&Args::person, "张三"}}), "(,月,01,001)"},
      {3, With({{&Args::account, "1123"}, {&Args::item, "仓库"}}, true), "(1123,月,,*,002)"},
      {3, With({{&Args::account, "1123"}, {&Args::item, "仓库"}}), "(1123,月,,,002)"},
      {3, With({{&Args::account, "1123"}, {&Args::cus, "北京宏远商贸有限公司"}}), "(1123,月,,001)"},
      {3, With({{&Args::account, "1123"}, {&Args::cus, "001"}}, true), "(1123,月,,001,*)"},
      {3, With({{&Args::account, "122101"}}, true), "(122101,月,,*,*)"},
      {3, With({{&Args::account, "122101"}}), "(122101,月)"},
      {3, With({{&Args::account, "122101"}, {&Args::dept, "01"}, {&Args::person, "张三"}}), "(122101,月,,01,001)"},
      {3, With({{&Args::account, "122101"}, {&Args::person, "张三"}}, true), "(122101,月,,,001)"},
      {3, With({{&Args::account, "122102"}, {&Args::item, "办公楼"}}), "(122102,月,,^^^,001)"},
      {21, With({{&Args::table, "t"}, {&Args::expr, "SUM(x)"}}), ""},  // file filled below
      {21, With({{&Args::table, "t"}, {&Args::expr, "x"}, {&Args::cond, "x>1"}}), ""},
      {22, With({{&Args::expr, "3"}, {&Args::cond, "2"}, {&Args::keyword, "年"}, {&Args::keywordValue, "2025"}}), ""},
      {23, With({{&Args::account, "库存现金"}}), "(1001)"},
      {24, With({}), "()"},
      {26, With({}), "()"},
      {29, With({{&Args::constant, "100"}}), "100"},
  };
  // Taken by value because the cases of rows 21 and 22 are completed here with paths that exist
  // only once SetUp has run.
  for (Case c : cases) {
    if (c.row == 21) {
      c.args.file = sqlite;
      c.text = QLatin1Char('(') + sqlite + QLatin1Char(',') + c.args.table + QLatin1Char(',') + c.args.expr +
               (c.args.cond.isEmpty() ? QString() : QLatin1Char(',') + c.args.cond) + QLatin1Char(')');
    }
    if (c.row == 22) {
      c.args.file = sheet;
      // Here expr is the row number and cond the column number. The page number is left out, which
      // leaves the empty place between the two commas.
      c.text = QLatin1Char('(') + sheet + QStringLiteral(",,3,2,年,2025)");
    }
    QString message;
    const QString text = ComposeArgs(*env, c.row, c.args, message);
    EXPECT_EQ(message.toStdString(), "") << c.row << " " << c.text.toStdString();
    EXPECT_EQ(text, c.text) << c.row;
    // Reopened (with or without the operator of a continued formula) and
    // composed again: the same text.
    for (const QString& stored : {text, text + QStringLiteral("*")}) {
      // Texts are compared, not Args, because a field entered as a name is stored as a code and
      // need not come back as it was typed. The trailing "*" must be dropped on reopening: "100*"
      // has to compose to "100" again.
      const Args back = RestoreArgs(*env, c.row, stored);
      EXPECT_EQ(ComposeArgs(*env, c.row, back, message), text) << c.row << " from " << stored.toStdString();
      EXPECT_EQ(message, QString());
    }
  }
}

TEST_P(FormulaWizardTest, ATermIsRefusedWithTheMessageOfItsFirstBadField) {
  // Where several fields are missing, the message shows the order of the checks: row 21 with
  // nothing filled complains of the file, not of the expression. 王五 is refused as a person,
  // whereas 李四 is refused for not belonging to department 01.
  const struct {
    int row;
    Args args;
    const char* message;
  } cases[] = {
      {0, With({{&Args::account, "9999"}}), "科目不合法"},
      {0, With({{&Args::account, "660201"}, {&Args::dept, "99"}}), "部门不合法"},
      {0, With({{&Args::account, "122101"}, {&Args::person, "王五"}}), "职员不合法"},
      {0, With({{&Args::account, "122101"}, {&Args::dept, "01"}, {&Args::person, "李四"}}), "职员不属于该部门"},
      {0, With({{&Args::account, "1122"}, {&Args::cus, "x"}}), "客户不合法"},
      {0, With({{&Args::account, "2202"}, {&Args::sup, "x"}}), "供应商不合法"},
      {0, With({{&Args::account, "1604"}, {&Args::item, "x"}}), "项目不合法"},
      {21, With({}), "通用函数的数据库名称不能为空"},
      {21, With({{&Args::file, "/nonexistent/a.db"}}), "指定的数据库不存在"},
      {22, With({}), "KVO报表函数的文件名称不能为空"},
      {23, With({{&Args::account, "9999"}}), "科目不合法"},
  };
  for (const auto& c : cases) {
    QString message;
    ComposeArgs(*env, c.row, c.args, message);
    EXPECT_EQ(message.toStdString(), c.message) << c.row;
  }
  // Files are told by their contents, whatever their names.
  QString message;
  // One term is mended step by step: with the wrong file the type is refused, and with the right
  // one the check moves on to the empty expression.
  Args ty = With({{&Args::table, "t"}});
  ty.file = notSqlite;
  ComposeArgs(*env, 21, ty, message);
  EXPECT_EQ(message, QStringLiteral("通用函数的数据库类型不对"));
  ty.file = sqlite;
  ComposeArgs(*env, 21, ty, message);
  EXPECT_EQ(message, QStringLiteral("计算表达式不能为空"));
  // A real database is still the wrong type for this row. Once the sheet is accepted, the row
  // number 1 is present and the missing column is reported.
  Args kvo = With({{&Args::expr, "1"}});
  kvo.file = sqlite;
  ComposeArgs(*env, 22, kvo, message);
  EXPECT_EQ(message, QStringLiteral("KVO报表函数的文件类型不对"));
  kvo.file = sheet;
  ComposeArgs(*env, 22, kvo, message);
  EXPECT_EQ(message, QStringLiteral("列号不能为空"));
}

// The flags stand for department, person, customer, supplier and item, in that order. An account
// kept by person opens the department as well: 122102 is set up with person and project, and opens
// the first, second and last. An empty account is expected to give the default OpenFields.
TEST_P(FormulaWizardTest, AuxiliaryFieldsOpenByTheAccountsKind) {
  const struct {
    const char* account;
    OpenFields open;
  } cases[] = {
      {"", {}},
      {"1001", {false, false, false, false, false}},
      {"122101", {true, true, false, false, false}},
      {"122102", {true, true, false, false, true}},
      {"1123", {false, false, true, false, true}},
      {"660201", {true, false, false, false, false}},
  };
  for (const auto& c : cases) EXPECT_EQ(FieldsOf(*env, QString::fromUtf8(c.account)), c.open) << c.account;
}

TEST(FormulaWizardTerms, AreJoinedHeadAfterHeadWithTheirOperators) {
  TermStack terms;
  terms.Reset();
  // Heads and arguments are pushed in turn, and each operator travels at the end of its term's
  // arguments, so the last term has none. The constant's head adds nothing to the joined text,
  // which is why "100" stands bare between "+" and "*".
  terms.PushHead(FunctionAt(0).head);
  terms.PushArgs(QStringLiteral("(1001,月)") + OperatorText(0));
  terms.PushHead(FunctionAt(29).head);
  terms.PushArgs(QStringLiteral("100") + OperatorText(2));
  terms.PushHead(FunctionAt(23).head);
  terms.PushArgs(QStringLiteral("()"));
  EXPECT_EQ(terms.Join(), QStringLiteral("QC(1001,月)+100*JG()"));
  // Rows 6 and 7 share the head FS, so the head alone leads to the first of them; the side in the
  // arguments is needed to reach 7.
  EXPECT_EQ(RowOfHead(QStringLiteral("FS")), 6);
  // A reopened credit movement stays a credit movement.
  EXPECT_EQ(RowOfTerm(QStringLiteral("FS"), QStringLiteral("(1001,月,贷)+")), 7);
  EXPECT_EQ(RowOfTerm(QStringLiteral("WLFS"), QStringLiteral("(,月,借,01)")), 14);
  // For QC the side is an ordinary argument, not part of the row's identity, so a credit side
  // leaves it at row 0.
  EXPECT_EQ(RowOfTerm(QStringLiteral("QC"), QStringLiteral("(1001,月,贷)")), 0);
  EXPECT_EQ(FunctionAt(29).pattern, QStringLiteral(" "));
  EXPECT_TRUE(HelpText(8).startsWith(QStringLiteral("外币借方发生额[WFS()]:\r           取指定科目和期间的外币借方发生额")));
  EXPECT_TRUE(HelpText(0).startsWith(QStringLiteral("期初余额[QC()]: 取指定科目和期间的期初余额")));
}

// The help frame's texts, line by line as the frame shows them, for a row
// of each kind of argument page.
TEST(FormulaWizardHelpTest, EachKindOfFunctionExplainsItselfAndItsArguments) {
  // Lines are parted by a carriage return alone, and the indent depends on the kind of page:
  // eleven spaces for account functions, four for argument lists, three for remarks. A changed
  // width fails the comparison.
  const QString in3(3, QLatin1Char(' ')), in4(4, QLatin1Char(' ')), in11(11, QLatin1Char(' '));
  // Shared by the account functions. Those with longer titles, such as row 16, also break after
  // the colon, while rows 7 and 18 keep the explanation on the title's line.
  const QString tail = QStringLiteral("参数说明：所有参数均可缺省\r") + in11 + QStringLiteral("科目缺省取当前行科目, 月份缺省取结转月份");
  const struct {
    int row;
    QString text;
  } cases[] = {
      {7, QStringLiteral("贷方发生额[FS()]: 取指定科目和期间的贷方发生额\r") + tail},
      {18, QStringLiteral("净发生额[JE()]: 取指定科目和期间的净发生额\r") + tail},
      {16, QStringLiteral("数量累计借方发生额[SLFS()]:\r") + in11 + QStringLiteral("取指定科目和期间的数量累计借方发生额\r") + tail},
      {21, QStringLiteral("通用转账函数[TY()]:\r") + in4 + QStringLiteral("参数说明：\r") + in4 +
               QStringLiteral("[数据库文件名]、[表名]、[计算表达式] 不可缺省\r") + in4 + QStringLiteral("[条件] 可缺省")},
      {22, QStringLiteral("KVO报表取数函数[KVO()]:\r") + in4 + QStringLiteral("参数说明：\r") + in4 +
               QStringLiteral("[KVO模板文件名] 不可缺省、[页号] 可缺省、\r") + in4 + QStringLiteral("[行号]、[列号] 不可缺省")},
      {23, QStringLiteral("取对方科目计算结果[JG()]:\r") + in4 + QStringLiteral("参数说明：\r") + in4 +
               QStringLiteral("[科目编码] 缺省则取对方所有科目的金额之和")},
      {25, QStringLiteral("取对方科目数量计算结果[SJG()]:\r") + in4 + QStringLiteral("参数说明：\r") + in4 +
               QStringLiteral("[科目编码] 缺省则取对方所有科目的数量之和")},
      {26, QStringLiteral("借贷平衡差额公式[CE()]:\r") + in3 + QStringLiteral("说明：\r") + in3 +
               QStringLiteral("取当前转账凭证的借贷(贷借)金额之差")},
      {27, QStringLiteral("外币借贷平衡差额公式[WCE()]:\r") + in3 + QStringLiteral("说明：\r") + in3 +
               QStringLiteral("取当前转账凭证的借贷(贷借)外币之差")},
      {29, QStringLiteral("常数：\r") + in3 + QStringLiteral("说明：\r") + in3 + QStringLiteral("常量或表达式")},
  };
  for (const auto& c : cases) EXPECT_EQ(HelpText(c.row), c.text) << c.row;
}

// Repeats each TEST_P above for every entry of kTestEngines; the plain TESTs on joining and help
// texts use no fixture and run once.
INSTANTIATE_TEST_SUITE_P(Engines, FormulaWizardTest, kTestEngines, TestEngineName);

}  // namespace
