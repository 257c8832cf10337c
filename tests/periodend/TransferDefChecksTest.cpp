// The checks of custom transfer lines (one table of cells and lines with
// their exact messages), parent expansion, the rules of a whole transfer,
// and the structure checks that pair account subtrees.
#include <gtest/gtest.h>

#include "TransferDefFixture.h"
#include "periodend/TransferDefChecks.h"

using namespace TransferDef;

namespace {

// A line in grid order: digest, account, department name/code, person
// name/code, customer, supplier, project (name/code each), direction and
// the three formulas.
QStringList Cells(std::initializer_list<std::pair<int, const char*>> set) {
  QStringList c;
  // The columns are appended empty first, because assigning by index needs an entry that exists; a
  // QStringList does not grow on access.
  for (int i = 0; i < kCustomCols; ++i) c << QString();
  c[kColDigest] = QStringLiteral("结转");
  c[kColDir] = QStringLiteral("借");
  c[kColFormula] = QStringLiteral("QM(1001,月)");
  // Applied after the presets, so a case can replace one or blank it: {kColDir, ""} turns the
  // default 借 into a missing direction.
  for (const auto& [col, text] : set) c[col] = QString::fromUtf8(text);
  return c;
}

// CheckCustomCell gets the line as it stood before the edit and the typed text separately, and may
// rewrite both. The text takes its stored form, and related cells of the line are filled or
// emptied to match.
TEST_P(TransferDefTest, EachCellIsRefusedOrStoredInItsForm) {
  set->withAccount(QStringLiteral("660203"), QStringLiteral("招待费"), {.department = true, .project = true, .projectClass = QStringLiteral("01")});
  struct Case {
    const char* what;
    QStringList cells;
    int col;
    const char* typed;
    const char* message;  // "" when accepted
    const char* stored;   // the cell's text after an accepted check
    int sideCol;          // a cell the check wrote besides (-1 none)
    const char* side;
  };
  // A department and a person that do not belong together are refused from whichever of the two is
  // typed last. A project needs an account first, and may be a category such as 房屋建筑 as well as a
  // single project. On 1001, which has no project class, the typed project is dropped without a
  // message.
  const Case cases[] = {
      {"blank digest", Cells({}), kColDigest, " ", "摘要不能为空", "", -1, ""},
      {"account by name", Cells({}), kColCode, "库存现金", "", "1001", -1, ""},
      {"unknown account", Cells({}), kColCode, "9999", "科目不合法", "", -1, ""},
      {"blank account", Cells({}), kColCode, "", "科目不能为空", "", -1, ""},
      {"customer account empties the others", Cells({{kColDept, "行政部"}, {kColDeptCode, "01"}, {kColFormulaF, "1"}}),
       kColCode, "1122", "", "1122", kColDept, ""},
      {"department by code", Cells({{kColCode, "660201"}}), kColDept, "01", "", "行政部", kColDeptCode, "01"},
      {"unknown department", Cells({}), kColDept, "99", "部门非法", "", -1, ""},
      {"person of another department", Cells({{kColPerson, "李四"}, {kColPersonCode, "002"}}), kColDept, "行政部",
       "当前的个人不属于该部门", "", -1, ""},
      {"department of another person", Cells({{kColDept, "行政部"}, {kColDeptCode, "01"}}), kColPerson, "李四",
       "该个人不属于当前部门", "", -1, ""},
      {"person by name", Cells({}), kColPerson, "张三", "", "张三", kColPersonCode, "001"},
      {"unknown person", Cells({}), kColPerson, "王五", "职员非法", "", -1, ""},
      {"customer by code", Cells({}), kColCus, "002", "", "上海东方电子有限公司", kColCusCode, "002"},
      {"unknown supplier", Cells({}), kColSup, "x", "供应商非法", "", -1, ""},
      {"project without account", Cells({}), kColItem, "办公楼", "请先输入科目", "", -1, ""},
      {"project of the account's class", Cells({{kColCode, "1604"}}), kColItem, "仓库", "", "仓库", kColItemCode, "002"},
      {"project category", Cells({{kColCode, "1604"}}), kColItem, "房屋建筑", "", "房屋建筑", kColItemCode, "01"},
      {"unknown project", Cells({{kColCode, "1604"}}), kColItem, "x", "项目或项目分类非法", "", -1, ""},
      {"project on an account without class", Cells({{kColCode, "1001"}}), kColItem, "仓库", "", "", kColItemCode, ""},
      {"no direction", Cells({}), kColDir, "", "方向没选择", "", -1, ""},
      {"no amount formula", Cells({}), kColFormula, "", "金额公式不能为空", "", -1, ""},
      {"bad amount formula", Cells({}), kColFormula, "QM(1001,13)", "金额公式不合法:", "", -1, ""},
      {"bad foreign formula", Cells({}), kColFormulaF, "1+", "外币公式不合法:", "", -1, ""},
      {"bad quantity formula", Cells({}), kColFormulaS, "XX(1)", "数量公式不合法:", "", -1, ""},
      {"blank foreign formula", Cells({}), kColFormulaF, "", "", "", -1, ""},
  };
  for (const Case& c : cases) {
    // The table is constant and the check writes to what it is given, so line and text are copied
    // for each case.
    QStringList cells = c.cells;
    QString text = QString::fromUtf8(c.typed);
    const QString message = CheckCustomCell(*env, cells, c.col, text);
    const QString want = QString::fromUtf8(c.message);
    // An expected text ending in a colon is a prefix. The check has to append a reason to it,
    // hence the test that the message is longer; the reason's wording is not compared.
    if (want.endsWith(QLatin1Char(':'))) {
      EXPECT_TRUE(message.startsWith(want) && message.size() > want.size()) << c.what << ": " << message.toStdString();
      continue;
    }
    EXPECT_EQ(message, want) << c.what;
    // After a refusal neither the text nor the related cells are compared.
    if (!want.isEmpty()) continue;
    EXPECT_EQ(text, QString::fromUtf8(c.stored)) << c.what;
    // Typing 01 as the department leaves 行政部 in the edited cell and puts 01 in the code cell. For
    // customer account 1122 the related cell is the department, which has to end up empty.
    if (c.sideCol >= 0) EXPECT_EQ(cells[c.sideCol], QString::fromUtf8(c.side)) << c.what;
  }
}

TEST_P(TransferDefTest, TheAccountEmptiesTheCellsItsKindDoesNotUse) {
  QStringList full;
  // Filled with v0, v1 and so on, so an empty cell afterwards can only have been cleared.
  for (int i = 0; i < kCustomCols; ++i) full << QStringLiteral("v%1").arg(i);
  const struct {
    const char* code;
    // Names and codes go in pairs. The person account 122101 keeps the department pair 2, 3 as
    // well as the person pair 4, 5; column 14 is the foreign formula and 15 the quantity formula.
    QList<int> kept;  // of the cells 2..11 and 14, 15
  } cases[] = {
      {"1001", {}},
      {"1122", {6, 7}},
      {"122101", {2, 3, 4, 5}},
      {"660201", {2, 3}},
      {"1604", {10, 11}},
      {"2202", {8, 9}},
      {"1403", {15}},
      {"100202", {14}},
  };
  for (const auto& c : cases) {
    KmInfo km;
    // Stops the test if the account is missing, since the clearing depends on what is read into
    // km.
    ASSERT_TRUE(env->GetKmInfo(QString::fromUtf8(c.code), km)) << c.code;
    QStringList cells = full;
    ClearUnusedCells(cells, km);
    // Digest, account, direction and amount formula (0, 1, 12, 13) are left out, because they do
    // not depend on the kind of account.
    for (int col : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 15})
      EXPECT_EQ(cells[col].isEmpty(), !c.kept.contains(col)) << c.code << " column " << col;
  }
}

