// TY and KVO values; see FormulaSources.h.
#include "periodend/FormulaSources.h"

#include <sqlite3.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cstring>

#include "outside/DbFailures.h"
#include "periodend/PeriodendLog.h"

namespace FormulaSources {

// Fetches one number from outside the account set, either by running a single query on a SQLite
// file or by reading a cell of a tab-separated sheet. Both readers set the value to 0 first, check
// how the file begins, and hand back a refusal as Chinese words in the reason argument. The query
// path opens a connection of its own, restricts it, then compiles, steps once and closes. The
// sheet path reads lines strictly in sequence and converts the cell by its leading digits.
double LeadingNumber(const QString& text) {
  qsizetype i = 0;
  while (i < text.size() && text[i].isSpace()) ++i;
  const qsizetype start = i;
  if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) ++i;
  bool point = false;
  qsizetype digits = 0;
  for (; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
      ++digits;
    } else if (c == QLatin1Char('.') && !point) {
      // A second point ends the number, so "1.2.3" gives 1.2.
      point = true;
    } else {
      break;
    }
  }
  // A lone sign or point counts no digits and gives 0.
  if (digits == 0) return 0;
  return text.mid(start, i - start).toDouble();
}

namespace {

// Only reading is allowed; everything else (ATTACH, PRAGMA, writes, schema
// changes, transactions) is refused while the statement is prepared.
int authorize(void*, int action, const char* a, const char*, const char*, const char*) {
  switch (action) {
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_RECURSIVE:
      return SQLITE_OK;
    case SQLITE_FUNCTION:
      // Extension loading is switched off too; refused by name as well.
      if (a && (std::strcmp(a, "load_extension") == 0 || std::strcmp(a, "readfile") == 0 ||
                std::strcmp(a, "writefile") == 0 || std::strcmp(a, "fts3_tokenizer") == 0))
        return SQLITE_DENY;
      return SQLITE_OK;
    // Refusal is the default, so an action code not listed above fails the prepare instead of
    // slipping through.
    default:
      return SQLITE_DENY;
  }
}

// Handed to the engine by address; the object must outlive the connection's progress handler,
// which RunTy ensures by closing the connection before it returns.
struct Deadline {
  QElapsedTimer timer;
  int limitMs = 0;
};

// A non-zero return makes the engine abandon the statement with SQLITE_INTERRUPT. With a limit of
// 5000, 5000 ms elapsed still goes on and 5001 stops.
int progress(void* p) {
  const auto* d = static_cast<Deadline*>(p);
  return d->timer.elapsed() > d->limitMs ? 1 : 0;
}

// The words of a query the accountant wrote.
QString OwnQueryWords(int number, const QString&, const QString& engineText) {
  // Adapter giving the own-query wording the same signature as DbEngineWords, so engineWords can
  // take either; the state argument is dropped.
  return DbOwnQueryWords(number, engineText);
}

// The kit's words for what the engine of `db` reported about `what` (the
// file or the query); the engine's own text goes to the log.
QString engineWords(sqlite3* db, const QString& what,
                    QString (*words)(int number, const QString& state, const QString& engineText)) {
  // The code and text belong to the connection's latest failure, so this must run before the
  // statement is finalized or the connection closed. A null handle means the engine could not even
  // allocate one.
  const int number = db ? sqlite3_extended_errcode(db) : SQLITE_NOMEM;
  const QString text = QString::fromUtf8(db ? sqlite3_errmsg(db) : "out of memory");
  qCWarning(glPeriodend).noquote() << "TY:" << QStringLiteral("[%1] %2").arg(number).arg(text) << "|" << what;
  return words(number, QString(), text);
}

}  // namespace

bool IsSqliteFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  // The length is given explicitly because the header's 16th byte is a NUL. A file shorter than 16
  // bytes, an empty one included, compares unequal.
  return f.read(16) == QByteArray("SQLite format 3\0", 16);
}

bool IsReportSheet(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  // Only the prefix is compared, on at most 64 bytes, so a large file without line breaks is not
  // read whole. ReadKvo compares the complete first field.
  return f.readLine(64).startsWith("GLSHEET");
}

