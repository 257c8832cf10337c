// The balance table and the general ledger of all accounts on a year of
// about 1,000,000 posted voucher lines (83,000 a month, posted month by
// month): the balance table's aggregation and its rows against a raw read
// of the balance rows it needs, the general ledger of every account against
// a raw read of all balance rows, in the same run. Prints one line a script
// can read: name value unit baseline ratio.
#include <sqlite3.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

#include "BenchLines.h"
#include "BenchPlan.h"
#include "BenchPostMonth.h"
#include "books/BookSink.h"
#include "books/Fseyeb.h"
#include "books/Yeb.h"
#include "books/ZzMonthLedger.h"
#include "outside/AccSchema.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/EngineReporter.h"
#include "posting/Posting.h"

namespace {

using bench::PeakRssKb;

constexpr int kVouchers = 20000;
constexpr int kFiveLineVouchers = 3000;  // 17,000 x 4 + 3,000 x 5 = 83,000 lines a month

// 40 top accounts in four classes with 10 end accounts each.
void FillChart(DbConnection& conn) {
  static const char* const kClasses[] = {"资产", "负债", "权益", "损益"};
  conn.BeginTrans();
  for (int top = 0; top < 40; ++top) {
    const QString code = QString::number(1001 + top);
    const QString cls = QString::fromUtf8(kClasses[top / 10]);
    conn.Execute(QStringLiteral("INSERT INTO code (ccode, ccode_name, cclass, igrade, bend) VALUES (?, ?, ?, 1, 0)"),
                 {code, QStringLiteral("科目") + code, cls});
    for (int sub = 1; sub <= 10; ++sub)
      conn.Execute(QStringLiteral("INSERT INTO code (ccode, ccode_name, cclass, igrade, bend) VALUES (?, ?, ?, 2, 1)"),
                   {code + QStringLiteral("%1").arg(sub, 2, 10, QLatin1Char('0')), QStringLiteral("明细"), cls});
  }
  conn.Execute(QStringLiteral("INSERT INTO dsign (isignseq, csign, ctext) VALUES (1, '记', '记账凭证')"));
  conn.CommitTrans();
}

void FillMonth(const QString& file, int period) {
  bench::WriteInTransaction(file, [&](sqlite3* db) {
    bench::RowWriter w(
        db,
        "INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, dbill_date, cbill, "
        "ccheck, cdigest, ccode, md, mc) VALUES (0, ?, '记', 1, ?, ?, '2026-01-15', 'maker', "
        "'checker', 'digest', ?, ?, ?)");
    bench::Lcg rnd{777u + static_cast<unsigned>(period)};
    for (int v = 1; v <= kVouchers; ++v) {
      const int lines = v <= kFiveLineVouchers ? 5 : 4;
      qint64 debit = 0;
      for (int l = 1; l <= lines; ++l) {
        const QByteArray code = (QString::number(1001 + rnd() % 40) +
                                 QStringLiteral("%1").arg(1 + rnd() % 10, 2, 10, QLatin1Char('0')))
                                    .toUtf8();
        const bool last = l == lines;
        const qint64 amount = last ? debit : (1 + rnd() % 100000) * 100;
        if (!last) debit += amount;
        w.Row(period, v, l, code, last ? 0 : amount, last ? amount : 0);
      }
    }
  });
}

// Reads every row of `sql` and every column of it, as a plain loop does.
double RawRead(const QString& file, const char* sql, qint64* rows) {
  sqlite3* db = nullptr;
  sqlite3_open(file.toUtf8().constData(), &db);
  const double ms = bench::RawGroupByRun(db, sql, rows);
  sqlite3_close(db);
  return ms;
}

template <typename F>
double Best(int runs, F f) {
  double best = 1e18;
  for (int i = 0; i < runs; ++i) {
    QElapsedTimer t;
    t.start();
    f();
    best = std::min(best, t.nsecsElapsed() / 1e6);
  }
  return best;
}

class CountSink : public books::BookSink {
 public:
  bool Row(const books::BookRow&) override {
    ++rows;
    return true;
  }
  qint64 rows = 0;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("bench.sqlite"));
  DbConnection conn;
  if (!bench::PostMonths(conn, file, FillChart, FillMonth)) return 1;
  const qint64 lines = conn.Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE ibook = 1")).toLongLong();
  const long rssBefore = PeakRssKb();

