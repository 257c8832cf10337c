// Shared pieces of the cashier's list windows.
#include "cashier/ui/CashierTools.h"

#include <QAction>
#include <QTableWidget>
#include <QToolBar>

#include "cashier/ui/frmYHFilter.h"

namespace CashierTools {

QAction* Add(QToolBar* bar, const QString& key, const QString& caption, const QString& tip,
             const std::function<void()>& slot) {
  QAction* a = bar->addAction(caption);
  a->setObjectName(key);
  if (!tip.isEmpty()) a->setToolTip(tip);
  if (slot) QObject::connect(a, &QAction::triggered, bar, [slot] { slot(); });
  return a;
}

void AddPrintTools(QToolBar* bar) {
  for (const auto& [key, caption] : {std::pair{"setup", "设置"}, std::pair{"print", "打印"},
                                     std::pair{"preview", "预览"}, std::pair{"dout", "输出"}}) {
    QAction* a = Add(bar, QString::fromLatin1(key), QString::fromUtf8(caption),
                     QStringLiteral("打印、预览和输出尚未提供"), {});
    a->setEnabled(false);
  }
  bar->addSeparator();
}

bool AskFilter(LedgerEnv& env, int kind, const BankMatch::FilterValues& current, QWidget* parent,
               BankMatch::FilterValues& chosen) {
  BankMatch::FilterValues start = current;
  start.active = true;
  frmYHFilter dlg(env, kind, start, parent);
  if (dlg.exec() != QDialog::Accepted) return false;
  chosen = dlg.Values();
  return true;
}

int ShowRowsWhere(QTableWidget* grid, const std::function<bool(int row)>& keep) {
  grid->setUpdatesEnabled(false);
  int first = -1;
  for (int r = 0; r < grid->rowCount(); ++r) {
    const bool show = keep(r);
    grid->setRowHidden(r, !show);
    if (show && first < 0) first = r;
  }
  grid->setUpdatesEnabled(true);
  if (first >= 0) {
    grid->setCurrentCell(first, grid->currentColumn() < 0 ? 0 : grid->currentColumn());
    grid->scrollToItem(grid->item(first, 0), QAbstractItemView::PositionAtTop);
  }
  return first;
}

}  // namespace CashierTools
