// The plan of the write that carries a posted month's closing into the later
// months' balance rows: each key's rows are found through the balance key,
// never by a pass over the table.
#include <functional>

#include "PostingFixture.h"
#include "outside/DbRecordset.h"
#include "posting/BalanceWriter.h"

namespace {

class BalancePlanTest : public PostingEngineTest {};

INSTANTIATE_TEST_SUITE_P(Engines, BalancePlanTest, kTestEngines, TestEngineName);

TEST_P(BalancePlanTest, TheLaterMonthsOfAKeyAreFoundThroughTheBalanceKey) {
  // The server's planner picks by table sizes (a fixture this small takes
  // any plan); the file engine's plan is fixed by the indexes' shapes.
  if (GetParam() == TestEngine::Postgres) GTEST_SKIP() << "the server plans by table sizes";
  jiz::CreateLaterMonthsWorkTables(conn());
  const struct {
    jiz::BalanceTable table;
    const char* search;
  } cases[] = {
      {jiz::BalanceTable::Auxiliary,
       "INDEX accass_key_GL_accass (ccode=? AND <expr>=? AND <expr>=? AND <expr>=? AND "
       "<expr>=? AND <expr>=? AND <expr>=? AND iperiod>?)"},
      {jiz::BalanceTable::Accounts, "INDEX ccode_period_GL_accsum (ccode=? AND iperiod>?)"},
  };
  for (const auto& c : cases) {
    auto rs = conn().OpenRecordset(QStringLiteral("EXPLAIN QUERY PLAN ") + jiz::LaterMonthsSql(c.table));
    QString plan;
    for (; !rs->Eof(); rs->MoveNext()) plan += rs->Text(QStringLiteral("detail")) + QLatin1Char('\n');
    EXPECT_TRUE(plan.contains(QLatin1String(c.search))) << qPrintable(plan);
    EXPECT_FALSE(plan.contains(QStringLiteral("SCAN GL_acc"))) << qPrintable(plan);
  }
}

}  // namespace

namespace {

// Before carrying a closing forward in one pass, posting asks whether any
// later month holds movements. On a year whose earlier months are full of
// movements and whose later months have none (the usual state while the
// first open month is posted) the answer must come from the index of rows
// with movements, not from a pass over every balance row looking for one
// that is not there.
TEST_P(BalancePlanTest, WhetherALaterMonthHoldsMovementsIsOneSeekOnAFullYear) {
  // Two thousand keys of twelve months, movements in months 1 to 3 only.
  const struct {
    const char* table;
    const char* keyCols;
    const char* keyValues;
  } tables[] = {{"GL_accsum", "ccode", "'Z' || CAST(k.n AS TEXT)"},
                {"GL_accass", "ccode, cdept_id", "'Z' || CAST(k.n AS TEXT), 'D1'"}};
  for (const auto& t : tables) {
    conn().Execute(QStringLiteral("INSERT INTO %1 (%2, iperiod, md, mc) "
                                  "WITH RECURSIVE k(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM k WHERE n < 2000), "
                                  "m(p) AS (SELECT 1 UNION ALL SELECT p + 1 FROM m WHERE p < 12) "
                                  "SELECT %3, m.p, CASE WHEN m.p <= 3 THEN k.n ELSE 0 END, 0 FROM k CROSS JOIN m")
                       .arg(QLatin1String(t.table), QLatin1String(t.keyCols), QLatin1String(t.keyValues)));
    conn().Execute(QStringLiteral("ANALYZE ") + QLatin1String(t.table));
  }
  const bool server = GetParam() == TestEngine::Postgres;
  for (const auto table : {jiz::BalanceTable::Accounts, jiz::BalanceTable::Auxiliary}) {
    const QString sql = jiz::LaterMovementsSql(table);
    QString plan;
    auto rs = conn().OpenRecordset((server ? QStringLiteral("EXPLAIN ") : QStringLiteral("EXPLAIN QUERY PLAN ")) +
                                   QString(sql).replace(QLatin1Char('?'), QStringLiteral("3")));
    for (; !rs->Eof(); rs->MoveNext()) plan += rs->Fields(server ? 0 : 3).toString() + QLatin1Char('\n');
    EXPECT_TRUE(plan.contains(QStringLiteral("moved_"), Qt::CaseInsensitive)) << qPrintable(plan);
    EXPECT_FALSE(plan.contains(QStringLiteral("Seq Scan"))) << qPrintable(plan);
    EXPECT_TRUE(conn().Scalar(sql, {3}).isNull());
    EXPECT_EQ(conn().Scalar(sql, {1}).toInt(), 2);
  }
}

}  // namespace

