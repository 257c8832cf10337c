#include "outside/DbLike.h"

namespace DbLike {

namespace {

// The full-width letters of `typed` in upper case, each once, in the order
// of the alphabet: letters of that fixed alphabet, never typed text, go
// into the statement.
QString FullWidthLettersOf(const QString& typed) {
  QString out;
  for (char16_t u = u'Ａ'; u <= u'Ｚ'; ++u) {
    if (typed.contains(QChar(u)) || typed.contains(QChar(u + (u'ａ' - u'Ａ')))) out += QChar(u);
  }
  return out;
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

QString ContainsSql(const QString& column, const QString& typed) {
  QString folded = QStringLiteral("lower(%1 COLLATE \"C\")").arg(column);
  // Only the full-width letters typed: the server's translate() looks each
  // character up in the list, and the others cannot match the pattern.
  if (const QString uppers = FullWidthLettersOf(typed); !uppers.isEmpty())
    folded = QStringLiteral("translate(%1, '%2', '%3')").arg(folded, uppers, Folded(uppers));
  return folded + QStringLiteral(" LIKE ?") + QLatin1String(kEscapeSql);
}

}  // namespace DbLike
