// The 26 cells of an individual detail-ledger row, made from the engine's
// BookRow when the grid or the print asks, and the grid's columns for a book
// and a book format (captions of the two heading rows, default widths, the
// columns each book and format hides).
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "bookframe/mdlBmXmPrnGrid.h"
#include "books/BookColumns.h"
#include "books/KeyedDetailCells.h"
#include "individual/GrMxz.h"

class DbConnection;
class LedgerEnv;

namespace individual {

namespace grmxz {
constexpr int kColumns = 26;
enum Col {
  kYear = 0,
  kMonth,
  kDate,
  kVoucher,
  kCode,
  kName,
  kNameEngl,
  kDeptCode,
  kDeptName,
  kPersonCode,
  kPersonName,
  kDigest,
  GL_FIGURE_COLUMNS
};
inline constexpr books::FigureColumns kFigures = books::FigureColumnsFrom(kPrice);
}  // namespace grmxz

// Where a balance is "平", its quantity and foreign amount show negated on
// an account whose normal balance is the credit side.
struct GrCellStyle : books::KeyedCellStyle {
  // The closing "合计" states quantities, foreign amounts, prices and
  // rates (false: amounts only, the person's book across accounts).
  bool fullTotal = true;
  // Month text of a period (1..12) on the three-column month rows.
  std::function<QString(int period)> monthText;
  // The print layouts of pre-printed paper: `dated` writes a line's date,
  // month and day in cells 0 to 2 (a month row's month text and period in
  // 0 and 1); `priced` (with dated, 数量金额式) a line's unit prices in the
  // foreign cells and the direction in the balance-rate cell.
  bool dated = false;
  bool priced = false;
};

// The style of `book` in the environment's account set.
GrCellStyle GrStyleOf(LedgerEnv& env, GrMxzBook book);
// The same from a connection alone (decimals and login year given), for
// engines and tests.
GrCellStyle GrStyleOf(DbConnection& conn, GrMxzBook book, int quanDecimals, int priceDecimals, int year);

QString GrMxzCell(const books::BookRow& row, int col, const GrCellStyle& style);
QStringList GrMxzCells(const books::BookRow& row, const GrCellStyle& style);

// The grid of a detail window for `book` and the book format `style`.
// Saved widths (twips, one per column) replace the defaults, hidden columns
// included, when they hold all 26.
struct GrMxzGridInput : books::FigureWidths {
  GrMxzBook book = GrMxzBook::ByAccount;
  QString style;
  bool chinese = true;  // the interface language: which account name shows
  QList<int> saved;
};
mdlBmXm::PrnGridLayout InitGrMxzGrid(const GrMxzGridInput& in);

}  // namespace individual
