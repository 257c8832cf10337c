// Reads a million voucher lines through the database kit (snapshot and
// forward-only recordsets) and through a raw sqlite3 loop in the same run,
// and prints the times, their ratio and the memory each path needed; the
// last lines are for scripts: name, value, unit, baseline, ratio.
#include <sqlite3.h>
#include <sys/resource.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "outside/AccSchema.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "KitReadLoop.h"

namespace {
long peakRssKb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

// Fills GL_accvouch with `rows` lines through one prepared statement.
void fill(const QString& file, int rows, const TableDef& def) {
  sqlite3* db = nullptr;
  sqlite3_open(file.toUtf8().constData(), &db);
  QStringList names, marks;
  for (const ColumnDef& c : def.columns) {
    if (c.autoKey) continue;
    names << c.name;
    marks << QStringLiteral("?");
  }
  const QByteArray sql =
      QStringLiteral("INSERT INTO GL_accvouch (%1) VALUES (%2)").arg(names.join(','), marks.join(',')).toUtf8();
  sqlite3_stmt* st = nullptr;
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "prepare failed: %s\n", sqlite3_errmsg(db));
    std::exit(1);
  }
  for (int r = 0; r < rows; ++r) {
    int k = 1;
    for (const ColumnDef& c : def.columns) {
      if (c.autoKey) continue;
      const QString n = c.name.toLower();
      if (n == QLatin1String("iperiod")) sqlite3_bind_int(st, k, 1 + r % 12);
      else if (n == QLatin1String("ino_id")) sqlite3_bind_int(st, k, r / 4 + 1);
      else if (n == QLatin1String("inid")) sqlite3_bind_int(st, k, r % 4 + 1);
      else if (n == QLatin1String("csign")) sqlite3_bind_text(st, k, "记", -1, SQLITE_STATIC);
      else if (c.type == ColType::Money) sqlite3_bind_int64(st, k, 1234500 + r);
      else if (c.type == ColType::Integer || c.type == ColType::Flag) sqlite3_bind_int(st, k, r % 3);
      else if (c.type == ColType::Real) sqlite3_bind_double(st, k, 1.5);
      else if (c.type == ColType::Date) sqlite3_bind_text(st, k, "2026-03-15", -1, SQLITE_STATIC);
      else if (n == QLatin1String("cdigest")) sqlite3_bind_text(st, k, "购买办公用品一批", -1, SQLITE_STATIC);
      else if (n == QLatin1String("ccode")) sqlite3_bind_text(st, k, "660201", -1, SQLITE_STATIC);
      else sqlite3_bind_null(st, k);
      ++k;
    }
    sqlite3_step(st);
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

double rawLoop(const QString& file, qint64* checksum) {
  QElapsedTimer t;
  t.start();
  sqlite3* db = nullptr;
  sqlite3_open(file.toUtf8().constData(), &db);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "SELECT * FROM GL_accvouch", -1, &st, nullptr);
  qint64 sum = 0;
  const int cols = sqlite3_column_count(st);
  while (sqlite3_step(st) == SQLITE_ROW) {
    for (int c = 0; c < cols; ++c) {
      switch (sqlite3_column_type(st, c)) {
        case SQLITE_INTEGER: sum += sqlite3_column_int64(st, c); break;
        case SQLITE_FLOAT: sum += static_cast<qint64>(sqlite3_column_double(st, c)); break;
        case SQLITE_TEXT: {
          // Make a text value, as any caller of the rows would.
          const QString s = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                              sqlite3_column_bytes(st, c));
          sum += s.size();
          break;
        }
        default: break;
      }
    }
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  *checksum = sum;
  return t.nsecsElapsed() / 1e6;
}

