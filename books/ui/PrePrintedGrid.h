// The body of a book on pre-printed paper as the table print control reads
// it: the fields of the layout across, one text per field and row, under a
// blank header, for the paper carries the ruling and the headings. Every
// book fits its rows to a layout through this grid and PrePrintedJob.
#pragma once

#include <QFont>
#include <functional>

#include "books/PrePrinted.h"
#include "books/ui/RjzPrint.h"
#include "printctl/IPrintGrid.h"
#include "printctl/IPrintHeader.h"

namespace books {

class PrePrintedGrid : public IPrintGrid, public IPrintHeader {
 public:
  // cell(row, col): what field `col` of the layout prints on body row `row`.
  using Cell = std::function<QString(int row, int col)>;
  PrePrintedGrid(preprinted::Book book, const preprinted::Layout& layout, int rows, Cell cell);

  int Rows() const override { return rows_; }
  int Cols() const override { return static_cast<int>(layout_.fields.size()); }
  int ColWidth(int col) const override { return layout_.fields.value(col).width; }
  int RowHeight(int) const override { return layout_.rowHeight; }
  QString TextMatrix(int row, int col) const override { return cell_(row, col); }
  int ColAlignment(int col) const override;
  int FixedCols() const override { return 0; }
  int FixedRows() const override { return 0; }
  QFont Font() const override;

  int ColCount() const override { return Cols(); }
  int GroupCount() const override { return 0; }
  void GroupRange(int, int& first, int& last) const override { first = last = -1; }
  QString ColText(int) const override { return {}; }
  QString GroupText(int) const override { return {}; }
  int HeightPixels() const override { return 22; }

 private:
  preprinted::Book book_;
  preprinted::Layout layout_;
  int rows_;
  Cell cell_;
};

// Puts a print job on the layout's paper: the layout number and each
// field's width and alignment.
void FitJobToLayout(PrintJob& job, const PrePrintedGrid& grid, int layout);

// An account as a book's title names it: its name in style 4 followed by
// "(code)", or its name in style 5 when that is wider than 90 bytes.
QString AccountTitle(LedgerEnv& env, const QString& code);

// The tail of every book on pre-printed paper: company, maker, print date.
QStringList PrePrintedTail(LedgerEnv& env);

}  // namespace books
