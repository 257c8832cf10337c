// Database kit: connection, statements, transactions; see DbConnection.h.
// Engine-specific statements (SQLite pragmas and catalogue queries) live here
// and nowhere else.
#include "outside/DbConnection.h"

#include <QDate>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <algorithm>
#include <atomic>

#include "outside/DbFailures.h"
#include "outside/DbKitDetail.h"
#include "outside/DbLockWait.h"
#include "outside/DbPgRead.h"
#include "outside/DbRecordset.h"
#include "outside/DbSqliteRead.h"
#include "outside/Money.h"
#include "outside/PrivateFiles.h"

namespace {
std::atomic<int> gConnCounter{0};

int errorNumber(const QSqlError& e) {
  bool ok = false;
  int n = e.nativeErrorCode().toInt(&ok);
  return ok ? n : -1;
}

QString errorText(const QSqlError& e) {
  QString t = e.databaseText();
  if (t.isEmpty()) t = e.text();
  return t;
}

// A failure of a Qt call as DbError; a server's native code is its SQLSTATE.
// Once the link is down Qt's driver closes itself and fails every later
// statement without a text or code: each reads as the lost link still.
DbError errorOf(const QSqlError& e, const QSqlDriver* driver, const QString& sql) {
  const bool server = driver && driver->dbmsType() == QSqlDriver::PostgreSQL;
  if (server && DbPgRead::LinkDown(driver)) {
    const QString text = errorText(e).trimmed();
    return DbError::FromEngine(errorNumber(e), text.isEmpty() ? QStringLiteral("no connection to the server") : text,
                               sql, QString::fromLatin1(kDbLinkDownState));
  }
  return DbError::FromEngine(errorNumber(e), errorText(e), sql, server ? e.nativeErrorCode() : QString());
}

// Keys of a server connection text that go to libpq as they are.
const QStringList kServerOptions = {QStringLiteral("sslmode"), QStringLiteral("service"),
                                    QStringLiteral("sslrootcert"), QStringLiteral("connect_timeout"),
                                    QStringLiteral("application_name")};

struct ConnText {
  QString engine;
  QString rest;  // file path, or the server text after the prefix
};

ConnText SplitConnText(const QString& connText) {
  static const QRegularExpression prefix(QStringLiteral("^(QSQLITE|QPSQL):"));
  const auto m = prefix.match(connText);
  if (!m.hasMatch()) return {QStringLiteral("QSQLITE"), connText};
  return {m.captured(1), connText.mid(m.capturedLength())};
}

// "key=value" pairs of a server text, keys in lower case, in their order.
QList<QPair<QString, QString>> ServerPairs(const QString& rest) {
  QList<QPair<QString, QString>> out;
  for (const QString& part : rest.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    const QString key = part.section(QLatin1Char('='), 0, 0).trimmed().toLower();
    const QString val = part.section(QLatin1Char('='), 1).trimmed();
    if (key == QLatin1String("password")) {
      throw DbError(-1, QStringLiteral("连接串中不能写密码：请用 PGPASSWORD、~/.pgpass 或服务文件提供"));
    }
    if (!key.isEmpty()) out.append({key, val});
  }
  return out;
}

QString ServerValue(const QString& rest, const QString& key) {
  for (const auto& kv : ServerPairs(rest)) {
    if (kv.first == key) return kv.second;
  }
  return {};
}
}  // namespace

namespace {
// The column an index part names: the part itself, or the column of a
// null-matching key's COALESCE(column, '').
QString ColumnOfPart(const QString& part) {
  static const QRegularExpression coalesce(QStringLiteral("^\\(*\\s*COALESCE\\s*\\(\\s*(\\w+)"),
                                           QRegularExpression::CaseInsensitiveOption);
  const auto m = coalesce.match(part);
  return m.hasMatch() ? m.captured(1) : part;
}

// The columns of "CREATE INDEX .. ON t (a, (COALESCE(b,'')), c)": a, b, c.
QStringList ExpressionIndexColumns(const QString& createSql) {
  static const QRegularExpression on(QStringLiteral("\\bON\\s+\\w+\\s*\\("), QRegularExpression::CaseInsensitiveOption);
  const auto m = on.match(createSql);
  if (!m.hasMatch()) return {};
  QStringList parts;
  QString part;
  int depth = 0;
  for (int i = m.capturedEnd(); i < createSql.size(); ++i) {
    const QChar c = createSql.at(i);
    if (c == QLatin1Char('(')) ++depth;
    if (c == QLatin1Char(')') && depth-- == 0) break;
    if (c == QLatin1Char(',') && depth == 0) {
      parts << part.trimmed();
      part.clear();
      continue;
    }
    part += c;
  }
  parts << part.trimmed();
  for (QString& p : parts) p = ColumnOfPart(p);
  return parts;
}
}  // namespace

DbError::DbError(int number, const QString& text, const QString& sql, const QString& state)
    : DbError(number, text, text, sql, state) {}

DbError::DbError(int number, const QString& text, const QString& engineText, const QString& sql,
                 const QString& state)
    : std::runtime_error(text.toStdString()),
      number_(number),
      text_(text),
      engineText_(engineText),
      sql_(sql),
      state_(state) {}

DbError DbError::FromEngine(int number, const QString& engineText, const QString& sql, const QString& state) {
  return DbError(number, DbEngineWords(number, state, engineText), engineText, sql, state);
}

bool DbError::IsRetryable() const {
  // 40001 serialization failure, 40P01 deadlock; SQLite's busy and locked
  // codes (with their extended forms).
  if (!state_.isEmpty()) return state_ == QLatin1String("40001") || state_ == QLatin1String("40P01");
  const int primary = number_ & 0xff;
  return number_ > 0 && (primary == 5 || primary == 6);
}

