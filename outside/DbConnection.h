// Database kit: one connection to an account-set, system or work database.
// All SQL of the program goes through it; values always travel as bound
// parameters, and identifiers made from data pass CheckIdentifier first.
#pragma once

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <stdexcept>

class DbRecordset;
namespace DbSqliteRead {
struct BusyWait;
}
struct sqlite3;
struct sqlite3_stmt;

// Raised by every failing database operation: the engine's number, the
// words the user reads, the engine's own text, and the statement that
// failed (values are never part of it: they are bound).
class DbError : public std::runtime_error {
 public:
  // A refusal in the program's own words: `text` is what the user reads
  // (and what the log keeps).
  DbError(int number, const QString& text, const QString& sql = {}, const QString& state = {});
  // A failure the engine reported in its own text: the user reads the
  // kit's Chinese words for what happened and what to do (DbFailures.h,
  // DbEngineWords), the log the engine's text.
  static DbError FromEngine(int number, const QString& engineText, const QString& sql = {},
                            const QString& state = {});
  int Number() const { return number_; }
  // What the user reads, never the engine's English text.
  const QString& Text() const { return text_; }
  // The engine's own text, for the log and for telling failures apart; the
  // program's words for its own refusals.
  const QString& EngineText() const { return engineText_; }
  const QString& Sql() const { return sql_; }
  // The server's five-character SQLSTATE ("40001"), empty on SQLite.
  const QString& State() const { return state_; }
  // A conflict with another station's transaction (serialization failure,
  // deadlock, busy database): running the transaction again may succeed.
  bool IsRetryable() const;

 private:
  DbError(int number, const QString& text, const QString& engineText, const QString& sql,
          const QString& state);
  int number_;
  QString text_;
  QString engineText_;
  QString sql_;
  QString state_;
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

  // Connection text: "QSQLITE:<file>" or "QPSQL:host=..;port=..;dbname=..;user=..",
  // where a server text may also name "sslmode", "service", "sslrootcert" and
  // "connect_timeout". A text without an engine prefix is a SQLite file path.
  // The password of a server connection never appears in the text (one that
  // names it is refused): libpq finds it by its own means (PGPASSWORD,
  // ~/.pgpass, a service file), so that Name() can be shown or stored safely.
  // Throws DbError when the database cannot be opened.
  void Open(const QString& connText);
  // Makes the database of `connText` exist: a SQLite file is made by opening
  // it; a server database is created (UTF-8, byte-wise default order) through
  // the server's maintenance database when absent. Throws DbError.
  static void CreateDatabase(const QString& connText);
  // Whether the database of `connText` exists (a SQLite file, or a server
  // database); throws DbError when the server cannot be reached.
  static bool DatabaseExists(const QString& connText);
  // Drops a server database (every connection to it must be closed); a SQLite
  // connection text removes the file. Used by the admin tool and tests.
  static void DropDatabase(const QString& connText);
  // The server text of `connText` with its "dbname" replaced by `dbName`
  // (checked as an identifier); for SQLite, `dbName` is the file path.
  static QString WithDatabase(const QString& connText, const QString& dbName);
  // Opens an existing database for reading only: every statement that would
  // change it fails with DbError (on a server every transaction of the
  // session is read-only). A missing database is refused, never made.
  void OpenReadOnly(const QString& connText);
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
  // Inserts `rows` (each the values of `columns`, a comma-separated list, in
  // order). On the server in as few statements as its bound-value limit
  // allows: one round trip for a voucher's lines instead of one a line; on
  // SQLite, which has no round trip to save, one cached one-row statement a
  // row. Answers the number of rows inserted. Throws DbError.
  int InsertRows(const QString& table, const QString& columns, const QList<QVariantList>& rows);
  // Runs a script of statements separated by ";" (no values, no ";" inside
  // texts); used for schema creation only.
  void ExecuteScript(const QString& script);
  // First column of the first row, or a null QVariant when there is no row.
  QVariant Scalar(const QString& sql, const QVariantList& params = {});
  // Same, but answers whether a row exists.
  bool Exists(const QString& sql, const QVariantList& params = {});

