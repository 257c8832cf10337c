// The search of the individual books' 定位: the first row that shows a
// given department and/or person (or account) in the grid's columns.
#pragma once

#include <QString>
#include <functional>

namespace individual {

// Rows 0..rowCount-1 in order; each given value (not empty) is compared
// with the text of its column trimmed of surrounding blanks, and a row
// matches when every given value does. -1 when none matches or no value is
// given.
int FindRow(int rowCount, const std::function<QString(int row, int col)>& cellAt, const QString& value1,
            int column1, const QString& value2 = {}, int column2 = -1);

}  // namespace individual
