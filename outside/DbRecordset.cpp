// Database kit: recordset navigation and single-table editing; see DbRecordset.h.
#include "outside/DbRecordset.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>

#include "outside/DbConnection.h"
#include "outside/DbKitDetail.h"
#include "outside/DbPgRead.h"
#include "outside/DbSqliteRead.h"

#include <sqlite3.h>

#include <cstring>

namespace {
// Column names of the schema carry their type: a "d" column holds a date.
// Asked for every column of every read as it opens, so it compares
// characters rather than matching a pattern (the most of a short read's
// opening on a fresh connection went to the pattern).
bool isDateName(const QString& n) {
  // The second character has to be an ASCII letter, so "dBill" counts as a date while "d", "d1"
  // and "d_x" do not.
  if (n.size() < 2 || (n.at(0) != QLatin1Char('d') && n.at(0) != QLatin1Char('D'))) return false;
  const char16_t second = n.at(1).unicode();
  const bool letter = (second >= u'a' && second <= u'z') || (second >= u'A' && second <= u'Z');
  return letter && !n.startsWith(QLatin1String("digest"), Qt::CaseInsensitive);
}

// Whether a column's declared type (SQLite's text, maybe null) holds `word`
// (upper case), in any case.
bool declHas(const char* decl, const char* word) {
  if (!decl) return false;
  const size_t n = std::strlen(word);
  // Tries the word at each start position, so "BIGINT" matches "INT" at offset 3. Near the end the
  // comparison stops at the terminating zero and does not read past it.
  for (const char* p = decl; *p; ++p)
    if (sqlite3_strnicmp(p, word, static_cast<int>(n)) == 0) return true;
  return false;
}

// The type code of a SQLite column by its name and declared type (maybe
// null), as the engine's affinity reads the declaration.
int sqliteType(const QString& name, const char* decl) {
  // The name outranks the declaration, and INT is tested before the floating words, as SQLite's
  // affinity rules do: "FLOATING POINT" therefore counts as an integer because of "POINT". A null
  // declaration, as an expression has, falls through to text.
  if (isDateName(name)) return DbRecordset::adDBTimeStamp;
  if (declHas(decl, "INT")) return DbRecordset::adInteger;
  if (declHas(decl, "REAL") || declHas(decl, "DOUB") || declHas(decl, "FLOA")) return DbRecordset::adDouble;
  return DbRecordset::adVarWChar;
}

// The counterpart of sqliteType for results that come with Qt type ids. It keeps 64-bit integers
// apart as adBigInt, which sqliteType does not.
int typeCode(const QString& name, int metaType) {
  if (isDateName(name)) return DbRecordset::adDBTimeStamp;
  switch (metaType) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Bool:
      return DbRecordset::adInteger;
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
      return DbRecordset::adBigInt;
    case QMetaType::Double:
      return DbRecordset::adDouble;
    default:
      return DbRecordset::adVarWChar;
  }
}
}  // namespace

// Gives back whatever read is still open: the statement goes to the connection or is finalized,
// and endPgStream takes this object out of the connection's activeStream_, which would otherwise
// point at a dead recordset.
DbRecordset::~DbRecordset() {
  releaseStatement();
  endPgStream();
}

// Has to run before the statement is given up, because the name and declaration strings belong to
// it. Does nothing when Names has already built the lists or the bytes were saved earlier, so
// calling it twice is harmless.
void DbRecordset::keepColumnsOf(sqlite3_stmt* st) {
  if (!unnamed_ || !keptColumns_.isEmpty()) return;
  // Measured first, so that the bytes are copied into one allocation.
  std::vector<std::pair<const char*, size_t>> parts;
  parts.reserve(static_cast<size_t>(columns_) * 2);
  // Layout is name, zero, declaration, zero per column. Columns "id" INTEGER and "n" without a
  // declaration take 3 + 8 + 2 + 1 = 14 bytes; Names walks the same order.
  qsizetype bytes = 0;
  for (int i = 0; i < columns_; ++i) {
    const char* decl = sqlite3_column_decltype(st, i);
    for (const char* text : {sqlite3_column_name(st, i), decl ? decl : ""}) {
      parts.emplace_back(text, std::strlen(text));
      bytes += static_cast<qsizetype>(parts.back().second) + 1;
    }
  }
  keptColumns_.resize(bytes);
  char* out = keptColumns_.data();
  for (const auto& [text, n] : parts) {
    std::memcpy(out, text, n);
    out[n] = '\0';
    out += n + 1;
  }
}

