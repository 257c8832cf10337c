// What the two lists of multi-column ledgers (多栏账, 综合多栏账) share: the
// function ids they hold and swap around a definition, the definition
// window's show, and the commands 退出, 打印, 预览 and 输出.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "outside/ui/TaskLauncher.h"

class QWidget;

namespace basDLZ {

// A list holds its own function id (`listTask`) while it lives and swaps it
// for the definition's (`defineTask`) around a definition window and a
// delete; without a gate every id is granted.
struct DlListTasks {
  const QString listTask, defineTask;
  // Gives the list's id back and takes the definition's; false, after
  // taking the list's back, when refused.
  bool SwapToDefine(const TaskLauncher::GateFn& gate, bool& holds, QWidget* list) const;
  // Takes the list's id again; the list closes when refused.
  void RetakeList(const TaskLauncher::GateFn& gate, bool& holds, QWidget* list) const;
};

// 退出: while a ledger is on show the list only steps aside (it comes back
// when the display closes); else it closes.
void ExitList(QWidget* list, const std::function<QString()>& shownLedger);

// The list's print of a command key: 1 "Print", 2 "Preview", 3 "OutPut",
// 0 for another key.
int ListPrintKind(const QString& key);

// The definition window's show (`run`, exec when unset); a saved
// definition is selected in the list read again.
template <class Window, class List>
void ShowDefinition(Window& window, List* list, const std::function<void(Window&)>& run) {
  QObject::connect(&window, &Window::saved, list, [list](const QString& name) { list->Reload(name); });
  if (run) {
    run(window);
  } else {
    window.exec();
  }
}

}  // namespace basDLZ
