// A report grid read by the print control; see ReVivoPrintGrid.h.
#include "bookframe/ui/ReVivoPrintGrid.h"

#include <algorithm>

#include "outside/ui/ReVivo.h"

ReVivoPrintGrid::ReVivoPrintGrid(const ReVivo& grid) : grid_(grid) { Refresh(); }

void ReVivoPrintGrid::Refresh() {
  rows_.clear();
  cols_.clear();
  fixedRows_ = fixedCols_ = 0;
  for (int r = 0; r < grid_.Rows(); ++r) {
    if (grid_.RowHeight(r) <= 0) continue;
    rows_.push_back(r);
    if (r < grid_.FixedRows()) ++fixedRows_;
  }
  for (int c = 0; c < grid_.Cols(); ++c) {
    if (grid_.ColWidth(c) <= 0 || !grid_.ColumnAllowed(c)) continue;
    cols_.push_back(c);
    if (c < grid_.FixedCols()) ++fixedCols_;
  }
}

int ReVivoPrintGrid::ColWidth(int col) const { return grid_.ColWidth(GridCol(col)); }

int ReVivoPrintGrid::RowHeight(int row) const { return grid_.RowHeight(GridRow(row)); }

QString ReVivoPrintGrid::TextMatrix(int row, int col) const {
  return grid_.ShownText(GridRow(row), GridCol(col));
}

int ReVivoPrintGrid::ColAlignment(int col) const { return grid_.ColAlignment(GridCol(col)); }

QFont ReVivoPrintGrid::Font() const { return grid_.BodyFont(); }

QFont ReVivoPrintGrid::HeadFont() const { return grid_.HeadFont(); }

int ReVivoPrintGrid::PrintedAtOrAfter(const std::vector<int>& shown, int gridIndex) {
  return static_cast<int>(std::lower_bound(shown.begin(), shown.end(), gridIndex) - shown.begin());
}

void ReVivoPrintGrid::GetJoinCells(int row, int col, int& r1, int& c1, int& r2, int& c2) const {
  r1 = r2 = row;
  c1 = c2 = col;
  if (row >= fixedRows_) return;
  const int gr = GridRow(row), gc = GridCol(col);
  const int rows = grid_.JoinedRows(gr, gc), cols = grid_.JoinedCols(gr, gc);
  if (rows <= 1 && cols <= 1) return;
  // A cell inside a joined one answers the size of the whole join. Walking
  // a row from its first column by those sizes lands on the first column of
  // each join in turn; walking that column from the top the same way lands
  // on the join's first row.
  int ac = 0;
  while (ac + grid_.JoinedCols(gr, ac) <= gc) ac += std::max(1, grid_.JoinedCols(gr, ac));
  int ar = 0;
  while (ar + grid_.JoinedRows(ar, ac) <= gr) ar += std::max(1, grid_.JoinedRows(ar, ac));
  // Narrowed to what shows: from the first shown index inside it to the last.
  r1 = PrintedAtOrAfter(rows_, ar);
  r2 = PrintedAtOrAfter(rows_, ar + rows) - 1;
  c1 = PrintedAtOrAfter(cols_, ac);
  c2 = PrintedAtOrAfter(cols_, ac + cols) - 1;
}
