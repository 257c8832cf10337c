// What the lists of multi-column ledgers share; see KeyedMultiList.h.
#include "multicol/ui/KeyedMultiList.h"

#include <QWidget>

namespace basDLZ {

bool DlListTasks::SwapToDefine(const TaskLauncher::GateFn& gate, bool& holds, QWidget* list) const {
  if (gate) gate(listTask, 0);
  holds = false;
  if (!gate || gate(defineTask, -1)) return true;
  RetakeList(gate, holds, list);
  return false;
}

void DlListTasks::RetakeList(const TaskLauncher::GateFn& gate, bool& holds, QWidget* list) const {
  holds = !gate || gate(listTask, -1);
  // Without its function the list cannot stay.
  if (!holds) list->close();
}

void ExitList(QWidget* list, const std::function<QString()>& shownLedger) {
  if (shownLedger && !shownLedger().isEmpty()) {
    list->hide();
  } else {
    list->close();
  }
}

int ListPrintKind(const QString& key) {
  if (key == QLatin1String("Print")) return 1;
  if (key == QLatin1String("Preview")) return 2;
  if (key == QLatin1String("OutPut")) return 3;
  return 0;
}

}  // namespace basDLZ
