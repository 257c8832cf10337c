// Database kit: the rows of one query, navigable like the suite's recordset.
// A snapshot holds its rows once, in one flat buffer; a forward-only
// recordset streams them from the engine and holds none.
#pragma once

#include <QHash>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "outside/DbRecordsetRows.h"
#include "outside/Money.h"

namespace DbPgRead {
class Stream;
}

class DbConnection;
struct sqlite3;
struct sqlite3_stmt;

class DbRecordset {
 public:
  // Field type codes as callers test them (the date-time code is 135).
  enum FieldType : int { adInteger = 3, adDouble = 5, adBigInt = 20, adVarWChar = 202, adDBTimeStamp = 135 };

  ~DbRecordset();
  DbRecordset(const DbRecordset&) = delete;
  DbRecordset& operator=(const DbRecordset&) = delete;

  bool Eof() const;
  bool Bof() const;
  // Exact for snapshots and updatable recordsets; for a forward-only one the
  // rows read so far (exact after reaching the end).
  int RecordCount() const;
  int AbsolutePosition() const { return pos_; }
  void MoveFirst();
  void MoveNext();
  void MovePrevious();
  void MoveLast();
  void Move(int row);

  int FieldCount() const { return columns_; }
  const QStringList& FieldNames() const { return Names(); }
  QString FieldName(int i) const { return Names().value(i); }
  int FieldIndex(const QString& name) const;  // -1 when absent (case-insensitive)
  int FieldTypeOf(const QString& name) const;

  // Value of the current row; throws DbError for an unknown field or no row.
  QVariant Fields(const QString& name) const;
  QVariant Fields(int i) const;
  QVariant Collect(const QString& name) const { return Fields(name); }
  // Convenience readers: null reads as "" / 0.
  QString Text(const QString& name) const { return Fields(name).toString(); }
  qint64 Int(const QString& name) const { return Fields(name).toLongLong(); }
  double Dbl(const QString& name) const { return Fields(name).toDouble(); }
  bool IsNull(const QString& name) const { return Fields(name).isNull(); }
  Money Amount(const QString& name) const { return Money::FromDb(Fields(name)); }
  // The same by field number (FieldIndex once per query, these per row),
  // each the value Fields(i) converts to: a streamed SQLite read takes it
  // straight from the engine, with no QVariant between. Throws as Fields(i).
  QString Text(int i) const;
  qint64 Int(int i) const;
  double Dbl(int i) const;
  bool IsNull(int i) const;
  Money Amount(int i) const;
  // Text(i) into `text`, which keeps its characters (and the buffer it
  // shares) when it holds the same text already: a reader that keeps each
  // column's last value takes the texts that repeat from row to row (an
  // account, a voucher type, a maker) without making them again. Answers
  // whether `text` changed (another text, or NULL for a text or the other
  // way round).
  bool TextInto(int i, QString& text) const;

  // Editing (updatable recordsets over one table with a primary key or rowid).
  void AddNew();
  void Edit();
  void SetField(const QString& name, const QVariant& value);
  void Update();        // writes the pending new or edited row now
  void UpdateBatch();   // same as Update for this kit: each Update is written at once
  void CancelUpdate();
  void Delete();        // deletes the current row
  bool EditMode() const { return editMode_ != 0; }

  // Moves to the first row matching; NoMatch tells whether none did.
  void FindFirst(const QString& field, const QVariant& value);
  void FindFirst(const std::function<bool(const DbRecordset&)>& pred);
  void FindNext(const std::function<bool(const DbRecordset&)>& pred);
  bool NoMatch() const { return noMatch_; }

  void Close();

  // Memory held for the buffered rows (0 for a forward-only recordset).
  size_t BufferedBytes() const { return store_.Bytes(); }

  // Rows as clip text: fields separated by tabs, rows by CR.
  QString ClipText(bool withHeading) const;

