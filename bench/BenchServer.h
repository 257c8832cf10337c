// What the benches that also run on a PostgreSQL server share: the year
// written either way, and the floor of a keyed book read through the kit.
#pragma once

#include <QString>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "BenchKeyed.h"
#include "BenchLines.h"
#include "KitReadLoop.h"
#include "outside/AccSchema.h"
#include "outside/DbConnection.h"

namespace bench {

// The bench's year: posted month by month in `file` (PostedYear), or, with
// a server text, in a new database `database` of that server, the chart
// written and `serverYear` writing the year as posted. Answers the text
// the book's connections open, empty when posting refused a month.
inline QString OpenYear(DbConnection& conn, const QString& file, const QString& server, const char* database,
                        const std::function<void(DbConnection&)>& chart,
                        const std::function<void(const QString& file, int period)>& month,
                        const std::function<void(DbConnection&)>& serverYear) {
  if (server.isEmpty()) return PostedYear(conn, file, chart, month) ? file : QString();
  const QString db = DbConnection::WithDatabase(server, QString::fromLatin1(database));
  DbConnection::DropDatabase(db);
  DbConnection::CreateDatabase(db);
  conn.Open(db);
  AccSchema::CreateAccountDb(conn);
  chart(conn);
  AddChartExtra(conn);
  serverYear(conn);
  return db;
}

// The month generator's 40,000 two-line vouchers of each month of the
// year, written as posted by the server itself (on its end accounts of
// 1001 to 1040, a debit and its credit).
inline void InsertServerGeneratorLines(DbConnection& conn) {
  conn.Execute(QStringLiteral(
      "INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, dbill_date, cbill, ccheck, "
      "cdigest, "
      "ccode, md, mc, md_f, mc_f, nd_s, nc_s) SELECT 1, p, '记', 1, v, l, make_date(2026, p, 1 + v % 28), "
      "'maker', "
      "'checker', 'digest', CAST(1001 + (v * 7 + l) % 40 AS TEXT) || lpad(CAST(1 + (v + l) % 10 AS TEXT), 2, "
      "'0'), "
      "CASE WHEN l = 1 THEN (1 + (v * 7919) % 100000) * 100 ELSE 0 END, CASE WHEN l = 1 THEN 0 ELSE (1 + (v "
      "* "
      "7919) % 100000) * 100 END, 0, 0, 0, 0 FROM generate_series(1, 12) p, generate_series(1, 40000) v, "
      "generate_series(1, 2) l"));
}

// The floor of a keyed detail book on a server: its lines (the line columns
// and `where`) and its ledgers' openings (`openSql`) read through the kit,
// as KeyedFloor reads them raw from a file.
class KitFloor {
 public:
  KitFloor(DbConnection& conn, const QString& where, QString openSql)
      : conn_(conn), lines_(QString::fromLatin1(kLineColumns) + where), open_(std::move(openSql)) {}
  double Run() {
    qint64 sum = 0;
    const double lines = KitReadLoop(conn_, lines_, dbOpenForwardOnly, &sum);
    const double open = KitReadLoop(conn_, open_, dbOpenForwardOnly, &sum);
    if (rows == 0)
      rows = conn_.Scalar(QStringLiteral("SELECT COUNT(*) FROM (") + lines_ + QStringLiteral(") f"))
                 .toLongLong();
    linesBest = std::min(linesBest, lines);
    openBest = std::min(openBest, open);
    return lines + open;
  }
  void Print() const {
    std::printf("the floor through the kit: the lines' read %.2f ms and the openings' grouped read %.2f ms\n",
                linesBest, openBest);
  }
  qint64 rows = 0;
  double linesBest = 1e30, openBest = 1e30;

 private:
  DbConnection& conn_;
  QString lines_, open_;
};

}  // namespace bench
