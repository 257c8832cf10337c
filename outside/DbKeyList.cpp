// Keys bound as one list; see DbKeyList.h.
#include "outside/DbKeyList.h"

#include <QJsonArray>
#include <QJsonDocument>

#include "outside/DbConnection.h"
#include "outside/DbInSelect.h"

DbDialect DialectOf(const DbConnection& conn) {
  return conn.IsSqlite() ? DbDialect::Sqlite : DbDialect::Server;
}

namespace DbKeyList {

QString Value(const QStringList& keys) {
  return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(keys)).toJson(QJsonDocument::Compact));
}

QString Table(DbDialect d, const QString& alias) {
  if (d == DbDialect::Sqlite) return QStringLiteral("json_each(?) ") + alias;
  return QStringLiteral("json_array_elements_text(CAST(? AS json)) AS %1(value)").arg(alias);
}

QString InSql(DbDialect d, const QString& column) {
  return InSelect(d, column, QStringLiteral("SELECT kl.value FROM ") + Table(d, QStringLiteral("kl")));
}

QString UnderAnySql(DbDialect d, const QString& column, const QString& table, const QString& code) {
  const QString kc = QStringLiteral("kc.") + code;
  const QString range = CodeAndSubsOfSql(d, kc, QStringLiteral("kl.value"));
  const QString keys = QStringLiteral("SELECT ") + kc + QStringLiteral(" FROM ") + Table(d, QStringLiteral("kl"));
  // SQLite's CROSS JOIN keeps the list outside: a file whose statistics
  // counted the table when it was small put the table outside instead and
  // read the whole list for each of its rows (100,000 codes times 100,000
  // prefixes, hours).
  if (d == DbDialect::Sqlite)
    return InSelect(d, column, keys + QStringLiteral(" CROSS JOIN ") + table + QStringLiteral(" kc ON ") + range);
  // On the server a lateral read of each prefix's range, which OFFSET 0
  // keeps from being planned as a join: as one, a table estimated at a few
  // rows (its statistics taken before it grew) was scanned whole for each
  // prefix, 100,000 prefixes times 100,000 codes.
  return InSelect(d, column,
                  keys + QStringLiteral(" CROSS JOIN LATERAL (SELECT ") + kc + QStringLiteral(" FROM ") + table +
                      QStringLiteral(" kc WHERE ") + range + QStringLiteral(" OFFSET 0) kc"));
}

}  // namespace DbKeyList
