// What the auxiliary detail-ledger windows (department, individual ...)
// share beside their row model: the grid and its widths, the toolbar made
// from a table of commands, and the print and data output of the grid as
// shown.
#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <functional>

#include "bookframe/mdlBmXmPrintStep.h"
#include "books/KeyedDetailCells.h"
#include "books/ui/KeyedBookModel.h"

class IPrintUi;
class LedgerEnv;
class QTableView;
class QToolBar;
class QWidget;
class TablePrintControl;

namespace books {

// Twips of one screen pixel in the book windows.
inline constexpr int kTwipsPerPixel = 15;

// The grid of a keyed book window over `model`: whole rows selected, no
// editing, no wrapping; a double click drills, the right button asks for
// the menu.
QTableView* MakeKeyedGrid(QWidget* parent, KeyedBookModel* model, const std::function<void()>& drill,
                          const std::function<void()>& menu);
// The layout's widths (twips) on the grid, a width of 0 hiding its column;
// minPixels raises a shown column to at least that many pixels.
void ApplyGridWidths(QTableView* grid, const mdlBmXm::PrnGridLayout& layout,
                     const QHash<int, int>& minPixels = {});
// The grid's widths in twips, 0 for a hidden column.
QList<int> GridWidthsTwips(const QTableView* grid, int columns);

// One toolbar button: its caption (also its object name), tool tip and
// command; a separator follows when asked.
struct ToolCommand {
  const char* caption;
  const char* tip;
  std::function<void()> run;
  bool shown = true;
  bool separator = false;
};
// The shown commands on `bar`; a click while `busy` answers true does
// nothing.
void AddToolCommands(QToolBar* bar, const QList<ToolCommand>& commands, const std::function<bool()>& busy);

// The export field types of a grid's columns: unit prices, rates and
// quantities as numbers (7), foreign amounts and amounts as money (5), the
// rest as text (10).
QList<int> OutTypes(int columns, const FigureColumns& f);
// 输出: the shown grid (widths in twips) to a file chosen through `ui`.
void DataOutGrid(const KeyedBookModel& model, const QList<int>& widths, const QList<int>& types,
                 bool amountStyle, IPrintUi* ui);
// 打印 or 预览 of the shown grid through the print services, through `ctl`
// (a control of its own when null); false when nothing printed.
bool PrintGrid(LedgerEnv& env, const KeyedBookModel& model, const QList<int>& widths, const QString& key,
               const mdlBmXmPrint::WindowTexts& texts, const QString& style, bool preview,
               const mdlBmXmPrint::PrintArgs& args, TablePrintControl* ctl);

}  // namespace books
