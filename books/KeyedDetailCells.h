// What the cell writers and grids of the auxiliary detail ledgers
// (department, project, department-project and individual books) share:
// the places of their figure columns, the columns a book format hides and
// the headings over the sides, the kinds of rows, the dates, voucher and
// side cells of a row, the balance shown negated where a credit-normal
// account stands level, and a run refused before it read anything.
#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include "bookframe/mdlBmXmPrnGrid.h"
#include "books/BookColumns.h"
#include "books/BookSink.h"

class DbConnection;

namespace books {

// The figure block that ends every detail grid and the journal's, in order:
// a book's column enum lists it once through this, so that the block's
// places, captions and cells cannot drift apart between the books.
#define GL_FIGURE_COLUMNS                                                                          \
  kPrice, kRate, kDebitQty, kDebitFc, kDebitAmt, kCreditQty, kCreditFc, kCreditAmt, kDir, kBalQty, \
      kBalPrice, kBalFc, kBalRate, kBalAmt

// A figure by its place in the block (0 the unit price ... 13 the balance).
namespace fig {
enum Figure { GL_FIGURE_COLUMNS, kCount };
}  // namespace fig

// The figure columns of a detail-ledger grid.
struct FigureColumns {
  int price, rate, debitQty, debitFc, debitAmt, creditQty, creditFc, creditAmt, balQty, balPrice, balFc,
      balRate, balAmt;
};
// The figure columns of a grid whose block starts at column `first`.
constexpr FigureColumns FigureColumnsFrom(int first) {
  return {first + fig::kPrice,    first + fig::kRate,      first + fig::kDebitQty, first + fig::kDebitFc,
          first + fig::kDebitAmt, first + fig::kCreditQty, first + fig::kCreditFc, first + fig::kCreditAmt,
          first + fig::kBalQty,   first + fig::kBalPrice,  first + fig::kBalFc,    first + fig::kBalRate,
          first + fig::kBalAmt};
}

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

// The first columns of a dated detail grid: the period (0 wide), 月 and 日,
// 凭证号数 and the account's code (captioned `codeCaption`), name and English
// name (0 wide).
QList<GridColumnDef> DatedLead(const char* codeCaption);
// The login `year` + "年" over 月 and 日 (columns 1 and 2), the first
// heading group.
void HeadYear(mdlBmXm::PrnGridLayout& layout, int year);

// The grid of a detail book: its `lead` columns, then the figure block;
// the `hidden` ones and the figures the book format `style` hides at width 0
// and kept from the user's changes, or `locked` ones kept where given; the
// sides headed as the format heads them.
mdlBmXm::PrnGridLayout LayFiguredGrid(QList<GridColumnDef> lead, const FigureWidths& w, QSet<int> hidden,
                                      const QString& style, const QList<int>& saved, SavedWidths rule,
                                      const QSet<int>* locked = nullptr);

// The figure columns `format` hides: 金额式 every unit price, rate,
// quantity and foreign amount; 数量金额式 the rates and foreign amounts;
// 外币金额式 the unit prices and quantities; 数量外币式 none.
QSet<int> FormatHiddenFigures(BookFormat format, const FigureColumns& f);
// The headings over the sides: in 金额式 the amount columns carry their
// side's caption ("借方", "贷方", "余额") over both rows, in the other formats
// a group over each side's columns.
void HeadSides(mdlBmXm::PrnGridLayout& layout, BookFormat format, const FigureColumns& f);

// What every auxiliary detail book's cells read besides the row: the book
// style, the account set's credit-normal accounts and English names.
struct KeyedCellStyle {
  BookStyle base;
  QSet<QString> creditNormal;        // account codes whose normal balance is credit
  QHash<QString, QString> engNames;  // account code -> English name
};
// The account set's English names and credit-normal accounts into `style`.
void LoadAccountsInto(DbConnection& conn, KeyedCellStyle& style);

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

// The cells of a row, column by column from 0 to `columns` - 1.
template <class Cell>
QStringList RowCells(int columns, const Cell& cell) {
  QStringList cells;
  cells.reserve(columns);
  for (int c = 0; c < columns; ++c) cells << cell(c);
  return cells;
}

// A row's day and voucher and its account's code, name and English name,
// in the order the detail books lay them: the date and voucher on a line,
// the account on a row the book names it on (`named`).
enum class LeadCell { Day, Voucher, Code, Name, NameEngl };
QString LeadText(const BookRow& r, LeadCell cell, bool named, const KeyedCellStyle& s);

// The cell of `figure` (a place in the block, fig::kPrice ...) as the detail
// books write it: a line's unit price and rate, the sides empty on an opening
// row, the balance's quantity and foreign amount as ShownLevelBalance shows
// them (`negateLevel` its `applies`), its unit price and rate on no line or
// carry row, the rate a fixed one where the month or year row has one.
QString FigureCell(const BookRow& r, int figure, const KeyedCellStyle& s, bool negateLevel);
// Whether a total that states its amounts and direction alone leaves
// `figure` empty: every quantity, foreign amount, price and the balance rate.
bool AmountsOnlyBlank(int figure);

// A run refused before it read anything: the sink begins and finishes with
// the failure `message`, which the run answers.
BookResult FailRun(BookSink& sink, const QString& message);

}  // namespace books
