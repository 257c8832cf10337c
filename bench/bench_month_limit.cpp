// Saving from several stations at once into a month that already holds
// 200,000 lines and into an empty one, through the voucher component's
// storage path (numbering, the month's limit, one transaction a voucher):
// the month's size must not slow a save, and eight stations must add
// throughput, each getting its turn without a long wait.
//   bench_month_limit                 a SQLite file
//   bench_month_limit <server text>   a PostgreSQL server ("QPSQL:host=..;user=..",
//                                     password from PGPASSWORD or ~/.pgpass)
// The last lines are for scripts: name, value, unit, baseline, ratio.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <latch>
#include <thread>
#include <vector>

#include "BenchVoucherEnv.h"
#include "outside/AccSchema.h"
#include "outside/DbConnection.h"
#include "voucher/VoucherMessages.h"
#include "voucher/VoucherStore.h"

namespace {

constexpr int kFullLines = 200000;
constexpr int kLinesPerFill = 8;  // 25,000 vouchers: within a type's 32,767 numbers
constexpr int kFullMonth = 3;
// Each figure is four one-second turns, taken in turn with the figure it is
// compared with, so that the machine's load, which changes by half within
// seconds here, falls on both alike.
constexpr int kTurns = 4;
constexpr int kTurnMs = 1000;
constexpr int kStations = 8;

VoucherEntry Entry(const QString& code, Money md, Money mc) {
  VoucherEntry e;
  e.cdigest = QStringLiteral("购买办公用品一批");
  e.ccode = code;
  e.md = md;
  e.mc = mc;
  return e;
}

Voucher MakeVoucher(int period, int i) {
  Voucher v;
  v.head.csign = QStringLiteral("记");
  v.head.isignseq = 1;
  v.head.iperiod = period;
  v.head.dbill_date = QStringLiteral("2026.%1.15").arg(period, 2, 10, QLatin1Char('0'));
  v.head.idoc = 1;
  v.head.cbill = QStringLiteral("bench");
  const Money a = Money::FromFen(10000 + i % 1000);
  v.entries = {Entry(QStringLiteral("660201"), a, {}), Entry(QStringLiteral("660202"), a, {}),
               Entry(QStringLiteral("1002"), {}, a), Entry(QStringLiteral("1001"), {}, a)};
  for (int k = 0; k < v.entries.size(); ++k) v.entries[k].inid = k + 1;
  return v;
}

// The month of 200,000 lines, written straight in one transaction under
// another voucher type than the stations use.
void FillMonth(DbConnection& conn) {
  DbTransaction tx(conn);
  const QString insert = VoucherStore::LineInsertSql();
  for (int n = 1; n <= kFullLines / kLinesPerFill; ++n) {
    Voucher v = MakeVoucher(kFullMonth, n);
    v.head.csign = QStringLiteral("转");
    v.head.isignseq = 3;
    v.head.ino_id = n;
    const QVariantList head = VoucherStore::HeadValues(v.head);
    for (int line = 1; line <= kLinesPerFill; ++line) {
      const VoucherEntry& e = v.entries[(line - 1) % v.entries.size()];
      QVariantList p = head;
      VoucherStore::AppendLineValues(p, e, line, StoredAmounts::Apply(e, QString()), QString());
      conn.Execute(insert, p);
    }
  }
  tx.Commit();
}

struct RunResult {
  double savesPerSecond = 0;
  std::vector<int> counts;
  double seconds = 0;
  double longestMs = 0;
  int refused = 0;

