// The department income and expense analysis window; see frmBmSzFx.h.
#include "dept/ui/frmBmSzFx.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include "bookframe/mdlBmXmDataOut.h"
#include "bookframe/mdlBmXmPrintStep.h"
#include "bookframe/ui/FormLayout.h"
#include "books/ui/FrozenColumns.h"
#include "dept/ui/StatsWindowParts.h"
#include "dept/ui/frmBmSzCon.h"
#include "dept/ui/frmBmSzFilter.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/WidgetReporter.h"
#include "outside/ui/ZwMainUi.h"
#include "printctl/TablePrintControl.h"

namespace {

const QString kCaption = QStringLiteral("提示信息");
const QString kKey = QStringLiteral("BmSZ");
const QStringList kTabs{QStringLiteral("全部"), QStringLiteral("收入科目"), QStringLiteral("费用科目")};

}  // namespace

frmBmSzFx::frmBmSzFx(LedgerEnv& env, QWidget* parent)
    : QWidget(parent), env_(env), ctl_(std::make_unique<TablePrintControl>()) {
  setObjectName(QStringLiteral("frmBmSzFx"));
  setWindowTitle(QStringLiteral("部门收支分析"));
  BuildUi();
}

frmBmSzFx::~frmBmSzFx() {
  delete filter_;
  // The wizard gives the function back as it goes.
  delete wizard_;
}

EngineReporter& frmBmSzFx::Reporter() {
  if (reporter_) return *reporter_;
  if (!ownReporter_) ownReporter_ = std::make_unique<WidgetReporter>(this);
  return *ownReporter_;
}

void frmBmSzFx::SetWizard(frmBmSzCon* wizard) {
  wizard_ = wizard;
  if (wizard_) wizard_->MeUsedFlag = -1;
}

void frmBmSzFx::BuildUi() {
  toolbar_ = statswnd::MakeToolbar(
      this, combo1_, [this](const char* slot) { Command([this, slot] { statswnd::Invoke(this, slot); }); });
  connect(combo1_, &QComboBox::currentIndexChanged, this, [this] { Combo1_Click(); });

  // The body carries the placements of the report windows' resize plan.
  body_ = new QWidget(this);
  body_->setObjectName(QStringLiteral("Body"));
  auto* picture3 = new QFrame(body_);
  picture3->setObjectName(QStringLiteral("Picture3"));
  lblHead_ = new QLabel(QStringLiteral("部门收支分析表"), picture3);
  lblHead_->setObjectName(QStringLiteral("lblHead"));
  QFont hf = lblHead_->font();
  hf.setPointSize(hf.pointSize() + 6);
  hf.setBold(true);
  lblHead_->setFont(hf);
  lblHead_->setAlignment(Qt::AlignCenter);
  lblDate_ = new QLabel(picture3);
  lblDate_->setObjectName(QStringLiteral("lblDate"));
  lblDate_->setAlignment(Qt::AlignCenter);

  tabs_ = new QTabWidget(body_);
  tabs_->setObjectName(QStringLiteral("SSTab1"));
  for (int t = 0; t < 3; ++t) {
    auto* page = new QWidget;
    auto* grid = new QTableView(page);
    grid->setObjectName(QStringLiteral("MsGrid1(%1)").arg(t));
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(std::max(18, env_.Fonts().RowHeight / 15));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->viewport()->installEventFilter(this);
    auto* model = new bmszfx::Model(this);
    grid->setModel(model);
    auto* header = new bmszfx::Header(grid, page);
    header->setObjectName(QStringLiteral("Header(%1)").arg(t));
    header->setFixedHeight(std::max(40, env_.Fonts().HeadHeight / 15));
    auto* stack = new QVBoxLayout(page);
    stack->setContentsMargins(2, 2, 2, 2);
    stack->setSpacing(0);
    stack->addWidget(header);
    stack->addWidget(grid, 1);
    // 科目编码 and 科目名称 stay in place while the figures scroll.
    auto* frozen = new books::FrozenColumns(grid);
    frozen->View()->verticalHeader()->setDefaultSectionSize(grid->verticalHeader()->defaultSectionSize());
    frozen->View()->viewport()->installEventFilter(this);
    frozen->SetCount(2);
    header->SetFrozen(2);
    grids_[static_cast<size_t>(t)] = grid;
    models_[static_cast<size_t>(t)] = model;
    headers_[static_cast<size_t>(t)] = header;
    tabs_->addTab(page, kTabs[t]);
  }
  picture3->setMinimumSize(1, 1);
  auto* picture2 = new QFrame(body_);
  picture2->setObjectName(QStringLiteral("Picture2"));
  lblMsg_ = new QLabel(QStringLiteral("正在调入项目统计表..."), picture2);
  lblMsg_->setObjectName(QStringLiteral("lblMsg"));
  picture2->installEventFilter(this);
  picture3->installEventFilter(this);

  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(0);
  v->addWidget(toolbar_);
  v->addWidget(body_, 1);
  body_->installEventFilter(this);
}