 private:
  friend class DbConnection;
  DbRecordset() = default;
  void loadFromQuery(QSqlQuery& q, bool forwardOnly);
  // Takes a server stream whose first result is read (forward-only).
  void loadFromPg(std::unique_ptr<DbPgRead::Stream> stream);
  // Reads every row of a server stream (values as the driver gives them).
  void loadSnapshotFromPg(DbPgRead::Stream& stream);
  // Reads the rest of a server stream into a queue and frees the connection
  // for another statement; the recordset goes on from the queue.
  void bufferRest();
  void endPgStream();
  // Takes ownership of `st` (prepared and bound) and reads its rows.
  // `cached`: the statement belongs to the connection's cache and is reset,
  // not finalised, once the rows are read (buffered reads only).
  void loadFromSqlite(sqlite3_stmt* st, bool forwardOnly, bool cached = false);
  void fetchNextStreamed();
  // Lets the streamed statement go: back to the connection when borrowed
  // from it, else finalised.
  void releaseStatement();
  // The connection closes under a stream reading its kept statement, which
  // the connection finalises: the stream is at its end, holding nothing.
  void endSqliteStream();
  QVariant cell(int row, int col) const;
  // The columns' names and types, made on the first question of them.
  const QStringList& Names() const;
  // A streamed SQLite read names its columns when asked (most reads ask
  // their fields by number only): the statement's names and declared types
  // are kept as its bytes when it is let go before, so that a question
  // after the end still has them.
  void keepColumnsOf(sqlite3_stmt* st);
  // The statement whose current row holds field `i`, when the field is read
  // from it directly (a streamed SQLite read, no pending edit); else nullptr.
  sqlite3_stmt* direct(int i) const {
    return stmt_ && editMode_ == 0 && i >= 0 && i < columns_ && pos_ >= 0 && pos_ < rowCount_ ? stmt_
                                                                                              : nullptr;
  }

  // The value of field `i` of the current row of a forward-only server read
  // (no pending edit), in place; else nullptr. The typed readers take it
  // from there, not through a copy of it as Fields(i) gives it: a book reads
  // some thirty fields a line.
  const QVariant* streamed(int i) const {
    return forwardOnly_ && !stmt_ && editMode_ == 0 && !streamEnd_ && i >= 0 && i < static_cast<int>(current_.size()) &&
                   pos_ >= 0 && pos_ < rowCount_
               ? &current_[static_cast<size_t>(i)]
               : nullptr;
  }

  DbConnection* conn_ = nullptr;
  int columns_ = 0;
  // Empty until asked while `unnamed_` (keepColumnsOf); types_ likewise.
  mutable QStringList names_;
  mutable bool unnamed_ = false;
  // Each column's name and declared type, NUL-terminated, of a streamed
  // SQLite read let go before its columns were named.
  QByteArray keptColumns_;
  // Made from names_ on the first look-up by name (FieldIndex).
  mutable QHash<QString, int> index_;  // lower-case name -> column
  mutable QHash<QString, int> exact_;  // name as the result spells it -> column (no case folding per look-up)
  mutable std::vector<int> types_;
  // The buffered rows; an updatable recordset keeps each row's key as its
  // first cell (keyCells_ is then 1).
  DbRowStore store_;
  int keyCells_ = 0;
  int rowCount_ = 0;
  int pos_ = 0;                 // 0-based; == rowCount_ is EOF, -1 is BOF
  bool forwardOnly_ = false;
  bool streamEnd_ = false;
  std::unique_ptr<QSqlQuery> stream_;
  sqlite3* sqlite_ = nullptr;       // engine handle when read straight from SQLite
  sqlite3_stmt* stmt_ = nullptr;    // the streamed statement of a forward-only recordset
  bool borrowed_ = false;           // stmt_ is the connection's kept statement of sql_
  QString sql_;
  std::vector<QVariant> current_;  // the streamed row of a server stream (SQLite reads the statement's row)
  std::vector<char> numeric_;      // NUMERIC columns of a server query
  std::unique_ptr<DbPgRead::Stream> pgStream_;   // a forward-only read streamed from a server
  std::deque<std::vector<QVariant>> queued_;     // its rows read ahead for another statement

  // editing
  QString table_;
  QString keyColumn_;            // "rowid" on SQLite when no single key exists
  int editMode_ = 0;             // 0 none, 1 edit, 2 add
  QHash<int, QVariant> pending_;
  bool updatable_ = false;
  bool noMatch_ = true;
};
