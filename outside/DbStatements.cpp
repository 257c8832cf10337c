#include "outside/DbStatements.h"

#include <QVariantList>

#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"

namespace DbStatements {

namespace {

bool IsSchemaChange(const QString& sql) {
  const QString head = sql.trimmed().section(QLatin1Char(' '), 0, 0).toUpper();
  return head == QLatin1String("CREATE") || head == QLatin1String("ALTER") || head == QLatin1String("DROP");
}

}  // namespace

void RunTogether(DbConnection& conn, const QStringList& statements) {
  if (conn.IsSqlite()) {
    for (const QString& s : statements) conn.Execute(s);
    return;
  }
  // The connection forgets its prepared statements when a text starts with
  // a change of the schema (what they answer may change with it): a run
  // starts anew at each such statement that follows others.
  QStringList run;
  for (const QString& s : statements) {
    if (!run.isEmpty() && IsSchemaChange(s) && !IsSchemaChange(run.front())) {
      conn.Execute(run.join(QStringLiteral(";\n")));
      run.clear();
    }
    run << s;
  }
  if (!run.isEmpty()) conn.Execute(run.join(QStringLiteral(";\n")));
}

QSet<QString> ExistingTables(DbConnection& conn, const QStringList& tables) {
  QSet<QString> out;
  // Well within either engine's count of bound values.
  constexpr qsizetype kPerQuestion = 500;
  for (qsizetype first = 0; first < tables.size(); first += kPerQuestion) {
    const QStringList part = tables.mid(first, kPerQuestion);
    QVariantList names;
    for (const QString& t : part) names << DbConnection::CheckIdentifier(t).toLower();
    const QString marks = QStringList(part.size(), QStringLiteral("?")).join(QLatin1Char(','));
    QString sql;
    if (conn.IsSqlite()) {
      sql = QStringLiteral("SELECT lower(name) FROM sqlite_master WHERE type='table' AND lower(name) IN (") + marks +
            QStringLiteral(") UNION SELECT lower(name) FROM sqlite_temp_master WHERE type='table' AND "
                           "lower(name) IN (") +
            marks + QLatin1Char(')');
      names += QVariantList(names);
    } else {
      // The search path: this session's own temporary tables, then the
      // database's.
      sql = QStringLiteral("SELECT v FROM (VALUES ") +
            QStringList(part.size(), QStringLiteral("(?::text)")).join(QLatin1Char(',')) +
            QStringLiteral(") AS t(v) WHERE to_regclass(v) IS NOT NULL");
    }
    auto rs = conn.OpenRecordset(sql, dbOpenForwardOnly, names);
    for (; !rs->Eof(); rs->MoveNext()) out.insert(rs->Fields(0).toString());
  }
  return out;
}

}  // namespace DbStatements
