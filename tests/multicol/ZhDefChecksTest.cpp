// The limits and messages of the comprehensive definition windows as one
// table: the definition's OK, the list commands, a group's OK with its
// rows, a calculated column's OK.
#include <gtest/gtest.h>

#include <functional>

#include "ZhFixture.h"
#include "multicol/ZhDefChecks.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"

using namespace basSynDL;
using namespace zhtest;

namespace {

// Two groups (5501, 6601) and one calculated column on the first.
SynDef Base() {
  // Group numbers start at 1 while the checks take vector indexes, so group number 1 is index 0.
  // Sub-columns and operands refer to the number, not the index.
  SynDef d;
  d.name = U("综合");
  d.gGroups = {Group(1, "费用", "5501"), Group(2, "收入", "6601")};
  d.gSubCols = {Sub(1, "550101", "办公"), Sub(2, "660101", "产品", false)};
  d.gCalcCols = {Calc(1, "净额")};
  // The first 1 is the calculated column's number, the second the group's. So 费用 (index 0) is in
  // use from the start and 收入 (index 1) is free, which the deletion cases below rely on.
  d.gCalcOps = {Operand(1, 1, U("费用借合计"))};
  return d;
}

// Names the element type, so the nested braces in the table are read as rows: code, item, user
// value, name.
std::vector<SynGroupRow> Rows(std::initializer_list<SynGroupRow> rows) { return rows; }

// Each check receives its own definition and may change it before it calls the function under
// test.
struct LimitCase {
  const char* what;
  std::function<std::optional<SynRefusal>(SynDef&)> check;
  const char* message;  // "" for accepted
  // Zero-based grid row the refusal points at, or -1 when it concerns no single row. It is
  // compared only when there is a refusal, so in accepted cases it has no effect.
  int row;
};

TEST(ZhDefChecks, EachWindowRefusesWithItsFirstMessage) {
  // The number 0 plays no part in these cases: whether a group is new or changed is told by the
  // index passed to CheckSynGroup, -1 for a new one.
  const auto group = [](const char* name, const char* code) { return Group(0, name, code); };
  const std::vector<LimitCase> cases = {
      {"a sixth group",
       [](SynDef& d) {
         // Base has two groups, so adding numbers 3 to 5 makes five, and the next one is refused.
         // The added groups share a name and an account on purpose: only their count matters here.
         for (int n = 3; n <= 5; ++n) d.gGroups.push_back(Group(n, "组", "1001"));
         return CanAddGroup(d);
       },
       "您最多只能定义五组栏目！", -1},
      {"a fifth group",
       [](SynDef& d) {
         // Stops at four groups, the largest count at which one more is still accepted.
         for (int n = 3; n <= 4; ++n) d.gGroups.push_back(Group(n, "组", "1001"));
         return CanAddGroup(d);
       },
       "", -1},
      {"a removed group frees its place",
       [](SynDef& d) {
         for (int n = 3; n <= 5; ++n) d.gGroups.push_back(Group(n, "组", "1001"));
         // A removed group stays in the vector with its flag set, so the vector holds five entries
         // while only four count.
         d.gGroups[4].bDeleted = true;
         return CanAddGroup(d);
       },
       "", -1},
      {"deleting a group an operand uses", [](SynDef& d) { return CanDeleteGroup(d, 0); },
       "栏目组已在计算栏中使用，不能删除！", -1},
      {"deleting a group no operand uses", [](SynDef& d) { return CanDeleteGroup(d, 1); }, "", -1},
      {"the operand's column removed frees its group",
       [](SynDef& d) {
         // The operand itself remains in gCalcOps; it stops protecting its group because the
         // column that owns it is flagged.
         d.gCalcCols[0].bDeleted = true;
         return CanDeleteGroup(d, 0);
       },
       "", -1},
      {"an eleventh calculated column",
       [](SynDef& d) {
         // Numbers 2 to 10 join the one column of Base to make ten, the limit.
         for (int n = 2; n <= 10; ++n) d.gCalcCols.push_back(Calc(n, "栏"));
         return CanAddCalc(d);
       },
       "您最多只能定义十组计算栏！", -1},
      {"a calculated column without groups",
       [](SynDef& d) {
         d.gGroups.clear();
         return CanAddCalc(d);
       },
       "请先定义栏目组！", -1},
      {"changing a calculated column without groups",
       [](SynDef& d) {
         // Groups that are all flagged count as no groups, the same as the emptied vector in the
         // case before.
         for (SynGroup& g : d.gGroups) g.bDeleted = true;
         return CanChangeCalc(d);
       },
       "请先定义栏目组！", -1},
      {"a group without rows", [&](SynDef& d) { return CheckSynGroup(d, group("新组", "1002"), -1, {}, 4); },
       "请定义子栏目！", -1},
      {"a row without code",
       [&](SynDef& d) {
         // A code of one blank counts as empty. The name is filled in, so only the code can be
         // refused.
         return CheckSynGroup(d, group("新组", "1002"), -1, Rows({{" ", "", "", "甲"}}), 4);
       },
       "科目编码必须输入！", 0},
      {"a row without name",
       [&](SynDef& d) {
         // The first row is complete, so the refusal must carry index 1 and not simply the first
         // row.
         return CheckSynGroup(d, group("新组", "1002"), -1,
                              Rows({{"100201", "", "", "甲"}, {"100202", "", "", ""}}), 4);
       },
       "栏目名称必须输入！", 1},
      {"two rows of one key",
       [&](SynDef& d) {
         // A trailing blank does not make a different key. The names differ, so the name rule
         // cannot be what refuses, and the later row of the pair is the one reported.
         return CheckSynGroup(d, group("新组", "1002"), -1,
                              Rows({{"100201", "D1", "", "甲"}, {"100201 ", "D1", "", "乙"}}), 4);
       },
       "科目+辅助项+自定义项不能重复！", 1},
      {"two rows of one name",
       [&](SynDef& d) {
         return CheckSynGroup(d, group("新组", "1002"), -1,
                              Rows({{"100201", "", "", "甲"}, {"100202", "", "", "甲"}}), 4);
       },
       "栏目名称不能相同！", 1},
      {"a group without name",
       [&](SynDef& d) {
         return CheckSynGroup(d, group(" ", "1002"), -1, Rows({{"100201", "", "", "甲"}}), 4);
       },
       "栏目组名称不能为空！", -1},
      {"another group's name",
       [&](SynDef& d) {
         // With index -1 the name is compared with all groups, 收入 among them; the changed group in
         // the next case passes its own index instead.
         return CheckSynGroup(d, group("收入", "1002"), -1, Rows({{"100201", "", "", "甲"}}), 4);
       },
       "栏目组名称不能相同！", -1},
      {"a changed group keeps its own name",
       [&](SynDef& d) {
         // Index 1 is 收入 itself, so it is left out of both comparisons. Otherwise its own name and
         // its own first-level account 6601 would refuse every change to it.
         return CheckSynGroup(d, group("收入", "6601"), 1, Rows({{"660101", "", "", "甲"}}), 4);
       },
       "", -1},
      {"another group's first-level account",
       [&](SynDef& d) {
         // 550102 is not a group's account as it stands, but with the length 4 it is cut to 5501,
         // which 费用 already holds.
         return CheckSynGroup(d, group("新组", "550102"), -1, Rows({{"550102", "", "", "甲"}}), 4);
       },
       "栏目组之间的核算科目不能有相同的一级科目！", -1},
      {"a row outside the group's first-level account",
       [&](SynDef& d) {
         // 1001 has the same length as 1002 but another first-level account, so the second row is
         // refused.
         return CheckSynGroup(d, group("新组", "1002"), -1,
                              Rows({{"100201", "", "", "甲"}, {"1001", "", "", "乙"}}), 4);
       },
       "栏目科目必须是核算科目的下级或同级科目！", 1},
      {"a row on the group's own account",
       [&](SynDef& d) {
         return CheckSynGroup(d, group("新组", "1002"), -1, Rows({{"1002", "", "", "甲"}}), 4);
       },
       "", -1},
      {"a calculated column without name", [](SynDef& d) { return CheckSynCalc(d, U(" "), -1, U("+")); },
       "计算栏名称不能为空！", -1},
      {"another calculated column's name", [](SynDef& d) { return CheckSynCalc(d, U("净额"), -1, U("+")); },
       "计算栏名称不能重复！", -1},
      {"a changed column keeps its name", [](SynDef& d) { return CheckSynCalc(d, U("净额"), 0, U("+")); }, "",
       -1},
      {"one operand alone", [](SynDef& d) { return CheckSynCalc(d, U("比率"), -1, U("")); },
       "至少要有一个计算公式！", -1},
  };
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new definition for each case, because the checks add to it and flag parts of it.
    SynDef d = Base();
    const auto r = c.check(d);
    // An accepted case gives an empty text, so one comparison catches both a missing refusal and
    // an unexpected one.
    EXPECT_EQ(r ? r->message : QString(), U(c.message));
    if (r) {
      EXPECT_EQ(r->row, c.row);
    }
  }
}

