// Opens the voucher entry window on an account set of 100,000 vouchers and
// moves to its last voucher, timing both against loading one voucher's lines
// with a plain bound query in the same run, and prints times and ratios.
#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "BenchTiming.h"
#include "BenchVoucherEnv.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/DemoAccountSet.h"
#include "outside/LedgerEnv.h"
#include "outside/SysDb.h"
#include "voucher/LedgerVoucherEnv.h"
#include "voucher/VoucherLoader.h"
#include "voucher/VoucherMessages.h"
#include "voucher/VoucherStore.h"
#include "voucher/VoucherWalk.h"
#include "voucher/VoucherWorkTables.h"
#include "voucher/ui/frmPz.h"

namespace {

constexpr int kVouchers = 100000;
constexpr int kYear = 2026;
constexpr double kLimitMs = 500.0;
constexpr double kRatioGoal = 5.0;
int gRuns = 7;

struct VoucherShape {
  const char* csign;
  int seq;
  const char* debit[2];
  const char* credit[2];
};

// Receipts, payments and transfers in the proportions of a small enterprise;
// the expense lines carry a department as the chart asks.
const VoucherShape kShapes[] = {
    {"收", 1, {"1002", "1001"}, {"6001", "1122"}},
    {"付", 2, {"660201", "2202"}, {"1002", "1001"}},
    {"转", 3, {"660202", "500101"}, {"2211", "1405"}},
    {"转", 3, {"660201", "660202"}, {"2241", "2211"}},
};

// Fills GL_accvouch with kVouchers vouchers of four lines over twelve
// periods and three types, numbered per period and type. One voucher in six
// is posted, and so are the very last ones, so that the newest unposted
// voucher is not simply the last row. Cash lines get a cash-flow split.
void FillVouchers(DbConnection& conn) {
  DbTransaction tx(conn);
  const QString cashSql = QStringLiteral(
      "INSERT INTO GL_CashTable (iperiod, isignseq, ino_id, inid, cCashItem, md, mc) VALUES (?, ?, ?, ?, ?, "
      "?, "
      "?)");
  int numbers[13][4] = {};
  for (int i = 0; i < kVouchers; ++i) {
    const int period = 1 + i * 12 / kVouchers;
    const VoucherShape& s = kShapes[i % 4];
    VouchHead h;
    h.csign = QString::fromUtf8(s.csign);
    h.isignseq = s.seq;
    h.iperiod = period;
    h.ino_id = ++numbers[period][s.seq];
    h.dbill_date = QStringLiteral("%1.%2.%3")
                       .arg(kYear)
                       .arg(period, 2, 10, QLatin1Char('0'))
                       .arg(1 + (i % 28), 2, 10, QLatin1Char('0'));
    h.idoc = i % 5;
    h.cbill = QStringLiteral("张会计");
    const bool posted = i % 6 == 5 || i >= kVouchers - 3;
    if (posted) {
      h.ibook = 1;
      h.ccheck = QStringLiteral("演示主管");
      h.cbook = QStringLiteral("演示主管");
    }
    QVariantList head = VoucherStore::HeadValues(h);
    const Money half = Money::FromFen(50000 + (i % 997) * 100);
    int inid = 0;
    for (int side = 0; side < 2; ++side) {
      for (int k = 0; k < 2; ++k) {
        VoucherEntry e;
        e.inid = ++inid;
        e.cdigest = QStringLiteral("业务%1 第%2行").arg(i).arg(inid);
        e.ccode = QString::fromLatin1(side == 0 ? s.debit[k] : s.credit[k]);
        (side == 0 ? e.md : e.mc) = half;
        if (e.ccode.startsWith(QLatin1String("6602"))) e.cdept_id = QStringLiteral("0%1").arg(1 + i % 4);
        if (e.ccode == QLatin1String("1122")) e.ccus_id = QStringLiteral("00%1").arg(1 + i % 5);
        if (e.ccode == QLatin1String("2202")) e.csup_id = QStringLiteral("00%1").arg(1 + i % 5);
        QVariantList p = head;
        VoucherStore::AppendLineValues(p, e, e.inid, StoredAmounts::Apply(e, QString()), QString());
        conn.Execute(VoucherStore::LineInsertSql(), p);
        if (e.ccode == QLatin1String("1001") || e.ccode == QLatin1String("1002")) {
          conn.Execute(cashSql,
                       {period, s.seq, h.ino_id, e.inid, QStringLiteral("01"), e.md.ToDb(), e.mc.ToDb()});
        }
      }
    }
  }
  tx.Commit();
}

using bench::Median;
using bench::TimeMs;

// One voucher's lines by a prepared, bound query on its own connection:
// the cost of the data a voucher on screen needs, without any engine.
class PlainLoad {
 public:
  explicit PlainLoad(const QString& file) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kName);
    db.setDatabaseName(file);
    db.open();
  }
  ~PlainLoad() { QSqlDatabase::removeDatabase(kName); }
  double TimeOne(int period, int seq, int number) {
    qint64 sum = 0;
    const double ms = TimeMs([&] {
      QSqlQuery q(QSqlDatabase::database(kName));
      q.setForwardOnly(true);
      q.prepare(QStringLiteral(
          "SELECT * FROM GL_accvouch WHERE ibook = ? AND iperiod = ? AND isignseq = ? AND ino_id = ? "
          "ORDER BY inid"));
      for (const QVariant& v : QVariantList{0, period, seq, number}) q.addBindValue(v);
      q.exec();
      while (q.next())
        sum += q.value(QStringLiteral("md")).toLongLong() + q.value(QStringLiteral("mc")).toLongLong();
    });
    if (sum == 0) std::fprintf(stderr, "plain query found no lines\n");
    return ms;
  }

 private:
  const QString kName = QStringLiteral("plain");
};

