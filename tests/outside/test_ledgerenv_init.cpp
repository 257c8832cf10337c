// Binding the ledger environment: what Init reads from the system and the
// account-set databases, and how options are stored back.
#include "ledgerenv_fixture.h"

namespace {

// The options are written before Bind because the environment reads them while it is being bound.
TEST_F(LedgerEnvTest, InitReadsTheAccountSetOptions) {
  set->withOption("GL", "iPlanCtlStl", "1")
      .withOption("GL", "iPerSrtStl", "1")
      .withOption("GL", "iMnyPrtLn", "45行")
      .withOption("GL", "bProofModify", "True")
      .withOption("GL", "bCheque", "False")
      .withOption("AA", "iXchgRateStl", "False");
  LedgerEnv& e = Bind();
  const AccOptions& o = e.Options();
  EXPECT_EQ(o.AccId(), set->accId());
  EXPECT_EQ(o.AccName(), QStringLiteral("测试账套"));
  EXPECT_EQ(o.UnitName(), QStringLiteral("测试账套")) << "no company name given: the set's name";
  EXPECT_EQ(o.CodeScheme(), QStringLiteral("4-2-2-2"));
  EXPECT_EQ(o.CurName(), QStringLiteral("人民币"));
  EXPECT_EQ(o.IndustryType(), 1);
  EXPECT_EQ(o.Supervisor(), set->supervisor().name);
  EXPECT_TRUE(o.ProofModify());
  EXPECT_FALSE(o.Cheque());
  EXPECT_TRUE(o.PlanCtlStl());    // "1" = fine
  EXPECT_FALSE(o.XchgRateStl());  // AA row
  EXPECT_TRUE(o.CtlStlCust());    // AA row, shipped "True"
  // The sort styles are one above the stored number: "1" becomes 2 here, and "0" becomes 1 on the
  // next line.
  EXPECT_EQ(o.PerSrtStl(), 2);    // stored "1" = by name
  EXPECT_EQ(o.DepSrtStl(), 1);    // stored "0" = by code
  EXPECT_EQ(o.MnyPrtLn(), 45);    // leading number of the text
  EXPECT_EQ(o.MnyPzPrnLn(), 5);
  EXPECT_TRUE(o.HasFgnCur()) << "the set keeps US dollars";
}

TEST_F(LedgerEnvTest, UserNameAndSupervisorFlag) {
  // The operators are held by address, so the supervisor is recognised below by identity and not
  // by comparing names. Each pass binds again, because the user record belongs to one binding.
  const TestAccountSet::Operator* ops[] = {&set->plain(), &set->supervisor()};
  for (const auto* op : ops) {
    LedgerEnv& e = Bind(op->id);
    EXPECT_EQ(e.User().UserName, op->name);
    EXPECT_EQ(e.User().IsMaster, op == &set->supervisor()) << op->id.toStdString();
    EXPECT_TRUE(e.User().Password.isEmpty()) << "the stored password never reaches the environment";
  }
}

TEST_F(LedgerEnvTest, CalendarMonthsAndClosedFlags) {
  // The flags change before Bind so that the loaded calendar contains them. Periods are numbered
  // from 1 in the table but from 0 in KjqjInfo, so iperiod 1 and 2 appear as Closed(0) and
  // Closed(1).
  acc().Execute(QStringLiteral("UPDATE GL_mend SET bflag = 1 WHERE iperiod <= 2"));
  LedgerEnv& e = Bind();
  const KjqjInfo& k = e.Periods();
  const QString y = QString::number(year());
  EXPECT_EQ(k.MonthText(0), y + QStringLiteral(".01"));
  EXPECT_EQ(k.MonthText(11), y + QStringLiteral(".12"));
  // The second argument selects the first day (0) or the last day (1) of the period. The 28
  // expected on the next line assumes that year() is a common year.
  EXPECT_EQ(k.PeriodDate(1, 0), QDate(year(), 2, 1));
  EXPECT_EQ(k.PeriodDate(1, 1), QDate(year(), 2, 28));
  EXPECT_EQ(k.PeriodDate(11, 1), QDate(year(), 12, 31));
  EXPECT_TRUE(k.Closed(0));
  EXPECT_TRUE(k.Closed(1));
  EXPECT_FALSE(k.Closed(2));
  EXPECT_EQ(k.MonthText(12), QString()) << "index outside the year";
  EXPECT_EQ(e.LoginDate().Year, year());
  EXPECT_EQ(e.LoginDate().Period, 3);
}

TEST_F(LedgerEnvTest, StartDateYearZeroUntilTheLedgerIsStarted) {
  set->withOption("GL", "dGLStartDate", "");
  EXPECT_EQ(Bind().StartDate().StartYear, 0);
  // env is the fixture's pointer to the environment just bound, so this checks the same binding
  // without running Init again.
  EXPECT_EQ(env->StartDate().StartPeriod, 0);

  // A new Bind has to follow this change, since the earlier environment has already read its start
  // date. 1 April is then split into the year and period 4.
  set->withOption("GL", "dGLStartDate", QDate(year(), 4, 1).toString(Qt::ISODate));
  LedgerEnv& e = Bind();
  EXPECT_EQ(e.StartDate().StartDate, QDate(year(), 4, 1));
  EXPECT_EQ(e.StartDate().StartYear, year());
  EXPECT_EQ(e.StartDate().StartPeriod, 4);
}

TEST_F(LedgerEnvTest, AccountClassesOfTheSetInTheirOrder) {
  LedgerEnv& e = Bind();
  // A wrong count stops the test here, before the classes at index 0 and 5 are read.
  ASSERT_EQ(e.KmClassCount(), 6);
  EXPECT_EQ(e.KmClasses().Name(0), QStringLiteral("资产"));
  EXPECT_EQ(e.KmClasses().Name(5), QStringLiteral("损益"));
  EXPECT_TRUE(e.KmClasses().IsSy(5));
  EXPECT_FALSE(e.KmClasses().IsDebit(1)) << "liabilities";
}

TEST_F(LedgerEnvTest, InitOpensTheWorkDatabaseOfStationAndUser) {
  LedgerEnv& e = Bind();
  EXPECT_TRUE(e.WorkDb().IsOpen());
  // The path is built from station and user together, so two operators on one machine, or one
  // operator on two machines, are given separate work databases.
  EXPECT_EQ(e.DbInfo().TempDbPath, DataPaths::WorkDbPath(LedgerEnv::MachineName(), plainId()));
  EXPECT_EQ(e.WorkDb().FilePath(), e.DbInfo().TempDbPath);
  EXPECT_EQ(e.DbInfo().AccConnStr, set->accConnText());
  // The trailing slash lets a file name be appended directly to the path.
  EXPECT_TRUE(e.Paths().RepPath.endsWith(QStringLiteral("rep/")));
}

TEST_F(LedgerEnvTest, InitWithoutSystemConnectionFails) {
  // Init is called directly because Bind would supply a working system connection. The failure
  // must surface as DbError and leave the object unbound.
  LedgerEnv e;
  EXPECT_THROW(e.Init(nullptr, set->accConnText(), set->accId(), year(), plainId(), QDate(year(), 1, 1)),
               DbError);
  EXPECT_FALSE(e.IsBound());
}

TEST_F(LedgerEnvTest, SetOptionUpdatesTheRowAndTheProperty) {
  LedgerEnv& e = Bind();
  // One call has to change both the stored row and the property already loaded, so both are
  // checked without binding again.
  e.SetOption(QStringLiteral("GL"), QStringLiteral("bCheque"), QStringLiteral("True"));
  EXPECT_EQ(e.GetOption(QStringLiteral("GL"), QStringLiteral("bCheque")), QStringLiteral("True"));
  EXPECT_TRUE(e.Options().Cheque());
  // A count of 1 shows that the existing row was updated and no second one was added.
  EXPECT_EQ(
      acc()
          .Scalar(QStringLiteral("SELECT COUNT(*) FROM AccInformation WHERE cSysID='GL' AND cName='bCheque'"))
          .toInt(),
      1);
}

TEST_F(LedgerEnvTest, SetOptionInsertsAMissingRowNumberedAfterTheLargest) {
  LedgerEnv& e = Bind();
  // cID is text, so it is cast before taking the maximum; as text "9" would sort above "10". Only
  // rows of GL count, and the new row gets the next number: with 41 as the largest it becomes 42.
  const int before =
      acc()
          .Scalar(QStringLiteral("SELECT MAX(CAST(cID AS INTEGER)) FROM AccInformation WHERE cSysID='GL'"))
          .toInt();
  // A value that looks like SQL is stored as text.
  const QString odd = QStringLiteral("1'); DROP TABLE code; --");
  e.SetOption(QStringLiteral("GL"), QStringLiteral("iZBMsg"), odd);
  EXPECT_EQ(e.GetOption(QStringLiteral("GL"), QStringLiteral("iZBMsg")), odd);
  EXPECT_EQ(acc()
                .Scalar(QStringLiteral("SELECT cID FROM AccInformation WHERE cSysID='GL' AND cName='iZBMsg'"))
                .toString(),
            QString::number(before + 1));
  // The table named in the odd value still exists, so the text was not run as a statement.
  EXPECT_TRUE(acc().TableExists(QStringLiteral("code")));
  EXPECT_EQ(e.GetOption(QStringLiteral("GL"), QStringLiteral("NoSuchOption")), QString());
}

TEST_F(LedgerEnvTest, IndustryCheckComparesTheChartsClasses) {
  // CheckIndustry reports -1 for a chart that fits and 0 for one that does not. Before each call
  // the flag is set to the opposite of the expected result, so a call that left it untouched would
  // fail the check.
  int flag = 0;
  Bind().CheckIndustry(flag);
  EXPECT_EQ(flag, -1) << "enterprise chart, enterprise industry";

  // The same chart in a fund account set does not fit.
  sys().Execute(QStringLiteral("UPDATE UA_Account SET iIndustry = 26 WHERE cAcc_Id = ?"), {set->accId()});
  flag = -1;
  // Binding again makes the check run against the industry just changed in the system database.
  Bind().CheckIndustry(flag);
  EXPECT_EQ(flag, 0);

  // Nor does an enterprise chart with an account of a class of another industry.
  sys().Execute(QStringLiteral("UPDATE UA_Account SET iIndustry = 1 WHERE cAcc_Id = ?"), {set->accId()});
  // The industry is back at 1 by now, so this one account's class is the sole reason for the
  // mismatch.
  acc().Execute(QStringLiteral("UPDATE code SET cclass = '净资产' WHERE ccode = '4001'"));
  flag = -1;
  Bind().CheckIndustry(flag);
  EXPECT_EQ(flag, 0);

  // The classic charts' full name of the equity class fits the enterprise industry.
  acc().Execute(QStringLiteral("UPDATE code SET cclass = '所有者权益' WHERE ccode = '4001'"));
  flag = 0;
  Bind().CheckIndustry(flag);
  EXPECT_EQ(flag, -1);
}

}  // namespace