TEST_P(ZhDbTest, TheDefinitionsOkRefusesItsNameAndClassFaults) {
  SynDef stored = Base();
  // Puts 综合 into the database, so that the typed names below have a stored one to clash with.
  SaveSynDef(conn(), stored, {});
  struct Case {
    const char* what;
    const char* typed;
    // The name the definition was opened under, empty for a new one. It is what lets 综合 keep its
    // name in one case and be refused in another.
    const char* loaded;
    std::function<void(SynDef&)> change;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"no name", "  ", "", [](SynDef&) {}, "多栏账名称不能为空！"},
      {"a new definition with a stored name", "综合", "", [](SynDef&) {}, "多栏账名称重复！"},
      {"kept under its own name", "综合", "综合", [](SynDef&) {}, ""},
      // Stored trimmed, a blank after a stored name names it again: taken
      // as typed it passed here and failed on the table's key when saved.
      {"a stored name with a blank", "综合 ", "", [](SynDef&) {}, "多栏账名称重复！"},
      {"a project kind without class", "新", "", [](SynDef& d) { d.ass = SynAss::Project; },
       "请定义项目大类！"},
      {"no group left", "新", "",
       [](SynDef& d) {
         for (SynGroup& g : d.gGroups) g.bDeleted = true;
       },
       "您至少定义一个栏目组！"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The definition's own name stays 综合 in all cases. Those typed as 新 get past the name check,
    // so it is the typed name that is judged.
    SynDef d = Base();
    c.change(d);
    const auto r = CheckSynDef(conn(), d, U(c.typed), U(c.loaded));
    EXPECT_EQ(r ? r->message : QString(), U(c.message));
  }
}

