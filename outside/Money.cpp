// Money arithmetic and text forms; see Money.h.
#include "outside/Money.h"

#include <QRegularExpression>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "outside/DbConnection.h"

namespace {
constexpr std::int64_t kPow10[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};

// Rounds x to an integer by `mode`. Binary noise of a product such as
// 2.675 * 100 = 267.49999.. is cleared first, so half-cents round up as an
// accountant expects.
std::int64_t roundToInt(long double x, RoundMode mode) {
  long double cleaned = std::nearbyint(x * 1e6L) / 1e6L;
  switch (mode) {
    case RoundMode::Down:
      return static_cast<std::int64_t>(std::trunc(cleaned));
    case RoundMode::Up:
      return static_cast<std::int64_t>(cleaned < 0 ? std::floor(cleaned) : std::ceil(cleaned));
    case RoundMode::HalfUp:
    default:
      return static_cast<std::int64_t>(cleaned < 0 ? -std::floor(-cleaned + 0.5L) : std::floor(cleaned + 0.5L));
  }
}

int clampDecimals(int d) { return d < 0 ? 0 : (d > 4 ? 4 : d); }

std::uint64_t magnitude(std::int64_t units) {
  return units < 0 ? 0 - static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units);
}

// A whole number of units rounded to a multiple of `step` by `mode`, on its
// magnitude (half up and up round away from zero, down toward it). Exact in
// integers: every book rounds each figure it shows, and a long double per
// figure cost more than the rest of its formatting. Never overflows: the
// magnitude is at most 2^63 and the step at most 10,000.
std::uint64_t roundMagnitude(std::uint64_t a, std::uint64_t step, RoundMode mode) {
  const std::uint64_t down = a / step * step;
  const std::uint64_t rest = a - down;
  switch (mode) {
    case RoundMode::Down:
      return down;
    case RoundMode::Up:
      return rest == 0 ? down : down + step;
    case RoundMode::HalfUp:
    default:
      return rest * 2 >= step ? down + step : down;
  }
}
}  // namespace

void Money::Overflow() { throw std::range_error("金额超出范围：计算结果超过可记录的最大金额"); }

bool Money::FitsDouble(double value) {
  // Below 2^63 units once scaled, with room for the rounding.
  return std::isfinite(value) && std::fabs(static_cast<long double>(value)) * kScale < 9.2e18L;
}

Money Money::FromDouble(double value, int decimals, RoundMode mode) {
  if (!FitsDouble(value))
    throw std::range_error("金额超出范围：" + QString::number(value, 'g', 17).toStdString());
  decimals = clampDecimals(decimals);
  long double scaled = static_cast<long double>(value) * kPow10[decimals];
  return Money(roundToInt(scaled, mode) * kPow10[4 - decimals]);
}

Money Money::FromDb(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return Money();
  if (v.metaType() == QMetaType::fromType<Money>()) return v.value<Money>();
  bool ok = false;
  // A floating value is never converted straight to an integer: Qt answers
  // "ok" with a clamped figure for one beyond the range.
  const int type = v.typeId();
  if (type == QMetaType::Double || type == QMetaType::Float) {
    const double units = v.toDouble();
    if (!std::isfinite(units) || std::fabs(units) >= 9.2e18)
      throw DbError(-1, QStringLiteral("金额超出范围：%1").arg(v.toString()));
    return Money(static_cast<std::int64_t>(std::llround(units)));
  }
  const qlonglong n = v.toLongLong(&ok);
  if (ok) return Money(n);
  const double d = v.toDouble();
  // A stored figure that cannot be an amount is a database fault, raised as one.
  if (!FitsDouble(d)) throw DbError(-1, QStringLiteral("金额超出范围：%1").arg(v.toString()));
  return Money::FromDouble(d, 4);
}

