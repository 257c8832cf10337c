// Account-set schema: creation is repeatable, brings old databases up to date,
// and its keys refuse rows that would make balances or voucher lines
// ambiguous; on SQLite and on the PostgreSQL test server alike.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "outside/AccSchema.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/RefLists.h"
#include "support/TestEngines.h"

namespace {

class SchemaBase {
 protected:
  explicit SchemaBase(TestEngine engine) : db(engine) {}

  // Every object's definition and the row counts of the default tables.
  QStringList Snapshot() {
    QStringList out;
    const QString catalogue =
        db.IsServer()
            ? QStringLiteral("SELECT table_name || ' ' || column_name || ' ' || data_type || ' ' || "
                             "COALESCE(column_default, '') AS d FROM information_schema.columns WHERE "
                             "table_schema = current_schema() UNION ALL SELECT indexdef FROM pg_indexes "
                             "WHERE schemaname = current_schema() ORDER BY 1")
            : QStringLiteral("SELECT type || ' ' || name || ' ' || COALESCE(sql, '') AS d FROM sqlite_master "
                             "ORDER BY type, name");
    for (auto rs = conn.OpenRecordset(catalogue); !rs->Eof(); rs->MoveNext()) out << rs->Text("d");
    for (const char* t : {"AccInformation", "GL_mend", "GL_DigestDisp", "UserDef", "fitemstrumode", "PrintEx",
                          "GL_msysname"}) {
      out << QString::fromLatin1(t) + "=" +
                 conn.Scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(t)).toString();
    }
    return out;
  }

  TestDb db;
  DbConnection conn;
};

class Schema : public SchemaBase, public EngineTest {
 protected:
  Schema() : SchemaBase(GetParam()) {}
  void SetUp() override {
    conn.Open(db.NewDatabase());
  }
};

