// 客户往来账龄分析 of all customers on a year of 1,000,000 posted lines, a
// fifth of them open lines of the customer account over 10,000 customers,
// against the raw grouped read of the same lines by customer, account and
// slot with their names through sqlite3 in alternate rounds of the same
// run; with the plan of the analysis statement and the memory its runs add.
// Prints lines a script can read: BENCH name= value= unit= baseline= ratio=.
#include <sqlite3.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "BenchKeyed.h"
#include "BenchLines.h"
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
  sqlite3_stmt* cus = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO Customer (cCusCode, cCusName, cCusAbbName) VALUES (?1, ?1, ?1)", -1, &cus,
                     nullptr);
  for (int c = 0; c < kCustomers; ++c) {
    const QByteArray code = QByteArray::number(c).rightJustified(5, '0');
    sqlite3_bind_text(cus, 1, code.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_step(cus);
    sqlite3_reset(cus);
  }
  sqlite3_finalize(cus);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, dbill_date, cdigest, "
                     "ccode, md, mc, md_f, mc_f, ccus_id) VALUES (1, ?, '记', 1, ?, ?, ?, '销售', ?, ?, ?, 0, 0, ?)",
                     -1, &st, nullptr);
  unsigned seed = 24680u;
  auto next = [&seed](unsigned n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % n;
  };
  for (int i = 0; i < kLines; ++i) {
    const QDate d = QDate(kYear, 1, 1).addDays(static_cast<int>(next(365)));
    const bool open = i % 5 == 0;
    const QByteArray account = open ? QByteArray("1122") : QByteArray::number(660000 + static_cast<int>(next(90)));
    const qint64 amount = (static_cast<qint64>(next(100000)) + 1) * 100;
    const bool debit = !open || next(4) != 0;
    const QByteArray date = d.toString(Qt::ISODate).toUtf8();
    const QByteArray customer = QByteArray::number(static_cast<int>(next(kCustomers))).rightJustified(5, '0');
    sqlite3_bind_int(st, 1, d.month());
    sqlite3_bind_int(st, 2, i / 4 + 1);
    sqlite3_bind_int(st, 3, i % 4 + 1);
    sqlite3_bind_text(st, 4, date.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 5, account.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(st, 6, debit ? amount : 0);
    sqlite3_bind_int64(st, 7, debit ? 0 : amount);
    if (open)
      sqlite3_bind_text(st, 8, customer.constData(), -1, SQLITE_TRANSIENT);
    else
      sqlite3_bind_null(st, 8);
    sqlite3_step(st);
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  bench::Exec(db, "COMMIT");
}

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

  // The same lines grouped by customer, account and slot, each group's
  // debit and credit read with the customer's and the account's names, as
  // the analysis joins them; the analysis and this floor in alternate
  // rounds, so that the load of the shared machine falls on both alike.
  const QByteArray rawSql =
      "SELECT a.ccus_id, a.ccode, MAX(p.cCusAbbName), MAX(p.iCusCreLine), MAX(c.ccode_name), CASE WHEN "
      "a.dbill_date >= '2025-12-02' THEN 1 WHEN a.dbill_date >= '2025-11-02' THEN 2 WHEN a.dbill_date >= "
      "'2025-10-03' THEN 3 WHEN a.dbill_date >= '2025-09-03' THEN 4 WHEN a.dbill_date >= '2025-01-01' THEN 5 "
      "ELSE "
      "6 END AS k, SUM(a.md), SUM(a.mc) FROM GL_accvouch a LEFT JOIN Customer p ON p.cCusCode = a.ccus_id "
      "LEFT "
      "JOIN code c ON c.ccode = a.ccode WHERE a.ccode >= '1122' AND a.ccode < '1123' AND a.ibook = 1 AND "
      "a.iflag "
      "IS NULL AND a.iflagperson IS NULL AND a.dbill_date <= '2025-12-31' AND a.ccus_id IS NOT NULL GROUP BY "
      "a.ccus_id, a.ccode, k";
  size_t rows = 0;
  const bench::PhasePeak peak;
  const bench::Alternated alt =
      bench::AlternateGroupBy(file, rawSql, 5, [&] { rows = partner::Analyse(conn, q).size(); });
  const long growthKb = peak.GrowthKb();
  const double ms = alt.book, raw = alt.floor;
  const qint64 rawRows = alt.floorRows;

  std::printf("lines %d, open lines of the account %d over %d customers; rows %zu, raw groups %lld\n", kLines,
              kLines / 5, kCustomers, rows, static_cast<long long>(rawRows));
  std::printf("memory added by the analysis runs: %ld KB (peak of the process %ld KB)\n", growthKb,
              bench::PeakRssKb());
  std::printf(
      "the floor leaves out the analysis's foreign-amount slots and the offsetting of each row's credits "
      "against "
      "its oldest slots\n");
  std::printf("BENCH name=partner_aging value=%.2f unit=ms baseline=%.2f ratio=%.2f\n", ms, raw, ms / raw);
  std::printf("BENCH name=partner_aging_memory value=%.1f unit=MB baseline=100 ratio=%.2f\n", growthKb / 1024.0,
              growthKb / 1024.0 / 100.0);
  return rows > 3 ? 0 : 1;
}
