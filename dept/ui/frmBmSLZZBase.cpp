// The three-column general ledgers' shared window part; see frmBmSLZZBase.h.
#include "dept/ui/frmBmSLZZBase.h"

#include "books/ZzLayout.h"
#include "dept/DeptGeneral.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/ReVivo.h"

void frmBmSLZZBase::Relayout(bool defaults) {
  QList<qint16> saved;
  const bool has = !defaults && LoadWidths(Format(), saved);
  const ZzLayout::Layout layout =
      ZzLayout::InitSlGrid(Format(), env_.LoginDate().Year, has ? &saved : nullptr);
  QStringList top, bottom;
  QList<int> widths, align;
  for (const ZzLayout::Column& c : layout.columns) {
    top << c.top;
    bottom << c.bottom;
    widths << c.width;
    align << c.alignment;
  }
  widths[ZzLayout::kMonthKey] = 0;
  ApplyLayout(top, bottom, widths, align, 3);
}

bool frmBmSLZZBase::ColumnAllowed(int col) const { return DeptGeneral::SLColumnAllowed(Format(), col); }

QList<int> frmBmSLZZBase::ExportTypes() const { return DeptGeneral::SLFieldTypes(); }

void frmBmSLZZBase::FillMonths(const std::function<books::BookResult(std::vector<books::BookRow>&)>& load) {
  if (!BeginFill(3)) return;
  rows_.clear();
  const books::BookResult r = load(rows_);
  bool complete = r.IsComplete();
  if (r.status == books::RunStatus::Failed) {
    rows_.clear();
    Reporter().Error(DeptGeneral::kCaption, r.message);
  }
  const int decimals = env_.Options().QuanDecDgt();
  for (size_t i = 0; complete && i < rows_.size(); ++i)
    complete = AppendRow(ZzLayout::Cells(rows_[i], decimals), static_cast<int>(i));
  EndFill(complete);
}

int frmBmSLZZBase::DrillMonth() {
  const int row = grid_->Row();
  const int month =
      mdlDrillDownZzMxz::MonthOfRow(row, grid_->FixedRows(), grid_->TextMatrix(row, grid_->Cols() - 1));
  if (month == 0) Reporter().Info(DeptGeneral::kCaption, mdlDrillDownZzMxz::kMonthHint);
  return month;
}
