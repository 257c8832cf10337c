// The kit's words for the failures engines report; see DbFailures.h.
#include "outside/DbFailures.h"

#include <QRegularExpression>
#include <QSqlError>
#include <initializer_list>

namespace {

// Answers on the first phrase found anywhere in the text, whatever its case. Several phrases in
// one call mean "or"; a test that needs two phrases together calls it twice and joins the answers
// with &&.
bool Has(const QString& text, std::initializer_list<const char*> phrases) {
  for (const char* p : phrases) {
    if (text.contains(QLatin1String(p), Qt::CaseInsensitive)) return true;
  }
  return false;
}

// The server's primary message: its text without the severity ("ERROR:  ")
// and without the lines that follow (DETAIL, CONTEXT, the driver's
// "(SQLSTATE)").
QString Primary(const QString& text) {
  // Takes the colon in its ASCII or full-width form, since a server with Chinese messages may
  // write either. Being static, the pattern is compiled on the first call and reused.
  static const QRegularExpression severity(
      QStringLiteral("^\\s*(ERROR|FATAL|PANIC|错误|致命错误)\\s*[:：]\\s*"));
  // Cutting at the first newline comes before the severity is removed: "ERROR:  period
  // closed\nCONTEXT: ..." becomes "ERROR:  period closed", then "period closed".
  QString line = text.section(QLatin1Char('\n'), 0, 0).trimmed();
  line.remove(severity);
  return line.trimmed();
}

// The name the engine quoted after `lead` ("no such table: GL_mend",
// `relation "gl_mend" does not exist`), empty when none.
QString NamedObject(const QString& text) {
  // The dot in the character class keeps a qualified name whole: "no such column: a.cname" gives
  // "a.cname".
  static const QRegularExpression sqlite(QStringLiteral("no such (?:table|column): ([A-Za-z0-9_.]+)"));
  // The quotes are optional because the server writes a qualified column without them (column
  // a.cname does not exist) and a plain name with them.
  static const QRegularExpression server(
      QStringLiteral("(?:relation|column|table) \"?([A-Za-z0-9_.]+)\"? does not exist"));
  for (const QRegularExpression* re : {&sqlite, &server}) {
    const QRegularExpressionMatch m = re->match(text);
    if (m.hasMatch()) return m.captured(1);
  }
  return {};
}

// The key value of a server's unique refusal ("Key (cpersoncode)=(C0150000)
// already exists"), empty when the engine did not say it.
QString DuplicateValue(const QString& text) {
  // The key sentence stands in the server's DETAIL line, so this needs the whole engine text, not
  // what Primary leaves of it. A key of two columns comes out as the server lists it: "Key (a,
  // b)=(1, 2) already exists" gives "1, 2".
  static const QRegularExpression key(QStringLiteral("Key \\((?:[^)]*)\\)=\\((.*)\\) already exists"));
  const QRegularExpressionMatch m = key.match(text);
  return m.hasMatch() ? m.captured(1) : QString();
}

// Shared by the two places in DbEngineWords that recognise a lost link, one by the state's class
// and one by single states and phrases, so that both read the same.
QString LinkLostWords() {
  return QStringLiteral(
      "与数据库服务器的连接断开了（或连接不上），本次操作没有完成，未完成的内容没有保存；请检查网络与服务器"
      "后重新登录。");
}

// Compares whole states exactly. The empty state of a SQLite failure equals none of those listed,
// so these tests fall through there.
bool StateIn(const QString& state, std::initializer_list<const char*> states) {
  for (const char* s : states) {
    if (state == QLatin1String(s)) return true;
  }
  return false;
}

}  // namespace

