// 部门项目明细账 on a posted year of about a million voucher lines (the
// shared month generator) with one account kept by department and project,
// 500101, whose 12,500 lines of the year fall on 10 departments and 500
// projects: both views of the account (department then project, project
// then department, with their subtotals and 合计), each against a raw
// indexed scan of the account's lines and a raw grouped read of the
// ledgers' openings through sqlite3 in alternate rounds of the same run.
// The sink counts rows and keeps none; each run's growth of the resident
// memory is its peak memory. Prints the plans the engine's reads take and
// one line a script can read per view: BENCH name= value= unit= baseline=
// ratio=.
#include <sqlite3.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>

#include "BenchKeyed.h"
#include "BenchLines.h"
#include "BenchPostMonth.h"
#include "outside/AccSchema.h"
#include "outside/DbConnection.h"
#include "outside/EngineReporter.h"
#include "project/XmBmMxz.h"

namespace {

using bench::Exec;

constexpr int kAccountLines = 12500;  // lines of 500101 in the year
constexpr int kDepts = 10;
constexpr int kItems = 500;

// The month generator's chart, and 5001 with its sub-account 500101 kept by
// department and by the projects of class 01.
void FillChart(DbConnection& conn) {
  conn.BeginTrans();
  bench::FillGeneratorChart(conn);
  conn.Execute(QStringLiteral(
      "INSERT INTO code (ccode, ccode_name, cclass, igrade, bend, bproperty) VALUES ('5001', '生产成本', '成本', 1, 0, 1)"));
  conn.Execute(QStringLiteral("INSERT INTO code (ccode, ccode_name, cclass, igrade, bend, bproperty, bdept, bitem, "
                              "cass_item) VALUES ('500101', '直接材料', '成本', 2, 1, 1, 1, 1, '01')"));
  for (int d = 1; d <= kDepts; ++d)
    conn.Execute(QStringLiteral("INSERT INTO Department (cDepCode, cDepName, bDepEnd) VALUES (?, ?, 1)"),
                 {QStringLiteral("D%1").arg(d, 2, 10, QLatin1Char('0')), QStringLiteral("部门%1").arg(d)});
  conn.Execute(QStringLiteral("INSERT INTO dsign (isignseq, csign, ctext) VALUES (1, '记', '记账凭证')"));
  conn.CommitTrans();
}

// The month's vouchers of 500101: a debit on a (department, project) pair
// and its credit on another, spread over every pair.
void FillMonth(const QString& file, int period) {
  const int lines = kAccountLines / 12 + (period <= kAccountLines % 12 ? 1 : 0);
  bench::FillVoucherPairs(file, period, lines, 50000, QStringLiteral("材料"), 0, [period](int v, int line) {
    const int n = 2 * v + line - 1;
    const int pair = (n * 37 + period * 11) % (kDepts * kItems);
    return bench::PairLine{"500101", QStringLiteral("D%1").arg(1 + pair % kDepts, 2, 10, QLatin1Char('0')).toUtf8(),
                           "01", QStringLiteral("%1").arg(1 + pair / kDepts, 3, 10, QLatin1Char('0')).toUtf8()};
  });
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("bench.sqlite"));
  DbConnection conn;
  if (!bench::PostedYear(conn, file, FillChart, FillMonth)) return 1;

  const QString rawWhere = QStringLiteral(
      "INDEXED BY line_dept_GL_accvouch WHERE ccode = '500101' AND citem_class = '01' AND cdept_id IS NOT "
      "NULL AND citem_id IS NOT NULL AND "
      "cperson_id IS NULL AND iperiod >= 1 AND iperiod <= 12 AND ibook = 1 AND (iflag IS NULL OR iflag = 2) "
      "ORDER BY ccode, cdept_id, citem_id, iperiod, dbill_date, isignseq, ino_id, inid");
  // The same unit of work: the book also opens each (department, project)
  // ledger with its balance from the balance rows.
  bench::KeyedFloor floor(
      file, rawWhere, "cdept_id, citem_class, citem_id",
      "ccode = '500101' AND citem_class = '01' AND cdept_id IS NOT NULL AND citem_id IS NOT "
      "NULL AND cperson_id IS NULL");

  project::XmBmMxzQuery q;
  q.itemClass = QStringLiteral("01");
  q.account = QStringLiteral("500101");
  q.m1 = 1;
  q.m2 = 12;
  bench::PrintPlans(conn, "部门项目明细账 按部门查",
                    project::XmBmMxzCondition(conn, q, project::XmBmView::ByDept));
  // Each view in alternate rounds with the floor.
  const auto floorRun = [&floor] { return floor.Run(); };
  double byDeptFloor = 0, byItemFloor = 0;
  const bench::Measured byDept = bench::RunAlternated(
      [&](books::BookSink& sink) { return project::RunXmBmMxz(conn, q, project::XmBmView::ByDept, sink); },
      floorRun, &byDeptFloor);
  const bench::Measured byItem = bench::RunAlternated(
      [&](books::BookSink& sink) { return project::RunXmBmMxz(conn, q, project::XmBmView::ByItem, sink); },
      floorRun, &byItemFloor);
  floor.Print();

  bench::Report("project_dept_detail_by_dept", "部门项目明细账 按部门查", byDept, byDeptFloor, floor.rows);
  bench::Report("project_dept_detail_by_item", "部门项目明细账 按项目查", byItem, byItemFloor, floor.rows);
  std::printf("peak RSS of the process (the year's filling and posting included) %.1f MB\n",
              bench::PeakRssKb() / 1024.0);
  return 0;
}
