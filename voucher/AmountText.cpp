// Texts of amounts and quantities: grid figures and the upper-case amount.
#include "voucher/AmountText.h"

#include <QLocale>

namespace basOperate {

// Turns amounts and quantities into display text. FormatJe and FormatSl settle empty, null and
// zero values first; FormatJe then hands the rest to FormatNum, which goes through Money, while
// FormatSl formats the double itself. ChineseUpperAmount stands apart and works on whole fen.
QString FormatNum(const QString& text) {
  if (text.contains(QLatin1Char(','))) return {};
  bool ok = false;
  const double v = text.trimmed().toDouble(&ok);
  if (!ok || !Money::FitsDouble(v)) return {};
  const Money m = Money::FromDouble(v, 4);
  const bool small = m > Money::FromYuan(-10) && m < Money::FromYuan(10);
  return m.Format(2, !small, false);
}

QString FormatJe(const QVariant& value, bool blankZero) {
  if (value.typeId() == QMetaType::QString && value.toString().isEmpty()) return {};
  const bool isMoney = value.typeId() == qMetaTypeId<Money>();
  const bool zero = value.isNull() || (isMoney ? value.value<Money>().IsZero() : value.toDouble() == 0);
  if (zero) return blankZero ? QString() : QStringLiteral("0");
  // FormatNum returns empty for text with a comma, so what is passed here must carry no grouping.
  return FormatNum(isMoney ? value.value<Money>().Format(4) : value.toString());
}

QString FormatSl(const QVariant& value, int quanDecDgt, bool blankZero) {
  if (value.typeId() == QMetaType::QString && value.toString().isEmpty()) return {};
  if (value.isNull() || value.toDouble() == 0) return blankZero ? QString() : QStringLiteral("0");
  const QString t = QString::number(value.toDouble(), 'f', quanDecDgt);
  // A nonzero value can still round to zero: 0.004 at two decimals gives "0.00" and returns empty,
  // whatever blankZero says.
  if (t.toDouble() == 0) return {};
  return t;
}

}  // namespace basOperate

QString ChineseUpperAmount(Money amount) {
  static const QString digit = QStringLiteral("零壹贰叁肆伍陆柒捌玖");
  static const QString unit = QStringLiteral(" 拾佰仟");
  // Units are ten-thousandths of a yuan, so 100 of them make one fen: 1234.56 gives 123456.
  const std::int64_t fenAll = amount.Round(2).Abs().Units() / 100;
  const std::int64_t yuan = fenAll / 100;
  const int jiao = static_cast<int>(fenAll / 10 % 10);
  const int fen = static_cast<int>(fenAll % 10);

  QString out;
  if (yuan > 0) {
    const QString digits = QString::number(yuan);
    const int n = digits.size();
    bool pendingZero = false;
    bool groupHasDigit = false;
    for (int i = 0; i < n; ++i) {
      const int p = n - 1 - i;  // power of ten
      const int d = digits[i].digitValue();
      if (d == 0) {
        // A zero is only remembered until the next nonzero digit, so a run of zeros writes one 零
        // and trailing zeros none: 1005 gives 壹仟零伍元.
        if (!out.isEmpty()) pendingZero = true;
      } else {
        if (pendingZero) out += digit[0];
        pendingZero = false;
        out += digit[d];
        if (p % 4) out += unit[p % 4];
        groupHasDigit = true;
      }
      if (p % 4 == 0 && p > 0) {
        // 亿 is written whenever anything stands above it; 万 only for its own group.
        if (p % 8 == 0 ? !out.isEmpty() : groupHasDigit)
          out += p % 8 == 0 ? QStringLiteral("亿") : QStringLiteral("万");
        groupHasDigit = false;
      }
    }
    out += QStringLiteral("元");
  }
  if (jiao == 0 && fen == 0) {
    if (out.isEmpty()) out = QStringLiteral("零元");
    out += QStringLiteral("整");
  } else {
    if (jiao > 0) {
      // A yuan part ending in zero needs 零 before the jiao: 10.50 gives 壹拾元零伍角整.
      if (yuan > 0 && yuan % 10 == 0) out += digit[0];
      out += digit[jiao] + QStringLiteral("角");
    }
    if (fen > 0) {
      if (jiao == 0 && yuan > 0) out += digit[0];
      out += digit[fen] + QStringLiteral("分");
    } else {
      out += QStringLiteral("整");
    }
  }
  // The sign is taken after rounding, so -0.001 gets no 负.
  if (amount.Round(2).Units() < 0) out.prepend(QStringLiteral("负"));
  return out;
}