// The first test that matches decides, so the order is part of the logic: a new case belongs
// before any wider one whose phrases its text also contains. Most tests accept a code or a phrase,
// so a failure that arrives without a usable number or state can still be recognised by its text.
QString DbEngineWords(int number, const QString& state, const QString& engineText) {
  // A server's number is its SQLSTATE read as a number: SQLite's primary
  // code is told apart only on SQLite.
  const bool server = !state.isEmpty();
  // The low byte of an extended SQLite code is its primary code: 2067, 1555 and 1811 all give 19.
  // With a state present, or a number of 0 or less, it is -1, which no comparison below matches.
  const int primary = !server && number > 0 ? (number & 0xff) : -1;

  // A lost link first: a stale text the driver still holds says nothing.
  if (state.startsWith(QLatin1String("08"))) return LinkLostWords();

  // A trigger's own refusal (SQLite's RAISE, the server's RAISE EXCEPTION):
  // the words of whoever wrote it.
  if (number == 1811 || state == QLatin1String("P0001")) return server ? Primary(engineText) : engineText;
  // Covers a constraint failure that came with another number than 1811: if the text has none of
  // the engine's standard phrases, it is taken as a trigger's own words and returned unchanged.
  // "UNIQUE constraint failed: t.c" does have one and goes on to the tests below.
  if (!server && primary == 19 &&
      !Has(engineText, {"UNIQUE constraint", "NOT NULL constraint", "FOREIGN KEY constraint",
                        "CHECK constraint", "PRIMARY KEY", "constraint failed"}))
    return engineText;

  // Another station's work in the way.
  if (primary == 5 || primary == 6 || state == QLatin1String("55P03") ||
      Has(engineText, {"database is locked", "lock timeout"}))
    return QString::fromUtf16(kDbBusyWords);
  if (StateIn(state, {"40001", "40P01"}))
    return QStringLiteral("另一工作站同时在修改相同的数据，本次未保存任何内容，请再试一次。");
  if (state == QLatin1String("23505") || number == 2067 || number == 1555 ||
      Has(engineText, {"UNIQUE constraint failed", "duplicate key value"})) {
    // SQLite's text names the columns but not the value, so there this is empty and the brackets
    // are left out of the message.
    const QString value = DuplicateValue(engineText);
    return QStringLiteral("要保存的记录") +
           (value.isEmpty() ? QString() : QLatin1Char('[') + value + QLatin1Char(']')) +
           QStringLiteral(
               "与已有的记录重复（可能另一工作站刚刚保存了它），本次未保存任何内容，请刷新后再试。");
  }

  // The statement is beyond what the engine takes at once.
  if (StateIn(state, {"54000", "54001", "54011", "54023"}) || primary == 18 ||
      Has(engineText, {"Expression tree is too large", "too many SQL variables",
                       "number of parameters must be", "string or blob too big", "too many terms in compound",
                       "parser stack overflow", "stack depth limit exceeded", "too many arguments",
                       "cannot pass more than", "too many columns", "tables in a join"}))
    return QStringLiteral(
        "这次涉及的科目、档案或条件太多，超出了数据库一次能处理的范围，没有完成；请缩小范围（少选一些科目、部"
        "门、项目或往来单位）后再试。");

  // The connection, the server, the login.
  if (Has(engineText, {"password authentication failed", "no password supplied", "authentication failed"}) ||
      StateIn(state, {"28000", "28P01"}))
    return QStringLiteral("数据库服务器拒绝了登录：用户名或密码不对，请检查连接设置与密码文件。");
  // Both phrases are required, because "does not exist" alone also ends the message for a missing
  // table or column, which is handled near the end.
  if (state == QLatin1String("3D000") ||
      (Has(engineText, {"database \""}) && Has(engineText, {"does not exist"})))
    return QStringLiteral("数据库服务器上没有要打开的数据库，请检查连接设置或先建立账套。");
  // Must stay after the login and missing-database tests: libpq puts "connection to server ...
  // failed:" before those refusals too, and the phrase here would turn them into a lost link.
  if (StateIn(state, {"57P01", "57P02", "57P03"}) ||
      Has(engineText, {"server closed the connection", "no connection to the server", "connection to server",
                       "could not connect", "terminating connection", "could not receive data",
                       "could not send data", "SSL SYSCALL", "SSL connection has been closed",
                       "Connection refused", "connection is bad", "lost synchronization",
                       "could not translate host name", "timeout expired", "the database system is"}))
    return LinkLostWords();
  if (state == QLatin1String("53300") || Has(engineText, {"too many clients", "too many connections"}))
    return QStringLiteral("数据库服务器的连接数已满，请稍候再试，或请系统管理员调整服务器。");

  // The place the data lives.
  if (primary == 13 || state == QLatin1String("53100") || Has(engineText, {"disk is full", "No space left"}))
    return QStringLiteral("存放数据库的磁盘已满，本次未保存任何内容；请腾出磁盘空间后再试。");
  if (state == QLatin1String("53200") || primary == 7 || Has(engineText, {"out of memory"}))
    return QStringLiteral("数据库的内存不足，本次操作没有完成；请缩小范围或稍候再试。");
  if (primary == 8 || state == QLatin1String("25006") || Has(engineText, {"readonly database", "read-only"}))
    return QStringLiteral("数据库只能读不能写（以只读方式打开，或文件没有写权限），本次未保存任何内容。");
  if (primary == 11 || primary == 26 || state == QLatin1String("XX001") ||
      Has(engineText, {"malformed", "not a database"}))
    return QStringLiteral("数据库文件已损坏或不是本系统的数据库，请用备份恢复，或请系统管理员检查。");
  if (primary == 10 || state == QLatin1String("58030"))
    return QStringLiteral(
        "读写数据库文件时出错（磁盘或文件系统的故障），本次操作没有完成；请检查磁盘后再试。");
  if (primary == 14 || Has(engineText, {"unable to open database"}))
    return QStringLiteral("打不开数据库文件，请检查数据目录是否存在、是否有读写权限。");
  if (primary == 3 || primary == 23 || state == QLatin1String("42501") ||
      Has(engineText, {"permission denied"}))
    return QStringLiteral("没有操作这个数据库的权限，请与系统管理员联系。");

  // What is written does not fit the table.
  if (state == QLatin1String("22001") || Has(engineText, {"value too long"}))
    return QStringLiteral("要保存的内容超过了栏目允许的长度，本次未保存任何内容；请缩短后再试。");
  // "integer overflow" is the SQLite side, from its SUM and from DbConnection::MoneyExact; the
  // other phrases and the state are the server's.
  if (state == QLatin1String("22003") ||
      Has(engineText, {"integer overflow", "integer out of range", "out of range for type"}))
    return QStringLiteral("金额或数值超出了能够记录的范围，本次操作没有完成。");
  // 1299, like 787 and 275 in the next two tests, is an extended code with primary 19; the full
  // number is compared because the primary code cannot tell the kinds of constraint apart.
  if (state == QLatin1String("23502") || number == 1299 ||
      Has(engineText, {"NOT NULL constraint", "null value in column"}))
    return QStringLiteral("要保存的记录缺少必须填写的内容，本次未保存任何内容。");
  if (state == QLatin1String("23503") || number == 787 ||
      Has(engineText, {"FOREIGN KEY constraint", "foreign key"}))
    return QStringLiteral("这条记录与其他记录相关联，本次未保存任何内容。");
  if (state == QLatin1String("23514") || number == 275 ||
      Has(engineText, {"CHECK constraint", "check constraint"}))
    return QStringLiteral("要保存的内容不符合数据的规则，本次未保存任何内容。");
  if (StateIn(state, {"22P02", "22007", "22008", "22012"}) ||
      Has(engineText, {"invalid input syntax", "datatype mismatch"}))
    return QStringLiteral("要保存或查询的数值、日期格式不对，本次操作没有完成。");

  // The statement was stopped, or the database lacks what it reads.
  if (primary == 9 || state == QLatin1String("57014")) {
    // A time limit and a cancel share the same code, so only the text separates them.
    if (Has(engineText, {"statement timeout"}))
      return QStringLiteral("这次查询用时超过了限定的时间，已被中止；请缩小范围后再试。");
    return QStringLiteral("操作已被中止，没有完成。");
  }
  if (const QString name = NamedObject(engineText); !name.isEmpty()) {
    // The name alone does not say what it belongs to; the word "column" in the text does. "no such
    // table: GL_mend" gives the table message with GL_mend in it.
    if (Has(engineText, {"column"}))
      return QStringLiteral("账套数据库的数据表缺少栏目[%1]，请由系统管理员升级账套后再试。").arg(name);
    return QStringLiteral("账套数据库缺少数据表[%1]，请由系统管理员升级账套后再试。").arg(name);
  }
  // Nothing matched: the engine's text is left out here and the user is pointed to the log.
  return QStringLiteral(
      "数据库没有完成这项操作（详情已记入日志），请稍候再试；一再出现时请与系统管理员联系。");
}

