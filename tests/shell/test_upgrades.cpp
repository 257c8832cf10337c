// The one-time upgrades of the system and account-set databases: an older
// database is brought up, data survives, and a second run changes nothing.
#include <gtest/gtest.h>

#include <QFile>
#include <memory>

#include "outside/AccSchema.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"
#include "shell/PubMod1.h"
#include "support/TestAccountSet.h"

namespace {

// Everything the upgrades may touch, as text.
QString Snapshot(DbConnection& conn) {
  QStringList out;
  const QStringList queries{
      "SELECT type, name, sql FROM sqlite_master WHERE name NOT LIKE 'sqlite_%' ORDER BY type, name",
      "SELECT cSysID, cID, cName, cCaption, cType, cValue, cDefault, bVisible, bEnable FROM AccInformation "
      "ORDER BY cSysID, cName",
      "SELECT * FROM PrintEx ORDER BY cSystemName, cTableCode", "SELECT * FROM GL_XmZcDetail ORDER BY iID",
      "SELECT i_id, dt_date FROM GL_accvouch ORDER BY i_id"};
  for (const QString& q : queries) {
    auto rs = conn.OpenRecordset(q);
    out << rs->ClipText(true);
  }
  return out.join("\n--\n");
}

QString SysSnapshot(DbConnection& sys) {
  return sys.OpenRecordset("SELECT cAuth_id, cAuth_name FROM UA_Auth ORDER BY cAuth_id")->ClipText(true);
}

class UpgradeTest : public ::testing::Test {
 protected:
  // Takes the account set back to before this release's upgrades.
  void MakeOlder() {
    DbConnection& acc = set.acc();
    acc.Execute(
        "DELETE FROM AccInformation WHERE cName IN ('bPrnNewVer','KmDCCtrl','cY5SelfDefineSize',"
        "'cY5SelfDefineSize1','cY5SelfDefineSize2')");
    acc.Execute("DROP TABLE GL_ViewItem");
    acc.Execute("ALTER TABLE code DROP COLUMN bGCJS");
    acc.Execute("DELETE FROM PrintEx WHERE cTableCode='GLStZb'");
    acc.Execute(
        "INSERT INTO GL_accvouch (iperiod,csign,isignseq,ino_id,inid,ccode,dt_date) "
        "VALUES (1,'转',3,1,1,'1001','1899-12-30')");
    set.sys().Execute("DELETE FROM UA_Auth WHERE cAuth_id IN ('GL0088','GL120701','GL120702')");
    for (const char* name : {"aux_person", "aux_item", "aux_cus", "aux_sup"})
      acc.Execute(QStringLiteral("DROP INDEX %1_GL_accass").arg(QLatin1String(name)));
    acc.Execute("CREATE INDEX ccode_dept_GL_accass ON GL_accass (ccode, cdept_id, iperiod)");
  }

  void UpgradeAll() {
    results << PubMod1::UpgradeSysDb(set.sys()) << PubMod1::UpgradeAccDb(set.acc())
            << PubMod1::upDb(set.acc());
  }

  QString OptionId(const QString& name) {
    return set.acc()
        .Scalar("SELECT cID FROM AccInformation WHERE cSysID='GL' AND cName=?", {name})
        .toString();
  }

