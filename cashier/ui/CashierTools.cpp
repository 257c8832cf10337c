// Shared pieces of the cashier's list windows.
#include "cashier/ui/CashierTools.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QShortcut>
#include <QTableWidget>
#include <QToolBar>

#include "cashier/ui/CashierWidgets.h"
#include "cashier/ui/frmYHFilter.h"
#include "outside/ui/LedgerEnvWidgets.h"
#include "outside/ui/ZwMainUi.h"

namespace CashierTools {

void AddPrintTools(QToolBar* bar, const std::function<void()>& setup, const std::function<void(int action)>& print,
                   const std::function<void()>& dataOut) {
  using CashierWidgets::AddTool;
  AddTool(bar, QStringLiteral("setup"), QStringLiteral("设置"), QStringLiteral("打印设置"), setup);
  AddTool(bar, QStringLiteral("print"), QStringLiteral("打印"), QStringLiteral("打印"), [print] { print(1); });
  AddTool(bar, QStringLiteral("preview"), QStringLiteral("预览"), QStringLiteral("预览"), [print] { print(2); });
  AddTool(bar, QStringLiteral("dout"), QStringLiteral("输出"), QStringLiteral("数据输出"), dataOut);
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

void AddListKeys(QWidget* window, const std::function<void()>& add, const std::function<void()>& del) {
  const std::pair<QKeySequence, std::function<void()>> keys[] = {
      {QKeySequence(Qt::Key_Delete), del}, {QKeySequence(Qt::CTRL | Qt::Key_D), del}, {QKeySequence(Qt::CTRL | Qt::Key_I), add}};
  for (const auto& [seq, fn] : keys) {
    auto* s = new QShortcut(seq, window);
    s->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(s, &QShortcut::activated, window, [fn] { fn(); });
  }
}

bool CheckDate(const LedgerEnv& env, QLineEdit* box, QWidget* parent) {
  if (box->text().trimmed().isEmpty() || LedgerEnvWidgets::CheckDateBox(env, box, false)) return true;
  ZwMain::MsgBox(QMessageBox::Information, LedgerEnvWidgets::BadDateText(), ZwMain::kCaptionInfo, parent);
  return false;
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
