// System database: schema creation, account sets with their calendar,
// operators, grants and one-time login secrets.
#include <QDateTime>

#include "LoginFixture.h"
#include "outside/DbRecordset.h"

namespace {

using SysDbTest = LoginEngineFixture;
// Every TEST_P of this suite runs once per engine in kTestEngines, so the SQL written here has to
// be valid on both SQLite and the server. GoogleTest registers parameterised tests at run time,
// which is why this may stand before them.
INSTANTIATE_TEST_SUITE_P(Engines, SysDbTest, kTestEngines, TestEngineName);

TEST_P(SysDbTest, CreatingTwiceKeepsDataAndSeedsFunctionsOnce) {
  // Counted before the second CreateSystemDb instead of written as a number, so that adding a
  // function to the seed list does not break the test, while seeding twice still does.
  const int functions = sys.Scalar(QStringLiteral("SELECT count(*) FROM UA_Auth")).toInt();
  SysDb::CreateSystemDb(sys);
  EXPECT_EQ(sys.Scalar(QStringLiteral("SELECT count(*) FROM UA_Auth")).toInt(), functions);
  // The fixture's own operators: creating the schema again must neither drop them nor add others.
  EXPECT_EQ(SysDb::ListUsers(sys).size(), 3);
  const auto posting = SysDb::FindFunction(sys, QStringLiteral("GL0208"));
  ASSERT_TRUE(posting);
  EXPECT_EQ(S(posting->name), "记账");
  EXPECT_EQ(posting->exclusiveGroup, SysDb::kYearGroup);
  // The launchers' ids are all known, so that their names can be shown.
  for (const char* id :
       {"GL0201", "GL0203", "GL0204", "GL0205", "GL0206", "GL0207", "GL0209", "GL0301", "GL0305", "GL0312",
        "GL1511", "GL1512", "GL0088", "GL120701", "GL120702", "CS0401", "AS021"}) {
    EXPECT_TRUE(SysDb::FindFunction(sys, QString::fromLatin1(id))) << id;
  }
  // An upgrade's plain insert of an existing id is refused by the key.
  EXPECT_THROW(
      sys.Execute(QStringLiteral("INSERT INTO UA_Auth(cAuth_id,cAuth_name) VALUES('GL0088','账簿管理')")),
      DbError);
}

// The existing row is the point here. GL0208 goes in with two columns and no group, and must come
// out with kYearGroup, so the upgrade has to fill the new column on rows already present and not
// only insert missing functions.
TEST_P(SysDbTest, OlderTableGetsMissingColumnsAdded) {
  DbConnection old;
  old.Open(db->NewDatabase(QStringLiteral("old")));
  old.Execute(QStringLiteral("CREATE TABLE UA_Auth (cAuth_Id TEXT NOT NULL PRIMARY KEY, cAuth_Name TEXT)"));
  old.Execute(QStringLiteral("INSERT INTO UA_Auth VALUES ('GL0208', '记账')"));
  SysDb::CreateSystemDb(old);
  EXPECT_TRUE(old.ColumnExists(QStringLiteral("UA_Auth"), QStringLiteral("cExclGroup")));
  EXPECT_EQ(SysDb::FindFunction(old, QStringLiteral("GL0208"))->exclusiveGroup, SysDb::kYearGroup);
}

// A system database of version 1 kept its dates as text ("T" between date
// and time, "Z" on the secrets' UTC expiry): the upgrade keeps every value
// and leaves dates that compare with bound dates on both engines.
TEST_P(SysDbTest, UpgradeTurnsTextDatesIntoDatesKeepingTheirValues) {
  DbConnection old;
  old.Open(db->NewDatabase(QStringLiteral("old_dates")));
  old.Execute(QStringLiteral("CREATE TABLE ua_period (cAcc_Id TEXT NOT NULL, iYear INTEGER NOT NULL, iId INTEGER "
                             "NOT NULL, dBegin TEXT NOT NULL DEFAULT '', dEnd TEXT NOT NULL DEFAULT '', "
                             "PRIMARY KEY (cAcc_Id, iYear, iId))"));
  old.Execute(QStringLiteral("CREATE TABLE UA_SubSys (cAcc_Id TEXT NOT NULL, iYear INTEGER NOT NULL, cSub_Id TEXT "
                             "NOT NULL, dStart TEXT, iClosedMonth INTEGER NOT NULL DEFAULT 0, "
                             "PRIMARY KEY (cAcc_Id, iYear, cSub_Id))"));
  old.Execute(QStringLiteral("CREATE TABLE ua_token (cHash TEXT NOT NULL PRIMARY KEY, cUser_Id TEXT NOT NULL "
                             "DEFAULT '', dExpires TEXT NOT NULL DEFAULT '')"));
  old.Execute(QStringLiteral("INSERT INTO ua_period VALUES ('009', 2025, 2, '2025-02-01', '2025-02-28')"));
  // The FA row has no start date. It checks that NULL survives the conversion and is read back as
  // an invalid QDate, rather than failing the upgrade or becoming some default day.
  old.Execute(QStringLiteral("INSERT INTO UA_SubSys VALUES ('009', 2025, 'GL', '2025-02-01', 1), "
                             "('009', 2025, 'FA', NULL, 0)"));
  // A secret issued by the old code an hour ahead, one already spent by time.
  const QDateTime now = QDateTime::currentDateTimeUtc();
  // Qt::ISODate on a UTC time writes text such as 2025-02-01T08:00:00Z, the old format. The two
  // expiries lie an hour either side of now, so the later comparison has one row to find and one
  // to leave out.
  old.Execute(QStringLiteral("INSERT INTO ua_token VALUES ('live', 'acc', ?), ('stale', 'acc', ?)"),
              {now.addSecs(3600).toString(Qt::ISODate), now.addSecs(-3600).toString(Qt::ISODate)});
  // Must come before CreateSystemDb: it marks the hand-made tables as version 1, and the test then
  // expects that call to raise the number to 2.
  old.SetUserVersion(1);

  SysDb::CreateSystemDb(old);
  EXPECT_EQ(old.UserVersion(), 2);
  EXPECT_EQ(SysDb::PeriodBegin(old, QStringLiteral("009"), 2025, 2), QDate(2025, 2, 1));
  EXPECT_EQ(SysDb::PeriodEnd(old, QStringLiteral("009"), 2025, 2), QDate(2025, 2, 28));
  EXPECT_EQ(SysDb::SubsysStart(old, QStringLiteral("009"), 2025, QStringLiteral("GL")), QDate(2025, 2, 1));
  EXPECT_FALSE(SysDb::SubsysStart(old, QStringLiteral("009"), 2025, QStringLiteral("FA")).isValid());
  EXPECT_EQ(SysDb::ClosedMonth(old, QStringLiteral("009"), 2025, QStringLiteral("GL")), 1);
  // 14 February lies inside the stored range 1 to 28 February, so binding a QDate to both ends
  // must find period 2. This checks the comparison in SQL, which reading the dates back through
  // PeriodBegin and PeriodEnd does not.
  EXPECT_EQ(old.Scalar(QStringLiteral("SELECT iId FROM ua_period WHERE dBegin <= ? AND dEnd >= ?"),
                       {QDate(2025, 2, 14), QDate(2025, 2, 14)})
                .toInt(),
            2);
  // The secrets compare with a bound time as they did before.
  EXPECT_EQ(old.Scalar(QStringLiteral("SELECT cHash FROM ua_token WHERE dExpires >= ?"), {now}).toString(),
            QStringLiteral("live"));
  // SQLite has no date storage class of its own, so the type of the returned value is checked on
  // the server only.
  if (db->IsServer()) {
    EXPECT_EQ(old.Scalar(QStringLiteral("SELECT dBegin FROM ua_period")).typeId(), QMetaType::QDate);
    // Both sides are compared as text down to the second, because the ISO text dropped the
    // milliseconds that now still carries. The text has no zone either, so an expiry shifted by
    // the local offset during the upgrade would show up: 08:00:00 must not come back as 16:00:00.
    const QString seconds = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    EXPECT_EQ(old.Scalar(QStringLiteral("SELECT dExpires FROM ua_token WHERE cHash = 'live'"))
                  .toDateTime()
                  .toString(seconds),
              now.addSecs(3600).toString(seconds));
  }
  // Running it again changes nothing.
  SysDb::CreateSystemDb(old);
  EXPECT_EQ(SysDb::PeriodBegin(old, QStringLiteral("009"), 2025, 2), QDate(2025, 2, 1));
}

// 2024 is a leap year, so February has to end on the 29th. The set starts in April, yet all twelve
// periods are expected: startMonth is stored with the set and does not shorten its calendar.
TEST_P(SysDbTest, AccountSetCalendarHasTheTwelveCalendarMonths) {
  SysDb::AccountSet set;
  set.accId = QStringLiteral("002");
  set.name = QStringLiteral("闰年账套");
  set.year = 2024;
  set.startMonth = 4;
  SysDb::RegisterAccountSet(sys, set);
  EXPECT_EQ(
      sys.Scalar(QStringLiteral("SELECT count(*) FROM ua_period WHERE cAcc_Id = '002' AND iYear = 2024"))
          .toInt(),
      12);
  EXPECT_EQ(SysDb::PeriodBegin(sys, QStringLiteral("002"), 2024, 2), QDate(2024, 2, 1));
  EXPECT_EQ(SysDb::PeriodEnd(sys, QStringLiteral("002"), 2024, 2), QDate(2024, 2, 29));
  EXPECT_EQ(SysDb::PeriodEnd(sys, QStringLiteral("002"), 2024, 12), QDate(2024, 12, 31));
  // A year without a calendar gives an invalid date, not an exception, so callers have to test
  // isValid().
  EXPECT_FALSE(SysDb::PeriodBegin(sys, QStringLiteral("002"), 2025, 1).isValid());
  const auto back = SysDb::FindAccountSet(sys, QStringLiteral("002"));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->startMonth, 4);
  QStringList ids;
  for (const auto& a : SysDb::ListAccountSets(sys)) ids << a.accId;
  // The list is compared in order: 001 comes from the fixture and the set registered here follows
  // it.
  EXPECT_EQ(ids, QStringList({QStringLiteral("001"), QStringLiteral("002")}));
}

