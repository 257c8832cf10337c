// The multi-column ledger's print grid; see DlzPrintGrid.h.
#include "multicol/ui/DlzPrintGrid.h"

#include "bookframe/basPrnUse.h"
#include "multicol/DlLayout.h"
#include "multicol/ui/DlzModel.h"
#include "printctl/TablePrintControl.h"

// Feeds the shown ledger to the print control. The grid template is instantiated once here,
// matching the header's extern declaration, and its ColAlignment and GetJoinCells call the two
// helpers below for each cell asked for. WriteOutput takes the other road, handing a ready grid to
// the control's file output.
template class HeadedPrintGrid<DlzModel, basDLZ::DlLayout>;

DlzPrintGrid::DlzPrintGrid(const DlzModel& model, const basDLZ::DlLayout& layout, QList<int> columns,
                           QList<int> widths, bool headings, QFont font)
    : HeadedPrintGrid(model, layout, std::move(columns), std::move(widths), headings, std::move(font),
                      DlzModel::kHeadingRows) {}

int PrintedAlignment(basDLZ::DlAlign align, bool headings) {
  switch (align) {
    case basDLZ::DlAlign::Number:
      return headings ? 1 : 7;
    case basDLZ::DlAlign::Direction:
      return headings ? 2 : 4;
    case basDLZ::DlAlign::Text:
      break;
  }
  return 0;
}

void PrintedJoin(const std::vector<basDLZ::DlJoin>& joins, const QList<int>& columns, int row, int col,
                 int& r1, int& c1, int& r2, int& c2) {
  // A printed column out of range becomes -1, which lies in no join that starts at column 0 or
  // later, so the caller's single-cell answer stands.
  const int c = columns.value(col, -1);
  for (const basDLZ::DlJoin& j : joins) {
    if (row < j.firstRow || row > j.lastRow || c < j.firstCol || c > j.lastCol) continue;
    // The printed columns the joined cell covers.
    int first = -1, last = -1;
    // Turns grid columns into printed positions: with columns {0, 2, 4} and a join over grid
    // columns 2 to 4, c1 is 1 and c2 is 2, column 3 not being printed.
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