TEST_P(TransferDefTest, TheLineCheckAppliesTheDifferenceAndResultRules) {
  // Keeps department and project together, so a line with the department alone is still incomplete
  // for a difference function.
  set->withAccount(QStringLiteral("660203"), QStringLiteral("招待费"),
                   {.department = true, .project = true, .projectClass = QStringLiteral("01")});
  struct Case {
    const char* what;
    QStringList cells;
    const char* message;
    int column;
  };
  // CE is the difference function and JG the result function, recognised in either case. Either
  // may stand in the foreign or quantity formula only if the amount formula has it too. A line
  // that uses one in its amount formula needs an end account with its auxiliary items filled, so
  // 660203 with department 01 but no project is refused at the project cell.
  const Case cases[] = {
      {"a plain line", Cells({{kColCode, "1001"}}), "", 0},
      {"a bad cell first", Cells({{kColCode, "1001"}, {kColDir, ""}}), "方向没选择", kColDir},
      {"CE in the foreign formula only", Cells({{kColCode, "100202"}, {kColFormulaF, "ce()"}}),
       "金额公式没差额函数,外币公式中不能有差额函数", kColFormulaF},
      {"CE in the quantity formula only", Cells({{kColCode, "1403"}, {kColFormulaS, "CE()"}}),
       "金额公式没差额函数,数量公式中不能有差额函数", kColFormulaS},
      {"JG in lower case in the foreign formula", Cells({{kColCode, "100202"}, {kColFormulaF, "jg()"}}),
       "金额公式没结果函数,外币公式中不能有结果函数", kColFormulaF},
      {"JG on a parent", Cells({{kColCode, "1002"}, {kColFormula, "JG()"}}),
       "金额公式有差额函数或结果函数,当前行科目必须是末级", kColCode},
      {"CE on a department-project account without project",
       Cells({{kColCode, "660203"}, {kColDept, "行政部"}, {kColDeptCode, "01"}, {kColFormula, "CE()"}}),
       "差额或结果函数的部门项目科目的项目不能为空", kColItem},
      {"JG on a customer account without customer", Cells({{kColCode, "1122"}, {kColFormula, "JG()"}}),
       "差额或结果函数的客户科目的客户不能为空", kColCus},
      {"JG on a person account without person", Cells({{kColCode, "122101"}, {kColFormula, "JG()"}}),
       "差额或结果函数的个人科目的个人不能为空", kColPerson},
      {"CE on a department account with its department",
       Cells({{kColCode, "660201"}, {kColDept, "行政部"}, {kColDeptCode, "01"}, {kColFormula, "CE()"}}), "", 0},
  };
  for (const Case& c : cases) {
    const LineVerdict v = CheckCustomLine(*env, c.cells);
    EXPECT_EQ(v.message, QString::fromUtf8(c.message)) << c.what;
    // The column means something only with a message; for accepted lines the 0 in the table is not
    // compared.
    if (!v.message.isEmpty()) EXPECT_EQ(v.column, c.column) << c.what;
    // No case offers leaves to choose from, not even JG on the parent 1002, which is refused
    // instead of being expanded.
    EXPECT_TRUE(v.leaves.isEmpty()) << c.what;
  }
}