// The program's environment, counting the account look-ups the window makes;
// with `cache` set it answers repeated look-ups from memory, to show what an
// account cache in the environment would save.
class CountingEnv : public LedgerVoucherEnv {
 public:
  CountingEnv(LedgerEnv& env, VoucherMessages* msg, bool cache) : LedgerVoucherEnv(env, msg), cache_(cache) {}
  bool GetKmInfo(const QString& code, VoucherAccount& out) const override {
    ++lookups;
    if (cache_) {
      auto it = accounts_.constFind(code);
      if (it != accounts_.constEnd()) {
        out = *it;
        return true;
      }
    }
    if (!LedgerVoucherEnv::GetKmInfo(code, out)) return false;
    if (cache_) accounts_.insert(code, out);
    return true;
  }
  mutable int lookups = 0;

 private:
  bool cache_;
  mutable QHash<QString, VoucherAccount> accounts_;
};

struct Figures {
  double plain = 0, engine = 0, open = 0, loadFirst = 0, last = 0, first = 0, next = 0, prev = 0;
  // The first opening of the run, with cold statement caches and pages: what
  // the operator meets on the first click after start-up.
  double firstOpen = 0;
  int shownNo = 0, lastNo = 0;
  double lookupsPerMove = 0;
};

// gRuns rounds; in each the plain query, a fresh window opened as the menu
// does (work tables, window, first voucher, first paint), the engine part
// (what the window asks of the database for one voucher: the walk, the load
// and the searches that enable the browsing buttons), and each move with its
// paint. The plain query runs in every round, so that all figures share the
// machine's load of the moment. Medians.
Figures Measure(CountingEnv& env, VoucherMessages& msg, PlainLoad& plain, const VouchHead& newest) {
  std::vector<double> plainRuns, engine, open, loadFirst, last, first, next, prev;
  Figures f;
  auto move = [](frmPz& w, frmPz::Walk walk) {
    return TimeMs([&] {
      w.Browse(walk);
      QApplication::processEvents();
    });
  };
  int moves = 0;
  for (int r = 0; r < gRuns; ++r) {
    plainRuns.push_back(plain.TimeOne(newest.iperiod, newest.isignseq, newest.ino_id));
    VoucherTask task;
    task.PzState = PzMode::Fill;
    task.CurAuthId = QStringLiteral("GL0201");
    std::unique_ptr<frmPz> w;
    open.push_back(TimeMs([&] {
      VoucherWorkTables::Create(env.Conn(), env.MachineName(), task);
      w = std::make_unique<frmPz>(env, msg, task);
      w->SetLoginDate(QDate(kYear, 12, 31));
      w->LoadFirst();
      w->show();
      QApplication::processEvents();
    }));
    f.shownNo = w->Head().ino_id;
    engine.push_back(TimeMs([&] {
      VouchHead none;
      Voucher v;
      VoucherWalk::Find(env.Conn(), VoucherWalk::Step::Last, VouchHead(), v.head);
      VoucherLoader(env, msg, task).Load(v);
      VoucherWalk::Find(env.Conn(), VoucherWalk::Step::Prev, v.head, none);
      VoucherWalk::Find(env.Conn(), VoucherWalk::Step::Next, v.head, none);
    }));
    const int before = env.lookups;
    loadFirst.push_back(TimeMs([&] {
      w->LoadFirst();
      QApplication::processEvents();
    }));
    first.push_back(move(*w, frmPz::Walk::First));
    next.push_back(move(*w, frmPz::Walk::Next));
    last.push_back(move(*w, frmPz::Walk::Last));
    f.lastNo = w->Head().ino_id;
    prev.push_back(move(*w, frmPz::Walk::Prev));
    moves += 5;
    f.lookupsPerMove += env.lookups - before;
    w->close();
    w.reset();
    VoucherWorkTables::Drop(env.Conn(), task);
  }
  f.lookupsPerMove /= moves;
  f.plain = Median(plainRuns);
  f.engine = Median(engine);
  f.open = Median(open);
  f.firstOpen = open.front();
  f.loadFirst = Median(loadFirst);
  f.last = Median(last);
  f.first = Median(first);
  f.next = Median(next);
  f.prev = Median(prev);
  return f;
}

