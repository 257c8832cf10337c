// The ledgers a keyed batch run hands its print, as text: so that a test
// can compare what each printed ledger shows, cell for cell.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "dept/DeptDetailBatch.h"

// A print hook that adds to `texts` each ledger's "account/key" line, then
// a line a printed row (of the rows its page plan prints): its first
// `columns` cells joined by "|", the empty cells at the end left off.
inline std::function<bool(const dept::BatchLedger&)> LedgerTextsInto(QStringList& texts, int columns) {
  return [&texts, columns](const dept::BatchLedger& l) {
    texts << l.account + QLatin1Char('/') + l.key;
    for (int r = l.plan.firstRow; r < l.plan.endRow; ++r) {
      QStringList cells;
      for (int c = 0; c < columns; ++c) cells << l.spool->Cell(r, c);
      while (!cells.isEmpty() && cells.last().isEmpty()) cells.removeLast();
      texts << cells.join(QLatin1Char('|'));
    }
    return true;
  };
}