// Words for a query the user composed: a wrong name or bad syntax is put down to the query, where
// DbEngineWords would ask for the account set to be upgraded. These tests therefore run first, and
// only what they leave is passed on.
QString DbOwnQueryWords(int number, const QString& engineText) {
  const int primary = number > 0 ? (number & 0xff) : -1;
  if (primary == 23 || Has(engineText, {"not authorized"}))
    return QStringLiteral("查询只能读取数据，不能修改、附加或设置数据库。");
  if (const QString name = NamedObject(engineText); !name.isEmpty()) {
    if (Has(engineText, {"column"})) return QStringLiteral("查询的栏目[%1]不存在。").arg(name);
    return QStringLiteral("查询的数据表[%1]不存在。").arg(name);
  }
  if (Has(engineText, {"syntax error", "incomplete input", "unrecognized token", "no such function",
                       "wrong number of arguments", "misuse of", "ambiguous column", "no tables specified"}))
    return QStringLiteral("查询的写法不对，请检查数据表、取值表达式和条件的写法。");
  // The empty state makes DbEngineWords read the number as a SQLite code.
  return DbEngineWords(number, QString(), engineText);
}

// Qt hands the native code over as a string. If it does not parse, -1 stands in for it, which
// DbEngineWords treats as no code, leaving the text to decide.
DbError DbSqliteFailure(const QSqlError& e, const QString& sql) {
  bool ok = false;
  const int number = e.nativeErrorCode().toInt(&ok);
  // The engine's own text is preferred; Qt's combined text serves only when the driver gave none.
  const QString text = e.databaseText().isEmpty() ? e.text() : e.databaseText();
  return DbError::FromEngine(ok ? number : -1, text, sql);
}
