// A typed filter (DbLike::ContainsSql) over a year's voucher digests against
// the same count of rows read by the plain case-folded test it replaced
// (lower(column) LIKE lower(?)), on SQLite or a PostgreSQL server.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "outside/DbConnection.h"
#include "outside/DbLike.h"

namespace {

// Takes a copy, so sorting leaves the caller's runs in order. An even count gives the upper middle
// value: four runs pick index 2, the third smallest.
double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

// `rows` digests as vouchers carry them: Chinese text, a few with Latin
// letters of either width.
void Fill(DbConnection& conn, int rows) {
  // On PostgreSQL lower() follows the column's collation; under "C" it folds only ASCII letters,
  // as SQLite's built-in lower() does.
  const QString type = conn.IsSqlite() ? QStringLiteral("TEXT") : QStringLiteral("TEXT COLLATE \"C\"");
  conn.Execute(QStringLiteral("CREATE TABLE lines (id INTEGER, cdigest %1)").arg(type));
  const QStringList digests = {QStringLiteral("购买办公用品一批"), QStringLiteral("支付ABC公司货款"),
                               QStringLiteral("收到ＡＢ公司投资款"), QStringLiteral("报销差旅费"),
                               QStringLiteral("计提本月工资及社保")};
  QList<QVariantList> batch;
  DbTransaction t(conn);
  for (int i = 0; i < rows; ++i) {
    batch << QVariantList{i, digests[i % digests.size()] + QString::number(i % 97)};
    // The second test flushes the last, short batch: 12,000 rows go in as 5000, 5000 and 2000.
    if (batch.size() == 5000 || i == rows - 1) {
      conn.InsertRows(QStringLiteral("lines"), QStringLiteral("id, cdigest"), batch);
      batch.clear();
    }
  }
  t.Commit();
  // Gives PostgreSQL's planner statistics for the newly filled table before anything is timed.
  if (!conn.IsSqlite()) conn.Execute(QStringLiteral("ANALYZE lines"));
}

// `where` is joined into the SQL text, so it must come from code; only `value` is bound. COUNT(*)
// returns a single row, which keeps the fetching of rows out of the time.
double Count(DbConnection& conn, const QString& where, const QVariant& value, qint64* found) {
  QElapsedTimer timer;
  timer.start();
  *found = conn.Scalar(QStringLiteral("SELECT COUNT(*) FROM lines WHERE ") + where, {value}).toLongLong();
  return timer.nsecsElapsed() / 1e6;
}

}  // namespace

// bench_typed_filter [rows] [rounds] [server text]
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int rows = argc > 1 ? std::atoi(argv[1]) : 1000000;
  const int rounds = std::max(1, argc > 2 ? std::atoi(argv[2]) : 5);
  const QString server = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
  QTemporaryDir dir;
  DbConnection conn;
  QString db;
  if (server.isEmpty()) {
    conn.Open(QStringLiteral("QSQLITE:") + dir.filePath(QStringLiteral("bench.sqlite")));
  } else {
    db = DbConnection::WithDatabase(server, QStringLiteral("bench_typed_filter"));
    // An interrupted run never reaches the drop at the end, so its database is cleared here. Any
    // database of this name on the server is lost.
    DbConnection::DropDatabase(db);
    DbConnection::CreateDatabase(db);
    conn.Open(db);
  }
  Fill(conn, rows);
  const QString before = QStringLiteral("lower(cdigest) LIKE lower(?)") + QLatin1String(DbLike::kEscapeSql);
  std::printf("%s, %d rows, medians of %d alternating rounds\n", server.isEmpty() ? "SQLite" : "server", rows,
              rounds);
  // "ab公司" stands in no digest letter for letter: one has a C before 公司, the other full-width
  // letters. The two conditions may therefore count different rows, and both counts are printed.
  for (const char* typed : {"ab公司", "差旅", "ＡＢ"}) {
    const QString t = QString::fromUtf8(typed);
    std::vector<double> b, a;
    qint64 nb = 0, na = 0;
    Count(conn, DbLike::ContainsSql(QStringLiteral("cdigest"), t), DbLike::ContainsPattern(t),
          &na);  // into the cache
    // Alternating spreads any drift in the machine's speed over both sides.
    for (int r = 0; r < rounds; ++r) {
      b.push_back(Count(conn, before, DbLike::ContainsPattern(t), &nb));
      a.push_back(
          Count(conn, DbLike::ContainsSql(QStringLiteral("cdigest"), t), DbLike::ContainsPattern(t), &na));
    }
    std::printf("[%s] lower() LIKE %8.1f ms (%lld rows)  ContainsSql %8.1f ms (%lld rows)  ratio %.2f\n",
                typed, median(b), static_cast<long long>(nb), median(a), static_cast<long long>(na),
                median(a) / median(b));
  }
  // PostgreSQL refuses to drop a database that still has connections, so the close comes first.
  conn.Close();
  if (!db.isEmpty()) DbConnection::DropDatabase(db);
  return 0;
}