// Fills names_ and types_ together on the first call of a streamed SQLite read, so types_ must not
// be used before this has run. Later calls return the finished list.
const QStringList& DbRecordset::Names() const {
  if (!unnamed_) return names_;
  // From the statement while the read holds it, else from its kept bytes.
  const char* kept = keptColumns_.constData();
  for (int i = 0; i < columns_; ++i) {
    const char* name = nullptr;
    const char* decl = nullptr;
    if (stmt_) {
      name = sqlite3_column_name(stmt_, i);
      decl = sqlite3_column_decltype(stmt_, i);
    } else {
      name = kept;
      kept += std::strlen(kept) + 1;
      // An empty kept string stands for a column without a declared type and is turned back into
      // null. The pointer still has to step over its terminator to reach the next column's name.
      decl = *kept ? kept : nullptr;
      kept += std::strlen(kept) + 1;
    }
    names_ << QString::fromUtf8(name);
    types_.push_back(sqliteType(names_.back(), decl));
  }
  unnamed_ = false;
  return names_;
}

// Saves the column names, then returns a borrowed statement to the connection under its SQL text
// or finalizes one that is owned. Clearing stmt_ makes a second call do nothing.
void DbRecordset::releaseStatement() {
  if (!stmt_) return;
  keepColumnsOf(stmt_);
  if (borrowed_ && conn_)
    conn_->returnStream(sql_, stmt_);
  else
    DbSqliteRead::Finalize(stmt_);
  stmt_ = nullptr;
  borrowed_ = false;
}

// Unlike releaseStatement, this neither finalizes nor returns the statement: it just lets go of
// the pointer after saving the column names. Setting streamEnd_ and pos_ leaves the recordset at
// Eof.
void DbRecordset::endSqliteStream() {
  if (stmt_) keepColumnsOf(stmt_);
  stmt_ = nullptr;
  borrowed_ = false;
  streamEnd_ = true;
  pos_ = rowCount_;
}

void DbRecordset::loadFromPg(std::unique_ptr<DbPgRead::Stream> stream) {
  pgStream_ = std::move(stream);
  names_ = pgStream_->Names();
  columns_ = static_cast<int>(names_.size());
  for (int i = 0; i < names_.size(); ++i) {
    const int kind = pgStream_->Kinds()[i];
    // The name rule comes before the server's kind, so a text column called "dBill" is still
    // reported as a date.
    types_.push_back(isDateName(names_[i]) ? adDBTimeStamp
                     : kind == 1           ? adInteger
                     : kind == 2           ? adDouble
                     : kind == 3           ? adDBTimeStamp
                                           : adVarWChar);
  }
  numeric_.assign(names_.size(), 0);
  forwardOnly_ = true;
  current_.assign(names_.size(), QVariant());
  // Starting at -1 lets the first fetch land on row 0. With no rows, the fetch sets streamEnd_ and
  // pos_ becomes 0, equal to rowCount_, so Eof and Bof both hold.
  pos_ = -1;
  fetchNextStreamed();
}

// Reads the whole result into store_. The row id of an updatable query is stored as cell 0 but
// left out of names_ and types_; keyCells_ records that shift for cell().
void DbRecordset::loadSnapshotFromPg(DbPgRead::Stream& stream) {
  const int first = updatable_ ? 1 : 0;  // column 0 of an updatable query is the row id
  const QStringList& names = stream.Names();
  // A read tried again after a lock wait starts afresh.
  names_.clear();
  types_.clear();
  for (int i = first; i < names.size(); ++i) {
    names_ << names[i];
    types_.push_back(typeCode(names[i], stream.MetaTypes()[i]));
  }
  columns_ = static_cast<int>(names_.size());
  keyCells_ = first;
  store_.Start(static_cast<int>(names.size()));
  std::vector<QVariant> row;
  try {
    while (stream.Next(row)) {
      store_.BeginRow();
      for (const QVariant& v : row) store_.AddValue(v);
      store_.EndRow();
      ++rowCount_;
    }
  } catch (...) {
    // A later attempt goes on counting from rowCount_ and does not reset it at its start, so the
    // partial rows and their count have to be dropped together here.
    store_.Clear();
    rowCount_ = 0;
    throw;
  }
  pos_ = 0;
}

