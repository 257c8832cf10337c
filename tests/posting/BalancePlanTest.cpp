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
  conn().Execute(QStringLiteral("CREATE TEMP TABLE jz_arg (p INTEGER, sgn INTEGER)"));
  conn().Execute(QStringLiteral(
      "CREATE TEMP TABLE jz_new (ccode TEXT, cdept_id TEXT, cperson_id TEXT, ccus_id TEXT, csup_id TEXT, "
      "citem_class "
      "TEXT, citem_id TEXT, pid INTEGER, e_dir TEXT, e_engl TEXT, e_me INTEGER, e_mef INTEGER, e_nes REAL)"));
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
