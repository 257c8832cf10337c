// Binding the ledger environment: what Init reads from the system and the
// account-set databases, and how options are stored back.
#include "ledgerenv_fixture.h"
#include "outside/DbRecordset.h"

namespace {

TEST_F(LedgerEnvTest, InitReadsTheAccountSetOptions) {
  acc.Execute(
      QStringLiteral("UPDATE AccInformation SET cValue = '1' WHERE cSysID = 'GL' AND cName = 'iPlanCtlStl'"));
  acc.Execute(
      QStringLiteral("UPDATE AccInformation SET cValue = '1' WHERE cSysID = 'GL' AND cName = 'iPerSrtStl'"));
  acc.Execute(QStringLiteral(
      "UPDATE AccInformation SET cValue = '45行' WHERE cSysID = 'GL' AND cName = 'iMnyPrtLn'"));
  acc.Execute(QStringLiteral(
      "UPDATE AccInformation SET cValue = 'False' WHERE cSysID = 'AA' AND cName = 'iXchgRateStl'"));
  LedgerEnv& e = Bind();
  const AccOptions& o = e.Options();
  EXPECT_EQ(o.AccId(), QStringLiteral("001"));
  EXPECT_EQ(o.AccName(), QStringLiteral("演示账套"));
  EXPECT_EQ(o.UnitName(), QStringLiteral("岚禾演示有限公司"));
  EXPECT_EQ(o.CodeScheme(), QStringLiteral("4-2-2"));
  EXPECT_EQ(o.CurName(), QStringLiteral("人民币"));
  EXPECT_EQ(o.Supervisor(), QStringLiteral("李主管"));
  EXPECT_TRUE(o.ProofModify());   // shipped "True"
  EXPECT_FALSE(o.Cheque());       // shipped "False"
  EXPECT_TRUE(o.PlanCtlStl());    // "1" = fine
  EXPECT_FALSE(o.XchgRateStl());  // AA row
  EXPECT_TRUE(o.CtlStlCust());    // AA row, shipped "True"
  EXPECT_EQ(o.PerSrtStl(), 2);    // stored "1" = by name
  EXPECT_EQ(o.DepSrtStl(), 1);    // stored "0" = by code
  EXPECT_EQ(o.MnyPrtLn(), 45);    // leading number of the text
  EXPECT_EQ(o.MnyDgt(), 16);
  EXPECT_EQ(o.MnyPzPrnLn(), 5);
  EXPECT_FALSE(o.HasFgnCur());
}

TEST_F(LedgerEnvTest, UserNameAndSupervisorFlag) {
  struct Case {
    const char* user;
    const char* name;
    bool master;
  };
  for (const Case& c : {Case{"zhang", "张会计", false}, Case{"li", "李主管", true}}) {
    LedgerEnv& e = Bind(QString::fromLatin1(c.user));
    EXPECT_EQ(e.User().UserName, QString::fromUtf8(c.name)) << c.user;
    EXPECT_EQ(e.User().IsMaster, c.master) << c.user;
    EXPECT_TRUE(e.User().Password.isEmpty()) << "the stored password never reaches the environment";
  }
}

TEST_F(LedgerEnvTest, CalendarMonthsAndClosedFlags) {
  acc.Execute(QStringLiteral("UPDATE GL_mend SET bflag = 1 WHERE iperiod <= 2"));
  LedgerEnv& e = Bind();
  const KjqjInfo& k = e.Periods();
  EXPECT_EQ(k.MonthText(0), QStringLiteral("2026.01"));
  EXPECT_EQ(k.MonthText(11), QStringLiteral("2026.12"));
  EXPECT_EQ(k.PeriodDate(1, 0), QDate(2026, 2, 1));
  EXPECT_EQ(k.PeriodDate(1, 1), QDate(2026, 2, 28));
  EXPECT_TRUE(k.Closed(0));
  EXPECT_TRUE(k.Closed(1));
  EXPECT_FALSE(k.Closed(2));
  EXPECT_EQ(k.MonthText(12), QString()) << "index outside the year";
  EXPECT_EQ(e.LoginDate().Year, kYear);
  EXPECT_EQ(e.LoginDate().Period, 3);
  EXPECT_EQ(e.KmClassCount(), e.KmClasses().Count());
}

TEST_F(LedgerEnvTest, StartDateYearZeroUntilTheLedgerIsStarted) {
  {
    LedgerEnv& e = Bind();
    EXPECT_EQ(e.StartDate().StartYear, 0);
    EXPECT_EQ(e.StartDate().StartPeriod, 0);
  }
  acc.Execute(QStringLiteral("UPDATE AccInformation SET cValue = '2026-04-01' WHERE cName = 'dGLStartDate'"));
  LedgerEnv& e = Bind();
  EXPECT_EQ(e.StartDate().StartDate, QDate(2026, 4, 1));
  EXPECT_EQ(e.StartDate().StartYear, 2026);
  EXPECT_EQ(e.StartDate().StartPeriod, 4);
}

TEST_F(LedgerEnvTest, InitOpensTheWorkDatabaseOfStationAndUser) {
  LedgerEnv& e = Bind();
  EXPECT_TRUE(e.WorkDb().IsOpen());
  EXPECT_EQ(e.DbInfo().TempDbPath, DataPaths::WorkDbPath(LedgerEnv::MachineName(), QStringLiteral("zhang")));
  EXPECT_EQ(e.WorkDb().FilePath(), e.DbInfo().TempDbPath);
  EXPECT_TRUE(e.Paths().RepPath.endsWith(QStringLiteral("rep/")));
}

TEST_F(LedgerEnvTest, InitWithoutSystemConnectionFails) {
  LedgerEnv e;
  EXPECT_THROW(
      e.Init(nullptr, accConnStr, QStringLiteral("001"), kYear, QStringLiteral("zhang"), QDate(2026, 1, 1)),
      DbError);
  EXPECT_FALSE(e.IsBound());
}

TEST_F(LedgerEnvTest, SetOptionUpdatesTheRowAndTheProperty) {
  LedgerEnv& e = Bind();
  e.SetOption(QStringLiteral("GL"), QStringLiteral("bCheque"), QStringLiteral("True"));
  EXPECT_EQ(e.GetOption(QStringLiteral("GL"), QStringLiteral("bCheque")), QStringLiteral("True"));
  EXPECT_TRUE(e.Options().Cheque());
  EXPECT_EQ(
      acc.Scalar(QStringLiteral("SELECT COUNT(*) FROM AccInformation WHERE cSysID='GL' AND cName='bCheque'"))
          .toInt(),
      1);
}

TEST_F(LedgerEnvTest, SetOptionInsertsAMissingRowNumberedAfterTheLargest) {
  LedgerEnv& e = Bind();
  const int before =
      acc.Scalar(QStringLiteral("SELECT MAX(CAST(cID AS INTEGER)) FROM AccInformation WHERE cSysID='GL'"))
          .toInt();
  // A value that looks like SQL is stored as text.
  const QString odd = QStringLiteral("1'); DROP TABLE code; --");
  e.SetOption(QStringLiteral("GL"), QStringLiteral("iZBMsg"), odd);
  EXPECT_EQ(e.GetOption(QStringLiteral("GL"), QStringLiteral("iZBMsg")), odd);
  EXPECT_EQ(acc.Scalar(QStringLiteral("SELECT cID FROM AccInformation WHERE cSysID='GL' AND cName='iZBMsg'"))
                .toString(),
            QString::number(before + 1));
  EXPECT_TRUE(acc.TableExists(QStringLiteral("code")));
  EXPECT_EQ(e.GetOption(QStringLiteral("GL"), QStringLiteral("NoSuchOption")), QString());
}

TEST_F(LedgerEnvTest, IndustryCheckComparesTheChartsClasses) {
  {
    int flag = 0;
    Bind().CheckIndustry(flag);
    EXPECT_EQ(flag, -1) << "enterprise chart, enterprise industry";
  }
  // A fund class in an enterprise chart does not belong.
  AddAccount(QStringLiteral("4001"), QStringLiteral("基金收入"), 1, true, QStringLiteral("收入"));
  int flag = -1;
  Bind().CheckIndustry(flag);
  EXPECT_EQ(flag, 0);
  // The same chart in a fund account set is refused for its enterprise classes.
  sys.Execute(QStringLiteral("UPDATE UA_Account SET iIndustry = 26 WHERE cAcc_Id = '001'"));
  flag = -1;
  Bind().CheckIndustry(flag);
  EXPECT_EQ(flag, 0);
}

}  // namespace
