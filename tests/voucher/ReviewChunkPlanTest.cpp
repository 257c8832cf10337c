// The guarded update of a batch chunk on a month just written (no statistics
// taken yet, as after a large import): it seeks the chunk's vouchers on the
// voucher-number index instead of reading every line of the month's type
// once per chunk, on both engines, and still changes exactly the lines of
// the vouchers it names.
#include <QStringList>
#include <algorithm>

#include "ReviewFixture.h"
#include "support/LineYear.h"
#include "voucher/VoucherQuery.h"
#include "voucher/VoucherReview.h"

namespace {

constexpr int kPeriod = 4;
constexpr int kVouchers = 20000;  // two lines each

class ReviewChunkPlanTest : public ReviewEngineTest {
 protected:
  void SetUp() override {
    ReviewEngineTest::SetUp();
    if (HasFatalFailure()) return;
    // Made by the database itself and never analysed.
    conn_.Execute(
        QStringLiteral(
            "INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, dbill_date, cbill, "
            "cdigest, ccode, md, mc) WITH RECURSIVE v(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM v "
            "WHERE n < ?), l(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM l WHERE k < 2) SELECT 0, ?, "
            "'记', 1, n, k, '2026-04-10', 'maker', '摘要', CASE WHEN k = 1 THEN '1001' ELSE '6001' END, "
            "CASE WHEN k = 1 THEN 1000000 ELSE 0 END, CASE WHEN k = 2 THEN 1000000 ELSE 0 END FROM v "
            "CROSS JOIN l"),
        {kVouchers, kPeriod});
  }
};

INSTANTIATE_TEST_SUITE_P(Engines, ReviewChunkPlanTest, kTestEngines, TestEngineName);

TEST_P(ReviewChunkPlanTest, AChunksUpdateSeeksItsVouchersOnAMonthWithoutStatistics) {
  // A chunk of the middle of the month as the audit writes it: every number
  // of its range (the range alone), or with gaps (the range and the list).
  const int lo = 10001, hi = 10500;
  const struct {
    const char* what;
    int gapEvery;  // 0: none
  } cases[] = {{"every number of the range", 0}, {"every fifth number missing", 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QList<int> numbers;
    for (int no = lo; no <= hi; ++no)
      if (c.gapEvery == 0 || no % c.gapEvery != 0) numbers << no;
    QVariantList values{QStringLiteral("auditor"), kPeriod, 1, numbers.first(), numbers.last()};
    if (c.gapEvery)
      for (int no : numbers) values << no;
    const QString sql = VoucherReview::ChunkUpdateSql(QStringLiteral("ccheck = ?"),
                                                      QStringLiteral("ccheck IS NULL AND iflag IS NULL"),
                                                      c.gapEvery ? numbers.size() : 0, true);
    const QString plan = PlanOf(conn_, sql, values);
    if (conn_.IsSqlite()) {
      // A search of the number range (or of each number) within the period and type.
      EXPECT_TRUE(plan.contains(QStringLiteral("SEARCH GL_accvouch USING INDEX")) &&
                  plan.contains(QStringLiteral("AND ino_id")))
          << qPrintable(plan);
      EXPECT_FALSE(plan.contains(QStringLiteral("SCAN GL_accvouch"))) << qPrintable(plan);
    } else {
      // The index condition bounds the voucher number; a condition on the
      // period and type alone walks all 40,000 lines of the month.
      const QStringList lines = plan.split(QLatin1Char('\n'));
      const bool numberSought = std::any_of(lines.begin(), lines.end(), [](const QString& l) {
        return l.contains(QStringLiteral("Index Cond:")) && l.contains(QStringLiteral("ino_id"));
      });
      EXPECT_TRUE(numberSought) << qPrintable(plan);
      EXPECT_FALSE(plan.contains(QStringLiteral("Seq Scan"))) << qPrintable(plan);
    }

    // The same update changes the chunk's lines and no other (undone after).
    DbTransaction undone(conn_);
    EXPECT_EQ(conn_.Execute(sql, values), 2 * numbers.size());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE ccheck = 'auditor'")),
              2 * numbers.size());
    EXPECT_EQ(
        Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE ccheck = 'auditor' AND (ino_id < ? OR "
                             "ino_id > ? OR iperiod <> ? OR ino_id % ? = 0)"),
              {lo, hi, kPeriod, c.gapEvery ? c.gapEvery : hi + 1}),
        0);
  }
}

TEST_P(ReviewChunkPlanTest, ASparseChunksUpdateSeeksEachNumberOnTheFile) {
  // 500 vouchers spread over the month (every 40th): without the range the
  // file engine seeks each number instead of walking the month's lines.
  QVariantList values{QStringLiteral("auditor"), kPeriod, 1};
  for (int no = 40; no <= kVouchers; no += 40) values << no;
  const QString sql = VoucherReview::ChunkUpdateSql(QStringLiteral("ccheck = ?"),
                                                    QStringLiteral("ccheck IS NULL AND iflag IS NULL"),
                                                    values.size() - 3, false);
  if (conn_.IsSqlite()) {
    const QString plan = PlanOf(conn_, sql, values);
    EXPECT_TRUE(plan.contains(QStringLiteral("AND ino_id=?)"))) << qPrintable(plan);
    EXPECT_FALSE(plan.contains(QStringLiteral("SCAN GL_accvouch"))) << qPrintable(plan);
  }
  EXPECT_EQ(conn_.Execute(sql, values), 2 * (values.size() - 3));
  EXPECT_EQ(
      Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE ccheck = 'auditor' AND ino_id % 40 = 0")),
      2 * (values.size() - 3));
}

TEST_P(ReviewChunkPlanTest, ABatchAuditOfAChunkWithGapsAuditsExactlyItsVouchers) {
  // A list with gaps in its numbers (the vouchers between were filtered
  // out): the chunk's range spans numbers the list does not hold, which
  // must stay unaudited.
  VouchQueryCond c;
  c.month = kPeriod;
  c.noFrom = 301;
  c.noTo = 420;
  QList<VouchListRow> list;
  for (const VouchListRow& r : VoucherQuery::Search(conn_, c))
    if (r.ino_id % 3 != 0) list << r;
  ASSERT_EQ(list.size(), 80);
  StationEnv station(conn_, QStringLiteral("PC1"));
  station.chart = env_->chart;
  station.types = env_->types;
  station.user = QStringLiteral("auditor");
  RecordingReporter said;
  VoucherReview review(station, said, QStringLiteral("GL0204"));
  const VoucherReview::Batch b = review.BatchAudit(list);
  EXPECT_EQ(b.succeeded, 80) << qPrintable(b.rows.join(QLatin1Char('\n')));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE ccheck = 'auditor'")), 160);
  EXPECT_EQ(
      Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE ccheck = 'auditor' AND (ino_id % 3 = 0 OR "
                           "ino_id < 301 OR ino_id > 420)")),
      0);
}

}  // namespace
