// Accessors of the calendar and account-class records (index checks).
#include "outside/LedgerRecords.h"

namespace {
bool InRange(int i, int n) { return i >= 0 && i < n; }
}  // namespace

QString KjqjInfo::MonthText(int i) const {
  if (!InRange(i, kPeriods) || !first_[i].isValid()) return {};
  // The month a period belongs to is the month of its last day (a period
  // may begin late in the month before).
  const QDate d = last_[i].isValid() ? last_[i] : first_[i];
  return QStringLiteral("%1.%2")
      .arg(d.year(), 4, 10, QLatin1Char('0'))
      .arg(d.month(), 2, 10, QLatin1Char('0'));
}

QDate KjqjInfo::PeriodDate(int i, int which) const {
  if (!InRange(i, kPeriods)) return {};
  return which == 0 ? first_[i] : last_[i];
}

bool KjqjInfo::Closed(int i) const { return InRange(i, kPeriods) && closed_[i]; }

void KjqjInfo::SetClosed(int i, bool closed) {
  if (InRange(i, kPeriods)) closed_[i] = closed;
}

void KjqjInfo::SetPeriod(int i, const QDate& first, const QDate& last) {
  if (!InRange(i, kPeriods)) return;
  first_[i] = first;
  last_[i] = last;
}

QString KmlxInfo::Name(int i) const { return InRange(i, Count()) ? classes_[i].Name : QString(); }
QString KmlxInfo::EnName(int i) const { return InRange(i, Count()) ? classes_[i].EnName : QString(); }
bool KmlxInfo::IsDebit(int i) const { return InRange(i, Count()) && classes_[i].IsDebit; }
bool KmlxInfo::IsSy(int i) const { return InRange(i, Count()) && classes_[i].IsSy; }