  // Rows of `table` whose `keys` equal those of a row of the work table
  // `list` get `set` (assignments to plain columns, its values bound in
  // order); answers the number changed. Each engine gets the form its
  // planner handles best: the file engine gathers the row ids through the
  // list first (its joined update walks the whole table), the server joins
  // the list in the update. `id` names `table`'s row id column. `within`,
  // when given, is a further condition on `table`'s columns (qualified by
  // its name, its values bound after the set's): one the list implies but
  // the server's planner cannot see, such as the one month all listed rows
  // lie in, lets it read that month through an index instead of the table.
  int UpdateListed(const QString& table, const QString& id, const QString& set, const QString& list,
                   const QStringList& keys, const QVariantList& params = {}, const QString& within = {});
  // Runs one statement that joins a large table with a work table on a key
  // of several expressions. The server cannot tell how many rows a key of
  // expressions matches and would sort both sides to merge them (spilling a
  // year's balance rows to disk); for this statement it hashes the work
  // table instead. The file engine plans its index seeks as always.
  int ExecuteHashJoined(const QString& sql, const QVariantList& params = {});
  // The server plans a join with a work table by the rows it holds, which
  // it knows only once the table is analysed; the file engine does well
  // without, so there this does nothing. `columns`, when given, are the
  // only ones whose values the statements after it join or filter on: the
  // others are not sampled (the row count is learnt either way).
  void AnalyzeWorkTable(const QString& table, const QStringList& columns = {});
  // The planner's statistics of `tables`, which the program has just
  // written in bulk (an import, a new set or year), taken at once: on the
  // server the next statements would otherwise be planned on the table as
  // autovacuum last saw it (or saw it while the write was still open),
  // which can be a few rows of a table that now holds 100,000. SQLite keeps
  // statistics only where someone analysed the file (the program never
  // does): those are brought up to date, none are made.
  void AnalyzeTables(const QStringList& tables);

  // Opens a recordset on its first row. sqlOrTable is a SELECT statement or a
  // bare table name (checked as an identifier). Throws DbError on failure.
  std::unique_ptr<DbRecordset> OpenRecordset(const QString& sqlOrTable, int options = dbOpenSnapshot,
                                             const QVariantList& params = {});
  // Rows of `table` whose index columns equal `keys` (in index column order).
  // flag and type are kept for callers' sake; only "=" is supported as op.
  std::unique_ptr<DbRecordset> Seek(const QString& table, const QString& indexName, int flag, int type,
                                    const QString& op, const QVariantList& keys);

  // Runs `body` in a transaction and commits it. When it fails because of
  // another station's transaction (DbError::IsRetryable), it is rolled back
  // and run again, at most `attempts` times in all; then the last error is
  // thrown. `body` must be safe to run again (no effects outside the database).
  void RunTransaction(const std::function<void()>& body, int attempts = 5);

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

  // Ownership of rows by a live session. SessionKey() is a number unique to
  // this connection's session while it lives: on a server it is held as a
  // session-level advisory lock, which the server itself lets go when the
  // station dies or its connection drops; on SQLite it is 0 (owners there
  // are told apart by host and process). OwnerGoneSql(column) is a condition
  // true for rows whose key column names a session that no longer lives
  // (never true on SQLite, and never for a key of 0 or NULL).
  qint64 SessionKey();
  QString OwnerGoneSql(const QString& keyColumn) const;

  // Inside a transaction: waits for, then holds until the transaction ends,
  // a lock on `name` that every station asking for the same name shares
  // (a transaction-level advisory lock on a server; SQLite's transactions
  // hold the whole database already). For read-then-write sequences whose
  // rows may not exist yet, so that no row lock can order them.
  void LockForTransaction(const QString& name);
  // " FOR UPDATE" on a server, empty on SQLite (whose write transaction
  // holds the database): appended to a SELECT whose rows the transaction
  // goes on to change on what it read.
  QString ForUpdate() const;

  // ORDER BY term sorting a name column by pinyin, on both engines.
  QString NameOrder(const QString& column) const;
  // SUM(expr) of money (integers of ten-thousandths) as an integer of the
  // column's own kind. A server sums BIGINT as NUMERIC, whose arithmetic
  // costs several times the integer's, and every work table and write made
  // from the sum would carry it on; the total is cast back there (one out
  // of range fails as it would when stored). SQLite sums integers as
  // integers (an overflow fails).
  QString MoneySum(const QString& expr) const;
  // An expression of money arithmetic (a + b - c of integers) whose result
  // is stored: SQLite turns a step past the int64 range into an approximate
  // REAL silently, which this refuses as an "integer overflow" (DbError),
  // as its SUM does; the server's BIGINT arithmetic refuses by itself.
  QString MoneyExact(const QString& expr) const;
  // Column type of an engine-numbered integer key of a work table.
  QString AutoKeyType() const;
  // Column types of a calendar date and of a date with its time: the
  // server's DATE and TIMESTAMP; on SQLite the ISO text its date functions
  // read ("2026-03-01", "2026-03-01 08:30:00"), the forms bound QDate and
  // QDateTime values take. Also for CAST of a bound value.
  QString DateType() const;
  QString DateTimeType() const;

  // Stored schema version of the database (0 when none was set).
  int UserVersion();
  void SetUserVersion(int version);

  // Checked name of a work table ("tempdb" table of the suite). Create it with
  // "CREATE TEMP TABLE <name> (...)": it lives on this connection only, so
  // each station's work tables stay its own, on SQLite and PostgreSQL alike.
  QString TempTable(const QString& name) const;