TEST_P(TransferDefTest, AParentAccountBecomesOneLinePerChosenLeaf) {
  // A third leaf under 1002 without a currency, so the foreign formula has to disappear on both
  // sides of 100202.
  set->withAccount(QStringLiteral("100203"), QStringLiteral("建设银行"), {.bank = true});
  // The parent is given by name, and the check has to resolve it before it can find the leaves.
  const QStringList line = Cells({{kColCode, "银行存款"}, {kColFormulaF, "QM(100202,月)"}});
  const LineVerdict v = CheckCustomLine(*env, line);
  EXPECT_EQ(v.message, QString());
  // A parent is no error: the message stays empty and the leaves come back in code order for the
  // caller to choose from.
  EXPECT_EQ(v.leaves, (QStringList{QStringLiteral("100201"), QStringLiteral("100202"), QStringLiteral("100203")}));
  // All leaves are passed here. The result has one line per leaf passed, with digest, direction
  // and amount formula copied from the parent line.
  const auto lines = ExpandCustomLine(*env, line, v.leaves);
  ASSERT_EQ(lines.size(), 3u);
  for (const QStringList& l : lines) {
    EXPECT_EQ(l[kColDigest], line[kColDigest]);
    EXPECT_EQ(l[kColDir], line[kColDir]);
    EXPECT_EQ(l[kColFormula], line[kColFormula]);
  }
  EXPECT_EQ(lines[1][kColCode], QStringLiteral("100202"));
  // Only the foreign-currency account keeps the foreign formula.
  EXPECT_EQ(lines[0][kColFormulaF], QString());
  EXPECT_EQ(lines[1][kColFormulaF], QStringLiteral("QM(100202,月)"));

  // Marks 1403 as a parent although no account lies under it, so there is nothing to expand to and
  // the line is refused at its account cell.
  set->acc().Execute(QStringLiteral("UPDATE code SET bend = 0 WHERE ccode = '1403'"));
  const LineVerdict none = CheckCustomLine(*env, Cells({{kColCode, "1403"}}));
  EXPECT_EQ(none.message, QStringLiteral("该科目为非末级科目且没有下级科目"));
  EXPECT_EQ(none.column, kColCode);
}

