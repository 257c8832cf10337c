// Posting a month whose lines, and whose keys' balance rows, the server has
// not analysed yet: the statistics are those of the month before (taken by
// hand, then autovacuum turned off for the tables, as a month posted soon
// after its lines were written meets them). Each statement must still cost
// what its rows cost: the rows the server reads are counted by the server
// itself, and the figures written are checked on both engines.
#include "PostingFixture.h"
#include "outside/DbRecordset.h"
#include "posting/BalanceWriter.h"
#include "posting/JzProcs.h"
#include "support/LineYear.h"

namespace {

class StaleStatisticsTest : public PostingEngineTest {
 protected:
  // `vouchers` vouchers of two lines in `period`, made by the database: the
  // first line of voucher n on the person account 122101 for person
  // number `first` + (n - 1) % `persons` (department "01"), 100.00 debit,
  // the second on cash, 100.00 credit; audited and signed.
  void FillMonth(int period, int vouchers, int persons, int first = 1) {
    DbTransaction tx(conn());
    conn().Execute(
        QStringLiteral(
            "INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, dbill_date, cbill, ccheck, "
            "ccashier, cdigest, ccode, md, mc, cdept_id, cperson_id) "
            "WITH RECURSIVE v(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM v WHERE n < ?), "
            "l(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM l WHERE k < 2) "
            "SELECT 0, ?, '记', 1, n, k, ?, 'maker', 'checker', 'cashier', 'digest', "
            "CASE WHEN k = 1 THEN '122101' ELSE '1001' END, CASE WHEN k = 1 THEN 1000000 ELSE 0 END, "
            "CASE WHEN k = 2 THEN 1000000 ELSE 0 END, CASE WHEN k = 1 THEN '01' END, "
            "CASE WHEN k = 1 THEN 'P' || CAST(? + (n - 1) % ? AS TEXT) END FROM v CROSS JOIN l"),
        {vouchers, period, QDate(TestAccountSet::kYear, period, 15), first, persons});
    tx.Commit();
  }
  // Statistics taken now, and none after: autovacuum is off for the
  // tables posting reads and writes (the server's own setting, for this
  // set's tables only).
  void FreezeStatistics() {
    if (GetParam() != TestEngine::Postgres) return;
    for (const char* t : {"GL_accvouch", "GL_mpostcond1", "GL_mpostcond", "GL_accass", "GL_accsum", "code"}) {
      conn().Execute(QStringLiteral("ANALYZE ") + QLatin1String(t));
      conn().Execute(QStringLiteral("ALTER TABLE ") + QLatin1String(t) +
                     QStringLiteral(" SET (autovacuum_enabled = off)"));
    }
  }
  qint64 Count(const QString& sql) { return conn().Scalar(sql).toLongLong(); }
};

INSTANTIATE_TEST_SUITE_P(Engines, StaleStatisticsTest, kTestEngines, TestEngineName);

// Month 1 posted 3,000 vouchers, month 2's 3,000 are written after the
// statistics: the list of chosen vouchers, as the server last saw it, holds
// month 1's, and month 2 holds no line. Joined with the month's lines on
// those figures, the list was walked whole for every line (18 million rows
// read); told its size, the server reads each once or seeks them.
TEST_P(StaleStatisticsTest, TheMonthsMarksAndTotalsReadTheListOnceBeforeAnyStatistics) {
  constexpr int kVouchers = 3000;
  FillMonth(1, kVouchers, 50);
  ASSERT_EQ(Post(1), jiz::PostResult::Posted);
  CloseMonth(1);
  FreezeStatistics();
  FillMonth(2, kVouchers, 50);
  if (GetParam() == TestEngine::Postgres) {
    int marked = 0;
    const LinesRead list = ServerRowsRead(conn(), QStringLiteral("GL_mpostcond1"), [&] {
      ASSERT_EQ(jiz::GL_P_JZA(conn(), 2, false, {}), kVouchers);
      jiz::FillAccountTotals(conn());
      jiz::FillAuxTotals(conn(), false, false);
      marked = jiz::GL_V_JZVIEWA(conn(), true, QStringLiteral("张主管"));
      jiz::DropWorkTables(conn());
    });
    EXPECT_EQ(marked, 2 * kVouchers);
    // Three joins with the month's lines, each reading the list once or
    // seeking each line's voucher in it, and a few looks at its months.
    EXPECT_LE(list.rows, 12 * kVouchers) << "passes over the list: " << list.tablePasses;
  }
  request_.period = 2;
  ASSERT_EQ(Post(2), jiz::PostResult::Posted);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE iperiod = 2 AND ibook = 1 AND cbook = "
                                 "'张主管'")),
            2 * kVouchers);
  EXPECT_EQ(Count(QStringLiteral("SELECT mc FROM GL_accsum WHERE ccode = '1001' AND iperiod = 2")),
            qint64(kVouchers) * 1000000);
  EXPECT_EQ(Count(QStringLiteral("SELECT SUM(md) FROM GL_accass WHERE ccode = '122101' AND iperiod = 2")),
            qint64(kVouchers) * 1000000);
  // Taken back as it was written: every mark of the month cleared.
  ASSERT_EQ(Undo(2, jiz::UnpostMode::LastPosting), jiz::UnpostResult::Done);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE iperiod = 2 AND ibook = 1")), 0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accsum WHERE iperiod = 2 AND (md <> 0 OR mc <> 0)")), 0);
}