// Bytes the table's rows take in the file (its own pages, not its indexes).
qint64 tableBytes(const QString& file) {
  sqlite3* db = nullptr;
  sqlite3_open(file.toUtf8().constData(), &db);
  sqlite3_stmt* st = nullptr;
  qint64 bytes = -1;
  if (sqlite3_prepare_v2(db, "SELECT SUM(pgsize) FROM dbstat WHERE name = 'GL_accvouch'", -1, &st, nullptr) ==
          SQLITE_OK &&
      sqlite3_step(st) == SQLITE_ROW)
    bytes = sqlite3_column_int64(st, 0);
  sqlite3_finalize(st);
  sqlite3_close(db);
  return bytes;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

// bench_dbkit [rows] [rounds]
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int rows = argc > 1 ? std::atoi(argv[1]) : 1000000;
  const int rounds = std::max(1, argc > 2 ? std::atoi(argv[2]) : 3);
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("bench.sqlite"));
  {
    DbConnection conn;
    conn.Open(QStringLiteral("QSQLITE:") + file);
    AccSchema::CreateAccountDb(conn);
  }
  const auto tables = AccSchema::Tables();
  fill(file, rows, *AccSchema::FindTable(tables, QStringLiteral("GL_accvouch")));

  // One untimed read brings the table into the page cache; then the three
  // paths take turns in every round, so each meets the cache and the
  // machine's load of the same moments. Medians of the rounds.
  qint64 rawSum = 0, fwdSum = 0, snapSum = 0;
  rawLoop(file, &rawSum);
  DbConnection conn;
  conn.Open(QStringLiteral("QSQLITE:") + file);
  const QString sql = QStringLiteral("SELECT * FROM GL_accvouch");
  std::vector<double> raw, fwd, snap;
  long fwdPeakKb = 0, snapPeakKb = 0;
  size_t buffered = 0;
  bool equal = true;
  for (int r = 0; r < rounds; ++r) {
    raw.push_back(rawLoop(file, &rawSum));
    const long beforeFwd = peakRssKb();
    fwd.push_back(KitReadLoop(conn, sql, dbOpenForwardOnly, &fwdSum));
    const long beforeSnap = peakRssKb();
    snap.push_back(KitReadLoop(conn, sql, dbOpenSnapshot, &snapSum, &buffered));
    if (r == 0) {
      // The process's peak only rises: the first round shows what each read added.
      fwdPeakKb = beforeSnap - beforeFwd;
      snapPeakKb = peakRssKb() - beforeSnap;
    }
    equal = equal && rawSum == fwdSum && fwdSum == snapSum;
  }
  const double rawMs = median(raw), fwdMs = median(fwd), snapMs = median(snap);
  const qint64 onDisk = tableBytes(file);

  std::printf("rows %d, medians of %d alternating rounds\n", rows, rounds);
  std::printf("raw sqlite3 loop      %9.1f ms\n", rawMs);
  std::printf("kit forward-only      %9.1f ms  ratio %.2f (goal: within 1.5)  peak +%ld KiB\n", fwdMs, fwdMs / rawMs,
              fwdPeakKb);
  std::printf("kit snapshot          %9.1f ms  ratio %.2f (goal: within 2)  peak +%ld KiB (goal: under 600 MB)\n",
              snapMs, snapMs / rawMs, snapPeakKb);
  std::printf("snapshot rows held in %.1f MB, %.0f bytes a row; the table's pages on disk %.1f MB (%.2fx)\n",
              buffered / 1048576.0, rows ? double(buffered) / rows : 0.0, onDisk / 1048576.0,
              onDisk > 0 ? double(buffered) / onDisk : 0.0);
  std::printf("checksums %s\n", equal ? "equal" : "DIFFER");
  std::printf("BENCH name=dbkit_forward_only value=%.1f unit=ms baseline=%.1f ratio=%.2f\n", fwdMs, rawMs,
              fwdMs / rawMs);
  std::printf("BENCH name=dbkit_snapshot value=%.1f unit=ms baseline=%.1f ratio=%.2f\n", snapMs, rawMs,
              snapMs / rawMs);
  std::printf("BENCH name=dbkit_snapshot_peak value=%.1f unit=MB baseline=%.1f ratio=%.2f\n", snapPeakKb / 1024.0,
              onDisk / 1048576.0, onDisk > 0 ? snapPeakKb * 1024.0 / onDisk : 0.0);
  return equal ? 0 : 1;
}