TEST_P(Schema, CreatingTwiceChangesNothing) {
  AccSchema::CreateAccountDb(conn);
  const QStringList first = Snapshot();
  conn.Execute(
      QStringLiteral("UPDATE AccInformation SET cValue='True' WHERE cSysID='GL' AND cName='bCheque'"));
  AccSchema::CreateAccountDb(conn);
  EXPECT_EQ(Snapshot(), first);
  // A value the users changed is kept.
  EXPECT_EQ(
      conn.Scalar(QStringLiteral("SELECT cValue FROM AccInformation WHERE cSysID='GL' AND cName='bCheque'"))
          .toString(),
      QStringLiteral("True"));
  EXPECT_EQ(conn.Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_mend")).toInt(), 12);
  // Book reports print on the default templates in every book format.
  EXPECT_EQ(conn.Scalar(QStringLiteral("SELECT ititleres FROM PrintEx WHERE cSystemName='GL' AND "
                                       "cTableCode='GLMxzSlWb'"))
                .toInt(),
            1);
}

TEST_P(Schema, OptionNumbersAreUniquePerSystem) {
  AccSchema::CreateAccountDb(conn);
  EXPECT_FALSE(conn.Exists(
      QStringLiteral("SELECT cSysID, cID FROM AccInformation GROUP BY cSysID, cID HAVING COUNT(*) > 1")));
  EXPECT_FALSE(
      conn.Exists(QStringLiteral("SELECT 1 FROM AccInformation WHERE cSysID='GL' AND cID IN "
                                 "('49','75','93','94','95')")));
}

TEST_P(Schema, AnOlderTableGainsItsMissingColumnsAndKeepsItsRows) {
  conn.Execute(QStringLiteral("CREATE TABLE code (ccode TEXT, ccode_name TEXT)"));
  conn.Execute(QStringLiteral("INSERT INTO code (ccode, ccode_name) VALUES ('1001', '库存现金')"));
  AccSchema::CreateAccountDb(conn);
  EXPECT_TRUE(conn.ColumnExists(QStringLiteral("code"), QStringLiteral("iViewItem")));
  EXPECT_TRUE(conn.ColumnExists(QStringLiteral("code"), QStringLiteral("bGCJS")));
  EXPECT_EQ(conn.Scalar(QStringLiteral("SELECT iViewItem FROM code WHERE ccode='1001'")).toInt(), 0);
  EXPECT_EQ(conn.Scalar(QStringLiteral("SELECT ccode_name FROM code")).toString(),
            QStringLiteral("库存现金"));
}

TEST_P(Schema, SeekFindsTheBalanceIndexesByTheirShortNames) {
  AccSchema::CreateAccountDb(conn);
  EXPECT_EQ(conn.IndexColumns(QStringLiteral("GL_accass"), QStringLiteral("aux_cus")),
            (QStringList{"ccode", "ccus_id", "iperiod"}));
}

// An account set made before the auxiliary balances' indexes held only the
// rows using their dimension: bringing it up to date drops the full-table
// forms, makes the new ones, keeps every row, and a second run changes
// nothing.
TEST_P(Schema, BringingUpToDateReplacesTheFullTableAuxiliaryIndexes) {
  AccSchema::CreateAccountDb(conn);
  for (const char* name : {"aux_person", "aux_item", "aux_cus", "aux_sup"})
    conn.Execute(QStringLiteral("DROP INDEX %1_GL_accass").arg(QLatin1String(name)));
  const QList<QPair<const char*, const char*>> old = {{"ccode_person", "ccode, cdept_id, cperson_id, iperiod"},
                                                      {"ccode_dept", "ccode, cdept_id, iperiod"},
                                                      {"ccode_item", "ccode, citem_class, citem_id, iperiod"},
                                                      {"ccode_cus", "ccode, ccus_id, iperiod"},
                                                      {"ccode_sup", "ccode, csup_id, iperiod"}};
  for (const auto& [name, cols] : old)
    conn.Execute(QStringLiteral("CREATE INDEX %1_GL_accass ON GL_accass (%2)")
                     .arg(QLatin1String(name), QLatin1String(cols)));
  conn.Execute(QStringLiteral("UPDATE GL_SchemaVersion SET iVersion = 4"));
  conn.Execute(QStringLiteral("INSERT INTO GL_accass (ccode, cdept_id, iperiod, md) VALUES ('6602', 'D1', 3, 70)"));

  AccSchema::CreateAccountDb(conn);
  for (const auto& [name, cols] : old)
    EXPECT_TRUE(conn.IndexColumns(QStringLiteral("GL_accass"), QLatin1String(name) + QStringLiteral("_GL_accass"))
                    .isEmpty())
        << name;
  EXPECT_EQ(conn.IndexColumns(QStringLiteral("GL_accass"), QStringLiteral("aux_person")),
            (QStringList{"ccode", "cdept_id", "cperson_id", "iperiod"}));
  EXPECT_EQ(conn.IndexColumns(QStringLiteral("GL_accass"), QStringLiteral("aux_item")),
            (QStringList{"ccode", "citem_class", "citem_id", "iperiod"}));
  EXPECT_EQ(conn.Scalar(QStringLiteral("SELECT MAX(iVersion) FROM GL_SchemaVersion")).toInt(), AccSchema::Version());
  EXPECT_EQ(conn.Scalar(QStringLiteral("SELECT md FROM GL_accass WHERE ccode = '6602' AND cdept_id = 'D1' AND "
                                       "iperiod = 3"))
                .toLongLong(),
            70);
  const QStringList first = Snapshot();
  AccSchema::CreateAccountDb(conn);
  EXPECT_EQ(Snapshot(), first);
}

TEST_P(Schema, ProjectClassTablesAreMadePerClassAndRefuseABadClassCode) {
  AccSchema::CreateAccountDb(conn);
  AccSchema::CreateProjectClassTables(conn, QStringLiteral("01"));
  EXPECT_TRUE(conn.TableExists(QStringLiteral("fitemss01")));
  EXPECT_TRUE(conn.TableExists(QStringLiteral("fitemss01class")));
  EXPECT_THROW(AccSchema::CreateProjectClassTables(conn, QStringLiteral("1; DROP TABLE code")), DbError);
  EXPECT_TRUE(conn.TableExists(QStringLiteral("code")));
}

// Codes compare byte-wise; a key whose dimensions are unused (NULL) is
// still one key, so a seek by it finds the row.
TEST_P(Schema, CodesCompareByteWiseAndNullDimensionsSeekTheirRow) {
  AccSchema::CreateAccountDb(conn);
  for (const char* c : {"a01", "B01", "10011", "1002", "1001"}) {
    conn.Execute(QStringLiteral("INSERT INTO code (ccode, ccode_name, igrade) VALUES (?, ?, 1)"),
                 {QString::fromLatin1(c), QStringLiteral("科目")});
  }
  QStringList codes;
  for (auto rs = conn.OpenRecordset(QStringLiteral("SELECT ccode FROM code WHERE ccode >= ? ORDER BY ccode"),
                                    dbOpenSnapshot, {QStringLiteral("1001")});
       !rs->Eof(); rs->MoveNext()) {
    codes << rs->Text(QStringLiteral("ccode"));
  }
  EXPECT_EQ(codes, (QStringList{"1001", "10011", "1002", "B01", "a01"}));

  conn.Execute(QStringLiteral("INSERT INTO GL_accass (ccode, cperson_id, iperiod, mb) VALUES ('1221', 'P01', 1, 5)"));
  auto rs = conn.Seek(QStringLiteral("GL_accass"), QStringLiteral("accass_key"), 1, 2, QStringLiteral("="),
                      {QStringLiteral("1221"), QVariant(), QStringLiteral("P01"), QVariant(), QVariant(),
                       QVariant(), QVariant(), 1});
  ASSERT_FALSE(rs->NoMatch());
  EXPECT_EQ(rs->Int(QStringLiteral("mb")), 5);
}

// The lookups the voucher entry, the books and the opening balances make on
// one account's auxiliary balances seek an index of their dimension: a
// value compared with "=" implies "not null", so the indexes that hold only
// the rows using a dimension serve them. Both engines are asked with the
// sequential scan ruled out, so the answer does not hang on the table size.
TEST_P(Schema, AuxiliaryBalanceLookupsSeekTheIndexOfTheirDimension) {
  AccSchema::CreateAccountDb(conn);
  if (db.IsServer()) conn.Execute(QStringLiteral("SET enable_seqscan = off"));
  const QList<QPair<const char*, const char*>> cases = {
      {"cdept_id = 'D1' AND cperson_id IS NULL", "aux_person"},
      {"cdept_id = 'D1' AND cperson_id = 'P1'", "aux_person"},
      {"cperson_id = 'P1'", "aux_person"},
      {"citem_class = '01' AND citem_id = 'X1'", "aux_item"},
      {"ccus_id = 'C1'", "aux_cus"},
      {"csup_id = 'S1'", "aux_sup"},
  };
  for (const auto& [where, index] : cases) {
    const QString sql = QStringLiteral("SELECT SUM(md) FROM GL_accass WHERE ccode = '1122' AND iperiod BETWEEN 1 "
                                       "AND 3 AND ") +
                        QLatin1String(where);
    QString plan;
    auto rs = conn.OpenRecordset((db.IsServer() ? QStringLiteral("EXPLAIN ") : QStringLiteral("EXPLAIN QUERY PLAN ")) +
                                 sql);
    for (; !rs->Eof(); rs->MoveNext()) plan += rs->Fields(db.IsServer() ? 0 : 3).toString() + QLatin1Char('\n');
    EXPECT_TRUE(plan.contains(QLatin1String(index) + QStringLiteral("_gl_accass"), Qt::CaseInsensitive))
        << where << "\n" << qPrintable(plan);
  }
}

// Posting asks whether any later month of a balance table holds movements
// before it carries a closing forward in one pass; the rows with movements
// have an index of their own, so that question is a seek, not a scan of the
// year.
TEST_P(Schema, LaterMovementsAreFoundThroughTheIndexOfMovedRows) {
  AccSchema::CreateAccountDb(conn);
  if (db.IsServer()) conn.Execute(QStringLiteral("SET enable_seqscan = off"));
  for (const char* table : {"GL_accsum", "GL_accass"}) {
    const QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE iperiod > 3 AND (%2)")
                            .arg(QLatin1String(table), QLatin1String(AccSchema::kMovedRows));
    QString plan;
    auto rs = conn.OpenRecordset((db.IsServer() ? QStringLiteral("EXPLAIN ") : QStringLiteral("EXPLAIN QUERY PLAN ")) +
                                 sql);
    for (; !rs->Eof(); rs->MoveNext()) plan += rs->Fields(db.IsServer() ? 0 : 3).toString() + QLatin1Char('\n');
    EXPECT_TRUE(plan.contains(QStringLiteral("moved_") + QLatin1String(table), Qt::CaseInsensitive))
        << table << "\n" << qPrintable(plan);
  }
  conn.Execute(QStringLiteral("INSERT INTO GL_accass (ccode, iperiod, md) VALUES ('1122', 5, 0), ('1122', 6, 0)"));
  conn.Execute(QStringLiteral("INSERT INTO GL_accass (ccode, cdept_id, iperiod, nc_s) VALUES ('1122', 'D1', 6, 2.5)"));
  EXPECT_EQ(conn.Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_accass WHERE iperiod > 3 AND (") +
                        QLatin1String(AccSchema::kMovedRows) + QLatin1Char(')'))
                .toInt(),
            1);
}

// Posting rewrites the later months of the balance rows it touches; on the
// server the balance tables leave half of each page free so that those
// rewrites stay on their page without new index entries. A new account set
// is made that way and an older one is brought to it, keeping its rows;
// other tables keep the server's default.
TEST_P(Schema, BalanceTablesLeaveRoomOnTheServerAndAnOlderSetIsBroughtToIt) {
  if (!db.IsServer()) GTEST_SKIP() << "the file engine rewrites rows in place and has no fill factor";
  auto options = [this](const char* table) {
    return conn
        .Scalar(QStringLiteral("SELECT array_to_string(reloptions, ',') FROM pg_class WHERE oid = to_regclass(?)"),
                {QString::fromLatin1(table)})
        .toString();
  };
  AccSchema::CreateAccountDb(conn);
  EXPECT_EQ(options("GL_accsum"), QStringLiteral("fillfactor=50"));
  EXPECT_EQ(options("GL_accass"), QStringLiteral("fillfactor=50"));
  EXPECT_EQ(options("GL_accvouch"), QStringLiteral("fillfactor=45"));

  for (const char* table : {"GL_accsum", "GL_accass"})
    conn.Execute(QStringLiteral("ALTER TABLE %1 RESET (fillfactor)").arg(QLatin1String(table)));
  conn.Execute(QStringLiteral("UPDATE GL_SchemaVersion SET iVersion = 5"));
  conn.Execute(QStringLiteral("INSERT INTO GL_accsum (ccode, iperiod, md) VALUES ('6602', 3, 70)"));
  ASSERT_EQ(options("GL_accass"), QString());
  AccSchema::CreateAccountDb(conn);
  EXPECT_EQ(options("GL_accsum"), QStringLiteral("fillfactor=50"));
  EXPECT_EQ(options("GL_accass"), QStringLiteral("fillfactor=50"));
  EXPECT_EQ(conn.Scalar(QStringLiteral("SELECT md FROM GL_accsum WHERE ccode = '6602' AND iperiod = 3")).toLongLong(), 70);
  EXPECT_EQ(conn.Scalar(QStringLiteral("SELECT MAX(iVersion) FROM GL_SchemaVersion")).toInt(), AccSchema::Version());
  const QStringList first = Snapshot();
  AccSchema::CreateAccountDb(conn);
  EXPECT_EQ(Snapshot(), first);
}

// The walking index of the voucher lines leads with the posting mark on the
// file engine and leaves it out on the server. A set made by a release with
// the other form, or by hand, is brought to this engine's form with its rows
// kept; a second run changes nothing.
TEST_P(Schema, TheWalkingIndexTakesThisEnginesFormAndAnOtherFormIsRebuilt) {
  const QStringList fileForm{"ibook", "iperiod", "isignseq", "ino_id"};
  const QStringList serverForm{"iperiod", "isignseq", "ino_id"};
  const QStringList& wanted = db.IsServer() ? serverForm : fileForm;
  const QStringList& other = db.IsServer() ? fileForm : serverForm;
  const std::vector<TableDef> tables = AccSchema::Tables();
  const TableDef& lines = *AccSchema::FindTable(tables, QStringLiteral("GL_accvouch"));
  AccSchema::CreateAccountDb(conn);
  EXPECT_EQ(conn.IndexColumns(QStringLiteral("GL_accvouch"), QStringLiteral("vouch_walk")), wanted);
  EXPECT_TRUE(AccSchema::IndexCurrent(conn, lines, QStringLiteral("vouch_walk")));

  conn.Execute(QStringLiteral("DROP INDEX vouch_walk_GL_accvouch"));
  conn.Execute(QStringLiteral("CREATE INDEX vouch_walk_GL_accvouch ON GL_accvouch (%1) WHERE inid = 1")
                   .arg(other.join(QStringLiteral(", "))));
  if (db.IsServer()) conn.Execute(QStringLiteral("ALTER TABLE GL_accvouch RESET (fillfactor)"));
  conn.Execute(QStringLiteral("UPDATE GL_SchemaVersion SET iVersion = 9"));
  conn.Execute(QStringLiteral("INSERT INTO GL_accvouch (ibook, iperiod, isignseq, ino_id, inid, ccode, md) VALUES "
                              "(1, 3, 1, 7, 1, '6602', 70)"));
  EXPECT_FALSE(AccSchema::IndexCurrent(conn, lines, QStringLiteral("vouch_walk")));
  EXPECT_EQ(AccSchema::FillFactorCurrent(conn, lines), !db.IsServer());

  AccSchema::CreateAccountDb(conn);
  EXPECT_EQ(conn.IndexColumns(QStringLiteral("GL_accvouch"), QStringLiteral("vouch_walk")), wanted);
  EXPECT_TRUE(AccSchema::IndexCurrent(conn, lines, QStringLiteral("vouch_walk")));
  EXPECT_TRUE(AccSchema::FillFactorCurrent(conn, lines));
  EXPECT_EQ(conn.Scalar(QStringLiteral("SELECT md FROM GL_accvouch WHERE iperiod = 3 AND ino_id = 7")).toLongLong(), 70);
  EXPECT_EQ(conn.Scalar(QStringLiteral("SELECT MAX(iVersion) FROM GL_SchemaVersion")).toInt(), AccSchema::Version());
  const QStringList first = Snapshot();
  AccSchema::CreateAccountDb(conn);
  EXPECT_EQ(Snapshot(), first);
}

// Posting rewrites the marks of every line of a month in one transaction.
// On the server each line's new version must stay on its page without new
// index entries (no index holds a mark, and the pages leave room for it):
// the server's own counters of the transaction say how many did. (A later
// rewrite, its undo, finds that room again once no reader can still see the
// versions it replaced: the server prunes them then.)
TEST_P(Schema, OnTheServerAMonthsMarksAreRewrittenOnTheirOwnPages) {
  if (!db.IsServer()) GTEST_SKIP() << "the file engine rewrites rows in place";
  AccSchema::CreateAccountDb(conn);
  conn.Execute(QStringLiteral(
      "INSERT INTO GL_accvouch (iperiod, csign, isignseq, ino_id, inid, dbill_date, cbill, ccheck, cdigest, ccode, "
      "md, mc, cdept_id) WITH RECURSIVE m(p) AS (SELECT 1 UNION ALL SELECT p + 1 FROM m WHERE p < 3), v(n) AS "
      "(SELECT 1 UNION ALL SELECT n + 1 FROM v WHERE n < 1000), l(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM l "
      "WHERE k < 4) SELECT p, '记', 1, n, k, '2026-01-15', '张三', '李四', '报销差旅费', "
      "CAST(1001 + k AS TEXT), 100 * (k % 2), 100 * (1 - k % 2), CASE WHEN k = 1 THEN 'D1' END FROM m CROSS JOIN "
      "v CROSS JOIN l"));
  auto counters = [this] {
    auto rs = conn.OpenRecordset(QStringLiteral(
        "SELECT pg_stat_get_xact_tuples_updated(to_regclass('gl_accvouch')) AS n, "
        "pg_stat_get_xact_tuples_hot_updated(to_regclass('gl_accvouch')) AS hot"));
    return std::pair{rs->Int(QStringLiteral("n")), rs->Int(QStringLiteral("hot"))};
  };
  DbTransaction tx(conn);
  const auto before = counters();
  EXPECT_EQ(conn.Execute(QStringLiteral("UPDATE GL_accvouch SET ibook = 1, cbook = ? WHERE iperiod = 2"),
                         {QStringLiteral("王会计")}),
            4000);
  const auto after = counters();
  EXPECT_EQ(after.first - before.first, 4000);
  EXPECT_EQ(after.second - before.second, 4000);
  tx.Commit();
}

// A fill factor outside what the server accepts is a fault of the
// description, told when it is written, not when a server refuses it.
TEST(TableDefs, AFillFactorOutsideTenToAHundredIsRefused) {
  for (int bad : {0, 9, 101}) EXPECT_THROW(TableDef(QStringLiteral("t"), QStringLiteral("c")).ServerFillFactor(bad), DbError) << bad;
  EXPECT_EQ(TableDef(QStringLiteral("t"), QStringLiteral("c")).ServerFillFactor(50).serverFillFactor, 50);
}

// Money keeps every ten-thousandth far beyond a double's exact range, and a
// date bound as a date reads back as that date.
TEST_P(Schema, MoneyAndDatesKeepTheirExactValues) {
  AccSchema::CreateAccountDb(conn);
  const qint64 big = 9007199254740993LL;  // 2^53 + 1
  conn.Execute(QStringLiteral("INSERT INTO GL_accvouch (iperiod, csign, isignseq, ino_id, inid, ccode, md, "
                              "dbill_date) VALUES (1, '记', 1, 1, 1, '1001', ?, ?)"),
               {big, QDate(2026, 2, 28)});
  auto rs = conn.OpenRecordset(QStringLiteral("SELECT md, dbill_date FROM GL_accvouch WHERE dbill_date = ?"),
                               dbOpenSnapshot, {QDate(2026, 2, 28)});
  ASSERT_EQ(rs->RecordCount(), 1);
  EXPECT_EQ(rs->Int(QStringLiteral("md")), big);
  EXPECT_EQ(rs->Fields(QStringLiteral("dbill_date")).toDate(), QDate(2026, 2, 28));
  EXPECT_EQ(conn.Scalar(QStringLiteral("SELECT SUM(md) FROM GL_accvouch")).toLongLong(), big);
}

// Archive lists follow the stored list order: by code, or by the names in
// pinyin order (not by character code: 张 comes before 陈 by code), the
// same on both engines; a name shared by two rows falls back to the code.
TEST_P(Schema, ArchiveListsSortByCodeOrByPinyinAsTheOptionSays) {
  AccSchema::CreateAccountDb(conn);
  const QList<QPair<QString, QString>> people = {{"01", "张三"}, {"02", "李四"}, {"03", "王五"},
                                                 {"04", "赵六"}, {"05", "陈七"}, {"06", "李四"}};
  for (const auto& [code, name] : people) {
    conn.Execute(QStringLiteral("INSERT INTO Department (cDepCode, cDepName, bDepEnd) VALUES (?, ?, 1)"),
                 {code, name + QStringLiteral("部")});
    conn.Execute(QStringLiteral("INSERT INTO Person (cPersonCode, cPersonName, cDepCode) VALUES (?, ?, '01')"),
                 {code, name});
  }
  auto codes = [](const std::vector<RefLists::Row>& rows) {
    QStringList out;
    for (const auto& r : rows) out << r.code;
    return out;
  };
  EXPECT_EQ(RefLists::StoredOrder(conn, QStringLiteral("iPerSrtStl")), RefLists::ListOrder::ByCode);
  EXPECT_EQ(codes(RefLists::Persons(conn, {}, RefLists::StoredOrder(conn, QStringLiteral("iPerSrtStl")))),
            (QStringList{"01", "02", "03", "04", "05", "06"}));
  conn.Execute(QStringLiteral("UPDATE AccInformation SET cValue = '1' WHERE cSysID = 'GL' AND cName = ?"),
               {QStringLiteral("iPerSrtStl")});
  const RefLists::ListOrder byName = RefLists::StoredOrder(conn, QStringLiteral("iPerSrtStl"));
  EXPECT_EQ(byName, RefLists::ListOrder::ByName);
  // chen, li (02 then 06), wang, zhang, zhao
  const QStringList pinyin{"05", "02", "06", "03", "01", "04"};
  EXPECT_EQ(codes(RefLists::Persons(conn, {}, byName)), pinyin);
  EXPECT_EQ(codes(RefLists::Persons(conn, QStringLiteral("01"), byName)), pinyin);
  EXPECT_EQ(codes(RefLists::Departments(conn, byName)), pinyin);
  EXPECT_EQ(codes(RefLists::Departments(conn)), (QStringList{"01", "02", "03", "04", "05", "06"}));
}

INSTANTIATE_TEST_SUITE_P(Engines, Schema, kTestEngines, TestEngineName);

TEST(SchemaParts, EveryTableIsDescribedOnce) {
  QStringList seen;
  for (const TableDef& t : AccSchema::Tables()) {
    EXPECT_FALSE(seen.contains(t.name.toLower())) << t.name.toStdString() << " is described twice";
    seen << t.name.toLower();
  }
  EXPECT_TRUE(seen.contains(QStringLiteral("gl_accvouch")));
}

TEST(SchemaDdl, PostgresGetsStandardTypes) {
  const TableDef t(QStringLiteral("t"), QStringLiteral("i_id+ ccode! md=0 nd_s dbill_date bflag"));
  const QStringList sql = AccSchema::CreateTableSql(t, SqlDialect::Postgres);
  EXPECT_EQ(sql.value(0),
            QStringLiteral("CREATE TABLE IF NOT EXISTS t (i_id BIGINT GENERATED BY DEFAULT AS "
                           "IDENTITY PRIMARY KEY, ccode TEXT COLLATE \"C\" NOT NULL, md BIGINT DEFAULT 0, "
                           "nd_s DOUBLE PRECISION, dbill_date DATE, bflag SMALLINT DEFAULT 0)"));
}

TEST(SchemaDdl, NullMatchingKeysTakeEachEnginesForm) {
  TableDef t(QStringLiteral("t"), QStringLiteral("ccode! cdept_id dbill_date iperiod"));
  t.UniqueNullsMatch(QStringLiteral("k"), {"ccode", "cdept_id", "dbill_date", "iperiod"});
  EXPECT_EQ(AccSchema::CreateIndexSql(t, SqlDialect::Postgres).value(0),
            QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS k_t ON t (ccode, cdept_id, dbill_date, iperiod) "
                           "NULLS NOT DISTINCT"));
  EXPECT_EQ(AccSchema::CreateIndexSql(t, SqlDialect::Sqlite).value(0),
            QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS k_t ON t (ccode, (COALESCE(cdept_id,'')), "
                           "(COALESCE(dbill_date,'')), iperiod)"));
}

