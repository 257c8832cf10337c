#include "outside/DbLike.h"

#include "outside/DbConnection.h"

namespace DbLike {

QString Escaped(const QString& text) {
  QString t = text;
  t.replace(QLatin1Char('!'), QStringLiteral("!!"));
  t.replace(QLatin1Char('%'), QStringLiteral("!%"));
  t.replace(QLatin1Char('_'), QStringLiteral("!_"));
  return t;
}

QString ContainsPattern(const QString& text) { return QLatin1Char('%') + Escaped(text) + QLatin1Char('%'); }

QString ContainsSql(const DbConnection& conn, const QString& column) {
  return (conn.IsSqlite() ? QStringLiteral("instr(%1, ?) > 0") : QStringLiteral("strpos(%1, ?) > 0"))
      .arg(column);
}

}  // namespace DbLike