  TestAccountSet set = TestAccountSet::Create();
  QList<PubMod1::UpgradeResult> results;
};

TEST_F(UpgradeTest, AnOlderDatabaseIsBroughtUpAndASecondRunChangesNothing) {
  MakeOlder();
  UpgradeAll();
  for (const auto& r : results) EXPECT_TRUE(r.Ok()) << r.failures.join("; ").toStdString();

  DbConnection& acc = set.acc();
  EXPECT_FALSE(OptionId("bPrnNewVer").isEmpty());
  EXPECT_FALSE(OptionId("KmDCCtrl").isEmpty());
  EXPECT_EQ(OptionId("cY5SelfDefineSize1"), "94");
  EXPECT_EQ(acc.Scalar("SELECT cValue FROM AccInformation WHERE cName='cY5SelfDefineSize2'").toString(),
            "3720,2540");
  EXPECT_TRUE(acc.ColumnExists("code", "bGCJS"));
  EXPECT_TRUE(acc.ColumnExists("code", "iViewItem"));
  EXPECT_TRUE(acc.TableExists("GL_ViewItem"));
  EXPECT_TRUE(acc.Scalar("SELECT dt_date FROM GL_accvouch WHERE isignseq=3").isNull());
  EXPECT_TRUE(acc.IndexColumns("GL_accass", "ccode_dept_GL_accass").isEmpty());
  EXPECT_EQ(acc.IndexColumns("GL_accass", "aux_person"),
            (QStringList{"ccode", "cdept_id", "cperson_id", "iperiod"}));
  auto row = acc.OpenRecordset("SELECT * FROM PrintEx WHERE cTableCode='GLStZb'");
  ASSERT_EQ(row->RecordCount(), 1);
  EXPECT_EQ(row->Text("cTableName"), QStringLiteral("松涛专版"));
  EXPECT_EQ(row->Int("ntablenum"), 143);
  EXPECT_EQ(row->Text("cResPathHead"), "GLStZbU");
  EXPECT_EQ(row->Text("cResPathtail"), "GLStZbD");
  EXPECT_EQ(set.sys().Scalar("SELECT cAuth_name FROM UA_Auth WHERE cAuth_id='GL120701'").toString(),
            QStringLiteral("在建工程项目开支查询"));

  const QString accAfterFirst = Snapshot(acc);
  const QString sysAfterFirst = SysSnapshot(set.sys());
  results.clear();
  UpgradeAll();
  for (const auto& r : results) EXPECT_TRUE(r.Ok()) << r.failures.join("; ").toStdString();
  EXPECT_EQ(Snapshot(acc).toStdString(), accAfterFirst.toStdString());
  EXPECT_EQ(SysSnapshot(set.sys()).toStdString(), sysAfterFirst.toStdString());
}

TEST_F(UpgradeTest, ProjectAssetDetailsSurviveTheUpgrade) {
  set.acc().Execute(
      "INSERT INTO GL_XmZcDetail (iID,iPeriod,cSign,iNo_id,inid,cCode,cName,curBuildCost,bIfInstall) "
      "VALUES (1,3,'转',7,2,'1604','锅炉',12345600,1)");
  UpgradeAll();
  auto rs = set.acc().OpenRecordset("SELECT cName, curBuildCost FROM GL_XmZcDetail");
  ASSERT_EQ(rs->RecordCount(), 1);
  EXPECT_EQ(rs->Text("cName"), QStringLiteral("锅炉"));
  EXPECT_EQ(rs->Int("curBuildCost"), 12345600);
}

// Ordering the numbers as texts would take "999" for the largest and give
// the new row the number "1000" a second time.
TEST_F(UpgradeTest, NewOptionNumberIsTheNumericMaximumPlusOne) {
  DbConnection& acc = set.acc();
  acc.Execute("DELETE FROM AccInformation WHERE cName='KmDCCtrl'");
  acc.Execute(
      "INSERT INTO AccInformation (cSysID,cID,cName,cValue) VALUES ('GL','999','x999',''),"
      "('GL','1000','x1000','')");
  ASSERT_EQ(acc.Scalar("SELECT MAX(CAST(cID AS INTEGER)) FROM AccInformation WHERE cSysID='GL'").toInt(),
            1000);
  EXPECT_TRUE(PubMod1::UpgradeAccDb(acc).Ok());
  EXPECT_EQ(OptionId("KmDCCtrl"), "1001");
}

TEST_F(UpgradeTest, PaperSizeRowsAreGuardedByTheirNumber) {
  DbConnection& acc = set.acc();
  acc.Execute("DELETE FROM AccInformation WHERE cSysID='GL' AND CAST(cID AS INTEGER) IN (93,94,95)");
  acc.Execute("INSERT INTO AccInformation (cSysID,cID,cName,cValue) VALUES ('GL','93','somethingElse','x')");
  EXPECT_TRUE(PubMod1::upDb(acc).Ok());
  EXPECT_TRUE(OptionId("cY5SelfDefineSize").isEmpty());
  EXPECT_EQ(OptionId("cY5SelfDefineSize1"), "94");
  EXPECT_EQ(OptionId("cY5SelfDefineSize2"), "95");
}

// A project class whose item table is missing used to stop every later
// step on every start.
TEST_F(UpgradeTest, AProjectClassWithoutItemTableDoesNotBlockTheUpgrade) {
  MakeOlder();
  set.acc().Execute("INSERT INTO fitem (citem_class, citem_text) VALUES ('77', '无表项目')");
  ASSERT_FALSE(set.acc().TableExists("fitemss77"));
  const PubMod1::UpgradeResult r = PubMod1::UpgradeAccDb(set.acc());
  EXPECT_TRUE(r.Ok()) << r.failures.join("; ").toStdString();
  EXPECT_TRUE(set.acc().ColumnExists("code", "bGCJS"));
  EXPECT_TRUE(set.acc().TableExists("GL_ViewItem"));
}

TEST_F(UpgradeTest, PrimaryKeysRefuseDuplicatesAndSkipMissingTables) {
  DbConnection& acc = set.acc();
  acc.Execute("DROP TABLE IF EXISTS GL_bage");
  const PubMod1::UpgradeResult r = PubMod1::CreatePrimaryKeys(acc);
  ASSERT_FALSE(r.Ok());
  EXPECT_TRUE(r.failures.first().startsWith("GL_bage")) << r.failures.join("; ").toStdString();
  EXPECT_EQ(acc.IndexColumns("GL_mend", "PrimaryKey_GL_mend"), QStringList{"iperiod"});
  EXPECT_THROW(acc.Execute("INSERT INTO GL_mend (iperiod, bflag) VALUES (1, 0)"), DbError);
  EXPECT_EQ(PubMod1::CreatePrimaryKeys(acc).failures, r.failures);
}

}  // namespace

