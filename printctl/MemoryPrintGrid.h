// A grid held in memory that the print control can print and export: rows of
// texts, column widths and row heights in twips, fixed rows for the header.
// Used by hosts that print data they do not show, by tests and benchmarks.
#pragma once

#include <QFont>
#include <QStringList>
#include <functional>
#include <vector>

#include "printctl/IPrintGrid.h"

class MemoryPrintGrid : public IPrintGrid {
 public:
  MemoryPrintGrid(int cols, int fixedRows = 1, int colWidthTwips = 1134, int rowHeightTwips = 340);
  // Appends a row (fixed rows first); missing cells are empty.
  int AddRow(const QStringList& cells);
  // A body of `rows` rows after the rows added, each of the grid's row
  // height, whose cells are read through `cell` (row counted from the
  // body's first) as the print control asks for them: a long book kept
  // elsewhere, such as a print spool, prints without being held here.
  void SetBody(int rows, std::function<QString(int row, int col)> cell);
  void SetColWidth(int col, int twips) { colWidths_[col] = twips; }
  // A row added (not one of the body's).
  void SetRowHeight(int row, int twips) { rowHeights_[row] = twips; }
  void SetColAlignment(int col, int code) { aligns_[col] = code; }
  void SetFont(const QFont& f) { font_ = f; }
  void SetFixedCols(int n) { fixedCols_ = n; }
  // Prints every fixed row as a header of joined cells: a caption standing
  // in each fixed row of a column is one tall cell, equal captions side by
  // side in a row one wide cell (a group over its columns). Such a grid is
  // printed as an extended grid: column alignments then take the report
  // grid's codes (0 left, 1 right, 2 centre).
  void SetJoinedHeader(bool on) { joinedHeader_ = on; }
  // A plain grid's alignment code (7 right, 4 centre, 1 left) as a joined
  // header's grid takes it (1 right, 2 centre, 0 left).
  static int JoinedAlignment(int plainCode) { return plainCode == 7 ? 1 : plainCode == 4 ? 2 : 0; }

  int Rows() const override { return Added() + bodyRows_; }
  int Cols() const override { return static_cast<int>(colWidths_.size()); }
  int ColWidth(int col) const override { return colWidths_[col]; }
  int RowHeight(int row) const override { return row < Added() ? rowHeights_[row] : defaultRowHeight_; }
  QString TextMatrix(int row, int col) const override {
    return row < Added() ? cells_[row].value(col) : body_(row - Added(), col);
  }
  int ColAlignment(int col) const override { return aligns_[col]; }
  int FixedCols() const override { return fixedCols_; }
  int FixedRows() const override { return fixedRows_; }
  QFont Font() const override { return font_; }
  bool IsExtendedGrid() const override { return joinedHeader_ && fixedRows_ > 1; }
  void GetJoinCells(int row, int col, int& r1, int& c1, int& r2, int& c2) const override;

 private:
  bool Tall(int col) const;
  int Added() const { return static_cast<int>(cells_.size()); }

  std::vector<QStringList> cells_;
  std::vector<int> colWidths_;
  std::vector<int> rowHeights_;
  std::vector<int> aligns_;
  int fixedRows_;
  int fixedCols_ = 0;
  bool joinedHeader_ = false;
  int defaultRowHeight_;
  QFont font_;
  int bodyRows_ = 0;
  std::function<QString(int, int)> body_;
};