// Frees the connection while the recordset can still be read: the remaining rows move to queued_,
// which fetchNextStreamed serves first. The current row stays in current_ and is not queued.
void DbRecordset::bufferRest() {
  if (!pgStream_) return;
  std::vector<QVariant> row;
  try {
    while (pgStream_->Next(row)) queued_.push_back(row);
  } catch (...) {
    endPgStream();
    throw;
  }
  endPgStream();
}

void DbRecordset::endPgStream() {
  if (!pgStream_) return;
  pgStream_.reset();  // reads and drops what is left
  // Cleared only when it names this recordset, so that another one's registration as the active
  // stream is left alone.
  if (conn_ && conn_->activeStream_ == this) conn_->activeStream_ = nullptr;
}

// Takes one of two paths after the first step: a forward-only read keeps the statement and reads
// cells from it on demand, while a buffered read copies all rows into store_ and releases the
// statement before returning.
void DbRecordset::loadFromSqlite(sqlite3_stmt* st, bool forwardOnly, bool cached) {
  // Every read steps once before reading the columns: a statement kept
  // from before a change of the table is prepared again by that first step,
  // and only then names the table's present columns.
  auto release = [st, cached] {
    // A cached statement is reset so it can be run again; any other one ends its life here.
    if (cached) DbSqliteRead::Reset(st);
    else DbSqliteRead::Finalize(st);
  };
  bool more = false;
  try {
    more = DbSqliteRead::Step(sqlite_, st, sql_);
  } catch (...) {
    if (forwardOnly) {
      // Stored in stmt_ first because releaseStatement works on that member and chooses by
      // borrowed_ between returning and finalizing it.
      stmt_ = st;
      releaseStatement();
    } else {
      release();
    }
    streamEnd_ = true;
    throw;
  }
  const int first = updatable_ ? 1 : 0;  // column 0 of an updatable query is the row id
  const int count = sqlite3_column_count(st);
  columns_ = count - first;
  forwardOnly_ = forwardOnly;
  if (forwardOnly) {
    // The cells of the current row are read from the statement when asked,
    // the columns named when asked (Names; a streamed read is never
    // updatable: its columns are the statement's from the first).
    unnamed_ = true;
    stmt_ = st;
    // The step made above already stands on the first row, so position and count are set directly;
    // another fetch here would skip that row.
    if (more) {
      pos_ = 0;
      rowCount_ = 1;
    } else {
      // With no rows the statement is given up at once. unnamed_ was set beforehand so that the
      // release saves the column names and Names still answers for an empty result.
      releaseStatement();
      streamEnd_ = true;
      pos_ = rowCount_;
    }
    return;
  }
  // Named right away here, since the statement is gone by the time the caller could ask.
  for (int i = first; i < count; ++i) {
    names_ << QString::fromUtf8(sqlite3_column_name(st, i));
    types_.push_back(sqliteType(names_.back(), sqlite3_column_decltype(st, i)));
  }
  keyCells_ = first;
  store_.Start(count);
  try {
    while (more) {
      store_.BeginRow();
      for (int i = 0; i < count; ++i) {
        // Chosen by the type of the stored value, not of the column: SQLite lets a column declared
        // INTEGER hold text in some rows.
        switch (sqlite3_column_type(st, i)) {
          case SQLITE_INTEGER:
            store_.AddInt(sqlite3_column_int64(st, i));
            break;
          case SQLITE_FLOAT:
            store_.AddDouble(sqlite3_column_double(st, i));
            break;
          case SQLITE_TEXT:
            store_.AddText(reinterpret_cast<const char*>(sqlite3_column_text(st, i)), sqlite3_column_bytes(st, i));
            break;
          case SQLITE_BLOB:
            store_.AddBlob(static_cast<const char*>(sqlite3_column_blob(st, i)), sqlite3_column_bytes(st, i));
            break;
          default:
            store_.AddNull();
            break;
        }
      }
      store_.EndRow();
      ++rowCount_;
      // Stepping comes after all cells of the row were handed over, because SQLite's text and blob
      // pointers become invalid with the next step.
      more = DbSqliteRead::Step(sqlite_, st, sql_);
    }
  } catch (...) {
    store_.Clear();
    rowCount_ = 0;
    release();
    throw;
  }
  release();
  pos_ = 0;
}

