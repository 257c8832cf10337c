// Dates as the ledger reads and writes them: typed texts with "-", "." or
// "/" between the parts, the "yyyy.mm.dd" text form, and periods of the
// login year's calendar.
#include <QRegularExpression>

#include "outside/LedgerEnv.h"

QDate LedgerEnv::NoDate() { return QDate(100, 1, 1); }

QDate LedgerEnv::StrToDate(const QString& text) const {
  // One separator kind between year, month and day; a stored value may carry
  // a time after a blank or "T", which is ignored.
  static const QRegularExpression form(
      QStringLiteral("^(\\d{1,4})([-./])(\\d{1,2})\\2(\\d{1,2})(?:[ T].*)?$"));
  const auto m = form.match(text.trimmed());
  if (!m.hasMatch()) return NoDate();
  const int year = m.captured(1).toInt();
  const QDate date(year, m.captured(3).toInt(), m.captured(4).toInt());
  return date.isValid() && year >= 100 ? date : NoDate();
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