// Values as the engines store them: money as its integer units, dates as ISO
// text, flags as 0/1.
QVariant DbBindValue(const QVariant& v) {
  if (!v.isValid()) return QVariant();
  switch (v.metaType().id()) {
    case QMetaType::QDate:
      return v.isNull() ? QVariant() : QVariant(v.toDate().toString(Qt::ISODate));
    case QMetaType::QDateTime:
      return v.isNull() ? QVariant() : QVariant(v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    case QMetaType::Bool:
      return QVariant(v.toBool() ? 1 : 0);
    default:
      break;
  }
  if (v.metaType() == QMetaType::fromType<Money>()) return QVariant::fromValue<qlonglong>(v.value<Money>().Units());
  return v;
}

QVariant DbServerValue(const QVariant& v, bool numeric) {
  // NUMERIC (a SUM of BIGINT) arrives as text under the exact precision policy.
  if (!numeric || v.typeId() != QMetaType::QString || v.isNull()) return v;
  const QString text = v.toString();
  bool ok = false;
  if (!text.contains(QLatin1Char('.'))) {
    const qlonglong n = text.toLongLong(&ok);
    if (ok) return QVariant::fromValue<qlonglong>(n);
  }
  const double d = text.toDouble(&ok);
  return ok ? QVariant(d) : v;
}

std::vector<char> DbNumericColumns(const QSqlRecord& rec) {
  std::vector<char> out(rec.count());
  for (int i = 0; i < rec.count(); ++i) out[i] = rec.field(i).metaType().id() == QMetaType::Double;
  return out;
}

// Prepares and runs `sql` with its values bound; throws DbError on failure.
void DbExec(QSqlQuery& q, const QString& sql, const QVariantList& params) {
  if (params.isEmpty()) {
    // A statement without values runs as it is: a server cannot prepare
    // every statement (SET, CREATE DATABASE), and it saves a round trip.
    if (!q.exec(sql)) throw errorOf(q.lastError(), q.driver(), sql);
    return;
  }
  if (!q.prepare(sql)) throw errorOf(q.lastError(), q.driver(), sql);
  for (const QVariant& p : params) q.addBindValue(DbBindValue(p));
  if (!q.exec()) throw errorOf(q.lastError(), q.driver(), sql);
}

int DbConnection::LockWaitMs() {
  bool ok = false;
  const int ms = qEnvironmentVariableIntValue("GL_LOCK_WAIT_MS", &ok);
  return ok && ms > 0 ? ms : kLockWaitMs;
}

namespace {

// A new file is switched to WAL under a lock of the whole file. When another
// program opens the same new file at that moment (one operator's programs
// started together on a fresh work folder), SQLite does not wait for that
// lock under the busy timeout but answers "database is locked" at once, so
// the switch is tried again until the busy timeout is spent. A file already
// in WAL, every open but the first, answers at the first try.
void SwitchToWal(DbConnection& conn) {
  const QDeadlineTimer deadline(DbConnection::LockWaitMs());
  for (;;) {
    try {
      conn.Execute(QStringLiteral("PRAGMA journal_mode=WAL"));
      return;
    } catch (const DbError& e) {
      if (!e.IsRetryable() || deadline.hasExpired()) throw;
    }
    QThread::msleep(QRandomGenerator::global()->bounded(2, 20));
  }
}
}  // namespace

DbConnection::Asked::Asked(const DbConnection& conn) {
  if (DbLockWait::Pausing(&conn)) throw DbError(-1, QString::fromUtf16(kDbBusyWords));
  DbLockWait::StatementBegins();
}

DbConnection::Asked::~Asked() { DbLockWait::StatementEnds(); }

DbConnection::DbConnection() = default;

DbConnection::~DbConnection() { Close(); }

void DbConnection::Open(const QString& connText) {
  Close();
  const ConnText ct = SplitConnText(connText);
  const QString& engine = ct.engine;
  QList<QPair<QString, QString>> pairs;
  if (engine == QLatin1String("QPSQL")) pairs = ServerPairs(ct.rest);
  connName_ = QStringLiteral("gl_conn_%1").arg(++gConnCounter);
  QSqlDatabase db = QSqlDatabase::addDatabase(engine, connName_);
  const int lockWaitMs = LockWaitMs();
  bool readOnlyFile = false;
  if (engine == QLatin1String("QSQLITE")) {
    PrivateFiles::PrepareDbFile(ct.rest);
    db.setDatabaseName(ct.rest);
    // A file kept without its owner's write bit is opened for reading only,
    // so that every write is refused as read-only, also for the superuser,
    // whom the file's mode would not stop.
    readOnlyFile = !PrivateFiles::OwnerMayWrite(ct.rest);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(lockWaitMs) +
                         (readOnlyFile ? QStringLiteral(";QSQLITE_OPEN_READONLY") : QString()));
  } else {
    // No password is set here: libpq reads PGPASSWORD, ~/.pgpass or the
    // service file itself. Without an sslmode libpq prefers TLS when the
    // server offers it.
    QStringList options;
    for (const auto& [key, val] : pairs) {
      if (key == QLatin1String("host")) db.setHostName(val);
      else if (key == QLatin1String("port")) db.setPort(val.toInt());
      else if (key == QLatin1String("dbname")) db.setDatabaseName(val);
      else if (key == QLatin1String("user")) db.setUserName(val);
      else if (kServerOptions.contains(key)) options << key + QLatin1Char('=') + val;
      else throw DbError(-1, QStringLiteral("连接串含有未知的项：") + key);
    }
    db.setConnectOptions(options.join(QLatin1Char(';')));
    // Sums of money are exact numbers; a double would lose ten-thousandths.
    db.setNumericalPrecisionPolicy(QSql::HighPrecision);
  }
  if (!db.open()) {
    const QSqlError e = db.lastError();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(connName_);
    connName_.clear();
    throw DbError::FromEngine(errorNumber(e), errorText(e), QString(),
                              engine == QLatin1String("QPSQL") ? e.nativeErrorCode() : QString());
  }
  name_ = connText;
  engine_ = engine;
  if (IsSqlite()) {
    sqlite_ = DbSqliteRead::Handle(db);
    // WAL lets readers go on while one station writes; the busy timeout
    // makes a second writer wait instead of failing.
    Execute(QStringLiteral("PRAGMA busy_timeout=%1").arg(lockWaitMs));
    // A file opened for reading keeps the journal it was written with.
    if (!readOnlyFile) SwitchToWal(*this);
    busyWait_ = std::make_unique<DbSqliteRead::BusyWait>();
    busyWait_->ms = lockWaitMs;
    busyWait_->conn = this;
    DbSqliteRead::WaitShortlyWhenBusy(sqlite_, busyWait_.get());
    Execute(QStringLiteral("PRAGMA synchronous=NORMAL"));
    DbSqliteRead::RegisterPinyin(sqlite_);
    DbSqliteRead::RegisterMoneyCheck(sqlite_);
    DbSqliteRead::RegisterTextFolds(sqlite_);
  } else {
    pg_ = DbPgRead::Handle(db);
    DbPgRead::LogNotices(pg_);
    // Notices (an index that exists already) are of no use to the program.
    Execute(QStringLiteral("SET client_min_messages = warning"));
    // The program's large statements are set writes of tens of thousands of
    // rows (posting, its undo); the server would compile them to machine
    // code first, which costs more (0.3 to 0.7 s each, measured) than it
    // saves on sets of that size.
    Execute(QStringLiteral("SET jit = off"));
    // A statement waits for another session's lock (a table locked for
    // maintenance, rows another station changes) as long as a file's
    // statement waits for its writer, then fails as busy (55P03): never
    // without bound, the window waiting with it.
    // On the windows' thread the wait goes in short steps, the windows
    // repainting between them (waitForLocks).
    stepLocks_ = DbLockWait::Watched();
    Execute(QStringLiteral("SET lock_timeout = %1").arg(stepLocks_ ? DbLockWait::kPauseMs : lockWaitMs));
  }
  lockWaitMs_ = lockWaitMs;
}

