// 客户往来账龄分析 of all customers on a year of 1,000,000 posted lines, a
// fifth of them open lines of the customer account over 10,000 customers,
// against the raw grouped read of the same lines by customer and account
// with their names and the analysis's sums (the balance side by age slot and
// the opposite side, home and foreign), each row's opposite side taken off
// its oldest slots, through sqlite3, the two alternated run by run (five
// pairs, BENCH_SAMPLES where set); with the plan of the analysis statement
// and the memory its runs add. Prints lines a script can read: BENCH name=
// value= unit= baseline= ratio= samples= ratio_min= ratio_median=
// ratio_max= load=.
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
#include "outside/AccSchema.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "partner/PartnerAge.h"

namespace {

constexpr int kLines = 1000000;
constexpr int kCustomers = 10000;
constexpr int kYear = 2025;

// The customers, then the year's lines: every fifth on 1122 of a customer
// (three in four debits), the others on accounts without partners.
void Fill(sqlite3* db) {
  bench::Exec(db, "BEGIN");
  bench::Exec(db,
              "INSERT INTO code (ccode, ccode_name, cclass, igrade, bend, bcus) VALUES "
              "('1122', '应收账款', '资产', 1, 1, 1)");
  {
    bench::RowWriter customer(db,
                              "INSERT INTO Customer (cCusCode, cCusName, cCusAbbName) VALUES (?1, ?1, ?1)");
    for (int c = 0; c < kCustomers; ++c) customer.Row(bench::Code(c, 5));
  }
  bench::RowWriter line(
      db,
      "INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, dbill_date, "
      "cdigest, ccode, md, mc, md_f, mc_f, ccus_id) VALUES (1, ?, '记', 1, ?, ?, ?, '销售', ?, ?, "
      "?, 0, 0, ?)");
  bench::Lcg rnd{24680u};
  auto next = [&rnd](unsigned n) { return rnd() % n; };
  for (int i = 0; i < kLines; ++i) {
    const QDate d = QDate(kYear, 1, 1).addDays(static_cast<int>(next(365)));
    const bool open = i % 5 == 0;
    const QByteArray account = open ? QByteArray("1122") : QByteArray::number(660000 + static_cast<int>(next(90)));
    const qint64 amount = (static_cast<qint64>(next(100000)) + 1) * 100;
    const bool debit = !open || next(4) != 0;
    const QByteArray customer = bench::Code(static_cast<int>(next(kCustomers)), 5);
    line.Row(d.month(), i / 4 + 1, i % 4 + 1, d.toString(Qt::ISODate).toUtf8(), account,
             debit ? amount : qint64{0}, debit ? qint64{0} : amount, open ? customer : QByteArray());
  }
  bench::Exec(db, "COMMIT");
}

// The floor's statement: the lines the analysis reads (the account's
// range, posted, uncleared, up to the cut-off, of a customer), grouped by
// customer and account with the customer's and the account's names, and
// the same sums: for home and foreign amounts each, the balance side by
// age slot (slot 0 after the cut-off, one per bound, the open-ended last)
// and the opposite side. Written here plainly, with the slots' dates as
// literals.
QByteArray FloorSql(const QDate& cutoff, const std::vector<int>& bounds) {
  return (QStringLiteral(
              "SELECT a.ccus_id, a.ccode, MAX(c.ccode_name), MAX(p.cCusAbbName), MAX(p.iCusCreLine), ") +
          bench::AgingSums(bench::AgeSlots(cutoff, bounds, true)) +
          QStringLiteral(
              " FROM GL_accvouch a LEFT JOIN Customer p ON p.cCusCode = a.ccus_id LEFT JOIN code c ON "
              "c.ccode = a.ccode WHERE a.ccus_id IS NOT NULL AND a.ccus_id <> '' AND (a.iflag = 2 OR "
              "a.iflag IS NULL) AND a.ccode >= '1122' AND a.ccode < '1123' AND a.ibook = 1 AND "
              "a.dbill_date <= '") +
          cutoff.toString(Qt::ISODate) +
          QStringLiteral(
              "' AND a.iflagperson IS NULL GROUP BY a.ccus_id, a.ccode ORDER BY a.ccus_id, a.ccode"))
      .toUtf8();
}

// The floor's columns: the customer, the account, the two names, the
// credit line, then the sums.
constexpr bench::AgingColumns kColumns{0, 2, 2, 4, 5};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("bench.sqlite"));
  DbConnection conn;
  bench::NewAccountSet(file, conn, Fill);

  partner::AgeQuery q;
  q.account = QStringLiteral("1122");
  q.cutoff = QDate(kYear, 12, 31);
  q.bounds = {30, 60, 90, 120, 365};
  const partner::AgeStatement s = partner::AnalysisStatement(q);
  bench::PrintPlan(conn, "the analysis statement", s.text, s.params);

  // The floor: the same lines grouped and summed as the analysis groups
  // and sums them, each row's opposite side offset; the analysis and this
  // floor alternated run by run, so that the load of the shared machine
  // falls on both alike.
  const QByteArray rawSql = FloorSql(q.cutoff, q.bounds);
  const size_t nSlots = q.bounds.size() + 2;
  sqlite3* db = nullptr;
  sqlite3_open(file.toUtf8().constData(), &db);
  bench::PrintRawPlan(db, rawSql);
  size_t rows = 0;
  qint64 rawRows = 0;
  std::vector<partner::AgeRow> analysis;
  std::vector<qint64> floorTotals;
  const bench::PhasePeak peak;
  const bench::Spread spread = bench::Alternate(
      bench::Samples(5),
      [&] {
        return bench::TimeMs([&] {
          analysis = partner::Analyse(conn, q);
          rows = analysis.size();
        });
      },
      [&] { return bench::AgingFloorRun(db, rawSql, kColumns, nSlots, &rawRows, &floorTotals); });
  const long growthKb = peak.GrowthKb();
  sqlite3_close(db);

  std::printf("lines %d, open lines of the account %d over %d customers; rows %zu, raw groups %lld\n", kLines,
              kLines / 5, kCustomers, rows, static_cast<long long>(rawRows));
  std::printf("memory added by the analysis runs: %ld KB (peak of the process %ld KB)\n", growthKb,
              bench::PeakRssKb());
  std::printf("the floor sums %zu slots and the opposite side, home and foreign (%zu sums a group); %s\n",
              nSlots, 2 * (nSlots + 1), spread.Summary().constData());
  // The floor's slots come to the analysis's 金额总计, or it did other work.
  bool same = !analysis.empty() && analysis.back().amounts.size() == nSlots;
  for (size_t k = 0; same && k < nSlots; ++k) same = analysis.back().amounts[k].Units() == floorTotals[k];
  if (!same) std::fprintf(stderr, "the floor's slot totals differ from the analysis's\n");
  bench::PrintSpreadLine("partner_aging", spread);
  bench::PrintMemoryLine("partner_aging_memory", growthKb);
  return rows > 3 && same ? 0 : 1;
}