void DbRecordset::loadFromQuery(QSqlQuery& q, bool forwardOnly) {
  const QSqlRecord rec = q.record();
  const int first = updatable_ ? 1 : 0;  // column 0 of an updatable query is the row id
  for (int i = first; i < rec.count(); ++i) {
    names_ << rec.fieldName(i);
    types_.push_back(typeCode(rec.fieldName(i), rec.field(i).metaType().id()));
  }
  columns_ = static_cast<int>(names_.size());
  const int cols = rec.count() - first;
  // Indexed by the record's own column numbers, row id included. The streamed path uses the same
  // index for current_, which fits because a streamed read has no row id in front.
  numeric_ = DbNumericColumns(rec);
  forwardOnly_ = forwardOnly;
  if (forwardOnly) {
    current_.assign(cols, QVariant());
    pos_ = -1;
    fetchNextStreamed();
    return;
  }
  keyCells_ = first;
  store_.Start(rec.count());
  while (q.next()) {
    store_.BeginRow();
    // The row id goes in without DbServerValue, as it is later bound back as the key in the WHERE
    // of Update and Delete.
    if (updatable_) store_.AddValue(q.value(0));
    for (int i = first; i < rec.count(); ++i) store_.AddValue(DbServerValue(q.value(i), numeric_[i]));
    store_.EndRow();
    ++rowCount_;
  }
  pos_ = 0;
}

// Advances a forward-only read from whichever source is open: queued or live PostgreSQL rows, a
// SQLite statement, or a Qt query. A new row raises pos_ and rowCount_ together, so three rows
// give positions 0, 1, 2 with counts 1, 2, 3; the end then sets pos_ to 3.
void DbRecordset::fetchNextStreamed() {
  if (streamEnd_) return;
  if (!queued_.empty() || pgStream_) {
    bool row = false;
    // Queued rows were read off the connection earlier, so they go first to keep the server's
    // order.
    if (!queued_.empty()) {
      current_ = std::move(queued_.front());
      queued_.pop_front();
      row = true;
    } else {
      try {
        row = pgStream_->Next(current_);
      } catch (...) {
        // A failed read ends the recordset as if at Eof before the error goes on, so a further
        // MoveNext returns quietly and does not touch the broken stream.
        endPgStream();
        streamEnd_ = true;
        pos_ = rowCount_;
        throw;
      }
    }
    if (row) {
      ++pos_;
      ++rowCount_;
    } else {
      endPgStream();
      streamEnd_ = true;
      pos_ = rowCount_;
    }
    return;
  }
  if (stmt_) {
    bool row = false;
    try {
      row = DbSqliteRead::Step(sqlite_, stmt_, sql_);
    } catch (...) {
      releaseStatement();
      streamEnd_ = true;
      pos_ = rowCount_;
      throw;
    }
    if (row) {
      ++pos_;
      ++rowCount_;
    } else {
      releaseStatement();
      streamEnd_ = true;
      pos_ = rowCount_;
    }
    return;
  }
  if (stream_ && stream_->next()) {
    const int cols = static_cast<int>(current_.size());
    for (int i = 0; i < cols; ++i) {
      if (numeric_[i]) current_[i] = DbServerValue(stream_->value(i), true);
      else current_[i] = stream_->value(i);
    }
    ++pos_;
    ++rowCount_;
  } else {
    // Also reached when bufferRest had closed the PostgreSQL stream and its queue has run empty:
    // no source is left, which is the end of the rows.
    streamEnd_ = true;
    pos_ = rowCount_;
    stream_.reset();
  }
}

