// Amount and quantity texts of the voucher component: grid texts of the
// compare audit and the Chinese upper-case amount (大写金额) of a voucher.
#pragma once

#include <QString>
#include <QVariant>

#include "outside/Money.h"

namespace basOperate {

// Null or zero gives "" when blankZero is set, else "0"; any other amount the
// FormatNum text of it.
QString FormatJe(const QVariant& value, bool blankZero = true);
// "" when the text holds "," or is no number; else "0.00" strictly between
// -10 and 10, otherwise grouped "0,0.00".
QString FormatNum(const QString& text);
// Quantity with `quanDecDgt` decimals; "" when it rounds to zero (and
// blankZero is set), "0" for zero otherwise.
QString FormatSl(const QVariant& value, int quanDecDgt, bool blankZero = true);

}  // namespace basOperate

// Upper-case amount rounded half up to fen: 1005.5 -> "壹仟零伍元伍角整",
// 0.05 -> "伍分", 0 -> "零元整", negative amounts begin with "负".
QString ChineseUpperAmount(Money amount);
