// Account range check on two edit boxes; see YjFuncUi.h.
#include "bookframe/ui/YjFuncUi.h"

#include <QLineEdit>

#include "bookframe/YjFuncKm.h"
#include "outside/ui/ZwMainUi.h"

namespace YjFunc {

int YjKmCheck(LedgerEnv& env, QLineEdit* startBox, QLineEdit* endBox) {
  QString start = startBox->text();
  QString end = endBox->text();
  const KmRangeResult result = KmRangeCheck(env, start, end);
  // Both boxes show their trimmed texts, each checked one the code found.
  startBox->setText(start);
  endBox->setText(end);
  if (result.ok) return -1;
  QLineEdit* bad = result.badBox == 0 ? startBox : (result.badBox == 1 ? endBox : nullptr);
  if (bad) bad->setFocus();
  ZwMain::MsgBox(QMessageBox::Information, result.message, ZwMain::kCaptionInfo, startBox->window());
  return 0;
}

}  // namespace YjFunc
