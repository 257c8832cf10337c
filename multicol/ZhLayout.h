// The grid of a comprehensive multi-column ledger as a description: three
// heading rows with their joined cells, sixteen fixed columns (date,
// voucher, summary, the ten user items, unit price, rate), one block per
// column group (side totals, three columns per sub-column, six balance
// columns) and one column per calculated column. Laying out writes the
// grid columns into the definition's records; the window builds its grid
// from it, the print its pages; nothing here draws.
#pragma once

#include <QString>
#include <array>
#include <vector>

#include "multicol/DlLayout.h"
#include "multicol/ZhDef.h"

namespace basSynDL {

enum class ZhCellKind {
  Month,
  Day,
  Voucher,
  Digest,
  UserItem,  // record: the item number - 1
  Price,
  Rate,
  DebitTotal,   // record: the group's index
  CreditTotal,  // record: the group's index
  SubQuantity,  // record: the sub-column's index
  SubForeign,
  SubAmount,
  Direction,  // the group's balance direction; record: the group's index
  BalQuantity,
  BalPrice,
  BalForeign,
  BalRate,
  BalAmount,
  Calc,  // record: the calculated column's index
};

struct ZhGridColumn {
  ZhCellKind kind = ZhCellKind::Digest;
  int record = -1;
  std::array<QString, 3> heads;  // texts of heading rows 0, 1 and 2
  int width = 0;                 // twips; 0 hides the column
  basDLZ::DlAlign align = basDLZ::DlAlign::Text;
  // Data output: type 10 text, 7 number, 8 date, 3 integer; size 0 is not output.
  int outType = 0;
  int outSize = 0;
  QString outName;
};

struct ZhLayout {
  static constexpr int kHeadingRows = 3;
  static constexpr int kFixedCols = 3;
  static constexpr int kFirstGroupCol = 16;
  std::vector<ZhGridColumn> columns;
  std::vector<basDLZ::DlJoin> joins;
  std::vector<int> hiddenCols;  // width 0, ascending
  int ColumnCount() const { return int(columns.size()); }
};

// Lays out `def`, writing the grid columns of its groups, sub-columns and
// calculated columns (a side total a group lacks stays 0, balance columns
// only with bYe). `userDefNames` heads the item columns; `loginYear` the date.
ZhLayout InitSynGrid(SynDef& def, const std::array<QString, 10>& userDefNames, const basDLZ::DlWidths& widths,
                     int loginYear);

}  // namespace basSynDL