// What calculated columns offer and use: the operand texts in group order
// with names cut to 40 display bytes, the group of an operand when one
// group's name begins another's, and the columns and groups they protect.
TEST(ZhDefChecks, OperandsNameTheirGroupsAndProtectWhatTheyUse) {
  SynDef d = Base();
  // 费用 is the beginning of 费用明细, which makes the group of an operand text ambiguous by prefix
  // alone.
  d.gGroups.push_back(Group(3, "费用明细", "1002"));
  const QString wide = U("一二三四五六七八九十一二三四五六七八九十");  // 40 bytes
  d.gSubCols.push_back(Sub(3, "100201", "x"));
  // Base has two sub-columns, so index 2 is the one just added.
  d.gSubCols[2].cNames = wide;
  // 收入 is removed, so neither its sub-column nor its totals may appear among the texts.
  d.gGroups[1].bDeleted = true;
  const QStringList texts = SynOperandTexts(d);
  EXPECT_EQ(texts, (QStringList{U("费用_办公"), U("费用借合计"), U("费用贷合计"), U("费用余额"),
                                U("费用明细_一二三四五六七八九十一二三四五"), U("费用明细借合计"),
                                U("费用明细贷合计"), U("费用明细余额")}));
  // 费用明细_ takes 9 bytes and leaves 31, room for 15 wide characters of 2 bytes each. That gives 39,
  // since a sixteenth would reach 41 and a character is not split.
  EXPECT_EQ(LedgerEnv::TextWidth(texts[4]), 39);
  // 费用 comes first and begins 费用明细's operands too.
  EXPECT_EQ(SynOperandGroup(d, U("费用明细余额")), 1);
  // 0 means no group, which cannot collide with a real one here because the numbers start at 1. A
  // removed group's operand gets it too.
  EXPECT_EQ(SynOperandGroup(d, U("收入借合计")), 0);
  EXPECT_EQ(SynOperandGroup(d, U("无此组")), 0);

  SynDef used = Base();
  // Uses one sub-column of 收入 by name, unlike the operand from Base, which uses a total of 费用.
  used.gCalcOps.push_back(Operand(1, 2, U("收入_产品")));
  EXPECT_TRUE(SynGroupInUse(used, 0));
  EXPECT_TRUE(SynGroupInUse(used, 1));
  EXPECT_TRUE(SynColumnInUse(used, 1, U("产品")));
  // The name must match whole: 产品 is in use, but 产品二, which only begins with it, is not.
  EXPECT_FALSE(SynColumnInUse(used, 1, U("产品二")));
  EXPECT_FALSE(SynColumnInUse(used, 0, U("办公")));  // 费用 is used by its total only
  // Both operands stay in the list; flagging their column alone frees the group and the
  // sub-column.
  used.gCalcCols[0].bDeleted = true;
  EXPECT_FALSE(SynGroupInUse(used, 1));
  EXPECT_FALSE(SynColumnInUse(used, 1, U("产品")));
}