Money Money::Parse(const QString& text, bool* ok) {
  static const QRegularExpression re(QStringLiteral("^([+-]?)(\\d*)(?:\\.(\\d{0,4}))?$"));
  if (ok) *ok = false;
  QString t = text.trimmed();
  bool negative = false;
  if (t.startsWith(QLatin1Char('(')) && t.endsWith(QLatin1Char(')'))) {
    negative = true;
    t = t.mid(1, t.size() - 2).trimmed();
  }
  if (t.contains(QLatin1Char(','))) {
    // Separators group thousands only: "1,5" or "1,23" is a mistyped
    // decimal, never fifteen or a hundred and twenty-three.
    static const QRegularExpression grouped(QStringLiteral("^[+-]?\\d{1,3}(?:,\\d{3})+(?:\\.\\d*)?$"));
    if (!grouped.match(t).hasMatch()) return Money();
    t.remove(QLatin1Char(','));
  }
  const auto m = re.match(t);
  if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty())) return Money();
  // "(-12)" names its sign twice: refused rather than read as 12.
  if (negative && !m.captured(1).isEmpty()) return Money();
  if (m.captured(2).size() > 14) return Money();  // beyond what an int64 of ten-thousandths holds safely
  std::int64_t whole = m.captured(2).isEmpty() ? 0 : m.captured(2).toLongLong();
  QString frac = m.captured(3);
  while (frac.size() < 4) frac.append(QLatin1Char('0'));
  std::int64_t units = whole * kScale + frac.toLongLong();
  if (m.captured(1) == QLatin1String("-")) negative = !negative;
  if (ok) *ok = true;
  return Money(negative ? -units : units);
}

Money Money::Round(int decimals, RoundMode mode) const {
  decimals = clampDecimals(decimals);
  const std::int64_t step = kPow10[4 - decimals];
  if (step == 1) return *this;
  const bool negative = units_ < 0;
  const std::uint64_t rounded = roundMagnitude(magnitude(units_), static_cast<std::uint64_t>(step), mode);
  // Rounding away from zero can carry past the range: 0.9999.. of the
  // largest amount is no figure to show.
  if (rounded > (negative ? std::uint64_t{1} << 63 : static_cast<std::uint64_t>(INT64_MAX))) Overflow();
  return Money(negative ? static_cast<std::int64_t>(0 - rounded) : static_cast<std::int64_t>(rounded));
}

Money Money::Mul(double factor, int decimals, RoundMode mode) const {
  decimals = clampDecimals(decimals);
  long double x = static_cast<long double>(units_) * factor / kPow10[4 - decimals];
  return Scaled(x, decimals, mode);
}

Money Money::Div(double divisor, int decimals, RoundMode mode) const {
  if (divisor == 0.0) return Money();
  decimals = clampDecimals(decimals);
  long double x = static_cast<long double>(units_) / divisor / kPow10[4 - decimals];
  return Scaled(x, decimals, mode);
}

Money Money::Scaled(long double x, int decimals, RoundMode mode) {
  // A product or quotient beyond the int64 range is refused: converting it
  // would give an arbitrary figure.
  if (!std::isfinite(x) || std::fabs(x) * kPow10[4 - decimals] >= 9.2e18L) Overflow();
  return Money(roundToInt(x, mode) * kPow10[4 - decimals]);
}

QString Money::Format(int decimals, bool thousands, bool blankZero) const {
  decimals = clampDecimals(decimals);
  // Rounded on the magnitude, which cannot carry past the range as a
  // rounded Money could: the largest amounts still show.
  const std::uint64_t a = roundMagnitude(magnitude(units_), static_cast<std::uint64_t>(kPow10[4 - decimals]),
                                         RoundMode::HalfUp);
  if (blankZero && a == 0) return QString();
  // Written from the right into one buffer: every book formats each figure
  // of each row, so one allocation per figure matters.
  char buf[48];
  char* end = buf + sizeof buf;
  char* p = end;
  if (decimals > 0) {
    std::uint64_t frac = a % kScale;
    char digits[4];
    for (int i = 3; i >= 0; --i) {
      digits[i] = static_cast<char>('0' + frac % 10);
      frac /= 10;
    }
    p -= decimals;
    std::memcpy(p, digits, static_cast<size_t>(decimals));
    *--p = '.';
  }
  std::uint64_t whole = a / kScale;
  int n = 0;
  do {
    if (thousands && n > 0 && n % 3 == 0) *--p = ',';
    *--p = static_cast<char>('0' + whole % 10);
    whole /= 10;
    ++n;
  } while (whole > 0);
  if (units_ < 0 && a != 0) *--p = '-';
  return QString::fromLatin1(p, static_cast<qsizetype>(end - p));
}
