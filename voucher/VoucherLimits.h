// The byte widths of the texts a voucher line stores (a double-byte
// character counts two), and the amounts a line and a month can carry. A
// voucher handed over by another system, or typed past a key limit, is
// refused as a whole with the first text or amount that does not fit,
// instead of being cut or failing half-way through its lines (or, for an
// amount, making the month impossible to post).
#pragma once

#include <QString>

#include "voucher/Voucher.h"

class DbError;

namespace VoucherLimits {

// The first header text or entry text of `v` wider than its column, as the
// message to show: "第 2 条分录: 摘要超过60个字节(现有64个字节)"; then the
// first that holds a control character (ControlChars); empty when
// everything may be stored. Entries are counted from 1 in the voucher's order.
QString Check(const Voucher& v);

// The first of those texts that holds a control character (NUL, BEL, ESC,
// a line break ...), as the message to show in the same form:
// "第 2 条分录: 摘要含有控制字符"; empty when there is none. Such a character
// cannot be typed in the entry window; one handed over by another system
// would be stored unseen, and on the server a NUL cannot be stored at all.
QString ControlChars(const Voucher& v);
// The first entry amount of `v` (debit, credit, foreign debit, foreign
// credit) beyond AmountLimits::FitsLine, as "第 2 条分录: " and
// AmountLimits::LineLimitText(); then a side of the voucher whose amounts add up
// to more than a month can carry (AmountLimits::kMonthMaxUnits); empty when
// everything fits. Needs no database and cannot overflow on any voucher.
QString CheckAmounts(const Voucher& v);

// Number of the DbError that MonthTotals::Take raises for a full month.
inline constexpr int kMonthFullNumber = -203;

// The caption of an amount side (0 debit, 1 credit, 2 foreign debit,
// 3 foreign credit) in the refusals: "借方金额" ...
QString SideName(int side);
bool IsMonthFullError(const DbError& e);

}  // namespace VoucherLimits
