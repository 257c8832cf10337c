// The checks of the project detail ledgers' condition dialogs: each refusal
// with its message and box, and the names and codes an accepted condition
// resolves typed text to.
#include "XmMxzFixture.h"
#include "project/XmMxzConditions.h"

namespace {

using project::XmMxzBook;
using project::XmMxzInput;

class XmMxzConditionsTest : public XmMxzFixture {
 protected:
  void SetUp() override {
    XmMxzFixture::SetUp();
    if (IsSkipped()) return;
    ProjectYear();
  }
};

TEST_P(XmMxzConditionsTest, RefusalsSayWhatIsMissing) {
  // Fields that a case does not name keep their defaults, so each input lacks or spoils just what
  // its text says. Some messages are shared: 输入有误 answers an unknown project, department and
  // category alike, and the expected box (txtXm, txtBm, txtXmFL) tells them apart. The pairs
  // without data use known codes: the line of 002 on 160401 has no department, and 160402 has
  // lines of 001 and an opening of 003 but nothing for 002.
  const struct {
    const char* what;
    XmMxzInput in;
    const char* message;
    const char* focus;
  } cases[] = {
      {"no account chosen is refused, not taken as every account",
       {.book = XmMxzBook::ByProject, .itemClass = "01", .projectText = "001"}, "没有所选科目,请选择科目!", ""},
      {"no project", {.book = XmMxzBook::ByProject, .itemClass = "01", .accounts = {"160401 建筑工程"}},
       "没有所选项目,请选择一个项目!", "txtXm"},
      {"an unknown project",
       {.book = XmMxzBook::ByProject, .itemClass = "01", .accounts = {"160401 建筑工程"}, .projectText = "999"},
       "输入有误,请重输!", "txtXm"},
      {"an unknown department",
       {.book = XmMxzBook::ByProject, .itemClass = "01", .accounts = {"160401 建筑工程"}, .projectText = "001",
        .deptText = "99"},
       "输入有误,请重输!", "txtBm"},
      {"a department without the project",
       {.book = XmMxzBook::ByProject, .itemClass = "01", .accounts = {"160401 建筑工程"}, .projectText = "002",
        .deptText = "02"},
       "没有发生,请重输.", ""},
      {"no class", {.book = XmMxzBook::ThreeColumn, .accountText = "160401 建筑工程", .projectText = "001"},
       "没有项目大类!", ""},
      {"no account listed", {.book = XmMxzBook::ByAccount, .itemClass = "01", .accountsListed = false},
       "没有可选择的科目!", ""},
      {"a filter letting no project through",
       {.book = XmMxzBook::ByAccount, .itemClass = "01", .accountText = "160401 建筑工程", .projectFilter = true},
       "没有所选项目!", ""},
      {"three-column without a project",
       {.book = XmMxzBook::ThreeColumn, .itemClass = "01", .accountText = "160401 建筑工程"},
       "项目不能为空,请输入项目.", "txtXm"},
      {"three-column pair without data",
       {.book = XmMxzBook::ThreeColumn, .itemClass = "01", .accountText = "160402 安装工程", .projectText = "002"},
       "所选科目,项目没有发生!", ""},
      {"no category", {.book = XmMxzBook::Category, .itemClass = "01", .accountText = "160401 建筑工程"},
       "没有选择项目分类,请重输.", "txtXmFL"},
      {"an unknown category",
       {.book = XmMxzBook::Category, .itemClass = "01", .accountText = "160401 建筑工程", .categoryText = "77"},
       "输入有误,请重输!", "txtXmFL"},
  };
  // The loop uses EXPECT, so one wrong refusal does not hide the ones after it; `what` names the
  // case that failed.
  for (const auto& c : cases) {
    const project::XmMxzCheck r = project::CheckXmMxz(Env(), c.in);
    EXPECT_FALSE(r.ok) << c.what;
    EXPECT_EQ(r.message, QString::fromUtf8(c.message)) << c.what;
    EXPECT_EQ(r.focus, QString::fromUtf8(c.focus)) << c.what;
  }
}

// Typed names become codes; the boxes then show the names.
TEST_P(XmMxzConditionsTest, AcceptedConditionsResolveNames) {
  // Project and department are typed by name, the accounts as code and name together; the query
  // has to end up with bare codes. The pair is accepted because 001 has lines within department
  // 01.
  project::XmMxzCheck r =
      project::CheckXmMxz(Env(), {.book = XmMxzBook::ByProject, .itemClass = "01",
                                  .accounts = {"160401 建筑工程", "160402 安装工程"}, .projectText = "办公楼",
                                  .deptText = "行政部", .m1 = 2, .m2 = 3, .includeUnposted = true});
  // Stops here on a refusal, as the fields compared below mean something only for an accepted
  // condition.
  ASSERT_TRUE(r.ok) << r.message.toStdString();
  EXPECT_EQ(r.query.project, QStringLiteral("001"));
  EXPECT_EQ(r.projectName, QStringLiteral("办公楼"));
  EXPECT_EQ(r.query.dept, QStringLiteral("01"));
  EXPECT_EQ(r.deptName, QStringLiteral("行政部"));
  EXPECT_EQ(r.query.accounts, (QStringList{"160401", "160402"}));
  EXPECT_EQ(r.query.m1, 2);
  EXPECT_TRUE(r.query.includeUnposted);

  r = project::CheckXmMxz(Env(), {.book = XmMxzBook::Category, .itemClass = "01", .accountText = "160402 安装工程",
                                  .categoryText = "设备安装"});
  ASSERT_TRUE(r.ok) << r.message.toStdString();
  // 设备安装 is category 02, which ProjectYear adds to class 01.
  EXPECT_EQ(r.query.category, QStringLiteral("02"));
  EXPECT_EQ(r.categoryName, QStringLiteral("设备安装"));

  // A pair with an opening alone has data.
  r = project::CheckXmMxz(Env(), {.book = XmMxzBook::ThreeColumn, .itemClass = "01",
                                  .accountText = "160402 安装工程", .projectText = "003"});
  // 160402 with 003 has an opening of 500.00 and no line, yet it passes, while the same account
  // with 002, which has neither, is refused above.
  EXPECT_TRUE(r.ok) << r.message.toStdString();
  EXPECT_EQ(r.query.account, QStringLiteral("160402"));
}

// The TEST_P bodies get their engine from here; each engine runs the whole suite under its own
// name.
INSTANTIATE_TEST_SUITE_P(Engines, XmMxzConditionsTest, kTestEngines, TestEngineName);

}  // namespace