  // The underlying Qt connection (for models and tests).
  QSqlDatabase Database() const;

  // How many times a statement came while a server stream was still open,
  // so that the stream read its rest ahead into memory first (always 0 on
  // SQLite, whose reads run side by side): a read of many rows asks its
  // look-ups before it, not while its rows come.
  int StreamsReadAhead() const { return streamsReadAhead_; }
  // How many statements this connection has asked of its engine since it
  // opened (each Execute, Scalar, Exists and OpenRecordset counts one, and
  // so does a column's presence asked of a file): on a server each is a
  // round trip, on a file each new text a statement prepared.
  qint64 StatementsAsked() const { return statementsAsked_; }

  // How long a statement waits for another station's lock before it fails
  // as busy (DbIsBusy), the same on both engines: SQLite's busy timeout, the
  // server's lock_timeout. GL_LOCK_WAIT_MS (milliseconds) shortens it for
  // tests; read as each connection opens.
  static constexpr int kLockWaitMs = 15000;
  static int LockWaitMs();

  // Throws DbError unless `id` is a non-empty run of [A-Za-z0-9_]; answers it.
  static QString CheckIdentifier(const QString& id);

 private:
  // One of the kit's statements asked of this connection, while it lives: a
  // connection whose wait for a lock is being shown (DbLockWait) refuses
  // statements as busy; the wait's end is told when the outermost ends.
  class Asked {
   public:
    explicit Asked(const DbConnection& conn);
    ~Asked();
    Asked(const Asked&) = delete;
    Asked& operator=(const Asked&) = delete;
  };
  // Runs one server statement; on a connection opened on a watched thread
  // (DbLockWait), one that meets another session's lock is tried again in
  // steps, the watcher told between them, until the wait is spent (in a
  // transaction under a savepoint, so that a try given up leaves the
  // transaction as it was; released after it unless `release` is false,
  // for a statement still reading after it returns).
  void waitForLocks(const std::function<void()>& statement, bool release = true);
  // The statement of serverQuery, once.
  QSqlQuery& serverQueryOnce(const QString& sql, const QVariantList& params);
  // A prepared statement of this SQLite connection, kept for reuse.
  sqlite3_stmt* cachedStatement(const QString& sql);
  // Runs `sql` on a server connection and answers the query on its result
  // (kept prepared for the next run when it has values); throws DbError.
  QSqlQuery& serverQuery(const QString& sql, const QVariantList& params);
  // Another statement is about to run: a server stream still open reads
  // its rest ahead, so that it loses no row and the connection is free.
  void drainStream() const;
  friend class DbRecordset;
  void clearStatementCache();
  // The kept statement of a streamed read of `sql` (SQLite), lent to `rs`
  // until it gives it back; nullptr while another stream has it. Throws
  // DbError when the text does not prepare.
  sqlite3_stmt* borrowStream(const QString& sql, DbRecordset* rs);
  // A lent statement back, reset for the next read of its text; one the
  // connection no longer keeps is finalised.
  void returnStream(const QString& sql, sqlite3_stmt* st);
  // Lets every kept streamed statement go; a lent one is left to its
  // stream, which then finalises it itself.
  void clearStreamCache();

  QString connName_;
  QString name_;
  QString engine_;
  bool inTrans_ = false;
  qint64 sessionKey_ = 0;
  struct pg_conn* pg_ = nullptr;              // libpq handle of a server connection
  mutable DbRecordset* activeStream_ = nullptr;  // the server stream using the connection
  mutable int streamsReadAhead_ = 0;
  qint64 statementsAsked_ = 0;
  sqlite3* sqlite_ = nullptr;  // engine handle of a SQLite connection
  std::unique_ptr<DbSqliteRead::BusyWait> busyWait_;  // its busy handler's state
  int lockWaitMs_ = kLockWaitMs;
  bool stepLocks_ = false;  // a server connection waiting for locks in steps (DbLockWait)
  // The lock wait's savepoints taken in the open transaction, and how many
  // it takes at most (below the server's 64 cached subtransactions).
  int waitSavepoints_ = 0;
  static constexpr int kWaitSavepoints = 48;
  QHash<QString, sqlite3_stmt*> stmtCache_;
  // Streamed reads' statements by text: a book asks the same few reads
  // query after query, and preparing one costs as much as reading a
  // person's lines.
  struct KeptStream {
    sqlite3_stmt* st = nullptr;
    DbRecordset* borrower = nullptr;  // the stream reading it now
  };
  QHash<QString, KeptStream> streamCache_;
  QHash<QString, QString> rowsSql_;                     // InsertRows' texts by table, columns and row count
  QHash<QString, std::shared_ptr<QSqlQuery>> pgCache_;  // prepared server statements
  std::shared_ptr<QSqlQuery> plainQuery_;                // statements without values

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