void Report(const char* what, double ms, double plainMs) {
  const double ratio = plainMs > 0 ? ms / plainMs : 0.0;
  std::printf("%-40s %8.2f ms  %s 0.5 s  ratio %6.1f  %s\n", what, ms, ms < kLimitMs ? "under" : "OVER ",
              ratio, ratio <= kRatioGoal ? "within 5x" : "beyond 5x");
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // "--keep": the account set stays on disk for a look at its query plans;
  // "--runs=N": more timed rounds (say, under a profiler).
  const bool keep = app.arguments().contains(QStringLiteral("--keep"));
  for (const QString& a : app.arguments())
    if (a.startsWith(QLatin1String("--runs="))) gRuns = std::max(1, a.mid(7).toInt());
  QTemporaryDir dir;
  dir.setAutoRemove(!keep);
  if (keep) std::printf("data folder: %s\n", qPrintable(dir.path()));
  qputenv("GL_DATA_DIR", dir.path().toUtf8());

  QElapsedTimer build;
  build.start();
  DbConnection sys;
  SysDb::OpenSystemDb(sys, dir.path() + QStringLiteral("/system.sqlite"));
  const DemoAccountSet::Result demo = DemoAccountSet::Create(
      sys, {QStringLiteral("Bench-pass1"), QStringLiteral("Bench-pass2"), QString()}, kYear);
  {
    DbConnection acc;
    acc.Open(QStringLiteral("QSQLITE:") + demo.accDbPath);
    FillVouchers(acc);
  }
  std::printf("account set: %d vouchers, %d lines, built in %lld ms\n", kVouchers, kVouchers * 4,
              static_cast<long long>(build.elapsed()));

  LedgerEnv ledger;
  ledger.Init(&sys, QStringLiteral("QSQLITE:") + demo.accDbPath, demo.accId, kYear, demo.operators[1].id,
              QDate(kYear, 12, 31));
  PrintMessages msg("message: ");
  CountingEnv env(ledger, &msg, false);
  const int lines =
      env.Conn()
          .Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE iperiod BETWEEN 1 AND 12"))
          .toInt();
  const QStringList walkIndex =
      env.Conn().IndexColumns(QStringLiteral("GL_accvouch"), QStringLiteral("vouch_walk"));
  std::printf("walking index of the voucher lines: %s\n",
              walkIndex.isEmpty() ? "missing" : qPrintable(walkIndex.join(QStringLiteral(", "))));
  int newestPeriod = 0, newestSeq = 0, newestNo = 0;
  {
    auto rs = env.Conn().OpenRecordset(
        QStringLiteral("SELECT iperiod, isignseq, ino_id FROM GL_accvouch WHERE ibook = 0 AND inid = 1 AND "
                       "iperiod BETWEEN 1 AND 12 ORDER BY iperiod DESC, isignseq DESC, ino_id DESC LIMIT 1"));
    newestPeriod = static_cast<int>(rs->Int(QStringLiteral("iperiod")));
    newestSeq = static_cast<int>(rs->Int(QStringLiteral("isignseq")));
    newestNo = static_cast<int>(rs->Int(QStringLiteral("ino_id")));
  }
  PlainLoad plain(demo.accDbPath);
  VouchHead newest;
  newest.ibook = 0;
  newest.iperiod = newestPeriod;
  newest.isignseq = newestSeq;
  newest.ino_id = newestNo;
  const Figures f = Measure(env, msg, plain, newest);

  std::printf(
      "voucher lines in periods 1-12: %d; newest unposted voucher: period %d, %s %d (window showed %d, "
      "last walk showed %d)\n",
      lines, newestPeriod, newestSeq == 3 ? "转" : "收/付", newestNo, f.shownNo, f.lastNo);
  std::printf("medians of %d runs; ratio = time / plain query; goal: under 0.5 s and within %.0fx\n", gRuns,
              kRatioGoal);
  Report("plain query, one voucher's lines", f.plain, f.plain);
  Report("engine: walk, load, neighbour searches", f.engine, f.plain);
  Report("first opening of the run", f.firstOpen, f.plain);
  Report("opening (work tables, window, paint)", f.open, f.plain);
  Report("  LoadFirst again on the open window", f.loadFirst, f.plain);
  Report("Browse(Last) from the second voucher", f.last, f.plain);
  Report("Browse(First)", f.first, f.plain);
  Report("Browse(Next)", f.next, f.plain);
  Report("Browse(Prev)", f.prev, f.plain);
  std::printf("account look-ups per voucher shown: %.1f\n", f.lookupsPerMove);

  CountingEnv cached(ledger, &msg, true);
  const Figures g = Measure(cached, msg, plain, newest);
  std::printf("the same with account look-ups answered from memory after the first:\n");
  Report("plain query, one voucher's lines", g.plain, g.plain);
  Report("opening (work tables, window, paint)", g.open, g.plain);
  Report("Browse(Last) from the second voucher", g.last, g.plain);
  Report("Browse(Next)", g.next, g.plain);
  auto line = [&](const char* name, double ms) {
    std::printf("BENCH name=%s value=%.2f unit=ms baseline=%.2f ratio=%.1f\n", name, ms, f.plain,
                f.plain > 0 ? ms / f.plain : 0.0);
  };
  line("entry_open_first", f.firstOpen);
  line("entry_open", f.open);
  line("entry_browse_last", f.last);
  return 0;
}
