// The byte widths of the texts a voucher line stores (a double-byte
// character counts two). A voucher handed over by another system, or typed
// past a key limit, is refused as a whole with the first text that does not
// fit, instead of being cut or failing half-way through its lines.
#pragma once

#include <QString>

#include "voucher/Voucher.h"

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

}  // namespace VoucherLimits