namespace {

// A start of an account set that is up to date: the upgrades only read it,
// on both engines.
class UpgradeOnceTest : public EngineTest {
 protected:
  void SetUp() override {
    const TestDb probe(GetParam());
    GL_REQUIRE_ENGINE(probe);
    set = std::make_unique<TestAccountSet>(TestAccountSet::Create(TestAccountSet::kYear, 1, GetParam()));
    env = std::make_unique<LedgerEnv>();
    env->Init(&set->sys(), set->accConnText(), set->accId(), set->year(), set->supervisor().id,
              QDate(set->year(), 3, 10));
    // A start that waits for another station gives up at once instead of
    // after the engine's usual patience.
    if (env->Conn().IsSqlite())
      env->Conn().Execute("PRAGMA busy_timeout=300");
    else
      env->Conn().Execute("SET lock_timeout = '300ms'");
  }
  void TearDown() override {
    env.reset();
    set.reset();
  }

  // The start's preparation of the account set, as frmMain runs it on
  // login; answers its failures.
  QStringList StartFailures() {
    QStringList failures = PubMod1::PrepareAccountSet(*env).failures;
    failures << PubMod1::upDb(env->Conn()).failures;
    return failures;
  }
  std::string Start() { return StartFailures().join('\n').toStdString(); }

  // Another station in the middle of a write: on SQLite it holds the
  // database's write lock, on the server a lock on every table of the set
  // that lets readers through and nothing else.
  void HoldWriteLock() {
    DbConnection& other = set->acc();
    other.BeginTrans();
    if (!other.IsSqlite()) {
      QStringList tables;
      for (const QString& t : other.Tables()) tables << DbConnection::CheckIdentifier(t);
      other.Execute("LOCK TABLE " + tables.join(',') + " IN EXCLUSIVE MODE");
    }
    other.Execute(
        "INSERT INTO GL_accvouch (iperiod,csign,isignseq,ino_id,inid,ccode) VALUES (2,'记',1,9,1,'1001')");
  }

  // The SQLite file's change counter (header bytes 24..27), all commits
  // checkpointed into the file first.
  QByteArray ChangeCounter() {
    set->acc().Scalar("PRAGMA wal_checkpoint(TRUNCATE)");
    QFile f(set->accountDbPath());
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.read(28).mid(24);
  }

  void AddOldBillDate(int number) {
    set->acc().Execute(
        "INSERT INTO GL_accvouch (iperiod,csign,isignseq,ino_id,inid,ccode,dt_date) VALUES "
        "(1,'转',3,?,1,'1001',?)",
        {number, QStringLiteral("1899-12-30")});
  }
  qint64 OldBillDates() {
    return set->acc()
        .Scalar("SELECT COUNT(*) FROM GL_accvouch WHERE dt_date=?", {QStringLiteral("1899-12-30")})
        .toLongLong();
  }
  int RecordedLevel() { return AccSchema::UpgradeLevel(set->acc(), "UpgradeAccDb"); }

