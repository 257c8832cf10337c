// Direct SQLite row reading; see DbSqliteRead.h.
#include "outside/DbSqliteRead.h"

#include <sqlite3.h>

#include <QCollator>
#include <QLocale>
#include <QRandomGenerator>
#include <QSqlDriver>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <unordered_map>

#include "outside/DbConnection.h"
#include "outside/DbKitDetail.h"
#include "outside/DbLockWait.h"

namespace DbSqliteRead {

// Answers nullptr for a closed database or one whose driver is not SQLite, so the answer also
// tells the two kinds of engine apart. The handle stays the Qt connection's own: it is good only
// while that connection is open, and callers must not close it.
sqlite3* Handle(const QSqlDatabase& db) {
  if (!db.isOpen() || !db.driver()) return nullptr;
  const QVariant v = db.driver()->handle();
  // The driver wraps its handle in a QVariant under the handle's type name. The cast below is
  // valid for exactly this type, so the name is checked first.
  if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0) return nullptr;
  return *static_cast<sqlite3* const*>(v.constData());
}

// Compiles without binding, for a statement that is bound later or more than once. The caller owns
// the result and lets it go with Finalize.
sqlite3_stmt* PrepareOnly(sqlite3* db, const QString& sql) {
  sqlite3_stmt* st = nullptr;
  const QByteArray text = sql.toUtf8();
  if (sqlite3_prepare_v2(db, text.constData(), static_cast<int>(text.size()), &st, nullptr) != SQLITE_OK) {
    // The message belongs to the connection and the next engine call may overwrite it, so the
    // error is built before the finalize.
    const DbError e =
        DbError::FromEngine(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)), sql);
    sqlite3_finalize(st);
    throw e;
  }
  return st;
}

// Needs a statement that is fresh or was Reset: the engine refuses to bind one that is in the
// middle of its rows.
void Bind(sqlite3* db, sqlite3_stmt* st, const QString& sql, const QVariantList& params) {
  // The engine reads a parameter left unbound as NULL without complaint, so a short list would
  // quietly give wrong rows. The counts are compared before anything is bound.
  if (sqlite3_bind_parameter_count(st) != params.size()) {
    throw DbError(SQLITE_RANGE, QStringLiteral("参数个数与语句不符"), sql);
  }
  for (int i = 0; i < params.size(); ++i) {
    const QVariant v = DbBindValue(params[i]);
    // SQLite numbers parameters from 1, the list from 0.
    const int k = i + 1;
    int rc = SQLITE_OK;
    if (!v.isValid() || v.isNull()) {
      rc = sqlite3_bind_null(st, k);
    } else {
      switch (v.metaType().id()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::UChar:
          rc = sqlite3_bind_int64(st, k, v.toLongLong());
          break;
        case QMetaType::Double:
        case QMetaType::Float:
          rc = sqlite3_bind_double(st, k, v.toDouble());
          break;
        case QMetaType::QByteArray: {
          const QByteArray b = v.toByteArray();
          // SQLITE_TRANSIENT makes the engine take its own copy; `b` is gone at the end of this
          // block, long before the statement is stepped. The same holds for the text below.
          rc = sqlite3_bind_blob(st, k, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
          break;
        }
        // Whatever is neither a number nor a byte array goes in as the text QVariant makes of it.
        default: {
          const QByteArray t = v.toString().toUtf8();
          rc = sqlite3_bind_text(st, k, t.constData(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
          break;
        }
      }
    }
    if (rc != SQLITE_OK) throw DbError::FromEngine(rc, QString::fromUtf8(sqlite3_errmsg(db)), sql);
  }
}

sqlite3_stmt* Prepare(sqlite3* db, const QString& sql, const QVariantList& params) {
  sqlite3_stmt* st = PrepareOnly(db, sql);
  try {
    // Bind throws without touching ownership, so the statement is finalised here before the error
    // goes on. Left alive, it would keep the connection from closing.
    Bind(db, st, sql, params);
  } catch (...) {
    sqlite3_finalize(st);
    throw;
  }
  return st;
}

// Makes a kept statement ready for its next Bind. sqlite3_reset alone leaves the old values bound,
// along with the copies the engine made of them. Its return value only repeats the failure of the
// last step, which Step has already thrown.
void Reset(sqlite3_stmt* st) {
  sqlite3_reset(st);
  sqlite3_clear_bindings(st);
}

// Counts the rows of the last completed INSERT, UPDATE or DELETE. A SELECT does not set it back to
// 0, so ask right after the write.
int Changes(sqlite3* db) { return sqlite3_changes(db); }

// True means a row is ready for the readers below, and it lasts until the next step, reset or
// finalise. False is the normal end; anything else throws, including a lock still held when the
// busy handler gives up.
bool Step(sqlite3* db, sqlite3_stmt* st, const QString& sql) {
  const int rc = sqlite3_step(st);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  throw DbError::FromEngine(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)), sql);
}

// Goes by the type of the value in this row, not by the column's declared type: SQLite may hold an
// integer in one row and a text in the next. NULL becomes an invalid QVariant.
QVariant Value(sqlite3_stmt* st, int col) {
  switch (sqlite3_column_type(st, col)) {
    case SQLITE_INTEGER:
      return QVariant::fromValue<qlonglong>(sqlite3_column_int64(st, col));
    case SQLITE_FLOAT:
      return QVariant(sqlite3_column_double(st, col));
    case SQLITE_TEXT:
      return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, col)),
                                        sqlite3_column_bytes(st, col)));
    case SQLITE_BLOB:
      return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(st, col)), sqlite3_column_bytes(st, col)));
    default:
      return QVariant();
  }
}

