// Widget side of the ledger environment's date check, lists, captions,
// saved-condition tree and balance grid.
#include "outside/ui/LedgerEnvWidgets.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTreeWidget>
#include <algorithm>
#include <utility>

#include "outside/EngineReporter.h"
#include "outside/LedgerEnv.h"
#include "outside/Money.h"
#include "outside/ui/ReVivo.h"

namespace LedgerEnvWidgets {

// Carries data between LedgerEnv and the controls of a window: the environment supplies texts or
// finished rows, and the functions here put them into combos, tables, labels, a tree or a grid.
// Nothing is remembered between calls, so a control is refilled from scratch each time. A null
// control is skipped, but saving or deleting a condition still takes place without a tree.
QString BadDateText() { return QStringLiteral("日期输入不合法，请按“年-月-日”格式输入！"); }

bool CheckDateBox(const LedgerEnv& env, QLineEdit* box, EngineReporter* reporter) {
  if (box == nullptr) return false;
  // Here -1 is the success answer of CheckDate: the text was accepted as a date.
  if (env.CheckDate(box->text()) == -1) return true;
  if (reporter) reporter->Info(QStringLiteral("提示信息"), BadDateText());
  box->selectAll();
  box->setFocus();
  return false;
}

namespace {

// Replaces the whole content; an empty list leaves the combo with no current item.
void Fill(QComboBox* combo, const QStringList& items) {
  if (combo == nullptr) return;
  combo->clear();
  combo->addItems(items);
  if (!items.isEmpty()) combo->setCurrentIndex(0);
}

// Only the cells are cleared, so header texts the window has set survive. The table owns the items
// given to it, and a row with fewer than two texts gets empty cells.
void FillList(QTableWidget* list, const QList<QStringList>& rows) {
  if (list == nullptr) return;
  list->clearContents();
  list->setColumnCount(2);
  list->setRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < rows.size(); ++r)
    for (int c = 0; c < 2; ++c) list->setItem(r, c, new QTableWidgetItem(rows[r].value(c)));
}

}  // namespace

void FillKmCombo(LedgerEnv& env, QComboBox* combo, int kind, const QString& itemClass, bool endOnly) {
  if (combo) Fill(combo, env.KmComboItems(kind, itemClass, endOnly));
}

void FillMonthCombo(LedgerEnv& env, QComboBox* combo) {
  if (combo) Fill(combo, env.MonthComboItems());
}

void SyncMonthRange(LedgerEnv& env, QComboBox* start, QComboBox* end) {
  if (start == nullptr || end == nullptr) return;
  // Item n - 1 is month n, so index 2 is month 3. With nothing selected the index is -1, which
  // gives 0 and is raised to month 1.
  const int first = std::max(1, start->currentIndex() + 1);
  // Read before the combo is cleared, as clearing also drops its current text.
  const int kept = env.MonthOfText(end->currentText());
  end->clear();
  end->addItems(env.MonthRangeItems(first));
  // With start month 3, a kept month 6 goes to index 3 (items 3, 4, 5, 6), while a kept month 2
  // lies before the start and falls back to index 0.
  end->setCurrentIndex(kept >= first ? kept - first : 0);
}

void FillBookStyleCombo(LedgerEnv& env, QComboBox* combo, const QString& code) {
  if (combo) Fill(combo, env.BookStyleItems(code));
}

void ShowKmUnits(LedgerEnv& env, const QString& code, QLabel* quantity, QLabel* currency) {
  const auto [qty, cur] = env.KmUnitTexts(code);
  for (const auto& [label, text] : {std::pair{quantity, qty}, std::pair{currency, cur}}) {
    if (label == nullptr) continue;
    label->setText(text);
    label->setVisible(!text.isEmpty());
  }
}

void FillXmClassCombo(LedgerEnv& env, QComboBox* combo) {
  if (combo) Fill(combo, env.XmClassComboItems());
}

void FillBmGrid(LedgerEnv& env, QTableWidget* list, int period) { FillList(list, env.BmListRows(period)); }

void FillXmGrid(LedgerEnv& env, const QString& itemClass, QTableWidget* list, int period) {
  FillList(list, env.XmListRows(itemClass, period));
}

void LoadSavedConds(LedgerEnv& env, const QString& book, QTreeWidget* tree) {
  if (tree == nullptr) return;
  tree->clear();
  // An item built with the tree as parent adds itself at the top level and is owned by the tree.
  for (const QString& name : env.LoadSavedConds(book)) new QTreeWidgetItem(tree, QStringList{name});
}

QString SaveCond(LedgerEnv& env, const QString& book, const QString& name, const QList<CondItem>& items,
                 QTreeWidget* tree) {
  // Stored before the tree is reloaded, so that the reload lists the new name and the search below
  // can find it.
  const QString stored = env.SaveCond(book, name, items);
  LoadSavedConds(env, book, tree);
  if (tree) {
    const auto found = tree->findItems(stored, Qt::MatchExactly);
    if (!found.isEmpty()) tree->setCurrentItem(found.first());
  }
  return stored;
}

void DelSavedCond(LedgerEnv& env, const QString& book, const QString& name, QTreeWidget* tree) {
  env.DelSavedCond(book, name);
  LoadSavedConds(env, book, tree);
}

int FillYeGrid(LedgerEnv& env, ReVivo* grid, const LedgerEnv::YeStatement& posted,
               const LedgerEnv::YeStatement& unposted, int keyCols, int nameCols) {
  // Computed before the grid is checked, so the row count is answered even without a grid.
  const std::vector<YeGridRow> rows = env.FillYeRows(posted, unposted, keyCols, nameCols);
  if (grid == nullptr) return static_cast<int>(rows.size());
  const int qtyDec = env.Options().QuanDecDgt();
  const auto money = [](qint64 v) { return Money::FromUnits(v).Format(2); };
  const auto qty = [qtyDec](double v) { return QString::number(v, 'f', qtyDec); };
  // Drawing is held back while rows are appended; a return added before it is switched on again
  // would leave the grid without redraw.
  grid->SetRedraw(false);
  grid->ClearToHeadings(grid->FixedCols());
  for (const YeGridRow& r : rows) {
    QStringList cells = r.Keys + r.Names;
    // The order must match the grid's columns, since the cells are passed on as one tab-joined
    // text without column names. One key and one name make 22 cells with the twenty values.
    cells << r.BeginDir << qty(r.BeginQty) << money(r.BeginFc) << money(r.BeginAmt) << qty(r.DebitQty)
          << money(r.DebitFc) << money(r.DebitAmt) << qty(r.CreditQty) << money(r.CreditFc)
          << money(r.CreditAmt) << qty(r.SumDebitQty) << money(r.SumDebitFc) << money(r.SumDebitAmt)
          << qty(r.SumCreditQty) << money(r.SumCreditFc) << money(r.SumCreditAmt) << r.EndDir << qty(r.EndQty)
          << money(r.EndFc) << money(r.EndAmt);
    grid->AddItem(cells.join(QLatin1Char('\t')));
  }
  grid->SetRedraw(true);
  return static_cast<int>(rows.size());
}

}  // namespace LedgerEnvWidgets
