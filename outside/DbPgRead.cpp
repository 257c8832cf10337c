// Direct PostgreSQL row streaming; see DbPgRead.h.
#include "outside/DbPgRead.h"

#include <libpq-fe.h>

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QSqlDriver>
#include <cerrno>
#include <cstdlib>

#include "outside/DbConnection.h"
#include "outside/DbFailures.h"
#include "outside/DbKitDetail.h"
#include "outside/Log.h"

namespace DbPgRead {
namespace {

// Type numbers of the server's catalogue (pg_type.oid).
constexpr unsigned kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kOid = 26, kFloat4 = 700, kFloat8 = 701,
                   kNumeric = 1700, kDate = 1082, kTime = 1083, kTimestamp = 1114;

// The type Qt's server driver gives a column's values.
int MetaTypeOf(unsigned oid) {
  switch (oid) {
    case kBool:
      return QMetaType::Bool;
    case kInt8:
      return QMetaType::LongLong;
    case kInt2:
    case kInt4:
    case kOid:
      return QMetaType::Int;
    case kFloat4:
    case kFloat8:
    case kNumeric:
      return QMetaType::Double;
    case kDate:
      return QMetaType::QDate;
    case kTime:
      return QMetaType::QTime;
    case kTimestamp:
      return QMetaType::QDateTime;
    case kBytea:
      return QMetaType::QByteArray;
    default:
      return QMetaType::QString;
  }
}

// Classes a column for kinds_: 1 for integers and booleans, 2 for floating and NUMERIC, 3 for
// dates, 0 for the rest, times and timestamps included.
int KindOf(unsigned oid) {
  switch (oid) {
    case kBool:
    case kInt8:
    case kInt2:
    case kInt4:
    case kOid:
      return 1;
    case kFloat4:
    case kFloat8:
    case kNumeric:
      return 2;
    case kDate:
      return 3;
    default:
      return 0;
  }
}

// Takes a non-null value in the server's text form; Next deals with nulls first. `v` must end in a
// zero byte, as libpq's values do, because the number parsers ignore `len`.
QVariant Convert(unsigned oid, const char* v, int len) {
  switch (oid) {
    case kBool:
      return QVariant::fromValue<qlonglong>(v[0] == 't' ? 1 : 0);
    case kInt8:
    case kInt2:
    case kInt4:
    case kOid:
      return QVariant::fromValue<qlonglong>(std::strtoll(v, nullptr, 10));
    case kFloat4:
    case kFloat8:
      return QVariant(std::strtod(v, nullptr));
    case kNumeric: {
      // Exact when whole (a sum of money), a double otherwise.
      bool whole = true;
      // A decimal point counts even before zeros: 1250 becomes an integer, 1250.00 a double. The
      // capital N catches NaN.
      for (int i = 0; i < len; ++i) whole = whole && v[i] != '.' && v[i] != 'e' && v[i] != 'N';
      if (whole) {
        // A sum beyond int64 stays a (too large) double, which Money refuses,
        // rather than strtoll's silent clamp to the largest value.
        errno = 0;
        const long long n = std::strtoll(v, nullptr, 10);
        if (errno != ERANGE) return QVariant::fromValue<qlonglong>(n);
      }
      return QVariant(std::strtod(v, nullptr));
    }
    case kDate:
      // Reads YYYY-MM-DD by position, so 2024-03-15 gives 2024, 3 and 15. Another length, such as
      // the server's "infinity", goes to Qt's parser, which answers an invalid date.
      if (len == 10) {
        return QVariant(QDate((v[0] - '0') * 1000 + (v[1] - '0') * 100 + (v[2] - '0') * 10 + (v[3] - '0'),
                              (v[5] - '0') * 10 + (v[6] - '0'), (v[8] - '0') * 10 + (v[9] - '0')));
      }
      return QVariant(QDate::fromString(QString::fromLatin1(v, len), Qt::ISODate));
    case kTimestamp:
      return QVariant(QDateTime::fromString(QString::fromLatin1(v, len), Qt::ISODate));
    case kBytea: {
      // Bytes arrive in the server's hex text form (\x00ff...); callers want the bytes.
      size_t n = 0;
      // libpq allocates the buffer, so it is copied into the byte array before PQfreemem releases
      // it.
      unsigned char* raw = PQunescapeBytea(reinterpret_cast<const unsigned char*>(v), &n);
      if (!raw) return QVariant(QByteArray());
      QByteArray bytes(reinterpret_cast<const char*>(raw), static_cast<qsizetype>(n));
      PQfreemem(raw);
      return QVariant(bytes);
    }
    default:
      return QVariant(QString::fromUtf8(v, len));
  }
}

// "?" placeholders as "$1".."$n", outside quoted texts and names.
QByteArray Numbered(const QString& sql) {
  // `quote` holds the mark that opened the quoted run, null outside one. "a = ? AND b = 'x?' AND c
  // = ?" becomes "a = $1 AND b = 'x?' AND c = $2". A doubled quote closes the run and reopens it
  // at once, so it needs no case of its own.
  QString out;
  out.reserve(sql.size() + 16);
  QChar quote;
  int n = 0;
  for (const QChar c : sql) {
    if (!quote.isNull()) {
      if (c == quote) quote = QChar();
    } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
      quote = c;
    } else if (c == QLatin1Char('?')) {
      out += QLatin1Char('$') + QString::number(++n);
      continue;
    }
    out += c;
  }
  return out.toUtf8();
}

// `isNull` is kept apart from the text because an empty string is a value, not NULL. Seventeen
// significant digits let a double come back unchanged.
QByteArray ParamText(const QVariant& raw, bool& isNull) {
  const QVariant v = DbBindValue(raw);
  isNull = !v.isValid() || v.isNull();
  if (isNull) return {};
  if (v.typeId() == QMetaType::Double) return QByteArray::number(v.toDouble(), 'g', 17);
  return v.toString().toUtf8();
}

// A statement's values as libpq takes them: texts, a null pointer for NULL.
class ParamTexts {
 public:
  // The pointers lead into the buffers of texts_, which gets its full size first and is not
  // resized after. The object must outlive the libpq call that reads them.
  explicit ParamTexts(const QVariantList& params) : texts_(params.size()), values_(params.size()) {
    for (int i = 0; i < params.size(); ++i) {
      bool isNull = false;
      texts_[i] = ParamText(params[i], isNull);
      values_[i] = isNull ? nullptr : texts_[i].constData();
    }
  }
  int Count() const { return static_cast<int>(values_.size()); }
  const char* const* Values() const { return values_.data(); }

