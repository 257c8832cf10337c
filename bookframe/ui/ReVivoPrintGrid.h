// The report grid a ledger window shows, as the print control reads a grid:
// what prints is what the window shows. Rows and columns the window hides
// (height or width 0) and columns it refuses through its column query are
// left out; texts are the shown texts after the window's cell-text answers;
// the heading rows print with their joined cells, a joined cell narrowed to
// the columns that still show; each column keeps its alignment.
#pragma once

#include <QFont>
#include <vector>

#include "printctl/IPrintGrid.h"

class ReVivo;

class ReVivoPrintGrid : public IPrintGrid {
 public:
  // Takes the grid's shown rows and columns as they stand now: make it when
  // the print starts (or call Refresh) and leave the grid unchanged while
  // the control reads it. The grid must outlive this object.
  explicit ReVivoPrintGrid(const ReVivo& grid);
  void Refresh();

  int Rows() const override { return static_cast<int>(rows_.size()); }
  int Cols() const override { return static_cast<int>(cols_.size()); }
  int ColWidth(int col) const override;
  int RowHeight(int row) const override;
  QString TextMatrix(int row, int col) const override;
  // The grid's kinds are the extended codes: 0 left, 1 right, 2 centred.
  int ColAlignment(int col) const override;
  int FixedCols() const override { return fixedCols_; }
  int FixedRows() const override { return fixedRows_; }
  QFont Font() const override;
  QFont HeadFont() const override;
  bool IsExtendedGrid() const override { return true; }
  void GetJoinCells(int row, int col, int& r1, int& c1, int& r2, int& c2) const override;

  // The grid's row and column behind a printed one.
  int GridRow(int row) const { return rows_[static_cast<size_t>(row)]; }
  int GridCol(int col) const { return cols_[static_cast<size_t>(col)]; }

 private:
  // The printed index of the first shown grid index at or after `gridIndex`
  // (shown: a sorted list of grid indexes).
  static int PrintedAtOrAfter(const std::vector<int>& shown, int gridIndex);

  const ReVivo& grid_;
  std::vector<int> rows_, cols_;  // shown grid rows and columns in order
  int fixedRows_ = 0, fixedCols_ = 0;
};
