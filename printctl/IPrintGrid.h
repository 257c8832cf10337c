// What the print control reads of a host's grid. Any grid widget (or a plain
// table in memory) that answers these members can be printed and exported.
#pragma once

#include <QFont>
#include <QString>

class IPrintGrid {
 public:
  virtual ~IPrintGrid() = default;
  // All rows, fixed rows included.
  virtual int Rows() const = 0;
  virtual int Cols() const = 0;
  // Widths and heights in twips (567 per centimetre); 0 hides the column/row.
  virtual int ColWidth(int col) const = 0;
  virtual int RowHeight(int row) const = 0;
  virtual QString TextMatrix(int row, int col) const = 0;
  // Flex-grid codes (4 centre, 7 right) unless the grid is extended, whose
  // codes are 1 right and 2 centre.
  virtual int ColAlignment(int col) const = 0;
  virtual int FixedCols() const = 0;
  virtual int FixedRows() const = 0;
  virtual QFont Font() const = 0;
  // Switched off while the control reads the cells of a page body.
  virtual void SetRedraw(bool) {}

  // An extended grid carries a multi-row header of merged cells in its fixed
  // rows; such a grid prints its own header even when a header control is set.
  virtual bool IsExtendedGrid() const { return false; }
  virtual QFont HeadFont() const { return Font(); }
  // Merged range holding (row, col): first row, first col, last row, last col.
  virtual void GetJoinCells(int row, int col, int& r1, int& c1, int& r2, int& c2) const {
    r1 = r2 = row;
    c1 = c2 = col;
  }
};
