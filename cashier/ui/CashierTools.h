// What the cashier's list windows share: toolbar buttons, the print buttons
// that wait for printing, the filter dialog's round trip and hiding the
// rows a filter drops.
#pragma once

#include <QString>
#include <functional>

#include "cashier/MatchFilter.h"

class LedgerEnv;
class QAction;
class QTableWidget;
class QToolBar;
class QWidget;

namespace CashierTools {

// A toolbar button: object name `key`, its caption and tool tip, `slot` on a click.
QAction* Add(QToolBar* bar, const QString& key, const QString& caption, const QString& tip,
             const std::function<void()>& slot);
// 设置, 打印, 预览, 输出: shown disabled, with the reason, until printing is built.
void AddPrintTools(QToolBar* bar);
// The filter dialog of caller `kind` on `current`; true with `chosen` on 确定.
bool AskFilter(LedgerEnv& env, int kind, const BankMatch::FilterValues& current, QWidget* parent,
               BankMatch::FilterValues& chosen);
// Shows the rows `keep` keeps and hides the others, without repainting in
// between; answers the first row shown (-1 none), which becomes current.
int ShowRowsWhere(QTableWidget* grid, const std::function<bool(int row)>& keep);

}  // namespace CashierTools
