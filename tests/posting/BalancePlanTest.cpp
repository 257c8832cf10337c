// The plan of the write that carries a posted month's closing into the later
// months' balance rows: each key's rows are found through the balance key,
// never by a pass over the table.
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
