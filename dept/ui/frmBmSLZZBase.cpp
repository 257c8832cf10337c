// The three-column general ledgers' shared window part; see frmBmSLZZBase.h.
#include "dept/ui/frmBmSLZZBase.h"

#include "books/ZzLayout.h"
#include "dept/DeptGeneral.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/ReVivo.h"

void frmBmSLZZBase::Relayout(bool defaults) { MonthRelayout(defaults); }

bool frmBmSLZZBase::ColumnAllowed(int col) const { return DeptGeneral::SLColumnAllowed(Format(), col); }

QList<int> frmBmSLZZBase::ExportTypes() const { return DeptGeneral::SLFieldTypes(); }

void frmBmSLZZBase::FillMonths(const std::function<books::BookResult(std::vector<books::BookRow>&)>& load) {
  frmBmZZCommon::FillMonths(load, rows_);
}

int frmBmSLZZBase::DrillMonth() {
  const int row = grid_->Row();
  const int month =
      mdlDrillDownZzMxz::MonthOfRow(row, grid_->FixedRows(), grid_->TextMatrix(row, grid_->Cols() - 1));
  if (month == 0) Reporter().Info(DeptGeneral::kCaption, mdlDrillDownZzMxz::kMonthHint);
  return month;
}
