// The department detail ledgers on a posted year of about a million voucher
// lines (the shared month generator) with five department sub-accounts of
// 6602 over 50 departments, one pair of them (660201, 01) with 12,500 lines:
// 部门科目明细账 of that pair (with its 科目合计) and 部门三栏明细账 of it, each
// against a raw indexed scan of the pair's lines read through sqlite3 in the
// same run; 部门明细账 of department 01 over every department account against
// the scan of its lines (GL_BENCH_CHART_EXTRA=N: no ratio should move); the whole account by department code and by name, by name also
// against a floor in the name order. Each book alternates with its floor run
// by run, five samples (BENCH_SAMPLES where set) of three runs of each, so
// that the load of a shared machine falls on both alike. The sink
// counts rows and keeps none; the first run's growth of the resident memory
// is its peak memory. Prints the plans the engine's reads
// take and one line a script can read per book: BENCH name= value= unit=
// baseline= ratio= samples= ratio_min= ratio_median= ratio_max= load= (the
// best run of each, and the pairs' own ratios).
#include <sqlite3.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "BenchKeyed.h"
#include "BenchLines.h"
#include "BenchPlan.h"
#include "BenchPostMonth.h"
#include "books/BookEngine.h"
#include "dept/DeptDetail.h"
#include "outside/AccSchema.h"
#include "outside/DbConnection.h"
#include "outside/DbSqliteRead.h"
#include "outside/EngineReporter.h"

namespace {

using bench::Exec;

// The raw scan of a book's lines through sqlite3 on a file held open (every
// column of every line read), a run at a time, so that it can alternate with
// the book.
class ScanFloor {
 public:
  ScanFloor(const QString& file, const QString& where, const std::function<void(sqlite3*)>& prepare = {})
      : sql_(QByteArray(bench::kLineColumns) + where.toUtf8()) {
    sqlite3_open(file.toUtf8().constData(), &db_);
    if (prepare) prepare(db_);
    bench::PrintRawPlan(db_, sql_);
  }
  ~ScanFloor() { sqlite3_close(db_); }
  ScanFloor(const ScanFloor&) = delete;
  ScanFloor& operator=(const ScanFloor&) = delete;
  double Run() { return bench::RawScanRun(db_, sql_, &rows); }
  qint64 rows = 0;

