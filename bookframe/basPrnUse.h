// Binding a book report to the table print control: the ordinary binding by
// format name (stored page settings, PrintEx templates), the pre-printed
// binding by a GL_mybooktype layout, page setup and the data-output protocol.
#pragma once

#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

class IPrintGrid;
class IPrintHeader;
class IPrintUi;
class TablePrintControl;
struct PrnBindEnv;

namespace basPrnUse {

// The pre-printed layout of a report: a layout number of GL_mybooktype, or
// the multi-column ledger, whose page then picks layout 18 (page 1), 19 (any
// other page) or 20 (no page: single-page layout).
struct PrePrintedLayout {
  int layout = 0;
  bool multiColumn = false;
  std::optional<int> page;
  QString tailTable;  // separate tail work table of a numbered layout; empty: the work table
};

// Binds a report to the control. The grid is bound last. Errors of the
// database (DbError) reach the caller. False when a pre-printed layout was
// asked for and the account set has no table row for it: nothing of the
// form is bound then (check HasPrePrintedLayout first and bind plainly).
bool InitPrnCtl(TablePrintControl& ctl, const QString& workTable, IPrintGrid* grid, const QString& formatName,
                const PrnBindEnv& env, IPrintHeader* header = nullptr, int repeatBegin = 0, int repeatEnd = 0,
                const std::optional<PrePrintedLayout>& layout = std::nullopt);

// Whether the account set holds the table row of a pre-printed layout (the
// multi-column ledger: of its page's layout).
bool HasPrePrintedLayout(const PrnBindEnv& env, const PrePrintedLayout& layout);

// Fits a book bound by InitPrnCtl to one sheet across, as a bound ledger
// book is printed. tableTwips: the width of the printed columns. A table
// wider than the sheet turns the sheet to landscape when no page set-up is
// stored for the format and landscape holds it; what is still too wide is
// scaled to the sheet's width. With `ownWidths` (widths the user set wider
// than their defaults) such a table is not scaled: it continues on sheets
// across, which the titles number (the {sheet} slot of the templates).
void FitBookPage(TablePrintControl& ctl, const QString& formatName, const PrnBindEnv& env, qint64 tableTwips,
                 bool ownWidths);

// The one layout of a book page across the sheet, for the book bound to
// `ctl` (its grid and header set), whichever window or batch prints it.
// Each column but 摘要 prints at least as wide as the widest text of its
// body and its heading's captions (WidthsForText, given to the control as
// the job's widths), so that no figure or voucher number is cut at its
// border and no caption squeezed. With the default
// widths the page is then one sheet across: the sheet turns to
// landscape when no page set-up is stored for the format and the columns
// other than 摘要 do not leave it room on portrait; 摘要 then takes the
// width the other shown columns leave, never less than its caption (nor a
// figure column); what is still too wide is scaled to the sheet. With
// widths of the user's own (env.ownWidths) the columns keep their widths
// and go on across numbered sheets. A book without a 摘要 column is fitted
// by the width of its columns as above.
void FitBookPage(TablePrintControl& ctl, const QString& formatName, const PrnBindEnv& env);

// A table that is no book (a list, a summary, a report of a window's grid)
// printed one sheet across as FitBookPage prints a book, its columns sized
// for their texts, but no column takes what the others leave: a column
// whose texts print whole keeps its width.
void FitTablePage(TablePrintControl& ctl, const QString& formatName, const PrnBindEnv& env);

// The width (twips) each column of `grid` needs to print its body rows
// whole at `font` (the print's body font; without it the grid's): the
// column's own width, or wider where a text of its body (an amount, a
// voucher number) would not fit between the cell's padding and be cut at
// the border. A hidden column stays hidden, a row of no height is not
// read; column `skip` (the summary, which takes what the others leave)
// keeps its width. FitBookPage sizes every book's columns so and fits the
// table to the sheet, the text scaled with it.
QList<int> WidthsForText(const IPrintGrid& grid, int skip = -1);
QList<int> WidthsForText(const IPrintGrid& grid, int skip, const QFont& font);
// As above, and wide enough for the captions of the print's heading at
// `head` (printed bold): the heading the print control draws of the grid
// and `header` (an extended grid's joined fixed rows, else the header
// control, else the grid's last fixed row), each caption on one line at
// its full size. A caption joined over several columns needs their sum,
// which widens them evenly where it falls short; `skip` is not widened.
QList<int> WidthsForText(const IPrintGrid& grid, int skip, const QFont& body, const IPrintHeader* header,
                         const QFont& head);

// The shown column of a bound grid whose caption is 摘要 (in the header
// control, else in the grid's heading rows); -1 when there is none.
int DigestColumn(const IPrintGrid& grid, const IPrintHeader* header);

// Page setup of one report: stored settings applied, the control's dialog
// shown, the choice stored again under the format name.
void PageSetup(const QString& formatName, TablePrintControl& ctl, const PrnBindEnv& env);

// Runs the data-output protocol over the bound grid; every result goes to
// ZwMain::ShowPrnError as data output.
void PrintToFile(TablePrintControl& ctl, const QStringList& names, const QList<int>& types,
                 const QList<int>& sizes, IPrintUi* ui = nullptr);

// Column lists of the multi-column grids, one entry per grid column; a size
// of 0 leaves the column out of data output.
extern QStringList gFldName;
extern QList<int> gFldType;
extern QList<int> gFldSize;
void DataOut(IPrintGrid* grid, TablePrintControl& ctl, IPrintUi* ui = nullptr);

// programDir + "/rep/" + name + ".rep", without a doubled separator.
QString TemplatePath(const QString& folder, const QString& name);

}  // namespace basPrnUse