// For a streamed read rowCount_ covers just the rows fetched so far, so the position alone cannot
// prove the end and streamEnd_ has to agree.
bool DbRecordset::Eof() const { return pos_ >= rowCount_ && (!forwardOnly_ || streamEnd_); }
bool DbRecordset::Bof() const { return pos_ < 0 || rowCount_ == 0; }
// On a forward-only read this is the number of rows fetched up to now, not the size of the result.
int DbRecordset::RecordCount() const { return rowCount_; }

void DbRecordset::MoveFirst() {
  if (forwardOnly_) {
    // Accepted while the first row is still current, so the usual MoveFirst before a loop works.
    // An empty result has already ended at opening and throws.
    if (pos_ > 0 || streamEnd_) throw DbError(-1, QStringLiteral("只进记录集不能回到首行"));
    return;
  }
  pos_ = 0;
}

void DbRecordset::MoveNext() {
  if (forwardOnly_) {
    fetchNextStreamed();
    return;
  }
  // Stops at rowCount_, one past the last row, so repeated calls at Eof change nothing.
  if (pos_ < rowCount_) ++pos_;
}

void DbRecordset::MovePrevious() {
  if (forwardOnly_) throw DbError(-1, QStringLiteral("只进记录集不能后退"));
  if (pos_ >= 0) --pos_;
}

void DbRecordset::MoveLast() {
  if (forwardOnly_) throw DbError(-1, QStringLiteral("只进记录集不能移到末行"));
  // With no rows the position becomes 0, which equals rowCount_ and so reads as Eof.
  pos_ = rowCount_ > 0 ? rowCount_ - 1 : 0;
}

void DbRecordset::Move(int row) {
  if (forwardOnly_) throw DbError(-1, QStringLiteral("只进记录集不能定位"));
  // Clamped to one step outside the rows on either side: with 5 rows, Move(9) gives 5 (Eof) and
  // Move(-4) gives -1 (Bof).
  pos_ = row < -1 ? -1 : (row > rowCount_ ? rowCount_ : row);
}

int DbRecordset::FieldIndex(const QString& name) const {
  // Most reads ask their fields by number: the look-up by name is made on
  // the first such question, not at every opening.
  const QStringList& names = Names();
  if (index_.isEmpty() && !names.isEmpty()) {
    for (int i = 0; i < names.size(); ++i) {
      // Of names that differ only in case, the later column wins in index_, while exact_ keeps
      // both. With "Id" and "ID" as columns 0 and 1, "Id" finds 0, "ID" finds 1 and "id" finds 1.
      index_.insert(names[i].toLower(), i);
      exact_.insert(names[i], i);
    }
  }
  const auto it = exact_.constFind(name);
  return it != exact_.constEnd() ? it.value() : index_.value(name.toLower(), -1);
}

int DbRecordset::FieldTypeOf(const QString& name) const {
  // The look-up has to come first, since it calls Names, which may only now fill types_. An
  // unknown field answers 0 and does not throw.
  const int i = FieldIndex(name);
  return i < 0 ? 0 : types_[i];
}

QVariant DbRecordset::cell(int row, int col) const {
  // A forward-only read has just its current row, so `row` is ignored here. Buffered cells are
  // shifted by keyCells_ to pass over the stored row id.
  if (forwardOnly_) return stmt_ ? DbSqliteRead::Value(stmt_, col) : current_[col];
  return store_.Value(row, col + keyCells_);
}

QVariant DbRecordset::Fields(int i) const {
  if (i < 0 || i >= columns_) throw DbError(-1, QStringLiteral("字段序号无效：%1").arg(i));
  // Values set but not yet saved win over the stored row. During AddNew the unset fields read as
  // empty even when there is no current row; during Edit they fall through to the row being
  // changed.
  if (editMode_ != 0 && pending_.contains(i)) return pending_.value(i);
  if (editMode_ == 2) return QVariant();
  if (pos_ < 0 || pos_ >= rowCount_ || (forwardOnly_ && streamEnd_)) {
    throw DbError(-1, QStringLiteral("没有当前记录"));
  }
  return cell(pos_, i);
}

