// Lists of voucher or sheet numbers as the operator types them ("1,5,7-9,2"):
// one reading for printing, export and the sheet choice, so that the same
// text always selects the same vouchers.
#pragma once

#include <QChar>
#include <QList>
#include <QString>
#include <optional>

namespace VoucherNoList {

// Numbers above this are no voucher number (the numbering stops there).
constexpr int kMaxNumber = 99999;

// The numbers of the text in the order typed, ranges expanded ("7-9" gives
// 7, 8, 9); blanks are ignored. An empty text gives an empty list. Anything
// else than numbers from 1 to kMaxNumber joined by "," with "a-b" ranges
// (a <= b) gives nullopt.
std::optional<QList<int>> Parse(const QString& text);

// Whether a key typed into a number box is taken: digits always; "," and
// "-" only after a digit (never first, never two separators in a row).
bool AcceptsKey(const QString& boxText, QChar key);

}  // namespace VoucherNoList
