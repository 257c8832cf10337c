// The comprehensive multi-column ledger on a posted year of about a million
// voucher lines (the shared month generator, plus two parents of five
// sub-accounts with 12,500 lines each): two balance-showing groups on the
// parents, ten sub-columns and two calculated columns, streamed to a sink
// that reads every cell, against a raw indexed scan of the same lines
// through sqlite3 in alternate rounds of the same run. The parents lie far
// apart in the chart, the generator's forty accounts and nearly all of its
// lines between them, as a user's groups (an asset and an expense) do: a
// read that walks from the lowest account to the highest pays for them.
// The run's growth of the resident memory is its peak memory. Prints the
// plan of the lines' read and one line a script can read per figure:
// BENCH name= value= unit= baseline= ratio= samples= ratio_min=
// ratio_median= ratio_max= load= (the ratio of the best samples, the
// least, median and greatest of the nine samples' own ratios, and the
// one-minute load average at the end of the measurement).
//
//   bench_zh            the account set in a file, its year posted month by
//                       month; the floor read raw through sqlite3
//   bench_zh --server   the account set on the server of GL_TEST_PG (run it
//                       through scripts/pgtest.sh): the same chart and as
//                       many lines, written as posted by the server itself
//                       (no balances: the openings are a lookup for each
//                       sub-column) and its statistics gathered, as a
//                       server's autovacuum does; the floor read through
//                       the kit
#include <sqlite3.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <optional>

#include "BenchKeyed.h"
#include "BenchLoad.h"
#include "KitReadLoop.h"
#include "books/BookSql.h"
#include "multicol/ZhEngine.h"
#include "multicol/ZhLayout.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/EngineReporter.h"
#include "outside/LedgerEnv.h"
#include "support/TestAccountSet.h"

