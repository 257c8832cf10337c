// The project statistics window; see frmXmTjTable.h.
#include "project/ui/frmXmTjTable.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include "bookframe/mdlBmXmDataOut.h"
#include "bookframe/mdlBmXmPrintStep.h"
#include "books/ui/FrozenColumns.h"
#include "dept/ui/StatsWindowParts.h"
#include "dept/ui/frmBmSzFilter.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/WidgetReporter.h"
#include "outside/ui/ZwMainUi.h"
#include "printctl/TablePrintControl.h"
#include "project/ui/frmXmTjCon.h"

namespace {

const QString kCaption = QStringLiteral("提示信息");
const QString kKey = QStringLiteral("XmTJ");
const QStringList kStyles{QStringLiteral("金额式"), QStringLiteral("外币金额式"),
                          QStringLiteral("数量金额式"), QStringLiteral("数量外币式")};

// A list field's column by its type: numbers right, dates and logicals
// centred, wide enough for its length or caption (two bytes a Chinese
// character).
bmszfx::Column ListColumn(const XmZz::ListField& f) {
  const int bytes = static_cast<int>(f.caption.toLocal8Bit().size());
  bmszfx::Column c{f.caption, 105 * std::max({f.length, bytes, 4}), Qt::AlignLeft, bmszfx::ColKind::Text};
  if (f.type == 1) c.align = Qt::AlignRight;
  if (f.type == 2 || f.type == 4) c.align = Qt::AlignHCenter;
  return c;
}

}  // namespace

frmXmTjTable::frmXmTjTable(LedgerEnv& env, QWidget* parent)
    : QWidget(parent), env_(env), ctl_(std::make_unique<TablePrintControl>()) {
  setObjectName(QStringLiteral("frmXmTjTable"));
  setWindowTitle(QStringLiteral("项目统计表"));
  BuildUi();
}

frmXmTjTable::~frmXmTjTable() {
  delete filter_;
  // The wizard gives the function back as it goes.
  delete wizard_;
}

EngineReporter& frmXmTjTable::Reporter() {
  if (reporter_) return *reporter_;
  if (!ownReporter_) ownReporter_ = std::make_unique<WidgetReporter>(this);
  return *ownReporter_;
}

void frmXmTjTable::SetWizard(frmXmTjCon* wizard) { wizard_ = wizard; }

void frmXmTjTable::BuildUi() {
  toolbar_ = statswnd::MakeToolbar(
      this, combo1_, [this](const char* slot) { Command([this, slot] { statswnd::Invoke(this, slot); }); });
  connect(combo1_, &QComboBox::currentIndexChanged, this, [this] { Combo1_Click(); });

  lblHead_ = new QLabel(QStringLiteral("项目统计表"), this);
  lblHead_->setObjectName(QStringLiteral("lblHead"));
  QFont hf = lblHead_->font();
  hf.setPointSize(hf.pointSize() + 6);
  hf.setBold(true);
  lblHead_->setFont(hf);
  lblHead_->setAlignment(Qt::AlignCenter);
  lblDate_ = new QLabel(this);
  lblDate_->setObjectName(QStringLiteral("lblDate"));
  lblDate_->setAlignment(Qt::AlignCenter);
  lblMsg_ = new QLabel(QStringLiteral("正在调入项目统计表..."), this);
  lblMsg_->setObjectName(QStringLiteral("lblMsg"));

  grid_ = new QTableView(this);
  grid_->setObjectName(QStringLiteral("GrdXMTJ"));
  grid_->horizontalHeader()->hide();
  grid_->verticalHeader()->hide();
  grid_->verticalHeader()->setDefaultSectionSize(std::max(18, env_.Fonts().RowHeight / 15));
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->viewport()->installEventFilter(this);
  model_ = new bmszfx::Model(this);
  grid_->setModel(model_);
  header_ = new bmszfx::Header(grid_, this);
  header_->setObjectName(QStringLiteral("Header"));
  header_->setFixedHeight(std::max(40, env_.Fonts().HeadHeight / 15));
  frozen_ = new books::FrozenColumns(grid_);
  frozen_->View()->verticalHeader()->setDefaultSectionSize(grid_->verticalHeader()->defaultSectionSize());
  frozen_->View()->viewport()->installEventFilter(this);

  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(0);
  v->addWidget(toolbar_);
  v->addWidget(lblHead_);
  v->addWidget(lblDate_);
  v->addWidget(lblMsg_);
  v->addWidget(header_);
  v->addWidget(grid_, 1);
}