 private:
  std::vector<QByteArray> texts_;
  std::vector<const char*> values_;
};

}  // namespace

// Null for a closed database or a driver whose handle is not a libpq connection. The variant
// stores the pointer itself, hence the double indirection. The driver keeps ownership, so callers
// must not finish the connection.
pg_conn* Handle(const QSqlDatabase& db) {
  if (!db.isOpen() || !db.driver()) return nullptr;
  const QVariant v = db.driver()->handle();
  if (!v.isValid() || (qstrcmp(v.typeName(), "PGconn*") != 0 && qstrcmp(v.typeName(), "pg_conn*") != 0)) return nullptr;
  return *static_cast<pg_conn* const*>(v.constData());
}

// Replaces libpq's default processor, which prints notices to stderr.
void LogNotices(pg_conn* conn) {
  if (!conn) return;
  PQsetNoticeProcessor(
      conn,
      [](void*, const char* message) {
        qCWarning(glOutside).noquote() << "server notice:" << QString::fromUtf8(message).trimmed();
      },
      nullptr);
}

// PQstatus reads what libpq already knows and sends nothing, so a broken link shows only once some
// call has failed on it.
bool LinkDown(const QSqlDriver* driver) {
  if (!driver || driver->dbmsType() != QSqlDriver::PostgreSQL) return false;
  if (!driver->isOpen()) return true;
  const QVariant v = driver->handle();
  if (!v.isValid() || (qstrcmp(v.typeName(), "PGconn*") != 0 && qstrcmp(v.typeName(), "pg_conn*") != 0)) return false;
  pg_conn* conn = *static_cast<pg_conn* const*>(v.constData());
  return conn && PQstatus(conn) == CONNECTION_BAD;
}

namespace {

// The state a failure reads as: a lost link's whatever the result said.
QString StateOf(pg_conn* conn, pg_result* r) {
  if (PQstatus(conn) == CONNECTION_BAD) return QString::fromLatin1(kDbLinkDownState);
  // Without a result the state is empty, and tests such as DbIsBusy then go by number and text.
  return QString::fromLatin1(r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr);
}

// Takes over `r`. The message and state are copied before PQclear, which frees the memory they
// come from.
[[noreturn]] void Refused(pg_conn* conn, pg_result* r, const QString& sql) {
  const QString text = QString::fromUtf8(r ? PQresultErrorMessage(r) : PQerrorMessage(conn)).trimmed();
  const QString state = StateOf(conn, r);
  if (r) PQclear(r);
  // The number is the SQLSTATE where it is one, as the driver's errors give it.
  bool numeric = false;
  // 23505 becomes that number, while 55P03 holds a letter and gives -1, as an empty state does.
  const int number = state.toInt(&numeric);
  throw DbError::FromEngine(numeric ? number : -1, text, sql, state);
}

}  // namespace

