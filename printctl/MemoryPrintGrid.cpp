// In-memory grid; see MemoryPrintGrid.h.
#include "printctl/MemoryPrintGrid.h"

// Keeps the added rows as texts and reads further body rows through a callback, numbered after the
// added ones. GetJoinCells derives the header's merged cells from equal captions, with Tall
// deciding first whether a column is one cell over all fixed rows.
MemoryPrintGrid::MemoryPrintGrid(int cols, int fixedRows, int colWidthTwips, int rowHeightTwips)
    : colWidths_(cols, colWidthTwips),
      aligns_(cols, 0),
      fixedRows_(fixedRows),
      defaultRowHeight_(rowHeightTwips),
      font_(QStringLiteral("宋体"), 9) {}

bool MemoryPrintGrid::Tall(int col) const {
  const QString top = TextMatrix(0, col);
  for (int r = 1; r < fixedRows_; ++r)
    if (TextMatrix(r, col) != top) return false;
  return true;
}

void MemoryPrintGrid::GetJoinCells(int row, int col, int& r1, int& c1, int& r2, int& c2) const {
  r1 = r2 = row;
  c1 = c2 = col;
  if (!IsExtendedGrid() || row >= fixedRows_ || row >= Rows()) return;
  if (Tall(col)) {
    r1 = 0;
    r2 = fixedRows_ - 1;
    return;
  }
  const QString text = TextMatrix(row, col);
  if (text.isEmpty()) return;
  // Example: with "Sum", "Sum" above "Qty", "Amt", either top cell answers columns 0 to 1. A tall
  // neighbour ends the run even if its caption is equal.
  const auto joins = [&](int c) { return c >= 0 && c < Cols() && !Tall(c) && TextMatrix(row, c) == text; };
  while (joins(c1 - 1)) --c1;
  while (joins(c2 + 1)) ++c2;
}

int MemoryPrintGrid::AddRow(const QStringList& cells) {
  cells_.push_back(cells);
  rowHeights_.push_back(defaultRowHeight_);
  return Added() - 1;
}

void MemoryPrintGrid::SetBody(int rows, std::function<QString(int row, int col)> cell) {
  // Without a callback there are no body rows, so reading a row below Rows() never calls an empty
  // function.
  bodyRows_ = cell ? qMax(0, rows) : 0;
  body_ = std::move(cell);
}
