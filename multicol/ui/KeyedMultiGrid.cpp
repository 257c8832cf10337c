// The grid heads of a keyed multi-column ledger window; see KeyedMultiGrid.h.
#include "multicol/ui/KeyedMultiGrid.h"

#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/ui/ReVivo.h"

namespace basDLZ {

// Lays a keyed ledger out and turns its columns into parallel lists, one entry per column in
// layout order, for the grid to apply.
int GridAlignOf(DlAlign a) {
  switch (a) {
    case DlAlign::Number:
      return ReVivo::kAlignNumber;
    case DlAlign::Direction:
      return ReVivo::kAlignDirection;
    case DlAlign::Text:
      break;
  }
  return ReVivo::kAlignText;
}

DlGridHeads LayoutKeyedGrid(LedgerEnv& env, DlLedger& ledger, DlMode mode, bool defaults) {
  // Stays empty unless the load succeeds, and an empty value is what makes InitDlGrid use its
  // default widths. The load fills a separate list, so widths half read before a failure never
  // reach the layout.
  std::optional<QList<qint16>> saved;
  QList<qint16> stored;
  try {
    if (!defaults && env.LoadColWidths(SavedWidthsKey(mode), ledger.Columns().WidthIndex(), stored))
      saved = stored;
  } catch (const DbError& e) {
    Log::Failure(glBooks, e);
  }
  const DlLayout& layout = ledger.InitDlGrid(DlWidths::OfPrintOptions(), saved, env.LoginDate().Year);
  DlGridHeads heads;
  for (const DlGridColumn& c : layout.columns) {
    heads.top << c.top;
    heads.bottom << c.bottom;
    heads.widths << c.width;
    heads.align << GridAlignOf(c.align);
  }
  return heads;
}

}  // namespace basDLZ
