// What the cashier's list windows share beside CashierWidgets: the frame of
// the editable lists, the print buttons on callbacks, the filter dialog's
// round trip, the date check of a box and hiding the rows a filter drops.
#pragma once

#include <QColor>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>

#include "cashier/MatchFilter.h"
#include "outside/ui/EditGrid.h"

class EngineReporter;
class LedgerEnv;
class QAction;
class QLineEdit;
class QTableView;
class QToolBar;
class QVBoxLayout;
class QWidget;

namespace CashierTools {

// 设置, 打印, 预览, 输出, then a separator.
void AddPrintTools(QToolBar* bar, const std::function<void()>& setup, const std::function<void(int action)>& print,
                   const std::function<void()>& dataOut);
// The frame of an editable list window (银行对账单, 支票登记): caption, the
// run mode's icon, deleted when closed, a column layout with the toolbar on
// top whose first buttons 设置, 打印, 预览 and 输出 run the window's command
// slots rSetup, rPrint, rPreview and rDataOut, then a separator. Answers the
// layout; the toolbar comes back in `toolbar`.
QVBoxLayout* ListWindowFrame(QWidget* window, const QString& caption, QToolBar*& toolbar);
// A column of an editable list: heading, longest text, kind, width, alignment.
struct ListColumn {
  QString heading;
  int maxLength;
  EditGrid::ColKind kind;
  int twips;
  Qt::Alignment align;
  int decimals = 2;
};
void FormatColumns(EditGrid* grid, const QList<ListColumn>& columns);
// What an editable list answers besides its toolbar, by the window's command
// slots: the right-click menu of `menu` over the grid; Delete or Ctrl+D runs
// rDel when the current row is stored (row data not 0), Ctrl+I rAdd, Ctrl+P
// rPrint; F7 the accounting calendar, F9 the calculator.
void WireEditList(QWidget* window, EditGrid* grid, const QStringList& menu);
// Sorts an editable list by the texts of columns fromCol..toCol as
// EditGrid::SortRows does, with each row keeping whether a filter hides it
// and the cursor staying on its row; rows not stored yet (row data 0) stay
// below the stored ones, so a new row never jumps above the line just stored.
void SortStoredRows(EditGrid* grid, int fromCol, int toCol);

// The filter dialog of caller `kind` on `current`; true with `chosen` on 确定.
bool AskFilter(LedgerEnv& env, int kind, const BankMatch::FilterValues& current, QWidget* parent,
               BankMatch::FilterValues& chosen);
// True when the box is empty or holds a date; otherwise says so through
// `reporter` (LedgerEnvWidgets::CheckDateBox) and puts the focus back into
// the box with its text selected.
bool CheckDate(const LedgerEnv& env, QLineEdit* box, EngineReporter& reporter);
// Shows the rows `keep` keeps and hides the others, without repainting in
// between; answers the first row shown (-1 none), which becomes current.
int ShowRowsWhere(QTableView* grid, const std::function<bool(int row)>& keep);

// Where a list keeps the cells the query rule reads (AdjustQuery::Passes).
struct RuleColumns {
  int date, settle, ticket, debit, credit;
};
// Filter (`find` false) or find on a list by the query rule: with the filter
// off every row passes.
bool RowPasses(const QTableView* grid, int row, const RuleColumns& cols, const BankMatch::FilterValues& f, bool find);
// Hides the rows the filter drops (see ShowRowsWhere).
int FilterRows(QTableView* grid, const RuleColumns& cols, const BankMatch::FilterValues& f);
// The first row the find stops at, -1 none.
int FindRow(const QTableView* grid, const RuleColumns& cols, const BankMatch::FilterValues& f);
// Asks the find values (the filter dialog without 取消过滤, preset from and
// written back to `values`, which the window keeps for its next filter) and
// selects the first passing row as the current and top row; without one says
// "没有符合条件的数据". Answers the row, -1 when cancelled or none.
int AskAndFind(LedgerEnv& env, int kind, BankMatch::FilterValues& values, QTableView* grid, const RuleColumns& cols);

}  // namespace CashierTools
