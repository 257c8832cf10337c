// Posting a month of 83,000 voucher lines (20,000 vouchers, a quarter of the
// lines on auxiliary accounts) against SQLite's raw GROUP BY over the same
// lines in the same run; undo of that posting likewise; then twelve months
// posted back to back. Prints the query plan posting used and one line a
// script can read: name value unit baseline ratio.
#include <sqlite3.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "outside/AccSchema.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/EngineReporter.h"
#include "posting/JzProcs.h"
#include "posting/Posting.h"

#include "BenchLines.h"

namespace {

using bench::Exec;
using bench::PeakRssKb;

constexpr int kVouchers = 20000;
constexpr int kFiveLineVouchers = 3000;  // 17,000 x 4 + 3,000 x 5 = 83,000 lines

const bench::MonthLines kMonth{1001, "记", 1, 12345u, kVouchers, kFiveLineVouchers};

// 40 top accounts with 10 sub-accounts each; the sub-accounts of every
// fourth top account keep departments, persons and projects.
void FillChart(DbConnection& conn) {
  conn.BeginTrans();
  for (int top = 0; top < 40; ++top) {
    const QString code = QString::number(1001 + top);
    conn.Execute(QStringLiteral("INSERT INTO code (ccode, ccode_name, cclass, igrade, bend) VALUES (?, ?, '资产', 1, 0)"),
                 {code, QStringLiteral("科目") + code});
    const bool aux = top % 4 == 0;
    for (int sub = 1; sub <= 10; ++sub) {
      conn.Execute(QStringLiteral("INSERT INTO code (ccode, ccode_name, cclass, igrade, bdept, bperson, bitem, "
                                  "cass_item) VALUES (?, ?, '资产', 2, ?, ?, ?, ?)"),
                   {code + QStringLiteral("%1").arg(sub, 2, 10, QLatin1Char('0')), QStringLiteral("明细"), aux ? 1 : 0,
                    aux ? 1 : 0, aux ? 1 : 0, aux ? QVariant(QStringLiteral("01")) : QVariant()});
    }
  }
  conn.Execute(QStringLiteral("INSERT INTO dsign (isignseq, csign, ctext) VALUES (1, '记', '记账凭证')"));
  conn.CommitTrans();
}

// SQLite's own GROUP BY over the month's lines: the planner's choice and a
// full scan, the faster one being the baseline.
double RawGroupBy(const QString& file, int period) {
  sqlite3* db = nullptr;
  sqlite3_open(file.toUtf8().constData(), &db);
  double best = 1e18;
  for (const char* sql : {"SELECT ccode, SUM(md), SUM(mc), SUM(md_f), SUM(mc_f), SUM(nd_s), SUM(nc_s) FROM "
                          "GL_accvouch WHERE iperiod = ? GROUP BY ccode",
                          "SELECT ccode, SUM(md), SUM(mc), SUM(md_f), SUM(mc_f), SUM(nd_s), SUM(nc_s) FROM "
                          "GL_accvouch NOT INDEXED WHERE iperiod = ? GROUP BY ccode"}) {
    QElapsedTimer t;
    t.start();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    sqlite3_bind_int(st, 1, period);
    qint64 sum = 0;
    while (sqlite3_step(st) == SQLITE_ROW) sum += sqlite3_column_int64(st, 1);
    sqlite3_finalize(st);
    best = std::min(best, t.nsecsElapsed() / 1e6);
    if (sum == 0) std::fprintf(stderr, "empty month\n");
  }
  sqlite3_close(db);
  return best;
}

void PrintPlan(DbConnection& conn) {
  std::printf("plan of the line totals:\n");
  auto rs = conn.OpenRecordset(QStringLiteral("EXPLAIN QUERY PLAN ") + jiz::LineTotalsSql());
  for (; !rs->Eof(); rs->MoveNext()) std::printf("  %s\n", qPrintable(rs->Text(QStringLiteral("detail"))));
}

double Post(DbConnection& conn, int period) {
  SilentReporter silent;
  jiz::PostRequest req;
  req.period = period;
  req.user = QStringLiteral("bench");
  req.loginYear = req.startYear = 2026;
  req.startPeriod = 1;
  QElapsedTimer t;
  t.start();
  if (jiz::PostVouchers(conn, req, silent) != jiz::PostResult::Posted) {
    std::fprintf(stderr, "posting of month %d failed\n", period);
    std::exit(1);
  }
  return t.nsecsElapsed() / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("bench.sqlite"));
  DbConnection conn;
  conn.Open(file);
  AccSchema::CreateAccountDb(conn);
  FillChart(conn);
  for (int m = 1; m <= 12; ++m) bench::FillMonth(file, m, kMonth);
  conn.Execute(QStringLiteral("ANALYZE"));
  const long rssBefore = PeakRssKb();

  // The baseline, the posting of month 1 and its undo run three times and
  // the best of each counts, so that a busy machine weighs on neither side.
  // The first posting creates the month's balance rows, the later ones find
  // them.
  double baseline = 1e18, post1 = 1e18, firstPost = 0, undo = 1e18;
  SilentReporter silent;
  for (int round = 0; round < 3; ++round) {
    baseline = std::min(baseline, RawGroupBy(file, 1));
    const double p = Post(conn, 1);
    if (round == 0) {
      firstPost = p;
      PrintPlan(conn);
    }
    post1 = std::min(post1, p);
    QElapsedTimer t;
    t.start();
    if (jiz::Unpost(conn, {1, jiz::UnpostMode::LastPosting, false, false}, silent) != jiz::UnpostResult::Done) {
      std::fprintf(stderr, "undo failed\n");
      return 1;
    }
    undo = std::min(undo, t.nsecsElapsed() / 1e6);
  }

  // Twelve months back to back, each closed after its posting.
  QList<double> months;
  for (int m = 1; m <= 12; ++m) {
    months << Post(conn, m);
    conn.Execute(QStringLiteral("UPDATE GL_mend SET bflag = 1 WHERE iperiod = ?"), {m});
  }
  const long rss = PeakRssKb();
  std::printf("lines per month %d, vouchers %d\n", kVouchers * 4 + kFiveLineVouchers, kVouchers);
  std::printf("raw GROUP BY (best plan)   %9.1f ms\n", baseline);
  std::printf("posting month 1 (new rows) %9.1f ms  ratio %.2f\n", firstPost, firstPost / baseline);
  std::printf("posting month 1            %9.1f ms  ratio %.2f\n", post1, post1 / baseline);
  std::printf("undo of that posting       %9.1f ms  ratio %.2f\n", undo, undo / baseline);
  QStringList each;
  for (double m : months) each << QString::number(m, 'f', 0);
  std::printf("twelve months (ms)         %s\n", qPrintable(each.join(QLatin1Char(' '))));
  std::printf("month 12 / month 1         %9.2f\n", months.last() / months.first());
  std::printf("peak RSS                   %9.1f MB (%+.1f MB while posting)\n", rss / 1024.0, (rss - rssBefore) / 1024.0);
  std::printf("posting_month %.1f ms %.1f %.2f undo %.1f %.2f month12_over_month1 %.2f peak_rss_mb %.1f\n", post1,
              baseline, post1 / baseline, undo, undo / baseline, months.last() / months.first(), rss / 1024.0);
  return 0;
}