// One case per key: the first row goes in, the second is refused (or, when
// `secondAccepted`, goes in because it is a different key).
struct KeyCase {
  const char* name;
  const char* insert;
  QVariantList first;
  QVariantList second;
  bool secondAccepted;
};

class SchemaKeys : public SchemaBase, public ::testing::TestWithParam<std::tuple<TestEngine, KeyCase>> {
 protected:
  SchemaKeys() : SchemaBase(std::get<0>(GetParam())) { SkipUnlessEngineRuns(std::get<0>(GetParam())); }
  void SetUp() override {
    conn.Open(db.NewDatabase());
  }
};

TEST_P(SchemaKeys, SecondRowOfAKey) {
  AccSchema::CreateAccountDb(conn);
  const KeyCase& c = std::get<1>(GetParam());
  conn.Execute(QString::fromLatin1(c.insert), c.first);
  if (c.secondAccepted) {
    EXPECT_NO_THROW(conn.Execute(QString::fromLatin1(c.insert), c.second));
  } else {
    EXPECT_THROW(conn.Execute(QString::fromLatin1(c.insert), c.second), DbError);
  }
}

const char* const kLine =
    "INSERT INTO GL_accvouch (iperiod, csign, isignseq, ino_id, inid, ccode, md) "
    "VALUES (?,?,1,?,?,'1001',1)";
