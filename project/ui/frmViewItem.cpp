// 在建工程项目开支情况表's window; see frmViewItem.h.
#include "project/ui/frmViewItem.h"

#include <QComboBox>
#include <QLabel>

#include "bookframe/PubMod1Prn.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/ReVivo.h"
#include "project/ui/frmViewItemCon.h"

namespace {
// Computes the construction spending table and shows it in a grid whose columns depend on the
// result. Load empties grid and table, lets RunViewItem compute, then has InitViewItemGrid rebuild
// the headings from the returned layout before the rows are added, as their number of columns is
// known only then. The amount columns take the configured width, or 1530 when none is set. rSearch
// shows the owned dialog again and, if accepted, loads its condition.
int MoneyTwips() { return zwconst::gMnyWidth > 0 ? zwconst::gMnyWidth : 1530; }
}  // namespace

frmViewItem::frmViewItem(LedgerEnv& env, frmViewItemCon* dialog, QWidget* parent)
    : XmZjReport(env, QStringLiteral("在建工程项目开支情况表"), QStringLiteral("ViewItem"),
                 QStringLiteral("单位：万元"), QStringLiteral("正在调入在建工程项目开支情况表..."), 1,
                 parent),
      dialog_(dialog) {
  setObjectName(QStringLiteral("frmViewItem"));
  if (dialog_) dialog_->MeUsedFlag = true;
}

frmViewItem::~frmViewItem() { delete dialog_; }

void frmViewItem::InitViewItemGrid(const project::ViewItemLayout& layout) {
  // Each layout entry is one amount column, between two key columns and one total. With n = 4
  // there are 7 columns: 0 and 1 for code and name, 2 to 5 for the titles, 6 for the total.
  const int n = static_cast<int>(layout.rows.size());
  grid_->SetRedraw(false);
  grid_->SetFixedCols(0);
  grid_->SetCols(n + 3);
  grid_->SetRows(2);
  grid_->SetFixedRows(2);
  grid_->SetDefaultRowHeight(env_.Fonts().RowHeight);
  grid_->SetHeadFont(QFont(env_.Fonts().HeadFontName, static_cast<int>(env_.Fonts().HeadFontSize)));
  // The grid is laid out again on each load, and joins left from a layout of another width would
  // merge the wrong headings, so they are undone first.
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < n + 3; ++c) grid_->SetJoinCells(r, c, r, c, false);
  const auto both = [this](int col, const QString& text, int twips, int align) {
    grid_->SetTextMatrix(0, col, text);
    grid_->SetTextMatrix(1, col, text);
    grid_->SetJoinCells(0, col, 1, col, true);
    grid_->SetColWidth(col, twips);
    grid_->SetColAlignment(col, align);
  };
  both(0, QStringLiteral("工程项目编号"), 1800, ReVivo::kAlignText);
  both(1, QStringLiteral("工程项目名称"), 2200, ReVivo::kAlignText);
  for (int k = 1; k <= n; ++k) {
    // k counts from 1: k = 1 reads entry 0 and fills grid column 2, just after the two key
    // columns.
    const project::ViewItemColumn& row = layout.rows[static_cast<size_t>(k - 1)];
    grid_->SetTextMatrix(0, k + 1, row.title);
    grid_->SetTextMatrix(1, k + 1, row.subTitle);
    grid_->SetColWidth(k + 1, MoneyTwips());
    grid_->SetColAlignment(k + 1, ReVivo::kAlignNumber);
  }
  // The titles come in pairs: each pair's upper cells are one.
  for (int col = 2; col + 1 <= n + 1; col += 2) grid_->SetJoinCells(0, col, 0, col + 1, true);
  both(n + 2, QStringLiteral("期末开支合计"), MoneyTwips(), ReVivo::kAlignNumber);
  grid_->SetFixedCols(2);
  grid_->SetRedraw(true);
}

void frmViewItem::LoadData() {
  if (dialog_) Load(dialog_->cond);
}

bool frmViewItem::Load(const project::ViewItemCond& cond) {
  if (dialog_) lblDate_->setText(dialog_->cboMonth1->currentText());
  grid_->ClearToHeadings(2);
  table_ = {};
  return Run(
      [this, &cond]() -> QString {
        const auto progress = [this](const QString& text) { return Progress(text); };
        try {
          table_ = project::RunViewItem(env_, cond, progress);
        } catch (...) {
          // The headings stand even when the run fails.
          InitViewItemGrid(table_.layout);
          // The failure is passed on to Run, which is given the text for an unfinished table.
          throw;
        }
        InitViewItemGrid(table_.layout);
        // Tested after the headings are built, so a stopped run shows them without any rows.
        if (table_.stopped) return QStringLiteral("计算已停止，表中数据不完整");
        grid_->SetRedraw(false);
        for (const project::ViewItemRow& r : table_.rows)
          grid_->AddItem(project::ViewItemRowTexts(r).join(QLatin1Char('\t')));
        grid_->SetRedraw(true);
        return {};
      },
      QStringLiteral("在建工程项目开支情况表未完成："));
}

void frmViewItem::rSearch() {
  if (dialog_ && dialog_->exec() == QDialog::Accepted) LoadData();
}
