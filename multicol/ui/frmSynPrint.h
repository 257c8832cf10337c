// The print of the comprehensive ledger a display window shows: its three
// heading rows with their joined cells over the shown columns, then its
// rows, with the one-row title table of the report key "GLDlGroup" (month,
// auxiliary item, currency, ledger name, auxiliary kind, unit, maker, date),
// dropped again after the print.
#pragma once

#include <QFont>
#include <QList>

#include "multicol/ZhLayout.h"
#include "multicol/ui/DlzPrintGrid.h"
#include "printctl/IPrintGrid.h"

class LedgerEnv;
class ZhModel;
class frmSynDis;

class ZhPrintGrid : public HeadedPrintGrid<ZhModel, basSynDL::ZhLayout> {
 public:
  // `columns`: the grid columns printed, in order, at `widths` (twips);
  // `headings`: the three heading rows come first (not in a data output).
  ZhPrintGrid(const ZhModel& model, const basSynDL::ZhLayout& layout, QList<int> columns, QList<int> widths,
              QFont font, bool headings = true);
};
extern template class HeadedPrintGrid<ZhModel, basSynDL::ZhLayout>;

namespace basSynDL {
// Prints (or previews) what `window` shows; the print control's result is
// reported, a database failure shown.
void PrintSynDL(LedgerEnv& env, frmSynDis& window, bool preview);
// 输出 of what `window` shows: the layout's output columns under their
// names, the rows without the headings.
void DataOutSynDL(frmSynDis& window);
}  // namespace basSynDL
