#include "outside/DbLike.h"

namespace DbLike {

namespace {

// The upper-case letters Folded() folds and their lower-case forms, in the
// same order: ASCII, then full-width.
const QString& Uppers() {
  static const QString s = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ") +
                           QStringLiteral("ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ");
  return s;
}
const QString& Lowers() {
  static const QString s = QStringLiteral("abcdefghijklmnopqrstuvwxyz") +
                           QStringLiteral("ａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚ");
  return s;
}

}  // namespace

QString Escaped(const QString& text) {
  QString t = text;
  t.replace(QLatin1Char('!'), QStringLiteral("!!"));
  t.replace(QLatin1Char('%'), QStringLiteral("!%"));
  t.replace(QLatin1Char('_'), QStringLiteral("!_"));
  return t;
}

QString Folded(const QString& text) {
  QString t = text;
  for (QChar& c : t) {
    const char16_t u = c.unicode();
    if (u >= u'A' && u <= u'Z')
      c = QChar(u + (u'a' - u'A'));
    else if (u >= u'Ａ' && u <= u'Ｚ')
      c = QChar(u + (u'ａ' - u'Ａ'));
  }
  return t;
}

QString ContainsPattern(const QString& text) {
  return QLatin1Char('%') + Escaped(Folded(text)) + QLatin1Char('%');
}

QString ContainsSql(const QString& column) {
  return QStringLiteral("translate(%1, '%2', '%3') LIKE ?").arg(column, Uppers(), Lowers()) +
         QLatin1String(kEscapeSql);
}

}  // namespace DbLike
