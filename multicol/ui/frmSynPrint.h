// The print of the comprehensive ledger a display window shows: its three
// heading rows with their joined cells over the shown columns, then its
// rows, with the one-row title table of the report key "GLDlGroup" (month,
// auxiliary item, currency, ledger name, auxiliary kind, unit, maker, date),
// dropped again after the print.
#pragma once

#include <QFont>
#include <QList>

#include "multicol/ZhLayout.h"
#include "printctl/IPrintGrid.h"

class LedgerEnv;
class ZhModel;
class frmSynDis;

class ZhPrintGrid : public IPrintGrid {
 public:
  // `columns`: the grid columns printed, in order, at `widths` (twips);
  // `headings`: the three heading rows come first (not in a data output).
  ZhPrintGrid(const ZhModel& model, const basSynDL::ZhLayout& layout, QList<int> columns, QList<int> widths,
              QFont font, bool headings = true);
  int Rows() const override;
  int Cols() const override { return int(columns_.size()); }
  int ColWidth(int col) const override { return widths_.value(col); }
  int RowHeight(int) const override { return 300; }
  QString TextMatrix(int row, int col) const override;
  int ColAlignment(int col) const override;
  int FixedCols() const override { return 0; }
  int FixedRows() const override { return headings_ ? basSynDL::ZhLayout::kHeadingRows : 0; }
  QFont Font() const override { return font_; }
  bool IsExtendedGrid() const override { return headings_; }
  void GetJoinCells(int row, int col, int& r1, int& c1, int& r2, int& c2) const override;

 private:
  const ZhModel& model_;
  const basSynDL::ZhLayout& layout_;
  QList<int> columns_, widths_;
  QFont font_;
  bool headings_;
};

namespace basSynDL {
// Prints (or previews) what `window` shows; the print control's result is
// reported, a database failure shown.
void PrintSynDL(LedgerEnv& env, frmSynDis& window, bool preview);
// 输出 of what `window` shows: the layout's output columns under their
// names, the rows without the headings.
void DataOutSynDL(frmSynDis& window);
}  // namespace basSynDL
