// Shared pieces of the cashier's list windows.
#include "cashier/ui/CashierTools.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QShortcut>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "bookframe/ui/rMenu.h"
#include "cashier/AdjustQuery.h"
#include "cashier/ui/CashierWidgets.h"
#include "cashier/ui/frmYHFilter.h"
#include "outside/ui/LedgerEnvWidgets.h"
#include "outside/ui/PubMod1Windows.h"
#include "outside/ui/ZwMainPads.h"
#include "outside/ui/ZwMainUi.h"

namespace CashierTools {

void AddPrintTools(QToolBar* bar, const std::function<void()>& setup, const std::function<void(int action)>& print,
                   const std::function<void()>& dataOut) {
  using CashierWidgets::AddTool;
  AddTool(bar, QStringLiteral("setup"), QStringLiteral("设置"), QStringLiteral("打印设置"), setup);
  // The lambdas copy `print` because the buttons outlive this call. Print and preview share one
  // callback, told apart by action 1 or 2.
  AddTool(bar, QStringLiteral("print"), QStringLiteral("打印"), QStringLiteral("打印"), [print] { print(1); });
  AddTool(bar, QStringLiteral("preview"), QStringLiteral("预览"), QStringLiteral("预览"), [print] { print(2); });
  AddTool(bar, QStringLiteral("dout"), QStringLiteral("输出"), QStringLiteral("数据输出"), dataOut);
  bar->addSeparator();
}

bool AskFilter(LedgerEnv& env, int kind, const BankMatch::FilterValues& current, QWidget* parent,
               BankMatch::FilterValues& chosen) {
  // Works on a copy with the filter switched on. `chosen` is written only after OK, so a cancel
  // leaves it alone, and the caller may pass the same object as `current` and `chosen`.
  BankMatch::FilterValues start = current;
  start.active = true;
  frmYHFilter dlg(env, kind, start, parent);
  if (dlg.exec() != QDialog::Accepted) return false;
  chosen = dlg.Values();
  return true;
}

QVBoxLayout* ListWindowFrame(QWidget* window, const QString& caption, QToolBar*& toolbar) {
  window->setWindowTitle(caption);
  // The window must be created with new, as closing it deletes it. The toolbar is its child but is
  // not put into the layout here; that is left to the caller.
  window->setAttribute(Qt::WA_DeleteOnClose);
  PubMod1::SetFormIcon(window);
  auto* top = new QVBoxLayout(window);
  toolbar = new QToolBar(window);
  toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  CashierWidgets::AddPrintTools(toolbar, window);
  toolbar->addSeparator();
  return top;
}

void FormatColumns(EditGrid* grid, const QList<ListColumn>& columns) {
  QStringList headings;
  for (const ListColumn& c : columns) headings << c.heading;
  grid->SetHeaders(headings);
  // Entry c of the list describes grid column c, so the list's order is the column order.
  for (int c = 0; c < columns.size(); ++c) {
    grid->SetColFormat(c, columns[c].maxLength, columns[c].kind, columns[c].decimals);
    grid->SetColWidthTwips(c, columns[c].twips);
    grid->SetColAlignment(c, columns[c].align);
  }
}

void WireEditList(QWidget* window, EditGrid* grid, const QStringList& menu) {
  CashierWidgets::AddRightMenu(window, {grid}, menu);
  ZwMain::AddPadKeys(window);
  const auto run = [window](const char* command) { rMenu::RunCommand(window, QString::fromLatin1(command)); };
  const auto del = [grid, run] {
    // Deleting needs a current row whose RowData is not 0; on other rows the key does nothing.
    if (grid->currentRow() >= 0 && grid->RowData(grid->currentRow()) != 0) run("rDel");
  };
  const std::pair<QKeySequence, std::function<void()>> keys[] = {
      {QKeySequence(Qt::Key_Delete), del},
      {QKeySequence(Qt::CTRL | Qt::Key_D), del},
      {QKeySequence(Qt::CTRL | Qt::Key_I), [run] { run("rAdd"); }},
      {QKeySequence(Qt::CTRL | Qt::Key_P), [run] { run("rPrint"); }}};
  for (const auto& [seq, fn] : keys) {
    auto* s = new QShortcut(seq, window);
    // Limits the keys to focus inside this window, so that several list windows open at once do
    // not compete for the same shortcut.
    s->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(s, &QShortcut::activated, window, [fn] { fn(); });
  }
}

// Sorts only the rows whose RowData is not 0. The others are taken out, kept in their order and
// put back below. With A, B(0), C, D(0) the sort sees A and C, and B and D follow them.
void SortStoredRows(EditGrid* grid, int fromCol, int toCol) {
  const int currentRow = grid->currentRow();
  const int currentCol = std::max(grid->currentColumn(), 0);
  struct Entry {
    QStringList texts;
    bool hidden;
    bool current;
  };
  std::vector<Entry> entries;
  // Goes from the bottom up so that a removal never shifts a row still to be visited, which also
  // keeps the comparison with `currentRow` valid. Inserting at the front restores the original
  // order.
  for (int r = grid->rowCount() - 1; r >= 0; --r) {
    if (grid->RowData(r) != 0) continue;
    entries.insert(entries.begin(), {grid->RowTexts(r), grid->isRowHidden(r), r == currentRow});
    grid->RemoveRow(r);
  }
  // The sort keeps each row's hidden state and the cursor on its row.
  grid->SortRows(fromCol, toCol);
  // Holds when the cursor was on a sorted row. If it was on a row taken out, the loop below
  // replaces it with that row's new place.
  int currentAt = grid->currentRow();
  for (const Entry& e : entries) {
    const int row = grid->AddRow(e.texts.value(0));
    for (int c = 1; c < e.texts.size(); ++c) grid->SetText(row, c, e.texts[c]);
    grid->setRowHidden(row, e.hidden);
    if (e.current) currentAt = row;
  }
  if (currentAt >= 0) grid->setCurrentCell(currentAt, currentCol);
}

bool CheckDate(const LedgerEnv& env, QLineEdit* box, EngineReporter& reporter) {
  // An empty or blank box passes without reaching the date check, so `reporter` hears nothing
  // about it.
  return box->text().trimmed().isEmpty() || LedgerEnvWidgets::CheckDateBox(env, box, &reporter);
}

// Calls `keep` once for each row, top to bottom, and answers the first row shown. If it accepts
// rows 1 and 3 of four, the answer is 1; if it accepts none, the answer is -1 and the current cell
// is not moved.
int ShowRowsWhere(QTableView* grid, const std::function<bool(int row)>& keep) {
  grid->setUpdatesEnabled(false);
  int first = -1;
  const QAbstractItemModel* m = grid->model();
  for (int r = 0; r < m->rowCount(); ++r) {
    const bool show = keep(r);
    grid->setRowHidden(r, !show);
    if (show && first < 0) first = r;
  }
  grid->setUpdatesEnabled(true);
  if (first >= 0) {
    // Keeps the cursor's column; without a current cell column() is -1, which becomes 0.
    grid->setCurrentIndex(m->index(first, std::max(grid->currentIndex().column(), 0)));
    grid->scrollTo(m->index(first, 0), QAbstractItemView::PositionAtTop);
  }
  return first;
}

bool RowPasses(const QTableView* grid, int row, const RuleColumns& cols, const BankMatch::FilterValues& f,
               bool find) {
  // An inactive filter lets every row through, which is how FilterRows brings hidden rows back.
  if (!f.active) return true;
  const auto text = [grid, row](int c) { return grid->model()->index(row, c).data().toString(); };
  return AdjustQuery::Passes(AdjustQuery::ConditionOf(f), text(cols.date), text(cols.settle), text(cols.ticket),
                             text(cols.debit), text(cols.credit), find);
}

int FilterRows(QTableView* grid, const RuleColumns& cols, const BankMatch::FilterValues& f) {
  const int first = ShowRowsWhere(grid, [&](int row) { return RowPasses(grid, row, cols, f, false); });
  // Focus moves only when a row is left to stand on and the grid can take it.
  if (first >= 0 && grid->isEnabled()) grid->setFocus();
  return first;
}

int FindRow(const QTableView* grid, const RuleColumns& cols, const BankMatch::FilterValues& f) {
  BankMatch::FilterValues on = f;
  // Forced on, because with an inactive filter RowPasses would accept row 0 whatever the
  // conditions. The search starts at the top and includes hidden rows, so repeating it with the
  // same values finds the same row.
  on.active = true;
  for (int r = 0; r < grid->model()->rowCount(); ++r)
    if (RowPasses(grid, r, cols, on, true)) return r;
  return -1;
}

// Answers -1 both for a cancel and for no match. `values` tells them apart: a cancel leaves it as
// it was, while OK stores the new conditions even when nothing is found.
int AskAndFind(LedgerEnv& env, int kind, BankMatch::FilterValues& values, QTableView* grid, const RuleColumns& cols) {
  BankMatch::FilterValues start = values;
  start.active = true;
  frmYHFilter dlg(env, kind, start, grid->window());
  dlg.HideCancelBox();
  if (dlg.exec() != QDialog::Accepted) return -1;
  values = dlg.Values();
  values.active = true;
  const int row = FindRow(grid, cols, values);
  if (row < 0) {
    ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("没有符合条件的数据"), ZwMain::kCaptionInfo, grid->window());
  } else {
    // A row the filter hid comes back, so the find never stops on an unseen row.
    grid->setRowHidden(row, false);
    grid->setCurrentIndex(grid->model()->index(row, 0));
    grid->selectRow(row);
    grid->scrollTo(grid->model()->index(row, 0), QAbstractItemView::PositionAtTop);
  }
  // Gives the keyboard back to the grid after the dialog or the message, whether or not a row was
  // found.
  grid->setFocus();
  return row;
}

}  // namespace CashierTools