QString DbConnection::WithDatabase(const QString& connText, const QString& dbName) {
  const ConnText ct = SplitConnText(connText);
  if (ct.engine == QLatin1String("QSQLITE")) return QStringLiteral("QSQLITE:") + dbName;
  QStringList parts;
  for (const auto& [key, val] : ServerPairs(ct.rest)) {
    if (key != QLatin1String("dbname")) parts << key + QLatin1Char('=') + val;
  }
  parts << QStringLiteral("dbname=") + CheckIdentifier(dbName).toLower();
  return ct.engine + QLatin1Char(':') + parts.join(QLatin1Char(';'));
}

namespace {
// The server's maintenance database, for creating and dropping others.
QString MaintenanceText(const QString& connText) {
  return DbConnection::WithDatabase(connText, QStringLiteral("postgres"));
}

QString ServerDbName(const QString& connText) {
  const QString name = ServerValue(SplitConnText(connText).rest, QStringLiteral("dbname"));
  if (name.isEmpty()) throw DbError(-1, QStringLiteral("连接串没有指定数据库：") + connText);
  return DbConnection::CheckIdentifier(name).toLower();
}
}  // namespace

bool DbConnection::DatabaseExists(const QString& connText) {
  const ConnText ct = SplitConnText(connText);
  if (ct.engine == QLatin1String("QSQLITE")) return QFileInfo(ct.rest).isFile();
  DbConnection admin;
  admin.Open(MaintenanceText(connText));
  return admin.Exists(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), {ServerDbName(connText)});
}

void DbConnection::CreateDatabase(const QString& connText) {
  const ConnText ct = SplitConnText(connText);
  if (ct.engine == QLatin1String("QSQLITE")) {
    DbConnection c;
    c.Open(connText);
    return;
  }
  const QString name = ServerDbName(connText);
  DbConnection admin;
  admin.Open(MaintenanceText(connText));
  if (admin.Exists(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), {name})) return;
  // Byte-wise default order like SQLite's, whatever the server's default;
  // names sort by pinyin through an explicit collation (NameOrder).
  try {
    admin.Execute(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8' LC_COLLATE 'C' "
                                 "LC_CTYPE 'C.UTF-8'")
                      .arg(name));
  } catch (const DbError& e) {
    // A server without the C.UTF-8 locale; 42P04: created meanwhile by another station.
    if (e.State() == QLatin1String("42P04")) return;
    admin.Execute(
        QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8' LC_COLLATE 'C' LC_CTYPE 'C'")
            .arg(name));
  }
}

void DbConnection::DropDatabase(const QString& connText) {
  const ConnText ct = SplitConnText(connText);
  if (ct.engine == QLatin1String("QSQLITE")) {
    PrivateFiles::RemoveDbFiles(ct.rest);
    return;
  }
  DbConnection admin;
  admin.Open(MaintenanceText(connText));
  admin.Execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(ServerDbName(connText)));
}

void DbConnection::drainStream() const {
  if (!activeStream_) return;
  DbRecordset* rs = activeStream_;
  activeStream_ = nullptr;
  ++streamsReadAhead_;
  rs->bufferRest();
}

void DbConnection::Close() {
  if (connName_.isEmpty()) return;
  if (activeStream_) {
    // A recordset that outlives its connection ends where it stands.
    activeStream_->endPgStream();
    activeStream_ = nullptr;
  }
  pg_ = nullptr;
  clearStatementCache();
  clearStreamCache();
  pgCache_.clear();
  plainQuery_.reset();
  sessionKey_ = 0;
  sqlite_ = nullptr;
  stepLocks_ = false;
  {
    QSqlDatabase db = QSqlDatabase::database(connName_, false);
    if (db.isOpen()) {
      if (inTrans_) {
        QSqlQuery q(db);
        q.exec(QStringLiteral("ROLLBACK"));
      }
      db.close();
    }
  }
  QSqlDatabase::removeDatabase(connName_);
  connName_.clear();
  inTrans_ = false;
}

bool DbConnection::IsOpen() const {
  return !connName_.isEmpty() && QSqlDatabase::database(connName_, false).isOpen();
}

QString DbConnection::FilePath() const {
  return IsSqlite() ? QSqlDatabase::database(connName_, false).databaseName() : QString();
}

QSqlDatabase DbConnection::Database() const {
  if (connName_.isEmpty()) throw DbError(-1, QStringLiteral("数据库连接未打开"));
  drainStream();
  return QSqlDatabase::database(connName_, false);
}

sqlite3_stmt* DbConnection::cachedStatement(const QString& sql) {
  auto it = stmtCache_.constFind(sql);
  if (it != stmtCache_.constEnd()) return it.value();
  if (stmtCache_.size() >= 256) clearStatementCache();
  sqlite3_stmt* st = DbSqliteRead::PrepareOnly(sqlite_, sql);
  stmtCache_.insert(sql, st);
  return st;
}

void DbConnection::clearStatementCache() {
  for (sqlite3_stmt* st : std::as_const(stmtCache_)) DbSqliteRead::Finalize(st);
  stmtCache_.clear();
}

