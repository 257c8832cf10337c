// The 27 cells of a project detail-ledger row and the grid's columns for a
// book and a book format. The cells the department ledgers share (dates,
// voucher, account, digest, sides, balance) come from their cell rules;
// the project code and name, the second digest and the amounts-only 合计
// of 项目明细账 are the project books' own.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "bookframe/mdlBmXmPrnGrid.h"
#include "dept/DeptDetailCells.h"
#include "project/XmMxz.h"

class DbConnection;
class LedgerEnv;

namespace project {

namespace xmmxz {
constexpr int kColumns = 27;
enum Col {
  kPeriod = 0, kMonth, kDay, kVoucher, kCode, kName, kNameEngl, kDeptCode, kDeptName, kItemCode, kItemName, kDigest,
  kDigest2, GL_FIGURE_COLUMNS
};
inline constexpr books::FigureColumns kFigures = books::FigureColumnsFrom(kPrice);
}  // namespace xmmxz

struct XmCellStyle {
  dept::DeptCellStyle cells;
  // 项目明细账: its 合计 shows the amounts and the direction alone.
  bool amountsOnlyTotal = false;
};

// The style of `book` in the environment's account set; from a connection
// alone (decimals given) for engines and tests.
XmCellStyle XmStyleOf(LedgerEnv& env, XmMxzBook book);
XmCellStyle XmStyleOf(DbConnection& conn, XmMxzBook book, int quanDecimals, int priceDecimals);

QString XmMxzCell(const books::BookRow& row, int col, const dept::DeptCellStyle& cells, bool amountsOnlyTotal);
inline QString XmMxzCell(const books::BookRow& row, int col, const XmCellStyle& style) {
  return XmMxzCell(row, col, style.cells, style.amountsOnlyTotal);
}
QStringList XmMxzCells(const books::BookRow& row, const XmCellStyle& style);

// The grid of a project detail window for `book` and the book format
// `style`, with the login year over 月 and 日. Saved widths (twips, one per
// column) replace the defaults when they hold all 27; a column the book or
// the format hides stays hidden whatever was saved.
struct XmMxzGridInput : books::FigureWidths {
  XmMxzBook book = XmMxzBook::ByProject;
  QString style;
  int year = 0;
  QList<int> saved;
};
mdlBmXm::PrnGridLayout InitXmMxzGrid(const XmMxzGridInput& in);

}  // namespace project
