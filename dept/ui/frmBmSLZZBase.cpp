// The three-column general ledgers' shared window part; see frmBmSLZZBase.h.
#include "dept/ui/frmBmSLZZBase.h"

#include <QLabel>
#include <algorithm>

#include "books/ZzLayout.h"
#include "dept/DeptGeneral.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/ReVivo.h"

// A derived ledger fills its grid through FillMonths, which keeps the rows in rows_ and rewrites
// the month label from them, and asks DrillMonth which month the current row stands for before it
// opens a detail. The column rules come from DeptGeneral, with the current format passed in where
// it matters.
void frmBmSLZZBase::Relayout(bool defaults) { MonthRelayout(defaults); }

bool frmBmSLZZBase::ColumnAllowed(int col) const { return DeptGeneral::SLColumnAllowed(Format(), col); }

QList<int> frmBmSLZZBase::ExportTypes() const { return DeptGeneral::SLFieldTypes(); }

void frmBmSLZZBase::FillMonths(const std::function<books::BookResult(std::vector<books::BookRow>&)>& load) {
  books::KeyedGeneralFrame::FillMonths(load, rows_);
  // The label names the months the rows cover, from the first to the last.
  int first = 0, last = 0;
  for (const books::BookRow& r : rows_) {
    // Rows whose period is no month do not widen the span: periods 0, 3 and 5 give first 3 and
    // last 5, so the label joins items 2 and 4 of the month list.
    if (r.period < 1 || r.period > 12) continue;
    if (first == 0 || r.period < first) first = r.period;
    last = std::max(last, r.period);
  }
  const QStringList months = env_.MonthComboItems();
  lblMonth_->setText(
      QStringLiteral("月份:") +
      (first == 0 ? QString() : months.value(first - 1) + QLatin1Char('-') + months.value(last - 1)));
}

int frmBmSLZZBase::DrillMonth() {
  const int row = grid_->Row();
  // The month text is read from the last grid column, the hidden one.
  const int month =
      mdlDrillDownZzMxz::MonthOfRow(row, grid_->FixedRows(), grid_->TextMatrix(row, grid_->Cols() - 1));
  if (month == 0) Reporter().Info(DeptGeneral::kCaption, mdlDrillDownZzMxz::kMonthHint);
  return month;
}