sqlite3_stmt* DbConnection::borrowStream(const QString& sql, DbRecordset* rs) {
  auto it = streamCache_.find(sql);
  if (it != streamCache_.end()) {
    if (it->borrower) return nullptr;
    it->borrower = rs;
    return it->st;
  }
  if (streamCache_.size() >= 64) {
    // The ones not being read go; a lent one stays with its stream.
    for (auto k = streamCache_.begin(); k != streamCache_.end();) {
      if (k->borrower) {
        ++k;
        continue;
      }
      DbSqliteRead::Finalize(k->st);
      k = streamCache_.erase(k);
    }
  }
  sqlite3_stmt* st = DbSqliteRead::PrepareOnly(sqlite_, sql);
  streamCache_.insert(sql, {st, rs});
  return st;
}

void DbConnection::returnStream(const QString& sql, sqlite3_stmt* st) {
  auto it = streamCache_.find(sql);
  if (it == streamCache_.end() || it->st != st) {
    DbSqliteRead::Finalize(st);
    return;
  }
  DbSqliteRead::Reset(st);
  it->borrower = nullptr;
}

void DbConnection::clearStreamCache() {
  // A stream still reading a kept statement ends where it stands: the
  // statement is finalised before the engine handle closes, which it could
  // not while a statement of it is alive (the handle would stay for good).
  for (const KeptStream& k : std::as_const(streamCache_)) {
    if (k.borrower) k.borrower->endSqliteStream();
    DbSqliteRead::Finalize(k.st);
  }
  streamCache_.clear();
}

void DbConnection::waitForLocks(const std::function<void()>& statement, bool release) {
  if (!stepLocks_) {
    statement();
    return;
  }
  // A stream still reading has the connection: it reads its rest first.
  drainStream();
  const bool savepoint = inTrans_;
  // Every savepoint that writes holds a transaction id of its own until the
  // transaction ends; past the server's cache of them (64 a session) every
  // other session's snapshot has to look them up. A long transaction (a
  // posting, an import) therefore takes its later statements without one:
  // they wait the whole bound at once, without the windows repainting.
  if (savepoint && ++waitSavepoints_ > kWaitSavepoints) {
    if (waitSavepoints_ == kWaitSavepoints + 1)
      DbPgRead::Execute(pg_, QStringLiteral("SET LOCAL lock_timeout = %1").arg(lockWaitMs_), {});
    statement();
    return;
  }
  const QDeadlineTimer deadline(lockWaitMs_);
  if (savepoint) DbPgRead::Execute(pg_, QStringLiteral("SAVEPOINT gl_lock_wait"), {});
  for (;;) {
    try {
      statement();
      break;
    } catch (const DbError& e) {
      // Any other failure leaves the transaction failed, as it would have
      // without the savepoint.
      if (e.State() != QLatin1String("55P03") || deadline.hasExpired()) throw;
      if (savepoint) DbPgRead::Execute(pg_, QStringLiteral("ROLLBACK TO SAVEPOINT gl_lock_wait"), {});
    }
    DbLockWait::Pause(this);
  }
  if (savepoint && release) DbPgRead::Execute(pg_, QStringLiteral("RELEASE SAVEPOINT gl_lock_wait"), {});
}

QSqlQuery& DbConnection::serverQuery(const QString& sql, const QVariantList& params) {
  // Statements that begin, end or mark a transaction's parts, and settings,
  // take no lock and never run under the wait's savepoint, which one of
  // them would end.
  static const QRegularExpression noLock(
      QStringLiteral("^\\s*(SAVEPOINT|RELEASE|ROLLBACK|COMMIT|BEGIN|START|END|SET|RESET|SHOW)\\b"),
      QRegularExpression::CaseInsensitiveOption);
  if (!stepLocks_ || noLock.match(sql).hasMatch()) return serverQueryOnce(sql, params);
  QSqlQuery* q = nullptr;
  waitForLocks([&] { q = &serverQueryOnce(sql, params); });
  return *q;
}

QSqlQuery& DbConnection::serverQueryOnce(const QString& sql, const QVariantList& params) {
  drainStream();
  static const QRegularExpression ddl(QStringLiteral("^\\s*(CREATE|ALTER|DROP)\\b"),
                                      QRegularExpression::CaseInsensitiveOption);
  if (!params.isEmpty() && ddl.match(sql).hasMatch()) {
    // A server prepares no DDL (CREATE TABLE .. AS SELECT with values): the
    // values go into the text as literals quoted by the driver itself.
    QString text;
    int next = 0;
    bool quoted = false;
    for (const QChar ch : sql) {
      if (ch == QLatin1Char('\'')) quoted = !quoted;
      if (ch != QLatin1Char('?') || quoted) {
        text += ch;
        continue;
      }
      if (next >= params.size()) throw DbError(-1, QStringLiteral("参数个数不符"), sql);
      const QVariant v = DbBindValue(params.at(next++));
      QSqlField field(QString(), v.metaType());
      field.setValue(v);
      text += Database().driver()->formatValue(field);
    }
    return serverQueryOnce(text, {});
  }
  if (params.isEmpty()) {
    // A changed table may change what a kept statement answers.
    if (ddl.match(sql).hasMatch()) pgCache_.clear();
    // Whole results (not Qt's row-by-row mode): the connection is free again
    // as soon as a statement has run; long reads stream through DbPgRead.
    if (!plainQuery_) plainQuery_ = std::make_shared<QSqlQuery>(Database());
    DbExec(*plainQuery_, sql, params);
    return *plainQuery_;
  }
  // Statements with values are prepared once per connection and run again
  // with new values: one round trip each.
  for (int attempt = 0;; ++attempt) {
    std::shared_ptr<QSqlQuery> q = pgCache_.value(sql);
    if (!q) {
      if (pgCache_.size() >= 256) pgCache_.clear();
      q = std::make_shared<QSqlQuery>(Database());
      if (!q->prepare(sql)) throw errorOf(q->lastError(), q->driver(), sql);
      pgCache_.insert(sql, q);
    }
    for (int i = 0; i < params.size(); ++i) q->bindValue(i, DbBindValue(params[i]));
    if (q->exec()) return *q;
    const DbError e = errorOf(q->lastError(), q->driver(), sql);
    const bool stale = e.State() == QLatin1String("0A000");
    // A statement refused for its values (a unique key another station
    // took) stays prepared: letting it go now would ask the server to drop
    // it inside the failed transaction, which the server refuses ("current
    // transaction is aborted") and which would leave it behind for good.
    if (stale || !inTrans_) pgCache_.remove(sql);
    // 0A000: a kept statement over a table another station changed since;
    // prepared afresh it runs (outside a transaction, which the error ended).
    if (attempt > 0 || inTrans_ || !stale) throw e;
  }
}

