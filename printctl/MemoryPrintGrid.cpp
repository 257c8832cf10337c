// In-memory grid; see MemoryPrintGrid.h.
#include "printctl/MemoryPrintGrid.h"

MemoryPrintGrid::MemoryPrintGrid(int cols, int fixedRows, int colWidthTwips, int rowHeightTwips)
    : colWidths_(cols, colWidthTwips),
      aligns_(cols, 0),
      fixedRows_(fixedRows),
      defaultRowHeight_(rowHeightTwips),
      font_(QStringLiteral("宋体"), 9) {}

int MemoryPrintGrid::AddRow(const QStringList& cells) {
  cells_.push_back(cells);
  rowHeights_.push_back(defaultRowHeight_);
  return Rows() - 1;
}
