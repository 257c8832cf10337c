// Reads a million voucher lines from a PostgreSQL server through the database
// kit (forward-only recordset) and through a raw libpq loop over the same
// query, in the same run, and prints both times and their ratio.
//   bench_server_read <server text> [rows]
// The server text is "QPSQL:host=..;port=..;user=.." (no password: libpq
// takes it from PGPASSWORD or ~/.pgpass). The last line is for scripts:
// name, value, unit, baseline, ratio.
#include <libpq-fe.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "outside/AccSchema.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "KitReadLoop.h"

namespace {

const QString kQuery = QStringLiteral("SELECT * FROM GL_accvouch");

// The libpq form of a kit server text: "key=value" pairs, space separated.
QByteArray LibpqText(const QString& connText) {
  QString rest = connText.mid(connText.indexOf(QLatin1Char(':')) + 1);
  return rest.replace(QLatin1Char(';'), QLatin1Char(' ')).toUtf8();
}

// Fills GL_accvouch with `rows` lines on the server itself.
void Fill(DbConnection& conn, int rows) {
  conn.Execute(QStringLiteral(
                   "INSERT INTO GL_accvouch (iperiod, csign, isignseq, ino_id, inid, dbill_date, idoc, cbill, "
                   "cdigest, ccode, md, mc, md_f, mc_f, nd_s, nc_s, cdept_id, cperson_id, bvouchedit) "
                   "SELECT 1 + g % 12, '记', 1, g / 4 + 1, g % 4 + 1, DATE '2026-03-15', 1, 'bench', "
                   "'购买办公用品一批', '660201', 1234500 + g, 0, 0, 0, 1.5, 0, '0101', '001', g % 3 "
                   "FROM generate_series(0, %1) AS g")
                   .arg(rows - 1));
  conn.Execute(QStringLiteral("ANALYZE GL_accvouch"));
}

// Every value made into what a caller would use: numbers, text as QString.
double RawLoop(const QByteArray& conninfo, qint64* checksum) {
  QElapsedTimer t;
  t.start();
  PGconn* pg = PQconnectdb(conninfo.constData());
  if (PQstatus(pg) != CONNECTION_OK) {
    std::fprintf(stderr, "libpq: %s\n", PQerrorMessage(pg));
    std::exit(1);
  }
  // Row by row, as the kit's forward-only recordset streams them.
  PQsendQuery(pg, kQuery.toUtf8().constData());
  PQsetSingleRowMode(pg);
  qint64 sum = 0;
  while (PGresult* r = PQgetResult(pg)) {
    if (PQresultStatus(r) == PGRES_SINGLE_TUPLE) {
      const int cols = PQnfields(r);
      for (int c = 0; c < cols; ++c) {
        if (PQgetisnull(r, 0, c)) continue;
        const char* v = PQgetvalue(r, 0, c);
        switch (PQftype(r, c)) {
          case 20:  // int8
          case 21:  // int2
          case 23:  // int4
            sum += std::strtoll(v, nullptr, 10);
            break;
          case 701:  // float8
            sum += static_cast<qint64>(std::strtod(v, nullptr));
            break;
          default:
            sum += QString::fromUtf8(v, PQgetlength(r, 0, c)).size();
            break;
        }
      }
    }
    PQclear(r);
  }
  PQfinish(pg);
  *checksum = sum;
  return t.nsecsElapsed() / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_server_read <QPSQL:host=..;port=..;user=..> [rows]\n");
    return 2;
  }
  const QString server = QString::fromLocal8Bit(argv[1]);
  const int rows = argc > 2 ? std::atoi(argv[2]) : 1000000;
  const QString text = DbConnection::WithDatabase(server, QStringLiteral("glbench_read"));
  DbConnection::DropDatabase(text);
  DbConnection::CreateDatabase(text);
  qint64 rawSum = 0, kitSum = 0;
  double raw = 0, kit = 0;
  {
    DbConnection conn;
    conn.Open(text);
    AccSchema::CreateAccountDb(conn);
    Fill(conn, rows);
    // Each path twice, alternating, the better time of each: the first read
    // warms the server's cache for both.
    raw = RawLoop(LibpqText(text), &rawSum);
    kit = KitReadLoop(conn, kQuery, dbOpenForwardOnly, &kitSum);
    raw = std::min(raw, RawLoop(LibpqText(text), &rawSum));
    kit = std::min(kit, KitReadLoop(conn, kQuery, dbOpenForwardOnly, &kitSum));
  }
  DbConnection::DropDatabase(text);
  std::printf("rows %d\nraw libpq loop    %9.1f ms\nkit forward-only  %9.1f ms  ratio %.2f (goal: within 3)\n", rows,
              raw, kit, kit / raw);
  std::printf("checksums %s\n", rawSum == kitSum ? "equal" : "DIFFER");
  std::printf("BENCH name=server_read_lines value=%.1f unit=ms baseline=%.1f ratio=%.2f\n", kit, raw, kit / raw);
  return rawSum == kitSum ? 0 : 1;
}