TEST_P(SysDbTest, InvalidAccountSetsAreRefusedWithoutTrace) {
  struct Case {
    const char* id;
    int year;
    int month;
    const char* supervisor;
  };
  // Each row breaks one rule and keeps the other fields acceptable, so a refusal can be put down
  // to that field. An empty supervisor is no error in itself; the calendar test above registers a
  // set without naming one.
  const Case cases[] = {
      {"001", 2026, 1, ""},        // exists
      {"0'1", 2026, 1, ""},        // not digits
      {"003", 2026, 13, ""},       // month
      {"004", 20, 1, ""},          // year
      {"005", 2026, 1, "nobody"},  // unknown supervisor
  };
  for (const Case& c : cases) {
    SysDb::AccountSet set;
    set.accId = QString::fromLatin1(c.id);
    set.name = QStringLiteral("x");
    set.year = c.year;
    set.startMonth = c.month;
    set.supervisorId = QString::fromLatin1(c.supervisor);
    EXPECT_THROW(SysDb::RegisterAccountSet(sys, set), SysDbError) << c.id;
  }
  EXPECT_EQ(SysDb::ListAccountSets(sys).size(), 1);
  // Twelve periods are the one year of set 001. A refusal that came only after the calendar had
  // been written would leave 24.
  EXPECT_EQ(sys.Scalar(QStringLiteral("SELECT count(*) FROM ua_period")).toInt(), 12);
}