int DbConnection::Execute(const QString& sql, const QVariantList& params) {
  const Asked asked(*this);
  ++statementsAsked_;
  if (sqlite_) {
    // Statements run again and again (one insert per voucher line) are
    // prepared once per connection.
    sqlite3_stmt* st = cachedStatement(sql);
    int changed = 0;
    try {
      DbSqliteRead::Bind(sqlite_, st, sql, params);
      while (DbSqliteRead::Step(sqlite_, st, sql)) {
      }
      changed = DbSqliteRead::Changes(sqlite_);
    } catch (...) {
      DbSqliteRead::Reset(st);
      throw;
    }
    DbSqliteRead::Reset(st);
    return changed;
  }
  QSqlQuery& q = serverQuery(sql, params);
  const int changed = q.numRowsAffected();
  q.finish();
  return changed;
}

int DbConnection::UpdateListed(const QString& table, const QString& id, const QString& set, const QString& list,
                               const QStringList& keys, const QVariantList& params, const QString& within) {
  const QString t = CheckIdentifier(table);
  const QString l = CheckIdentifier(list);
  QStringList same;
  for (const QString& k : keys) {
    const QString c = CheckIdentifier(k);
    same << (sqlite_ ? QStringLiteral("a.") : t + QLatin1Char('.')) + c + QStringLiteral(" = p.") + c;
  }
  const QString match = same.join(QStringLiteral(" AND "));
  const QString also = within.isEmpty() ? QString() : QStringLiteral(" AND (") + within + QLatin1Char(')');
  if (sqlite_)
    // The list drives the join (CROSS JOIN keeps that order), each listed
    // key found through the table's own index.
    return Execute(QStringLiteral("UPDATE ") + t + QStringLiteral(" SET ") + set + QStringLiteral(" WHERE ") +
                       CheckIdentifier(id) + QStringLiteral(" IN (SELECT a.") + id + QStringLiteral(" FROM ") + l +
                       QStringLiteral(" p CROSS JOIN ") + t + QStringLiteral(" a WHERE ") + match +
                       QLatin1Char(')') + also,
                   params);
  return Execute(QStringLiteral("UPDATE ") + t + QStringLiteral(" SET ") + set + QStringLiteral(" FROM ") + l +
                     QStringLiteral(" p WHERE ") + match + also,
                 params);
}

int DbConnection::ExecuteHashJoined(const QString& sql, const QVariantList& params) {
  if (sqlite_) return Execute(sql, params);
  // Inside a transaction the setting ends with it, however it ends; outside
  // one it is put back by hand, also when the statement fails.
  const QString off = inTrans_ ? QStringLiteral("SET LOCAL enable_mergejoin = off")
                               : QStringLiteral("SET enable_mergejoin = off");
  const QString on = inTrans_ ? QStringLiteral("SET LOCAL enable_mergejoin = on")
                              : QStringLiteral("RESET enable_mergejoin");
  Execute(off);
  int changed = 0;
  try {
    changed = Execute(sql, params);
  } catch (...) {
    if (!inTrans_) Execute(on);
    throw;
  }
  Execute(on);
  return changed;
}

void DbConnection::AnalyzeWorkTable(const QString& table, const QStringList& columns) {
  QStringList cols;
  for (const QString& c : columns) cols << CheckIdentifier(c);
  if (sqlite_) return;
  Execute(QStringLiteral("ANALYZE ") + CheckIdentifier(table) +
          (cols.isEmpty() ? QString() : QStringLiteral(" (") + cols.join(QStringLiteral(", ")) + QLatin1Char(')')));
}

