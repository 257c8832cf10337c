// The individual balance tables' engine: their rows over a small year (the
// departments and persons of an account, the persons of a department, the
// accounts of a person), the balance range and direction, and the refusals
// of their condition dialogs.
#include <gtest/gtest.h>

#include "GrYeFixture.h"
#include "books/ZzLayout.h"
#include "dept/DeptGeneral.h"
#include "individual/GrYe.h"

namespace {

using basGrwl::YebKind;

// The key columns and the amount columns of 金额式 without the year's.
QString AmountText(const std::vector<basGrwl::AuxBalanceRow>& rows, YebKind kind) {
  // Columns below f identify the row and are kept whatever the style; the rest must be allowed for
  // 金额式. Blank cells stay in the text, so two bars in a row in an expected string mean an empty
  // amount.
  const int f = basGrwl::KeyColumns(kind);
  QStringList out;
  for (const auto& r : rows) {
    const QStringList c = GrYe::Cells(r, kind, 2);
    QStringList keep;
    for (int i = 0; i < c.size(); ++i)
      if (i < f || DeptGeneral::ColumnAllowed(kind, QStringLiteral("金额式"), false, false, i)) keep << c[i];
    out << keep.join(QLatin1Char('|'));
  }
  return out.join(QLatin1Char('\n'));
}

// Tests of the engine without windows: the text of a dialog goes in as a YeInput, a Check function
// turns it into a YeCond or refuses it, and Load reads the rows for that YeCond.
class GrYeTest : public GrYeFixture {
 protected:
  void SetUp() override {
    GrYeFixture::SetUp();
    FixtureYear();
  }
  // The kind chooses the check, which fills c for Load, so the two must run in this order. EXPECT
  // is used because ASSERT cannot return from a function with a result; after a refusal Load still
  // runs and the test reports both failures.
  std::string Table(const GrYe::YeInput& in, YebKind kind) {
    GrYe::YeCond c;
    const GrYe::CondCheck r = kind == YebKind::PersonsOfAccount ? GrYe::CheckKm(Env(), in, c)
                              : kind == YebKind::PersonsOfDept  ? GrYe::CheckBm(Env(), in, c)
                                                                : GrYe::CheckGr(Env(), in, c);
    EXPECT_TRUE(r.ok) << r.message.toStdString();
    return AmountText(GrYe::Load(Env(), c), kind).toStdString();
  }
  static GrYe::YeInput In(const char* account, int m1, int m2) {
    GrYe::YeInput in;
    in.accountText = QString::fromUtf8(account);
    in.m1 = m1;
    in.m2 = m2;
    return in;
  }
};

TEST_P(GrYeTest, ByAccountListsEachDepartmentAndPersonWithTheTotalLast) {
  // The total adds the signed amounts: opening 1,000 + 0 + 80 = 1,080, then + 700 - 2,050 = -270,
  // shown as 贷 270.00. In the second table 张三 opens February with 1,500.00 from 122101 and gets
  // his debit of 300.00 from 122102, merged into one line.
  EXPECT_EQ(Table(In("122101 备用金", 1, 3), YebKind::PersonsOfAccount),
            "01|行政部|001|张三|借|1,000.00|500.00|2,000.00|贷|500.00\n"
            "01|行政部|003|王五|平||200.00|50.00|借|150.00\n"
            "02|财务部|002|李四|借|80.00|||借|80.00\n"
            "合计||||借|1,080.00|700.00|2,050.00|贷|270.00");
  // The parent account takes in both person accounts of 张三.
  EXPECT_EQ(Table(In("1221 其他应收款", 2, 2), YebKind::PersonsOfAccount),
            "01|行政部|001|张三|借|1,500.00|300.00||借|1,800.00\n"
            "01|行政部|003|王五|平||200.00|50.00|借|150.00\n"
            "02|财务部|002|李四|借|80.00|||借|80.00\n"
            "合计||||借|1,580.00|500.00|50.00|借|2,030.00");
}

TEST_P(GrYeTest, UnpostedLinesBeforeTheStartMonthGoToTheOpening) {
  GrYe::YeInput in = In("122101 备用金", 3, 3);
  // With unposted lines included, the line of 70.00 in March raises 王五 from 150.00 to 220.00. The
  // total follows: 1,730 + 70 - 2,000 = -200, shown as 贷 200.00.
  in.include = true;
  EXPECT_EQ(Table(in, YebKind::PersonsOfAccount),
            "01|行政部|001|张三|借|1,500.00||2,000.00|贷|500.00\n"
            "01|行政部|003|王五|借|150.00|70.00||借|220.00\n"
            "02|财务部|002|李四|借|80.00|||借|80.00\n"
            "合计||||借|1,730.00|70.00|2,000.00|贷|200.00");
  // An unposted line of 10.00 in February lies before the start month 3, so it adds to the opening
  // of 李四, 80.00 + 10.00 = 90.00, and leaves the debit column blank.
  Line(QStringLiteral("122101"), QStringLiteral("02"), QStringLiteral("002"), 2, 1000, 0);
  in.m1 = 3;
  in.deptText = QStringLiteral("财务部");
  EXPECT_EQ(Table(in, YebKind::PersonsOfDept),
            "002|李四|借|90.00|||借|90.00\n"
            "合计||借|90.00|||借|90.00");
}

TEST_P(GrYeTest, ByPersonListsTheAccountsAndTotalsAmountsOnly) {
  GrYe::YeInput in = In("", 1, 3);
  // The name alone is enough to find the person; the department stays empty. The total adds both
  // accounts: debits 500 + 300 = 800, closing 1,000 + 800 - 2,000 = -200, shown as 贷 200.00.
  in.personText = QStringLiteral("张三");
  EXPECT_EQ(Table(in, YebKind::AccountsOfPerson),
            "122101|备用金||借|1,000.00|500.00|2,000.00|贷|500.00\n"
            "122102|差旅借款||平||300.00||借|300.00\n"
            "合计|||借|1,000.00|800.00|2,000.00|贷|200.00");
}

TEST_P(GrYeTest, TheBalanceRangeAndDirectionNarrowTheLines) {
  GrYe::YeInput in = In("122101 备用金", 1, 3);
  // The range applies to the closing balance without its sign: 张三 stays with a credit of 500.00
  // although his opening of 1,000.00 is above 600, and 李四 drops out with 80.00. The total line
  // still covers everyone, so it doesn't add up from the lines shown.
  in.lowerText = QStringLiteral("100");
  in.upperText = QStringLiteral("600");
  EXPECT_EQ(Table(in, YebKind::PersonsOfAccount),
            "01|行政部|001|张三|借|1,000.00|500.00|2,000.00|贷|500.00\n"
            "01|行政部|003|王五|平||200.00|50.00|借|150.00\n"
            "合计||||借|1,080.00|700.00|2,050.00|贷|270.00");
  // Direction 1 keeps debit closings. 张三 opened on the debit side but closes on the credit side,
  // so he goes; the total again stays as it was.
  in.direction = 1;
  EXPECT_EQ(Table(in, YebKind::PersonsOfAccount),
            "01|行政部|003|王五|平||200.00|50.00|借|150.00\n"
            "合计||||借|1,080.00|700.00|2,050.00|贷|270.00");
}

TEST_P(GrYeTest, EachDialogRefusesWithItsMessage) {
  struct Case {
    YebKind kind;
    const char* account;
    const char* dept;
    const char* person;
    const char* lower;
    const char* upper;
    int m1, m2;
    const char* message;  // "" when accepted
  };
  const YebKind K = YebKind::PersonsOfAccount, B = YebKind::PersonsOfDept, G = YebKind::AccountsOfPerson;
  // Pairs of cases mark the edges. A lower bound alone is accepted, and so are equal bounds, with
  // 1,000.00 read as 1000. A department of one blank counts as empty. 122103 has no balance rows
  // and is refused, while 李四's opening without any movement is enough to accept 财务部 on 122101. 赵六
  // is refused under 财务部, which was taken from the person's archive entry.
  const Case cases[] = {
      {K, "", "", "", "", "", 1, 3, "科目不能为空！"},
      {K, "122101 备用金", "", "", "abc", "", 1, 3, "余额必须是数字！"},
      {K, "122101 备用金", "", "", "1 or 1=1", "", 1, 3, "余额必须是数字！"},
      {K, "122101 备用金", "", "", "100", "50", 1, 3, "余额范围错误！"},
      {K, "122101 备用金", "", "", "100", "", 1, 3, ""},
      {K, "122101 备用金", "", "", "1,000.00", "1000", 1, 3, ""},
      {K, "122101 备用金", "", "", "", "", 3, 1, "起始月份不能大于终止月份！"},
      {K, "122103 其他借款", "", "", "", "", 1, 3, "科目(122103 其他借款)无发生，请重新选择！"},
      {B, "122101 备用金", " ", "", "", "", 1, 3, "部门不能为空！"},
      {B, "122101 备用金", "无此部门", "", "", "", 1, 3, "非法部门！"},
      {B, "122101 备用金", "03", "", "", "", 1, 3, "部门必须是末级！"},
      {B, "122102 差旅借款", "财务部", "", "", "", 1, 3,
       "部门(02 财务部)下的科目(122102 差旅借款)无发生，请重新选择！"},
      {B, "122101 备用金", "财务部", "", "", "", 1, 3, ""},
      {G, "", "", "", "", "", 1, 3, "部门和个人不能为空！"},
      {G, "", "无此部门", "张三", "", "", 1, 3, "部门非法！"},
      {G, "", "行政部", "", "", "", 1, 3, "个人非法！"},
      {G, "", "", "无此人", "", "", 1, 3, "个人非法！"},
      {G, "", "行政部", "李四", "", "", 1, 3, "个人不属于该部门！"},
      {G, "", "", "赵六", "", "", 1, 3, "部门(财务部)下的个人(赵六)无发生，请重新选择！"},
      {G, "", "", "王五", "5", "1", 1, 3, "余额范围错误！"},
      {G, "", "", "王五", "", "", 1, 3, ""},
  };
  for (const Case& c : cases) {
    GrYe::YeInput in;
    in.accountText = QString::fromUtf8(c.account);
    in.deptText = QString::fromUtf8(c.dept);
    in.personText = QString::fromUtf8(c.person);
    in.lowerText = QString::fromUtf8(c.lower);
    in.upperText = QString::fromUtf8(c.upper);
    in.m1 = c.m1;
    in.m2 = c.m2;
    // A new YeCond for each case, so nothing an earlier case filled in can carry over.
    GrYe::YeCond out;
    const GrYe::CondCheck r = c.kind == K   ? GrYe::CheckKm(Env(), in, out)
                              : c.kind == B ? GrYe::CheckBm(Env(), in, out)
                                            : GrYe::CheckGr(Env(), in, out);
    EXPECT_EQ(r.message.toStdString(), c.message) << c.account << c.dept << c.person << c.lower;
    // The flag must agree with the text: ok exactly when the expected message is empty.
    EXPECT_EQ(r.ok, *c.message == '\0');
  }
}

TEST_P(GrYeTest, APersonTypedAloneBringsTheirDepartmentAndTheBoundsAreNumbers) {
  GrYe::YeInput in = In("", 1, 3);
  in.personText = QStringLiteral("003");
  // Blanks around the number and the thousands separator are dropped, giving 100050 fen. The upper
  // bound is left empty and must stay unset rather than become zero, which would exclude every
  // balance above it.
  in.lowerText = QStringLiteral(" 1,000.50 ");
  GrYe::YeCond c;
  ASSERT_TRUE(GrYe::CheckGr(Env(), in, c).ok);
  EXPECT_EQ(c.dept.code.toStdString(), "01");
  EXPECT_EQ(c.dept.name.toStdString(), "行政部");
  EXPECT_EQ(c.person.name.toStdString(), "王五");
  // ASSERT, because the next line dereferences the optional.
  ASSERT_TRUE(c.lower.has_value());
  EXPECT_EQ(*c.lower, Money::FromFen(100050));
  EXPECT_FALSE(c.upper.has_value());
  // Saving checks the archives, not the data.
  in.personText = QStringLiteral("赵六");
  // 赵六 has no balance rows, and CheckGr refuses him for that in the cases above; the check for
  // saving accepts him. It still refuses a person outside the department, and 销售部, which has 0301
  // below it.
  EXPECT_TRUE(GrYe::CheckGrForSave(Env(), in, c).ok);
  in.deptText = QStringLiteral("行政部");
  EXPECT_EQ(GrYe::CheckGrForSave(Env(), in, c).message.toStdString(), "个人不属于该部门，不能保存或增加！");
  in.deptText = QStringLiteral("销售部");
  EXPECT_EQ(GrYe::CheckBmForSave(Env(), in, c).message.toStdString(), "部门不是末级，不能保存或增加！");
}

TEST_P(GrYeTest, TheThreeColumnTableGoesMonthByMonthForOnePerson) {
  // Both months are 1, yet the expected rows run to March: this table does not take its span from
  // them.
  GrYe::YeInput in = In("122101 备用金", 1, 1);
  in.personText = QStringLiteral("张三");
  in.include = true;
  GrYe::YeCond c;
  // CheckSl must succeed first, since LoadSl works from the condition it fills.
  ASSERT_TRUE(GrYe::CheckSl(Env(), in, c).ok);
  std::vector<books::BookRow> rows;
  ASSERT_TRUE(GrYe::LoadSl(Env(), c, rows).IsComplete());
  QStringList out;
  for (const books::BookRow& r : rows) {
    const QStringList cells = ZzLayout::Cells(r, 2);
    QStringList keep;
    // The first three cells, with the month and the digest among them, are kept in every style;
    // the others depend on what 金额式 allows.
    for (int i = 0; i < cells.size(); ++i)
      if (DeptGeneral::SLColumnAllowed(QStringLiteral("金额式"), i) || i < 3) keep << cells[i];
    out << keep.join(QLatin1Char('|'));
  }
  // Each month gives a total and a running total for the year. February has no movement, so its
  // 本月合计 is blank while 本年累计 still carries January's 500.00; March turns 1,500.00 into 500.00 on
  // the credit side.
  EXPECT_EQ(out.join(QLatin1Char('\n')).toStdString(),
            "|||上年结转|||借|1,000.00\n"
            "01|||本月合计|500.00||借|1,500.00\n"
            "01|||本年累计|500.00||借|1,500.00\n"
            "02|||本月合计|||借|1,500.00\n"
            "02|||本年累计|500.00||借|1,500.00\n"
            "03|||本月合计||2,000.00|贷|500.00\n"
            "03|||本年累计|500.00|2,000.00|贷|500.00");
  // The refusals of its dialog.
  const struct {
    const char* account;
    const char* dept;
    const char* person;
    const char* message;
    int focus;
  } cases[] = {
      {"", "", "张三", "科目不能为空！", 4},
      {"122101 备用金", "财务部", "张三", "个人不属于该部门！", 2},
      {"122101 备用金", "", "", "部门和个人不能为空！", 1},
      {"122102 差旅借款", "", "王五",
       "部门(行政部)下的个人(王五)在科目(122102 差旅借款)上无发生，请重新选择！", 4},
  };
  // The focus number is compared along with the message, since it tells the dialog where to put
  // the cursor. The last case types no department: 行政部 in its message comes from 王五, who has a
  // balance on 122101 but none on 122102.
  for (const auto& k : cases) {
    GrYe::YeInput bad;
    bad.accountText = QString::fromUtf8(k.account);
    bad.deptText = QString::fromUtf8(k.dept);
    bad.personText = QString::fromUtf8(k.person);
    const GrYe::CondCheck r = GrYe::CheckSl(Env(), bad, c);
    EXPECT_EQ(r.message.toStdString(), k.message);
    EXPECT_EQ(r.focus, k.focus) << k.message;
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, GrYeTest, kTestEngines, TestEngineName);

}  // namespace
