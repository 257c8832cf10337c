// The department general ledgers as balance tables; see frmBmYeZZ.h.
#include "dept/ui/frmBmYeZZ.h"

#include <QComboBox>
#include <QKeyEvent>

#include "bookframe/ui/frmQuickSeekRow.h"
#include "dept/DeptGeneral.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/ui/ReVivo.h"

// Lays out and fills a balance table whose shape follows kind_: it sets the number of key columns
// before the figures. Three key columns mean that columns 1 and 2 hold the names in two languages,
// and englishNames_ says which one is shown. Relayout and rCode both keep to that flag, one when
// the columns are built and the other when the user switches. Fill loads the rows into rows_ and
// appends them to the grid, with the total held back until the others are in.
frmBmYeZZ::frmBmYeZZ(LedgerEnv& env, basGrwl::YebKind kind, const QString& caption, const QString& funcId,
                     const QString& printKey, QWidget* parent)
    : books::KeyedGeneralFrame(env, caption, funcId, printKey, parent), kind_(kind) {}

QString frmBmYeZZ::MonthText(int month) const {
  const QStringList months = env_.MonthComboItems();
  // Month 1 is item 0; a month outside the list gives an empty text.
  return months.value(month - 1);
}

void frmBmYeZZ::CumulativeFromOutput() {
  // With three key columns this gives 13, and the range passed on is 13 to 18.
  const int first = basGrwl::KeyColumns(kind_) + 10;
  CumulativeFromColumns(first, first + 5);
}

void frmBmYeZZ::Relayout(bool defaults) {
  QList<qint16> saved;
  // Saved widths count only when defaults are not asked for and the load succeeds; otherwise
  // InitYebGrid gets a null pointer.
  const bool has = !defaults && LoadWidths(Format(), saved);
  const std::vector<basGrwl::AuxColumn> cols =
      basGrwl::InitYebGrid(kind_, Format(), Cumulative(), has ? &saved : nullptr, env_.Language());
  ColumnLists lists = ListsOf(cols);
  QList<int>& widths = lists.widths;
  // The name shown follows the operator's 转换, whatever the widths say.
  const int f = basGrwl::KeyColumns(kind_);
  if (f == 3) {
    // With English shown and saved widths of 2400 for column 1 and 0 for column 2, column 2 takes
    // 2400 and column 1 becomes 0. If both were 0, the shown one gets 1800.
    const int shown = englishNames_ ? 2 : 1, hidden = englishNames_ ? 1 : 2;
    if (widths[shown] == 0) widths[shown] = std::max(widths[hidden], 1800);
    widths[hidden] = 0;
  }
  ApplyLayout(lists, f);
}

bool frmBmYeZZ::ColumnAllowed(int col) const {
  return DeptGeneral::ColumnAllowed(kind_, Format(), Cumulative(), englishNames_, col);
}

QList<int> frmBmYeZZ::ExportTypes() const { return DeptGeneral::FieldTypes(kind_); }

void frmBmYeZZ::rCode() {
  if (bInthread || basGrwl::KeyColumns(kind_) != 3) return;
  // Both names hidden by the operator's widths: nothing to switch.
  if (grid_->ColWidth(1) == 0 && grid_->ColWidth(2) == 0) return;
  const int from = englishNames_ ? 2 : 1, to = englishNames_ ? 1 : 2;
  // The width moves to the other name column before the source is set to 0; in the reverse order
  // it would be lost.
  grid_->SetColWidth(to, grid_->ColWidth(from));
  grid_->SetColWidth(from, 0);
  englishNames_ = !englishNames_;
}

void frmBmYeZZ::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F8 && basGrwl::KeyColumns(kind_) == 3)
    rCode();
  else
    books::KeyedGeneralFrame::keyPressEvent(event);
}

void frmBmYeZZ::rFind() {
  if (bInthread || !grid_->HasDataRows()) return;
  frmQuickSeekRow seek(&env_, this);
  seek.SetForm = this;
  seek.Kvgrd = grid_;
  seek.iType = kind_ == basGrwl::YebKind::DeptsOfAccount ? 2 : 1;
  seek.iLine = 0;
  seek.exec();
}

QStringList frmBmYeZZ::RowCells(const basGrwl::AuxBalanceRow& row, int quanDecimals) const {
  return DeptGeneral::Cells(row, kind_, quanDecimals);
}

void frmBmYeZZ::Fill(const std::function<std::vector<basGrwl::AuxBalanceRow>()>& load) {
  if (!BeginFill(basGrwl::KeyColumns(kind_))) return;
  rows_.clear();
  bool complete = true;
  try {
    rows_ = load();
  } catch (const DbError& e) {
    Log::Failure(glBooks, e);
    rows_.clear();
    complete = false;
    Reporter().Error(DeptGeneral::kCaption, e.Text());
  }
  const int decimals = env_.Options().QuanDecDgt();
  for (size_t i = 0; complete && i < rows_.size(); ++i) {
    // A stopped ledger shows no total: it would not be the total of the rows.
    if (rows_[i].kind == basGrwl::AuxRowKind::Total) break;
    // A false answer ends the loop and also keeps the total out below.
    complete = AppendRow(RowCells(rows_[i], decimals), static_cast<int>(i));
  }
  if (complete && !rows_.empty() && rows_.back().kind == basGrwl::AuxRowKind::Total)
    AppendRow(RowCells(rows_.back(), decimals), static_cast<int>(rows_.size()));
  // Reached after a failed load too, so the fill begun above is closed and marked incomplete.
  EndFill(complete);
}
