// 部门项目明细账 on a posted year of about a million voucher lines (the
// shared month generator) with one account kept by department and project,
// 500101, whose 12,500 lines of the year fall on 10 departments and 500
// projects: both views of the account (department then project, project
// then department, with their subtotals and 合计), each against a raw
// indexed scan of the account's lines read through sqlite3 in the same run.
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
  sqlite3* db = nullptr;
  sqlite3_open(file.toUtf8().constData(), &db);
  Exec(db, "BEGIN");
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, dbill_date, cbill, "
                     "ccheck, cdigest, ccode, md, mc, md_f, mc_f, nd_s, nc_s, cdept_id, citem_class, citem_id) VALUES "
                     "(0, ?1, '记', 1, ?2, ?3, ?4, 'maker', 'checker', ?5, '500101', ?6, ?7, 0, 0, 0, 0, ?8, '01', ?9)",
                     -1, &st, nullptr);
  const int lines = kAccountLines / 12 + (period <= kAccountLines % 12 ? 1 : 0);
  for (int n = 0; n < lines; ++n) {
    const int v = n / 2;
    const QByteArray date = QStringLiteral("2026-%1-%2")
                                .arg(period, 2, 10, QLatin1Char('0'))
                                .arg(1 + v % 28, 2, 10, QLatin1Char('0'))
                                .toUtf8();
    const QByteArray digest = QStringLiteral("材料%1").arg(v).toUtf8();
    const qint64 amount = (1 + (v * 7919) % 100000) * 100;
    const int pair = (n * 37 + period * 11) % (kDepts * kItems);
    const QByteArray dept = QStringLiteral("D%1").arg(1 + pair % kDepts, 2, 10, QLatin1Char('0')).toUtf8();
    const QByteArray item = QStringLiteral("%1").arg(1 + pair / kDepts, 3, 10, QLatin1Char('0')).toUtf8();
    const bool debit = n % 2 == 0;
    sqlite3_bind_int(st, 1, period);
    sqlite3_bind_int(st, 2, 50000 + v);
    sqlite3_bind_int(st, 3, debit ? 1 : 2);
    sqlite3_bind_text(st, 4, date.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 5, digest.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(st, 6, debit ? amount : 0);
    sqlite3_bind_int64(st, 7, debit ? 0 : amount);
    sqlite3_bind_text(st, 8, dept.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 9, item.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_step(st);
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  Exec(db, "COMMIT");
  sqlite3_close(db);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("bench.sqlite"));
  DbConnection conn;
  if (!bench::PostedYear(conn, file, FillChart, FillMonth)) return 1;

  const QString rawWhere = QStringLiteral(
      "WHERE ccode = '500101' AND citem_class = '01' AND cdept_id IS NOT NULL AND citem_id IS NOT NULL AND "
      "cperson_id IS NULL AND iperiod >= 1 AND iperiod <= 12 AND ibook = 1 AND (iflag IS NULL OR iflag = 2) "
      "ORDER BY ccode, cdept_id, citem_id, iperiod, dbill_date, isignseq, ino_id, inid");
  qint64 rawRows = 0;
  const double rawMs = bench::RawScan(file, rawWhere, &rawRows);

  project::XmBmMxzQuery q;
  q.itemClass = QStringLiteral("01");
  q.account = QStringLiteral("500101");
  q.m1 = 1;
  q.m2 = 12;
  bench::PrintPlans(conn, "部门项目明细账 按部门查",
                    project::XmBmMxzCondition(conn, q, project::XmBmView::ByDept));
  const bench::Measured byDept = bench::RunBest(
      [&](books::BookSink& sink) { return project::RunXmBmMxz(conn, q, project::XmBmView::ByDept, sink); });
  const bench::Measured byItem = bench::RunBest(
      [&](books::BookSink& sink) { return project::RunXmBmMxz(conn, q, project::XmBmView::ByItem, sink); });

  bench::Report("project_dept_detail_by_dept", "部门项目明细账 按部门查", byDept, rawMs, rawRows);
  bench::Report("project_dept_detail_by_item", "部门项目明细账 按项目查", byItem, rawMs, rawRows);
  std::printf("peak RSS of the process (the year's filling and posting included) %.1f MB\n",
              bench::PeakRssKb() / 1024.0);
  return 0;
}
