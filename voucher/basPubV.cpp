// Date and byte-length helpers shared by every part of the voucher component.
#include "voucher/basPubV.h"

#include <QRegularExpression>

namespace basPubV {

namespace {
QDate parseDashed(const QString& text) {
  static const QRegularExpression re(QStringLiteral("^(\\d{1,4})-(\\d{1,2})-(\\d{1,2})$"));
  const auto m = re.match(text.trimmed());
  if (!m.hasMatch()) return {};
  return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
}
}  // namespace

QString NormDateSep(const QString& text) {
  QString t = text;
  t.replace(QLatin1Char('.'), QLatin1Char('-')).replace(QLatin1Char('/'), QLatin1Char('-'));
  const QDate d = parseDashed(t);
  return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : text;
}

bool CheckDate(QString& text) {
  const QDate d = parseDashed(NormDateSep(text));
  if (!d.isValid()) return false;
  text = d.toString(QStringLiteral("yyyy.MM.dd"));
  return true;
}

QDate StrToDate(const QString& text) {
  QString t = text;
  if (!CheckDate(t)) return {};
  return QDate::fromString(t, QStringLiteral("yyyy.MM.dd"));
}

QString DateToStr(const QVariant& value) {
  if (value.isNull() || !value.isValid()) return {};
  if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime) {
    const QDate d = value.toDate();
    return d.isValid() ? d.toString(QStringLiteral("yyyy.MM.dd")) : QString();
  }
  QString t = value.toString();
  if (t.isEmpty() || !CheckDate(t)) return {};
  return t;
}

int GetByteLen(const QString& text) {
  int n = 0;
  for (const QChar c : text) n += c.unicode() >= 256 ? 2 : 1;
  return n;
}

QVariant DbDate(const QDate& date) {
  return date.isValid() ? QVariant(date.toString(QStringLiteral("yyyy-MM-dd"))) : QVariant();
}

}  // namespace basPubV
