// The grid heads of a multi-column ledger window keyed by one item (the
// department's, the person's, the project's, the partner's): the layout on
// the widths the operator saved for the mode, or on the defaults.
#pragma once

#include <QList>
#include <QStringList>

#include "multicol/DlEngine.h"

class LedgerEnv;

namespace basDLZ {

// What a grid of the layout shows: the two head rows, the widths and the
// alignments (as ReVivo's).
struct DlGridHeads {
  QStringList top, bottom;
  QList<int> widths, align;
};

// The grid's alignment of a column's.
int GridAlignOf(DlAlign a);

// Lays `ledger` out on the widths saved under `mode` (or, with `defaults`
// or none saved, on the default widths) and answers the heads. A failure to
// read the saved widths is logged and the defaults used.
DlGridHeads LayoutKeyedGrid(LedgerEnv& env, DlLedger& ledger, DlMode mode, bool defaults);

// Hands the ledger's rows in order to `append` (the grid's) until it
// refuses one; answers whether the grid took them all after a run
// `complete`. The rows made before a stop or a failure are shown too.
template <class Append>
bool AppendDlRows(const DlLedger& ledger, bool complete, Append append) {
  for (int i = 0; i < ledger.Rows().Size(); ++i)
    if (!append(ledger.RowTexts(i), i)) return false;
  return complete;
}

}  // namespace basDLZ
