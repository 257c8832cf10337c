// The individual books' row search; see GrMxzFind.h.
#include "individual/GrMxzFind.h"

namespace individual {

int FindRow(int rowCount, const std::function<QString(int row, int col)>& cellAt, const QString& value1,
            int column1, const QString& value2, int column2) {
  // Without this test an empty search would skip both comparisons and report row 0 as found.
  if (value1.isEmpty() && value2.isEmpty()) return -1;
  for (int r = 0; r < rowCount; ++r) {
    // Only the cell is trimmed; a value with outer blanks matches nothing.
    if (!value1.isEmpty() && cellAt(r, column1).trimmed() != value1) continue;
    if (!value2.isEmpty() && cellAt(r, column2).trimmed() != value2) continue;
    return r;
  }
  return -1;
}

}  // namespace individual