void DbConnection::AnalyzeTables(const QStringList& tables) {
  QStringList names;
  for (const QString& t : tables) names << CheckIdentifier(t);
  if (names.isEmpty()) return;
  if (sqlite_) {
    if (!Exists(QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = 'sqlite_stat1'"), {})) return;
    for (const QString& t : std::as_const(names)) Execute(QStringLiteral("ANALYZE ") + t);
    return;
  }
  Execute(QStringLiteral("ANALYZE ") + names.join(QStringLiteral(", ")));
}

void DbConnection::ExecuteScript(const QString& script) {
  const QStringList stmts = script.split(QLatin1Char(';'), Qt::SkipEmptyParts);
  for (const QString& s : stmts) {
    if (!s.trimmed().isEmpty()) Execute(s.trimmed());
  }
}

int DbConnection::InsertRows(const QString& table, const QString& columns, const QList<QVariantList>& rows) {
  const Asked asked(*this);
  const int width = static_cast<int>(columns.count(QLatin1Char(','))) + 1;
  // A server takes as many rows a statement as its protocol's 16-bit count
  // of values allows. SQLite runs in the program, with no round trip to
  // save: there one short statement, prepared once, takes each row, which
  // its engine writes faster than a long one binding them all.
  const int perStatement = IsSqlite() ? 1 : std::max(1, 65535 / width);
  // Every row checked first: a row of the wrong width stores no row at all.
  for (const QVariantList& r : rows)
    if (r.size() != width)
      throw DbError(-1, QStringLiteral("参数个数不符"),
                    table + QLatin1Char('(') + columns + QLatin1Char(')'));
  int inserted = 0;
  // The text of the statement for the last count of rows: the same for
  // every statement but the last, so that a row at a time costs no text.
  int textRows = 0;
  QString text;
  for (qsizetype first = 0; first < rows.size(); first += perStatement) {
    const int n = static_cast<int>(std::min<qsizetype>(perStatement, rows.size() - first));
    if (n != textRows) {
      const QString key = table + QLatin1Char('(') + columns + QLatin1Char(')') + QString::number(n);
      auto it = rowsSql_.constFind(key);
      if (it == rowsSql_.constEnd()) {
        QString row = QStringLiteral("(?");
        for (int c = 1; c < width; ++c) row += QStringLiteral(", ?");
        row += QLatin1Char(')');
        QString sql = QStringLiteral("INSERT INTO ") + CheckIdentifier(table) + QStringLiteral(" (") + columns +
                      QStringLiteral(") VALUES ") + row;
        for (int r = 1; r < n; ++r) sql += QStringLiteral(", ") + row;
        if (rowsSql_.size() >= 64) rowsSql_.clear();
        it = rowsSql_.insert(key, sql);
      }
      text = it.value();
      textRows = n;
    }
    if (n == 1) {
      inserted += Execute(text, rows[first]);
      continue;
    }
    QVariantList params;
    params.reserve(qsizetype(n) * width);
    for (qsizetype r = first; r < first + n; ++r) params += rows[r];
    if (!pg_) {
      inserted += Execute(text, params);
      continue;
    }
    // Thousands of values go beside the text: the driver would format each
    // into it, for the server to parse again.
    drainStream();
    ++statementsAsked_;
    waitForLocks([&] { inserted += DbPgRead::Execute(pg_, text, params); });
  }
  return inserted;
}

QVariant DbConnection::Scalar(const QString& sql, const QVariantList& params) {
  const Asked asked(*this);
  ++statementsAsked_;
  if (sqlite_) {
    sqlite3_stmt* st = cachedStatement(sql);
    QVariant v;
    try {
      DbSqliteRead::Bind(sqlite_, st, sql, params);
      if (DbSqliteRead::Step(sqlite_, st, sql)) v = DbSqliteRead::Value(st, 0);
    } catch (...) {
      DbSqliteRead::Reset(st);
      throw;
    }
    DbSqliteRead::Reset(st);
    return v;
  }
  QSqlQuery& q = serverQuery(sql, params);
  const QVariant v = q.next() ? DbServerValue(q.value(0), DbNumericColumns(q.record()).front()) : QVariant();
  q.finish();
  return v;
}

bool DbConnection::Exists(const QString& sql, const QVariantList& params) {
  const Asked asked(*this);
  ++statementsAsked_;
  if (sqlite_) {
    sqlite3_stmt* st = cachedStatement(sql);
    bool found = false;
    try {
      DbSqliteRead::Bind(sqlite_, st, sql, params);
      found = DbSqliteRead::Step(sqlite_, st, sql);
    } catch (...) {
      DbSqliteRead::Reset(st);
      throw;
    }
    DbSqliteRead::Reset(st);
    return found;
  }
  // The server sends a query's whole result at once: asked as EXISTS it
  // stops at the first row, and only that answer comes back.
  QSqlQuery& q = serverQuery(QStringLiteral("SELECT 1 WHERE EXISTS (") + sql + QLatin1Char(')'), params);
  const bool found = q.next();
  q.finish();
  return found;
}

std::unique_ptr<DbRecordset> DbConnection::OpenRecordset(const QString& sqlOrTable, int options,
                                                         const QVariantList& params) {
  const Asked asked(*this);
  ++statementsAsked_;
  static const QRegularExpression bareName(QStringLiteral("^\\s*([A-Za-z0-9_]+)\\s*$"));
  static const QRegularExpression singleTable(
      QStringLiteral("^\\s*select\\s+(.*?)\\s+from\\s+([A-Za-z0-9_]+)(\\s+(where|order\\s+by)\\b.*)?\\s*$"),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);

  QString sql = sqlOrTable;
  QString table;
  const auto bare = bareName.match(sqlOrTable);
  if (bare.hasMatch()) {
    table = CheckIdentifier(bare.captured(1));
    sql = QStringLiteral("SELECT * FROM ") + table;
  }
  const bool updatable = options == dbOpenDynaset;
  std::unique_ptr<DbRecordset> rs(new DbRecordset);
  rs->conn_ = this;
  if (updatable) {
    const auto m = singleTable.match(sql);
    if (!m.hasMatch() || m.captured(1).contains(QLatin1Char('('))) {
      throw DbError(-1, QStringLiteral("只有单表查询可以修改：") + sqlOrTable, sqlOrTable);
    }
    table = m.captured(2);
    // The row id keeps each buffered row tied to its stored row.
    // The row's address on a server (ctid) moves when the row is updated;
    // the recordset takes the new one back from each write.
    rs->keyColumn_ = IsSqlite() ? QStringLiteral("rowid") : QStringLiteral("ctid");
    sql = QStringLiteral("SELECT ") + rs->keyColumn_ + QStringLiteral(" AS gl_rowid_, ") + m.captured(1) +
          QStringLiteral(" FROM ") + table + m.captured(3);
    rs->table_ = table;
    rs->updatable_ = true;
  }
  const bool forward = options == dbOpenForwardOnly;
  if (sqlite_) {
    rs->sqlite_ = sqlite_;
    rs->sql_ = sql;
    if (forward) {
      // A streamed read holds its statement for as long as the recordset
      // lives: the connection's kept one of its text when no other stream
      // reads it, else one of its own.
      sqlite3_stmt* kept = borrowStream(sql, rs.get());
      if (!kept) {
        rs->loadFromSqlite(DbSqliteRead::Prepare(sqlite_, sql, params), true);
        return rs;
      }
      rs->borrowed_ = true;
      try {
        DbSqliteRead::Bind(sqlite_, kept, sql, params);
      } catch (...) {
        rs->borrowed_ = false;
        returnStream(sql, kept);
        throw;
      }
      rs->loadFromSqlite(kept, true);
      return rs;
    }
    // A buffered read is done before it returns: the statement is prepared
    // once per connection, like Execute's and Scalar's.
    sqlite3_stmt* st = cachedStatement(sql);
    try {
      DbSqliteRead::Bind(sqlite_, st, sql, params);
    } catch (...) {
      DbSqliteRead::Reset(st);
      throw;
    }
    rs->loadFromSqlite(st, false, true);
    return rs;
  }
  if (forward && pg_) {
    // Rows stream straight from the server; the connection is the stream's
    // until it ends or another statement makes it read ahead.
    drainStream();
    // The stream goes on reading after its start, where its locks are
    // taken: its savepoint is not released under it but ends with the
    // transaction (a later wait's savepoint of the same name is the inner).
    std::unique_ptr<DbPgRead::Stream> stream;
    waitForLocks([&] { stream = std::make_unique<DbPgRead::Stream>(pg_, sql, params); }, false);
    activeStream_ = rs.get();
    rs->loadFromPg(std::move(stream));
  } else if (forward) {
    // A stream keeps its statement while it lives, so it gets one of its own.
    auto q = std::make_unique<QSqlQuery>(Database());
    q->setForwardOnly(true);
    DbExec(*q, sql, params);
    rs->stream_ = std::move(q);
    rs->loadFromQuery(*rs->stream_, true);
  } else if (pg_) {
    // A buffered read streams too: the rows go straight into the
    // recordset's packed store, never whole into a result of the driver's
    // beside it.
    drainStream();
    // Read whole before the savepoint goes (rows locked as they are read,
    // FOR UPDATE, wait there too).
    waitForLocks([&] {
      DbPgRead::Stream stream(pg_, sql, params, DbPgRead::Stream::Values::AsDriver);
      rs->loadSnapshotFromPg(stream);
    });
  } else {
    QSqlQuery& q = serverQuery(sql, params);
    rs->loadFromQuery(q, false);
    q.finish();
  }
  return rs;
}

std::unique_ptr<DbRecordset> DbConnection::Seek(const QString& table, const QString& indexName, int /*flag*/,
                                                int /*type*/, const QString& op, const QVariantList& keys) {
  CheckIdentifier(table);
  if (op.trimmed() != QLatin1String("=")) throw DbError(-1, QStringLiteral("不支持的查找方式：") + op);
  QStringList cols = IndexColumns(table, indexName);
  if (cols.isEmpty()) throw DbError(-1, QStringLiteral("索引不存在：") + indexName);
  if (keys.size() > cols.size()) throw DbError(-1, QStringLiteral("查找键多于索引列：") + indexName);
  QStringList where;
  QVariantList params;
  for (int i = 0; i < keys.size(); ++i) {
    if (keys[i].isNull()) {
      where << cols[i] + QStringLiteral(" IS NULL");
    } else {
      where << cols[i] + QStringLiteral(" = ?");
      params << keys[i];
    }
  }
  QString sql = QStringLiteral("SELECT * FROM ") + table;
  if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
  auto rs = OpenRecordset(sql, dbOpenDynaset, params);
  rs->noMatch_ = rs->RecordCount() == 0;
  return rs;
}

void DbConnection::BeginTrans() {
  if (inTrans_) throw DbError(-1, QStringLiteral("事务已经开始"));
  if (IsSqlite()) {
    // Taking the write lock at the start makes a second writer wait under the
    // busy timeout instead of failing half-way.
    Execute(QStringLiteral("BEGIN IMMEDIATE"));
  } else if (!Database().transaction()) {
    throw errorOf(Database().lastError(), Database().driver(), QStringLiteral("BEGIN"));
  }
  inTrans_ = true;
  waitSavepoints_ = 0;
}

void DbConnection::CommitTrans() {
  if (!inTrans_) throw DbError(-1, QStringLiteral("没有开始事务"));
  if (IsSqlite()) {
    Execute(QStringLiteral("COMMIT"));
  } else if (!Database().commit()) {
    const DbError e = errorOf(Database().lastError(), Database().driver(), QStringLiteral("COMMIT"));
    RollbackTrans();
    throw e;
  }
  inTrans_ = false;
}

void DbConnection::RunTransaction(const std::function<void()>& body, int attempts) {
  for (int attempt = 1;; ++attempt) {
    try {
      DbTransaction trans(*this);
      body();
      trans.Commit();
      return;
    } catch (const DbError& e) {
      if (!e.IsRetryable() || attempt >= attempts) throw;
    }
  }
}

void DbConnection::RollbackTrans() {
  if (!inTrans_) return;
  inTrans_ = false;
  if (IsSqlite()) {
    QSqlQuery q(Database());
    q.exec(QStringLiteral("ROLLBACK"));
  } else {
    Database().rollback();
  }
}

bool DbConnection::TableExists(const QString& table) {
  CheckIdentifier(table);
  if (IsSqlite()) {
    return Exists(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND lower(name)=lower(?) "
                                 "UNION ALL SELECT 1 FROM sqlite_temp_master WHERE type='table' AND lower(name)=lower(?)"),
                  {table, table});
  }
  // The search path: this session's own temporary tables, then the
  // database's; never another station's temporary tables.
  return Exists(QStringLiteral("SELECT 1 WHERE to_regclass(lower(?)) IS NOT NULL"), {table});
}

bool DbConnection::ColumnExists(const QString& table, const QString& column) {
  CheckIdentifier(table);
  CheckIdentifier(column);
  if (IsSqlite()) {
    ++statementsAsked_;
    QSqlQuery q(Database());
    DbExec(q, QStringLiteral("PRAGMA table_info(") + table + QStringLiteral(")"), {});
    while (q.next()) {
      if (q.value(1).toString().compare(column, Qt::CaseInsensitive) == 0) return true;
    }
    return false;
  }
  return Exists(QStringLiteral("SELECT 1 FROM pg_attribute WHERE attrelid = to_regclass(lower(?)) AND "
                               "attname = lower(?) AND attnum > 0 AND NOT attisdropped"),
                {table, column});
}

QStringList DbConnection::IndexColumns(const QString& table, const QString& indexName) {
  CheckIdentifier(table);
  QStringList cols;
  // Index names are per database (SQLite) or per schema (PostgreSQL); a
  // table's index may carry the table name as a suffix of the name callers know.
  static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9_]+$"));
  const QStringList candidates = {indexName, indexName + QLatin1Char('_') + table};
  for (const QString& name : candidates) {
    if (!plainName.match(name).hasMatch()) continue;
    if (IsSqlite()) {
      const QVariant tbl = Scalar(
          QStringLiteral("SELECT tbl_name FROM sqlite_master WHERE type='index' AND lower(name)=lower(?)"), {name});
      if (tbl.isNull() || tbl.toString().compare(table, Qt::CaseInsensitive) != 0) continue;
      QSqlQuery q(Database());
      DbExec(q, QStringLiteral("PRAGMA index_info(") + name + QStringLiteral(")"), {});
      while (q.next()) cols << q.value(2).toString();
      // A null-matching key indexes COALESCE(column, ''): the column it names.
      if (cols.contains(QString())) {
        cols = ExpressionIndexColumns(
            Scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type='index' AND lower(name)=lower(?)"), {name})
                .toString());
      }
    } else {
      // Each key column as the server writes it back: a column's name, or
      // an expression, of which a null-matching key's COALESCE names its
      // column as on the file.
      auto rs = OpenRecordset(
          QStringLiteral("SELECT pg_get_indexdef(i.indexrelid, k.n, true) AS part FROM pg_index i JOIN pg_class c "
                         "ON c.oid = i.indexrelid CROSS JOIN LATERAL generate_series(1, i.indnkeyatts) AS k(n) "
                         "WHERE i.indrelid = to_regclass(lower(?)) AND c.relname = lower(?) ORDER BY k.n"),
          dbOpenSnapshot, {table, name});
      for (; !rs->Eof(); rs->MoveNext()) cols << ColumnOfPart(rs->Text(QStringLiteral("part")));
    }
    if (!cols.isEmpty()) return cols;
  }
  // An index named after its columns ("ccode_person") reads as those columns.
  for (const QString& c : indexName.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    if (ColumnExists(table, c.trimmed())) cols << c.trimmed();
  }
  return cols;
}

