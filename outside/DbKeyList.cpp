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
  return InSelect(d, column,
                  QStringLiteral("SELECT ") + kc + QStringLiteral(" FROM ") + Table(d, QStringLiteral("kl")) +
                      QStringLiteral(" JOIN ") + table + QStringLiteral(" kc ON ") +
                      CodeAndSubsOfSql(d, kc, QStringLiteral("kl.value")));
}

}  // namespace DbKeyList
