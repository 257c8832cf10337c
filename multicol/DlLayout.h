// The grid of a multi-column ledger as a description: its two heading rows
// with their joined cells, every column's kind, width, alignment and data
// output, and the grid columns the computation writes into. The display
// window builds its grid from it and the printing its pages; nothing here
// draws.
#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "multicol/DlColumns.h"

namespace basDLZ {

// Default widths of the account set's print columns, in twips.
struct DlWidths {
  int brief = 2400;    // summary
  int money = 1500;    // amounts
  int exchange = 900;  // exchange rate
  int price = 1100;    // unit price
  int quantity = 1200;
  int foreign = 1500;
  // The account set's print widths as the options last set them
  // (zwconst), each left at the default above while it is 0.
  static DlWidths OfPrintOptions();
};

enum class DlAlign { Text = 0, Number = 1, Direction = 2 };

// What a grid column holds.
enum class DlCellKind {
  Month,      // 0: month (or the hidden column of the person ledger)
  Day,        // 1: day (the person ledger's full date)
  Voucher,    // 2
  Digest,     // 3
  Price,      // in front: 单价
  Rate,       // in front: 汇率
  Debit,      // 借方, or the in-front 借方合计
  Credit,     // 贷方, or 贷方合计
  Direction,  // 方向
  Balance,    // 余额
  Amount,     // a column's amount
  Quantity,   // a column's quantity (in front)
  Foreign,    // a column's foreign amount (in front)
};

struct DlGridColumn {
  DlCellKind kind = DlCellKind::Digest;
  int record = -1;      // index into the column list for Amount, Quantity, Foreign
  QString top, bottom;  // texts of heading rows 0 and 1
  int width = 0;        // twips; 0 hides the column
  DlAlign align = DlAlign::Text;
  // Data output: type 7 number or 10 text, size (0 = not output), name.
  int outType = 10;
  int outSize = 0;
  QString outName;
};

// A rectangle of heading cells shown as one (each of its cells carries the
// same text in `columns`).
struct DlJoin {
  int firstRow = 0, firstCol = 0, lastRow = 0, lastCol = 0;
};

struct DlLayout {
  static constexpr int kHeadingRows = 2;
  static constexpr int kFixedCols = 3;
  bool inFront = false;
  std::vector<DlGridColumn> columns;
  std::vector<DlJoin> joins;
  // Grid columns of 借方 (借方合计), 贷方 (贷方合计), 方向 and 余额; 0 when the
  // layout has none.
  int debitCol = 0, creditCol = 0, dirCol = 0, balanceCol = 0;
  std::vector<int> hiddenCols;  // width 0, ascending
  // Laid out for the pre-printed forms (InitDlTdGrid). Analysis after the
  // balance: the main page holds the fixed columns and the first six
  // analysis columns, each second page the next thirteen, whose first and
  // last grid columns tdSecondPages lists in page order.
  bool prePrinted = false;
  std::vector<std::pair<int, int>> tdSecondPages;

  int ColumnCount() const { return static_cast<int>(columns.size()); }
  // In front: the unit price and rate columns are both hidden, so that the
  // lines of one voucher entry may share a row.
  bool JoinsLines() const;
};

// Function id under which a mode's widths are saved ("GL0310", "GL110204",
// "GL120406", "GL100205"; "" for none).
QString SavedWidthsKey(DlMode mode);

// Lays out the grid of `cols` (mode's date columns and headings), writing
// every record's AmtCol, QtyCol and FcCol. `saved` holds the widths stored
// under SavedWidthsKey(mode) and the column set's WidthIndex(), by role;
// `loginYear` heads the month and day columns; `accountName` gives the
// in-front headings' account names.
DlLayout InitDlGrid(std::vector<DlColumn>& cols, DlMode mode, const DlWidths& widths,
                    const std::optional<QList<qint16>>& saved, int loginYear,
                    const std::function<QString(const QString& code)>& accountName);

// The print layout of a general multi-column ledger on the pre-printed forms
// (captions the form lacks marked with "@"). Analysis after the balance: the
// ordinary columns, the analysis grouped by form page. Analysis in front: the
// form's fixed geometry of three slots a side (28 columns, both sides, 方向
// and 余额), the ledger's columns in its slots. nullopt when the ledger does
// not fit the forms: in front with a quantity or foreign figure, or more
// than three columns a side; `cols` are then to be laid out anew.
std::optional<DlLayout> InitDlTdGrid(std::vector<DlColumn>& cols, const DlWidths& widths, int loginYear,
                                     const std::function<QString(const QString& code)>& accountName);

}  // namespace basDLZ
