// What the automatic clearing benchmarks share: a fresh account set with
// the caller's accounts and lines, the raw sqlite3 read of the open lines
// in the clearing's order (the baseline), the best of three clearing runs
// with the memory the first grew by, and the query plan of one account's
// read.
#pragma once

#include <sqlite3.h>

#include <QElapsedTimer>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "BenchLines.h"
#include "individual/GrClearAuto.h"
#include "outside/AccountSetBuilder.h"
#include "outside/DataPaths.h"
#include "outside/DbConnection.h"
#include "outside/EngineReporter.h"
#include "outside/LedgerEnv.h"
#include "outside/PasswordHash.h"
#include "outside/SysDb.h"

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

// Reads every account's open lines, every column; the milliseconds (best of
// three) and the rows read.
inline double RawClearRead(const QString& file, const ClearBench& b, qint64* rows) {
  sqlite3* db = nullptr;
  sqlite3_open(file.toUtf8().constData(), &db);
  double best = 1e30;
  for (int run = 0; run < 3; ++run) {
    QElapsedTimer t;
    t.start();
    qint64 n = 0, sum = 0;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, b.read, -1, &st, nullptr);
    const int cols = sqlite3_column_count(st);
    for (const QString& account : b.accounts) {
      const QByteArray code = account.toLatin1();
      sqlite3_bind_text(st, 1, code.constData(), -1, SQLITE_TRANSIENT);
      while (sqlite3_step(st) == SQLITE_ROW) {
        ++n;
        for (int c = 0; c < cols; ++c) sum += sqlite3_column_bytes(st, c);
        sum += sqlite3_column_int64(st, b.debitCol) - sqlite3_column_int64(st, b.debitCol + 1);
      }
      sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    best = std::min(best, t.nsecsElapsed() / 1e6);
    *rows = n + (sum == 42 ? 1 : 0);
  }
  sqlite3_close(db);
  return best;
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
  QTemporaryDir dir;
  qputenv("GL_DATA_DIR", dir.path().toUtf8());
  DbConnection sys;
  SysDb::OpenSystemDb(sys, DataPaths::SystemDbPath());
  sys.Execute(
      QStringLiteral(
          "INSERT INTO UA_User (cUser_Id, cUser_Name, cPassword, iAdmin) VALUES ('sup', '主管', ?, 0)"),
      {PasswordHash::Hash(QStringLiteral("bench-Secret-1"), 1000)});
  AccountSetSpec spec;
  spec.accId = b.accId;
  spec.name = b.name;
  spec.year = 2025;
  spec.codeScheme = QStringLiteral("4-2-2");
  spec.supervisorId = QStringLiteral("sup");
  AccountSetBuilder::Create(sys, spec);
  const QString connText = DataPaths::AccountDbConnText(spec.accId, spec.year);
  QString file;
  {
    DbConnection acc;
    acc.Open(connText);
    file = acc.FilePath();
    b.chart(acc);
  }
  b.fill(file);

  ClearResult r;
  r.baseline = RawClearRead(file, b, &r.lines);
  LedgerEnv env;
  env.Init(&sys, connText, spec.accId, spec.year, QStringLiteral("sup"), QDate(2025, 12, 15));
  SilentReporter silent;
  double best = 1e30;
  for (int run = 0; run < 3; ++run) {
    env.Conn().Execute(QStringLiteral("UPDATE GL_accvouch SET iflagperson = NULL"));
    PhasePeak peak;
    QElapsedTimer t;
    t.start();
    const GrClear::AutoResult res = b.run(env, silent);
    best = std::min(best, t.nsecsElapsed() / 1e6);
    if (run == 0) r.memKb = peak.GrowthKb();
    if (!res.complete) {
      std::fprintf(stderr, "clearing failed: %s\n", qPrintable(res.error));
      std::exit(1);
    }
  }
  r.clear = best;
  r.cleared = env.Conn()
                  .Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE iflagperson IS NOT NULL"))
                  .toLongLong();
  if (plan) PrintClearPlan(file, b);
  return r;
}

// The BENCH lines of a run, of its doubled run and of their ratio.
inline void PrintClearBench(const char* oneName, const ClearResult& one, const char* twoName, const ClearResult& two,
                            const char* doublingName) {
  for (const auto& [name, r] : {std::pair{oneName, one}, std::pair{twoName, two}}) {
    std::printf("lines %lld, cleared %lld, memory growth %ld KB\n", static_cast<long long>(r.lines),
                static_cast<long long>(r.cleared), r.memKb);
    std::printf("BENCH name=%s value=%.1f unit=ms baseline=%.1f ratio=%.2f\n", name, r.clear, r.baseline,
                r.clear / r.baseline);
  }
  std::printf("BENCH name=%s value=%.2f unit=x baseline=2.00 ratio=%.2f\n", doublingName, two.clear / one.clear,
              two.clear / one.clear / 2.0);
}

}  // namespace bench