QStringList DbConnection::Tables() {
  QStringList out;
  QSqlQuery q(Database());
  if (IsSqlite()) {
    DbExec(q, QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' ORDER BY name"),
           {});
  } else {
    DbExec(q, QStringLiteral("SELECT tablename FROM pg_tables WHERE schemaname = current_schema() ORDER BY tablename"),
           {});
  }
  while (q.next()) out << q.value(0).toString();
  return out;
}

qint64 DbConnection::SessionKey() {
  if (IsSqlite()) return 0;
  if (sessionKey_ != 0) return sessionKey_;
  // A random key, taken at once: two live sessions never share one, and a
  // key taken by another session already is drawn again.
  for (int i = 0; i < 20; ++i) {
    const qint64 key = static_cast<qint64>(QRandomGenerator::system()->generate64() >> 2) + 1;
    if (Scalar(QStringLiteral("SELECT pg_try_advisory_lock(?::bigint)"), {key}).toBool()) {
      sessionKey_ = key;
      return key;
    }
  }
  throw DbError(-1, QStringLiteral("无法登记本站点的会话"));
}

QString DbConnection::OwnerGoneSql(const QString& keyColumn) const {
  CheckIdentifier(keyColumn);
  if (IsSqlite()) return QStringLiteral("1 = 0");
  // A session-level advisory lock on a bigint key shows in pg_locks with the
  // key's high half as classid, its low half as objid and objsubid 1.
  return QStringLiteral(
             "(COALESCE(%1, 0) <> 0 AND NOT EXISTS (SELECT 1 FROM pg_locks l WHERE l.locktype = 'advisory' "
             "AND l.database = (SELECT oid FROM pg_database WHERE datname = current_database()) "
             "AND l.objsubid = 1 AND l.granted AND ((l.classid::bigint << 32) | l.objid::bigint) = %1))")
      .arg(keyColumn);
}