const char* const kSum = "INSERT INTO GL_accsum (ccode, iperiod) VALUES (?,?)";
const char* const kAss =
    "INSERT INTO GL_accass (ccode, cdept_id, cperson_id, ccus_id, iperiod) VALUES (?,?,?,?,?)";
const QVariant kNull;

INSTANTIATE_TEST_SUITE_P(
    Keys, SchemaKeys,
    ::testing::Combine(kTestEngines, ::testing::Values(KeyCase{"VoucherLineTwice", kLine, {1, "收", 1, 1}, {1, "收", 1, 1}, false},
                      KeyCase{"NextLineOfVoucher", kLine, {1, "收", 1, 1}, {1, "收", 1, 2}, true},
                      KeyCase{"SameNumberOtherType", kLine, {1, "收", 1, 1}, {1, "付", 1, 1}, true},
                      KeyCase{"OpeningLinesAreNoVouchers", kLine, {0, kNull, 0, 1}, {0, kNull, 0, 1}, true},
                      KeyCase{"AccountMonthTwice", kSum, {"1001", 1}, {"1001", 1}, false},
                      KeyCase{"AccountNextMonth", kSum, {"1001", 1}, {"1001", 2}, true},
                      KeyCase{"AuxKeyWithNullsTwice",
                              kAss,
                              {"1221", kNull, "P01", kNull, 1},
                              {"1221", kNull, "P01", kNull, 1},
                              false},
                      KeyCase{"AuxKeyOtherDepartment",
                              kAss,
                              {"6602", "01", kNull, kNull, 1},
                              {"6602", "02", kNull, kNull, 1},
                              true},
                      KeyCase{"AuxKeyAllNullTwice",
                              kAss,
                              {"1122", kNull, kNull, kNull, 3},
                              {"1122", kNull, kNull, kNull, 3},
                              false})),
    [](const ::testing::TestParamInfo<std::tuple<TestEngine, KeyCase>>& info) {
      return std::string(std::get<1>(info.param).name) +
             (std::get<0>(info.param) == TestEngine::Sqlite ? "_Sqlite" : "_Postgres");
    });

}  // namespace
