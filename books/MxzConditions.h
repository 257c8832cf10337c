// The saved condition "ZMX" of the detail ledgers' condition window as its
// items hold it: 1 按范围 (else 按月份, "true" or "false"), 3 and 4 the
// account range, 5 and 6 the month texts, 9 the include box, 10 按科目排序,
// 11 the first-level account of the monthly ledger.
#pragma once

#include <QList>
#include <QString>

#include "outside/LedgerRecords.h"

namespace books {

struct MxzSaved {
  bool range = false;
  QString km1, km2, month1, month2;
  bool include = false, order = false;
  QString firstLevel;
};
QList<CondItem> MxzItems(const MxzSaved& s);
// Applies the items onto `s` (a later item of a number wins; what they
// leave out stays).
void MxzFromItems(const QList<CondItem>& items, MxzSaved& s);

}  // namespace books