// For statements that return no rows: one that does ends in PGRES_TUPLES_OK and is refused. The
// answer is the number of rows changed, 0 where the server reports none, as for CREATE TABLE.
int Execute(pg_conn* conn, const QString& sql, const QVariantList& params) {
  const ParamTexts values(params);
  const QByteArray text = Numbered(sql);
  pg_result* r = PQexecParams(conn, text.constData(), values.Count(), nullptr, values.Values(), nullptr, nullptr, 0);
  if (!r || PQresultStatus(r) != PGRES_COMMAND_OK) Refused(conn, r, sql);
  const int changed = QByteArray(PQcmdTuples(r)).toInt();
  PQclear(r);
  return changed;
}

Stream::Stream(pg_conn* conn, const QString& sql, const QVariantList& params, Values mode)
    : conn_(conn), sql_(sql), asDriver_(mode == Values::AsDriver) {
  const ParamTexts values(params);
  const QByteArray text = Numbered(sql);
  // Nothing was sent, so there are no results to drain and the stream counts as done.
  if (!PQsendQueryParams(conn_, text.constData(), values.Count(), nullptr, values.Values(), nullptr, nullptr, 0)) {
    done_ = true;
    throw DbError::FromEngine(-1, QString::fromUtf8(PQerrorMessage(conn_)).trimmed(), sql_, StateOf(conn_, nullptr));
  }
  // Must come right after the send and before the first PQgetResult; otherwise libpq collects the
  // whole result in memory.
  PQsetSingleRowMode(conn_);
  // The first result is read ahead for the column names and types and left in pending_ for Next. A
  // query without rows still describes its columns here.
  pending_ = PQgetResult(conn_);
  const ExecStatusType st = pending_ ? PQresultStatus(pending_) : PGRES_FATAL_ERROR;
  if (st != PGRES_SINGLE_TUPLE && st != PGRES_TUPLES_OK) fail(pending_);
  const int cols = PQnfields(pending_);
  for (int c = 0; c < cols; ++c) {
    names_ << QString::fromUtf8(PQfname(pending_, c));
    oids_.push_back(PQftype(pending_, c));
    kinds_.push_back(KindOf(oids_.back()));
    metaTypes_.push_back(MetaTypeOf(oids_.back()));
  }
}

// The connection must outlive the stream, since unread results are still fetched from it here.
Stream::~Stream() { Discard(); }

// The order matters: clearing pending_ keeps Discard from freeing `r`, which Refused still reads,
// and draining leaves the connection ready for another statement before Refused throws.
void Stream::fail(pg_result* r) {
  pending_ = nullptr;  // `r` when it was the row read ahead: Refused lets it go
  Discard();
  Refused(conn_, r, sql_);
}

// Fills `row` and answers true, or answers false at the end and on every later call. A failure
// midway throws after earlier rows were already handed out.
bool Stream::Next(std::vector<QVariant>& row) {
  while (!done_) {
    pg_result* r = pending_ ? pending_ : PQgetResult(conn_);
    pending_ = nullptr;
    if (!r) {
      done_ = true;
      break;
    }
    const ExecStatusType st = PQresultStatus(r);
    if (st == PGRES_SINGLE_TUPLE) {
      const int cols = static_cast<int>(oids_.size());
      row.resize(cols);
      for (int c = 0; c < cols; ++c) {
        if (PQgetisnull(r, 0, c)) {
          // As the driver does, a null keeps its column's type; otherwise it is an invalid
          // variant.
          row[c] = asDriver_ ? QVariant(QMetaType(metaTypes_[c])) : QVariant();
          continue;
        }
        const char* v = PQgetvalue(r, 0, c);
        // These three types differ from what Convert gives: it widens int and bool to 64 bits and
        // leaves a time as text.
        if (asDriver_ && metaTypes_[c] == QMetaType::Int) row[c] = QVariant(static_cast<int>(std::strtol(v, nullptr, 10)));
        else if (asDriver_ && metaTypes_[c] == QMetaType::Bool) row[c] = QVariant(v[0] == 't');
        else if (asDriver_ && metaTypes_[c] == QMetaType::QTime) row[c] = QVariant(QTime::fromString(QString::fromLatin1(v), Qt::ISODate));
        else row[c] = Convert(oids_[c], v, PQgetlength(r, 0, c));
      }
      PQclear(r);
      return true;
    }
    if (st == PGRES_TUPLES_OK) {  // the end of the rows; a NULL result follows
      PQclear(r);
      continue;
    }
    fail(r);
  }
  return false;
}

// libpq takes no new command until PQgetResult has returned null, so the remaining rows are read
// and dropped, however many there are. A second call does nothing.
void Stream::Discard() {
  if (pending_) {
    PQclear(pending_);
    pending_ = nullptr;
  }
  while (!done_) {
    pg_result* r = PQgetResult(conn_);
    if (!r) done_ = true;
    else PQclear(r);
  }
}

}  // namespace DbPgRead