void DbConnection::LockForTransaction(const QString& name) {
  if (!inTrans_) throw DbError(-1, QStringLiteral("加锁须在事务之中：") + name);
  if (IsSqlite()) return;
  Scalar(QStringLiteral("SELECT pg_advisory_xact_lock(hashtextextended(?, 0))"), {name});
}

QString DbConnection::ForUpdate() const { return IsSqlite() ? QString() : QStringLiteral(" FOR UPDATE"); }

QString DbConnection::NameOrder(const QString& column) const {
  CheckIdentifier(column);
  return column + (IsSqlite() ? QStringLiteral(" COLLATE pinyin") : QStringLiteral(" COLLATE \"zh-x-icu\""));
}

QString DbConnection::MoneySum(const QString& expr) const {
  if (IsSqlite()) return QStringLiteral("SUM(") + expr + QLatin1Char(')');
  return QStringLiteral("CAST(SUM(") + expr + QStringLiteral(") AS BIGINT)");
}

QString DbConnection::MoneyExact(const QString& expr) const {
  if (IsSqlite()) return QStringLiteral("gl_exact(") + expr + QLatin1Char(')');
  return expr;
}

QString DbConnection::AutoKeyType() const {
  return IsSqlite() ? QStringLiteral("INTEGER PRIMARY KEY")
                    : QStringLiteral("BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY");
}

QString DbConnection::DateType() const { return IsSqlite() ? QStringLiteral("TEXT") : QStringLiteral("DATE"); }

QString DbConnection::DateTimeType() const {
  return IsSqlite() ? QStringLiteral("TEXT") : QStringLiteral("TIMESTAMP");
}

int DbConnection::UserVersion() {
  if (IsSqlite()) return Scalar(QStringLiteral("PRAGMA user_version")).toInt();
  if (!TableExists(QStringLiteral("gl_user_version"))) return 0;
  return Scalar(QStringLiteral("SELECT MAX(iversion) FROM gl_user_version")).toInt();
}

void DbConnection::SetUserVersion(int version) {
  if (IsSqlite()) {
    Execute(QStringLiteral("PRAGMA user_version = %1").arg(version));
    return;
  }
  Execute(QStringLiteral("CREATE TABLE IF NOT EXISTS gl_user_version (iversion INTEGER NOT NULL)"));
  Execute(QStringLiteral("DELETE FROM gl_user_version"));
  Execute(QStringLiteral("INSERT INTO gl_user_version (iversion) VALUES (?)"), {version});
}

QString DbConnection::TempTable(const QString& name) const { return CheckIdentifier(name); }

QString DbConnection::CheckIdentifier(const QString& id) {
  static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_]+$"));
  if (!re.match(id).hasMatch()) throw DbError(-1, QStringLiteral("名称含有不允许的字符：") + id);
  return id;
}

DbTransaction::DbTransaction(DbConnection& conn) : conn_(conn) { conn_.BeginTrans(); }

DbTransaction::~DbTransaction() {
  if (!done_) conn_.RollbackTrans();
}

void DbTransaction::Commit() {
  conn_.CommitTrans();
  done_ = true;
}