QString DbRecordset::Text(int i) const {
  // The typed readers share this order: the statement's cell, then the streamed value, then
  // Fields, which adds the range checks and the unsaved edits.
  if (sqlite3_stmt* st = direct(i)) return DbSqliteRead::Text(st, i);
  if (const QVariant* v = streamed(i)) return v->toString();
  return Fields(i).toString();
}

// Answers true only when `text` was changed, which saves a copy for repeated values. NULL and
// empty text count as different: with `text` empty and the cell NULL, it becomes a null string and
// the answer is true.
bool DbRecordset::TextInto(int i, QString& text) const {
  if (sqlite3_stmt* st = direct(i)) {
    // The field's value taken from the statement once, its type, characters
    // and length then read from it: each sqlite3_column_ call finds the
    // column and checks for a failed allocation anew (three of them per
    // text made the most of a line's reading). A recordset is read on one
    // thread, where the unprotected value reads as the column would.
    sqlite3_value* value = sqlite3_column_value(st, i);
    switch (sqlite3_value_type(value)) {
      case SQLITE_NULL:
        if (text.isNull()) return false;
        text = QString();
        return true;
      case SQLITE_TEXT: {
        const auto* chars = reinterpret_cast<const char*>(sqlite3_value_text(value));
        if (!chars) break;  // no memory for the text: the plain read reports it
        const qsizetype bytes = sqlite3_value_bytes(value);
        // The null test is needed because Qt compares a null string equal to an empty one; without
        // it an empty cell would leave a null `text` unchanged.
        if (!text.isNull() && QAnyStringView::equal(QUtf8StringView(chars, bytes), text)) return false;
        text = QString::fromUtf8(chars, bytes);
        return true;
      }
      default:
        break;
    }
  }
  // Limited to strings and empty values, as the cast below reads the variant's storage directly.
  // Other types need converting and go through Text further down.
  if (const QVariant* v = streamed(i); v && (v->typeId() == QMetaType::QString || !v->isValid())) {
    // A server's text (or NULL) compared where it stands, copied only when
    // it differs.
    static const QString kNull;
    const QString& value = v->isValid() ? *static_cast<const QString*>(v->constData()) : kNull;
    if (value.isNull() == text.isNull() && value == text) return false;
    text = value;
    return true;
  }
  QString value = Text(i);
  if (value.isNull() == text.isNull() && value == text) return false;
  text = std::move(value);
  return true;
}

qint64 DbRecordset::Int(int i) const {
  if (sqlite3_stmt* st = direct(i)) return DbSqliteRead::Int(st, i);
  if (const QVariant* v = streamed(i)) return v->toLongLong();
  return Fields(i).toLongLong();
}

double DbRecordset::Dbl(int i) const {
  if (sqlite3_stmt* st = direct(i)) return DbSqliteRead::Dbl(st, i);
  if (const QVariant* v = streamed(i)) return v->toDouble();
  return Fields(i).toDouble();
}

bool DbRecordset::IsNull(int i) const {
  if (sqlite3_stmt* st = direct(i)) return DbSqliteRead::IsNull(st, i);
  if (const QVariant* v = streamed(i)) return v->isNull();
  return Fields(i).isNull();
}

Money DbRecordset::Amount(int i) const {
  if (sqlite3_stmt* st = direct(i)) return DbSqliteRead::Amount(st, i);
  if (const QVariant* v = streamed(i)) return Money::FromDb(*v);
  return Money::FromDb(Fields(i));
}

QVariant DbRecordset::Fields(const QString& name) const {
  const int i = FieldIndex(name);
  if (i < 0) throw DbError(-1, QStringLiteral("字段不存在：") + name);
  return Fields(i);
}

void DbRecordset::AddNew() {
  if (!updatable_) throw DbError(-1, QStringLiteral("记录集不可修改"));
  // Drops any unsaved edit. The position is left alone, so CancelUpdate brings back the row that
  // was current before.
  pending_.clear();
  editMode_ = 2;
}