void frmXmTjTable::Command(const std::function<void()>& f) { statswnd::Guarded(busy_, Reporter(), f); }

void frmXmTjTable::SetCommandsEnabled(bool on) { statswnd::SetTableCommandsEnabled(toolbar_, on); }

void frmXmTjTable::InitGrdXMTJ() {
  const project::XmTjCond& c = table_.cond;
  bmszfx::Layout l;
  const auto single = [&l](bmszfx::Column col) {
    l.cols << col;
    l.groups << bmszfx::Group{static_cast<int>(l.cols.size()) - 1, static_cast<int>(l.cols.size()) - 1, {}};
  };
  const QString nameCaption =
      c.dispXm ? QStringLiteral("项目分类及") + table_.nameCaption : QStringLiteral("项目分类");
  single({nameCaption, 2700, Qt::AlignLeft, bmszfx::ColKind::Text});
  // With the projects hidden the department and list columns have nothing to show.
  if (c.bmXm) single({QStringLiteral("部门"), c.dispXm ? 2000 : 0, Qt::AlignLeft, bmszfx::ColKind::Text});
  for (const XmZz::ListField& f : table_.fields) {
    bmszfx::Column col = ListColumn(f);
    if (!c.dispXm) col.twips = 0;
    single(col);
  }
  single({QStringLiteral("统计方式"), 900, Qt::AlignHCenter, bmszfx::ColKind::Text});
  textGroups_ = static_cast<int>(l.groups.size());
  const int total = static_cast<int>(l.cols.size());
  l.cols << bmszfx::Column{QStringLiteral("方向"), 500, Qt::AlignHCenter, bmszfx::ColKind::Text}
         << bmszfx::Column{QStringLiteral("金额"), 1500, Qt::AlignRight, bmszfx::ColKind::Money};
  l.groups << bmszfx::Group{total, total + 1, QStringLiteral("合计")};
  for (const project::XmTjAccount& a : table_.accounts) {
    const int first = static_cast<int>(l.cols.size());
    l.cols << bmszfx::Column{QStringLiteral("数量"),    1500, Qt::AlignRight,
                             bmszfx::ColKind::Quantity, true, false}
           << bmszfx::Column{QStringLiteral("外币"), 1500,  Qt::AlignRight,
                             bmszfx::ColKind::Money, false, true}
           << bmszfx::Column{QStringLiteral("金额"), 1500, Qt::AlignRight, bmszfx::ColKind::Money};
    l.groups << bmszfx::Group{first, first + 2, a.name + QLatin1Char('(') + a.code + QLatin1Char(')')};
  }
  layout_ = std::move(l);
  model_->SetLayout(&layout_);
  for (int i = 0; i < layout_.cols.size(); ++i) {
    grid_->setColumnHidden(i, layout_.cols[i].twips == 0);
    grid_->setColumnWidth(i, bmszfx::Pixels(layout_.cols[i].twips));
  }
  const int fixed = c.bmXm ? 2 : 1;
  frozen_->SetCount(fixed);
  header_->SetFrozen(fixed);
  header_->SetLayout(&layout_);
}

void frmXmTjTable::LoadXmTjTable() {
  if (!wizard_) return;
  Load(wizard_->Condition(), wizard_->DateText());
}

bool frmXmTjTable::Load(const project::XmTjCond& cond, const QString& dateText) {
  lblDate_->setText(dateText);
  incomplete_ = false;
  filtMode_ = 0;
  const auto say = [this](const QString& text) {
    lblMsg_->setText(text);
    lblMsg_->repaint();
  };
  lblMsg_->show();
  try {
    table_ = project::LoadXmTjTable(env_, cond, say);
  } catch (const std::exception& e) {
    // Nothing of a failed computation is shown: the window says so and
    // offers nothing to print.
    table_ = {};
    table_.cond = cond;
    incomplete_ = true;
    InitGrdXMTJ();
    FillGrid();
    SetCommandsEnabled(false);
    lblMsg_->setText(QStringLiteral("统计未完成，表中数据不完整"));
    Reporter().Error(kCaption, QStringLiteral("项目统计失败：") + QString::fromUtf8(e.what()));
    return false;
  }
  InitGrdXMTJ();
  FillGrid();
  SetCommandsEnabled(true);
  lblMsg_->clear();
  lblMsg_->hide();
  return true;
}

