// Detail rights and book cleanup on a real account set, on both engines.
#include <gtest/gtest.h>

#include <memory>

#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/DetailRights.h"
#include "outside/EngineReporter.h"
#include "outside/LedgerEnv.h"
#include "shell/BookCleanup.h"
#include "shell/PubMod1.h"
#include "support/TestAccountSet.h"
#include "voucher/LedgerVoucherEnv.h"
#include "voucher/VoucherRules.h"

namespace {

// Each test gets a fresh account set on the engine named by its parameter. A test that needs a
// login calls Bind first; the others work on the set's connections and leave env null.
class SettingsEnginesTest : public EngineTest {
 protected:
  void SetUp() override {
    set = std::make_unique<TestAccountSet>(TestAccountSet::Create(TestAccountSet::kYear, 4, GetParam()));
  }
  // Logs the user in on 15 May of the login year. A second call replaces env but keeps the set and
  // its data, which lets one test bind again for each case.
  void Bind(const QString& user, int loginYear = TestAccountSet::kYear) {
    env = std::make_unique<LedgerEnv>();
    env->Init(&set->sys(), set->accConnText(), set->accId(), loginYear, user, QDate(loginYear, 5, 15));
  }
  // env was given a pointer to the set's system connection, so it must be released before the set.
  void TearDown() override {
    env.reset();
    set.reset();
  }
  // The table name is pasted into the SQL text, so pass literals only.
  qint64 Count(const char* table) {
    return set->acc().Scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong();
  }
  std::unique_ptr<TestAccountSet> set;
  std::unique_ptr<LedgerEnv> env;
  RecordingReporter reporter;
};

// ---- detail rights -----------------------------------------------------

TEST_P(SettingsEnginesTest, GrantWithSubordinatesTakesTheFollowingSubAccountsOnly) {
  // Each entry is a code, a space and a name, in code order, so the sub-accounts of 1002 stand
  // directly behind it.
  const QStringList entries{"1001 库存现金", "1002 银行存款", "100201 工行", "100202 建行", "1122 应收账款"};
  // From index 1 the run takes 100201 and 100202, whose codes begin with 1002, and stops at 1122.
  EXPECT_EQ(DetailRights::WithSubordinates(entries, 1),
            (QStringList{"1002 银行存款", "100201 工行", "100202 建行"}));
  EXPECT_EQ(DetailRights::WithSubordinates(entries, 0), QStringList{"1001 库存现金"});
  // Index 9 lies beyond the five entries and gives an empty list instead of an error.
  EXPECT_EQ(DetailRights::WithSubordinates(entries, 9), QStringList{});
  EXPECT_EQ(DetailRights::CodeOfEntry("无空格"), "");

  DbConnection& acc = set->acc();
  DetailRights::Grant(acc, DetailRights::Kind::Query, "王五", {"1002", "100201", "100202"});
  DetailRights::Grant(acc, DetailRights::Kind::Query, "王五", {"1002"});  // held: not added twice
  DetailRights::Grant(acc, DetailRights::Kind::Make, "王五", {"1001"});
  // The kinds are held apart: 1001, granted under Make to the same operator, does not turn up
  // under Query.
  EXPECT_EQ(DetailRights::Held(acc, DetailRights::Kind::Query, "王五"),
            (QStringList{"1002", "100201", "100202"}));
  EXPECT_EQ(DetailRights::Held(acc, DetailRights::Kind::Make, "王五"), QStringList{"1001"});
  QStringList candidates, granted;
  // Split compares codes but hands back the whole entries, in their given order: three of the five
  // are held and go to granted, the other two to candidates.
  DetailRights::Split(entries, DetailRights::Held(acc, DetailRights::Kind::Query, "王五"), candidates,
                      granted);
  EXPECT_EQ(candidates, (QStringList{"1001 库存现金", "1122 应收账款"}));
  EXPECT_EQ(granted, (QStringList{"1002 银行存款", "100201 工行", "100202 建行"}));

  // Only the named codes go: revoking 100201 leaves its parent 1002 and its sibling 100202 held.
  DetailRights::Revoke(acc, DetailRights::Kind::Query, "王五", {"100201", "9999"});  // one absent: no error
  EXPECT_EQ(DetailRights::Held(acc, DetailRights::Kind::Query, "王五"), (QStringList{"1002", "100202"}));
}

TEST_P(SettingsEnginesTest, AuditMarksAreWhatTheVoucherAuditReads) {
  Bind(set->plain().id);
  DbConnection& acc = set->acc();
  // Rights are stored under the operator's name, not the id that Bind takes, so the name is read
  // back from the login.
  const QString auditor = env->User().UserName;
  LedgerVoucherEnv venv(*env);
  EXPECT_FALSE(basOperate::CheckSHRight(venv, auditor, "制单甲"));
  // For the Audit kind the list holds makers' names in place of account codes. Two are granted and
  // one is revoked below, which shows that the check goes maker by maker.
  DetailRights::Grant(acc, DetailRights::Kind::Audit, auditor, {"制单甲", "制单乙"});
  EXPECT_TRUE(basOperate::CheckSHRight(venv, auditor, "制单甲"));
  DetailRights::Revoke(acc, DetailRights::Kind::Audit, auditor, {"制单甲"});
  EXPECT_FALSE(basOperate::CheckSHRight(venv, auditor, "制单甲"));
  EXPECT_TRUE(basOperate::CheckSHRight(venv, auditor, "制单乙"));
}

TEST_P(SettingsEnginesTest, OperatorsAreThoseHoldingLedgerRightsAndTheSupervisor) {
  // With no ledger right granted yet the supervisor is listed alone; one grant of GL0201 then
  // brings in the plain operator.
  EXPECT_EQ(DetailRights::Operators(set->sys(), set->accId(), set->year()),
            QStringList{set->supervisor().name});
  set->withGrant(set->plain().id, "GL0201");
  QStringList both{set->supervisor().name, set->plain().name};
  // The lists are compared element by element, so the expected names need the sorted order of the
  // result.
  both.sort();
  EXPECT_EQ(DetailRights::Operators(set->sys(), set->accId(), set->year()), both);
}

TEST_P(SettingsEnginesTest, TheUpgradeMergesDuplicateRightsBeforeTheKey) {
  DbConnection& acc = set->acc();
  // The table is rebuilt without a key, since a keyed one would not accept the duplicates. Four
  // rows go in, three of them equal, and the upgrade must leave two.
  acc.Execute("DROP TABLE GL_mcodeauth");
  acc.Execute("CREATE TABLE GL_mcodeauth (iType INTEGER, cauth TEXT, UserName TEXT)");
  for (int i = 0; i < 3; ++i) acc.Execute("INSERT INTO GL_mcodeauth VALUES (2, '甲', '乙')");
  acc.Execute("INSERT INTO GL_mcodeauth VALUES (1, '1001', '乙')");
  const PubMod1::UpgradeResult r = PubMod1::UpgradeAccDb(acc);
  EXPECT_TRUE(r.Ok()) << r.failures.join('\n').toStdString();
  EXPECT_EQ(Count("GL_mcodeauth"), 2);
  // The insert that worked three times before the upgrade must now fail, which proves that the key
  // exists.
  EXPECT_THROW(acc.Execute("INSERT INTO GL_mcodeauth VALUES (2, '甲', '乙')"), DbError);
}

// ---- book cleanup ------------------------------------------------------

void FillBooks(DbConnection& acc) {
  // One row goes into each of five tables, so a count of 1 afterwards means kept and 0 means
  // emptied. The voucher comes from GL itself; the refusal test changes that to raise the second
  // question.
  acc.Execute(
      "INSERT INTO GL_accvouch (iperiod, csign, isignseq, ino_id, inid, ccode, md, mc, coutsysname) "
      "VALUES (4, '收', 1, 1, 1, '1001', 100, 0, 'GL')");
  acc.Execute("INSERT INTO GL_vouchtotal (iperiod, md, mc) VALUES (4, 100, 0)");
  acc.Execute("INSERT INTO GL_accsum (ccode, iperiod, mb) VALUES ('1001', 4, 100)");
  acc.Execute("INSERT INTO GL_mvcontrol (iperiod, csign, ino_id) VALUES (4, '收', 1)");
  acc.Execute("INSERT INTO RP_cheque (ccode, ccheque_id) VALUES ('1002', 'Z001')");
}

TEST_P(SettingsEnginesTest, CleanupEmptiesWhatTheRunModeOwnsAndResetsTheClosingFlags) {
  // Row counts expected after the cleanup: ZW empties all but the cheques, XJ only the cheques,
  // and WL none of these tables.
  const struct {
    const char* mode;
    qint64 vouchers, balances, locks, cheques;
  } cases[] = {{"ZW", 0, 0, 0, 1}, {"XJ", 1, 1, 1, 0}, {"WL", 1, 1, 1, 1}};
  for (const auto& c : cases) {
    Bind(set->supervisor().id);
    DbConnection& acc = set->acc();
    // An earlier case leaves rows behind, such as the cheque that ZW keeps; without this the
    // counts would include them.
    for (const char* t : {"GL_accvouch", "GL_vouchtotal", "GL_accsum", "GL_mvcontrol", "rp_cheque"})
      acc.Execute(QStringLiteral("DELETE FROM ") + t);
    // Every period starts as closed, so the zeros expected for periods 4 to 12 can come only from
    // the reset.
    acc.Execute("UPDATE GL_mend SET bflag = 1");
    FillBooks(acc);
    reporter.answers = {true};
    QStringList seen;
    // The empty argument stands where another test passes a check for other sessions. The callback
    // joins text and step number, so the last entry reads as the closing text followed by 6.
    EXPECT_EQ(BookCleanup::Run(*env, c.mode, {}, reporter,
                               [&](const QString& s, int p) { seen << s + QString::number(p); }),
              BookCleanup::Result::Done)
        << c.mode;
    EXPECT_EQ(Count("GL_accvouch"), c.vouchers) << c.mode;
    // The months' line totals go with the lines they count.
    EXPECT_EQ(Count("GL_vouchtotal"), c.vouchers) << c.mode;
    EXPECT_EQ(Count("GL_accsum"), c.balances) << c.mode;
    EXPECT_EQ(Count("GL_mvcontrol"), c.locks) << c.mode;
    EXPECT_EQ(Count("rp_cheque"), c.cheques) << c.mode;
    EXPECT_EQ(seen.last(), "账簿清理完毕！6");
    if (QString(c.mode) == "ZW") {
      QString flags, closed;
      auto rs = acc.OpenRecordset("SELECT bflag FROM GL_mend ORDER BY iperiod");
      for (; !rs->Eof(); rs->MoveNext()) flags += rs->Text("bflag");
      // Closed counts from 0, so index 0 is period 1. The bound env must agree with the table
      // without a new login.
      for (int i = 0; i < 12; ++i) closed += env->Periods().Closed(i) ? "1" : "0";
      // Started in period 4 of the login year: 1 to 3 count as closed.
      EXPECT_EQ(flags, "111000000000");
      EXPECT_EQ(closed, "111000000000");
      EXPECT_EQ(seen.first(), "正在清理明细账...0");
    }
  }
  EXPECT_EQ(BookCleanup::Entries("XJ"), (QStringList{"银行对账单", "支票登记簿"}));
  EXPECT_TRUE(BookCleanup::Entries("XM").isEmpty());
}

TEST_P(SettingsEnginesTest, CleanupRefusalsChangeNothing) {
  Bind(set->supervisor().id);
  DbConnection& acc = set->acc();
  FillBooks(acc);
  acc.Execute("UPDATE GL_accvouch SET coutsysname = 'FA'");
  // No to the first question; yes then no to the question about outside
  // vouchers; then another session at work.
  reporter.answers = {false, true, false, true, true};
  // The answers are used up across the runs: the first takes one no, the second a yes and a no.
  // Two yes answers remain for the third, so only the other session can stop it.
  EXPECT_EQ(BookCleanup::Run(*env, "ZW", {}, reporter), BookCleanup::Result::Cancelled);
  EXPECT_EQ(BookCleanup::Run(*env, "ZW", {}, reporter), BookCleanup::Result::Cancelled);
  EXPECT_EQ(reporter.said.last().text, "已经有其他系统向账务传过凭证!\n您是否确实要清空已录入的数据？");
  EXPECT_EQ(BookCleanup::Run(
                *env, "ZW", [] { return true; }, reporter),
            BookCleanup::Result::Refused);
  EXPECT_EQ(reporter.said.last().text, "其他用户正在使用本账套，不能进行账簿清理！");
  EXPECT_EQ(Count("GL_accvouch"), 1);
  EXPECT_EQ(Count("GL_mvcontrol"), 1);
}

TEST_P(SettingsEnginesTest, AnotherSessionsTaskInTheYearCountsAsWorkButOwnTasksDoNot) {
  DbConnection& sys = set->sys();
  // Adds a running task to this account set; only session and year vary between the calls.
  auto task = [&](const char* session, int year) {
    sys.Execute("INSERT INTO ua_task (cSession, cAcc_Id, iYear, cTask_Id) VALUES (?, ?, ?, 'GL0201')",
                {QString(session), set->accId(), year});
  };
  EXPECT_FALSE(BookCleanup::OthersAtWork(sys, set->accId(), set->year(), "me"));
  task("me", set->year());
  task("elsewhere", set->year() + 1);  // another year of the set
  EXPECT_FALSE(BookCleanup::OthersAtWork(sys, set->accId(), set->year(), "me"));
  // Same year as the own task and same set as before: the foreign session alone turns the result
  // to true.
  task("other", set->year());
  EXPECT_TRUE(BookCleanup::OthersAtWork(sys, set->accId(), set->year(), "me"));
}

TEST_P(SettingsEnginesTest, ACleanupThatFailsHalfWayEmptiesNothing) {
  Bind(set->supervisor().id);
  DbConnection& acc = set->acc();
  FillBooks(acc);
  acc.Execute("DROP TABLE GL_mend");  // the closing flags come after the vouchers and balances
  reporter.answers = {true};
  // The database error is turned into a result and does not reach the caller as an exception.
  EXPECT_EQ(BookCleanup::Run(*env, "ZW", {}, reporter), BookCleanup::Result::Failed);
  // The vouchers and balances had already been deleted when the flags failed, so the rows are
  // there again only if the whole cleanup is undone as one unit.
  EXPECT_EQ(Count("GL_accvouch"), 1);
  EXPECT_EQ(Count("GL_accsum"), 1);
}

TEST_P(SettingsEnginesTest, InALaterYearEveryPeriodIsOpenAfterCleanup) {
  set->addYear();
  env = std::make_unique<LedgerEnv>();
  env->Init(&set->sys(), set->accConnText(), set->accId(), set->year(), set->supervisor().id,
            QDate(set->year(), 5, 15));
  // Bound to the first year's database, logged into a year after the start.
  env->LoginDate().Year = set->year() + 1;
  reporter.answers = {true};
  ASSERT_EQ(BookCleanup::Run(*env, "ZW", {}, reporter), BookCleanup::Result::Done);
  // A sum of 0 means no period is flagged, whereas a login in the starting year flags periods 1 to
  // 3.
  EXPECT_EQ(set->acc().Scalar("SELECT SUM(bflag) FROM GL_mend").toInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, SettingsEnginesTest, kTestEngines, TestEngineName);

}  // namespace
