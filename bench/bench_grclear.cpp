// Automatic individual clearing of a year: 100,000 posted lines of 5,000
// persons in four individual current accounts (bill groups, equal-amount
// pairs, runs back to zero and lines that match nothing), every account
// locked, read once, cleared and its marks written in one transaction,
// against reading the same open lines sorted in the same order through a
// raw sqlite3 loop in the same run; then the same with the lines doubled,
// whose time should about double. Prints one line per measure a script can
// read, and the query plan of an account's read.
#include <sqlite3.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

#include "BenchLines.h"
#include "individual/GrClearAuto.h"
#include "outside/AccountSetBuilder.h"
#include "outside/DataPaths.h"
#include "outside/DbConnection.h"
#include "outside/EngineReporter.h"
#include "outside/LedgerEnv.h"
#include "outside/PasswordHash.h"
#include "outside/SysDb.h"

namespace {

constexpr int kAccounts = 4;
constexpr int kPersons = 5000;
constexpr int kDepts = 10;

const char* const kRead =
    "SELECT cdept_id, cperson_id, i_id, dbill_date, cn_id, md, mc, md_f, mc_f FROM GL_accvouch WHERE ccode = "
    "? AND "
    "ibook = 1 AND iflag IS NULL AND iflagperson IS NULL AND iperiod <= 12 AND cdept_id IS NOT NULL AND "
    "cperson_id "
    "IS NOT NULL ORDER BY cdept_id, cperson_id, dbill_date, i_id";

QString Account(int a) { return QStringLiteral("1221%1").arg(a + 1, 2, 10, QLatin1Char('0')); }

// `perPerson` lines for each person, spread over the accounts and the
// year: a bill group, an equal pair, a run of three back to zero, and the
// rest amounts that match nothing.
void FillLines(const QString& file, int perPerson) {
  sqlite3* db = nullptr;
  sqlite3_open(file.toUtf8().constData(), &db);
  bench::Exec(db, "BEGIN");
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(
      db,
      "INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, dbill_date, cdigest, "
      "ccode, md, mc, md_f, mc_f, cn_id, cdept_id, cperson_id) VALUES (1, ?, '记', 1, ?, 1, ?, '借款', "
      "?, ?, ?, 0, 0, ?, ?, ?)",
      -1, &st, nullptr);
  unsigned seed = 12345;
  const auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
  int no[13] = {};
  for (int p = 0; p < kPersons; ++p) {
    const QByteArray person = QByteArray::number(10000 + p);
    const QByteArray dept = QByteArray::number(10 + p % kDepts);
    const QByteArray code = Account(p % kAccounts).toLatin1();
    for (int k = 0; k < perPerson; ++k) {
      const int period = 1 + static_cast<int>(next() % 12);
      const int day = 1 + static_cast<int>(next() % 28);
      qint64 debit = 0, credit = 0;
      QByteArray bill;
      switch (k % 20) {
        case 0:
          debit = 500;
          bill = "B" + person + QByteArray::number(k);
          break;
        case 1:
          credit = 500;
          bill = "B" + person + QByteArray::number(k - 1);
          break;
        case 2:
          debit = 777;
          break;
        case 3:
          credit = 777;
          break;
        case 4:
          debit = 100;
          break;
        case 5:
          credit = 60;
          break;
        case 6:
          credit = 40;
          break;
        default:
          if (k % 2)
            debit = 1000 + static_cast<qint64>(next() % 100000);
          else
            credit = 1000 + static_cast<qint64>(next() % 100000);
      }
      const QByteArray date = QDate(2025, period, day).toString(Qt::ISODate).toLatin1();
      sqlite3_bind_int(st, 1, period);
      sqlite3_bind_int(st, 2, ++no[period]);
      sqlite3_bind_text(st, 3, date.constData(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(st, 4, code.constData(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_int64(st, 5, debit * 10000);
      sqlite3_bind_int64(st, 6, credit * 10000);
      if (bill.isEmpty())
        sqlite3_bind_null(st, 7);
      else
        sqlite3_bind_text(st, 7, bill.constData(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(st, 8, dept.constData(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(st, 9, person.constData(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(st) != SQLITE_DONE) {
        std::fprintf(stderr, "insert: %s\n", sqlite3_errmsg(db));
        std::exit(1);
      }
      sqlite3_reset(st);
    }
  }
  sqlite3_finalize(st);
  bench::Exec(db, "COMMIT");
  bench::Exec(db, "ANALYZE");
  sqlite3_close(db);
}

// Reads every account's open lines in the clearing's order, every column
// used; answers the milliseconds (best of three) and the rows read.
double RawRead(const QString& file, qint64* rows) {
  sqlite3* db = nullptr;
  sqlite3_open(file.toUtf8().constData(), &db);
  double best = 1e30;
  for (int run = 0; run < 3; ++run) {
    QElapsedTimer t;
    t.start();
    qint64 n = 0, sum = 0;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, kRead, -1, &st, nullptr);
    for (int a = 0; a < kAccounts; ++a) {
      const QByteArray code = Account(a).toLatin1();
      sqlite3_bind_text(st, 1, code.constData(), -1, SQLITE_TRANSIENT);
      while (sqlite3_step(st) == SQLITE_ROW) {
        ++n;
        for (int c = 0; c < 9; ++c) sum += sqlite3_column_bytes(st, c);
        sum += sqlite3_column_int64(st, 5) - sqlite3_column_int64(st, 6);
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

void PrintPlan(const QString& file) {
  sqlite3* db = nullptr;
  sqlite3_open(file.toUtf8().constData(), &db);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, (QByteArray("EXPLAIN QUERY PLAN ") + kRead).constData(), -1, &st, nullptr);
  sqlite3_bind_text(st, 1, "122101", -1, SQLITE_STATIC);
  std::printf("plan:");
  while (sqlite3_step(st) == SQLITE_ROW)
    std::printf(" [%s]", reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
  std::printf("\n");
  sqlite3_finalize(st);
  sqlite3_close(db);
}

struct Result {
  double clear = 0, baseline = 0;
  qint64 lines = 0, cleared = 0;
  long memKb = 0;
};

Result Measure(int perPerson, const QString& accId) {
  QTemporaryDir dir;
  qputenv("GL_DATA_DIR", dir.path().toUtf8());
  DbConnection sys;
  SysDb::OpenSystemDb(sys, DataPaths::SystemDbPath());
  sys.Execute(
      QStringLiteral(
          "INSERT INTO UA_User (cUser_Id, cUser_Name, cPassword, iAdmin) VALUES ('sup', '主管', ?, 0)"),
      {PasswordHash::Hash(QStringLiteral("bench-Secret-1"), 1000)});
  AccountSetSpec spec;
  spec.accId = accId;
  spec.name = QStringLiteral("两清基准");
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
    acc.Execute(QStringLiteral(
        "INSERT INTO code (ccode, ccode_name, cclass, igrade, bend) VALUES ('1221', '其他应收款', "
        "'资产', 1, 0)"));
    for (int a = 0; a < kAccounts; ++a)
      acc.Execute(
          QStringLiteral("INSERT INTO code (ccode, ccode_name, cclass, igrade, bend, bperson) VALUES (?, "
                         "'个人往来', '资产', 2, 1, 1)"),
          {Account(a)});
  }
  FillLines(file, perPerson);

  Result r;
  r.baseline = RawRead(file, &r.lines);
  LedgerEnv env;
  env.Init(&sys, connText, spec.accId, spec.year, QStringLiteral("sup"), QDate(2025, 12, 15));
  SilentReporter silent;
  double best = 1e30;
  for (int run = 0; run < 3; ++run) {
    env.Conn().Execute(QStringLiteral("UPDATE GL_accvouch SET iflagperson = NULL"));
    bench::PhasePeak peak;
    QElapsedTimer t;
    t.start();
    const GrClear::AutoResult res =
        GrClear::AutoClear(env, GrClear::ClearScope::Individual(), GrClear::IndividualPasses(), 12, silent);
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
  if (perPerson == 20) PrintPlan(file);
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const Result one = Measure(20, QStringLiteral("951"));
  const Result two = Measure(40, QStringLiteral("952"));
  for (const auto& [name, r] : {std::pair{"grclear_auto_100k", one}, std::pair{"grclear_auto_200k", two}}) {
    std::printf("lines %lld, cleared %lld, memory growth %ld KB\n", static_cast<long long>(r.lines),
                static_cast<long long>(r.cleared), r.memKb);
    std::printf("BENCH name=%s value=%.1f unit=ms baseline=%.1f ratio=%.2f\n", name, r.clear, r.baseline,
                r.clear / r.baseline);
  }
  std::printf("BENCH name=grclear_auto_doubling value=%.2f unit=x baseline=2.00 ratio=%.2f\n",
              two.clear / one.clear, two.clear / one.clear / 2.0);
  return 0;
}
