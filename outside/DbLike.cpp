#include "outside/DbLike.h"

namespace DbLike {

QString Escaped(const QString& text) {
  QString t = text;
  t.replace(QLatin1Char('!'), QStringLiteral("!!"));
  t.replace(QLatin1Char('%'), QStringLiteral("!%"));
  t.replace(QLatin1Char('_'), QStringLiteral("!_"));
  return t;
}

QString ContainsPattern(const QString& text) { return QLatin1Char('%') + Escaped(text) + QLatin1Char('%'); }

QString ContainsSql(const QString& column) {
  return QStringLiteral("lower(%1) LIKE lower(?)").arg(column) + QLatin1String(kEscapeSql);
}

}  // namespace DbLike
