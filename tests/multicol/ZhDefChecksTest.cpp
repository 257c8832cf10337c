// The limits and messages of the comprehensive definition windows as one
// table: the definition's OK, the list commands, a group's OK with its
// rows, a calculated column's OK.
#include <gtest/gtest.h>

#include <functional>

#include "ZhFixture.h"
#include "multicol/ZhDefChecks.h"

using namespace basSynDL;
using namespace zhtest;

namespace {

// Two groups (5501, 6601) and one calculated column on the first.
SynDef Base() {
  SynDef d;
  d.name = U("综合");
  d.gGroups = {Group(1, "费用", "5501"), Group(2, "收入", "6601")};
  d.gSubCols = {Sub(1, "550101", "办公"), Sub(2, "660101", "产品", false)};
  d.gCalcCols = {Calc(1, "净额")};
  d.gCalcOps = {Operand(1, 1, U("费用借合计"))};
  return d;
}

std::vector<SynGroupRow> Rows(std::initializer_list<SynGroupRow> rows) { return rows; }

struct LimitCase {
  const char* what;
  std::function<std::optional<SynRefusal>(SynDef&)> check;
  const char* message;  // "" for accepted
  int row;
};

TEST(ZhDefChecks, EachWindowRefusesWithItsFirstMessage) {
  const auto group = [](const char* name, const char* code) { return Group(0, name, code); };
  const std::vector<LimitCase> cases = {
      {"a sixth group",
       [](SynDef& d) {
         for (int n = 3; n <= 5; ++n) d.gGroups.push_back(Group(n, "组", "1001"));
         return CanAddGroup(d);
       },
       "您最多只能定义五组栏目！", -1},
      {"a fifth group",
       [](SynDef& d) {
         for (int n = 3; n <= 4; ++n) d.gGroups.push_back(Group(n, "组", "1001"));
         return CanAddGroup(d);
       },
       "", -1},
      {"a removed group frees its place",
       [](SynDef& d) {
         for (int n = 3; n <= 5; ++n) d.gGroups.push_back(Group(n, "组", "1001"));
         d.gGroups[4].bDeleted = true;
         return CanAddGroup(d);
       },
       "", -1},
      {"deleting a group an operand uses", [](SynDef& d) { return CanDeleteGroup(d, 0); },
       "栏目组已在计算栏中使用，不能删除！", -1},
      {"deleting a group no operand uses", [](SynDef& d) { return CanDeleteGroup(d, 1); }, "", -1},
      {"the operand's column removed frees its group",
       [](SynDef& d) {
         d.gCalcCols[0].bDeleted = true;
         return CanDeleteGroup(d, 0);
       },
       "", -1},
      {"an eleventh calculated column",
       [](SynDef& d) {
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
         for (SynGroup& g : d.gGroups) g.bDeleted = true;
         return CanChangeCalc(d);
       },
       "请先定义栏目组！", -1},
      {"a group without rows", [&](SynDef& d) { return CheckSynGroup(d, group("新组", "1002"), -1, {}, 4); },
       "请定义子栏目！", -1},
      {"a row without code",
       [&](SynDef& d) {
         return CheckSynGroup(d, group("新组", "1002"), -1, Rows({{" ", "", "", "甲"}}), 4);
       },
       "科目编码必须输入！", 0},
      {"a row without name",
       [&](SynDef& d) {
         return CheckSynGroup(d, group("新组", "1002"), -1,
                              Rows({{"100201", "", "", "甲"}, {"100202", "", "", ""}}), 4);
       },
       "栏目名称必须输入！", 1},
      {"two rows of one key",
       [&](SynDef& d) {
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
         return CheckSynGroup(d, group("收入", "1002"), -1, Rows({{"100201", "", "", "甲"}}), 4);
       },
       "栏目组名称不能相同！", -1},
      {"a changed group keeps its own name",
       [&](SynDef& d) {
         return CheckSynGroup(d, group("收入", "6601"), 1, Rows({{"660101", "", "", "甲"}}), 4);
       },
       "", -1},
      {"another group's first-level account",
       [&](SynDef& d) {
         return CheckSynGroup(d, group("新组", "550102"), -1, Rows({{"550102", "", "", "甲"}}), 4);
       },
       "栏目组之间的核算科目不能有相同的一级科目！", -1},
      {"a row outside the group's first-level account",
       [&](SynDef& d) {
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
    SynDef d = Base();
    const auto r = c.check(d);
    EXPECT_EQ(r ? r->message : QString(), U(c.message));
    if (r) {
      EXPECT_EQ(r->row, c.row);
    }
  }
}

TEST_P(ZhDbTest, TheDefinitionsOkRefusesItsNameAndClassFaults) {
  SynDef stored = Base();
  SaveSynDef(conn(), stored, {});
  struct Case {
    const char* what;
    const char* typed;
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
    SynDef d = Base();
    c.change(d);
    const auto r = CheckSynDef(conn(), d, U(c.typed), U(c.loaded));
    EXPECT_EQ(r ? r->message : QString(), U(c.message));
  }
}

}  // namespace
