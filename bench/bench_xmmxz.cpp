// 项目科目明细账 and 项目明细账 on a posted year of about a million voucher
// lines (the shared month generator) with four project sub-accounts of 1604
// over 5,000 projects of class 01, the account 160401 with 12,500 lines over
// 500 of them, and one project with about a tenth of the other accounts'
// lines. 项目科目明细账 of 160401 with its 科目合计 against a raw indexed
// scan of the account's lines and a raw grouped read of the projects'
// openings; 项目明细账 of the large project over 1604 against a raw read of
// its lines and of its openings through the project's own index entries;
// 项目明细账 of the same project over every account of its class (no
// account named) against the same reads over the class's end accounts.
// GL_BENCH_CHART_EXTRA=N adds N empty end accounts to the chart
// (BenchChartExtra.h), for the cost of a chart of thousands.
// Each through sqlite3, alternated run by run in the same run of the
// benchmark, the book and its floor taking turns at going first. Each of
// 21 samples holds the same odd number of runs of each, enough that a
// sample lasts about 1.5 s of the floor's work as its first runs time it
// (27 to 37 runs of each on a loaded machine, a sample 1 to 1.5 s of the
// floor's work; its later runs come faster), and its figure for each is
// the median of its runs: on a loaded machine a single run is now and then
// held up for as long as the floor takes (a mean of four swung by a third
// with one such run), and the median passes over it for book and floor
// alike. Samples of 0.6 s were too short for the bursts of load of a
// shared machine: each run printed in order showed bursts of a second or
// two slowing book and floor runs side by side alike (as often the
// floor's alone as the book's alone), yet covering more of one side's
// runs than of the other's in a sample of a dozen, so that single samples
// read 1.3-1.4 and 0.84 where the quiet runs stood at 1.07. The figures
// are the best samples, and each sample's own ratio is kept for the
// spread; the means of the samples' runs are printed beside them, and the
// medians of each run's ratio to the floor run beside it. The sink counts
// rows and keeps none; the first run's growth of the resident memory is
// its peak memory.
// Prints the plans of each book's reads (its ledgers, 项目科目明细账's
// projects' names, then its lines), the statements a query asks, and one
// line a script can read:
// BENCH name= value= unit= baseline= ratio= samples= ratio_min=
// ratio_median= ratio_max= load= (the ratio of the best samples, the least,
// median and greatest of the samples' ratios, and the one-minute load
// average at the end of the measurement), and the runs a sample took.
//
//   bench_xmmxz                 the account set in a file, its year posted
//                               month by month; the floors read raw
//   bench_xmmxz --year FILE     the year kept in FILE: made and posted
//                               there when FILE is missing, else read as
//                               a run before left it
//   bench_xmmxz --each          also each sample's runs, book and floor
//   bench_xmmxz <server text>   on a PostgreSQL server (scripts/pgtest.sh
//                               sh -c './bench_xmmxz "$GL_TEST_PG"'): the same
//                               chart and the same project lines written as
//                               posted by the server itself (no balances:
//                               the openings' reads find none), its
//                               statistics gathered; the floors read through
//                               the kit; the names end in _server
#include <sqlite3.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <optional>
#include <vector>

#include "BenchKeyed.h"
#include "BenchLines.h"
#include "BenchPostMonth.h"
#include "BenchServer.h"
#include "KitReadLoop.h"
#include "books/BookSql.h"
#include "outside/AccSchema.h"
#include "outside/DbConnection.h"
#include "outside/EngineReporter.h"
#include "project/XmMxz.h"