TEST_P(SysDbTest, GrantsPerYearAndANewYearCopiesTheLastOnes) {
  EXPECT_TRUE(
      SysDb::HasGrant(sys, QStringLiteral("001"), kYear, QStringLiteral("acc"), QStringLiteral("GL0208")));
  // The new year takes over the grants of the year before it, so acc holds GL0208 there without a
  // GrantRight call.
  SysDb::AddAccountYear(sys, QStringLiteral("001"), kYear + 1);
  EXPECT_TRUE(SysDb::HasGrant(sys, QStringLiteral("001"), kYear + 1, QStringLiteral("acc"),
                              QStringLiteral("GL0208")));
  EXPECT_EQ(SysDb::AccountYears(sys, QStringLiteral("001")), QList<int>({kYear, kYear + 1}));

  // The copied grants are rows of their own: revoking with a year given takes the right away in
  // kYear and leaves kYear + 1 as it was.
  SysDb::RevokeRight(sys, QStringLiteral("001"), QStringLiteral("acc"), QStringLiteral("GL0208"), kYear);
  EXPECT_FALSE(
      SysDb::HasGrant(sys, QStringLiteral("001"), kYear, QStringLiteral("acc"), QStringLiteral("GL0208")));
  EXPECT_TRUE(SysDb::HasGrant(sys, QStringLiteral("001"), kYear + 1, QStringLiteral("acc"),
                              QStringLiteral("GL0208")));

  // GrantAll is limited by the subsystem id: cash receives CS040706 but not GL0208.
  // HasSubsystemRight then answers for the subsystem as a whole, true for CS and false for GL.
  SysDb::GrantAll(sys, QStringLiteral("001"), QStringLiteral("cash"), QStringLiteral("CS"));
  EXPECT_TRUE(
      SysDb::HasGrant(sys, QStringLiteral("001"), kYear, QStringLiteral("cash"), QStringLiteral("CS040706")));
  EXPECT_FALSE(
      SysDb::HasGrant(sys, QStringLiteral("001"), kYear, QStringLiteral("cash"), QStringLiteral("GL0208")));
  EXPECT_TRUE(SysDb::HasSubsystemRight(sys, QStringLiteral("001"), kYear, QStringLiteral("cash"),
                                       QStringLiteral("CS")));
  EXPECT_FALSE(SysDb::HasSubsystemRight(sys, QStringLiteral("001"), kYear, QStringLiteral("cash"),
                                        QStringLiteral("GL")));

  // Three refusals follow: an operator that does not exist, a function id that is not in UA_Auth,
  // and a year the account set does not have. GrantRight throws for each of them instead of
  // storing a grant nobody could use.
  EXPECT_THROW(
      SysDb::GrantRight(sys, QStringLiteral("001"), QStringLiteral("nobody"), QStringLiteral("GL0208")),
      SysDbError);
  EXPECT_THROW(SysDb::GrantRight(sys, QStringLiteral("001"), QStringLiteral("acc"), QStringLiteral("XX9999")),
               SysDbError);
  EXPECT_THROW(
      SysDb::GrantRight(sys, QStringLiteral("001"), QStringLiteral("acc"), QStringLiteral("GL0208"), 1999),
      SysDbError);
}

