// Ledgers keyed by auxiliary items on a posted year of about a million
// voucher lines with departments, persons and projects (the shared month
// generator, plus one account of 12,500 lines a department): the ledger of
// one (account, department), the ledgers of every department of a parent's
// accounts and the merged ledger of a parent, each against a raw indexed
// scan of the same lines read through sqlite3 in the same run. The sink
// counts rows and keeps none; each run's growth of the resident memory is
// its peak memory. Prints the plans the engine's reads take and one line a
// script can read per book: BENCH name= value= unit= baseline= ratio=.
#include <sqlite3.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "BenchPostMonth.h"
#include "books/BookEngine.h"
#include "books/BookSql.h"
#include "outside/AccSchema.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/EngineReporter.h"
#include "posting/Posting.h"

#include "BenchKeyed.h"
#include "BenchLines.h"

namespace {

using bench::Exec;
using bench::Measured;
using bench::PeakRssKb;
using bench::PrintPlans;
using bench::RawScan;
using bench::Report;
using bench::Run;

constexpr int kKeyedLines = 12500;  // lines of the keyed account in each of its two departments
const char* const kKeyed = "5001";

// The month generator's chart: 40 top accounts from 1001 with 10 end
// accounts each; the end accounts of every fourth top account keep
// department, person and project. 5001 keeps departments.
void FillChart(DbConnection& conn) {
  conn.BeginTrans();
  bench::FillGeneratorChart(conn);
  conn.Execute(QStringLiteral(
      "INSERT INTO code (ccode, ccode_name, cclass, igrade, bend, bdept) VALUES ('5001', '生产成本', '成本', 1, 1, 1)"));
  for (int d = 1; d <= 5; ++d)
    conn.Execute(QStringLiteral("INSERT INTO Department (cDepCode, cDepName) VALUES (?, ?)"),
                 {QString::number(d), QStringLiteral("部门%1").arg(d)});
  conn.Execute(QStringLiteral("INSERT INTO dsign (isignseq, csign, ctext) VALUES (1, '记', '记账凭证')"));
  conn.CommitTrans();
}

// The keyed account's vouchers of a month after the generator's: a debit
// in department 1 and a credit in department 2 each, 12,500 a year.
void FillKeyedMonth(const QString& file, int period) {
  const int vouchers = kKeyedLines / 12 + (period <= kKeyedLines % 12 ? 1 : 0);
  bench::FillVoucherPairs(file, period, 2 * vouchers, 30000, QStringLiteral("领料"), 0,
                          [](int, int line) { return bench::PairLine{"5001", line == 1 ? "1" : "2", {}, {}}; });
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("bench.sqlite"));
  DbConnection conn;
  if (!bench::PostedYear(conn, file, FillChart, FillKeyedMonth)) return 1;

  // The ledger of one (account, department).
  books::BookCondition one;
  one.codeFrom = one.codeTo = QString::fromLatin1(kKeyed);
  one.key = {books::AuxItem::Dept};
  one.lines.dept = QStringLiteral("1");
  PrintPlans(conn, "the ledger of one (account, department)", one);
  qint64 oneRaw = 0;
  const double oneRawMs =
      RawScan(file,
              QStringLiteral("WHERE ccode = '5001' AND cdept_id = '1' AND iperiod >= 1 AND iperiod <= 12 AND ibook = 1 "
                             "AND (iflag IS NULL OR iflag = 2) ORDER BY iperiod, dbill_date, isignseq, ino_id, inid"),
              &oneRaw);
  const Measured oneRun = Run(conn, one);

  // The ledgers of every department of a parent's end accounts.
  books::BookCondition depts;
  depts.codeFrom = depts.codeTo = QStringLiteral("1001");
  depts.key = {books::AuxItem::Dept};
  PrintPlans(conn, "the department ledgers of a parent's accounts", depts);
  qint64 deptsRaw = 0;
  const double deptsRawMs =
      RawScan(file,
              QStringLiteral("WHERE ccode >= '1001' AND ccode < '1002' AND cdept_id IS NOT NULL AND iperiod >= 1 AND "
                             "iperiod <= 12 AND ibook = 1 AND (iflag IS NULL OR iflag = 2) ORDER BY ccode, cdept_id, "
                             "iperiod, dbill_date, isignseq, ino_id, inid"),
              &deptsRaw);
  const Measured deptsRun = Run(conn, depts);

  // The merged ledger of a parent; the raw scan through the code index, and
  // the same scan walking the year through the period index as an extra.
  books::BookCondition merged;
  merged.grouping = books::BookGrouping::Merged;
  merged.mergedAccount = QStringLiteral("1002");
  PrintPlans(conn, "the merged ledger of a parent", merged);
  const QString mergedWhere = QStringLiteral(
      "WHERE ccode >= '1002' AND ccode < '1003' AND iperiod >= 1 AND iperiod <= 12 AND ibook = 1 AND (iflag IS NULL "
      "OR iflag = 2) ORDER BY iperiod, dbill_date, isignseq, ino_id, inid");
  qint64 mergedRaw = 0, walkedRaw = 0;
  const double mergedRawMs =
      RawScan(file, QStringLiteral("INDEXED BY ccode_period_GL_accvouch ") + mergedWhere, &mergedRaw);
  const double walkedRawMs = RawScan(file, QStringLiteral("INDEXED BY vouch_key_GL_accvouch ") + mergedWhere, &walkedRaw);
  const Measured mergedRun = Run(conn, merged);

  Report("auxbooks_account_department", "ledger of one (account, department)", oneRun, oneRawMs, oneRaw);
  Report("auxbooks_departments_of_parent", "department ledgers of a parent's accounts", deptsRun, deptsRawMs, deptsRaw);
  Report("auxbooks_merged_parent", "merged ledger of a parent", mergedRun, mergedRawMs, mergedRaw);
  std::printf("extra: the raw scan of the merged ledger's lines walking the year through the period index: %.1f ms "
              "(%.2fx the code index)\n",
              walkedRawMs, walkedRawMs / mergedRawMs);
  // What the department's line index saves: the same ledgers without it.
  conn.Execute(QStringLiteral("DROP INDEX line_dept_GL_accvouch"));
  const Measured oneBare = Run(conn, one), deptsBare = Run(conn, depts);
  std::printf("extra: without the department line index the ledger of one (account, department) takes %.1f ms "
              "(%.2fx), the department ledgers of a parent's accounts %.1f ms (%.2fx)\n",
              oneBare.ms, oneBare.ms / oneRun.ms, deptsBare.ms, deptsBare.ms / deptsRun.ms);
  std::printf("peak RSS of the process (the year's filling and posting included) %.1f MB\n", PeakRssKb() / 1024.0);
  return 0;
}
