// 个人往来账龄分析 of one account on a year of 1,000,000 posted lines, a
// tenth of them on the analysed account over 5,000 persons, against the raw
// grouped read of the same lines by department and person through sqlite3
// with the analysis's fourteen sums a person (home and foreign, the balance
// side by interval and the opposite side), each person's opposite side
// taken off the oldest intervals, its interval totals checked against the
// analysis's 合计; the two alternated run by run (five pairs, BENCH_SAMPLES
// where set), and beside it the ratio against the floor it had before (two
// sums an interval). With the plan of the analysis statement and the memory
// its first run adds. Prints lines a script can read: BENCH name= value=
// unit= baseline= ratio= samples= ratio_min= ratio_median= ratio_max= load=.
#include <sqlite3.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "BenchAging.h"
#include "BenchLines.h"
#include "BenchPlan.h"
#include "BenchRows.h"
#include "individual/GrAge.h"
#include "outside/AccSchema.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"

namespace {

constexpr int kLines = 1000000;
constexpr int kPersons = 5000;
constexpr int kDepts = 20;
constexpr int kYear = 2025;
const char* const kTarget = "122101";

void FillArchives(sqlite3* db) {
  bench::Exec(db, "BEGIN");
  bench::Exec(db,
              "INSERT INTO code (ccode, ccode_name, cclass, igrade, bend, bperson) VALUES "
              "('1221', '其他应收款', '资产', 1, 0, 0), ('122101', '备用金', '资产', 2, 1, 1)");
  bench::WriteDepartments(db, kDepts, 2);
  {
    bench::RowWriter person(db, "INSERT INTO Person (cPersonCode, cPersonName, cDepCode) VALUES (?, ?, ?)");
    for (int p = 0; p < kPersons; ++p) {
      const QByteArray code = bench::Code(p, 5);
      person.Row(code, "职员" + code, bench::Code(p % kDepts + 1, 2));
    }
  }
  bench::Exec(db, "COMMIT");
}

// Posted lines through the year: one in ten on the analysed account, two
// in three of those debits; the others on 90 accounts kept without persons.
void FillLines(sqlite3* db) {
  bench::Exec(db, "BEGIN");
  {
    bench::RowWriter line(
        db,
        "INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, dbill_date, "
        "cdigest, ccode, md, mc, md_f, mc_f, cdept_id, cperson_id) VALUES (1, ?, '记', 1, ?, ?, "
        "?, '借款', ?, ?, ?, 0, 0, ?, ?)");
    bench::Lcg rnd{97531u};
    auto next = [&rnd](unsigned n) { return rnd() % n; };
    for (int i = 0; i < kLines; ++i) {
      const int day = static_cast<int>(next(365));
      const QDate d = QDate(kYear, 1, 1).addDays(day);
      const bool target = i % 10 == 0;
      const int person = static_cast<int>(next(kPersons));
      const QByteArray code =
          target ? QByteArray(kTarget) : QByteArray::number(660000 + static_cast<int>(next(90)));
      const qint64 amount = (static_cast<qint64>(next(100000)) + 1) * 100;
      const bool debit = !target || next(3) != 0;
      line.Row(d.month(), i / 4 + 1, i % 4 + 1, d.toString(Qt::ISODate).toUtf8(), code,
               debit ? amount : qint64{0}, debit ? qint64{0} : amount,
               target ? bench::Code(person % kDepts + 1, 2) : QByteArray(),
               target ? bench::Code(person, 5) : QByteArray());
    }
  }
  bench::Exec(db, "COMMIT");
}

// The floor's columns: the department, the person, their two names, then
// the sums.
constexpr bench::AgingColumns kColumns{1, 2, 2, -1, 4};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("bench.sqlite"));
  DbConnection conn;
  bench::NewAccountSet(file, conn, [](sqlite3* db) {
    FillArchives(db);
    FillLines(db);
  });

  GrAge::AgeQuery q;
  q.account = QString::fromLatin1(kTarget);
  q.cutoff = QDate(kYear, 12, 31);
  const GrAge::Statement s = GrAge::AnalysisStatement(q, true);
  bench::PrintPlan(conn, "the analysis statement", s.text, s.params);

  size_t rows = 0;
  long growthKb = 0;
  std::vector<GrAge::AgeRow> analysis;
  {
    const bench::PhasePeak peak;
    analysis = GrAge::Analyse(conn, q, true, false);
    rows = analysis.size();
    growthKb = peak.GrowthKb();
  }

  // The floor: the same lines grouped by department and person in the
  // analysis's order with the department's and the person's names joined
  // as the analysis joins them, and the analysis's fourteen sums a person
  // (home and foreign, the balance side by interval and the opposite side)
  // with the interval bounds' dates written out; each person's opposite
  // side taken off the oldest intervals first and the intervals added up.
  const std::vector<int> bounds(q.bounds.begin(), q.bounds.end());
  const size_t nSlots = bounds.size() + 1;
  const QByteArray floorSql =
      (QStringLiteral("SELECT a.cdept_id, a.cperson_id, MAX(d.cDepName), MAX(p.cPersonName), ") +
       bench::AgingSums(bench::AgeSlots(q.cutoff, bounds, false)) +
       QStringLiteral(
           " FROM GL_accvouch a LEFT JOIN Department d ON d.cDepCode = a.cdept_id LEFT JOIN Person p ON "
           "p.cPersonCode = a.cperson_id WHERE a.ccode = '122101' AND a.ibook = 1 AND a.iflag IS NULL AND "
           "a.dbill_date <= '2025-12-31' AND a.cdept_id IS NOT NULL AND a.cdept_id <> '' AND a.cperson_id IS "
           "NOT NULL AND a.cperson_id <> '' GROUP BY a.cdept_id, a.cperson_id ORDER BY a.cdept_id, "
           "a.cperson_id"))
          .toUtf8();
  // The floor it had before, beside it: each interval a row of two sums
  // (the debits and the credits), with the names, in no order.
  const QByteArray twoSumsSql =
      "SELECT a.cdept_id, a.cperson_id, MAX(d.cDepName), MAX(p.cPersonName), CASE WHEN a.dbill_date >= "
      "'2025-12-02' THEN 1 WHEN a.dbill_date >= '2025-11-02' THEN 2 WHEN a.dbill_date >= '2025-10-03' THEN 3 "
      "WHEN a.dbill_date >= '2025-09-03' THEN 4 WHEN a.dbill_date >= '2025-01-01' THEN 5 ELSE 6 END AS k, "
      "SUM(a.md), SUM(a.mc) FROM GL_accvouch a LEFT JOIN Department d ON d.cDepCode = a.cdept_id LEFT JOIN "
      "Person p ON p.cPersonCode = a.cperson_id WHERE a.ccode = '122101' AND a.ibook = 1 AND a.iflag IS NULL "
      "AND a.dbill_date <= '2025-12-31' AND a.cdept_id IS NOT NULL AND a.cperson_id IS NOT NULL GROUP BY "
      "a.cdept_id, a.cperson_id, k";
  sqlite3* db = nullptr;
  sqlite3_open(file.toUtf8().constData(), &db);
  bench::PrintRawPlan(db, floorSql);
  // The analysis and the two floors alternated run by run; each analysis
  // run is paired with both.
  bench::Spread spread, twoSums;
  qint64 floorRows = 0, twoSumsRows = 0;
  std::vector<qint64> floorTotals;
  for (int run = 0, runs = bench::Samples(5); run < runs; ++run) {
    const double book = bench::TimeMs([&] {
      analysis = GrAge::Analyse(conn, q, true, false);
      rows = analysis.size();
    });
    spread.Add(book, bench::AgingFloorRun(db, floorSql, kColumns, nSlots, &floorRows, &floorTotals));
    twoSums.Add(book, bench::RawGroupByRun(db, twoSumsSql, &twoSumsRows));
  }
  sqlite3_close(db);

  std::printf(
      "lines %d, of the account %d over %d persons; analysis rows %zu, floor groups %lld (%lld of two "
      "sums)\n",
      kLines, kLines / 10, kPersons, rows, static_cast<long long>(floorRows),
      static_cast<long long>(twoSumsRows));
  std::printf("memory added by the analysis's first run: %ld KB (peak of the process %ld KB)\n", growthKb,
              bench::PeakRssKb());
  std::printf(
      "the floor sums %zu intervals and the opposite side, home and foreign (%zu sums a person); %s\n",
      nSlots, 2 * (nSlots + 1), spread.Summary().constData());
  std::printf("against the floor of two sums an interval: %s\n", twoSums.Summary().constData());
  // The floor's intervals come to the analysis's 合计, or it did other work.
  const GrAge::AgeRow* total = rows >= 3 ? &analysis[rows - 2] : nullptr;
  bool same =
      total && total->kind == GrAge::AgeRowKind::Total && floorTotals.size() == total->intervals.size();
  for (size_t k = 0; same && k < nSlots; ++k) same = total->intervals[k].Units() == floorTotals[k];
  if (!same) std::fprintf(stderr, "the floor's interval totals differ from the analysis's\n");
  bench::PrintSpreadLine("individual_aging", spread);
  bench::PrintSpreadLine("individual_aging_two_sum_floor", twoSums);
  bench::PrintMemoryLine("individual_aging_memory", growthKb);
  return rows > 3 && same ? 0 : 1;
}