void DbRecordset::Edit() {
  if (!updatable_) throw DbError(-1, QStringLiteral("记录集不可修改"));
  if (pos_ < 0 || pos_ >= rowCount_) throw DbError(-1, QStringLiteral("没有当前记录"));
  pending_.clear();
  // Mode 1 changes the current row, 2 adds one and 0 means no edit is open.
  editMode_ = 1;
}

void DbRecordset::SetField(const QString& name, const QVariant& value) {
  if (editMode_ == 0) throw DbError(-1, QStringLiteral("修改字段前须先调用 Edit 或 AddNew"));
  const int i = FieldIndex(name);
  if (i < 0) throw DbError(-1, QStringLiteral("字段不存在：") + name);
  // Keyed by the visible column number, without the row id; setting the same field again replaces
  // the earlier value. The database sees nothing until Update.
  pending_.insert(i, DbBindValue(value));
}

// Writes the pending fields and then brings store_ in line without reading the query again. When a
// statement throws, pending_ and editMode_ stay as they were, so the caller can try again or call
// CancelUpdate.
void DbRecordset::Update() {
  if (editMode_ == 0) throw DbError(-1, QStringLiteral("没有待保存的修改"));
  const DbConnection::Asked asked(*conn_);
  const int cols = columns_;
  QSqlQuery q(conn_->Database());
  if (editMode_ == 2) {
    QStringList names, marks;
    QVariantList params;
    for (auto it = pending_.cbegin(); it != pending_.cend(); ++it) {
      // An identifier cannot be sent as a parameter, so it passes CheckIdentifier before entering
      // the SQL text; the values travel as placeholders in the same order.
      names << DbConnection::CheckIdentifier(Names()[it.key()]);
      marks << QStringLiteral("?");
      params << it.value();
    }
    const QString sql = names.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table_)
                                        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                              .arg(table_, names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    QVariant key;
    if (keyColumn_ == QLatin1String("ctid")) {
      // The server is asked for the new row's ctid in the same statement, because this key is
      // needed to find the row in a later Update or Delete.
      conn_->waitForLocks([&] { DbExec(q, sql + QStringLiteral(" RETURNING ctid"), params); });
      key = q.next() ? q.value(0) : QVariant();
    } else {
      DbExec(q, sql, params);
      key = q.lastInsertId();
    }
    store_.BeginRow();
    store_.AddValue(key);
    // Fields that were not set are kept as empty values, so a default filled in by the database
    // shows up only after a fresh read.
    for (int c = 0; c < cols; ++c) store_.AddValue(pending_.value(c));
    store_.EndRow();
    // The added row becomes the current one: with 3 rows before, pos_ becomes 3 and rowCount_ 4.
    pos_ = rowCount_++;
  } else {
    QStringList sets;
    QVariantList params;
    for (auto it = pending_.cbegin(); it != pending_.cend(); ++it) {
      sets << DbConnection::CheckIdentifier(Names()[it.key()]) + QStringLiteral(" = ?");
      params << it.value();
    }
    if (!sets.isEmpty()) {
      std::vector<QVariant> row = store_.RowValues(pos_);
      // The key goes last to match its placeholder after the SET list. Changing a and b gives "SET
      // a = ?,b = ? WHERE key = ?" with the parameters a, b, key.
      params << row[0];
      const bool server = keyColumn_ == QLatin1String("ctid");
      conn_->waitForLocks([&] {
        DbExec(q,
               QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(table_, sets.join(QLatin1Char(',')), keyColumn_) +
                   (server ? QStringLiteral(" RETURNING ctid") : QString()),
               params);
      });
      // No row changed: another station deleted it since it was read.
      if (server ? !q.next() : q.numRowsAffected() == 0)
        throw DbError(-1, QStringLiteral("记录已被别的用户修改或删除，请重新读取"));
      // PostgreSQL writes an updated row as a new version with a new ctid. Keeping the old one
      // would make the next Update of this row find nothing.
      if (server) row[0] = q.value(0);
      // Visible column c sits in cell c + 1 behind the row id.
      for (auto it = pending_.cbegin(); it != pending_.cend(); ++it) row[static_cast<size_t>(it.key()) + 1] = it.value();
      store_.Replace(pos_, row);
    }
  }
  pending_.clear();
  editMode_ = 0;
}

