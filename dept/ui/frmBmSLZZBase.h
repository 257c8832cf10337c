// What the three-column general ledgers by month share (部门三栏总账, 项目三栏
// 总账): the month grid with its hidden month column, the columns a book
// format shows, the fill from the month stage's rows, and the month of the
// row a 明细 drills into.
#pragma once

#include <functional>
#include <vector>

#include "books/BookEngine.h"
#include "books/BookRow.h"
#include "books/ui/KeyedGeneralFrame.h"

class frmBmSLZZBase : public books::KeyedGeneralFrame {
  Q_OBJECT

 public:
  const std::vector<books::BookRow>& Rows() const { return rows_; }

 protected:
  using books::KeyedGeneralFrame::KeyedGeneralFrame;

  void Relayout(bool defaults) override;
  bool ColumnAllowed(int col) const override;
  QList<int> ExportTypes() const override;
  // Fills the grid from `load`; a failure is told (under `caption`) and
  // leaves the ledger empty and incomplete.
  void FillMonths(const std::function<books::BookResult(std::vector<books::BookRow>&)>& load);
  // The month (1 to 12) of the current row; 0, after the hint, on a row of
  // no month.
  int DrillMonth();

 private:
  std::vector<books::BookRow> rows_;
};
