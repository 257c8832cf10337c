// Value formats of the book windows; see YujMod.h.
#include "bookframe/YujMod.h"

#include <cmath>

#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"

namespace YujMod {
namespace {

QString GroupThousands(const QString& fixed) {
  const bool negative = fixed.startsWith(QLatin1Char('-'));
  QString body = negative ? fixed.mid(1) : fixed;
  int point = body.indexOf(QLatin1Char('.'));
  if (point < 0) point = body.size();
  for (int i = point - 3; i > 0; i -= 3) body.insert(i, QLatin1Char(','));
  return negative ? QStringLiteral("-") + body : body;
}

bool ReadNumber(const QVariant& value, double* out) {
  if (!value.isValid() || value.isNull()) return false;
  if (value.metaType() == QMetaType::fromType<Money>()) {
    *out = value.value<Money>().ToDouble();
    return true;
  }
  bool ok = false;
  if (value.metaType().id() == QMetaType::QString) {
    *out = value.toString().trimmed().toDouble(&ok);
  } else {
    *out = value.toDouble(&ok);
  }
  return ok;
}

bool IsEmptyText(const QVariant& value) {
  return value.metaType().id() == QMetaType::QString && value.toString().isEmpty();
}

}  // namespace

QString DecimalText(double value, int decimals) {
  if (decimals < 0) decimals = 0;
  if (decimals > 10) decimals = 10;
  const long double scale = std::pow(10.0L, decimals);
  long double scaled = static_cast<long double>(value) * scale;
  // Clear binary noise, then round halves away from zero.
  scaled = std::nearbyintl(scaled * 1e6L) / 1e6L;
  const long double rounded = scaled < 0 ? -std::floor(-scaled + 0.5L) : std::floor(scaled + 0.5L);
  const bool negative = rounded < 0;
  const long double magnitude = negative ? -rounded : rounded;
  // Beyond the whole numbers of 64 bits no binary noise is left to clear.
  if (magnitude >= 9.0e18L) return QString::number(value, 'f', decimals);
  QString digits = QString::number(static_cast<qulonglong>(magnitude));
  if (decimals > 0) {
    while (digits.size() <= decimals) digits.prepend(QLatin1Char('0'));
    digits.insert(digits.size() - decimals, QLatin1Char('.'));
  }
  return negative ? QStringLiteral("-") + digits : digits;
}

QString FormatMoney(Money value, bool blankZero) {
  if (value.IsZero()) return blankZero ? QString() : QStringLiteral("0");
  return value.Format(2, true);
}

QString FormatMoney(const QVariant& value, bool blankZero) {
  if (IsEmptyText(value)) return QString();
  if (value.metaType() == QMetaType::fromType<Money>()) return FormatMoney(value.value<Money>(), blankZero);
  double number = 0;
  const bool numeric = ReadNumber(value, &number);
  if (!value.isValid() || value.isNull() || (numeric && number == 0)) {
    return blankZero ? QString() : QStringLiteral("0");
  }
  if (!numeric) return QString();
  if (value.metaType().id() == QMetaType::QString) return FormatThousands(value.toString());
  return GroupThousands(DecimalText(number, 2));
}

QString GroupedText(const QString& fixed) { return GroupThousands(fixed); }

QString FormatThousands(const QString& numberText) {
  if (numberText.contains(QLatin1Char(','))) return QString();
  bool ok = false;
  const double number = numberText.trimmed().toDouble(&ok);
  if (!ok) return QString();
  bool exact = false;
  const Money money = Money::Parse(numberText, &exact);
  if (exact) return money.Format(2, true);
  return GroupThousands(DecimalText(number, 2));
}

QString FormatQuan(double value, int quanDecimals, bool blankZero) {
  if (value == 0) return blankZero ? QString() : QStringLiteral("0");
  const QString text = DecimalText(value, quanDecimals);
  if (text.toDouble() == 0) return QString();
  return text;
}

QString FormatQuan(const QVariant& value, int quanDecimals, bool blankZero) {
  if (IsEmptyText(value)) return QString();
  if (!value.isValid() || value.isNull()) return blankZero ? QString() : QStringLiteral("0");
  double number = 0;
  if (!ReadNumber(value, &number)) return QString();
  return FormatQuan(number, quanDecimals, blankZero);
}

QString FormatPrice(double quantity, Money amount, int priceDecimals) {
  if (quantity == 0 || amount.IsZero()) return QString();
  return DecimalText(std::fabs(amount.ToDouble() / quantity), priceDecimals);
}

QString FormatRate(double rate, const RateCurrency& currency) {
  if (currency.exchName.isEmpty() || rate == 0) return QString();
  return DecimalText(rate, currency.rateDecimals);
}

QString CalcRate(Money foreign, Money home, const RateCurrency& currency) {
  if (currency.exchName.isEmpty() || foreign.IsZero() || home.IsZero()) return QString();
  const double f = foreign.ToDouble();
  const double h = home.ToDouble();
  return DecimalText(std::fabs(currency.calcByMul ? h / f : f / h), currency.rateDecimals);
}

int ValSign(const QVariant& value) {
  double number = 0;
  if (!ReadNumber(value, &number)) return 1;
  return number >= 0 ? 1 : -1;
}

int ValSign(Money value) { return value.Sign() >= 0 ? 1 : -1; }

QString DirText(const QVariant& balance, bool debitSide) {
  double number = 0;
  if (!ReadNumber(balance, &number) || number == 0) return QStringLiteral("平");
  const bool debit = (number > 0) == debitSide;
  return debit ? QStringLiteral("借") : QStringLiteral("贷");
}

QString DirText(Money balance, bool debitSide) { return DirText(QVariant::fromValue(balance), debitSide); }

int KmClassIndex(const QStringList& classNames, const QString& name) {
  const int i = classNames.indexOf(name);
  return i < 0 ? 0 : i;
}

int KmClassIndex(const KmlxInfo& classes, const QString& name) {
  for (int i = 0; i < classes.Count(); ++i) {
    if (classes.Name(i) == name) return i;
  }
  return 0;
}

QStringList VoucherPeopleNames(DbConnection& conn, VoucherPeople which) {
  // The column is one of three fixed names, never data.
  QString column = QStringLiteral("cbill");
  if (which == VoucherPeople::Posters) column = QStringLiteral("cbook");
  if (which == VoucherPeople::Auditors) column = QStringLiteral("ccheck");
  const QString sql =
      QStringLiteral("select %1 from GL_accvouch where not %1 is null group by %1 order by %1").arg(column);
  QStringList names;
  auto rs = conn.OpenRecordset(sql, dbOpenForwardOnly);
  while (!rs->Eof()) {
    names << rs->Fields(0).toString();
    rs->MoveNext();
  }
  rs->Close();
  return names;
}

}  // namespace YujMod
