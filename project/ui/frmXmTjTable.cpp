// The project statistics window; see frmXmTjTable.h.
#include "project/ui/frmXmTjTable.h"

#include <QLabel>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include "books/ui/FrozenColumns.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "project/ui/frmXmTjCon.h"

namespace {

// A list field's column by its type: numbers right, dates and logicals
// centred, wide enough for its length or caption (two bytes a Chinese
// character).
bmszfx::Column ListColumn(const XmZz::ListField& f) {
  // The size is taken in the local encoding, so what a Chinese character counts for depends on the
  // system's code page.
  const int bytes = static_cast<int>(f.caption.toLocal8Bit().size());
  // 105 twips a byte, for the longest of field length, caption and 4: length 10 with a caption of
  // 8 bytes gives 1050, and the narrowest column is 420.
  bmszfx::Column c{f.caption, 105 * std::max({f.length, bytes, 4}), Qt::AlignLeft, bmszfx::ColKind::Text};
  if (f.type == 1) c.align = Qt::AlignRight;
  if (f.type == 2 || f.type == 4) c.align = Qt::AlignHCenter;
  return c;
}

}  // namespace

frmXmTjTable::frmXmTjTable(LedgerEnv& env, QWidget* parent)
    : books::KeyedStatsWindow(env,
                              {.name = QStringLiteral("frmXmTjTable"),
                               .title = QStringLiteral("项目统计表"),
                               .head = QStringLiteral("项目统计表"),
                               .printKey = QStringLiteral("XmTJ"),
                               .help = QStringLiteral("F1：项目统计表的帮助"),
                               .filterName = QStringLiteral("frmXmTjFilter")},
                              parent) {
  MakeHeadLabels(this);
  MakeMessageLabel(this);
  // This one grid is what the other methods reach as grids_.front().
  const Grid& g = AddGrid(this, QStringLiteral("GrdXMTJ"), QStringLiteral("Header"));
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(0);
  v->addWidget(Toolbar());
  v->addWidget(lblHead_);
  v->addWidget(lblDate_);
  v->addWidget(lblMsg_);
  v->addWidget(g.header);
  v->addWidget(g.view, 1);
}

void frmXmTjTable::SetWizard(frmXmTjCon* wizard) { SetWizardDialog(wizard); }

// The cast is unchecked, so the dialog held by the base has to be the one given to SetWizard, or
// null.
frmXmTjCon* frmXmTjTable::Wizard() const { return static_cast<frmXmTjCon*>(WizardDialog()); }

// Lays out the columns from table_, which therefore has to hold its condition, fields and accounts
// before the call. The order has to match the cells XmTjRowTexts gives for a row: name, department
// if any, list fields, 统计方式, then the figures.
void frmXmTjTable::InitGrdXMTJ() {
  const project::XmTjCond& c = table_.cond;
  bmszfx::Layout l;
  const auto single = [&l](const bmszfx::Column& col) { bmszfx::AddTextColumn(l, col); };
  const QString nameCaption =
      c.dispXm ? QStringLiteral("项目分类及") + table_.nameCaption : QStringLiteral("项目分类");
  single({nameCaption, 2700, Qt::AlignLeft, bmszfx::ColKind::Text});
  // With the projects hidden the department and list columns have nothing to show.
  if (c.bmXm) single({QStringLiteral("部门"), c.dispXm ? 2000 : 0, Qt::AlignLeft, bmszfx::ColKind::Text});
  for (const XmZz::ListField& f : table_.fields) {
    bmszfx::Column col = ListColumn(f);
    // Width 0 hides the column but keeps its place, so the columns after it hold the same cells
    // with projects shown or hidden.
    if (!c.dispXm) col.twips = 0;
    single(col);
  }
  single({QStringLiteral("统计方式"), 900, Qt::AlignHCenter, bmszfx::ColKind::Text});
  // The index of the first figure column, taken once the text columns are in. With a department
  // and two list fields there are five text columns, 0 to 4, so 合计 spans columns 5 and 6 and the
  // account groups start at 7.
  const int total = static_cast<int>(l.cols.size());
  l.cols << bmszfx::Column{QStringLiteral("方向"), 500, Qt::AlignHCenter, bmszfx::ColKind::Text}
         << bmszfx::Column{QStringLiteral("金额"), 1500, Qt::AlignRight, bmszfx::ColKind::Money};
  l.groups << bmszfx::Group{total, total + 1, QStringLiteral("合计")};
  for (const project::XmTjAccount& a : table_.accounts)
    bmszfx::AddFigureGroup(l, a.name + QLatin1Char('(') + a.code + QLatin1Char(')'));
  SetGridLayout(std::move(l), c.bmXm ? 2 : 1);
}

// Reads the wizard afresh on each call; a window without a wizard stays as it is.
void frmXmTjTable::LoadXmTjTable() {
  if (frmXmTjCon* wizard = Wizard()) Load(wizard->Condition(), wizard->DateText());
}

bool frmXmTjTable::Load(const project::XmTjCond& cond, const QString& dateText) {
  lblDate_->setText(dateText);
  incomplete_ = false;
  // Mode 0 is the unfiltered table, so a new computation starts with the earlier filter gone.
  filtMode_ = 0;
  // Visible while the computation runs; it is hidden again on success and stays in view after a
  // failure.
  lblMsg_->show();
  try {
    table_ = project::LoadXmTjTable(env_, cond, Sayer());
  } catch (const std::exception& e) {
    // Nothing of a failed computation is shown: the window says so and
    // offers nothing to print.
    table_ = {};
    // The emptied table gets the condition back because InitGrdXMTJ reads it there. With no fields
    // and no accounts, the name, 统计方式 and 合计 columns remain, plus the department if asked for.
    table_.cond = cond;
    InitGrdXMTJ();
    ShowFailure(QStringLiteral("统计未完成，表中数据不完整"),
                QStringLiteral("项目统计失败：") + QString::fromUtf8(e.what()));
    return false;
  }
  InitGrdXMTJ();
  FillGrids();
  SetCommandsEnabled(true);
  lblMsg_->clear();
  lblMsg_->hide();
  return true;
}

// Rebuilds the grid's rows from table_ under the current filter mode without computing again.
// XmTjShown gives pointers to rows, so table_ must not change while the loop runs.
void frmXmTjTable::FillGrids() {
  const bool filtered = filtMode_ != 0;
  const int decimals = env_.Options().QuanDecDgt();
  std::vector<QStringList> rows;
  for (const project::XmTjRow* r : project::XmTjShown(table_, filtMode_))
    rows.push_back(project::XmTjRowTexts(table_, *r, filtered, decimals));
  const Grid& g = grids_.front();
  g.model->SetRows(std::move(rows), filtered);
  // The frozen part follows the model's rows, so it is synchronised after they are replaced.
  g.frozen->SyncRows();
  ShowStyleCols(nowState_, 0);
}
