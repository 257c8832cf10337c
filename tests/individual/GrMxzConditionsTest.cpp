// The checks of the individual detail ledgers' condition dialogs: each
// refusal with its exact message and box, and what an accepted condition
// hands to the book.
#include "GrMxzFixture.h"
#include "individual/GrMxzConditions.h"
#include "outside/DbRecordset.h"

using individual::GrMxzBook;
using individual::GrMxzInput;

namespace {
GrMxzInput Input(GrMxzBook book, const char* account, const char* dept, const char* person, int m1 = 1,
                 int m2 = 3) {
  GrMxzInput in;
  in.book = book;
  in.accountText = QString::fromUtf8(account);
  in.deptText = QString::fromUtf8(dept);
  in.personText = QString::fromUtf8(person);
  in.m1 = m1;
  in.m2 = m2;
  return in;
}
}  // namespace

using GrMxzConditionsTest = GrMxzFixture;

TEST_P(GrMxzConditionsTest, RefusalsNameTheirFaultAndTheirBox) {
  if (!db_->Available()) GTEST_SKIP() << db_->SkipReason().toStdString();
  PersonQuarter();
  const struct {
    GrMxzInput in;
    const char* message;
    const char* focus;
  } cases[] = {
      {Input(GrMxzBook::ByAccount, "", "", ""), "科目不能为空！", "cbokm"},
      {Input(GrMxzBook::ByAccount, "6602 管理费用", "", ""), "科目(6602 管理费用)无发生，请重新选择！",
       "cbokm"},
      {Input(GrMxzBook::ByDept, "122101 备用金", "", ""), "部门不能为空！", "txtDept"},
      {Input(GrMxzBook::ByDept, "122101 备用金", "99", ""), "非法部门！", "txtDept"},
      {Input(GrMxzBook::ByDept, "122102 差旅借款", "财务部", ""),
       "部门(02 财务部)下的科目(122102 差旅借款)无发生，请重新选择！", "cbokm"},
      {Input(GrMxzBook::ByPerson, "", "", ""), "部门和个人不能为空！", "txtDept"},
      {Input(GrMxzBook::ByPerson, "", "行政部", ""), "个人非法！", "txtDept"},
      {Input(GrMxzBook::ByPerson, "", "", "赵六"), "个人非法！", "txtDept"},
      {Input(GrMxzBook::ByPerson, "", "财务部", "张三"), "个人不属于该部门！", "txtDept"},
      {Input(GrMxzBook::ThreeColumn, "122101 备用金", "财务部", "张三"), "个人不属于该部门！", "txtPerson"},
      {Input(GrMxzBook::ThreeColumn, "122102 差旅借款", "", "王五"),
       "部门(行政部)下的个人(王五)在科目(122102 差旅借款)上无发生，请重新选择！", "cbokm"},
      {Input(GrMxzBook::ThreeColumn, "122101 备用金", "", "王五", 3, 2), "起始月份不能大于终止月份！",
       "cboMonthStart"},
  };
  for (const auto& c : cases) {
    const individual::GrMxzCheck check = individual::CheckGrMxz(Env(), c.in);
    EXPECT_FALSE(check.ok) << c.message;
    EXPECT_EQ(check.message, QString::fromUtf8(c.message));
    EXPECT_EQ(check.focus, QString::fromUtf8(c.focus)) << c.message;
  }
}

// A person typed without a department brings the person's own department;
// names typed for codes come back as codes, and the boxes show the names.
TEST_P(GrMxzConditionsTest, AnAcceptedConditionCarriesCodesAndShowsNames) {
  if (!db_->Available()) GTEST_SKIP() << db_->SkipReason().toStdString();
  PersonQuarter();
  GrMxzInput in = Input(GrMxzBook::ThreeColumn, "122101 备用金", "", "王五", 0, 3);
  in.includeUnposted = in.debitFirst = true;
  const individual::GrMxzCheck check = individual::CheckGrMxz(Env(), in);
  ASSERT_TRUE(check.ok) << check.message.toStdString();
  EXPECT_EQ(check.query.account, QStringLiteral("122101"));
  EXPECT_EQ(check.query.dept, QStringLiteral("01"));
  EXPECT_EQ(check.query.person, QStringLiteral("003"));
  EXPECT_EQ(check.deptName, QStringLiteral("行政部"));
  EXPECT_EQ(check.personName, QStringLiteral("王五"));
  EXPECT_EQ(check.query.m1, 0);
  EXPECT_TRUE(check.query.includeUnposted && check.query.debitFirst);

  // The saved-condition checks ask after no data but refuse a department
  // that is not an end department.
  const individual::GrMxzCheck save =
      individual::CheckGrBoxes(Env(), Input(GrMxzBook::ByDept, "122101 备用金", "", ""));
  EXPECT_EQ(save.message, QStringLiteral("部门为空，不能保存或增加！"));
  const individual::GrMxzCheck person =
      individual::CheckGrBoxes(Env(), Input(GrMxzBook::ByPerson, "", "财务部", "张三"));
  EXPECT_EQ(person.message, QStringLiteral("个人不属于该部门，不能保存或增加！"));
  EXPECT_TRUE(individual::CheckGrBoxes(Env(), Input(GrMxzBook::ByPerson, "", "行政部", "张三")).ok);
}

