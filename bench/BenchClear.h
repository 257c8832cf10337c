// What the automatic clearing benchmarks share: a fresh account set with
// the caller's accounts and lines, the raw sqlite3 read of the open lines
// in the clearing's order with the writing of the clearing's marks, an
// account in a transaction (the baseline), the best of three clearing runs
// and of three floor runs taken in turn, with the memory the first
// clearing grew by, and the query plan of one account's read.
#pragma once

#include <sqlite3.h>

#include <QDate>
#include <QElapsedTimer>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "BenchAccountSet.h"
#include "BenchLines.h"
#include "individual/GrClearAuto.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/EngineReporter.h"
#include "outside/LedgerEnv.h"

namespace bench {

struct ClearBench {
  QString accId, name;
  QStringList accounts;
  std::function<void(DbConnection& acc)> chart;  // the accounts of the run
  std::function<void(const QString& file)> fill;  // the lines, through raw sqlite3
  const char* read = nullptr;                     // one account's open lines, bound by ccode
  int debitCol = 0;                               // md's column in `read` (mc follows)
  std::function<GrClear::AutoResult(LedgerEnv& env, EngineReporter& reporter)> run;
};

struct ClearResult {
  double clear = 0, baseline = 0;
  qint64 lines = 0, cleared = 0;
  long memKb = 0;
};

// The marks a clearing wrote, by account: each marked line's id and mark.
using ClearMarks = std::map<QString, std::vector<std::pair<qint64, qint64>>>;

// Takes the marks off again before a run, outside its time, and writes the
// change back from the log into the file, so that neither run pays for
// the other's marks nor for rows rewritten without a change.
inline void ClearMarksOff(sqlite3* db) {
  Exec(db, "UPDATE GL_accvouch SET iflagperson = NULL WHERE iflagperson IS NOT NULL");
  sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

// Reads each account's open lines, every column, and writes its `marks`
// (the clearing's own, by line id) in a transaction of the account's own,
// as the clearing does: the milliseconds of one run and the rows read.
inline double RawClearRead(sqlite3* db, const ClearBench& b, const ClearMarks& marks, qint64* rows) {
  QElapsedTimer t;
  t.start();
  qint64 n = 0, sum = 0;
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, b.read, -1, &st, nullptr);
  const int cols = sqlite3_column_count(st);
  sqlite3_stmt* up = nullptr;
  sqlite3_prepare_v2(db, "UPDATE GL_accvouch SET iflagperson = ? WHERE i_id = ?", -1, &up, nullptr);
  for (const QString& account : b.accounts) {
    Exec(db, "BEGIN IMMEDIATE");
    const QByteArray code = account.toLatin1();
    sqlite3_bind_text(st, 1, code.constData(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(st) == SQLITE_ROW) {
      ++n;
      for (int c = 0; c < cols; ++c) sum += sqlite3_column_bytes(st, c);
      sum += sqlite3_column_int64(st, b.debitCol) - sqlite3_column_int64(st, b.debitCol + 1);
    }
    sqlite3_reset(st);
    const auto own = marks.find(account);
    if (own != marks.end()) {
      for (const auto& [id, mark] : own->second) {
        sqlite3_bind_int64(up, 1, mark);
        sqlite3_bind_int64(up, 2, id);
        sqlite3_step(up);
        sqlite3_reset(up);
      }
    }
    Exec(db, "COMMIT");
  }
  sqlite3_finalize(st);
  sqlite3_finalize(up);
  *rows = n + (sum == 42 ? 1 : 0);
  return t.nsecsElapsed() / 1e6;
}

inline void PrintClearPlan(const QString& file, const ClearBench& b) {
  sqlite3* db = nullptr;
  sqlite3_open(file.toUtf8().constData(), &db);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, (QByteArray("EXPLAIN QUERY PLAN ") + b.read).constData(), -1, &st, nullptr);
  const QByteArray code = b.accounts.value(0).toLatin1();
  sqlite3_bind_text(st, 1, code.constData(), -1, SQLITE_TRANSIENT);
  std::printf("plan:");
  while (sqlite3_step(st) == SQLITE_ROW)
    std::printf(" [%s]", reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
  std::printf("\n");
  sqlite3_finalize(st);
  sqlite3_close(db);
}

inline ClearResult MeasureClear(const ClearBench& b, bool plan) {
  LoginBench session(b.accId, b.name, 2025);
  const QString& file = session.set.file;
  session.Fill(b.chart);
  b.fill(file);

  ClearResult r;
  LedgerEnv& env = session.LogIn(QDate(2025, 12, 15));
  SilentReporter silent;
  sqlite3* raw = nullptr;
  sqlite3_open(file.toUtf8().constData(), &raw);
  // The clearing and its floor in alternate rounds, the best of each: the
  // load of a shared machine falls on both alike.
  r.clear = r.baseline = 1e30;
  ClearMarks marks;
  for (int run = 0; run < 3; ++run) {
    ClearMarksOff(raw);
    PhasePeak peak;
    QElapsedTimer t;
    t.start();
    const GrClear::AutoResult res = b.run(env, silent);
    r.clear = std::min(r.clear, t.nsecsElapsed() / 1e6);
    if (!res.complete) {
      std::fprintf(stderr, "clearing failed: %s\n", qPrintable(res.error));
      std::exit(1);
    }
    if (run == 0) {
      r.memKb = peak.GrowthKb();
      r.cleared =
          env.Conn()
              .Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE iflagperson IS NOT NULL"))
              .toLongLong();
      auto rs = env.Conn().OpenRecordset(
          QStringLiteral("SELECT ccode, i_id, iflagperson FROM GL_accvouch WHERE iflagperson IS NOT NULL"),
          dbOpenForwardOnly);
      for (; !rs->Eof(); rs->MoveNext()) marks[rs->Text(0)].emplace_back(rs->Int(1), rs->Int(2));
    }
    ClearMarksOff(raw);
    r.baseline = std::min(r.baseline, RawClearRead(raw, b, marks, &r.lines));
  }
  sqlite3_close(raw);
  if (plan) PrintClearPlan(file, b);
  return r;
}

// The BENCH lines of a run, of its doubled run and of their ratio.
inline void PrintClearBench(const char* oneName, const ClearResult& one, const char* twoName, const ClearResult& two,
                            const char* doublingName) {
  for (const auto& [name, r] : {std::pair{oneName, one}, std::pair{twoName, two}}) {
    std::printf("lines %lld, cleared %lld, memory growth %ld KB\n", static_cast<long long>(r.lines),
                static_cast<long long>(r.cleared), r.memKb);
    std::printf(
        "the floor reads the same lines and writes the same marks by line id, an account in a transaction as "
        "the clearing does\n");
    PrintBenchLine(name, r.clear, r.baseline);
  }
  std::printf("BENCH name=%s value=%.2f unit=x baseline=2.00 ratio=%.2f\n", doublingName, two.clear / one.clear,
              two.clear / one.clear / 2.0);
}

// One generated line of a clearing benchmark: its amounts in yuan, its bill
// number (empty: none) and whether it carries the key's department.
struct ClearLine {
  qint64 debit = 0, credit = 0;
  QByteArray bill;
  bool inDept = false;
};

// Fills `keys` keys with `perKey` posted lines each through raw sqlite3,
// spread over the year: a bill group, an equal pair, a run of three back to
// zero and the rest amounts that match nothing. `insert` binds period,
// voucher number, date, account, md, mc, bill, department and key, in that
// order; `account` gives a key's account, `special` may take a line of its
// own first (returning true). The department is bound on every line when
// `deptAlways`, else only on lines marked `inDept`.
inline void FillClearLines(const QString& file, const char* insert, int keys, int perKey, int depts,
                           const std::function<QByteArray(int key)>& account,
                           const std::function<bool(int k, const QByteArray& key, ClearLine&)>& special,
                           bool deptAlways) {
  WriteInTransaction(file, [&](sqlite3* db) {
    RowWriter w(db, insert);
    unsigned seed = 12345;
    const auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
    int no[13] = {};
    for (int p = 0; p < keys; ++p) {
      const QByteArray key = QByteArray::number(10000 + p);
      const QByteArray dept = QByteArray::number(10 + p % depts);
      const QByteArray code = account(p);
      for (int k = 0; k < perKey; ++k) {
        const int period = 1 + static_cast<int>(next() % 12);
        const int day = 1 + static_cast<int>(next() % 28);
        ClearLine line;
        if (!special || !special(k, key, line)) {
          switch (k % 20) {
            case 0:
              line.debit = 500;
              line.bill = "B" + key + QByteArray::number(k);
              break;
            case 1:
              line.credit = 500;
              line.bill = "B" + key + QByteArray::number(k - 1);
              break;
            case 2:
              line.debit = 777;
              break;
            case 3:
              line.credit = 777;
              break;
            case 4:
              line.debit = 100;
              break;
            case 5:
              line.credit = 60;
              break;
            case 6:
              line.credit = 40;
              break;
            default:
              if (k % 2)
                line.debit = 1000 + static_cast<qint64>(next() % 100000);
              else
                line.credit = 1000 + static_cast<qint64>(next() % 100000);
          }
        }
        const QByteArray date = QDate(2025, period, day).toString(Qt::ISODate).toLatin1();
        w.Row(period, ++no[period], date, code, line.debit * 10000, line.credit * 10000,
              line.bill.isEmpty() ? QByteArray() : line.bill, deptAlways || line.inDept ? dept : QByteArray(),
              key);
      }
    }
  });
}

}  // namespace bench