namespace {

using bench::Exec;
using bench::PhasePeak;

constexpr int kYear = 2026;
constexpr int kSubs = 5;
constexpr int kLinesPerSub = 12500;
// Samples of the ledger and its floor, each the mean of runs of both
// alternated run by run: the best sample of each kept and each sample's own
// ratio for the spread (a single run's pair swung 0.8 to 1.5 on a machine at
// a load of 20 to 40).
constexpr int kSamples = 9;
constexpr int kRuns = 3;
const char* const kParents[2] = {"1605", "6603"};

// The month generator's chart from 2001 (40 top accounts with 10 end
// accounts each) and the two parents with their sub-accounts, one below
// the generator's accounts and one above them.
void FillChart(DbConnection& conn) {
  conn.BeginTrans();
  for (int top = 0; top < 40; ++top) {
    const QString code = QString::number(2001 + top);
    const int aux = top % 4 == 0 ? 1 : 0;
    conn.Execute(
        QStringLiteral(
            "INSERT INTO code (ccode, ccode_name, cclass, igrade, bend) VALUES (?, ?, '负债', 1, 0)"),
        {code, QStringLiteral("科目") + code});
    for (int sub = 1; sub <= 10; ++sub)
      conn.Execute(
          QStringLiteral("INSERT INTO code (ccode, ccode_name, cclass, igrade, bend, bdept, bperson, "
                         "bitem, cass_item) VALUES (?, '明细', '负债', 2, 1, ?, ?, ?, ?)"),
          {code + QStringLiteral("%1").arg(sub, 2, 10, QLatin1Char('0')), aux, aux, aux,
           aux ? QVariant(QStringLiteral("01")) : QVariant()});
  }
  for (const char* parent : kParents) {
    conn.Execute(
        QStringLiteral(
            "INSERT INTO code (ccode, ccode_name, cclass, igrade, bend) VALUES (?, ?, '成本', 1, 0)"),
        {QString::fromLatin1(parent), QStringLiteral("费用") + QString::fromLatin1(parent)});
    for (int sub = 1; sub <= kSubs; ++sub)
      conn.Execute(
          QStringLiteral(
              "INSERT INTO code (ccode, ccode_name, cclass, igrade, bend) VALUES (?, ?, '成本', 2, 1)"),
          {QString::fromLatin1(parent) + QStringLiteral("%1").arg(sub, 2, 10, QLatin1Char('0')),
           QStringLiteral("项目%1").arg(sub)});
  }
  if (!conn.Exists(QStringLiteral("SELECT 1 FROM dsign WHERE csign = '记'")))
    conn.Execute(
        QStringLiteral("INSERT INTO dsign (isignseq, csign, ctext) SELECT COALESCE(MAX(isignseq), 0) + 1, "
                       "'记', '记账凭证' FROM dsign"));
  conn.CommitTrans();
}

// A parent's vouchers of a month: two lines each, a debit and a credit on
// two of its sub-accounts.
void FillParentMonth(const QString& file, const char* parent, int period, int firstNo) {
  sqlite3* db = nullptr;
  sqlite3_open(file.toUtf8().constData(), &db);
  Exec(db, "BEGIN");
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(
      db,
      "INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, dbill_date, cbill, "
      "ccheck, cdigest, ccode, md, mc, md_f, mc_f, nd_s, nc_s) VALUES (0, ?1, '记', 1, ?2, ?3, ?4, "
      "'maker', 'checker', ?5, ?6, ?7, ?8, 0, 0, 0, 0)",
      -1, &st, nullptr);
  const int lines = kSubs * kLinesPerSub;
  const int vouchers = lines / 24 + (period <= (lines / 2) % 12 ? 1 : 0);
  for (int v = 0; v < vouchers; ++v) {
    const QByteArray date = QStringLiteral("%1-%2-%3")
                                .arg(kYear)
                                .arg(period, 2, 10, QLatin1Char('0'))
                                .arg(1 + v % 28, 2, 10, QLatin1Char('0'))
                                .toUtf8();
    const QByteArray digest = QStringLiteral("分配%1").arg(v % 400).toUtf8();
    const qint64 amount = (1 + (v * 7919) % 100000) * 100;
    for (int line = 1; line <= 2; ++line) {
      const QByteArray code = (QString::fromLatin1(parent) +
                               QStringLiteral("%1").arg(1 + (v + 2 * line) % kSubs, 2, 10, QLatin1Char('0')))
                                  .toUtf8();
      sqlite3_bind_int(st, 1, period);
      sqlite3_bind_int(st, 2, firstNo + v);
      sqlite3_bind_int(st, 3, line);
      sqlite3_bind_text(st, 4, date.constData(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(st, 5, digest.constData(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(st, 6, code.constData(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_int64(st, 7, line == 1 ? amount : 0);
      sqlite3_bind_int64(st, 8, line == 1 ? 0 : amount);
      sqlite3_step(st);
      sqlite3_reset(st);
    }
  }
  sqlite3_finalize(st);
  Exec(db, "COMMIT");
  sqlite3_close(db);
}

// The server's year, written by the server itself as posted lines: the
// generator's shape (40,000 two-line vouchers a month on its accounts
// between the parents) and each parent's vouchers as FillParentMonth makes
// them.
void FillServerYear(DbConnection& conn) {
  conn.Execute(QStringLiteral(
      "INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, dbill_date, cbill, ccheck, cdigest, "
      "ccode, md, mc, md_f, mc_f, nd_s, nc_s) SELECT 1, p, '记', 1, v, l, make_date(2026, p, 1 + v % 28), 'maker', "
      "'checker', 'digest', CAST(2001 + (v * 7 + l) % 40 AS TEXT) || lpad(CAST(1 + (v + l) % 10 AS TEXT), 2, '0'), "
      "CASE WHEN l = 1 THEN (1 + (v * 7919) % 100000) * 100 ELSE 0 END, CASE WHEN l = 1 THEN 0 ELSE (1 + (v * "
      "7919) % 100000) * 100 END, 0, 0, 0, 0 FROM generate_series(1, 12) p, generate_series(1, 40000) v, "
      "generate_series(1, 2) l"));
  const int lines = kSubs * kLinesPerSub;
  for (int g = 0; g < 2; ++g)
    conn.Execute(
        QStringLiteral(
            "INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, dbill_date, cbill, ccheck, "
            "cdigest, ccode, md, mc, md_f, mc_f, nd_s, nc_s) SELECT 1, p, '记', 1, ? + v, l, make_date(2026, p, 1 + "
            "v % 28), 'maker', 'checker', '分配' || CAST(v % 400 AS TEXT), ? || lpad(CAST(1 + (v + 2 * l) % ? AS "
            "TEXT), 2, '0'), CASE WHEN l = 1 THEN (1 + (v * 7919) % 100000) * 100 ELSE 0 END, CASE WHEN l = 1 THEN "
            "0 ELSE (1 + (v * 7919) % 100000) * 100 END, 0, 0, 0, 0 FROM generate_series(1, 12) p CROSS JOIN "
            "LATERAL generate_series(0, ? - 1 + CASE WHEN p <= ? THEN 1 ELSE 0 END) v, generate_series(1, 2) l"),
        {g == 0 ? 100000 : 200000, QString::fromLatin1(kParents[g]), kSubs, lines / 24, (lines / 2) % 12});
  conn.Execute(QStringLiteral("ANALYZE"));
}

// The floor on a server: one parent's posted lines in the engine's order,
// read through the kit.
QString KitScanSql(const char* parent) {
  const QString end = QString::number(QString::fromLatin1(parent).toInt() + 1);
  return QString::fromLatin1(bench::kLineColumns) +
         QStringLiteral(
             "WHERE ccode >= '%1' AND ccode < '%2' AND iperiod >= 1 AND iperiod <= 12 AND ibook = 1 AND (iflag "
             "IS NULL OR iflag = 2) ORDER BY iperiod, dbill_date, isignseq, ino_id, inid")
             .arg(QString::fromLatin1(parent), end);
}

// The raw indexed scan of one parent's posted lines in the engine's order.
QByteArray RawScanSql(const char* parent) {
  const QString end = QString::number(QString::fromLatin1(parent).toInt() + 1);
  return QByteArray(bench::kLineColumns) +
         QStringLiteral(
             "INDEXED BY ccode_period_GL_accvouch WHERE ccode >= '%1' AND ccode < '%2' AND "
             "iperiod >= 1 AND iperiod <= 12 AND ibook = 1 AND (iflag IS NULL OR iflag = "
             "2) ORDER BY iperiod, dbill_date, isignseq, ino_id, inid")
             .arg(QString::fromLatin1(parent), end)
             .toUtf8();
}

basSynDL::SynDef Definition() {
  basSynDL::SynDef d;
  d.name = QStringLiteral("两项费用");
  for (int g = 0; g < 2; ++g) {
    basSynDL::SynGroup grp;
    grp.iGroupNum = g + 1;
    grp.cSubName = g == 0 ? QStringLiteral("甲") : QStringLiteral("乙");
    grp.cCode = QString::fromLatin1(kParents[g]);
    grp.bYe = true;
    d.gGroups.push_back(grp);
    for (int s = 1; s <= kSubs; ++s) {
      basSynDL::SynSubCol c;
      c.iGroupNum = g + 1;
      c.iSubNum = s;
      c.cCodes = grp.cCode + QStringLiteral("%1").arg(s, 2, 10, QLatin1Char('0'));
      c.cNames = QStringLiteral("项目%1").arg(s);
      c.bd_c = true;
      c.bSingle = s % 2 == 1;  // amount and balance analysis in turn
      c.bDouble = !c.bSingle;
      d.gSubCols.push_back(c);
    }
  }
  basSynDL::SynGroup net, ratio;
  net.iGroupNum = 1;
  net.cSubName = QStringLiteral("差额");
  ratio.iGroupNum = 2;
  ratio.cSubName = QStringLiteral("比率");
  d.gCalcCols = {net, ratio};
  basSynDL::SynSubCol a, b, c, e;
  a.iGroupNum = 1;
  a.iSubNum = 1;
  a.cCodes = QStringLiteral("1");
  a.cNames = QStringLiteral("甲借合计");
  a.cDef_name = QStringLiteral("-");
  b.iGroupNum = 1;
  b.iSubNum = 2;
  b.cCodes = QStringLiteral("2");
  b.cNames = QStringLiteral("乙借合计");
  c.iGroupNum = 2;
  c.iSubNum = 1;
  c.cCodes = QStringLiteral("1");
  c.cNames = QStringLiteral("甲借合计");
  c.cDef_name = QStringLiteral("/");
  e.iGroupNum = 2;
  e.iSubNum = 2;
  e.cCodes = QStringLiteral("2");
  e.cNames = QStringLiteral("乙_项目1");
  d.gCalcOps = {a, b, c, e};
  return d;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const bool server = argc > 1 && QByteArray(argv[1]) == "--server";
  std::optional<TestAccountSet> made;
  try {
    made.emplace(TestAccountSet::Create(kYear, 1, server ? TestEngine::Postgres : TestEngine::Sqlite));
  } catch (const DbError& e) {
    std::fprintf(stderr, "no account set: %s\n", qPrintable(e.Text()));
    return 1;
  }
  TestAccountSet& set = *made;
  DbConnection& conn = set.acc();
  FillChart(conn);
  bench::AddChartExtra(conn);
  const QString file = server ? QString() : set.accountDbPath();
  RecordingReporter silent;
  bench::MonthLines gen;
  gen.codeBase = 2001;
  if (server) FillServerYear(conn);
  for (int m = 1; m <= 12 && !server; ++m) {
    bench::FillMonth(file, m, gen);
    FillParentMonth(file, kParents[0], m, 40000);
    FillParentMonth(file, kParents[1], m, 50000);
    if (!bench::PostAndCloseMonth(conn, m, silent)) {
      std::fprintf(stderr, "%s\n", qPrintable(silent.LastText()));
      return 1;
    }
  }
  std::printf(
      "posted lines %lld\n",
      static_cast<long long>(
          conn.Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE ibook = 1")).toLongLong()));
  LedgerEnv env;
  env.Init(&set.sys(), set.accConnText(), set.accId(), set.year(), set.supervisor().id, QDate(kYear, 12, 31));

  // The plan of the lines' read, with the condition the run makes.
  basSynDL::ZhQuery planQuery;
  planQuery.startMonth = 1;
  planQuery.endMonth = 12;
  books::BookCondition c = basSynDL::SynLinesCondition(Definition(), planQuery);
  books::sql::ResolveScope(conn, c);  // as the run does
  const books::sql::Where lines = books::sql::LineWhere(c);
  std::printf("plan of the ledger's lines:\n");
  auto plan = conn.OpenRecordset(
      (server ? QStringLiteral("EXPLAIN ") : QStringLiteral("EXPLAIN QUERY PLAN ")) + books::sql::LinesSelect(c, lines),
      dbOpenForwardOnly, lines.params);
  for (; !plan->Eof(); plan->MoveNext()) std::printf("  %s\n", qPrintable(plan->Fields(server ? 0 : 3).toString()));
  plan.reset();

  // The ledger and the floor (both parents' scans) in alternate rounds: the
  // load of the shared machine falls on both alike.
  qint64 raw1 = 0, raw2 = 0;
  sqlite3* raw = nullptr;
  if (!server) sqlite3_open(file.toUtf8().constData(), &raw);
  const QByteArray rawSql[2] = {RawScanSql(kParents[0]), RawScanSql(kParents[1])};
  if (!server)
    for (const QByteArray& sql : rawSql) bench::PrintRawPlan(raw, sql);
  const QString kitSql[2] = {KitScanSql(kParents[0]), KitScanSql(kParents[1])};
  // One run of the floor: both parents' lines; their rows into raw1, raw2.
  const auto floorRun = [&] {
    if (!server) return bench::RawScanRun(raw, rawSql[0], &raw1) + bench::RawScanRun(raw, rawSql[1], &raw2);
    qint64 sum = 0;
    const double ms = KitReadLoop(conn, kitSql[0], dbOpenForwardOnly, &sum) +
                      KitReadLoop(conn, kitSql[1], dbOpenForwardOnly, &sum);
    if (raw1 == 0)
      for (int g = 0; g < 2; ++g)
        (g == 0 ? raw1 : raw2) =
            conn.Scalar(QStringLiteral("SELECT COUNT(*) FROM (") + kitSql[g] + QStringLiteral(") f")).toLongLong();
    return ms;
  };
  bench::Spread spread;
  long peakKb = 0;
  qint64 lineCount = 0, rowCount = 0, chars = 0;
  double bookSum = 0, floorSum = 0;
  for (int round = 0; round < kSamples * kRuns; ++round) {
    const PhasePeak peak;
    basSynDL::SynDef def = Definition();
    std::array<QString, 10> names;
    const basSynDL::ZhLayout layout = basSynDL::InitSynGrid(def, names, basDLZ::DlWidths{}, kYear);
    SilentReporter reporter;
    basSynDL::ZhQuery q;
    q.startMonth = 1;
    q.endMonth = 12;
    qint64 rows = 0, text = 0;
    QElapsedTimer t;
    t.start();
    const books::BookResult r =
        basSynDL::LoadSynData(env, def, layout, q, reporter, [&](const basSynDL::ZhRow& row) {
          ++rows;
          for (const QString& cell : row.cells) text += cell.size();
          return true;
        });
    const double bookMs = t.nsecsElapsed() / 1e6;
    if (!r.IsComplete()) {
      std::fprintf(stderr, "ledger failed: %s\n", qPrintable(r.message));
      return 1;
    }
    lineCount = r.lines;
    rowCount = rows;
    chars = text;
    if (round == 0) peakKb = peak.GrowthKb();
    bookSum += bookMs;
    floorSum += floorRun();
    if (round % kRuns == kRuns - 1) {
      spread.Add(bookSum / kRuns, floorSum / kRuns);
      bookSum = floorSum = 0;
    }
  }
  const double best = spread.BestBook(), rawMs = spread.BestFloor();
  if (raw) sqlite3_close(raw);
  std::printf(
      "comprehensive ledger of two groups over %d sub-columns with two calculated columns: %lld lines (raw "
      "%lld), %lld rows of %lld characters, %.1f ms; raw indexed scan %.1f ms; peak memory +%.1f MB\n",
      2 * kSubs, static_cast<long long>(lineCount), static_cast<long long>(raw1 + raw2),
      static_cast<long long>(rowCount), static_cast<long long>(chars), best, rawMs, peakKb / 1024.0);
  const char* engine = server ? "_server" : "";
  bench::PrintSpreadLine((QByteArray("zh_two_groups_ten_columns") + engine).constData(), spread);
  std::printf(
      "BENCH name=zh_two_groups_ten_columns%s_peak_memory value=%.1f unit=MB baseline=100.0 ratio=%.2f\n", engine,
      peakKb / 1024.0, peakKb / 1024.0 / 100.0);
  return 0;
}
