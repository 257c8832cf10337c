// Direct PostgreSQL row streaming; see DbPgRead.h.
#include "outside/DbPgRead.h"

#include <libpq-fe.h>

#include <QDate>
#include <QDateTime>
#include <QSqlDriver>
#include <cerrno>
#include <cstdlib>

#include "outside/DbConnection.h"
#include "outside/DbKitDetail.h"

namespace DbPgRead {
namespace {

// Type numbers of the server's catalogue (pg_type.oid).
constexpr unsigned kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kOid = 26, kFloat4 = 700, kFloat8 = 701,
                   kNumeric = 1700, kDate = 1082, kTimestamp = 1114;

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

QByteArray ParamText(const QVariant& raw, bool& isNull) {
  const QVariant v = DbBindValue(raw);
  isNull = !v.isValid() || v.isNull();
  if (isNull) return {};
  if (v.typeId() == QMetaType::Double) return QByteArray::number(v.toDouble(), 'g', 17);
  return v.toString().toUtf8();
}

}  // namespace

pg_conn* Handle(const QSqlDatabase& db) {
  if (!db.isOpen() || !db.driver()) return nullptr;
  const QVariant v = db.driver()->handle();
  if (!v.isValid() || (qstrcmp(v.typeName(), "PGconn*") != 0 && qstrcmp(v.typeName(), "pg_conn*") != 0)) return nullptr;
  return *static_cast<pg_conn* const*>(v.constData());
}

Stream::Stream(pg_conn* conn, const QString& sql, const QVariantList& params) : conn_(conn), sql_(sql) {
  std::vector<QByteArray> texts(params.size());
  std::vector<const char*> values(params.size());
  for (int i = 0; i < params.size(); ++i) {
    bool isNull = false;
    texts[i] = ParamText(params[i], isNull);
    values[i] = isNull ? nullptr : texts[i].constData();
  }
  const QByteArray text = Numbered(sql);
  if (!PQsendQueryParams(conn_, text.constData(), static_cast<int>(params.size()), nullptr, values.data(), nullptr,
                         nullptr, 0)) {
    done_ = true;
    throw DbError(-1, QString::fromUtf8(PQerrorMessage(conn_)), sql_);
  }
  PQsetSingleRowMode(conn_);
  pending_ = PQgetResult(conn_);
  const ExecStatusType st = pending_ ? PQresultStatus(pending_) : PGRES_FATAL_ERROR;
  if (st != PGRES_SINGLE_TUPLE && st != PGRES_TUPLES_OK) fail(pending_);
  const int cols = PQnfields(pending_);
  for (int c = 0; c < cols; ++c) {
    names_ << QString::fromUtf8(PQfname(pending_, c));
    oids_.push_back(PQftype(pending_, c));
    kinds_.push_back(KindOf(oids_.back()));
  }
}

Stream::~Stream() { Discard(); }

void Stream::fail(pg_result* r) {
  const QString text = QString::fromUtf8(r ? PQresultErrorMessage(r) : PQerrorMessage(conn_)).trimmed();
  const char* state = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
  if (r) PQclear(r);
  pending_ = nullptr;
  Discard();
  throw DbError(-1, text, sql_, state ? QString::fromLatin1(state) : QString());
}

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
        row[c] = PQgetisnull(r, 0, c) ? QVariant() : Convert(oids_[c], PQgetvalue(r, 0, c), PQgetlength(r, 0, c));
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
