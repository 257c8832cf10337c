// Database kit: connection, statements, transactions; see DbConnection.h.
// Engine-specific statements (SQLite pragmas and catalogue queries) live here
// and nowhere else.
#include "outside/DbConnection.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <atomic>

#include "outside/DbKitDetail.h"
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
}  // namespace

DbError::DbError(int number, const QString& text, const QString& sql)
    : std::runtime_error(text.toStdString()), number_(number), text_(text), sql_(sql) {}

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

// Prepares and runs `sql` with its values bound; throws DbError on failure.
void DbExec(QSqlQuery& q, const QString& sql, const QVariantList& params) {
  if (!q.prepare(sql)) throw DbError(errorNumber(q.lastError()), errorText(q.lastError()), sql);
  for (const QVariant& p : params) q.addBindValue(DbBindValue(p));
  if (!q.exec()) throw DbError(errorNumber(q.lastError()), errorText(q.lastError()), sql);
}

DbConnection::DbConnection() = default;

DbConnection::~DbConnection() { Close(); }

void DbConnection::Open(const QString& connText) {
  Close();
  QString engine = QStringLiteral("QSQLITE");
  QString rest = connText;
  static const QRegularExpression prefix(QStringLiteral("^(QSQLITE|QPSQL):"));
  const auto m = prefix.match(connText);
  if (m.hasMatch()) {
    engine = m.captured(1);
    rest = connText.mid(m.capturedLength());
  }
  connName_ = QStringLiteral("gl_conn_%1").arg(++gConnCounter);
  QSqlDatabase db = QSqlDatabase::addDatabase(engine, connName_);
  if (engine == QLatin1String("QSQLITE")) {
    PrivateFiles::PrepareDbFile(rest);
    db.setDatabaseName(rest);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=15000"));
  } else {
    // "host=..;port=..;dbname=..;user=.." ; the password comes from PGPASSWORD.
    const QStringList parts = rest.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
      const QString key = part.section(QLatin1Char('='), 0, 0).trimmed().toLower();
      const QString val = part.section(QLatin1Char('='), 1).trimmed();
      if (key == QLatin1String("host")) db.setHostName(val);
      else if (key == QLatin1String("port")) db.setPort(val.toInt());
      else if (key == QLatin1String("dbname")) db.setDatabaseName(val);
      else if (key == QLatin1String("user")) db.setUserName(val);
    }
    db.setPassword(qEnvironmentVariable("PGPASSWORD"));
  }
  if (!db.open()) {
    const QSqlError e = db.lastError();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(connName_);
    connName_.clear();
    throw DbError(errorNumber(e), errorText(e), QString());
  }
  name_ = connText;
  engine_ = engine;
  if (IsSqlite()) {
    sqlite_ = DbSqliteRead::Handle(db);
    // WAL lets readers go on while one station writes; the busy timeout
    // makes a second writer wait instead of failing.
    Execute(QStringLiteral("PRAGMA journal_mode=WAL"));
    Execute(QStringLiteral("PRAGMA busy_timeout=15000"));
    Execute(QStringLiteral("PRAGMA synchronous=NORMAL"));
  }
}

