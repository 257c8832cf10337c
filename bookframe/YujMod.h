// Module YujMod: how book windows, print tables and condition windows show
// amounts, quantities, unit prices, exchange rates and balance directions.
// Free functions without state; decimals come from the caller's options.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include "outside/LedgerRecords.h"
#include "outside/Money.h"

class DbConnection;

namespace YujMod {

// A currency as the rate formats need it.
struct RateCurrency {
  QString exchName;       // empty: no currency, every rate text is empty
  int rateDecimals = 0;   // decimals of the currency's rates
  bool calcByMul = true;  // home = foreign x rate (true) or foreign / rate (false)
};

// `value` with exactly `decimals` places (0..10), at least one integer digit,
// no thousands separators. Halves round away from zero; binary noise such as
// 2.675 being stored as 2.67499.. is cleared first.
QString DecimalText(double value, int decimals);

// Amount with thousands separators and two decimals ("1,234.50", "5.00").
// Zero gives "" when blankZero is set, else "0".
QString FormatMoney(Money value, bool blankZero = true);
// The same for a loosely typed value: null or "" give "", a number or a
// numeric text is formatted, Money too; any other text gives "".
QString FormatMoney(const QVariant& value, bool blankZero = true);
// A numeric text with thousands separators and two decimals; "" when the
// text already holds a "," or is not a number.
QString FormatThousands(const QString& numberText);
// A fixed-point text ("-1234.50") with its whole part grouped by thousands
// ("-1,234.50"); "" stays "".
QString GroupedText(const QString& fixed);

// Quantity in `quanDecimals` places; "" when it rounds to zero (or "0" for an
// exact zero when blankZero is false); null or "" give "".
QString FormatQuan(double value, int quanDecimals, bool blankZero = true);
QString FormatQuan(const QVariant& value, int quanDecimals, bool blankZero = true);

// |amount / quantity| in `priceDecimals` places; "" when either is zero.
QString FormatPrice(double quantity, Money amount, int priceDecimals);

// The rate in the currency's rate decimals; "" without currency or for 0.
QString FormatRate(double rate, const RateCurrency& currency);
// The rate that turns `foreign` into `home`: |home / foreign| for a
// multiplying currency, |foreign / home| for a dividing one; "" without
// currency or when either amount is zero.
QString CalcRate(Money foreign, Money home, const RateCurrency& currency);

// 1 for null and values of 0 or more, else -1.
int ValSign(const QVariant& value);
int ValSign(Money value);

// "平" for null and 0; a positive balance is "借" on a debit-side account and
// "贷" on a credit-side one; a negative balance the other way round.
QString DirText(const QVariant& balance, bool debitSide);
QString DirText(Money balance, bool debitSide);

// Index of the first class named `name` among `classNames`; 0 when none is.
int KmClassIndex(const QStringList& classNames, const QString& name);
// The same over the account classes of the chart (LedgerEnv::KmClasses).
int KmClassIndex(const KmlxInfo& classes, const QString& name);

// Who touched the vouchers: the distinct makers, posters or auditors.
enum class VoucherPeople { Makers, Posters, Auditors };
// The distinct non-null names of that column of GL_accvouch, sorted.
// Throws DbError when the query fails.
QStringList VoucherPeopleNames(DbConnection& conn, VoucherPeople which);

}  // namespace YujMod
