// 个人往来账龄分析 of one account on a year of 1,000,000 posted lines, a
// tenth of them on the analysed account over 5,000 persons, against the raw
// grouped read of the same open lines by person and interval through
// sqlite3 in the same run; with the plan of the analysis statement and the
// memory its runs add. Prints lines a script can read:
// BENCH name= value= unit= baseline= ratio=.
#include <sqlite3.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "BenchLines.h"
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
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO Department (cDepCode, cDepName, bDepEnd) VALUES (?, ?, 1)", -1, &st,
                     nullptr);
  for (int d = 1; d <= kDepts; ++d) {
    const QByteArray code = QByteArray::number(d).rightJustified(2, '0');
    sqlite3_bind_text(st, 1, code.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, ("部门" + code).constData(), -1, SQLITE_TRANSIENT);
    sqlite3_step(st);
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  sqlite3_prepare_v2(db, "INSERT INTO Person (cPersonCode, cPersonName, cDepCode) VALUES (?, ?, ?)", -1, &st,
                     nullptr);
  for (int p = 0; p < kPersons; ++p) {
    const QByteArray code = QByteArray::number(p).rightJustified(5, '0');
    const QByteArray dept = QByteArray::number(p % kDepts + 1).rightJustified(2, '0');
    sqlite3_bind_text(st, 1, code.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, ("职员" + code).constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 3, dept.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_step(st);
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  bench::Exec(db, "COMMIT");
}

// Posted lines through the year: one in ten on the analysed account, two
// in three of those debits; the others on 90 accounts kept without persons.
void FillLines(sqlite3* db) {
  bench::Exec(db, "BEGIN");
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(
      db,
      "INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, dbill_date, cdigest, "
      "ccode, md, mc, md_f, mc_f, cdept_id, cperson_id) VALUES (1, ?, '记', 1, ?, ?, ?, '借款', ?, ?, "
      "?, 0, 0, ?, ?)",
      -1, &st, nullptr);
  unsigned seed = 97531u;
  auto next = [&seed](unsigned n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % n;
  };
  for (int i = 0; i < kLines; ++i) {
    const int day = static_cast<int>(next(365));
    const QDate d = QDate(kYear, 1, 1).addDays(day);
    const bool target = i % 10 == 0;
    const int person = static_cast<int>(next(kPersons));
    const QByteArray code =
        target ? QByteArray(kTarget) : QByteArray::number(660000 + static_cast<int>(next(90)));
    const qint64 amount = (static_cast<qint64>(next(100000)) + 1) * 100;
    const bool debit = !target || next(3) != 0;
    sqlite3_bind_int(st, 1, d.month());
    sqlite3_bind_int(st, 2, i / 4 + 1);
    sqlite3_bind_int(st, 3, i % 4 + 1);
    const QByteArray date = d.toString(Qt::ISODate).toUtf8();
    sqlite3_bind_text(st, 4, date.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 5, code.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(st, 6, debit ? amount : 0);
    sqlite3_bind_int64(st, 7, debit ? 0 : amount);
    if (target) {
      const QByteArray p = QByteArray::number(person).rightJustified(5, '0');
      const QByteArray dept = QByteArray::number(person % kDepts + 1).rightJustified(2, '0');
      sqlite3_bind_text(st, 8, dept.constData(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(st, 9, p.constData(), -1, SQLITE_TRANSIENT);
    } else {
      sqlite3_bind_null(st, 8);
      sqlite3_bind_null(st, 9);
    }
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
  conn.Open(file);
  AccSchema::CreateAccountDb(conn);
  sqlite3* db = nullptr;
  sqlite3_open(file.toUtf8().constData(), &db);
  FillArchives(db);
  bench::AddChartExtra(conn);
  FillLines(db);
  sqlite3_close(db);

  GrAge::AgeQuery q;
  q.account = QString::fromLatin1(kTarget);
  q.cutoff = QDate(kYear, 12, 31);
  const GrAge::Statement s = GrAge::AnalysisStatement(q, true);
  std::printf("plan of the analysis statement:\n");
  auto plan = conn.OpenRecordset(QStringLiteral("EXPLAIN QUERY PLAN ") + s.text, dbOpenForwardOnly, s.params);
  for (; !plan->Eof(); plan->MoveNext())
    std::printf("  %s\n", qPrintable(plan->Text(QStringLiteral("detail"))));
  plan.reset();

  double ms = 1e18;
  size_t rows = 0;
  const bench::PhasePeak peak;
  for (int run = 0; run < 5; ++run) {
    QElapsedTimer t;
    t.start();
    rows = GrAge::Analyse(conn, q, true, false).size();
    ms = std::min(ms, t.nsecsElapsed() / 1e6);
  }
  const long growthKb = peak.GrowthKb();

  // The same lines grouped by person and interval (the bounds' first dates
  // written out), each group's debit and credit read, with the department's
  // and the person's names joined as the analysis joins them.
  const QByteArray rawSql =
      "SELECT a.cdept_id, a.cperson_id, MAX(d.cDepName), MAX(p.cPersonName), CASE WHEN a.dbill_date >= "
      "'2025-12-02' THEN 1 WHEN a.dbill_date >= '2025-11-02' THEN 2 WHEN a.dbill_date >= '2025-10-03' THEN 3 "
      "WHEN a.dbill_date >= '2025-09-03' THEN 4 WHEN a.dbill_date >= '2025-01-01' THEN 5 ELSE 6 END AS k, "
      "SUM(a.md), SUM(a.mc) FROM GL_accvouch a LEFT JOIN Department d ON d.cDepCode = a.cdept_id LEFT JOIN "
      "Person p ON p.cPersonCode = a.cperson_id WHERE a.ccode = '122101' AND a.ibook = 1 AND a.iflag IS NULL "
      "AND a.dbill_date <= '2025-12-31' AND a.cdept_id IS NOT NULL AND a.cperson_id IS NOT NULL GROUP BY "
      "a.cdept_id, a.cperson_id, k";
  qint64 rawRows = 0;
  const double raw = bench::RawGroupBy(file, rawSql, &rawRows);

  std::printf("lines %d, of the account %d over %d persons; analysis rows %zu, raw groups %lld\n", kLines,
              kLines / 10, kPersons, rows, static_cast<long long>(rawRows));
  std::printf("memory added by the analysis runs: %ld KB (peak of the process %ld KB)\n", growthKb,
              bench::PeakRssKb());
  std::printf(
      "the floor gives each interval a row of two sums: it leaves out the analysis's fourteen a person\n");
  std::printf("BENCH name=individual_aging value=%.2f unit=ms baseline=%.2f ratio=%.2f\n", ms, raw, ms / raw);
  std::printf("BENCH name=individual_aging_memory value=%.1f unit=MB baseline=100 ratio=%.2f\n",
              growthKb / 1024.0, growthKb / 1024.0 / 100.0);
  return rows > 3 ? 0 : 1;
}