void frmBmSzFx::Command(const std::function<void()>& f) { statswnd::Guarded(busy_, Reporter(), f); }

void frmBmSzFx::SetCommandsEnabled(bool on) { statswnd::SetTableCommandsEnabled(toolbar_, on); }

void frmBmSzFx::InitFlexedGrd() {
  for (int t = 0; t < 3; ++t) {
    models_[static_cast<size_t>(t)]->SetLayout(&layout_);
    QTableView* g = grids_[static_cast<size_t>(t)];
    for (int c = 0; c < layout_.cols.size(); ++c) g->setColumnWidth(c, bmszfx::Pixels(layout_.cols[c].twips));
    headers_[static_cast<size_t>(t)]->SetLayout(&layout_);
  }
  // The style applied last is laid out again (金额式 after a fill).
  for (int t = 0; t < 3; ++t) ShowStyleCols(nowState_, t);
}

void frmBmSzFx::LoadBmSzFxTable() {
  if (!wizard_) return;
  Load(wizard_->Condition(), wizard_->DeptTexts(), wizard_->DateText());
}

bool frmBmSzFx::Load(const dept::IncomeCondition& cond, const QStringList& deptTexts,
                     const QString& dateText) {
  lblDate_->setText(dateText);
  bmNum_ = static_cast<int>(cond.depts.size());
  layout_ = bmszfx::MakeLayout(deptTexts);
  InitFlexedGrd();
  incomplete_ = false;
  noData_ = false;
  const auto say = [this](const QString& text) {
    lblMsg_->setText(text);
    lblMsg_->repaint();
  };
  try {
    analysis_ = dept::LoadBmSzFx(env_.Conn(), cond, say);
  } catch (const std::exception& e) {
    // Nothing of a failed analysis is shown: the window says so and offers
    // nothing to print.
    analysis_ = {};
    incomplete_ = true;
    FillGrids();
    SetCommandsEnabled(false);
    lblMsg_->setText(QStringLiteral("分析未完成，表中数据不完整"));
    Reporter().Error(kCaption, QStringLiteral("部门收支分析失败：") + QString::fromUtf8(e.what()));
    return false;
  }
  if (analysis_.noDepartment) {
    noData_ = true;
    SetCommandsEnabled(false);
    lblMsg_->clear();
    Reporter().Info(kCaption, QStringLiteral("没有发生!"));
    return false;
  }
  FillGrids();
  SetCommandsEnabled(true);
  lblMsg_->clear();
  return true;
}

void frmBmSzFx::FillGrids() {
  const bool filtered = filtMode_ != dept::kFilterNone;
  const int decimals = env_.Options().QuanDecDgt();
  for (int t = 0; t < 3; ++t) {
    lblMsg_->setText(QStringLiteral("正在格式化数据行(%1)").arg(kTabs[t]));
    std::vector<QStringList> rows;
    for (const dept::IncomeRow* r : dept::SelectRows(analysis_, static_cast<dept::IncomeTab>(t), filtMode_))
      rows.push_back(dept::RowTexts(*r, filtered, decimals));
    models_[static_cast<size_t>(t)]->SetRows(std::move(rows), filtered);
    headers_[static_cast<size_t>(t)]->update();
  }
}

void frmBmSzFx::ApplyFilter(int mode) {
  if (mode == filtMode_) return;
  filtMode_ = mode;
  FillGrids();
  lblMsg_->clear();
}

void frmBmSzFx::Combo1_Click() {
  const int style = combo1_->currentIndex();
  if (style == nowState_) return;
  nowState_ = style;
  for (int t = 0; t < 3; ++t) ShowStyleCols(style, t);
}

