// Money: an exact amount in ten-thousandths of the currency unit (yuan).
// Stored as INTEGER in every money column, so that sums in SQL are exact.
// There is no conversion from double that does not name its rounding.
#pragma once

#include <QString>
#include <QVariant>
#include <compare>
#include <cstdint>

enum class RoundMode { HalfUp, Down, Up };

class Money {
 public:
  static constexpr std::int64_t kScale = 10000;  // units per yuan

  constexpr Money() = default;
  static constexpr Money FromUnits(std::int64_t units) { return Money(units); }
  static constexpr Money FromYuan(std::int64_t yuan) { return Money(1) * yuan * kScale; }
  static constexpr Money FromFen(std::int64_t fen) { return Money(100) * fen; }
  // A double computed elsewhere (a rate product, a quantity times a price),
  // rounded half away from zero to `decimals` places (0..4). A value that is
  // not finite or does not fit (see FitsDouble) raises std::range_error.
  static Money FromDouble(double value, int decimals = 4, RoundMode mode = RoundMode::HalfUp);
  // Whether FromDouble takes `value`: finite and under about 9.2e14 yuan.
  static bool FitsDouble(double value);
  // Parses "1,234.56", "-12.3", "12." and "(12.30)" forms; ok=false on
  // anything else, more than four decimals included.
  static Money Parse(const QString& text, bool* ok = nullptr);
  // Reads a stored column value: null reads as zero.
  static Money FromDb(const QVariant& v);

  constexpr std::int64_t Units() const { return units_; }
  QVariant ToDb() const { return QVariant::fromValue<qlonglong>(units_); }
  // Binds as its stored form, so amounts go straight into parameter lists.
  operator QVariant() const { return ToDb(); }
  double ToDouble() const { return static_cast<double>(units_) / kScale; }

  // Rounded to `decimals` places (0..4), exactly; a result beyond the
  // range (the largest amounts rounded away from zero) raises std::range_error.
  Money Round(int decimals, RoundMode mode = RoundMode::HalfUp) const;
  // this * factor, rounded to `decimals` places: exchange rates, quantities.
  // A result beyond the range raises std::range_error, like the operators.
  Money Mul(double factor, int decimals = 4, RoundMode mode = RoundMode::HalfUp) const;
  Money Div(double divisor, int decimals = 4, RoundMode mode = RoundMode::HalfUp) const;

  constexpr bool IsZero() const { return units_ == 0; }
  // A difference below 0.01 counts as zero where the rules say so.
  constexpr bool IsNegligible() const { return units_ > -100 && units_ < 100; }
  constexpr Money Abs() const { return units_ < 0 ? -*this : *this; }
  constexpr int Sign() const { return units_ > 0 ? 1 : (units_ < 0 ? -1 : 0); }

  // "1234.50" with `decimals` places (rounded half up), optional thousands
  // separators; zero gives "" when blankZero is set.
  QString Format(int decimals = 2, bool thousands = false, bool blankZero = false) const;

  // Arithmetic is exact or refused: a result beyond the int64 range raises
  // std::range_error ("金额超出范围"), never a wrapped figure.
  constexpr Money operator-() const {
    if (units_ == INT64_MIN) Overflow();
    return Money(-units_);
  }
  constexpr Money operator+(Money o) const {
    std::int64_t r = 0;
    if (__builtin_add_overflow(units_, o.units_, &r)) Overflow();
    return Money(r);
  }
  constexpr Money operator-(Money o) const {
    std::int64_t r = 0;
    if (__builtin_sub_overflow(units_, o.units_, &r)) Overflow();
    return Money(r);
  }
  constexpr Money operator*(std::int64_t n) const {
    std::int64_t r = 0;
    if (__builtin_mul_overflow(units_, n, &r)) Overflow();
    return Money(r);
  }
  Money& operator+=(Money o) { return *this = *this + o; }
  Money& operator-=(Money o) { return *this = *this - o; }
  constexpr auto operator<=>(const Money&) const = default;

 private:
  constexpr explicit Money(std::int64_t units) : units_(units) {}
  [[noreturn]] static void Overflow();
  // `x` units of `decimals` places as Money; Overflow() beyond the range.
  static Money Scaled(long double x, int decimals, RoundMode mode);
  std::int64_t units_ = 0;
};

Q_DECLARE_METATYPE(Money)
