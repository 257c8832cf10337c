// The multi-column ledger's print grid; see DlzPrintGrid.h.
#include "multicol/ui/DlzPrintGrid.h"

#include "bookframe/basPrnUse.h"
#include "multicol/DlLayout.h"
#include "multicol/ui/DlzModel.h"
#include "printctl/TablePrintControl.h"

DlzPrintGrid::DlzPrintGrid(const DlzModel& model, const basDLZ::DlLayout& layout, QList<int> columns,
                           QList<int> widths, bool headings, QFont font)
    : model_(model),
      layout_(layout),
      columns_(std::move(columns)),
      widths_(std::move(widths)),
      headings_(headings),
      font_(std::move(font)) {}

int DlzPrintGrid::Rows() const { return model_.rowCount() - (headings_ ? 0 : DlzModel::kHeadingRows); }

QString DlzPrintGrid::TextMatrix(int row, int col) const {
  return model_.Text(headings_ ? row : row + DlzModel::kHeadingRows, columns_.value(col, -1));
}

int DlzPrintGrid::ColAlignment(int col) const {
  const int c = columns_.value(col, -1);
  if (c < 0 || c >= layout_.ColumnCount()) return 0;
  switch (layout_.columns[static_cast<size_t>(c)].align) {
    case basDLZ::DlAlign::Number:
      return headings_ ? 1 : 7;
    case basDLZ::DlAlign::Direction:
      return headings_ ? 2 : 4;
    case basDLZ::DlAlign::Text:
      break;
  }
  return 0;
}

void DlzPrintGrid::GetJoinCells(int row, int col, int& r1, int& c1, int& r2, int& c2) const {
  r1 = r2 = row;
  c1 = c2 = col;
  if (!headings_ || row >= DlzModel::kHeadingRows) return;
  PrintedJoin(layout_.joins, columns_, row, col, r1, c1, r2, c2);
}

void PrintedJoin(const std::vector<basDLZ::DlJoin>& joins, const QList<int>& columns, int row, int col,
                 int& r1, int& c1, int& r2, int& c2) {
  const int c = columns.value(col, -1);
  for (const basDLZ::DlJoin& j : joins) {
    if (row < j.firstRow || row > j.lastRow || c < j.firstCol || c > j.lastCol) continue;
    // The printed columns the joined cell covers.
    int first = -1, last = -1;
    for (int i = 0; i < columns.size(); ++i) {
      if (columns[i] < j.firstCol || columns[i] > j.lastCol) continue;
      if (first < 0) first = i;
      last = i;
    }
    r1 = j.firstRow;
    r2 = j.lastRow;
    c1 = first;
    c2 = last;
    return;
  }
}

void WriteOutput(IPrintGrid& grid, const OutputColumns& out) {
  TablePrintControl ctl;
  ctl.SetobjrtpBodyGrid(&grid);
  basPrnUse::PrintToFile(ctl, out.names, out.types, out.sizes);
}