  std::unique_ptr<TestAccountSet> set;
  std::unique_ptr<LedgerEnv> env;
};

TEST_P(UpgradeOnceTest, ASecondStartWritesNothingAndDoesNotWaitForAnotherStation) {
  ASSERT_EQ(Start(), "");
  EXPECT_EQ(RecordedLevel(), PubMod1::AccUpgradeLevel());

  const bool sqlite = set->acc().IsSqlite();
  const QByteArray counter = sqlite ? ChangeCounter() : QByteArray();
  const qint64 version = sqlite ? set->acc().Scalar("PRAGMA data_version").toLongLong() : 0;
  HoldWriteLock();
  // Any write, or any lock beyond a reader's, fails here after its short
  // wait and is among the failures.
  EXPECT_EQ(Start(), "");
  set->acc().RollbackTrans();
  if (sqlite) {
    EXPECT_EQ(set->acc().Scalar("PRAGMA data_version").toLongLong(), version);  // no commit by the start
    EXPECT_EQ(ChangeCounter().toHex().toStdString(), counter.toHex().toStdString());
  }
}

// A set from before the record, or one recorded at a lower level, is
// upgraded once, and then not again.
TEST_P(UpgradeOnceTest, AnOlderSetIsUpgradedOnceAndThenOnlyRead) {
  const QList<std::pair<const char*, const char*>> olderSets{
      {"no record at all", "DROP TABLE GL_UpgradeLevel"},
      {"a lower level", "INSERT INTO GL_UpgradeLevel (cName, iLevel) VALUES ('UpgradeAccDb', 0)"}};
  int number = 1;
  for (const auto& [what, makeOlder] : olderSets) {
    set->acc().Execute("DELETE FROM GL_accvouch WHERE csign='转'");
    if (set->acc().TableExists("GL_UpgradeLevel")) set->acc().Execute("DELETE FROM GL_UpgradeLevel");
    set->acc().Execute(makeOlder);
    AddOldBillDate(number++);
    EXPECT_EQ(Start(), "") << what;
    EXPECT_EQ(OldBillDates(), 0) << what;
    EXPECT_EQ(RecordedLevel(), PubMod1::AccUpgradeLevel()) << what;
    // Recorded: the next start does not look at the lines again.
    AddOldBillDate(number++);
    EXPECT_EQ(Start(), "") << what;
    EXPECT_EQ(OldBillDates(), 1) << what;
  }
}

// A set made before the multi-column definitions were kept gains their
// table at the next start, with its unique key.
TEST_P(UpgradeOnceTest, ASetRecordedAtTheFirstLevelGainsTheMultiColumnTable) {
  set->acc().Execute("DROP TABLE GL_bmulti");
  set->acc().Execute("DELETE FROM GL_UpgradeLevel");
  set->acc().Execute("INSERT INTO GL_UpgradeLevel (cName, iLevel) VALUES ('UpgradeAccDb', 1)");
  ASSERT_EQ(Start(), "");
  ASSERT_TRUE(set->acc().TableExists("GL_bmulti"));
  set->acc().Execute("INSERT INTO GL_bmulti (cName, inid, cCode, cCodes) VALUES ('管理费用', 1, '5502', '550201')");
  EXPECT_THROW(
      set->acc().Execute("INSERT INTO GL_bmulti (cName, inid, cCode, cCodes) VALUES ('管理费用', 1, '5502', '550202')"),
      DbError);
  EXPECT_EQ(RecordedLevel(), PubMod1::AccUpgradeLevel());
}

// A set recorded at the third level has no running totals of its months'
// lines (or, left by a release that wrote lines without them, wrong ones):
// the next start makes them from the lines, so that the month's limit
// counts every line stored before.
TEST_P(UpgradeOnceTest, ASetRecordedAtTheThirdLevelGainsItsMonthsLineTotals) {
  DbConnection& acc = set->acc();
  acc.Execute(
      "INSERT INTO GL_accvouch (iperiod,csign,isignseq,ino_id,inid,ccode,md,mc,md_f,mc_f) VALUES "
      "(2,'转',3,1,1,'1001',150000,0,0,0), (2,'转',3,1,2,'6001',0,-150000,20000,0), "
      "(5,'转',3,1,1,'1001',70000,0,0,0), (0,NULL,NULL,NULL,1,'1001',990000,0,0,0)");
  acc.Execute("DELETE FROM GL_vouchtotal");
  acc.Execute("INSERT INTO GL_vouchtotal (iperiod, md, mc, md_f, mc_f) VALUES (5, 1, 1, 1, 1)");
  acc.Execute("DELETE FROM GL_UpgradeLevel");
  acc.Execute("INSERT INTO GL_UpgradeLevel (cName, iLevel) VALUES ('UpgradeAccDb', 3)");
  ASSERT_EQ(Start(), "");
  QStringList rows;
  auto rs = acc.OpenRecordset("SELECT iperiod, md, mc, md_f, mc_f FROM GL_vouchtotal ORDER BY iperiod");
  for (; !rs->Eof(); rs->MoveNext())
    rows << QStringLiteral("%1: %2 %3 %4 %5")
                .arg(rs->Text(0), rs->Text(1), rs->Text(2), rs->Text(3), rs->Text(4));
  EXPECT_EQ(rows, QStringList({"2: 150000 150000 20000 0", "5: 70000 0 0 0"}));
  EXPECT_EQ(RecordedLevel(), PubMod1::AccUpgradeLevel());
}

// A set recorded at the second level may hold the voucher lines' walking
// index in the other engine's form (the server's form once led with the
// posting mark): the next start gives it this engine's form, and the
// server's lines their fill factor.
TEST_P(UpgradeOnceTest, ASetRecordedAtTheSecondLevelGetsThisEnginesWalkingIndex) {
  DbConnection& acc = set->acc();
  const QStringList fileForm{"ibook", "iperiod", "isignseq", "ino_id"};
  const QStringList serverForm{"iperiod", "isignseq", "ino_id"};
  const bool server = !acc.IsSqlite();
  acc.Execute("DROP INDEX vouch_walk_GL_accvouch");
  acc.Execute(QStringLiteral("CREATE INDEX vouch_walk_GL_accvouch ON GL_accvouch (%1) WHERE inid = 1")
                  .arg((server ? fileForm : serverForm).join(", ")));
  if (server) acc.Execute("ALTER TABLE GL_accvouch RESET (fillfactor)");
  acc.Execute("DELETE FROM GL_UpgradeLevel");
  acc.Execute("INSERT INTO GL_UpgradeLevel (cName, iLevel) VALUES ('UpgradeAccDb', 2)");
  ASSERT_EQ(Start(), "");
  EXPECT_EQ(acc.IndexColumns("GL_accvouch", "vouch_walk"), server ? serverForm : fileForm);
  const std::vector<TableDef> tables = AccSchema::Tables();
  EXPECT_TRUE(AccSchema::FillFactorCurrent(acc, *AccSchema::FindTable(tables, "GL_accvouch")));
  EXPECT_EQ(RecordedLevel(), PubMod1::AccUpgradeLevel());
}

// A set recorded at the third level lacks the print formats of the
// department and project general ledgers and of the individual balance
// table in their book formats: the next start adds them on the default
// templates, keeps the rows the set has as they are, and adds nothing twice.
TEST_P(UpgradeOnceTest, ASetRecordedAtTheThirdLevelGainsThePrintFormatsItsPrintsAskFor) {
  DbConnection& acc = set->acc();
  const QStringList added{"GLBmZZJe", "GLXmZZSl", "GLGrYebWb", "GLBmZZSlWb"};
  for (const QString& code : added)
    acc.Execute("DELETE FROM PrintEx WHERE cSystemName='GL' AND cTableCode=?", {code});
  acc.Execute(
      "UPDATE PrintEx SET ititleres=2, cResPathHead='mine' WHERE cSystemName='GL' AND cTableCode='GLXmZZJe'");
  acc.Execute("DELETE FROM GL_UpgradeLevel");
  acc.Execute("INSERT INTO GL_UpgradeLevel (cName, iLevel) VALUES ('UpgradeAccDb', 3)");
  ASSERT_EQ(Start(), "");
  for (const QString& code : added) {
    auto rs = acc.OpenRecordset("SELECT ititleres FROM PrintEx WHERE cSystemName='GL' AND cTableCode=?",
                                dbOpenSnapshot, {code});
    ASSERT_EQ(rs->RecordCount(), 1) << code.toStdString();
    EXPECT_EQ(rs->Int("ititleres"), 1) << code.toStdString();
  }
  EXPECT_EQ(acc.Scalar("SELECT cResPathHead FROM PrintEx WHERE cTableCode='GLXmZZJe'").toString(), "mine");
  EXPECT_EQ(RecordedLevel(), PubMod1::AccUpgradeLevel());
  // Run again (a station that had not seen the record): nothing more.
  const qint64 after = acc.Scalar("SELECT COUNT(*) FROM PrintEx").toLongLong();
  acc.Execute("DELETE FROM GL_UpgradeLevel");
  EXPECT_TRUE(PubMod1::UpgradeAccDb(acc).Ok());
  EXPECT_EQ(acc.Scalar("SELECT COUNT(*) FROM PrintEx").toLongLong(), after);
  EXPECT_FALSE(
      acc.Exists("SELECT cTableCode FROM PrintEx GROUP BY cSystemName, cTableCode HAVING COUNT(*) > 1"));
}

// A set recorded at the fourth level lacks the chart's indexes of the end
// accounts of a project class and of the persons: the next start makes them.
TEST_P(UpgradeOnceTest, ASetRecordedAtTheFourthLevelGainsTheChartsClassAndPersonIndexes) {
  DbConnection& acc = set->acc();
  acc.Execute("DROP INDEX code_item_code");
  acc.Execute("DROP INDEX code_person_code");
  acc.Execute("DELETE FROM GL_UpgradeLevel");
  acc.Execute("INSERT INTO GL_UpgradeLevel (cName, iLevel) VALUES ('UpgradeAccDb', 4)");
  ASSERT_EQ(Start(), "");
  QStringList item = acc.IndexColumns("code", "code_item"), person = acc.IndexColumns("code", "code_person");
  for (QString& c : item) c = c.toLower();
  for (QString& c : person) c = c.toLower();
  EXPECT_EQ(item, QStringList({"cass_item", "bitem", "bend", "ccode"}));
  EXPECT_EQ(person, QStringList({"bperson", "bend", "ccode"}));
  EXPECT_EQ(RecordedLevel(), PubMod1::AccUpgradeLevel());
}

// A set recorded at the fifth level holds its customer classes, supplier
// classes and districts as an older release stored them, each a top end
// class whatever its code: the next start gives them the grades and end
// flags of their codes, and a later start changes nothing.
TEST_P(UpgradeOnceTest, ASetRecordedAtTheFifthLevelGetsItsClassGradesFromTheCodes) {
  DbConnection& acc = set->acc();
  const struct {
    const char* table;
    const char* columns;
    const char* read;
  } kinds[] = {
      {"CustomerClass", "cCCCode, cCCName", "SELECT cCCCode, iCCGrade, bCCEnd FROM CustomerClass ORDER BY 1"},
      {"VendorClass", "cVCCode, cVCName", "SELECT cVCCode, iVCGrade, bVCEnd FROM VendorClass ORDER BY 1"},
      {"DistrictClass", "cDCCode, cDCName",
       "SELECT cDCCode, iDCGrade, bDCEnd FROM DistrictClass ORDER BY 1"}};
  const auto stored = [&](const char* read) {
    QStringList out;
    for (auto rs = acc.OpenRecordset(QString::fromLatin1(read)); !rs->Eof(); rs->MoveNext())
      out << rs->Fields(0).toString() + ':' + rs->Fields(1).toString() + ':' + rs->Fields(2).toString();
    return out.join(' ').toStdString();
  };
  for (const auto& k : kinds) {
    acc.Execute(QStringLiteral("DELETE FROM ") + k.table);
    for (const char* code : {"07", "0701", "0702", "070201"})
      acc.Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (?, '批发')").arg(k.table, k.columns),
                  {QString::fromLatin1(code)});
    ASSERT_EQ(stored(k.read), "07:1:1 0701:1:1 0702:1:1 070201:1:1");
  }
  acc.Execute("DELETE FROM GL_UpgradeLevel");
  acc.Execute("INSERT INTO GL_UpgradeLevel (cName, iLevel) VALUES ('UpgradeAccDb', 5)");
  ASSERT_EQ(Start(), "");
  for (const auto& k : kinds) EXPECT_EQ(stored(k.read), "07:1:0 0701:2:1 0702:2:0 070201:3:1") << k.table;
  EXPECT_EQ(RecordedLevel(), PubMod1::AccUpgradeLevel());
  // Recorded: the next start does not walk the classes again.
  acc.Execute("INSERT INTO CustomerClass (cCCCode, cCCName) VALUES ('070101', '北京')");
  ASSERT_EQ(Start(), "");
  EXPECT_EQ(stored(kinds[0].read), "07:1:0 0701:2:1 070101:1:1 0702:2:0 070201:3:1");
}

