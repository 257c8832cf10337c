// Database kit: one connection to an account-set, system or work database.
// All SQL of the program goes through it; values always travel as bound
// parameters, and identifiers made from data pass CheckIdentifier first.
#pragma once

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <stdexcept>

class DbRecordset;
struct sqlite3;
struct sqlite3_stmt;

// Raised by every failing database operation: the engine's number and text,
// and the statement that failed (values are never part of it: they are bound).
class DbError : public std::runtime_error {
 public:
  DbError(int number, const QString& text, const QString& sql = {});
  int Number() const { return number_; }
  const QString& Text() const { return text_; }
  const QString& Sql() const { return sql_; }

 private:
  int number_;
  QString text_;
  QString sql_;
};

// Recordset open options, numbered as the kit's callers pass them.
enum DbOpenOption : int {
  dbOpenDynaset = 2,      // updatable: AddNew/Edit/Update/Delete on a single-table query
  dbOpenSnapshot = 4,     // read-only, scrollable, exact RecordCount
  dbOpenForwardOnly = 8,  // read-only, streamed row by row, no MovePrevious/MoveLast
};

class DbConnection {
 public:
  DbConnection();
  ~DbConnection();
  DbConnection(const DbConnection&) = delete;
  DbConnection& operator=(const DbConnection&) = delete;

  // Connection text: "QSQLITE:<file>" or "QPSQL:host=..;port=..;dbname=..;user=..".
  // A text without an engine prefix is a SQLite file path. The password of a
  // server connection comes from the environment (PGPASSWORD), never from the
  // text, so that Name() can be shown or stored safely.
  // Throws DbError when the database cannot be opened.
  void Open(const QString& connText);
  void Close();
  bool IsOpen() const;
  // 1 when open, 0 when closed (the underlying connection's state).
  int State() const { return IsOpen() ? 1 : 0; }
  // The connection text given to Open.
  const QString& Name() const { return name_; }
  // "QSQLITE" or "QPSQL".
  const QString& Engine() const { return engine_; }
  bool IsSqlite() const { return engine_ == QLatin1String("QSQLITE"); }
  // The file of a SQLite connection, empty otherwise.
  QString FilePath() const;

  // Runs one statement with its values bound to the "?" placeholders in
  // order; answers the number of rows changed. Throws DbError on failure.
  int Execute(const QString& sql, const QVariantList& params = {});
  // Runs a script of statements separated by ";" (no values, no ";" inside
  // texts); used for schema creation only.
  void ExecuteScript(const QString& script);
  // First column of the first row, or a null QVariant when there is no row.
  QVariant Scalar(const QString& sql, const QVariantList& params = {});
  // Same, but answers whether a row exists.
  bool Exists(const QString& sql, const QVariantList& params = {});

  // Opens a recordset on its first row. sqlOrTable is a SELECT statement or a
  // bare table name (checked as an identifier). Throws DbError on failure.
  std::unique_ptr<DbRecordset> OpenRecordset(const QString& sqlOrTable, int options = dbOpenSnapshot,
                                             const QVariantList& params = {});
  // Rows of `table` whose index columns equal `keys` (in index column order).
  // flag and type are kept for callers' sake; only "=" is supported as op.
  std::unique_ptr<DbRecordset> Seek(const QString& table, const QString& indexName, int flag, int type,
                                    const QString& op, const QVariantList& keys);

  // One transaction per connection; nesting is refused.
  void BeginTrans();
  void CommitTrans();
  void RollbackTrans();
  bool InTransaction() const { return inTrans_; }

  // Schema questions, answered by the engine's catalogue.
  bool TableExists(const QString& table);
  bool ColumnExists(const QString& table, const QString& column);
  QStringList IndexColumns(const QString& table, const QString& indexName);
  QStringList Tables();

  // Checked name of a work table ("tempdb" table of the suite). Create it with
  // "CREATE TEMP TABLE <name> (...)": it lives on this connection only, so
  // each station's work tables stay its own, on SQLite and PostgreSQL alike.
  QString TempTable(const QString& name) const;

  // The underlying Qt connection (for models and tests).
  QSqlDatabase Database() const;

  // Throws DbError unless `id` is a non-empty run of [A-Za-z0-9_]; answers it.
  static QString CheckIdentifier(const QString& id);

 private:
  // A prepared statement of this SQLite connection, kept for reuse.
  sqlite3_stmt* cachedStatement(const QString& sql);
  void clearStatementCache();

  QString connName_;
  QString name_;
  QString engine_;
  bool inTrans_ = false;
  sqlite3* sqlite_ = nullptr;  // engine handle of a SQLite connection
  QHash<QString, sqlite3_stmt*> stmtCache_;
};

// Rolls the transaction back on scope exit unless Commit() was called.
class DbTransaction {
 public:
  explicit DbTransaction(DbConnection& conn);
  ~DbTransaction();
  void Commit();
  DbTransaction(const DbTransaction&) = delete;
  DbTransaction& operator=(const DbTransaction&) = delete;

 private:
  DbConnection& conn_;
  bool done_ = false;
};
