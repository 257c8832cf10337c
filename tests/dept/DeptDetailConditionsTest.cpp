// The condition dialogs' checks of the department detail ledgers: each
// refusal with its exact message, icon and box, and what an accepted
// condition becomes.
#include "DeptDetailFixture.h"
#include "dept/DeptDetailConditions.h"

namespace {

using dept::DeptDetailBook;
using Icon = EngineReporter::Icon;

// Feeds hand-built dialog inputs to dept::CheckDeptDetail and compares what comes back, once for
// each engine in kTestEngines. SetUp writes and posts the fixture year first, because the check
// looks up departments and data in the account set. One test walks a table of inputs, the other
// follows accepted inputs into the query and the names shown.
class DeptDetailConditionsTest : public DeptDetailFixture {
 protected:
  void SetUp() override {
    DeptDetailFixture::SetUp();
    // A skip in the base SetUp returns from that function alone, so DeptYear would still run here
    // without this test.
    if (IsSkipped()) return;
    DeptYear();
  }
};

TEST_P(DeptDetailConditionsTest, EachRefusalSaysWhatIsWrong) {
  struct Case {
    const char* what;
    dept::DeptDetailInput in;
    // Null marks an input that must be accepted; icon and focus are then not compared.
    const char* message;
    Icon icon;
    const char* focus;
  };
  // The outcomes rest on the fixture year. In the upside-down range 销售部 resolves to 03, which is
  // above 01. 660202 has its one line under 03, so the pair with 01 has no data. 660201 has lines
  // of 0301 and 0302 but none of 03 itself, so accepting 03 needs its groups counted.
  const Case cases[] = {
      {"no account", {.book = DeptDetailBook::ByAccount}, "没有所选科目!", Icon::Information, ""},
      {"unknown first department",
       {.book = DeptDetailBook::ByAccount, .accountIndex = 0, .accountText = "660201 办公费", .dept1Text = "09"},
       "部门非法,请重输!", Icon::Information, "txtBm1"},
      {"unknown second department",
       {.book = DeptDetailBook::ByAccount, .accountIndex = 0, .accountText = "660201 办公费", .dept2Text = "市场部"},
       "部门非法,请重输!", Icon::Information, "txtBm2"},
      {"range upside down",
       {.book = DeptDetailBook::ByAccount, .accountIndex = 0, .accountText = "660201 办公费", .dept1Text = "销售部",
        .dept2Text = "01"},
       "部门2编码不应小于部门1编码,请重输!", Icon::Information, "txtBm2"},
      {"account without data",
       {.book = DeptDetailBook::ByAccount, .accountIndex = 0, .accountText = "1604 在建工程"},
       "没有数据!请重选科目.", Icon::Information, ""},
      {"blank department", {.book = DeptDetailBook::ByDept, .deptText = "  "}, "所选部门为空,请重输!", Icon::Error, ""},
      {"unknown department", {.book = DeptDetailBook::ByDept, .deptText = "09"}, "输入有误,请重输!", Icon::Information,
       "txtBm"},
      {"a group of 销售部 is accepted", {.book = DeptDetailBook::ByDept, .deptText = "0301"}, nullptr,
       Icon::Information, ""},
      {"an upper-level department with data in its groups",
       {.book = DeptDetailBook::ThreeColumn, .accountText = "660201 办公费", .deptText = "03"}, nullptr,
       Icon::Information, ""},
      {"blank account", {.book = DeptDetailBook::ThreeColumn, .deptText = "01"}, "科目为空!", Icon::Error, ""},
      {"empty department", {.book = DeptDetailBook::ThreeColumn, .accountText = "660201 办公费"},
       "所选部门为空,请重输!", Icon::Information, ""},
      {"unknown pair department", {.book = DeptDetailBook::ThreeColumn, .accountText = "660201 办公费", .deptText = "x"},
       "输入有误,请重输!", Icon::Information, "txtBm"},
      {"pair without data", {.book = DeptDetailBook::ThreeColumn, .accountText = "660202 差旅费", .deptText = "01"},
       "没有数据!请重输科目或部门.", Icon::Information, ""},
  };
  for (const Case& k : cases) {
    const dept::DeptDetailCheck c = dept::CheckDeptDetail(Env(), k.in);
    if (!k.message) {
      EXPECT_TRUE(c.ok) << k.what << ": " << c.message.toStdString();
      continue;
    }
    // Expectations, not assertions, so one wrong case does not hide those after it.
    EXPECT_FALSE(c.ok) << k.what;
    EXPECT_EQ(c.message, QString::fromUtf8(k.message)) << k.what;
    EXPECT_EQ(c.icon, k.icon) << k.what;
    EXPECT_EQ(c.focus, QString::fromUtf8(k.focus)) << k.what;
  }
}

// Departments are found by code or name; the boxes then show the names.
TEST_P(DeptDetailConditionsTest, AnAcceptedConditionCarriesCodesAndShowsNames) {
  // One department is given by name and the other by code, so a single range covers both ways of
  // lookup.
  const dept::DeptDetailCheck range = dept::CheckDeptDetail(
      Env(), {.book = DeptDetailBook::ByAccount, .accountIndex = 2, .accountText = "6602 管理费用", .dept1Text = "行政部",
              .dept2Text = "03", .m1 = 2, .m2 = 3, .includeUnposted = true});
  ASSERT_TRUE(range.ok) << range.message.toStdString();
  EXPECT_EQ(range.query.account, QStringLiteral("6602"));
  EXPECT_EQ(range.query.dept1, QStringLiteral("01"));
  EXPECT_EQ(range.query.dept2, QStringLiteral("03"));
  EXPECT_EQ(range.dept1Name, QStringLiteral("行政部"));
  EXPECT_EQ(range.dept2Name, QStringLiteral("销售部"));
  EXPECT_EQ(range.query.m1, 2);
  EXPECT_TRUE(range.query.includeUnposted);
  // 部门排序方式: by code unless the option says by name.
  EXPECT_FALSE(range.query.deptsByName);
  // Env() returns the same environment on each call, so the next check sees the new value; the
  // default has to be tested before this.
  Env().Options().SetDepSrtStl(2);
  const dept::DeptDetailCheck byName = dept::CheckDeptDetail(
      Env(), {.book = DeptDetailBook::ByAccount, .accountIndex = 2, .accountText = "6602 管理费用"});
  ASSERT_TRUE(byName.ok) << byName.message.toStdString();
  EXPECT_TRUE(byName.query.deptsByName);

  // 销售一组 is a group, so its name must give the full code 0301 and not the 03 above it.
  const dept::DeptDetailCheck pair =
      dept::CheckDeptDetail(Env(), {.book = DeptDetailBook::ThreeColumn, .accountText = "660201 办公费", .deptText = "销售一组"});
  ASSERT_TRUE(pair.ok) << pair.message.toStdString();
  EXPECT_EQ(pair.query.dept, QStringLiteral("0301"));
  EXPECT_EQ(pair.deptName, QStringLiteral("销售一组"));
}

INSTANTIATE_TEST_SUITE_P(Engines, DeptDetailConditionsTest, kTestEngines, TestEngineName);

}  // namespace
