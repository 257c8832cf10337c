// Module basXDll, number patterns: the display pattern of a number with a
// given count of decimals, as report columns and print cells are given it.
#pragma once

#include <QString>

namespace basXDll {

// "##0.000" for 3 decimals, "##0" for none; with `thousands` set the pattern
// groups the integer part: "##,##0.000", "##,##0".
QString NumFormat(int decimals, bool thousands = false);

}  // namespace basXDll
