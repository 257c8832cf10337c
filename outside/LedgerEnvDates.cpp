// Dates as the ledger reads and writes them: typed texts with "-", "." or
// "/" between the parts, the "yyyy.mm.dd" text form, and periods of the
// login year's calendar.
#include <QRegularExpression>

#include "outside/LedgerEnv.h"

QDate LedgerEnv::NoDate() { return QDate(100, 1, 1); }

QDate LedgerEnv::StrToDate(const QString& text) const {
  // A stored value may carry a time after the date: only the date counts.
  const QString t = text.trimmed().section(QLatin1Char(' '), 0, 0);
  static const QRegularExpression separated(QStringLiteral("^(\\d{1,4})([-./])(\\d{1,2})\\2(\\d{1,2})$"));
  static const QRegularExpression compact(QStringLiteral("^(\\d{4})(\\d{2})(\\d{2})$"));
  int y = 0, m = 0, d = 0;
  if (const auto mt = separated.match(t); mt.hasMatch()) {
    y = mt.captured(1).toInt();
    m = mt.captured(3).toInt();
    d = mt.captured(4).toInt();
  } else if (const auto mc = compact.match(t); mc.hasMatch()) {
    y = mc.captured(1).toInt();
    m = mc.captured(2).toInt();
    d = mc.captured(3).toInt();
  } else {
    return NoDate();
  }
  const QDate date(y, m, d);
  return date.isValid() && y >= 100 ? date : NoDate();
}

int LedgerEnv::CheckDate(const QString& text) const { return StrToDate(text) != NoDate() ? -1 : 0; }

QString LedgerEnv::DateToStr(const QDate& date) const {
  const QDate d = date.isValid() ? date : NoDate();
  return QStringLiteral("%1.%2.%3")
      .arg(d.year(), 4, 10, QLatin1Char('0'))
      .arg(d.month(), 2, 10, QLatin1Char('0'))
      .arg(d.day(), 2, 10, QLatin1Char('0'));
}

int LedgerEnv::GetPeriod(const QDate& date) {
  if (!date.isValid()) return 0;
  for (int i = 0; i < periods_.Count(); ++i) {
    const QDate first = periods_.PeriodDate(i, 0);
    const QDate last = periods_.PeriodDate(i, 1);
    if (first.isValid() && last.isValid() && date >= first && date <= last) return i + 1;
  }
  return 0;
}