void frmBmSzFx::ShowStyleCols(int style, int tab) {
  QTableView* g = grids_[static_cast<size_t>(tab)];
  for (int c = 0; c < layout_.cols.size(); ++c) {
    const bmszfx::Column& col = layout_.cols[c];
    if (!col.quantity && !col.foreign) continue;
    const bool show = bmszfx::StyleShows(style, col);
    g->setColumnHidden(c, !show);
    if (show) g->setColumnWidth(c, bmszfx::Pixels(1500));
  }
  headers_[static_cast<size_t>(tab)]->FitCaptions();
}

QString frmBmSzFx::MessageText() const { return lblMsg_->text(); }

void frmBmSzFx::rSetup() { mdlBmXmPrint::PrnSetup(env_, *ctl_, kKey); }
void frmBmSzFx::rPrint() { Print(mdlBmXmPrint::kPrint); }
void frmBmSzFx::rPreview() { Print(mdlBmXmPrint::kPreview); }

void frmBmSzFx::Print(int action) {
  const int t = tabs_->currentIndex();
  if (t < 0 || t > 2) return;
  mdlBmXmPrint::WindowTexts texts;
  texts.windowName = objectName();
  texts.With(QStringLiteral("lblHead"), lblHead_->text()).With(QStringLiteral("lblDate"), lblDate_->text());
  bmszfx::PrintGrid grid(*models_[static_cast<size_t>(t)], layout_, *grids_[static_cast<size_t>(t)], font());
  mdlBmXmPrint::PrintTarget target;
  target.ctl = ctl_.get();
  target.grid = &grid;
  target.header = headers_[static_cast<size_t>(t)];
  target.ui = printUi_;
  mdlBmXmPrint::PrintProcess(env_, kKey, texts, combo1_->currentText(), action, {}, target, 0,
                             QDate::currentDate());
}

void frmBmSzFx::rDataOut() {
  const int t = kTabs.indexOf(tabs_->tabText(tabs_->currentIndex()));
  if (t < 0) return;
  bmszfx::PrintGrid grid(*models_[static_cast<size_t>(t)], layout_, *grids_[static_cast<size_t>(t)], font());
  bmszfx::Header& header = *headers_[static_cast<size_t>(t)];
  QList<int> kinds;
  for (const bmszfx::Column& c : layout_.cols) kinds << static_cast<int>(c.kind);
  // Value groups are numbered from 1; the header's groups 0 to 3 are the
  // four text columns.
  const auto upper = [&header](int group) { return header.GroupText(group + 3); };
  mdlBmXmPrint::DataOut(*ctl_, &grid, &header, mdlBmXmPrint::HeaderFields(grid, header, kinds, upper),
                        printUi_);
}

void frmBmSzFx::rFilt() {
  if (!filter_) filter_ = new frmBmSzFilter(*this, this);
  filter_->exec();
}

void frmBmSzFx::rHelp() { Reporter().Info(kCaption, QStringLiteral("F1：部门收支分析的帮助")); }

void frmBmSzFx::rExit() { ZwMain::CloseWindow(this); }

void frmBmSzFx::closeEvent(QCloseEvent* event) {
  if (wizard_) wizard_->hide();
  QWidget::closeEvent(event);
}

bool frmBmSzFx::eventFilter(QObject* watched, QEvent* event) {
  if (watched == body_ && event->type() == QEvent::Resize) {
    try {
      // The window's strips and tabs follow the report windows' plan; each
      // tab page stacks its header over its grid itself.
      mdlBmXm::ResizePlan plan = mdlBmXm::ResizeRptForm(QStringLiteral("BMSZ"));
      const auto inPage = [](const mdlBmXm::Placement& p) {
        return p.control.startsWith(QLatin1String("Header(")) ||
               p.control.startsWith(QLatin1String("MsGrid1("));
      };
      plan.always.removeIf(inPage);
      FormLayout::Apply(body_, plan);
    } catch (const std::exception& e) {
      lblMsg_->setText(QString::fromUtf8(e.what()));
    }
    for (bmszfx::Header* h : headers_) h->update();
  }
  if (event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::RightButton && watched != body_) {
    ShowRightMenu();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void frmBmSzFx::ShowRightMenu() {
  if (noData_) return;
  statswnd::ShowRightMenu(this);
}

void frmBmSzFx::keyPressEvent(QKeyEvent* event) {
  if (!statswnd::HandleKey(event, env_, [this] { Command([this] { rPrint(); }); }))
    QWidget::keyPressEvent(event);
}
