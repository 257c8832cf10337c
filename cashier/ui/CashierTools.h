// What the cashier's list windows share: toolbar buttons, the print buttons
// that wait for printing, the filter dialog's round trip and hiding the
// rows a filter drops.
#pragma once

#include <QColor>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>

#include "cashier/MatchFilter.h"

class LedgerEnv;
class QAction;
class QLineEdit;
class QTableWidget;
class QToolBar;
class QWidget;

namespace CashierTools {

// A toolbar button: object name `key`, its caption and tool tip, `slot` on a click.
QAction* Add(QToolBar* bar, const QString& key, const QString& caption, const QString& tip,
             const std::function<void()>& slot);
// 设置, 打印, 预览, 输出, then a separator.
void AddPrintTools(QToolBar* bar, const std::function<void()>& setup, const std::function<void(int action)>& print,
                   const std::function<void()>& dataOut);
// The filter dialog of caller `kind` on `current`; true with `chosen` on 确定.
bool AskFilter(LedgerEnv& env, int kind, const BankMatch::FilterValues& current, QWidget* parent,
               BankMatch::FilterValues& chosen);
// A legend of row colours: a swatch of each colour before its text.
QWidget* Legend(QWidget* parent, const QList<QPair<QColor, QString>>& entries);
// The keys of an editable list: Delete or Ctrl+D deletes, Ctrl+I adds a line.
void AddListKeys(QWidget* window, const std::function<void()>& add, const std::function<void()>& del);
// True when the box is empty or holds a date; otherwise says so (through
// the program's message service) and puts the focus back into the box.
bool CheckDate(const LedgerEnv& env, QLineEdit* box, QWidget* parent);
// Shows the rows `keep` keeps and hides the others, without repainting in
// between; answers the first row shown (-1 none), which becomes current.
int ShowRowsWhere(QTableWidget* grid, const std::function<bool(int row)>& keep);

}  // namespace CashierTools