void DbConnection::Close() {
  if (connName_.isEmpty()) return;
  clearStatementCache();
  sqlite_ = nullptr;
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

int DbConnection::Execute(const QString& sql, const QVariantList& params) {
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
  QSqlQuery q(Database());
  DbExec(q, sql, params);
  return q.numRowsAffected();
}

void DbConnection::ExecuteScript(const QString& script) {
  const QStringList stmts = script.split(QLatin1Char(';'), Qt::SkipEmptyParts);
  for (const QString& s : stmts) {
    if (!s.trimmed().isEmpty()) Execute(s.trimmed());
  }
}

QVariant DbConnection::Scalar(const QString& sql, const QVariantList& params) {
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
  QSqlQuery q(Database());
  q.setForwardOnly(true);
  DbExec(q, sql, params);
  if (!q.next()) return QVariant();
  return q.value(0);
}

bool DbConnection::Exists(const QString& sql, const QVariantList& params) {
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
  QSqlQuery q(Database());
  q.setForwardOnly(true);
  DbExec(q, sql, params);
  return q.next();
}

std::unique_ptr<DbRecordset> DbConnection::OpenRecordset(const QString& sqlOrTable, int options,
                                                         const QVariantList& params) {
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
    sql = QStringLiteral("SELECT rowid AS gl_rowid_, ") + m.captured(1) + QStringLiteral(" FROM ") + table +
          m.captured(3);
    rs->table_ = table;
    rs->keyColumn_ = QStringLiteral("rowid");
    rs->updatable_ = true;
  }
  const bool forward = options == dbOpenForwardOnly;
  if (sqlite_) {
    rs->sqlite_ = sqlite_;
    rs->sql_ = sql;
    if (forward) {
      // A streamed read keeps its statement for as long as the recordset
      // lives, so it gets one of its own.
      rs->loadFromSqlite(DbSqliteRead::Prepare(sqlite_, sql, params), true);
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
  auto q = std::make_unique<QSqlQuery>(Database());
  q->setForwardOnly(true);
  DbExec(*q, sql, params);
  if (forward) {
    rs->stream_ = std::move(q);
    rs->loadFromQuery(*rs->stream_, true);
  } else {
    rs->loadFromQuery(*q, false);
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
    throw DbError(errorNumber(Database().lastError()), errorText(Database().lastError()));
  }
  inTrans_ = true;
}

void DbConnection::CommitTrans() {
  if (!inTrans_) throw DbError(-1, QStringLiteral("没有开始事务"));
  if (IsSqlite()) {
    Execute(QStringLiteral("COMMIT"));
  } else if (!Database().commit()) {
    throw DbError(errorNumber(Database().lastError()), errorText(Database().lastError()));
  }
  inTrans_ = false;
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
  return Exists(QStringLiteral("SELECT 1 FROM information_schema.tables WHERE lower(table_name)=lower(?)"), {table});
}

bool DbConnection::ColumnExists(const QString& table, const QString& column) {
  CheckIdentifier(table);
  CheckIdentifier(column);
  if (IsSqlite()) {
    QSqlQuery q(Database());
    DbExec(q, QStringLiteral("PRAGMA table_info(") + table + QStringLiteral(")"), {});
    while (q.next()) {
      if (q.value(1).toString().compare(column, Qt::CaseInsensitive) == 0) return true;
    }
    return false;
  }
  return Exists(QStringLiteral("SELECT 1 FROM information_schema.columns WHERE lower(table_name)=lower(?) AND "
                               "lower(column_name)=lower(?)"),
                {table, column});
}

QStringList DbConnection::IndexColumns(const QString& table, const QString& indexName) {
  CheckIdentifier(table);
  QStringList cols;
  if (IsSqlite()) {
    // Index names are per database in SQLite; a table's index may carry the
    // table name as a suffix of the name callers know.
    const QStringList candidates = {indexName, indexName + QLatin1Char('_') + table};
    for (const QString& name : candidates) {
      if (!QRegularExpression(QStringLiteral("^[A-Za-z0-9_]+$")).match(name).hasMatch()) continue;
      const QVariant tbl =
          Scalar(QStringLiteral("SELECT tbl_name FROM sqlite_master WHERE type='index' AND lower(name)=lower(?)"), {name});
      if (tbl.isNull() || tbl.toString().compare(table, Qt::CaseInsensitive) != 0) continue;
      QSqlQuery q(Database());
      DbExec(q, QStringLiteral("PRAGMA index_info(") + name + QStringLiteral(")"), {});
      while (q.next()) cols << q.value(2).toString();
      if (!cols.isEmpty()) return cols;
    }
    // An index named after its columns ("ccode_person") reads as those columns.
    for (const QString& c : indexName.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
      if (ColumnExists(table, c.trimmed())) cols << c.trimmed();
    }
    return cols;
  }
  QSqlQuery q(Database());
  DbExec(q,
         QStringLiteral("SELECT a.attname FROM pg_index i JOIN pg_class c ON c.oid=i.indexrelid "
                        "JOIN pg_attribute a ON a.attrelid=i.indrelid AND a.attnum = ANY(i.indkey) "
                        "WHERE lower(c.relname)=lower(?)"),
         {indexName});
  while (q.next()) cols << q.value(0).toString();
  return cols;
}

QStringList DbConnection::Tables() {
  if (IsSqlite()) {
    QStringList out;
    QSqlQuery q(Database());
    DbExec(q, QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' ORDER BY name"),
           {});
    while (q.next()) out << q.value(0).toString();
    return out;
  }
  return Database().tables();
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
