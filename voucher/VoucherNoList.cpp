// Number lists of the voucher print and export; see VoucherNoList.h.
#include "voucher/VoucherNoList.h"

#include <QStringList>

namespace VoucherNoList {

namespace {
// Takes one to five ASCII digits and nothing else. The length limit keeps toInt() far from
// overflow; leading zeros count towards it, so "00012" is 12 but "000012" is refused.
std::optional<int> number(const QString& s) {
  if (s.isEmpty() || s.size() > 5) return std::nullopt;
  // isDigit() also accepts the digits of other scripts; the upper bound leaves only 0 to 9.
  for (QChar c : s)
    if (!c.isDigit() || c.unicode() > '9') return std::nullopt;
  const int n = s.toInt();
  if (n < 1 || n > kMaxNumber) return std::nullopt;
  return n;
}
}  // namespace

std::optional<QList<int>> Parse(const QString& text) {
  QString t = text;
  t.remove(QLatin1Char(' '));
  QList<int> out;
  if (t.isEmpty()) return out;
  // Empty pieces are kept by split(), so "1,,2", "1," and "5-" each bring an empty text to
  // number() and refuse the whole list.
  for (const QString& part : t.split(QLatin1Char(','))) {
    const QStringList ends = part.split(QLatin1Char('-'));
    if (ends.size() == 1) {
      const auto n = number(ends[0]);
      if (!n) return std::nullopt;
      out << *n;
    } else if (ends.size() == 2) {
      const auto a = number(ends[0]);
      const auto b = number(ends[1]);
      if (!a || !b || *a > *b) return std::nullopt;
      // Repeats are kept: "2,1-3" gives 2, 1, 2, 3.
      for (int n = *a; n <= *b; ++n) out << n;
    } else {
      return std::nullopt;
    }
  }
  return out;
}

bool AcceptsKey(const QString& boxText, QChar key) {
  if (key.isDigit() && key.unicode() <= '9') return true;
  if (key != QLatin1Char(',') && key != QLatin1Char('-')) return false;
  // Judged by the end of the text, wherever the cursor stands.
  const QString t = boxText.trimmed();
  return !t.isEmpty() && t.back() != QLatin1Char(',') && t.back() != QLatin1Char('-');
}

}  // namespace VoucherNoList
