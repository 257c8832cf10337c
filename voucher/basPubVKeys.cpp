// Key filters of the component's input boxes: which typed characters an
// amount, date or digit box takes, decided on the text before the key.
#include "voucher/basPubV.h"

namespace basPubV {

namespace {
// Control characters (Backspace, Enter...) are never filtered; the space is
// dropped without a beep, every other refusal beeps.
bool IsControl(QChar key) { return key.unicode() >= 1 && key.unicode() <= 31; }
bool IsSpace(QChar key) { return key == QLatin1Char(' '); }
bool IsDigit(QChar key) { return key >= QLatin1Char('0') && key <= QLatin1Char('9'); }
}  // namespace

KeyVerdict FilterDigitKey(const QString& text, QChar key, int maxLength) {
  if (IsControl(key)) return KeyVerdict::Pass;
  if (IsSpace(key)) return KeyVerdict::Drop;
  return IsDigit(key) && text.size() + 1 <= maxLength ? KeyVerdict::Pass : KeyVerdict::Refuse;
}

KeyVerdict FilterMoneyKey(const QString& text, int caret, bool hasSelection, QChar key, int decimals,
                          bool allowMinus) {
  if (IsControl(key)) return KeyVerdict::Pass;
  if (IsSpace(key)) return KeyVerdict::Drop;
  const int len = static_cast<int>(text.size());
  const int p = static_cast<int>(text.indexOf(QLatin1Char('.'))) + 1;  // 1-based, 0 none
  // Thirteen integer digits and sixteen characters in all are the most an
  // amount column holds.
  if (len > 16) return KeyVerdict::Refuse;
  if (p == 0 && len > 12 && key != QLatin1Char('.')) return KeyVerdict::Refuse;
  if (p > 13 && caret < 14) return KeyVerdict::Refuse;
  if (key == QLatin1Char('.')) return p == 0 ? KeyVerdict::Pass : KeyVerdict::Refuse;
  if (IsDigit(key)) {
    if (p == 0 || caret < p || len - p < decimals) return KeyVerdict::Pass;
    return KeyVerdict::Refuse;
  }
  if (key == QLatin1Char('-'))
    return allowMinus && caret == 0 && !hasSelection ? KeyVerdict::Pass : KeyVerdict::Refuse;
  return KeyVerdict::Refuse;
}

KeyVerdict FilterDateKey(const QString& text, QChar key) {
  if (IsControl(key)) return KeyVerdict::Pass;
  if (IsSpace(key)) return KeyVerdict::Drop;
  const int len = static_cast<int>(text.size());
  if (len >= 10) return KeyVerdict::Refuse;
  QChar sep;
  for (QChar s : {QLatin1Char('.'), QLatin1Char('/'), QLatin1Char('-')}) {
    if (text.contains(s)) {
      sep = s;
      break;
    }
  }
  if (key == QLatin1Char('.') || key == QLatin1Char('/') || key == QLatin1Char('-')) {
    const bool place = len == 2 || (len >= 4 && len <= 7);
    return place && (sep.isNull() || sep == key) ? KeyVerdict::Pass : KeyVerdict::Refuse;
  }
  if (IsDigit(key)) return len == 4 && sep.isNull() ? KeyVerdict::Refuse : KeyVerdict::Pass;
  return KeyVerdict::Refuse;
}

}  // namespace basPubV