bool RunTy(const QString& file, const QString& table, const QString& expression, const QString& condition,
           double& value, QString& why, int timeLimitMs) {
  value = 0;
  const QFileInfo info(file);
  if (!info.isFile()) {
    why = QStringLiteral("TY 数据库文件“%1”不存在").arg(file);
    return false;
  }
  if (!IsSqliteFile(file)) {
    why = QStringLiteral("TY 数据库文件“%1”不是 SQLite 数据库").arg(file);
    return false;
  }
  sqlite3* db = nullptr;
  // An absolute path never reads as a "file:" URI.
  const QByteArray path = info.absoluteFilePath().toUtf8();
  if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    why = QStringLiteral("TY 数据库文件“%1”无法打开：%2").arg(file, engineWords(db, file, DbEngineWords));
    // A failed open usually still leaves a handle to release; closing a null one does nothing.
    sqlite3_close(db);
    return false;
  }
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, 0);
  sqlite3_limit(db, SQLITE_LIMIT_SQL_LENGTH, 20000);
  // The authorizer is consulted while a statement is compiled, so it has to be installed before
  // the prepare below.
  sqlite3_set_authorizer(db, authorize, nullptr);
  Deadline deadline;
  deadline.limitMs = timeLimitMs;
  // The clock starts before compiling, so the limit covers preparation as well as the step.
  deadline.timer.start();
  sqlite3_progress_handler(db, 1000, progress, &deadline);

  // The parts are joined as written, without quoting: "SUM(x)", "t" and "m=3" give "SELECT SUM(x)
  // FROM t WHERE m=3". What may run is decided by the authorizer and the single-statement check.
  QString sql = QStringLiteral("SELECT ") + expression + QStringLiteral(" FROM ") + table;
  if (!condition.isEmpty()) sql += QStringLiteral(" WHERE ") + condition;
  const QByteArray text = sql.toUtf8();
  sqlite3_stmt* st = nullptr;
  const char* tail = nullptr;
  bool ok = false;
  // Only the first statement is compiled and `tail` points behind it. Semicolons are blanked
  // before the test, so a closing ";" is accepted while "; SELECT 2" is refused.
  if (sqlite3_prepare_v2(db, text.constData(), static_cast<int>(text.size()), &st, &tail) != SQLITE_OK) {
    why = QStringLiteral("TY 查询无法执行：%1").arg(engineWords(db, sql, OwnQueryWords));
  } else if (QByteArray(tail).replace(';', ' ').trimmed().size() > 0 || !st || !sqlite3_stmt_readonly(st)) {
    why = QStringLiteral("TY 只能执行一条查询语句");
  } else {
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
      switch (sqlite3_column_type(st, 0)) {
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
          value = sqlite3_column_double(st, 0);
          break;
        // The whole trimmed text must be a number: "12.5" gives 12.5 but "12.5元" gives 0, unlike a
        // sheet cell, which goes through LeadingNumber.
        case SQLITE_TEXT: {
          bool number = false;
          const double v =
              QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))).trimmed().toDouble(&number);
          value = number ? v : 0;
          break;
        }
        // NULL and blobs count as 0; a SUM over no matching rows arrives here, as one row holding
        // NULL.
        default:
          value = 0;
      }
      ok = true;
    } else if (rc == SQLITE_DONE) {
      ok = true;
    } else if (rc == SQLITE_INTERRUPT) {
      why = QStringLiteral("TY 查询超过 %1 秒，已停止").arg(timeLimitMs / 1000.0);
    } else {
      why = QStringLiteral("TY 查询无法执行：%1").arg(engineWords(db, sql, OwnQueryWords));
    }
  }
  // The statement goes first, since sqlite3_close refuses a connection that still has one open.
  // Finalizing a null statement does nothing.
  sqlite3_finalize(st);
  sqlite3_close(db);
  return ok;
}

namespace {

// A single pass from the left, so an escaped backslash followed by "t" stays a backslash and a "t"
// and does not become a tab. A backslash at the very end is kept.
QString unescapeSheet(const QString& s) {
  QString out;
  out.reserve(s.size());
  for (qsizetype i = 0; i < s.size(); ++i) {
    if (s[i] == QLatin1Char('\\') && i + 1 < s.size()) {
      const QChar n = s[++i];
      out += n == QLatin1Char('t') ? QChar('\t') : n == QLatin1Char('n') ? QChar('\n') : n;
    } else {
      out += s[i];
    }
  }
  return out;
}

}  // namespace

bool ReadKvo(const QString& file, int page, int row, int column, double& value, QString& why) {
  value = 0;
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) {
    why = QStringLiteral("KVO 报表文件“%1”无法打开").arg(file);
    return false;
  }
  // Each call consumes one line, so the order of calls below is the file layout: magic, size,
  // column kinds, then the rows.
  const auto line = [&f]() {
    QString s = QString::fromUtf8(f.readLine());
    if (s.endsWith(QLatin1Char('\n'))) s.chop(1);
    return s;
  };
  const QStringList magic = line().split(QLatin1Char('\t'));
  const QStringList size = line().split(QLatin1Char('\t'));
  if (magic.value(0) != QLatin1String("GLSHEET") || size.value(0) != QLatin1String("SIZE")) {
    why = QStringLiteral("KVO 报表文件“%1”不是报表表格文件").arg(file);
    return false;
  }
  // A missing or unreadable size becomes 0, which makes the range check below refuse every cell.
  const int rows = size.value(1).toInt();
  const int cols = size.value(2).toInt();
  if (page > 1) {
    why = QStringLiteral("KVO 报表没有第 %1 页").arg(page);
    return false;
  }
  if (row < 1 || row > rows || column < 1 || column > cols) {
    why = QStringLiteral("KVO 报表没有第 %1 行第 %2 列").arg(row).arg(column);
    return false;
  }
  line();  // column kinds
  QString wanted;
  // Rows are reached by reading through them; for row 3 three lines are read and the last is kept.
  // A file ending sooner than its declared size is reported as incomplete.
  for (int r = 1; r <= row; ++r) {
    if (f.atEnd()) {
      why = QStringLiteral("KVO 报表文件“%1”不完整").arg(file);
      return false;
    }
    wanted = line();
  }
  // Splitting comes before unescaping, so a tab inside a cell does not shift the columns. A line
  // with too few cells yields an empty text and thus 0.
  value = LeadingNumber(unescapeSheet(wanted.split(QLatin1Char('\t')).value(column - 1)));
  return true;
}

}  // namespace FormulaSources
