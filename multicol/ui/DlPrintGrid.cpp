// The print grid of a multi-column ledger; see DlPrintGrid.h.
#include "multicol/ui/DlPrintGrid.h"

#include <QApplication>

#include "books/PrintSpool.h"
#include "multicol/DlEngine.h"

namespace basDLZ {

DlPrintGrid::DlPrintGrid(const DlLedger& ledger) : layout_(ledger.Layout()) {
  rows_ = [&ledger] { return ledger.Rows().Size(); };
  // The control reads a page row by row, cell by cell: a row's texts are
  // made once, not once a cell.
  cell_ = [&ledger, cachedRow = -1, cached = QStringList()](int row, int col) mutable {
    if (row != cachedRow) {
      cached = ledger.RowTexts(row);
      cachedRow = row;
    }
    return cached.value(col);
  };
  MakeGroups();
}

DlPrintGrid::DlPrintGrid(const DlLayout& layout, const books::PrintSpool& spool, int first, int count)
    : layout_(layout) {
  rows_ = [count] { return count; };
  cell_ = [&spool, first](int row, int col) { return spool.Cell(first + row, col); };
  MakeGroups();
}

int DlPrintGrid::ColWidth(int col) const {
  if (!widths_.isEmpty()) return widths_.value(col);
  return col >= 0 && col < layout_.ColumnCount() ? layout_.columns[static_cast<size_t>(col)].width : 0;
}

int DlPrintGrid::ColAlignment(int col) const {
  if (col < 0 || col >= layout_.ColumnCount()) return 1;
  switch (layout_.columns[static_cast<size_t>(col)].align) {
    case DlAlign::Number:
      return 7;
    case DlAlign::Direction:
      return 4;
    case DlAlign::Text:
      break;
  }
  return 1;
}

QFont DlPrintGrid::Font() const { return QApplication::font(); }

void DlPrintGrid::MakeGroups() {
  // A top cell joined across columns heads them as a group; every other
  // column is a group of its own whose caption takes the header's height
  // (its top and bottom texts are one caption).
  const int count = layout_.ColumnCount();
  std::vector<int> groupOf(static_cast<size_t>(count), -1);
  for (const DlJoin& j : layout_.joins) {
    if (j.firstRow != 0 || j.lastRow != 0 || j.lastCol <= j.firstCol || j.firstCol < 0 || j.lastCol >= count)
      continue;
    groupOf[static_cast<size_t>(j.firstCol)] = j.lastCol;
  }
  for (int c = 0; c < count;) {
    const int last = groupOf[static_cast<size_t>(c)];
    if (last > c) {
      groups_.append({c, last, layout_.columns[static_cast<size_t>(c)].top});
      c = last + 1;
      continue;
    }
    const DlGridColumn& col = layout_.columns[static_cast<size_t>(c)];
    groups_.append({c, c, col.top == col.bottom || col.top.isEmpty() ? QString() : col.top});
    ++c;
  }
}

void DlPrintGrid::GroupRange(int g, int& first, int& last) const {
  const Group none{-1, -1, {}};
  first = groups_.value(g, none).first;
  last = groups_.value(g, none).last;
}

QString DlPrintGrid::ColText(int col) const {
  return col >= 0 && col < layout_.ColumnCount() ? layout_.columns[static_cast<size_t>(col)].bottom
                                                 : QString();
}

QString DlPrintGrid::GroupText(int g) const { return groups_.value(g).text; }

}  // namespace basDLZ