// A set recorded at the sixth level may hold, on the server, the auxiliary
// balances' key on the plain columns (NULL matching NULL), which posting's
// match of a key by its COALESCE terms cannot seek: the next start makes
// it again on those terms, the rows kept. The old key goes and the new one
// comes in one step: a start that cannot build it (two rows that the new
// key makes one, a department NULL and '') keeps the old key and records
// no level, and the start after the rows are mended finishes it. The file
// engine has always kept the key on those terms: its start changes
// nothing of it.
TEST_P(UpgradeOnceTest, ASetRecordedAtTheSixthLevelGetsTheBalanceKeyPostingSeeks) {
  DbConnection& acc = set->acc();
  const bool server = !acc.IsSqlite();
  const std::vector<TableDef> tables = AccSchema::Tables();
  const TableDef& accass = *AccSchema::FindTable(tables, "GL_accass");
  if (server) {
    acc.Execute("DROP INDEX accass_key_GL_accass");
    acc.Execute(
        "CREATE UNIQUE INDEX accass_key_GL_accass ON GL_accass (ccode, cdept_id, cperson_id, ccus_id, csup_id, "
        "citem_class, citem_id, iperiod) NULLS NOT DISTINCT");
    EXPECT_FALSE(AccSchema::IndexCurrent(acc, accass, "accass_key"));
  }
  const auto rows = [&] {
    QStringList out;
    for (auto rs = acc.OpenRecordset("SELECT ccode, COALESCE(cdept_id, '-'), iperiod, mb FROM GL_accass ORDER BY "
                                     "ccode, 2, iperiod");
         !rs->Eof(); rs->MoveNext())
      out << rs->Text(0) + '/' + rs->Text(1) + '/' + rs->Text(2) + '=' + rs->Text(3);
    return out.join(' ').toStdString();
  };
  acc.Execute("INSERT INTO GL_accass (ccode, cdept_id, iperiod, mb) VALUES ('660201', '01', 1, 500), "
              "('660201', NULL, 1, 70)");
  if (server) acc.Execute("INSERT INTO GL_accass (ccode, cdept_id, iperiod, mb) VALUES ('660201', '', 1, 3)");
  acc.Execute("DELETE FROM GL_UpgradeLevel");
  acc.Execute("INSERT INTO GL_UpgradeLevel (cName, iLevel) VALUES ('UpgradeAccDb', 6)");
  if (server) {
    const QStringList failures = StartFailures();
    ASSERT_EQ(failures.size(), 1) << failures.join('\n').toStdString();
    EXPECT_TRUE(failures[0].startsWith("GL_accass: ")) << failures[0].toStdString();
    EXPECT_EQ(RecordedLevel(), 6);
    // The old key is still there, whole.
    EXPECT_EQ(acc.IndexColumns("GL_accass", "accass_key").size(), 8);
    EXPECT_FALSE(AccSchema::IndexCurrent(acc, accass, "accass_key"));
    EXPECT_THROW(acc.Execute("INSERT INTO GL_accass (ccode, cdept_id, iperiod, mb) VALUES ('660201', NULL, 1, 1)"),
                 DbError);
    acc.Execute("DELETE FROM GL_accass WHERE cdept_id = ''");
  }
  const std::string before = rows();
  ASSERT_EQ(Start(), "");
  EXPECT_EQ(RecordedLevel(), PubMod1::AccUpgradeLevel());
  EXPECT_TRUE(AccSchema::IndexCurrent(acc, accass, "accass_key"));
  EXPECT_EQ(rows(), before);
  EXPECT_EQ(before, "660201/-/1=70 660201/01/1=500");
  // Still a key in which NULL matches NULL.
  EXPECT_THROW(acc.Execute("INSERT INTO GL_accass (ccode, cdept_id, iperiod, mb) VALUES ('660201', NULL, 1, 1)"),
               DbError);
  // And the key posting seeks: the plan of a key's rows by its terms.
  if (server) acc.Execute("SET enable_seqscan = off");
  QString plan;
  for (auto rs = acc.OpenRecordset(QString::fromLatin1(server ? "EXPLAIN " : "EXPLAIN QUERY PLAN ") +
                                   QStringLiteral("SELECT mb FROM GL_accass WHERE ccode = '660201' AND "
                                                  "COALESCE(cdept_id, '') = '01' AND COALESCE(cperson_id, '') = '' "
                                                  "AND COALESCE(ccus_id, '') = '' AND COALESCE(csup_id, '') = '' AND "
                                                  "COALESCE(citem_class, '') = '' AND COALESCE(citem_id, '') = '' AND "
                                                  "iperiod = 1"));
       !rs->Eof(); rs->MoveNext())
    plan += rs->Fields(server ? 0 : 3).toString() + '\n';
  if (server) acc.Execute("RESET enable_seqscan");
  EXPECT_TRUE(plan.contains("accass_key", Qt::CaseInsensitive)) << plan.toStdString();
  if (server) {
    EXPECT_TRUE(plan.contains("Index Cond: ((ccode = '660201'::text) AND (COALESCE(cdept_id, ''::text) = "
                              "'01'::text)"))
        << plan.toStdString();
  }
}

