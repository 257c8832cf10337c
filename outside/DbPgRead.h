// Database kit: streaming the rows of a query straight from a PostgreSQL
// connection (the one Qt's driver opened), one value conversion per cell, for
// forward-only recordsets of many rows.
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

class QSqlDriver;
struct pg_conn;
struct pg_result;

namespace DbPgRead {

// The libpq handle of an open server connection, or nullptr.
pg_conn* Handle(const QSqlDatabase& db);

// Sends the server's notices and warnings on `conn` (a warning that it
// shuts down, a trigger's RAISE WARNING) to the program's log: libpq would
// print them on standard error, beside what the program tells its user.
void LogNotices(pg_conn* conn);

// Whether the link of the server connection `driver` drives is down (the
// server ended the session, the network dropped it): Qt's driver closed
// itself, or libpq holds the connection bad. It stays down until the
// connection is opened again.
bool LinkDown(const QSqlDriver* driver);

// Runs one statement that answers no rows ("?" placeholders) with `params`
// sent beside its text, not formatted into it: for statements of many
// values, which the driver would format into the text one by one and the
// server parse again. Answers the number of rows changed. Throws DbError.
int Execute(pg_conn* conn, const QString& sql, const QVariantList& params);

// One query's rows, read one at a time; the connection is busy with it
// until Next() answers false (or Discard() ran).
class Stream {
 public:
  // How values are given: every whole number as qlonglong and a NULL as an
  // empty QVariant (Plain, for forward-only reads), or with the types Qt's
  // server driver gives (AsDriver: int for 2- and 4-byte numbers, bool, a
  // NULL typed like its column), so that a buffered read answers as it did
  // when it went through the driver.
  enum class Values { Plain, AsDriver };
  // Sends `sql` ("?" placeholders) with `params`; reads the first result so
  // that the columns are known. Throws DbError.
  Stream(pg_conn* conn, const QString& sql, const QVariantList& params, Values mode = Values::Plain);
  ~Stream();
  Stream(const Stream&) = delete;
  Stream& operator=(const Stream&) = delete;

  const QStringList& Names() const { return names_; }
  // Per column: 1 integer, 2 double, 3 date, 0 text and anything else.
  const std::vector<int>& Kinds() const { return kinds_; }
  // Per column: the QMetaType id the driver would give its values.
  const std::vector<int>& MetaTypes() const { return metaTypes_; }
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
  std::vector<int> metaTypes_;
  bool asDriver_ = false;
  bool done_ = false;
};

}  // namespace DbPgRead