bool IsNull(sqlite3_stmt* st, int col) { return sqlite3_column_type(st, col) == SQLITE_NULL; }

// Takes the common case straight from the engine and sends the rest through Value, so that both
// ways give the same text. NULL gives a null QString, an empty text an empty one that is not null.
QString Text(sqlite3_stmt* st, int col) {
  switch (sqlite3_column_type(st, col)) {
    case SQLITE_TEXT:
      return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, col)),
                               sqlite3_column_bytes(st, col));
    case SQLITE_NULL:
      return {};
    default:
      return Value(st, col).toString();
  }
}

qint64 Int(sqlite3_stmt* st, int col) {
  switch (sqlite3_column_type(st, col)) {
    case SQLITE_INTEGER:
      return sqlite3_column_int64(st, col);
    case SQLITE_NULL:
      return 0;
    default:
      return Value(st, col).toLongLong();
  }
}

double Dbl(sqlite3_stmt* st, int col) {
  switch (sqlite3_column_type(st, col)) {
    case SQLITE_INTEGER:
      return static_cast<double>(sqlite3_column_int64(st, col));
    case SQLITE_FLOAT:
      return sqlite3_column_double(st, col);
    case SQLITE_NULL:
      return 0;
    default:
      return Value(st, col).toDouble();
  }
}

// An integer cell is already a count of money units and is taken as it is, with no floating point
// between. Other types are left to Money::FromDb, and NULL gives a default Money.
Money Amount(sqlite3_stmt* st, int col) {
  switch (sqlite3_column_type(st, col)) {
    case SQLITE_INTEGER:
      return Money::FromUnits(sqlite3_column_int64(st, col));
    case SQLITE_NULL:
      return {};
    default:
      return Money::FromDb(Value(st, col));
  }
}

void Finalize(sqlite3_stmt* st) { sqlite3_finalize(st); }

namespace {
// A collation that answers 0 makes two texts equal for =, DISTINCT and unique indexes too, not
// just for sorting. Texts the collator holds equal are therefore compared again, and 0 is left for
// identical ones.
int ComparePinyin(void* collator, int lenA, const void* a, int lenB, const void* b) {
  const QString sa = QString::fromUtf8(static_cast<const char*>(a), lenA);
  const QString sb = QString::fromUtf8(static_cast<const char*>(b), lenB);
  const int c = static_cast<QCollator*>(collator)->compare(sa, sb);
  if (c != 0) return c;
  return sa < sb ? -1 : (sb < sa ? 1 : 0);  // equal under the collator: byte order decides
}
void DeleteCollator(void* collator) { delete static_cast<QCollator*>(collator); }

// gl_exact(x): x unless it is a REAL. SQLite's integer arithmetic turns a
// result past the int64 range into an approximate REAL without an error;
// money is never stored as one, so a REAL here is that overflow.
void ExactMoney(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_FLOAT) {
    // Fails the whole statement, so Step throws. For example 9223372036854775807 + 1 arrives here
    // as a REAL of about 9.22e18.
    sqlite3_result_error(ctx, "integer overflow", -1);
    return;
  }
  sqlite3_result_value(ctx, argv[0]);
}
}  // namespace

// Must run on each connection whose SQL uses gl_exact, since SQLite keeps functions per
// connection.
void RegisterMoneyCheck(sqlite3* db) {
  if (!db) return;
  sqlite3_create_function_v2(db, "gl_exact", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                             nullptr, ExactMoney, nullptr, nullptr, nullptr);
}