// Only an unposted line makes data when unposted lines are asked for.
TEST_P(GrMxzConditionsTest, UnpostedLinesCountAsDataOnlyWhenIncluded) {
  if (!db_->Available()) GTEST_SKIP() << db_->SkipReason().toStdString();
  PersonQuarter();
  Voucher(3, 29, QStringLiteral("付"),
          {{.code = "122102", .debitFen = 700, .dept = "02", .person = "002", .digest = "未记"},
           {.code = "1001", .creditFen = 700}},
          /*audited=*/false);
  EXPECT_FALSE(individual::HasPersonData(conn(), QStringLiteral("122102"), QStringLiteral("02"), {}, false));
  EXPECT_TRUE(individual::HasPersonData(conn(), QStringLiteral("122102"), QStringLiteral("02"), {}, true));
  EXPECT_TRUE(individual::HasPersonData(conn(), QStringLiteral("1221"), {}, QStringLiteral("003"), false));
}

// The check at 查询 seeks the rows of the accounts kept by person (within
// the account) through the person indexes, whose first column is the
// account: never a walk of every person's rows. On SQLite on a set without
// statistics as the program leaves it (both checks); on the server the
// balance rows' check of a department or person on a set the size of a
// staff of thousands, with its statistics (the few lines of the fixture
// are read whole by any plan).
TEST_P(GrMxzConditionsTest, TheDataCheckSeeksThePersonsRowsByAccount) {
  if (!db_->Available()) GTEST_SKIP() << db_->SkipReason().toStdString();
  PersonQuarter();
  const bool file = conn().IsSqlite();
  if (!file) ManyPersonRows();
  const struct {
    const char *account, *dept, *person;
  } cases[] = {{"", "01", "001"}, {"1221", "01", "003"}, {"122101", "", ""}, {"122101", "02", ""}};
  for (const auto& c : cases)
    for (const bool unposted : {false, true}) {
      // On the server every row of 122101 is a match for the account alone,
      // which a read of the table finds at once: a seek is the plan only
      // for a department or a person.
      if (!file && (unposted || !*c.dept)) continue;
      QVariantList params;
      const QString sql =
          individual::PersonDataSelect(conn(), unposted, QString::fromUtf8(c.account), QString::fromUtf8(c.dept),
                                       QString::fromUtf8(c.person), params);
      auto rs = conn().OpenRecordset(
          (file ? QStringLiteral("EXPLAIN QUERY PLAN ") : QStringLiteral("EXPLAIN ")) + sql, dbOpenSnapshot,
          params);
      QStringList plan;
      for (; !rs->Eof(); rs->MoveNext()) plan << rs->Fields(file ? 3 : 0).toString().trimmed();
      const QString text = QStringLiteral("%1/%2/%3%4:\n").arg(QString::fromUtf8(c.account),
                                                                 QString::fromUtf8(c.dept),
                                                                 QString::fromUtf8(c.person),
                                                                 unposted ? QStringLiteral(" unposted") : QString()) +
                           plan.join(QLatin1Char('\n'));
      for (const QString& step : plan) {
        EXPECT_FALSE(step.startsWith(QStringLiteral("SCAN GL_acc"))) << qPrintable(text);
        EXPECT_FALSE(step.contains(QStringLiteral("Seq Scan on gl_acc"), Qt::CaseInsensitive)) << qPrintable(text);
      }
      if (file) continue;
      bool sought = false;
      for (int i = 0; i + 1 < plan.size(); ++i)
        sought = sought || (plan[i].contains(QStringLiteral("aux_person_gl_accass"), Qt::CaseInsensitive) &&
                            plan[i + 1].startsWith(QStringLiteral("Index Cond:")) &&
                            plan[i + 1].contains(QStringLiteral("ccode")));
      EXPECT_TRUE(sought) << qPrintable(text);
    }
  // The answers stay those of the rows: a person with rows, one without.
  EXPECT_TRUE(individual::HasPersonData(conn(), {}, QStringLiteral("01"), QStringLiteral("001"), false));
  EXPECT_FALSE(individual::HasPersonData(conn(), {}, QStringLiteral("02"), QStringLiteral("001"), true));
  EXPECT_TRUE(individual::HasPersonData(conn(), QStringLiteral("122102"), {}, {}, false));
  EXPECT_FALSE(individual::HasPersonData(conn(), QStringLiteral("1001"), {}, {}, true));
}

INSTANTIATE_TEST_SUITE_P(Engines, GrMxzConditionsTest, kTestEngines, TestEngineName);
