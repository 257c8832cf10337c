// A multi-column ledger as the print control reads it: the rows (of the
// ledger a window shows, or of a spooled batch), the widths and alignments
// of the layout, and its two heading rows as the header, the cells the
// layout joins across columns under one caption.
#pragma once

#include <QList>
#include <functional>

#include "multicol/DlLayout.h"
#include "printctl/IPrintGrid.h"
#include "printctl/IPrintHeader.h"

namespace books {
class PrintSpool;
}

namespace basDLZ {

class DlLedger;

class DlPrintGrid : public IPrintGrid, public IPrintHeader {
 public:
  // Every row of the ledger as it shows it.
  explicit DlPrintGrid(const DlLedger& ledger);
  // `count` spooled rows from `first` under the layout.
  DlPrintGrid(const DlLayout& layout, const books::PrintSpool& spool, int first, int count);

  // The widths of one page of the pre-printed forms (0: not on the page)
  // in place of the layout's.
  void SetWidths(const QList<int>& widths) { widths_ = widths; }
  const DlLayout& Layout() const { return layout_; }

  int Rows() const override { return rows_(); }
  int Cols() const override { return layout_.ColumnCount(); }
  int ColWidth(int col) const override;
  int RowHeight(int) const override { return 300; }
  QString TextMatrix(int row, int col) const override { return cell_(row, col); }
  int ColAlignment(int col) const override;
  int FixedCols() const override { return DlLayout::kFixedCols; }
  int FixedRows() const override { return 0; }
  QFont Font() const override;

  int ColCount() const override { return Cols(); }
  int GroupCount() const override { return static_cast<int>(groups_.size()); }
  void GroupRange(int g, int& first, int& last) const override;
  QString ColText(int col) const override;
  QString GroupText(int g) const override;
  int HeightPixels() const override { return 40; }

 private:
  void MakeGroups();
  struct Group {
    int first, last;
    QString text;
  };
  const DlLayout& layout_;
  std::function<int()> rows_;
  std::function<QString(int, int)> cell_;
  QList<Group> groups_;
  QList<int> widths_;
};

}  // namespace basDLZ