// A set recorded at the seventh level lacks the chart's index of the end
// accounts kept by department: the next start makes it with the chart's
// other indexes, in one step. A start that cannot make them all (two
// accounts of one code, which the chart's key refuses; a start killed on
// the way is the same) leaves the chart's indexes as they were, none of
// them made, and the level unrecorded; the start after the rows are
// mended makes them, the chart's rows kept.
TEST_P(UpgradeOnceTest, ASetRecordedAtTheSeventhLevelGainsTheDepartmentAccountsIndex) {
  DbConnection& acc = set->acc();
  const std::vector<TableDef> tables = AccSchema::Tables();
  const TableDef& code = *AccSchema::FindTable(tables, "code");
  ASSERT_TRUE(AccSchema::IndexCurrent(acc, code, "code_dept"));
  const auto chart = [&] {
    return acc.OpenRecordset("SELECT ccode, ccode_name, bdept, bend FROM code ORDER BY ccode, i_id")->ClipText(true);
  };
  const QString rows = chart();
  acc.Execute("DROP INDEX code_dept_code");
  acc.Execute("DROP INDEX PrimaryKey_code");
  acc.Execute("INSERT INTO code (ccode, ccode_name, igrade) VALUES ('1001', '库存现金', 1)");
  acc.Execute("DELETE FROM GL_UpgradeLevel");
  acc.Execute("INSERT INTO GL_UpgradeLevel (cName, iLevel) VALUES ('UpgradeAccDb', 7)");
  const QStringList failures = StartFailures();
  ASSERT_EQ(failures.size(), 1) << failures.join('\n').toStdString();
  EXPECT_TRUE(failures[0].startsWith("code indexes: ")) << failures[0].toStdString();
  EXPECT_EQ(RecordedLevel(), 7);
  EXPECT_TRUE(acc.IndexColumns("code", "code_dept").isEmpty());
  EXPECT_TRUE(acc.IndexColumns("code", "PrimaryKey").isEmpty());
  EXPECT_TRUE(AccSchema::IndexCurrent(acc, code, "code_person"));

  acc.Execute("DELETE FROM code WHERE i_id = (SELECT MAX(i_id) FROM code)");
  ASSERT_EQ(Start(), "");
  EXPECT_EQ(RecordedLevel(), PubMod1::AccUpgradeLevel());
  for (const char* index : {"PrimaryKey", "code_dept"})
    EXPECT_TRUE(AccSchema::IndexCurrent(acc, code, index)) << index;
  EXPECT_EQ(chart(), rows);
  // The index holds the department end accounts alone.
  const QString made =
      acc.IsSqlite()
          ? acc.Scalar("SELECT sql FROM sqlite_master WHERE type = 'index' AND name = 'code_dept_code'").toString()
          : acc.Scalar("SELECT pg_get_indexdef(to_regclass('code_dept_code'))").toString();
  EXPECT_TRUE(made.contains("WHERE", Qt::CaseInsensitive) && made.contains("bdept = 1") && made.contains("bend = 1"))
      << made.toStdString();
}

// A step that fails leaves the level unrecorded, so the next start tries
// the steps again.
TEST_P(UpgradeOnceTest, AFailedStepIsTriedAgainOnTheNextStart) {
  set->acc().Execute("DROP TABLE GL_UpgradeLevel");
  AddOldBillDate(1);
  RefuseUpdates(set->acc(), "GL_accvouch", "拒绝修改");
  const QStringList failures = StartFailures();
  ASSERT_EQ(failures.size(), 1) << failures.join('\n').toStdString();
  EXPECT_TRUE(failures[0].startsWith("GL_accvouch.dt_date: ")) << failures[0].toStdString();
  EXPECT_EQ(RecordedLevel(), 0);

  if (set->acc().IsSqlite())
    set->acc().Execute("DROP TRIGGER refuse_update_GL_accvouch");
  else
    set->acc().Execute("DROP TRIGGER refuse_update_GL_accvouch ON GL_accvouch");
  EXPECT_EQ(Start(), "");
  EXPECT_EQ(OldBillDates(), 0);
  EXPECT_EQ(RecordedLevel(), PubMod1::AccUpgradeLevel());
}

INSTANTIATE_TEST_SUITE_P(Engines, UpgradeOnceTest, kTestEngines, TestEngineName);

}  // namespace