// These rules look across the lines of one transfer and need no accounts, so the test runs without
// an engine.
TEST(CustomTransferRules, OneDifferenceLineAndResultLinesOnItsSide) {
  auto line = [](bool debit, const char* formula) {
    CustomLine l;
    l.debit = debit;
    l.formula = QString::fromUtf8(formula);
    return l;
  };
  // At most one line may hold CE, which is also found inside a longer formula such as "1+ce()". JG
  // lines have to share one side, and CE has to be on that side too. The order of the lines does
  // not matter: the mixed pair is refused with CE first and with JG first.
  const struct {
    const char* what;
    std::vector<CustomLine> lines;
    const char* message;
  } cases[] = {
      {"plain", {line(true, "1"), line(false, "JG()")}, ""},
      {"two CE in any case", {line(true, "CE()"), line(true, "1+ce()")}, "只能定义一个差额函数"},
      {"JG on both sides", {line(true, "JG()"), line(false, "JG()")}, "结果函数必须同是借方或贷方"},
      {"CE debit, JG credit", {line(true, "CE()"), line(false, "JG()")}, "差额函数和结果函数必须同是借方或贷方"},
      {"JG credit, CE debit", {line(false, "JG()"), line(true, "CE()")}, "差额函数和结果函数必须同是借方或贷方"},
      {"CE and JG on one side", {line(false, "JG()"), line(false, "CE()")}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(CheckCustomTransfer(c.lines), QString::fromUtf8(c.message)) << c.what;
}

TEST_P(TransferDefTest, StructureChecksPairSubtreesPositionByPosition) {
  // 660203 becomes a parent with one leaf that keeps persons, which gives it the same shape as
  // 1221 with 122101. The two start at different grades, yet they match because the distance from
  // parent to leaf is the same.
  set->withAccount(QStringLiteral("660203"), QStringLiteral("招待费"), {.department = true})
      .withAccount(QStringLiteral("66020301"), QStringLiteral("业务招待"), {.person = true})
      .withAccount(QStringLiteral("1605"), QStringLiteral("工程物资"),
                   {.className = QStringLiteral("资产"), .project = true, .projectClass = QStringLiteral("98")})
      .withAccount(QStringLiteral("1405"), QStringLiteral("库存商品"), {.className = QStringLiteral("资产"), .measure = QStringLiteral("件")})
      .withAccount(QStringLiteral("6401"), QStringLiteral("主营业务成本"), {.className = QStringLiteral("损益")})
      .withAccount(QStringLiteral("6402"), QStringLiteral("其他业务成本"), {.className = QStringLiteral("损益"), .customer = true})
      .withAccount(QStringLiteral("1407"), QStringLiteral("商品进销差价"), {.className = QStringLiteral("资产")});
  // Gives 6001 the same unit as 1405, for the checks that pair stock with revenue.
  set->acc().Execute(QStringLiteral("UPDATE code SET cmeasure = '件' WHERE ccode = '6001'"));
  // With customers and suppliers kept outside the ledger, those two kinds are not compared, so
  // 1122 can be paired with 1001.
  env->Options().SetCtlStlCust(false);
  env->Options().SetCtlStlProvid(false);
  // Account 1002 has three accounts in its subtree and 1221 two, so they are refused before any
  // leaf is compared. SjXsCheck with false is the planned price: the revenue is left blank and the
  // size message names three accounts, not four. The ban on customers in cost and difference
  // accounts holds even while customers are kept outside the ledger, as 6402 shows.
  const struct {
    const char* what;
    // Wrapping the calls gives checks with different parameters one common type, so they can share
    // a table.
    std::function<QString()> check;
    const char* message;
  } cases[] = {
      {"leaf against leaf", [&] { return CheckDyKm(*env, "1403", "1001"); }, ""},
      {"three against two", [&] { return CheckDyKm(*env, "1002", "1221"); },
       "转出科目 [1002] ,转入科目 [1221] 的科目结构不同"},
      {"grade offset kept", [&] { return CheckDyKm(*env, "1221", "660203"); }, ""},
      {"auxiliary kinds differ", [&] { return CheckDyKm(*env, "660201", "1001"); },
       "末级转出科目 [660201] ,转入科目 [1001] 的科目辅助账类不同"},
      {"customer not compared outside the ledger", [&] { return CheckDyKm(*env, "1122", "1001"); }, ""},
      {"project classes differ", [&] { return CheckDyKm(*env, "1604", "1605"); },
       "末级转出科目 [1604] ,转入科目 [1605] 的项目核算大类不同"},
      {"grades differ", [&] { return CheckDyKm(*env, "660203", "6602"); },
       "转出科目 [660203] ,转入科目 [6602] 的科目结构不同"},
      {"profit pair of leaves", [&] { return CheckSyKm(*env, "6001", "4001", ""); }, ""},
      {"profit pair with a parent", [&] { return CheckSyKm(*env, "6602", "4001", ""); }, "损益科目 [6602] 不是末级"},
      {"profit pair of other kinds", [&] { return CheckSyKm(*env, "6001", "660201", "部门核算"); },
       "损益科目 [6001] 与利润科目 [660201] 核算账类不对应"},
      {"cost of sales", [&] { return XsCheck(*env, "1405", "6001", "6401"); }, ""},
      {"stock without unit", [&] { return XsCheck(*env, "1001", "6001", "6401"); },
       "库存商品科目(1001)必须定义数量核算"},
      {"cost with customers", [&] { return XsCheck(*env, "1405", "6001", "6402"); },
       "商品销售成本科目(6402)不能有往来(客户，供应商，职员)辅助核算"},
      {"cost of sales sizes", [&] { return XsCheck(*env, "1405", "6001", "6602"); },
       "库存商品科目、商品销售收入科目、商品销售成本科目的科目结构不同"},
      {"selling price", [&] { return SjXsCheck(*env, true, "1405", "6001", "6401", "1407"); }, ""},
      {"planned price without revenue", [&] { return SjXsCheck(*env, false, "1405", "", "6401", "1407"); }, ""},
      {"selling price sizes", [&] { return SjXsCheck(*env, false, "1405", "", "6602", "1407"); },
       "库存商品科目，商品销售成本科目，差异科目结构不相同"},
      {"difference with customers", [&] { return SjXsCheck(*env, false, "1405", "", "6401", "6402"); },
       "差异科目的末级科目(6402)不能有往来(客户，供应商，个人)辅助核算"},
      {"department flags differ", [&] { return SjXsCheck(*env, false, "1405", "", "6401", "660201"); },
       "库存商品科目(1405)，商品销售成本科目(6401)，差异科目(660201)的末级科目部门核算性质应相同"},
      {"missing account", [&] { return SjXsCheck(*env, false, "1405", "", "6401", "9999"); }, "科目不存在"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.check().toStdString(), c.message) << c.what;

  // The pair accepted above is refused once customers belong to the ledger, so the result depends
  // on the option and not on the accounts alone.
  env->Options().SetCtlStlCust(true);
  EXPECT_EQ(CheckDyKm(*env, "1122", "1001"), QStringLiteral("末级转出科目 [1122] ,转入科目 [1001] 的科目辅助账类不同"));
}

TEST_P(TransferDefTest, AuxiliaryKindNamesTakeTheCombinedKindsFirst) {
  // Customer and project together have a name of their own, 客户项目, so testing for the customer
  // first would wrongly give 客户往来.
  set->withAccount(QStringLiteral("1123"), QStringLiteral("预付账款"),
                   {.className = QStringLiteral("资产"), .customer = true, .project = true, .projectClass = QStringLiteral("01")});
  const struct {
    const char* code;
    // An account without auxiliary items gives an empty name. 122101 is named after its person,
    // although its lines use a department too.
    const char* name;
  } cases[] = {{"1001", ""}, {"1122", "客户往来"}, {"1123", "客户项目"}, {"122101", "个人往来"},
               {"660201", "部门核算"}, {"1604", "项目核算"}, {"2202", "供应商往来"}};
  for (const auto& c : cases) {
    KmInfo km;
    env->GetKmInfo(QString::fromUtf8(c.code), km);
    EXPECT_EQ(GetFzhsName(km), QString::fromUtf8(c.name)) << c.code;
  }
}

}  // namespace

namespace {

TEST_P(TransferDefTest, ACorrespondingTransferIsCheckedLineByLineBeforeItIsStored) {
  // Builds a definition that is complete except for auxiliary items, so a case differs from a
  // valid one just in what it sets out to test. The list of in accounts may be empty.
  auto def = [](const char* out, std::vector<const char*> ins) {
    CorrDef d;
    d.tranId = QStringLiteral("0001");
    d.digest = QStringLiteral("分摊");
    d.sign = QStringLiteral("转");
    d.out.code = QString::fromUtf8(out);
    for (const char* in : ins) d.ins.push_back(CorrLine{QString::fromUtf8(in), {}, {}, {}, {}, {}, {}, QStringLiteral("1")});
    return d;
  };
  struct Case {
    const char* what;
    CorrDef def;
    const char* message;
    int line;
  };
  CorrDef noNumber = def("1001", {"4001"});
  noNumber.tranId.clear();
  // Filled in steps, and the order counts: bothSides is copied after the out department is set, so
  // it differs from oneSided by its in department alone.
  CorrDef oneSided = def("660201", {"660202"});
  oneSided.out.dept = QStringLiteral("01");
  CorrDef bothSides = oneSided;
  // Department 02 against 01 is accepted: both sides need the same kind of item, not the same
  // value.
  bothSides.ins[0].dept = QStringLiteral("02");
  // The line is the index of the refused in line, so {"4001", ""} gives 1. Faults in the number or
  // the out account, a missing in line, and an accepted definition all give -1. 库存现金 against 1001
  // counts as the same account, so names have to be resolved before the comparison.
  const Case cases[] = {
      {"no number", noNumber, "编号不能为空", -1},
      {"bad out account", def("9999", {"4001"}), "转出科目非法", -1},
      {"no in line", def("1001", {}), "请输入[转入科目]", -1},
      {"empty in account", def("1001", {"4001", ""}), "转入科目不能为空", 1},
      {"same account", def("库存现金", {"1001"}), "转出与转入科目不能相同", 0},
      {"structures differ", def("1002", {"1221"}), "转出科目 [1002] ,转入科目 [1221] 的科目结构不同", 0},
      {"items on one side only", oneSided, "转出、转入辅助项不对应", 0},
      {"items on both sides", bothSides, "", -1},
  };
  // Taken by value, so the check works on a copy and the table stays as written.
  for (Case c : cases) {
    // No case expects 99, so the comparison below also proves that the check sets the line when it
    // accepts the definition.
    int line = 99;
    EXPECT_EQ(CheckCorresponding(*env, c.def, line).toStdString(), c.message) << c.what;
    EXPECT_EQ(line, c.line) << c.what;
  }
}

}  // namespace