void DbRecordset::UpdateBatch() {
  // Update writes at once, so no batch is waiting; this just saves an edit that is still open.
  if (editMode_ != 0) Update();
}

void DbRecordset::CancelUpdate() {
  pending_.clear();
  editMode_ = 0;
}

void DbRecordset::Delete() {
  if (!updatable_) throw DbError(-1, QStringLiteral("记录集不可修改"));
  if (pos_ < 0 || pos_ >= rowCount_) throw DbError(-1, QStringLiteral("没有当前记录"));
  const DbConnection::Asked asked(*conn_);
  QSqlQuery q(conn_->Database());
  conn_->waitForLocks(
      [&] { DbExec(q, QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table_, keyColumn_), {store_.Value(pos_, 0)}); });
  // Reached only once the DELETE has succeeded, so a failure leaves the snapshot whole. Deleting
  // row 2 of 5 leaves 4 rows and pos_ 1; deleting row 0 leaves pos_ at -1, which is Bof.
  store_.Remove(pos_);
  --rowCount_;
  // Like the suite's recordset, the deleted row stays current until the next
  // move: stepping back one row makes MoveNext land on the row after it.
  --pos_;
}

void DbRecordset::FindFirst(const QString& field, const QVariant& value) {
  const int i = FieldIndex(field);
  if (i < 0) throw DbError(-1, QStringLiteral("字段不存在：") + field);
  // Converted as SetField does, then compared as text, so the number 5 matches a stored "5". NULL
  // matches only NULL, unlike in SQL. Unsaved edits are not seen, because cell() reads the stored
  // row.
  const QVariant want = DbBindValue(value);
  FindFirst([&](const DbRecordset& rs) {
    const QVariant v = rs.cell(rs.pos_, i);
    if (v.isNull() || want.isNull()) return v.isNull() && want.isNull();
    return v.toString() == want.toString();
  });
}

void DbRecordset::FindFirst(const std::function<bool(const DbRecordset&)>& pred) {
  if (forwardOnly_) throw DbError(-1, QStringLiteral("只进记录集不能查找"));
  const int start = pos_;
  // The search moves pos_ itself, since the predicate reads fields through the current row. A
  // match leaves that row current; otherwise the starting position is restored and noMatch_ is
  // set.
  for (pos_ = 0; pos_ < rowCount_; ++pos_) {
    if (pred(*this)) {
      noMatch_ = false;
      return;
    }
  }
  pos_ = start;
  noMatch_ = true;
}

void DbRecordset::FindNext(const std::function<bool(const DbRecordset&)>& pred) {
  if (forwardOnly_) throw DbError(-1, QStringLiteral("只进记录集不能查找"));
  const int start = pos_;
  // Starts behind the current row, so calling it after a match goes on to the next one. From
  // position -1 it begins at row 0.
  for (pos_ = pos_ + 1; pos_ < rowCount_; ++pos_) {
    if (pred(*this)) {
      noMatch_ = false;
      return;
    }
  }
  pos_ = start;
  noMatch_ = true;
}

// Ends whichever source is open and empties the snapshot, leaving Eof and Bof both true. Column
// names outlive it, because releaseStatement saves them before the statement goes.
void DbRecordset::Close() {
  stream_.reset();
  endPgStream();
  queued_.clear();
  releaseStatement();
  store_.Clear();
  rowCount_ = 0;
  pos_ = 0;
  streamEnd_ = true;
}

QString DbRecordset::ClipText(bool withHeading) const {
  QString out;
  if (withHeading) out += Names().join(QLatin1Char('\t')) + QLatin1Char('\r');
  const int cols = columns_;
  // A forward-only read has no rows to go back over, so it yields at most the heading. Otherwise
  // cells are parted by tabs and rows end in a carriage return, as in "a\tb\r1\tx\r"; NULL becomes
  // an empty cell.
  for (int r = 0; r < rowCount_ && !forwardOnly_; ++r) {
    for (int c = 0; c < cols; ++c) {
      if (c) out += QLatin1Char('\t');
      out += cell(r, c).toString();
    }
    out += QLatin1Char('\r');
  }
  return out;
}