// An account that holds the balance rows of 1,000 persons, 100 of them
// posted in month 2 with the table's statistics from before: each key's
// rows are found through the balance key, so that posting and its undo
// read the month's keys' rows, never every row of the account once for
// each key.
TEST_P(StaleStatisticsTest, AKeysBalanceRowsAreSoughtHoweverManyKeysItsAccountHolds) {
  constexpr int kPersons = 1000, kPosted = 100;
  FillMonth(1, kPersons, kPersons);
  ASSERT_EQ(Post(1), jiz::PostResult::Posted);
  CloseMonth(1);
  // Beside it, as in a chart, many accounts of a key or two: the server
  // then expects an account to hold a few rows, which a walk of an
  // account's rows for each key would cost.
  constexpr int kOthers = 5000;
  conn().Execute(
      QStringLiteral("INSERT INTO GL_accass (ccode, cdept_id, iperiod, cbegind_c, cbegind_c_engl, cendd_c, "
                     "cendd_c_engl) WITH RECURSIVE k(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM k WHERE n < ?), "
                     "m(p) AS (SELECT 1 UNION ALL SELECT p + 1 FROM m WHERE p < 12) "
                     "SELECT 'Z' || CAST(k.n AS TEXT), '01', m.p, '平', '-', '平', '-' FROM k CROSS JOIN m"),
      {kOthers});
  FreezeStatistics();
  // Month 2 posts a tenth of the persons, twice each.
  FillMonth(2, 2 * kPosted, kPosted);
  const qint64 rows = Count(QStringLiteral("SELECT COUNT(*) FROM GL_accass"));
  ASSERT_EQ(rows, 12 * (kPersons + kOthers));
  request_.period = 2;
  // Every undo empties the record of the last posting: so does the
  // state compared with.
  conn().Execute(QStringLiteral("DELETE FROM GL_mpostcond"));
  const QString before = Snapshot();
  const auto post = [&] {
    jiz::GL_P_JZA(conn(), 2, false, {});
    jiz::FillAuxTotals(conn(), false, false);
    jiz::PostTotals(conn(), jiz::BalanceTable::Auxiliary, 2);
  };
  if (GetParam() == TestEngine::Postgres) {
    const LinesRead read = ServerRowsRead(conn(), QStringLiteral("GL_accass"), post);
    // The month's keys' twelve rows, a few times over (the map, the fresh
    // keys' check, the later months' write), and no pass over the table:
    // 6,200 rows where the walk of the account for each key read 2.2
    // million.
    EXPECT_EQ(read.tablePasses, 0);
    EXPECT_LE(read.rows, 8 * 12 * kPosted);
  }
  ASSERT_EQ(Post(2), jiz::PostResult::Posted);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accass WHERE iperiod = 2 AND md = 2000000")), kPosted);
  // Months 3 to 12 carry the closing: each posted person's opening 100.00
  // from month 1 plus 200.00.
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accass WHERE iperiod > 2 AND mb = 3000000 AND me = "
                                 "3000000 AND cbegind_c = '借'")),
            10 * kPosted);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accass WHERE iperiod > 2 AND mb = 1000000")),
            10 * (kPersons - kPosted));
  if (GetParam() == TestEngine::Postgres) {
    const auto undo = [&] {
      conn().Execute(QStringLiteral("DELETE FROM GL_mpostcond1"));
      conn().Execute(QStringLiteral("INSERT INTO GL_mpostcond1 (iperiod, isignseq, ino_id) SELECT iperiod, "
                                    "CAST(isignseq AS INTEGER), ino_id FROM GL_mpostcond"));
      jiz::ChosenListWritten(conn());
      jiz::FillAuxTotals(conn(), false, false);
      jiz::UnpostTotals(conn(), jiz::BalanceTable::Auxiliary, 2);
    };
    const LinesRead undone = ServerRowsRead(conn(), QStringLiteral("GL_accass"), undo);
    EXPECT_EQ(undone.tablePasses, 0);
    EXPECT_LE(undone.rows, 8 * 12 * kPosted);
  }
  ASSERT_EQ(Undo(2, jiz::UnpostMode::LastPosting), jiz::UnpostResult::Done);
  EXPECT_EQ(Snapshot(), before);
  ASSERT_EQ(Post(2), jiz::PostResult::Posted);
  ASSERT_EQ(Undo(2, jiz::UnpostMode::MonthStart), jiz::UnpostResult::Done);
  EXPECT_EQ(Snapshot(), before);
}

}  // namespace