// The row check when the cursor leaves a row compares it with every other
// row, those after it included.
TEST(ZhDefChecks, ALeftRowIsCheckedAgainstEveryOtherRow) {
  // Rows 0 and 2 share a key, since the blank after 01 does not count, and rows 1 and 3 share the
  // name 乙 in the same way. Row 4 has a blank name.
  const std::vector<SynGroupRow> rows = {{U("100201"), U("01"), U(""), U("甲")},
                                         {U("100202"), U(""), U(""), U("乙")},
                                         {U("100201"), U("01 "), U(""), U("丙")},
                                         {U("100203"), U(""), U(""), U("乙 ")},
                                         {U("100204"), U(""), U(""), U(" ")}};
  struct Case {
    int row;
    const char* message;
    SynRefusal::Focus focus;
  };
  // Rows 0 and 1 are the earlier ones of their pairs, so their duplicates are found only if the
  // check also looks forward. The reported row is the one left, not its double.
  for (const Case& c : {Case{0, "科目+辅助项+自定义项不能重复！", SynRefusal::Focus::Grid},
                        Case{1, "栏目名称不能相同！", SynRefusal::Focus::GridName},
                        Case{4, "栏目名称必须输入！", SynRefusal::Focus::GridName}}) {
    SCOPED_TRACE(c.row);
    const auto r = CheckSynGroupRow(rows, c.row);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->message, U(c.message));
    EXPECT_EQ(r->focus, c.focus);
    EXPECT_EQ(r->row, c.row);
  }
  // The same first row passes once its double is no longer in the list.
  EXPECT_FALSE(CheckSynGroupRow({rows[0], rows[1]}, 0).has_value());
}

