// Account-set creation and the shared test account set: what a new account
// set holds, what the builder refuses, and that its operators can log in.
#include <gtest/gtest.h>

#include <QFile>

#include "outside/AccountSetBuilder.h"
#include "outside/DataPaths.h"
#include "outside/DbConnection.h"
#include "outside/Industry.h"
#include "outside/LedgerEnv.h"
#include "outside/SysDb.h"
#include "support/PlannerRows.h"
#include "support/TestAccountSet.h"

namespace {

TEST(AccountSet, TestSetHoldsItsChartArchivesAndOperators) {
  auto set = TestAccountSet::Create();
  DbConnection& acc = set.acc();
  EXPECT_EQ(acc.Scalar(QStringLiteral("SELECT COUNT(*) FROM code")).toInt(), 15);
  // A parent with sub-accounts is no end account; grades follow the scheme.
  EXPECT_EQ(acc.Scalar(QStringLiteral("SELECT bend FROM code WHERE ccode='1002'")).toInt(), 0);
  EXPECT_EQ(acc.Scalar(QStringLiteral("SELECT igrade FROM code WHERE ccode='100202'")).toInt(), 2);
  EXPECT_EQ(acc.Scalar(QStringLiteral("SELECT cbook_type FROM code WHERE ccode='100202'")).toString(),
            QStringLiteral("外币金额式"));
  // Sub-accounts take class and direction from their parent.
  EXPECT_EQ(acc.Scalar(QStringLiteral("SELECT cclass FROM code WHERE ccode='660201'")).toString(),
            QStringLiteral("损益"));
  EXPECT_EQ(acc.Scalar(QStringLiteral("SELECT bproperty FROM code WHERE ccode='2202'")).toInt(), 0);
  EXPECT_EQ(acc.Scalar(QStringLiteral("SELECT COUNT(*) FROM dsigns WHERE csign='收'")).toInt(), 2);
  EXPECT_TRUE(acc.TableExists(QStringLiteral("fitemss98")));
  EXPECT_EQ(acc.Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_mend WHERE bflag=0")).toInt(), 12);
  EXPECT_EQ(
      acc.Scalar(QStringLiteral("SELECT cValue FROM AccInformation WHERE cName='dGLStartDate'")).toString(),
      QStringLiteral("2025-01-01"));

  EXPECT_TRUE(SysDb::CheckPassword(set.sys(), set.supervisor().id, set.supervisor().password));
  EXPECT_FALSE(SysDb::CheckPassword(set.sys(), set.plain().id, set.supervisor().password));
  EXPECT_TRUE(SysDb::IsSupervisor(set.sys(), set.accId(), set.supervisor().id));
  EXPECT_FALSE(SysDb::HasRight(set.sys(), set.accId(), set.year(), set.plain().id, QStringLiteral("GL0208")));
  set.withGrant(set.plain().id, QStringLiteral("GL0208"));
  EXPECT_TRUE(SysDb::HasRight(set.sys(), set.accId(), set.year(), set.plain().id, QStringLiteral("GL0208")));
}

TEST(AccountSet, StartMonthFlagsTheMonthsBefore) {
  auto set = TestAccountSet::Create(2025, 4);
  EXPECT_EQ(set.acc().Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_mend WHERE bflag=1")).toInt(), 3);
  EXPECT_EQ(SysDb::SubsysStart(set.sys(), set.accId(), set.year(), QStringLiteral("GL")), QDate(2025, 4, 1));
}

TEST(AccountSet, BuilderRefusesBadSpecsAndAnExistingDatabase) {
  auto set = TestAccountSet::Create();
  AccountSetSpec spec;
  spec.accId = QStringLiteral("002");
  spec.name = QStringLiteral("第二账套");
  spec.year = 2025;
  spec.supervisorId = set.supervisor().id;

  struct Case {
    const char* what;
    void (*change)(AccountSetSpec&);
  };
  const Case cases[] = {
      {"id not digits", [](AccountSetSpec& s) { s.accId = QStringLiteral("0a2"); }},
      {"month 13", [](AccountSetSpec& s) { s.startMonth = 13; }},
      {"bad scheme", [](AccountSetSpec& s) { s.codeScheme = QStringLiteral("4-x"); }},
      {"unknown industry", [](AccountSetSpec& s) { s.industryType = 77; }},
  };
  for (const Case& c : cases) {
    AccountSetSpec bad = spec;
    c.change(bad);
    EXPECT_THROW(AccountSetBuilder::Create(set.sys(), bad), ArchiveError) << c.what;
  }
  // The test set's own database exists: it is never overwritten.
  AccountSetSpec again = spec;
  again.accId = set.accId();
  EXPECT_THROW(AccountSetBuilder::Create(set.sys(), again), ArchiveError);
  EXPECT_EQ(set.acc().Scalar(QStringLiteral("SELECT COUNT(*) FROM code")).toInt(), 15);

  // What a build killed half-way left: a partly built file under the
  // building name, and an empty one under the real name never registered.
  const QString target = DataPaths::AccountDbPath(QStringLiteral("002"), 2025);
  for (const QString& leftover : {target, target + QStringLiteral(".building")}) {
    QFile f(leftover);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  const QString path = AccountSetBuilder::Create(set.sys(), spec);
  EXPECT_EQ(path, target);
  EXPECT_FALSE(QFile::exists(target + QStringLiteral(".building")));
  EXPECT_TRUE(SysDb::FindAccountSet(set.sys(), QStringLiteral("002")).has_value());
  DbConnection built;
  built.Open(path);
  EXPECT_TRUE(built.TableExists(QStringLiteral("GL_accvouch")));
}

TEST(AccountSet, NewYearCarriesArchivesButNoVouchersOrRates) {
  auto set = TestAccountSet::Create();
  set.acc().Execute(
      QStringLiteral("INSERT INTO GL_accvouch (iperiod, csign, isignseq, ino_id, inid, ccode, md) "
                     "VALUES (1, '收', 1, 1, 1, '1001', 1000000)"));
  set.withOption(QStringLiteral("GL"), QStringLiteral("bCheque"), QStringLiteral("True"));
  EXPECT_THROW(set.addYear(2027), ArchiveError);  // 2026 missing in between
  const QString path = set.addYear();
  DbConnection next;
  next.Open(QStringLiteral("QSQLITE:") + path);
  const auto count = [&next](const char* table) {
    return next.Scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(table)).toInt();
  };
  EXPECT_EQ(count("code"), 15);
  EXPECT_EQ(count("Person"), 2);
  EXPECT_EQ(count("fitemss01"), 2);
  EXPECT_EQ(count("GL_accvouch"), 0);
  EXPECT_EQ(count("exch"), 0);
  EXPECT_EQ(next.Scalar(QStringLiteral("SELECT cValue FROM AccInformation WHERE cName='bCheque'")).toString(),
            QStringLiteral("True"));
  EXPECT_EQ(
      next.Scalar(QStringLiteral("SELECT cValue FROM AccInformation WHERE cName='dGLStartDate'")).toString(),
      QStringLiteral("2026-01-01"));
  EXPECT_EQ(SysDb::AccountYears(set.sys(), set.accId()), (QList<int>{2025, 2026}));
  EXPECT_THROW(set.addYear(2026), ArchiveError);
}

class AccountSetOnEngines : public EngineTest {};

// The new year's archives keep the numbers they had; a row added to it
// afterwards is numbered after them. On the server the number generator had
// been left at its start, so the first account, currency or project item
// added in a carried-over year was refused as a duplicate key.
TEST_P(AccountSetOnEngines, RowsAddedInANewYearAreNumberedAfterTheCarriedOnes) {
  auto set = TestAccountSet::Create(TestAccountSet::kYear, 1, GetParam());
  set.acc().Execute(QStringLiteral("INSERT INTO UserDefine (cID, cValue) VALUES ('01', '甲')"));
  set.acc().Execute(QStringLiteral("INSERT INTO GL_mybooktype (itable_id, ifield_id) VALUES (1, 0)"));
  set.addYear();
  DbConnection next;
  next.Open(DataPaths::AccountDbConnText(set.accId(), set.year() + 1));
  const struct {
    const char* table;
    const char* insert;
  } cases[] = {
      {"code", "INSERT INTO code (ccode, ccode_name, cclass, igrade) VALUES ('1003', '新科目', '资产', 1)"},
      {"foreigncurrency", "INSERT INTO foreigncurrency (cexch_name, cexch_code) VALUES ('欧元', 'EUR')"},
      {"UserDefine", "INSERT INTO UserDefine (cID, cValue) VALUES ('01', '乙')"},
      {"GL_mybooktype", "INSERT INTO GL_mybooktype (itable_id, ifield_id) VALUES (2, 0)"},
      {"fitemss01", "INSERT INTO fitemss01 (citemcode, citemname) VALUES ('新01', '新项目')"},
  };
  for (const auto& k : cases) {
    const QString table = QString::fromLatin1(k.table);
    const QString maxSql = QStringLiteral("SELECT MAX(i_id) FROM ") + table;
    const qint64 carried = next.Scalar(maxSql).toLongLong();
    ASSERT_GT(carried, 0) << k.table;
    EXPECT_NO_THROW(next.Execute(QString::fromUtf8(k.insert))) << k.table;
    EXPECT_GT(next.Scalar(maxSql).toLongLong(), carried) << k.table;
  }
}

// A new year is analysed for the planner as it takes over the tables of
// the year before: on a server its first books would otherwise be planned
// on tables never analysed, or analysed by autovacuum while the build
// still wrote them. SQLite's file is left without statistics, as the
// program keeps it.
TEST_P(AccountSetOnEngines, ANewYearsCarriedTablesAreAnalysedWithTheirRows) {
  auto set = TestAccountSet::Create(TestAccountSet::kYear, 1, GetParam());
  const bool server = !set.acc().IsSqlite();
  for (int i = 0; i < 200; ++i)
    set.withCustomer(QStringLiteral("K%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("客户"));
  set.addYear();
  DbConnection next;
  next.Open(DataPaths::AccountDbConnText(set.accId(), set.year() + 1));
  for (const char* table : {"code", "Customer", "fitemss01", "AccInformation"}) {
    const QString t = QString::fromLatin1(table);
    const qint64 rows = next.Scalar(QStringLiteral("SELECT COUNT(*) FROM ") + t).toLongLong();
    ASSERT_GT(rows, 0) << table;
    EXPECT_EQ(RowsThePlannerCounts(next, t), server ? rows : -1) << table;
  }
}

// A new-year build that stopped before it registered the year (the program
// was killed) left its database under the year's name, and every later try
// was refused with "already exists" while the year could not be used. Such
// a database, of a year the system database does not know, is built anew.
TEST_P(AccountSetOnEngines, ANewYearLeftUnregisteredByAStoppedBuildIsBuiltAgain) {
  auto set = TestAccountSet::Create(TestAccountSet::kYear, 1, GetParam());
  const int year = set.year() + 1;
  const QString text = DataPaths::AccountDbConnText(set.accId(), year);
  DbConnection::CreateDatabase(text);
  ASSERT_TRUE(DbConnection::DatabaseExists(text));
  EXPECT_NO_THROW(set.addYear());
  EXPECT_EQ(SysDb::AccountYears(set.sys(), set.accId()), (QList<int>{set.year(), year}));
  DbConnection next;
  next.Open(text);
  EXPECT_EQ(next.Scalar(QStringLiteral("SELECT COUNT(*) FROM code")).toInt(), 15);
  next.Close();
  // A registered year's database is never rebuilt.
  EXPECT_THROW(set.addYear(), ArchiveError);
}

// The ledger's start went to the system database after the account set or
// year was registered: when that write failed, the database was removed but
// the registration stayed, and every later try was refused as existing.
TEST_P(AccountSetOnEngines, AFailedBuildLeavesNoRegisteredSetOrYearBehind) {
  auto set = TestAccountSet::Create(TestAccountSet::kYear, 1, GetParam());
  DbConnection& sys = set.sys();
  const bool server = !sys.IsSqlite();
  if (server) {
    sys.Execute(QStringLiteral("CREATE FUNCTION no_subsys() RETURNS trigger LANGUAGE plpgsql AS "
                               "$$BEGIN RAISE EXCEPTION 'refused'; END$$"));
    sys.Execute(QStringLiteral(
        "CREATE TRIGGER no_subsys BEFORE INSERT ON UA_SubSys FOR EACH ROW EXECUTE FUNCTION no_subsys()"));
  } else {
    sys.Execute(QStringLiteral(
        "CREATE TRIGGER no_subsys BEFORE INSERT ON UA_SubSys BEGIN SELECT RAISE(ABORT, 'refused'); END"));
  }
  AccountSetSpec spec;
  spec.accId = QStringLiteral("002");
  spec.name = QStringLiteral("第二账套");
  spec.year = set.year();
  spec.supervisorId = set.supervisor().id;
  const int next = set.year() + 1;
  EXPECT_ANY_THROW(set.addYear());
  EXPECT_EQ(SysDb::AccountYears(sys, set.accId()), QList<int>{set.year()});
  EXPECT_FALSE(DbConnection::DatabaseExists(DataPaths::AccountDbConnText(set.accId(), next)));
  EXPECT_ANY_THROW(AccountSetBuilder::Create(sys, spec));
  EXPECT_FALSE(SysDb::FindAccountSet(sys, spec.accId).has_value());
  EXPECT_FALSE(DbConnection::DatabaseExists(DataPaths::AccountDbConnText(spec.accId, spec.year)));

  sys.Execute(server ? QStringLiteral("DROP TRIGGER no_subsys ON UA_SubSys") : QStringLiteral("DROP TRIGGER no_subsys"));
  EXPECT_NO_THROW(set.addYear());
  EXPECT_EQ(SysDb::SubsysStart(sys, set.accId(), next, QStringLiteral("GL")), QDate(next, 1, 1));
  EXPECT_NO_THROW(AccountSetBuilder::Create(sys, spec));
  EXPECT_TRUE(SysDb::FindAccountSet(sys, spec.accId).has_value());
  // An existing set is refused before anything is written for it.
  AccountSetSpec again = spec;
  again.year = next + 5;
  again.startMonth = 7;
  EXPECT_THROW(AccountSetBuilder::Create(sys, again), ArchiveError);
  EXPECT_FALSE(SysDb::SubsysStart(sys, spec.accId, again.year, QStringLiteral("GL")).isValid());
}

INSTANTIATE_TEST_SUITE_P(Engines, AccountSetOnEngines, kTestEngines, TestEngineName);

// The classes a new account set gets must pass the ledger's industry check,
// or the programs refuse to start on it.
TEST(AccountSet, EveryIndustryGivesClassesTheIndustryCheckAccepts) {
  for (const IndustryDef& industry : Industry::All()) {
    QStringList accepted;
    for (const KmlxInfo::Class& c : LedgerEnv::IndustryClasses(industry.type)) accepted << c.Name;
    for (const AccountClassDef& c : industry.classes) {
      EXPECT_TRUE(accepted.contains(c.name)) << industry.name.toStdString() << " " << c.name.toStdString();
    }
  }
}

}  // namespace