  void Add(const RunResult& turn) {
    if (counts.empty()) counts.assign(turn.counts.size(), 0);
    int total = 0;
    for (size_t i = 0; i < counts.size(); ++i) total += counts[i] += turn.counts[i];
    seconds += turn.seconds;
    savesPerSecond = total / seconds;
    longestMs = std::max(longestMs, turn.longestMs);
    refused += turn.refused;
  }
};

// `stations` threads, each on its own connection, saving new vouchers into
// `period` for `ms` milliseconds.
RunResult Run(const QString& connText, int stations, int period, int ms) {
  RunResult out;
  out.counts.assign(stations, 0);
  std::vector<double> longest(stations, 0);
  std::atomic<int> refused{0};
  std::latch ready(stations + 1);
  std::atomic<bool> go{false};
  QElapsedTimer wall;
  auto station = [&](int index) {
    DbConnection conn;
    conn.Open(connText);
    NumberedVoucherEnv env(conn, QStringLiteral("bench%1").arg(index));
    PrintMessages msg;
    VoucherTask task;
    ready.arrive_and_wait();
    while (!go.load()) std::this_thread::yield();
    QElapsedTimer one;
    for (int i = 0; wall.elapsed() < ms; ++i) {
      Voucher v = MakeVoucher(period, i);
      task.EditState = EditMode::New;
      VoucherStore store(env, msg, task);
      one.start();
      const bool stored = store.SavePz(v);
      longest[index] = std::max(longest[index], one.nsecsElapsed() / 1e6);
      if (stored)
        ++out.counts[index];
      else
        ++refused;
    }
    conn.Close();
  };
  std::vector<std::thread> threads;
  for (int i = 0; i < stations; ++i) threads.emplace_back(station, i);
  ready.arrive_and_wait();
  wall.start();
  go.store(true);
  for (std::thread& t : threads) t.join();
  out.seconds = wall.nsecsElapsed() / 1e9;
  int total = 0;
  for (int c : out.counts) total += c;
  out.savesPerSecond = total / out.seconds;
  out.longestMs = *std::max_element(longest.begin(), longest.end());
  out.refused = refused.load();
  return out;
}

// The station whose count is farthest from the mean, as a factor of it
// (2 = twice or half the mean).
double Spread(const RunResult& r) {
  double mean = 0;
  for (int c : r.counts) mean += c;
  mean /= r.counts.size();
  double worst = 1;
  for (int c : r.counts) worst = std::max(worst, c <= 0 ? 1e9 : std::max(c / mean, mean / c));
  return worst;
}

void Describe(const char* what, const RunResult& r) {
  std::printf("%-34s %8.1f saves/s  longest save %7.1f ms  per station", what, r.savesPerSecond, r.longestMs);
  for (int c : r.counts) std::printf(" %d", c);
  if (r.refused) std::printf("  (%d not stored)", r.refused);
  std::printf("\n");
}

double Ratio(double a, double b) { return b > 0 ? a / b : 0.0; }

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  const QString server = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
  QString text = QStringLiteral("QSQLITE:") + dir.path() + QStringLiteral("/month.sqlite");
  if (!server.isEmpty()) {
    text = DbConnection::WithDatabase(server, QStringLiteral("glbench_month"));
    DbConnection::DropDatabase(text);
    DbConnection::CreateDatabase(text);
  }
  {
    DbConnection conn;
    conn.Open(text);
    AccSchema::CreateAccountDb(conn);
    for (const char* c : {"660201", "660202", "1002", "1001"})
      conn.Execute(
          QStringLiteral("INSERT INTO code (ccode, ccode_name, igrade) VALUES (?, ?, ?)"),
          {QString::fromLatin1(c), QString::fromLatin1(c), QString::fromLatin1(c).size() > 4 ? 2 : 1});
    FillMonth(conn);
    if (!server.isEmpty()) conn.Execute(QStringLiteral("ANALYZE"));
  }

  // Each run into a month of its own, so that an empty month stays empty;
  // a first run of the stations warms the connections and the file.
  Run(text, kStations, 6, kTurnMs);
  RunResult oneEmpty, oneFull, manyEmpty, manyFull;
  for (int turn = 0; turn < kTurns; ++turn) {
    oneEmpty.Add(Run(text, 1, 4, kTurnMs));
    oneFull.Add(Run(text, 1, kFullMonth, kTurnMs));
  }
  for (int turn = 0; turn < kTurns; ++turn) {
    manyEmpty.Add(Run(text, kStations, 5, kTurnMs));
    manyFull.Add(Run(text, kStations, kFullMonth, kTurnMs));
  }

  const char* engine = server.isEmpty() ? "sqlite" : "postgres";
  std::printf("engine: %s, full month: %d lines, %d turns of %d ms a figure\n", engine, kFullLines, kTurns,
              kTurnMs);
  Describe("1 station, empty month:", oneEmpty);
  Describe("1 station, month of 200,000 lines:", oneFull);
  Describe("8 stations, empty month:", manyEmpty);
  Describe("8 stations, month of 200,000 lines:", manyFull);
  std::printf("BENCH name=month_limit_%s_1_full value=%.1f unit=saves/s baseline=%.1f ratio=%.2f\n", engine,
              oneFull.savesPerSecond, oneEmpty.savesPerSecond,
              Ratio(oneFull.savesPerSecond, oneEmpty.savesPerSecond));
  std::printf("BENCH name=month_limit_%s_8_full value=%.1f unit=saves/s baseline=%.1f ratio=%.2f\n", engine,
              manyFull.savesPerSecond, manyEmpty.savesPerSecond,
              Ratio(manyFull.savesPerSecond, manyEmpty.savesPerSecond));
  std::printf("BENCH name=month_limit_%s_8_vs_1_full value=%.1f unit=saves/s baseline=%.1f ratio=%.2f\n",
              engine, manyFull.savesPerSecond, oneFull.savesPerSecond,
              Ratio(manyFull.savesPerSecond, oneFull.savesPerSecond));
  std::printf(
      "BENCH name=month_limit_%s_8_full_station_spread value=%.2f unit=x_of_mean baseline=2.00 ratio=%.2f\n",
      engine, Spread(manyFull), Spread(manyFull) / 2.0);
  std::printf("BENCH name=month_limit_%s_8_full_longest_save value=%.1f unit=ms baseline=1000.0 ratio=%.2f\n",
              engine, manyFull.longestMs, manyFull.longestMs / 1000.0);
  if (!server.isEmpty()) DbConnection::DropDatabase(text);
  const int refused = oneEmpty.refused + oneFull.refused + manyEmpty.refused + manyFull.refused;
  return refused == 0 ? 0 : 1;
}