namespace {

using bench::Exec;

constexpr int kProjects = 5000;
constexpr int kAccountProjects = 500;  // the projects of 160401
constexpr int kAccountLines = 12500;   // lines of 160401 in the year
constexpr int kOtherLines = 50000;     // lines of the other project accounts
// The project of 项目明细账, with one in ten of the other accounts' lines.
constexpr int kLargeProject = 1;
// Samples of each book and its floor, each the median of runs alternated
// run by run; a sample's runs last about kSampleMs of the floor's work.
constexpr int kSamples = 21;
constexpr double kSampleMs = 1500;
constexpr int kMinRuns = 9, kMaxRuns = 61;

QString Project(int p) { return QStringLiteral("%1").arg(p, 5, 10, QLatin1Char('0')); }

// The generator's chart, project class 01 with its item table of 5,000
// projects (made as the program makes it), and 1604 with four project
// sub-accounts.
void FillChart(DbConnection& conn) {
  conn.BeginTrans();
  bench::FillGeneratorChart(conn);
  conn.Execute(
      QStringLiteral("INSERT INTO fitem (citem_class, citem_text, ctable, cclasstable, ccoderule) VALUES "
                     "('01', '在建工程', 'fitemss01', 'fitemss01class', '2')"));
  // The class's item table as the program makes it (its code a key).
  AccSchema::CreateProjectClassTables(conn, QStringLiteral("01"));
  for (int p = 1; p <= kProjects; ++p)
    conn.Execute(QStringLiteral("INSERT INTO fitemss01 (citemcode, citemname, citemccode) VALUES (?, ?, '01')"),
                 {Project(p), QStringLiteral("工程%1").arg(p)});
  conn.Execute(
      QStringLiteral("INSERT INTO code (ccode, ccode_name, cclass, igrade, bend, bproperty) VALUES ('1604', "
                     "'在建工程', '资产', 1, 0, 1)"));
  for (int sub = 1; sub <= 4; ++sub)
    conn.Execute(
        QStringLiteral("INSERT INTO code (ccode, ccode_name, cclass, igrade, bend, bproperty, bitem, "
                       "cass_item) VALUES (?, ?, '资产', 2, 1, 1, 1, '01')"),
        {QStringLiteral("16040%1").arg(sub), QStringLiteral("工程%1").arg(sub)});
  conn.Execute(QStringLiteral("INSERT INTO dsign (isignseq, csign, ctext) VALUES (1, '记', '记账凭证')"));
  conn.CommitTrans();
}

// The project vouchers of a month after the generator's: two lines each, a
// debit and a credit on the four sub-accounts; 160401 takes the debit of
// the first ones, spread over its 500 projects, the others the rest over
// all 5,000 but one in ten to the large project.
void FillProjectMonth(const QString& file, int period) {
  const int ours = kAccountLines / 12 + (period <= kAccountLines % 12 ? 1 : 0);
  const int vouchers = (kAccountLines + kOtherLines) / 24;
  unsigned seed = 991u + static_cast<unsigned>(period);
  auto rnd = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) & 0xffffff;
  };
  bench::FillVoucherPairs(
      file, period, 2 * vouchers, 40000, QStringLiteral("工程款"), 0, [&](int v, int line) {
        const bool mine = line == 1 && v < ours;
        const int sub = mine ? 1 : 2 + static_cast<int>(rnd() % 3);
        const int project = mine              ? 1 + static_cast<int>(rnd() % kAccountProjects)
                            : rnd() % 10 == 0 ? kLargeProject
                                              : 1 + static_cast<int>(rnd() % kProjects);
        return bench::PairLine{
            QStringLiteral("16040%1").arg(sub).toUtf8(), {}, "01", Project(project).toUtf8()};
      });
}