 private:
  sqlite3* db_ = nullptr;
  QByteArray sql_;
};

// A sample: three runs of the book and three of its floor alternated, the
// mean of each, so that one run's hiccup on a busy machine weighs a third.
constexpr int kRunsPerSample = 3;

// `book` alternated run by run with `floor`, each sample's figures kept.
bench::Spread Alternated(const bench::BookRun& book, ScanFloor& floor, bench::Measured& m) {
  return bench::RunAlternatedSpread(
      book, [&floor] { return floor.Run(); }, kRunsPerSample, bench::Samples(5), m);
}

constexpr int kPairLines = 12500;  // lines of (660201, 01) in the year
constexpr int kOtherLines = 50000;  // lines of the other pairs in the year

// The month generator's chart (40 top accounts from 1001 with 10 end
// accounts each, departments 1 to 5 on every fourth), and 6602 with its
// five department sub-accounts over departments 01 to 50.
void FillChart(DbConnection& conn) {
  conn.BeginTrans();
  bench::FillGeneratorChart(conn);
  conn.Execute(QStringLiteral(
      "INSERT INTO code (ccode, ccode_name, cclass, igrade, bend, bproperty) VALUES ('6602', '管理费用', '损益', 1, 0, 1)"));
  for (int sub = 1; sub <= 5; ++sub)
    conn.Execute(QStringLiteral("INSERT INTO code (ccode, ccode_name, cclass, igrade, bend, bproperty, bdept) VALUES "
                                "(?, ?, '损益', 2, 1, 1, 1)"),
                 {QStringLiteral("66020%1").arg(sub), QStringLiteral("费用%1").arg(sub)});
  for (int d = 1; d <= 5; ++d)
    conn.Execute(QStringLiteral("INSERT INTO Department (cDepCode, cDepName, bDepEnd) VALUES (?, ?, 1)"),
                 {QString::number(d), QStringLiteral("部门%1").arg(d)});
  for (int d = 1; d <= 50; ++d)
    conn.Execute(QStringLiteral("INSERT INTO Department (cDepCode, cDepName, bDepEnd) VALUES (?, ?, 1)"),
                 {QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0')), QStringLiteral("科室%1").arg(d)});
  conn.Execute(QStringLiteral("INSERT INTO dsign (isignseq, csign, ctext) VALUES (1, '记', '记账凭证')"));
  conn.CommitTrans();
}

// The department vouchers of a month after the generator's: two lines
// each, a debit and a credit on pairs of the five sub-accounts and 50
// departments; the pair (660201, 01) takes the debit of the first ones.
void FillDeptMonth(const QString& file, int period) {
  const int pair = kPairLines / 12 + (period <= kPairLines % 12 ? 1 : 0);
  const int vouchers = (kPairLines + kOtherLines) / 24;
  bench::Lcg rnd{777u + static_cast<unsigned>(period)};
  bench::FillVoucherPairs(file, period, 2 * vouchers, 40000, QStringLiteral("费用"), 0, [&](int v, int line) {
    const bool ours = line == 1 && v < pair;
    // The other pairs never meet (660201, 01).
    const int sub = ours ? 1 : 1 + static_cast<int>(rnd() % 5);
    const int dept = ours ? 1 : (sub == 1 ? 2 + static_cast<int>(rnd() % 49) : 1 + static_cast<int>(rnd() % 50));
    return bench::PairLine{QStringLiteral("66020%1").arg(sub).toUtf8(),
                           QStringLiteral("%1").arg(dept, 2, 10, QLatin1Char('0')).toUtf8(), {}, {}};
  });
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("bench.sqlite"));
  DbConnection conn;
  if (!bench::PostedYear(conn, file, FillChart, FillDeptMonth)) return 1;

  const QString rawWhere = QStringLiteral(
      "INDEXED BY line_dept_GL_accvouch WHERE ccode = '660201' AND cdept_id = '01' AND cperson_id IS NULL AND iperiod >= 1 AND iperiod <= 12 AND "
      "ibook = 1 AND (iflag IS NULL OR iflag = 2) ORDER BY iperiod, dbill_date, isignseq, ino_id, inid");
  ScanFloor pairFloor(file, rawWhere);

  const dept::DeptDetailQuery byAccount{.book = dept::DeptDetailBook::ByAccount, .account = "660201", .dept1 = "01",
                                        .dept2 = "01", .m1 = 1, .m2 = 12};
  bench::PrintPlans(conn, "部门科目明细账 of one pair", dept::DeptDetailCondition(conn, byAccount));
  bench::Measured kmRun;
  const bench::Spread km = Alternated(
      [&](books::BookSink& sink) { return dept::RunDeptDetail(conn, byAccount, sink); }, pairFloor, kmRun);

  const dept::DeptDetailQuery three{.book = dept::DeptDetailBook::ThreeColumn, .account = "660201", .dept = "01",
                                    .m1 = 1, .m2 = 12};
  bench::Measured slRun;
  const bench::Spread sl = Alternated(
      [&](books::BookSink& sink) { return dept::RunDeptDetail(conn, three, sink); }, pairFloor, slRun);

  // 部门明细账 of department 01: every end account kept by department (the
  // five of 6602), against the raw scan of its lines on those accounts,
  // the accounts chosen from the chart as the book chooses them.
  const QString deptWhere = QStringLiteral(
      "INDEXED BY line_dept_GL_accvouch WHERE ccode IN (SELECT ccode FROM code WHERE bdept = 1 AND bend = 1) AND "
      "cdept_id = '01' AND cperson_id IS NULL AND iperiod >= 1 AND iperiod <= 12 AND ibook = 1 AND (iflag IS NULL "
      "OR iflag = 2) ORDER BY ccode, iperiod, dbill_date, isignseq, ino_id, inid");
  ScanFloor deptFloor(file, deptWhere);
  const dept::DeptDetailQuery byDept{.book = dept::DeptDetailBook::ByDept, .dept = "01", .m1 = 1, .m2 = 12};
  bench::PrintPlans(conn, "部门明细账 of one department", dept::DeptDetailCondition(conn, byDept));
  {
    const books::ChartRead chart = books::ChartReadOf(conn, dept::DeptDetailCondition(conn, byDept));
    bench::PrintPlan(conn, "部门明细账's chart read", chart.text, chart.params);
  }
  bench::Measured deptRun;
  const bench::Spread oneDept = Alternated(
      [&](books::BookSink& sink) { return dept::RunDeptDetail(conn, byDept, sink); }, deptFloor, deptRun);

  // The whole account over its 50 departments, by code and by name (部门排序方式
  // 按名称排序: the lines join the department archive and sort by its names),
  // against the raw scan of the account's lines in department order.
  const QString accountWhere = QStringLiteral(
      "INDEXED BY line_dept_GL_accvouch WHERE ccode = '660201' AND cdept_id IS NOT NULL AND cperson_id IS NULL AND iperiod >= 1 AND "
      "iperiod <= 12 AND ibook = 1 AND (iflag IS NULL OR iflag = 2) "
      "ORDER BY cdept_id, iperiod, dbill_date, isignseq, ino_id, inid");
  ScanFloor accountFloor(file, accountWhere);
  dept::DeptDetailQuery wholeAccount{
      .book = dept::DeptDetailBook::ByAccount, .account = "660201", .m1 = 1, .m2 = 12};
  bench::Measured byCodeRun;
  const bench::Spread byCode =
      Alternated([&](books::BookSink& sink) { return dept::RunDeptDetail(conn, wholeAccount, sink); },
                 accountFloor, byCodeRun);
  wholeAccount.deptsByName = true;
  // The same lines in the book's order by name: the archive ranked by the
  // pinyin collation, the lines sorted by the department's place (0 for one
  // the archive lacks), then by code and date.
  const QString nameOrderWhere = QStringLiteral(
      "INDEXED BY line_dept_GL_accvouch LEFT JOIN (SELECT cDepCode, ROW_NUMBER() OVER (ORDER BY cDepName "
      "COLLATE "
      "pinyin, cDepCode) AS rk FROM Department) dr ON dr.cDepCode = cdept_id WHERE ccode = '660201' AND "
      "cdept_id IS "
      "NOT NULL AND cperson_id IS NULL AND iperiod >= 1 AND iperiod <= 12 AND ibook = 1 AND (iflag IS NULL "
      "OR iflag "
      "= 2) ORDER BY COALESCE(dr.rk, 0), cdept_id, iperiod, dbill_date, isignseq, ino_id, inid");
  ScanFloor nameOrderFloor(file, nameOrderWhere, DbSqliteRead::RegisterPinyin);
  bench::PrintPlans(conn, "部门科目明细账 by department name", dept::DeptDetailCondition(conn, wholeAccount));
  // By name the book alternates with both floors in turn: the code order's
  // and the name order's.
  bench::Spread byName, byNameSame;
  bench::Measured byNameRun;
  for (int sample = 0; sample < bench::Samples(5); ++sample) {
    double book = 0, floor = 0, sameFloor = 0;
    for (int r = 0; r < kRunsPerSample; ++r) {
      bench::Measured one;
      bench::RunRound([&](books::BookSink& sink) { return dept::RunDeptDetail(conn, wholeAccount, sink); },
                      one, sample + r);
      if (sample + r == 0) byNameRun = one;
      book += one.ms / kRunsPerSample;
      floor += accountFloor.Run() / kRunsPerSample;
      sameFloor += nameOrderFloor.Run() / kRunsPerSample;
    }
    byNameRun.ms = std::min(byNameRun.ms, book);
    byName.Add(book, floor);
    byNameSame.Add(book, sameFloor);
  }

  bench::ReportSpread("dept_account_detail_one_pair", "部门科目明细账 of one pair", kmRun, km,
                      pairFloor.rows);
  bench::ReportSpread("dept_three_column_detail", "部门三栏明细账 of one pair", slRun, sl, pairFloor.rows);
  bench::ReportSpread("dept_detail_one_dept", "部门明细账 of one department over every department account",
                      deptRun, oneDept, deptFloor.rows);
  bench::ReportSpread("dept_account_detail_by_code", "部门科目明细账 of the account by code", byCodeRun,
                      byCode, accountFloor.rows);
  bench::ReportSpread("dept_account_detail_by_name", "部门科目明细账 of the account by name", byNameRun,
                      byName, accountFloor.rows);
  std::printf(
      "  (floor above: the lines in department code order, the index's own; by name the book also sorts "
      "them by each department's place in the pinyin name order)\n");
  bench::ReportSpread("dept_account_detail_by_name_same_order",
                      "部门科目明细账 of the account by name, floor in name order", byNameRun, byNameSame,
                      nameOrderFloor.rows);
  std::printf("peak RSS of the process (the year's filling and posting included) %.1f MB\n",
              bench::PeakRssKb() / 1024.0);
  return 0;
}