  // The balance table of the year, all accounts, grades 1 to 2.
  Fseyeb::Params p;
  p.iper1 = QStringLiteral("1");
  p.iper2 = QStringLiteral("12");
  p.c_code2 = QStringLiteral("我");
  p.n_jc1 = 1;
  p.n_jc2 = 2;
  p.kmlxs = {QStringLiteral("资产"), QStringLiteral("负债"), QStringLiteral("权益"), QStringLiteral("损益")};
  qint64 tableRows = 0;
  const double table = Best(5, [&] {
    Yeb::Converter conv(p.kmlxs, 2);
    tableRows = 0;
    for (const Fseyeb::Row& r : Fseyeb::GL_P_FSEYEB(conn, p))
      if (!r.IsZero()) tableRows += conv.Convert(r).cells.size() > 0;
  });
  qint64 balanceRows = 0;
  const double rawTable = std::min(
      RawRead(file, "SELECT * FROM GL_accsum WHERE iperiod >= 1 AND iperiod <= 12", &balanceRows),
      RawRead(file, "SELECT * FROM GL_accsum WHERE iperiod >= 1 AND iperiod <= 12", nullptr));

  // The general ledger of every account.
  QList<QString> codes;
  auto rs = conn.OpenRecordset(QStringLiteral("SELECT ccode FROM code ORDER BY ccode"));
  for (; !rs->Eof(); rs->MoveNext()) codes << rs->Text(QStringLiteral("ccode"));
  // The product and the raw read take turns, the best of each counting, so
  // that a busy machine weighs on neither side.
  qint64 ledgerRows = 0;
  double ledger = 1e18, rawLedger = 1e18;
  for (int round = 0; round < 15; ++round) {
    ledger = std::min(ledger, Best(1, [&] {
                        CountSink sink;
                        basGrwl::LoadSlzzAccounts(conn, codes, false, sink);
                        ledgerRows = sink.rows;
                      }));
    rawLedger = std::min(rawLedger, RawRead(file, "SELECT * FROM GL_accsum ORDER BY ccode, iperiod", nullptr));
  }
  bench::PrintPlan(conn, "the general ledger's read", basGrwl::PostedAccountRowsSql(), {});
  const long rss = PeakRssKb();

  std::printf("posted lines %lld, accounts %lld, balance rows %lld\n", static_cast<long long>(lines),
              static_cast<long long>(codes.size()), static_cast<long long>(balanceRows));
  std::printf("balance table (%lld rows)   %8.2f ms  raw read %.2f ms  ratio %.2f\n",
              static_cast<long long>(tableRows), table, rawTable, table / rawTable);
  std::printf("general ledger (%lld rows) %8.2f ms  raw read %.2f ms  ratio %.2f\n",
              static_cast<long long>(ledgerRows), ledger, rawLedger, ledger / rawLedger);
  std::printf("peak RSS                   %8.1f MB (%+.1f MB while reading)\n", rss / 1024.0,
              (rss - rssBefore) / 1024.0);
  std::printf("balance_table %.2f ms %.2f %.2f\n", table, rawTable, table / rawTable);
  std::printf("general_ledger_all %.2f ms %.2f %.2f\n", ledger, rawLedger, ledger / rawLedger);
  bench::PrintBenchLine("general_ledger_all", ledger, rawLedger);
  return table <= 100.0 && ledger / rawLedger <= 5.0 ? 0 : 2;
}