namespace {

// What `work` read of GL_accass on the server: passes over the table and
// rows read (by those passes and through its indexes), counted by the
// server in a transaction that is rolled back after `then` looked at what
// the work wrote.
struct BalanceRowsRead {
  qint64 passes = 0, rows = 0;
};
BalanceRowsRead ServerBalanceRowsRead(DbConnection& conn, const std::function<void()>& work,
                                      const std::function<void()>& then) {
  DbTransaction tx(conn);  // never committed
  const auto counters = [&conn] {
    auto rs = conn.OpenRecordset(QStringLiteral(
        "SELECT t.seq_scan AS passes, t.seq_tup_read + COALESCE(t.idx_tup_fetch, 0) AS rows_read FROM "
        "pg_stat_xact_user_tables t WHERE t.relid = to_regclass('gl_accass')"));
    return BalanceRowsRead{rs->Int(QStringLiteral("passes")), rs->Int(QStringLiteral("rows_read"))};
  };
  const BalanceRowsRead before = counters();
  work();
  const BalanceRowsRead after = counters();
  then();
  return {after.passes - before.passes, after.rows - before.rows};
}

// The year's last month has no later month to carry its closing into. By
// then the table holds every key of the year; posting into it must not
// pass over those rows once more looking for later months.
TEST_P(BalancePlanTest, PostingTheLastMonthLooksForNoLaterMonth) {
  if (GetParam() != TestEngine::Postgres) GTEST_SKIP() << "the file engine seeks each key's later months";
  constexpr int kKeys = 2000;
  conn().Execute(
      QStringLiteral("INSERT INTO GL_accass (ccode, cdept_id, iperiod, cbegind_c, cendd_c, md, mc) "
                     "WITH RECURSIVE k(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM k WHERE n < %1), "
                     "m(p) AS (SELECT 1 UNION ALL SELECT p + 1 FROM m WHERE p < 12) "
                     "SELECT 'Z' || CAST(k.n AS TEXT), 'D1', m.p, '平', '平', 0, 0 FROM k CROSS JOIN m")
          .arg(kKeys));
  conn().Execute(QStringLiteral("ANALYZE GL_accass"));
  // The month's totals: a tenth of the keys.
  conn().Execute(
      QStringLiteral("CREATE TEMP TABLE jz_ass AS SELECT ccode, cdept_id, cperson_id, ccus_id, csup_id, "
                     "citem_class, citem_id, "
                     "CAST(100 AS BIGINT) AS mmd, CAST(0 AS BIGINT) AS mmc, CAST(0 AS BIGINT) AS mmd_f, "
                     "CAST(0 AS BIGINT) AS mmc_f, "
                     "CAST(0 AS DOUBLE PRECISION) AS mmd_s, CAST(0 AS DOUBLE PRECISION) AS mmc_s FROM "
                     "GL_accass WHERE iperiod = 12 "
                     "AND CAST(substr(ccode, 2) AS INTEGER) % 10 = 0"));
  conn().Execute(QStringLiteral("ANALYZE jz_ass"));
  int posted = 0;
  const BalanceRowsRead read = ServerBalanceRowsRead(
      conn(), [&] { jiz::PostTotals(conn(), jiz::BalanceTable::Auxiliary, 12); },
      [&] {
        posted = conn()
                     .Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_accass WHERE iperiod = 12 AND md = 100"))
                     .toInt();
      });
  EXPECT_EQ(posted, kKeys / 10);
  // Each account here has one key, so the month's keys are found through
  // the balance key: their rows and nothing else, no pass over the year's.
  EXPECT_EQ(read.passes, 0);
  EXPECT_LE(read.rows, 13 * kKeys / 10);
}

}  // namespace