TEST_P(SysDbTest, SupervisorIsTheAccountMasterOrAnAdministrator) {
  EXPECT_TRUE(SysDb::IsSupervisor(sys, QStringLiteral("001"), QStringLiteral("boss")));
  EXPECT_FALSE(SysDb::IsSupervisor(sys, QStringLiteral("001"), QStringLiteral("acc")));
  // Both operators are asked about the same function in the same year, so the different answers
  // come from who they are.
  EXPECT_TRUE(
      SysDb::HasRight(sys, QStringLiteral("001"), kYear, QStringLiteral("boss"), QStringLiteral("GL0107")));
  EXPECT_FALSE(
      SysDb::HasRight(sys, QStringLiteral("001"), kYear, QStringLiteral("acc"), QStringLiteral("GL0107")));
  // SetUserAdmin takes no account set, so the flag makes cash a supervisor of 001 without changing
  // that set's own master.
  SysDb::SetUserAdmin(sys, QStringLiteral("cash"), true);
  EXPECT_TRUE(SysDb::IsSupervisor(sys, QStringLiteral("001"), QStringLiteral("cash")));
}

TEST_P(SysDbTest, PasswordsAreStoredHashedAndCanBeChanged) {
  // The column is read directly because CheckPassword would succeed just as well if the password
  // were kept as plain text.
  const QString stored =
      sys.Scalar(QStringLiteral("SELECT cPassword FROM UA_User WHERE cUser_Id = 'acc'")).toString();
  EXPECT_TRUE(stored.startsWith(QLatin1String("pbkdf2$")));
  EXPECT_FALSE(stored.contains(QLatin1String("Secret-9")));
  EXPECT_TRUE(SysDb::CheckPassword(sys, QStringLiteral("acc"), QStringLiteral("Secret-9")));
  SysDb::SetPassword(sys, QStringLiteral("acc"), QStringLiteral("New-1"));
  // Both directions are needed: the new password passing alone would not show that the old one has
  // stopped working.
  EXPECT_FALSE(SysDb::CheckPassword(sys, QStringLiteral("acc"), QStringLiteral("Secret-9")));
  EXPECT_TRUE(SysDb::CheckPassword(sys, QStringLiteral("acc"), QStringLiteral("New-1")));
  // Checking an unknown operator simply answers false, whereas setting a password for one, like
  // adding an id that is already taken, throws.
  EXPECT_FALSE(SysDb::CheckPassword(sys, QStringLiteral("nobody"), QStringLiteral("New-1")));
  EXPECT_THROW(SysDb::AddUser(sys, QStringLiteral("acc"), QStringLiteral("again"), QStringLiteral("x")),
               SysDbError);
  EXPECT_THROW(SysDb::SetPassword(sys, QStringLiteral("nobody"), QStringLiteral("x")), SysDbError);
}