namespace {

// The next character of UTF-8 text at `p` (advanced past it); a byte that
// begins no character reads as itself.
char32_t NextChar(const unsigned char*& p, const unsigned char* end) {
  const unsigned char c = *p++;
  if (c < 0x80) return c;
  // The lead byte tells how many bytes follow. A stray continuation byte, or a character cut off
  // by the end of the text, is returned as a single byte, so the reader still moves on and never
  // passes `end`.
  int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
  if (more == 0 || end - p < more) return c;
  // Keeps the payload bits of the lead byte, then adds six from each byte after it. EF BC A1: 0xEF
  // & 0x0F = 0xF, then 0x3FC, then 0xFF21.
  char32_t out = c & (0x3F >> more);
  for (; more > 0; --more) out = (out << 6) | (*p++ & 0x3F);
  return out;
}

void AppendChar(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// translate()'s map, made once a statement from its constant arguments.
struct Translation {
  // Both marks lie above anything NextChar can return (at most 21 bits), so they cannot be taken
  // for a character.
  static constexpr char32_t kKeep = 0xFFFFFFFF;
  static constexpr char32_t kDrop = 0xFFFFFFFE;
  std::string from, to;  // the arguments it was made from
  char32_t ascii[128];
  // The other characters of `from`, and the span they lie in: most text
  // (Chinese) lies outside it and is let through without a look-up.
  std::unordered_map<char32_t, char32_t> other;
  // Starts as an empty span, low above high, so Of lets every non-ASCII character through until
  // one is added.
  char32_t otherLow = 0xFFFFFFFF, otherHigh = 0;
  // The first bytes of those others when `from` holds no ASCII: text
  // without any of them is let through without being read character by
  // character (full-width letters all begin with 0xEF, Chinese never).
  std::string leads;
  bool anyAscii = false;
  Translation(const std::string& f, const std::string& t) : from(f), to(t) {
    // Must come before the loop, which asks Of whether a character already has its place.
    std::fill(std::begin(ascii), std::end(ascii), kKeep);
    const auto* fp = reinterpret_cast<const unsigned char*>(from.data());
    const auto* fe = fp + from.size();
    const auto* tp = reinterpret_cast<const unsigned char*>(to.data());
    const auto* te = tp + to.size();
    while (fp < fe) {
      const char32_t c = NextChar(fp, fe);
      // Read even when `c` turns out to be a repeat, to keep the two texts in step: from "aab" to
      // "xyz" gives a→x and b→z. Once `to` runs out, the remaining characters are dropped: from
      // "abc" to "x" deletes b and c.
      const char32_t into = tp < te ? NextChar(tp, te) : kDrop;
      if (Of(c) != kKeep) continue;  // the first place of a character counts
      if (c < 128) {
        ascii[c] = into;
        anyAscii = true;
      } else {
        other.emplace(c, into);
        otherLow = std::min(otherLow, c);
        otherHigh = std::max(otherHigh, c);
      }
    }
    for (const auto& entry : other) {
      std::string one;
      AppendChar(one, entry.first);
      if (leads.find(one[0]) == std::string::npos) leads += one[0];
    }
  }
  // Whether `text` may hold a character of `from`.
  bool MayHold(const unsigned char* text, size_t bytes) const {
    // An ASCII character in `from` turns the quick test off, and the text is then read character
    // by character.
    if (anyAscii) return true;
    for (const char b : leads) {
      if (std::memchr(text, static_cast<unsigned char>(b), bytes)) return true;
    }
    return false;
  }
  char32_t Of(char32_t c) const {
    if (c < 128) return ascii[c];
    if (c < otherLow || c > otherHigh) return kKeep;
    const auto it = other.find(c);
    return it == other.end() ? kKeep : it->second;
  }
  bool MadeFrom(sqlite3_value* t) const {
    // The text is asked for before its length, so that the length is that of the UTF-8 form.
    const auto* text = sqlite3_value_text(t);
    const auto bytes = static_cast<size_t>(sqlite3_value_bytes(t));
    return bytes == to.size() && (bytes == 0 || std::memcmp(text, to.data(), bytes) == 0);
  }
};

void Translate(sqlite3_context* ctx, int, sqlite3_value** argv) {
  // A NULL in any argument gives NULL.
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL ||
      sqlite3_value_type(argv[2]) == SQLITE_NULL) {
    sqlite3_result_null(ctx);
    return;
  }
  const auto text = [](sqlite3_value* v) {
    const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return std::string(t ? t : "", static_cast<size_t>(sqlite3_value_bytes(v)));
  };
  // Kept for the statement's next rows while `from` stays the same (the
  // engine drops it when that argument changes); `to` is compared.
  const Translation* map = static_cast<const Translation*>(sqlite3_get_auxdata(ctx, 1));
  // Owns the map for this row. The engine may drop what it is handed at once, so it gets a copy of
  // its own and `map` never points into that.
  std::unique_ptr<Translation> made;
  if (!map || !map->MadeFrom(argv[2])) {
    made = std::make_unique<Translation>(text(argv[1]), text(argv[2]));
    map = made.get();
    sqlite3_set_auxdata(ctx, 1, new Translation(*made), [](void* m) { delete static_cast<Translation*>(m); });
  }
  const auto* p = sqlite3_value_text(argv[0]);
  const auto* end = p + sqlite3_value_bytes(argv[0]);
  // Most text holds nothing to change: answered as it is, without a copy.
  if (!map->MayHold(p, static_cast<size_t>(end - p))) {
    sqlite3_result_value(ctx, argv[0]);
    return;
  }
  const unsigned char* first = p;
  while (first < end) {
    const unsigned char* at = first;
    if (map->Of(NextChar(first, end)) != Translation::kKeep) {
      // Steps back to the start of the first character that changes; everything before it is
      // copied in one piece below.
      first = at;
      break;
    }
  }
  if (first >= end) {
    sqlite3_result_value(ctx, argv[0]);
    return;
  }
  std::string out(reinterpret_cast<const char*>(p), static_cast<size_t>(first - p));
  while (first < end) {
    const unsigned char* at = first;
    const char32_t c = NextChar(first, end);
    const char32_t into = map->Of(c);
    // Kept characters are copied as their original bytes, not encoded again, so malformed bytes
    // pass through unaltered.
    if (into == Translation::kKeep)
      out.append(reinterpret_cast<const char*>(at), static_cast<size_t>(first - at));
    else if (into != Translation::kDrop)
      AppendChar(out, into);
  }
  sqlite3_result_text(ctx, out.data(), static_cast<int>(out.size()), SQLITE_TRANSIENT);
}

// Orders by unsigned bytes, which for UTF-8 is code point order. When one text begins the other,
// the shorter comes first: "ab" against "abc" gives 2 - 3 = -1.
int CompareBytes(void*, int lenA, const void* a, int lenB, const void* b) {
  const int c = std::memcmp(a, b, static_cast<size_t>(std::min(lenA, lenB)));
  return c != 0 ? c : lenA - lenB;
}

}  // namespace

