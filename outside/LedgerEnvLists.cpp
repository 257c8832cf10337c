// The texts of the lists every condition window fills: the period texts,
// the book formats of an account and its unit captions. The windows fill
// their controls from these (outside/ui/LedgerEnvWidgets).
#include <QRegularExpression>
#include <algorithm>

#include "outside/LedgerEnv.h"

// Gives 1 to 12, or 0 when the text names no month.
int LedgerEnv::MonthOfText(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return 0;
  // The exact period texts come first, so the digits are searched only in texts that are none of
  // them.
  for (int i = 0; i < KjqjInfo::kPeriods; ++i)
    if (Periods().MonthText(i) == t) return i + 1;
  // Takes the last one or two digits that have no digit after them: "2024年11月" gives 11.
  static const QRegularExpression tail(QStringLiteral("(\\d{1,2})\\D*$"));
  const QRegularExpressionMatch m = tail.match(t);
  const int month = m.hasMatch() ? m.captured(1).toInt() : 0;
  // "2024" yields 24 above, which is out of range and gives 0.
  return month >= 1 && month <= 12 ? month : 0;
}

QStringList LedgerEnv::MonthComboItems() { return MonthRangeItems(1); }

// A first month below 1 starts at 1, and one above 12 gives an empty list; 10 gives three texts.
// MonthText counts from 0, hence m - 1.
QStringList LedgerEnv::MonthRangeItems(int firstMonth) {
  QStringList out;
  for (int m = std::max(1, firstMonth); m <= 12; ++m) out << Periods().MonthText(m - 1);
  return out;
}

QStringList LedgerEnv::BookStyleItems(const QString& code) {
  const QString amount = QStringLiteral("金额式"), foreign = QStringLiteral("外币金额式"),
                qty = QStringLiteral("数量金额式"), both = QStringLiteral("数量外币式");
  // A blank code means no account is chosen yet, so all formats are offered; an unknown code gets
  // none.
  if (code.trimmed().isEmpty()) return {amount, foreign, qty, both};
  KmInfo k;
  if (!GetKmInfo(code, k)) return {};
  QStringList out{amount};
  if (!k.CurrencyName.isEmpty()) out << foreign;
  if (!k.Measure.isEmpty()) out << qty;
  if (!k.CurrencyName.isEmpty() && !k.Measure.isEmpty()) out << both;
  return out;
}

// The unit of measure comes first, the currency second; either is empty when the account has none,
// both when it is unknown.
QPair<QString, QString> LedgerEnv::KmUnitTexts(const QString& code) {
  KmInfo k;
  if (!GetKmInfo(code, k)) return {};
  return {k.Measure.isEmpty() ? QString() : QStringLiteral("计量单位：") + k.Measure,
          k.CurrencyName.isEmpty() ? QString() : QStringLiteral("币种：") + k.CurrencyName};
}
