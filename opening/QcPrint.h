// Which rows of the opening grid a print of a range takes.
#pragma once

#include <QList>
#include <QString>

#include "opening/QcStore.h"

namespace Qc {

struct PrintRange {
  QString startCode, endCode;  // empty: open end
  int startGrade = 0, endGrade = 0;  // 0: open end
  bool onlyWithOpenings = false;
};

// The indexes of the rows printed, in grid order; an account's foreign and
// quantity rows go with it. gradeLen(g) is the code length of grade index g.
// Codes compare as texts, so the sub-accounts of the end account (longer
// codes) sort after it and are left out.
QList<int> PrintRows(const QList<GridRow>& rows, const PrintRange& range, const QList<int>& gradeLens);

}  // namespace Qc
