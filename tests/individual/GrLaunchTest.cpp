// The individual launchers' checks on a real account set (any voucher line,
// the person accounts, the end ones) and the move of a person's lines and
// balances to the person's department: No changes nothing, Yes moves every
// line and balance, a failing statement leaves both tables as they were.
#include <gtest/gtest.h>

#include "GrYeFixture.h"
#include "bookframe/mdlBmXmLaunch.h"
#include "individual/GrLaunch.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/EngineReporter.h"

namespace {

class GrLaunchTest : public GrYeFixture {
 protected:
  // "table:dept" of each of the person's rows, in a fixed order.
  QString DeptsOf(const QString& person) {
    QStringList out;
    for (const char* table : {"GL_accvouch", "GL_accass"}) {
      auto rs = conn().OpenRecordset(QStringLiteral("SELECT cdept_id FROM ") + QLatin1String(table) +
                                         QStringLiteral(" WHERE cperson_id = ? ORDER BY ccode, iperiod"),
                                     dbOpenSnapshot, {person});
      QStringList depts;
      for (; !rs->Eof(); rs->MoveNext()) depts << rs->Fields(0).toString();
      depts.removeDuplicates();
      out << QLatin1String(table) + QLatin1Char(':') + depts.join(QLatin1Char(','));
    }
    return out.join(QLatin1Char(' '));
  }
};

TEST_P(GrLaunchTest, TheChecksReadTheVoucherLinesAndThePersonAccounts) {
  using mdlBmXm::LaunchList;
  EXPECT_FALSE(mdlBmXm::HasVoucherLines(Env()));
  EXPECT_FALSE(mdlBmXm::ListEmpty(Env(), LaunchList::PersonAccounts));
  FixtureYear();
  EXPECT_TRUE(mdlBmXm::HasVoucherLines(Env()));
  // Only the parent keeps person accounting: the end-account list is empty.
  conn().Execute(QStringLiteral("UPDATE code SET bperson = 0"));
  conn().Execute(QStringLiteral("UPDATE code SET bperson = 1 WHERE ccode = '1221'"));
  conn().Execute(QStringLiteral("UPDATE code SET bend = 0 WHERE ccode = '1221'"));
  EXPECT_FALSE(mdlBmXm::ListEmpty(Env(), LaunchList::PersonAccounts));
  EXPECT_TRUE(mdlBmXm::ListEmpty(Env(), LaunchList::PersonEndAccounts));
  EXPECT_FALSE(mdlBmXm::ListEmpty(Env(), LaunchList::None));
}

TEST_P(GrLaunchTest, MovingAPersonTakesEveryLineAndBalanceToTheirDepartmentAfterYes) {
  FixtureYear();
  // 赵六 belongs to 财务部 but his lines and balances were kept under 行政部.
  Balances(QStringLiteral("122101"), QStringLiteral("01"), QStringLiteral("004"), 1000, {{4, {500, 0}}});
  Line(QStringLiteral("122101"), QStringLiteral("01"), QStringLiteral("004"), 4, 500, 0, true);
  Line(QStringLiteral("122102"), QStringLiteral("01"), QStringLiteral("004"), 7, 0, 200);
  RecordingReporter no;
  EXPECT_FALSE(GrLaunch::MoveGrDept(Env(), QStringLiteral("004"), no));
  EXPECT_EQ(no.Texts(), QStringList{GrLaunch::kMoveQuestion});
  EXPECT_EQ(DeptsOf(QStringLiteral("004")).toStdString(), "GL_accvouch:01 GL_accass:01");

  RecordingReporter yes;
  yes.defaultAnswer = true;
  EXPECT_TRUE(GrLaunch::MoveGrDept(Env(), QStringLiteral("004"), yes));
  EXPECT_EQ(DeptsOf(QStringLiteral("004")).toStdString(), "GL_accvouch:02 GL_accass:02");
  EXPECT_EQ(DeptsOf(QStringLiteral("001")).toStdString(), "GL_accvouch: GL_accass:01");

  RecordingReporter unknown;
  EXPECT_FALSE(GrLaunch::MoveGrDept(Env(), QStringLiteral("999"), unknown));
  EXPECT_EQ(unknown.LastText().toStdString(), "个人非法！");
}

TEST_P(GrLaunchTest, AFailedMoveLeavesTheLinesAndBalancesAsTheyWere) {
  FixtureYear();
  Line(QStringLiteral("122101"), QStringLiteral("01"), QStringLiteral("004"), 4, 500, 0);
  Balances(QStringLiteral("122101"), QStringLiteral("01"), QStringLiteral("004"), 1000, {});
  RefuseUpdates(conn(), QStringLiteral("GL_accass"), QStringLiteral("余额表已锁定"));
  RecordingReporter yes;
  yes.defaultAnswer = true;
  EXPECT_FALSE(GrLaunch::MoveGrDept(Env(), QStringLiteral("004"), yes));
  EXPECT_TRUE(yes.LastText().contains(QStringLiteral("余额表已锁定"))) << yes.LastText().toStdString();
  EXPECT_EQ(yes.said.constLast().icon, EngineReporter::Icon::Error);
  EXPECT_EQ(DeptsOf(QStringLiteral("004")).toStdString(), "GL_accvouch:01 GL_accass:01");
}

INSTANTIATE_TEST_SUITE_P(Engines, GrLaunchTest, kTestEngines, TestEngineName);

}  // namespace
