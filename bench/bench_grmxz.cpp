// 个人明细账 of one person on a posted year of about a million voucher lines
// (the shared month generator, whose end accounts of every fourth top account
// keep department and person), plus 其他应收款 122101 kept by person with the
// advances of 2,000 staff of one department, 12,000 lines a year; the person
// measured has 25 of them. The book (every end account kept by person, the
// person's ledgers with their subtotals and the closing total) against the
// raw indexed scan of the person's lines and the grouped read of the
// person's openings through sqlite3, the same unit of work as the book's two
// reads, alternated run by run. The sink counts rows and keeps none. Prints
// the plans the book's reads take and one line a script can read per
// figure: BENCH name= value= unit= baseline= ratio= load= (the one-minute
// load average when the figure was taken).
#include <sqlite3.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>

#include "BenchKeyed.h"
#include "BenchLines.h"
#include "BenchLoad.h"
#include "BenchPostMonth.h"
#include "individual/GrMxz.h"
#include "outside/DbConnection.h"

namespace {

constexpr int kStaff = 2000;
constexpr int kStaffLines = 12000;  // of 122101 in the year
constexpr int kPersonLines = 25;    // of the person measured
const char* const kDept = "06";

QString StaffCode(int n) { return QStringLiteral("P%1").arg(n, 4, 10, QLatin1Char('0')); }

// The generator's chart, its departments 1 to 5 and persons 100 to 149, and
// 1221 with its end account 122101 kept by department and person; the
// department 06 of 2,000 staff.
void FillChart(DbConnection& conn) {
  conn.BeginTrans();
  bench::FillGeneratorChart(conn);
  conn.Execute(QStringLiteral(
      "INSERT INTO code (ccode, ccode_name, cclass, igrade, bend, bproperty) VALUES ('1221', '其他应收款', '资产', 1, 0, 1)"));
  conn.Execute(QStringLiteral("INSERT INTO code (ccode, ccode_name, cclass, igrade, bend, bproperty, bdept, bperson) "
                              "VALUES ('122101', '备用金', '资产', 2, 1, 1, 1, 1)"));
  for (int d = 1; d <= 5; ++d)
    conn.Execute(QStringLiteral("INSERT INTO Department (cDepCode, cDepName, bDepEnd) VALUES (?, ?, 1)"),
                 {QString::number(d), QStringLiteral("部门%1").arg(d)});
  conn.Execute(QStringLiteral("INSERT INTO Department (cDepCode, cDepName, bDepEnd) VALUES ('06', '销售部', 1)"));
  for (int p = 100; p < 150; ++p)
    conn.Execute(QStringLiteral("INSERT INTO Person (cPersonCode, cPersonName, cDepCode) VALUES (?, ?, '1')"),
                 {QString::number(p), QStringLiteral("职员%1").arg(p)});
  for (int p = 1; p <= kStaff; ++p)
    conn.Execute(QStringLiteral("INSERT INTO Person (cPersonCode, cPersonName, cDepCode) VALUES (?, ?, '06')"),
                 {StaffCode(p), QStringLiteral("员工%1").arg(p)});
  conn.Execute(QStringLiteral("INSERT INTO dsign (isignseq, csign, ctext) VALUES (1, '记', '记账凭证')"));
  conn.CommitTrans();
}

// The advances of a month after the generator's: a debit on 122101 of one of
// the staff (the measured person P0001 on its share of 25 in the year), its
// credit on the bank.
void FillStaffMonth(const QString& file, int period) {
  const int vouchers = kStaffLines / 12;
  const int ours = kPersonLines / 12 + (period <= kPersonLines % 12 ? 1 : 0);
  bench::FillVoucherPairs(file, period, 2 * vouchers, 50000, QStringLiteral("借备用金"), 0, [ours](int v, int line) {
    if (line == 2) return bench::PairLine{"100201", {}, {}, {}};
    const int staff = v < ours ? 1 : 2 + v % (kStaff - 1);
    return bench::PairLine{"122101", kDept, {}, {}, StaffCode(staff).toUtf8()};
  });
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("bench.sqlite"));
  DbConnection conn;
  if (!bench::PostedYear(conn, file, FillChart, FillStaffMonth)) return 1;

  const individual::GrMxzQuery q{.book = individual::GrMxzBook::ByPerson,
                                 .dept = QString::fromLatin1(kDept),
                                 .person = StaffCode(1),
                                 .m1 = 1,
                                 .m2 = 12};
  bench::PrintPlans(conn, "个人明细账 of one person", individual::GrMxzCondition(conn, q));
  // The same unit of work: the person's lines in the book's order and the
  // openings of the person's ledgers from the balance rows of the accounts
  // kept by person.
  QStringList accounts;
  for (const books::AccountEntry& a : individual::PersonAccounts(conn, true))
    accounts << QLatin1Char('\'') + a.code + QLatin1Char('\'');
  const QByteArray openWhere = "ccode IN (" + accounts.join(QLatin1Char(',')).toUtf8() +
                               ") AND cdept_id = '06' AND cperson_id = 'P0001'";
  bench::KeyedFloor floor(
      file,
      QStringLiteral("WHERE cdept_id = '06' AND cperson_id = 'P0001' AND iperiod >= 1 AND iperiod <= 12 AND "
                     "ibook = 1 AND (iflag IS NULL OR iflag = 2) ORDER BY ccode, iperiod, dbill_date, isignseq, "
                     "ino_id, inid"),
      "cdept_id, cperson_id", openWhere.constData());
  double floorMs = 0;
  const bench::Measured run = bench::RunAlternatedSamples(
      [&](books::BookSink& sink) { return individual::RunGrMxz(conn, q, sink); }, [&floor] { return floor.Run(); },
      &floorMs, /*runs=*/10, /*samples=*/7);
  floor.Print();
  const double load = bench::LoadAverageValue();
  std::printf("个人明细账 of one person: %lld lines (raw %lld), %lld rows in %.2f ms, floor %.2f ms, peak memory +%.1f MB\n",
              static_cast<long long>(run.lines), static_cast<long long>(floor.rows),
              static_cast<long long>(run.rows), run.ms, floorMs, run.peakKb / 1024.0);
  std::printf("BENCH name=person_detail_one_person value=%.2f unit=ms baseline=%.2f ratio=%.2f load=%.1f\n", run.ms,
              floorMs, run.ms / floorMs, load);
  std::printf("peak RSS of the process (the year's filling and posting included) %.1f MB\n",
              bench::PeakRssKb() / 1024.0);
  return 0;
}
