// Stores 10,000 vouchers of 4 lines with auxiliary items through the voucher
// component's storage path (numbering, fixed side, opposite accounts, one
// transaction per voucher) and the same rows through plain bound INSERTs, in
// the same run, and prints the times and their ratios. The plain rows are
// written twice: in one transaction per voucher (the same unit of work as
// the storage path, the fair comparison) and all in one transaction (the
// bulk floor, which leaves out a commit per voucher).
//   bench_voucher                 SQLite files
//   bench_voucher <server text>   a PostgreSQL server ("QPSQL:host=..;user=..",
//                                 password from PGPASSWORD or ~/.pgpass)
// The last lines are for scripts: name, value, unit, baseline, ratio.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <optional>

#include "BenchVoucherEnv.h"
#include "outside/AccSchema.h"
#include "outside/DbConnection.h"
#include "outside/DbLockWait.h"
#include "voucher/VoucherEnv.h"
#include "voucher/VoucherMessages.h"
#include "voucher/VoucherStore.h"

namespace {

constexpr int kVouchers = 10000;

Voucher MakeVoucher(int i) {
  Voucher v;
  v.head.csign = QStringLiteral("记");
  v.head.isignseq = 1;
  v.head.iperiod = 1 + i % 12;
  v.head.dbill_date = QStringLiteral("2026.%1.15").arg(v.head.iperiod, 2, 10, QLatin1Char('0'));
  v.head.idoc = 1;
  v.head.cbill = QStringLiteral("bench");
  const Money a = Money::FromFen(10000 + i);
  auto entry = [&](int inid, const QString& code, Money md, Money mc) {
    VoucherEntry e;
    e.inid = inid;
    e.cdigest = QStringLiteral("购买办公用品一批");
    e.ccode = code;
    e.md = md;
    e.mc = mc;
    e.cdept_id = QStringLiteral("0101");
    e.cperson_id = QStringLiteral("001");
    e.ccus_id = QStringLiteral("C01");
    e.citem_id = QStringLiteral("P1");
    e.citem_class = QStringLiteral("00");
    return e;
  };
  v.entries = {entry(1, QStringLiteral("660201"), a, {}), entry(2, QStringLiteral("660202"), a, {}),
               entry(3, QStringLiteral("1002"), {}, a), entry(4, QStringLiteral("1001"), {}, a)};
  return v;
}

// A fresh account database: a file, or a database on the server.
void Open(DbConnection& conn, const QString& server, const QString& dir, const QString& name) {
  QString text = QStringLiteral("QSQLITE:") + dir + QLatin1Char('/') + name + QStringLiteral(".sqlite");
  if (!server.isEmpty()) {
    text = DbConnection::WithDatabase(server, QStringLiteral("glbench_") + name);
    DbConnection::DropDatabase(text);
    DbConnection::CreateDatabase(text);
  }
  conn.Open(text);
  AccSchema::CreateAccountDb(conn);
  for (const char* c : {"660201", "660202", "1002", "1001"})
    conn.Execute(
        QStringLiteral("INSERT INTO code (ccode, ccode_name, igrade) VALUES (?, ?, ?) ON CONFLICT DO NOTHING"),
        {QString::fromLatin1(c), QString::fromLatin1(c), QString::fromLatin1(c).size() > 4 ? 2 : 1});
}

// The lines of every voucher through plain bound INSERTs: a transaction per
// voucher, or one for them all. Milliseconds.
qint64 PlainInserts(DbConnection& plain, bool perVoucher) {
  QElapsedTimer t;
  t.start();
  std::optional<DbTransaction> all;
  if (!perVoucher) all.emplace(plain);
  for (int i = 0; i < kVouchers; ++i) {
    std::optional<DbTransaction> one;
    if (perVoucher) one.emplace(plain);
    const Voucher v = MakeVoucher(i);
    Voucher numbered = v;
    numbered.head.ino_id = i / 12 + 1;
    const QVariantList head = VoucherStore::HeadValues(numbered.head);
    for (const VoucherEntry& e : v.entries) {
      QVariantList p = head;
      VoucherStore::AppendLineValues(p, e, e.inid, StoredAmounts::Apply(e, QString()),
                                     e.md.IsZero() ? QStringLiteral("660201,660202") : QStringLiteral("1002,1001"));
      plain.Execute(VoucherStore::LineInsertSql(), p);
    }
    if (one) one->Commit();
  }
  if (all) all->Commit();
  return t.elapsed();
}

double Ratio(qint64 a, qint64 b) { return b > 0 ? static_cast<double>(a) / b : 0.0; }

// Every voucher through the storage path; milliseconds, -1 when one was
// refused.
qint64 StoreAll(DbConnection& conn) {
  NumberedVoucherEnv env(conn);
  PrintMessages msg;
  VoucherTask task;
  QElapsedTimer t;
  t.start();
  for (int i = 0; i < kVouchers; ++i) {
    Voucher v = MakeVoucher(i);
    task.EditState = EditMode::New;
    VoucherStore store(env, msg, task);
    if (!store.SavePz(v)) {
      std::fprintf(stderr, "voucher %d not stored\n", i);
      return -1;
    }
  }
  return t.elapsed();
}

// The windows' thread's watcher of lock waits, doing nothing: a connection
// opened under it waits for locks in steps (on a server each statement of a
// transaction under a savepoint of its own), which is what it costs.
struct QuietWatcher : DbLockWait::Watcher {
  QuietWatcher() { DbLockWait::Watch(this); }
  ~QuietWatcher() override { DbLockWait::Watch(nullptr); }
  void Waiting() override {}
  void Done() override {}
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  const QString server = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();

