// Database kit: streaming the rows of a query straight from a PostgreSQL
// connection (the one Qt's driver opened), one value conversion per cell, for
// forward-only recordsets of many rows.
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

struct pg_conn;
struct pg_result;

namespace DbPgRead {

// The libpq handle of an open server connection, or nullptr.
pg_conn* Handle(const QSqlDatabase& db);

// One query's rows, read one at a time; the connection is busy with it
// until Next() answers false (or Discard() ran).
class Stream {
 public:
  // Sends `sql` ("?" placeholders) with `params`; reads the first result so
  // that the columns are known. Throws DbError.
  Stream(pg_conn* conn, const QString& sql, const QVariantList& params);
  ~Stream();
  Stream(const Stream&) = delete;
  Stream& operator=(const Stream&) = delete;

  const QStringList& Names() const { return names_; }
  // Per column: 1 integer, 2 double, 3 date, 0 text and anything else.
  const std::vector<int>& Kinds() const { return kinds_; }
  // Reads the next row into `row` (one value per column); false at the end.
  bool Next(std::vector<QVariant>& row);
  // Reads and drops what is left, so that the connection is free again.
  void Discard();
  bool Done() const { return done_; }

 private:
  void fail(pg_result* r);
  pg_conn* conn_;
  QString sql_;
  pg_result* pending_ = nullptr;  // a row read ahead (the first one)
  QStringList names_;
  std::vector<unsigned> oids_;
  std::vector<int> kinds_;
  bool done_ = false;
};

}  // namespace DbPgRead
