// The 24 cells of a department detail-ledger row, made from the engine's
// BookRow when the grid or the print asks, and the grid's columns for a book
// and a book format (captions of the two heading rows, default widths, the
// columns each book and format hides).
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "bookframe/mdlBmXmPrnGrid.h"
#include "books/BookColumns.h"
#include "books/KeyedDetailCells.h"
#include "dept/DeptDetail.h"

class DbConnection;
class LedgerEnv;

namespace dept {

namespace bmmxz {
constexpr int kColumns = 24;
enum Col {
  kPeriod = 0, kMonth, kDay, kVoucher, kCode, kName, kNameEngl, kDeptCode, kDeptName, kDigest, GL_FIGURE_COLUMNS
};
inline constexpr books::FigureColumns kFigures = books::FigureColumnsFrom(kPrice);
}  // namespace bmmxz

struct DeptCellStyle : books::KeyedCellStyle {
  // 部门明细账: where a balance is "平" on an account whose normal balance
  // is the credit side, its quantity and foreign amount show negated in
  // the opening and line rows.
  bool creditSideRule = false;
  // The batch print's pre-printed quantity-amount paper: the ledger's rows
  // repeat the direction in the balance-rate cell and a line's unit price
  // in the debit or credit foreign cell.
  bool prePrintedQuantity = false;
};

// The style of `book` in the environment's account set.
DeptCellStyle DeptStyleOf(LedgerEnv& env, DeptDetailBook book);
// The same from a connection alone (decimals given), for engines and tests.
DeptCellStyle DeptStyleOf(DbConnection& conn, DeptDetailBook book, int quanDecimals, int priceDecimals);

QString DeptDetailCell(const books::BookRow& row, int col, const DeptCellStyle& style);
QStringList DeptDetailCells(const books::BookRow& row, const DeptCellStyle& style);

// The grid of a detail window: `funcId` is the book's ("GL110201" ...),
// `style` the book format's text, `year` the login year over 月 and 日.
// Saved widths (twips, one per column) replace the defaults when they hold
// all 24; a column the book or the format hides stays hidden whatever was
// saved.
struct BmMxzGridInput : books::FigureWidths {
  QString funcId;
  QString style;
  int year = 0;
  QList<int> saved;
};
mdlBmXm::PrnGridLayout InitBmMxzGrid(const BmMxzGridInput& in);

}  // namespace dept
