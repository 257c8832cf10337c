// Stores 10,000 vouchers of 4 lines with auxiliary items through the voucher
// component's storage path (numbering, fixed side, opposite accounts, one
// transaction per voucher) and the same rows through plain bound INSERTs, in
// the same run, and prints both times and their ratio.
//   bench_voucher                 SQLite files; the plain rows in one transaction
//   bench_voucher <server text>   a PostgreSQL server ("QPSQL:host=..;user=..",
//                                 password from PGPASSWORD or ~/.pgpass); the
//                                 plain rows in one transaction per voucher
// The last line is for scripts: name, value, unit, baseline, ratio.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <optional>

#include "BenchVoucherEnv.h"
#include "outside/AccSchema.h"
#include "outside/DbConnection.h"
#include "voucher/VoucherEnv.h"
#include "voucher/VoucherMessages.h"
#include "voucher/VoucherStore.h"

namespace {

constexpr int kVouchers = 10000;

// Just enough environment for storage: numbers from the stored lines.
class BenchEnv : public BenchVoucherEnv {
 public:
  using BenchVoucherEnv::BenchVoucherEnv;
  int GetNewVouchNo(int p, const QString& s, bool, const QString&) override {
    return conn_
        .Scalar(QStringLiteral(
                    "SELECT COALESCE(MAX(ino_id), 0) + 1 FROM GL_accvouch WHERE iperiod BETWEEN 1 AND 12 AND "
                    "iperiod = ? AND csign = ?"),
                {p, s})
        .toInt();
  }
  bool LockVouch(int, const QString&, const QString&, const QString&, const QString&) override {
    return true;
  }
  void LockVouchNo(int, const QString&, const QString&, bool, const QString&) override {}
};

// Prints what the operator would have seen: a bench run must store everything.
class PrintReporter : public SilentReporter {
 public:
  void Show(Icon, const QString&, const QString& text) override {
    std::fprintf(stderr, "%s\n", qPrintable(text));
  }
  bool Ask(const QString&, const QString&) override { return true; }
};

class PrintMessages : public VoucherMessages {
 public:
  PrintMessages() : VoucherMessages(std::make_unique<PrintReporter>()) {}
};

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

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  const QString server = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();

  DbConnection viaStore;
  Open(viaStore, server, dir.path(), QStringLiteral("store"));
  BenchEnv env(viaStore);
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
      return 1;
    }
  }
  const qint64 storeMs = t.elapsed();

  DbConnection plain;
  Open(plain, server, dir.path(), QStringLiteral("plain"));
  t.restart();
  {
    // A server writes each voucher in its own transaction, as stations do;
    // a file takes them all in one.
    std::optional<DbTransaction> tx;
    if (server.isEmpty()) tx.emplace(plain);
    for (int i = 0; i < kVouchers; ++i) {
      std::optional<DbTransaction> one;
      if (!server.isEmpty()) one.emplace(plain);
      const Voucher v = MakeVoucher(i);
      Voucher numbered = v;
      numbered.head.ino_id = i / 12 + 1;
      const QVariantList head = VoucherStore::HeadValues(numbered.head);
      for (const VoucherEntry& e : v.entries) {
        QVariantList p = head;
        VoucherStore::AppendLineValues(
            p, e, e.inid, StoredAmounts::Apply(e, QString()),
            e.md.IsZero() ? QStringLiteral("660201,660202") : QStringLiteral("1002,1001"));
        plain.Execute(VoucherStore::LineInsertSql(), p);
      }
      if (one) one->Commit();
    }
    if (tx) tx->Commit();
  }
  const qint64 plainMs = t.elapsed();
  const int rows = viaStore.Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch")).toInt();
  std::printf("vouchers: %d (%d lines stored)\n", kVouchers, rows);
  std::printf(
      "storage path: %lld ms\nplain INSERTs in one transaction: %lld ms\nratio: %.2f (goal: within 3)\n",
      static_cast<long long>(storeMs), static_cast<long long>(plainMs),
      plainMs > 0 ? static_cast<double>(storeMs) / plainMs : 0.0);
  std::printf("BENCH name=voucher_save_%s value=%lld unit=ms baseline=%lld ratio=%.2f\n",
              server.isEmpty() ? "sqlite" : "postgres", static_cast<long long>(storeMs),
              static_cast<long long>(plainMs), plainMs > 0 ? static_cast<double>(storeMs) / plainMs : 0.0);
  viaStore.Close();
  plain.Close();
  if (!server.isEmpty()) {
    DbConnection::DropDatabase(DbConnection::WithDatabase(server, QStringLiteral("glbench_store")));
    DbConnection::DropDatabase(DbConnection::WithDatabase(server, QStringLiteral("glbench_plain")));
  }
  return 0;
}