// The server's year, written by the server itself as posted lines: 40,000
// two-line vouchers a month on the generator's accounts, and the project
// vouchers of FillProjectMonth's shape (160401's debits over its 500
// projects, the rest over all 5,000 but one in ten to the large project).
void FillServerYear(DbConnection& conn) {
  conn.Execute(QStringLiteral("SELECT setseed(0.5)"));
  bench::InsertServerGeneratorLines(conn);
  conn.Execute(QStringLiteral(
                   "INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, dbill_date, "
                   "cbill, ccheck, "
                   "cdigest, ccode, md, mc, md_f, mc_f, nd_s, nc_s, citem_class, citem_id) SELECT 1, p, "
                   "'记', 1, 100000 + v, "
                   "l, make_date(2026, p, 1 + v % 28), 'maker', 'checker', '工程款', CASE WHEN r.mine THEN "
                   "'160401' ELSE "
                   "'16040' || CAST(2 + floor(random() * 3) AS TEXT) END, CASE WHEN l = 1 THEN 10000 ELSE 0 "
                   "END, CASE WHEN "
                   "l = 1 THEN 0 ELSE 10000 END, 0, 0, 0, 0, '01', lpad(CAST(CASE WHEN r.mine THEN 1 + "
                   "floor(random() * ?) "
                   "WHEN random() < 0.1 THEN ? ELSE 1 + floor(random() * ?) END AS TEXT), 5, '0') FROM "
                   "generate_series(1, "
                   "12) p CROSS JOIN LATERAL generate_series(0, ? - 1) v CROSS JOIN generate_series(1, 2) l "
                   "CROSS JOIN "
                   "LATERAL (SELECT l = 1 AND v < ? + CASE WHEN p <= ? THEN 1 ELSE 0 END + 0 * p AS mine) r"),
               {kAccountProjects, kLargeProject, kProjects, (kAccountLines + kOtherLines) / 24,
                kAccountLines / 12, kAccountLines % 12});
  conn.Execute(QStringLiteral("ANALYZE"));
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// With --each: a sample's runs in the order run, book and floor, each
// ms, and the sample's ratio with the load at its end, so that a slow
// sample shows whether the book's slow runs came alone or beside slow
// runs of the floor.
void PrintSampleRuns(const char* name, int sample, const std::vector<double>& books,
                     const std::vector<double>& floors) {
  std::printf("%s sample %2d ratio %.2f load %s runs (book/floor):", name, sample,
              Median(books) / std::max(Median(floors), 1e-9), qPrintable(bench::LoadAverage()));
  for (size_t r = 0; r < books.size(); ++r) std::printf(" %.1f/%.1f", books[r], floors[r]);
  std::printf("\n");
  std::fflush(stdout);
}

// `book` and its floor alternated run by run, each going first in turn: a
// first run of the book and the best of five of the floor set how many
// runs of each a sample takes (odd, about kSampleMs of the floor's work;
// the best, so that a burst in these does not shorten every sample), then
// kSamples samples, each the median of
// its runs for book and floor alike (`means` gets the same samples by the
// mean of their runs, `pairs` by the median of each book run's ratio to
// the floor run beside it, as a ratio to 1). `m` gets the book's best
// sample, its lines and rows and the first run's memory growth.
bench::Spread RunMedianSamples(const bench::BookRun& book, const std::function<double()>& floor,
                               bench::Measured& m, bench::Spread& means, bench::Spread& pairs,
                               int* runsPerSample, const char* eachName = nullptr) {
  bench::Measured first;
  bench::RunRound(book, first, 0);
  m.peakKb = first.peakKb;
  double floorMs = 1e30;
  for (int r = 0; r < 5; ++r) floorMs = std::min(floorMs, floor());
  floorMs = std::max(floorMs, 0.01);
  int runs = std::clamp(static_cast<int>(std::ceil(kSampleMs / floorMs)), kMinRuns, kMaxRuns);
  if (runs % 2 == 0) ++runs;
  *runsPerSample = runs;
  bench::Spread s;
  for (int i = 0; i < kSamples; ++i) {
    std::vector<double> books, floors, ratios;
    for (int r = 0; r < runs; ++r) {
      const bool floorFirst = (i * runs + r) % 2 == 1;
      if (floorFirst) floors.push_back(floor());
      bench::Measured one;
      bench::RunRound(book, one, 1);
      m.lines = one.lines;
      m.rows = one.rows;
      books.push_back(one.ms);
      if (!floorFirst) floors.push_back(floor());
      ratios.push_back(floors.back() > 0 ? books.back() / floors.back() : 0);
    }
    s.Add(Median(books), Median(floors));
    if (eachName) PrintSampleRuns(eachName, i, books, floors);
    means.Add(std::accumulate(books.begin(), books.end(), 0.0) / runs,
              std::accumulate(floors.begin(), floors.end(), 0.0) / runs);
    pairs.Add(Median(ratios), 1.0);
  }
  m.ms = s.BestBook();
  return s;
}

// What a book's measurement prints: its figures and BENCH line, the runs
// of a sample, and the spread the same samples have by their means and by
// their runs' ratios to the floor runs beside them.
void ReportMedianSamples(const char* name, const char* what, const bench::Measured& m, const bench::Spread& s,
                         const bench::Spread& means, const bench::Spread& pairs, int runs, qint64 rawRows) {
  bench::ReportSpread(name, what, m, s, rawRows);
  std::printf("%s: each sample the median of %d runs of each; by the mean of its runs instead:%s\n", name, runs,
              means.Fields().constData());
  std::printf("%s: by the median of each run's ratio to the floor run beside it instead:%s\n", name,
              pairs.Fields().constData());
}

// The plans of the book's reads (its ledgers, 项目科目明细账's projects'
// names, then its lines) and the statements a query of it asks.
void PrintReads(DbConnection& conn, const char* what, const project::XmMxzQuery& q) {
  const books::BookCondition c = project::XmMxzCondition(conn, q);
  QVariantList params;
  const QString ledgers = project::ProjectLedgersSelect(conn, q, c, true, params);
  bench::PrintPlan(conn, (QByteArray(what) + " (ledgers)").constData(), ledgers, params);
  const QString names = project::ProjectNamesSelect(q);
  if (!names.isEmpty()) bench::PrintPlan(conn, (QByteArray(what) + " (projects' names)").constData(), names, {});
  books::BookCondition scoped = c;
  books::sql::ResolveScope(conn, scoped);  // as the run does
  const books::sql::Where lines = books::sql::LineWhere(scoped);
  bench::PrintPlan(conn, (QByteArray(what) + " (lines)").constData(),
                   books::sql::LinesSelect(scoped, lines, &conn), lines.params);
  const qint64 asked = conn.StatementsAsked();
  {
    bench::CountSink none;
    project::RunXmMxz(conn, q, none);
  }
  std::printf("%s: statements a query asks: %lld (the floor 2)\n", what,
              static_cast<long long>(conn.StatementsAsked() - asked));
}

// The openings of the project ledgers of `where`'s accounts, grouped.
QString ProjectOpenings(const QString& where) {
  return QStringLiteral(
             "SELECT ccode, citem_class, citem_id, SUM(CASE WHEN cbegind_c = '贷' THEN -mb ELSE mb END) FROM "
             "GL_accass WHERE iperiod = 1 AND %1 GROUP BY ccode, citem_class, citem_id")
      .arg(where);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QStringList args = app.arguments().mid(1);
  const bool each = args.removeAll(QStringLiteral("--each")) > 0;
  QString kept;
  if (const qsizetype at = args.indexOf(QStringLiteral("--year")); at >= 0 && at + 1 < args.size()) {
    kept = args.at(at + 1);
    args.remove(at, 2);
  }
  const QString server = args.value(0);
  QTemporaryDir dir;
  const QString file = kept.isEmpty() ? dir.filePath(QStringLiteral("bench.sqlite")) : kept;
  DbConnection conn;
  if (server.isEmpty() && !kept.isEmpty() && QFileInfo::exists(kept)) {
    conn.Open(kept);  // the year a run before left there, as posting left it
  } else if (bench::OpenYear(conn, file, server, "glbench_xmmxz", FillChart, FillProjectMonth, FillServerYear)
                 .isEmpty()) {
    return 1;
  }
  const char* suffix = server.isEmpty() ? "" : "_server";

  const QString rawWhere = QStringLiteral(
      "WHERE ccode = '160401' AND citem_class = '01' AND citem_id IS NOT NULL AND iperiod >= 1 AND iperiod "
      "<= 12 "
      "AND ibook = 1 AND (iflag IS NULL OR iflag = 2) ORDER BY citem_id, iperiod, dbill_date, isignseq, "
      "ino_id, inid");
  // The same unit of work: the book also opens each project's ledger with
  // its balance from the balance rows.
  const char* const accountOpen = "ccode = '160401' AND citem_class = '01' AND citem_id IS NOT NULL";
  std::optional<bench::KeyedFloor> rawFloor;
  std::optional<bench::KitFloor> kitFloor;
  if (server.isEmpty())
    rawFloor.emplace(file, rawWhere, "citem_class, citem_id", accountOpen);
  else
    kitFloor.emplace(conn, rawWhere, ProjectOpenings(QString::fromLatin1(accountOpen)));

  const project::XmMxzQuery byAccount{
      .book = project::XmMxzBook::ByAccount, .itemClass = "01", .account = "160401", .m1 = 1, .m2 = 12};
  PrintReads(conn, "项目科目明细账 of one account", byAccount);
  bench::Measured run;
  bench::Spread means, pairs;
  int runs = 0;
  const bench::Spread spread = RunMedianSamples(
      [&](books::BookSink& sink) { return project::RunXmMxz(conn, byAccount, sink); },
      [&] { return rawFloor ? rawFloor->Run() : kitFloor->Run(); }, run, means, pairs, &runs,
      each ? "project_account_detail" : nullptr);
  rawFloor ? rawFloor->Print() : kitFloor->Print();
  ReportMedianSamples((QByteArray("project_account_detail") + suffix).constData(),
                      "项目科目明细账 of one account over 500 projects", run, spread, means, pairs, runs,
                      rawFloor ? rawFloor->rows : kitFloor->rows);

  // 项目明细账 of the large project, its lines and openings in the book's
  // order (account, then date) on `accounts` (a condition on ccode).
  auto measureProject = [&](const char* name, const char* what, const project::XmMxzQuery& q,
                            const QString& accounts) {
    const QString scope = accounts + QStringLiteral(" AND citem_class = '01' AND citem_id = '%1'")
                                         .arg(Project(kLargeProject));
    const QString projectWhere =
        QStringLiteral("WHERE ") + scope +
        QStringLiteral(
            " AND iperiod >= 1 AND iperiod <= 12 AND ibook = 1 AND (iflag IS NULL OR iflag = 2) "
            "ORDER BY ccode, iperiod, dbill_date, isignseq, ino_id, inid");
    std::optional<bench::KeyedFloor> rawProjectFloor;
    std::optional<bench::KitFloor> kitProjectFloor;
    if (server.isEmpty())
      rawProjectFloor.emplace(file, projectWhere, "citem_class, citem_id", scope.toUtf8().constData());
    else
      kitProjectFloor.emplace(conn, projectWhere, ProjectOpenings(scope));
    PrintReads(conn, what, q);
    bench::Measured projectRun;
    bench::Spread projectMeans, projectPairs;
    int projectRuns = 0;
    const bench::Spread projectSpread = RunMedianSamples(
        [&](books::BookSink& sink) { return project::RunXmMxz(conn, q, sink); },
        [&] { return rawProjectFloor ? rawProjectFloor->Run() : kitProjectFloor->Run(); }, projectRun,
        projectMeans, projectPairs, &projectRuns, each ? name : nullptr);
    rawProjectFloor ? rawProjectFloor->Print() : kitProjectFloor->Print();
    ReportMedianSamples((QByteArray(name) + suffix).constData(), what, projectRun, projectSpread, projectMeans,
                        projectPairs, projectRuns,
                        rawProjectFloor ? rawProjectFloor->rows : kitProjectFloor->rows);
  };
  // Over 1604: its four sub-accounts.
  measureProject("project_detail", "项目明细账 of one project over the sub-accounts of 1604",
                 {.book = project::XmMxzBook::ByProject,
                  .itemClass = "01",
                  .project = Project(kLargeProject),
                  .accounts = {QStringLiteral("1604")},
                  .m1 = 1,
                  .m2 = 12},
                 QStringLiteral("ccode IN ('160401', '160402', '160403', '160404')"));
  // Over every account of the class (no account named): the class's end
  // accounts, the generator's 100 of class 01 besides 1604's four, each
  // sought for the project's lines and openings, the floor's as the book's.
  measureProject("project_detail_every_account", "项目明细账 of one project over every account of its class",
                 {.book = project::XmMxzBook::ByProject,
                  .itemClass = "01",
                  .project = Project(kLargeProject),
                  .m1 = 1,
                  .m2 = 12},
                 QStringLiteral("ccode IN (SELECT ccode FROM code WHERE cass_item = '01' AND bitem = 1 AND "
                                "bend = 1)"));
  std::printf("peak RSS of the process (the year's filling and posting included) %.1f MB\n",
              bench::PeakRssKb() / 1024.0);
  return 0;
}
