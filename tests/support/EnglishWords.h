// Whether a text a user reads holds an English sentence (an engine's or
// the platform's own text): at most a single name may stand in it, such
// as a table the engine named.
#pragma once

#include <QRegularExpression>
#include <QString>

inline bool HasEnglishSentence(const QString& words) {
  static const QRegularExpression sentence(QStringLiteral("[A-Za-z]+[ ,:]+[A-Za-z]+"));
  return sentence.match(words).hasMatch();
}
