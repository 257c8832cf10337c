// Print selection of the opening grid; see QcPrint.h.
#include "opening/QcPrint.h"

namespace Qc {

// Walks the grid once and decides on each amount row whether its account is taken. The foreign and
// quantity rows that follow repeat the last decision, so they must stand directly after their
// amount row, as LoadRows lays them out.
QList<int> PrintRows(const QList<GridRow>& rows, const PrintRange& range, const QList<int>& gradeLens) {
  const auto len = [&](int grade) { return gradeLens.value(grade - 1, 0); };
  QList<int> out;
  bool taking = false;
  for (int i = 0; i < rows.size(); ++i) {
    const GridRow& r = rows[i];
    if (r.rowKind != RowKind::Amount) {
      if (taking) out << i;
      continue;
    }
    const GridRow* subs[2] = {r.link1 >= 0 ? &rows[r.link1] : nullptr, r.link2 >= 0 ? &rows[r.link2] : nullptr};
    bool empty = r.values.IsZero();
    // An account whose amount is zero still counts as having openings when its foreign or quantity
    // row has a figure.
    for (const GridRow* s : subs) empty = empty && (!s || s->values.IsZero());
    taking = !(range.onlyWithOpenings && empty) &&
             !(!range.startCode.isEmpty() && r.code < range.startCode) &&
             !(!range.endCode.isEmpty() && r.code > range.endCode) &&
             !(range.startGrade > 0 && r.code.size() < len(range.startGrade)) &&
             !(range.endGrade > 0 && r.code.size() > len(range.endGrade));
    if (taking) out << i;
  }
  return out;
}

}  // namespace Qc