void frmXmTjTable::FillGrid() {
  const bool filtered = filtMode_ != 0;
  const int decimals = env_.Options().QuanDecDgt();
  std::vector<QStringList> rows;
  for (const project::XmTjRow* r : project::XmTjShown(table_, filtMode_))
    rows.push_back(project::XmTjRowTexts(table_, *r, filtered, decimals));
  model_->SetRows(std::move(rows), filtered);
  frozen_->SyncRows();
  ApplyDispMode(nowState_);
}

void frmXmTjTable::ApplyFilter(int mode) {
  if (mode == filtMode_) return;
  filtMode_ = mode;
  FillGrid();
}

void frmXmTjTable::Combo1_Click() {
  const int style = combo1_->currentIndex();
  if (style == nowState_) return;
  nowState_ = style;
  ApplyDispMode(style);
}

void frmXmTjTable::ApplyDispMode(int mode) {
  for (int c = 0; c < layout_.cols.size(); ++c) {
    const bmszfx::Column& col = layout_.cols[c];
    if (!col.quantity && !col.foreign) continue;
    const bool show = bmszfx::StyleShows(mode, col);
    grid_->setColumnHidden(c, !show);
    if (show) grid_->setColumnWidth(c, bmszfx::Pixels(1500));
  }
  header_->FitCaptions();
}

QString frmXmTjTable::MessageText() const { return lblMsg_->text(); }

void frmXmTjTable::rSetup() { mdlBmXmPrint::PrnSetup(env_, *ctl_, kKey); }
void frmXmTjTable::rPrint() { Print(mdlBmXmPrint::kPrint); }
void frmXmTjTable::rPreview() { Print(mdlBmXmPrint::kPreview); }

void frmXmTjTable::Print(int action) {
  mdlBmXmPrint::WindowTexts texts;
  texts.windowName = objectName();
  texts.With(QStringLiteral("lblHead"), lblHead_->text()).With(QStringLiteral("lblDate"), lblDate_->text());
  bmszfx::PrintGrid grid(*model_, layout_, *grid_, font());
  mdlBmXmPrint::PrintTarget target;
  target.ctl = ctl_.get();
  target.grid = &grid;
  target.header = header_;
  target.ui = printUi_;
  mdlBmXmPrint::PrintProcess(env_, kKey, texts, combo1_->currentText(), action, {}, target, 0,
                             QDate::currentDate());
}

void frmXmTjTable::rDataOut() {
  bmszfx::PrintGrid grid(*model_, layout_, *grid_, font());
  QList<int> kinds;
  for (const bmszfx::Column& c : layout_.cols) kinds << static_cast<int>(c.kind);
  // Value groups are numbered from 1 (合计 first); the header's groups
  // before it are the one-column text groups.
  const auto upper = [this](int group) { return header_->GroupText(textGroups_ + group - 1); };
  mdlBmXmPrint::DataOut(*ctl_, &grid, header_, mdlBmXmPrint::HeaderFields(grid, *header_, kinds, upper),
                        printUi_);
}

void frmXmTjTable::rFilt() {
  if (!filter_) {
    filter_ = new frmBmSzFilter([this] { return filtMode_; }, [this](int mode) { ApplyFilter(mode); },
                                Reporter(), this);
    filter_->setObjectName(QStringLiteral("frmXmTjFilter"));
  }
  filter_->exec();
}

void frmXmTjTable::rHelp() { Reporter().Info(kCaption, QStringLiteral("F1：项目统计表的帮助")); }

void frmXmTjTable::rExit() { ZwMain::CloseWindow(this); }

bool frmXmTjTable::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
    statswnd::ShowRightMenu(this);
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void frmXmTjTable::keyPressEvent(QKeyEvent* event) {
  if (!statswnd::HandleKey(event, env_, [this] { Command([this] { rPrint(); }); }))
    QWidget::keyPressEvent(event);
}