// The cells of a group's grid as they are typed, on the chart of 6602 管理费用
// with its two department accounts, the set's departments and persons.
TEST_P(ZhDbTest, AGroupsCellsResolveTheirCodesAndBuildTheColumnName) {
  // 0301 makes 03 a department with a sub-department, so 03 can be refused as not being a leaf
  // while 0301 is accepted.
  set->withDepartment(QStringLiteral("03"), U("销售部")).withDepartment(QStringLiteral("0301"), U("一组"));
  struct Case {
    const char* what;
    SynAss ass;
    // Which cell of the row was just typed. That cell is resolved and judged; the others supply
    // the parts of the rebuilt name.
    SynCell cell;
    SynGroupRow row;
    const char* message;  // "" when accepted
    const char* stored;   // the cell's text
    const char* name;     // the column's rebuilt name, "-" when it stays
  };
  // A rebuilt name joins the account's name, the item's name and the user value with underscores
  // and leaves out empty parts: 660201, 财务部 and A1 give 办公费_财务部_A1. Codes and names are both
  // accepted as input, but the code is what gets stored.
  const std::vector<Case> cases = {
      {"an account by code",
       SynAss::None,
       SynCell::Code,
       {U("660201"), U(""), U(""), U("")},
       "",
       "660201",
       "办公费"},
      {"an account by name",
       SynAss::None,
       SynCell::Code,
       {U("差旅费"), U(""), U(""), U("")},
       "",
       "660202",
       "差旅费"},
      {"the group's own account",
       SynAss::None,
       SynCell::Code,
       {U("6602"), U(""), U(""), U("")},
       "",
       "6602",
       "管理费用"},
      {"no account",
       SynAss::None,
       SynCell::Code,
       {U(" "), U(""), U(""), U("")},
       "科目编码必须输入！",
       "",
       "-"},
      {"an unknown account",
       SynAss::None,
       SynCell::Code,
       {U("9999"), U(""), U(""), U("")},
       "科目编码输入错误！",
       "",
       "-"},
      {"another first-level account",
       SynAss::None,
       SynCell::Code,
       {U("1001"), U(""), U(""), U("")},
       "栏目科目必须是核算科目的下级或同级科目！",
       "",
       "-"},
      {"an account with a user value",
       SynAss::None,
       SynCell::Code,
       {U("660201"), U(""), U("A1 "), U("")},
       "",
       "660201",
       "办公费_A1"},
      {"an item typed without a kind keeps the name",
       SynAss::None,
       SynCell::Code,
       {U("660201"), U("01"), U(""), U("旧名")},
       "",
       "660201",
       "-"},
      {"a department by name",
       SynAss::Dept,
       SynCell::Ass,
       {U("660201"), U("财务部"), U("A1"), U("")},
       "",
       "02",
       "办公费_财务部_A1"},
      {"an unknown department",
       SynAss::Dept,
       SynCell::Ass,
       {U("660201"), U("99"), U(""), U("")},
       "部门非法！",
       "",
       "-"},
      {"a department with sub-departments",
       SynAss::Dept,
       SynCell::Ass,
       {U("660201"), U("03"), U(""), U("")},
       "必须输入末级部门！",
       "",
       "-"},
      {"a leaf department",
       SynAss::Dept,
       SynCell::Ass,
       {U("660201"), U("0301"), U(""), U("")},
       "",
       "0301",
       "办公费_一组"},
      {"no item", SynAss::Dept, SynCell::Ass, {U("660201"), U(""), U(""), U("x")}, "", "", "办公费"},
      {"an account after its department",
       SynAss::Dept,
       SynCell::Code,
       {U("660202"), U("01"), U(""), U("")},
       "",
       "660202",
       "差旅费_行政部"},
      {"a person",
       SynAss::Person,
       SynCell::Ass,
       {U("660201"), U("李四"), U(""), U("")},
       "",
       "002",
       "办公费_李四"},
      {"an unknown person",
       SynAss::Person,
       SynCell::Ass,
       {U("660201"), U("王五"), U(""), U("")},
       "个人非法！",
       "",
       "-"},
      {"a customer",
       SynAss::Customer,
       SynCell::Ass,
       {U("660201"), U("001"), U(""), U("")},
       "",
       "001",
       "办公费_北京宏远商贸有限公司"},
      {"an unknown customer",
       SynAss::Customer,
       SynCell::Ass,
       {U("660201"), U("009"), U(""), U("")},
       "客户非法！",
       "",
       "-"},
      {"an unknown supplier",
       SynAss::Supplier,
       SynCell::Ass,
       {U("660201"), U("009"), U(""), U("")},
       "供应商非法！",
       "",
       "-"},
      {"a user value is not checked",
       SynAss::Dept,
       SynCell::Def,
       {U("660201"), U("01"), U("任意值"), U("")},
       "",
       "任意值",
       "办公费_行政部_任意值"},
      {"a name typed", SynAss::None, SynCell::Name, {U("660201"), U(""), U(""), U("自拟")}, "", "自拟", "-"},
      {"no name",
       SynAss::None,
       SynCell::Name,
       {U("660201"), U(""), U(""), U("  ")},
       "栏目名称必须输入！",
       "",
       "-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SynDef d;
    d.ass = c.ass;
    // 6602 is the group's account, so codes on it or below it are accepted, and 1001, though it is
    // in the chart, is refused.
    const SynCellOutcome out = CheckSynCell(*env, d, QStringLiteral("6602"), c.cell, c.row);
    EXPECT_EQ(out.refusal ? out.refusal->message : QString(), U(c.message));
    // A refused cell has no text or name to compare, so the last two fields of those cases are
    // never read.
    if (out.refusal) continue;
    EXPECT_EQ(out.text, U(c.stored));
    // "-" stands for an outcome without a name, which differs from an empty name: the column then
    // keeps the name it has.
    EXPECT_EQ(out.columnName.value_or(QStringLiteral("-")), U(c.name));
  }
}

// The values of a user item for its reference: those containing the typed
// text taken literally, else all of them.
TEST_P(ZhDbTest, AUserItemsValuesAreFilteredByTheTypedText) {
  for (const char* v : {"合同A", "合同B", "50%预付", "其他"})
    conn().Execute(QStringLiteral("INSERT INTO UserDefine (cID, cValue) VALUES ('07', ?)"), {U(v)});
  // A value of another item that also contains 合同. It must show up neither in the filtered list
  // nor in the count of 4.
  conn().Execute(QStringLiteral("INSERT INTO UserDefine (cID, cValue) VALUES ('08', ?)"), {U("合同C")});
  const auto values = [this](const char* typed) {
    QStringList out;
    for (auto rs = SynUserValues(conn(), QStringLiteral("07"), U(typed)); !rs->Eof(); rs->MoveNext())
      out << rs->Text(QStringLiteral("cValue"));
    // Sorted here so that the comparison does not depend on the order in which the database
    // returns the rows.
    out.sort();
    return out;
  };
  EXPECT_EQ(values(" 合同 "), (QStringList{U("合同A"), U("合同B")}));
  // As a LIKE wildcard % would match all four values; taken literally it matches only the one that
  // contains it.
  EXPECT_EQ(values("%"), QStringList{U("50%预付")});
  // Text that matches nothing brings back the whole list of item 07, the same as no text at all.
  EXPECT_EQ(values("无此值").size(), 4);
  EXPECT_EQ(values("").size(), 4);
}

TEST_P(ZhDbTest, ADefinitionNeedsAChartOfAccounts) {
  // The test set comes with a chart, so this passes first and shows that the refusal below is
  // caused by the emptied table.
  EXPECT_FALSE(CanDefine(conn()).has_value());
  conn().Execute(QStringLiteral("DELETE FROM code"));
  const auto r = CanDefine(conn());
  EXPECT_EQ(r ? r->message : QString(), U("没有定义会计科目，不能定义综合多栏账！"));
}

}  // namespace
