// Amount boxes of the cashier windows: keys filtered by
// YhPubMod::MoneyKeyPress (sign at the start, one point, two decimals,
// sixteen characters, the point typed after a full integer part).
#pragma once

class QLineEdit;

namespace MoneyBox {
void InstallKeyFilter(QLineEdit* box, bool noSign = false);
}  // namespace MoneyBox