  // The windows' thread's pass first: a later pass on the same server runs
  // faster (0.84 and 0.87 of the first, measured the other way round), so
  // this order does not flatter it.
  DbConnection watched;
  qint64 watchedMs = 0;
  {
    const QuietWatcher quiet;
    Open(watched, server, dir.path(), QStringLiteral("watched"));
    watchedMs = StoreAll(watched);
  }
  if (watchedMs < 0) return 1;
  DbConnection viaStore;
  Open(viaStore, server, dir.path(), QStringLiteral("store"));
  const qint64 storeMs = StoreAll(viaStore);
  if (storeMs < 0) return 1;

  DbConnection each, bulk;
  Open(each, server, dir.path(), QStringLiteral("plain_each"));
  Open(bulk, server, dir.path(), QStringLiteral("plain_bulk"));
  const qint64 eachMs = PlainInserts(each, true);
  const qint64 bulkMs = PlainInserts(bulk, false);
  const int rows = viaStore.Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch")).toInt();
  const char* engine = server.isEmpty() ? "sqlite" : "postgres";
  std::printf("vouchers: %d (%d lines stored)\n", kVouchers, rows);
  std::printf("storage path:                               %6lld ms\n", static_cast<long long>(storeMs));
  std::printf("plain INSERTs, one transaction per voucher: %6lld ms  ratio %.2f (goal: within 3)\n",
              static_cast<long long>(eachMs), Ratio(storeMs, eachMs));
  std::printf("plain INSERTs, all in one transaction:      %6lld ms  ratio %.2f (bulk floor)\n",
              static_cast<long long>(bulkMs), Ratio(storeMs, bulkMs));
  std::printf("storage path on the windows' thread:        %6lld ms  ratio %.2f (to the storage path)\n",
              static_cast<long long>(watchedMs), Ratio(watchedMs, storeMs));
  std::printf("BENCH name=voucher_save_%s value=%lld unit=ms baseline=%lld ratio=%.2f\n", engine,
              static_cast<long long>(storeMs), static_cast<long long>(eachMs), Ratio(storeMs, eachMs));
  std::printf("BENCH name=voucher_save_%s_vs_bulk value=%lld unit=ms baseline=%lld ratio=%.2f\n", engine,
              static_cast<long long>(storeMs), static_cast<long long>(bulkMs), Ratio(storeMs, bulkMs));
  std::printf("BENCH name=voucher_save_%s_watched value=%lld unit=ms baseline=%lld ratio=%.2f\n", engine,
              static_cast<long long>(watchedMs), static_cast<long long>(storeMs), Ratio(watchedMs, storeMs));
  each.Close();
  bulk.Close();
  viaStore.Close();
  watched.Close();
  if (!server.isEmpty()) {
    for (const char* name : {"glbench_store", "glbench_watched", "glbench_plain_each", "glbench_plain_bulk"})
      DbConnection::DropDatabase(DbConnection::WithDatabase(server, QString::fromLatin1(name)));
  }
  return 0;
}
