// The byte widths of the texts a voucher line stores (a double-byte
// character counts two). A voucher handed over by another system, or typed
// past a key limit, is refused as a whole with the first text that does not
// fit, instead of being cut or failing half-way through its lines.
#pragma once

#include <QString>

#include "voucher/Voucher.h"

namespace VoucherLimits {

// The first header text or entry text of `v` wider than its column, as the
// message to show: "第 2 条分录: 摘要超过60个字节(现有64个字节)"; empty when
// everything fits. Entries are counted from 1 in the voucher's order.
QString Check(const Voucher& v);

}  // namespace VoucherLimits
