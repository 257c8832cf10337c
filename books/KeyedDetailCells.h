// What the cell writers and grids of the auxiliary detail ledgers
// (department, project, department-project and individual books) share:
// the places of their figure columns, the columns a book format hides and
// the headings over the sides, the kinds of rows, the dates, voucher and
// side cells of a row, the balance shown negated where a credit-normal
// account stands level, and a run refused before it read anything.
#pragma once

#include <QSet>
#include <QString>

#include "bookframe/mdlBmXmPrnGrid.h"
#include "books/BookColumns.h"
#include "books/BookSink.h"

class DbConnection;

namespace books {

// The figure columns of a detail-ledger grid.
struct FigureColumns {
  int price, rate, debitQty, debitFc, debitAmt, creditQty, creditFc, creditAmt, balQty, balPrice, balFc,
      balRate, balAmt;
};

// The default widths (twips) of a detail grid's digest and figure columns.
struct FigureWidths {
  int digest = 2400, money = 1600, quantity = 1100, foreign = 1400, price = 1000, rate = 900;
};
// A column of a detail grid: its caption, default width and alignment.
struct GridColumnDef {
  const char* caption;
  int width;
  mdlBmXm::Align align;
};
// The figure block that ends every detail grid, in order: 单价, 汇率, the
// debit's and the credit's 数量 外币 金额, 方向, the balance's 数量 单价 外币
// 汇率 金额.
QList<GridColumnDef> FigureColumnDefs(const FigureWidths& w);

// How saved widths (twips, one per column; used when they hold every
// column) stand beside the hidden columns: a hidden column stays hidden
// (a saved 0 too takes the default when `PositiveUnlessHidden`), or the
// saved widths hold for hidden columns as well (`OverHidden`).
enum class SavedWidths { UnlessHidden, PositiveUnlessHidden, OverHidden };
// The columns of a detail grid from their definitions, the four leading
// ones frozen: `hidden` ones at width 0, `locked` ones kept from the
// user's changes.
mdlBmXm::PrnGridLayout LayDetailGrid(const QList<GridColumnDef>& defs, const QSet<int>& hidden,
                                     const QList<int>& saved, SavedWidths rule, const QSet<int>& locked);

// The figure columns `format` hides: 金额式 every unit price, rate,
// quantity and foreign amount; 数量金额式 the rates and foreign amounts;
// 外币金额式 the unit prices and quantities; 数量外币式 none.
QSet<int> FormatHiddenFigures(BookFormat format, const FigureColumns& f);
// The headings over the sides: in 金额式 the amount columns carry their
// side's caption ("借方", "贷方", "余额") over both rows, in the other formats
// a group over each side's columns.
void HeadSides(mdlBmXm::PrnGridLayout& layout, BookFormat format, const FigureColumns& f);

// The account set's English names and credit-normal accounts into a cell
// style that keeps them (`engNames`, `creditNormal`).
template <class CellStyle>
void LoadAccountsInto(DbConnection& conn, CellStyle& style) {
  AccountTraits t = LoadAccountTraits(conn);
  style.engNames = std::move(t.engNames);
  style.creditNormal = std::move(t.creditNormal);
}

// A month or year total row.
inline bool IsPeriodTotal(const BookRow& r) {
  return r.kind == RowKind::MonthTotal || r.kind == RowKind::YearTotal;
}
// A page carry row (承前页, 过次页).
inline bool IsCarryRow(const BookRow& r) { return r.kind == RowKind::CarryIn || r.kind == RowKind::CarryOut; }
// A number in two digits ("03").
QString TwoDigits(int n);
// The voucher of a line: its type, "-" and the number in four digits (the
// number alone without a type when `bareWithoutType`).
QString VoucherNoText(const BookRow& r, bool bareWithoutType = false);
// The balance's quantity and foreign amount as shown: where `applies` and
// the balance stands level ("平") on an account whose normal balance is the
// credit side, negated.
Figures ShownLevelBalance(const BookRow& r, bool applies, const QSet<QString>& creditNormal);
// A side's quantity, foreign amount or amount (the debit side unless
// `credit`), empty on an opening row.
QString SideQuantity(const BookRow& r, bool credit, int quanDecimals);
QString SideForeign(const BookRow& r, bool credit);
QString SideAmount(const BookRow& r, bool credit);

// A run refused before it read anything: the sink begins and finishes with
// the failure `message`, which the run answers.
BookResult FailRun(BookSink& sink, const QString& message);

}  // namespace books