void RegisterTextFolds(sqlite3* db) {
  if (!db) return;
  sqlite3_create_collation_v2(db, "C", SQLITE_UTF8, nullptr, CompareBytes, nullptr);
  sqlite3_create_function_v2(db, "translate", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                             nullptr, Translate, nullptr, nullptr, nullptr);
}

// Once registered, the collator belongs to the engine, which deletes it through DeleteCollator
// when the collation is replaced or the connection closes.
void RegisterPinyin(sqlite3* db) {
  if (!db) return;
  auto* collator = new QCollator(QLocale(QLocale::Chinese, QLocale::China));
  if (sqlite3_create_collation_v2(db, "pinyin", SQLITE_UTF8, collator, ComparePinyin, DeleteCollator) != SQLITE_OK) {
    delete collator;  // not taken over when registering fails
  }
}

namespace {

// Called by the engine each time it meets a lock: 1 means try again, 0 means give up, and the
// statement then fails as busy.
int BusyRetry(void* arg, int tries) {
  // The engine counts the tries of each wait from 0; a connection waits in
  // one thread at a time, and a wait of another connection told meanwhile
  // (from the watcher) keeps its own times.
  auto* wait = static_cast<BusyWait*>(arg);
  const auto now = std::chrono::steady_clock::now();
  if (tries == 0) wait->since = wait->told = now;
  if (now - wait->since >= std::chrono::milliseconds(wait->ms)) return 0;
  if (now - wait->told >= std::chrono::milliseconds(DbLockWait::kPauseMs)) {
    DbLockWait::Pause(wait->conn);
    // The clock is read again because Pause itself may take time; the next interval counts from
    // its end. `since` is left alone, so that time still counts towards the limit.
    wait->told = std::chrono::steady_clock::now();
  }
  // Sleeps 100 to 299 microseconds; the random length keeps waiting connections from retrying in
  // step.
  QThread::usleep(QRandomGenerator::global()->bounded(100, 300));
  return 1;
}

}  // namespace

// The engine keeps the bare pointer, so `wait` must outlive the handler. A connection has one busy
// handler: setting another, or a busy timeout, replaces this one.
void WaitShortlyWhenBusy(sqlite3* db, BusyWait* wait) {
  if (db) sqlite3_busy_handler(db, BusyRetry, wait);
}

}  // namespace DbSqliteRead