TEST_P(SysDbTest, LoginTokenWorksOnceForItsOperatorOnly) {
  const QString token = SysDb::IssueLoginToken(sys, QStringLiteral("acc"));
  EXPECT_GE(token.size(), 40);
  // Looking for the token itself in cHash finds nothing: the table holds only a value derived from
  // it, so the returned string is the one usable copy.
  EXPECT_FALSE(sys.Exists(QStringLiteral("SELECT 1 FROM ua_token WHERE cHash = ?"), {token}));
  // The wrong operator has to try first. The success on the next line then also shows that a
  // refused attempt does not use the token up.
  EXPECT_FALSE(SysDb::ConsumeLoginToken(sys, QStringLiteral("boss"), token));
  EXPECT_TRUE(SysDb::ConsumeLoginToken(sys, QStringLiteral("acc"), token));
  EXPECT_FALSE(SysDb::ConsumeLoginToken(sys, QStringLiteral("acc"), token));
  EXPECT_FALSE(SysDb::ConsumeLoginToken(sys, QStringLiteral("acc"), QString()));
}

TEST_P(SysDbTest, ExpiredLoginTokenIsRefused) {
  const QString token = SysDb::IssueLoginToken(sys, QStringLiteral("acc"), 60);
  // The expiry is moved one second into the past so that the test need not wait out the 60
  // seconds. It is bound in UTC like the stored values; local time in a zone ahead of UTC would
  // still lie in the future and leave the token valid.
  sys.Execute(QStringLiteral("UPDATE ua_token SET dExpires = ?"), {QDateTime::currentDateTimeUtc().addSecs(-1)});
  EXPECT_FALSE(SysDb::ConsumeLoginToken(sys, QStringLiteral("acc"), token));
}

TEST_P(SysDbTest, SubsystemStartAndClosedMonth) {
  EXPECT_EQ(SysDb::ClosedMonth(sys, QStringLiteral("001"), kYear, QStringLiteral("GL")), 0);
  // Start and closed month share one UA_SubSys row per set, year and subsystem. They are written
  // one after the other and read back afterwards, so a writer that replaced the whole row would
  // lose the other value.
  SysDb::SetSubsysStart(sys, QStringLiteral("001"), kYear, QStringLiteral("GL"), QDate(kYear, 3, 1));
  SysDb::SetClosedMonth(sys, QStringLiteral("001"), kYear, QStringLiteral("GL"), 2);
  // Stored as GL and asked for as gl: the subsystem id must match whatever its case, on both
  // engines.
  EXPECT_EQ(SysDb::SubsysStart(sys, QStringLiteral("001"), kYear, QStringLiteral("gl")), QDate(kYear, 3, 1));
  EXPECT_EQ(SysDb::ClosedMonth(sys, QStringLiteral("001"), kYear, QStringLiteral("GL")), 2);
  EXPECT_THROW(SysDb::SetClosedMonth(sys, QStringLiteral("001"), kYear, QStringLiteral("GL"), 13),
               SysDbError);
}

}  // namespace
