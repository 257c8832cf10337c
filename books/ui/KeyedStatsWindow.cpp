// The frame of the statistics windows; see KeyedStatsWindow.h.
#include "books/ui/KeyedStatsWindow.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QTableView>
#include <QToolBar>

#include "bookframe/LedgerWindows.h"
#include "bookframe/mdlBmXmDataOut.h"
#include "bookframe/mdlBmXmLaunch.h"
#include "bookframe/mdlBmXmPrintStep.h"
#include "bookframe/mdlBmXmResize.h"
#include "bookframe/ui/FormLayout.h"
#include "books/ui/FrozenColumns.h"
#include "books/ui/KeyedStatsFilter.h"
#include "books/ui/KeyedStatsParts.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/ZwMainUi.h"
#include "printctl/TablePrintControl.h"

namespace books {

namespace {
// Holds what the statistics windows have in common: grids under painted headers, one column layout
// for all of them, the toolbar, the filter, printing and data output. The labels, grids and body
// are made first, then SetGridLayout gives every grid its columns, and FillGrids puts in the rows.
// Toolbar commands and Ctrl+P pass through Command, which drops one while another runs. The style
// combo only hides and shows columns, whereas a new filter fills the rows again.
const QString kCaption = QStringLiteral("提示信息");
}  // namespace

KeyedStatsWindow::KeyedStatsWindow(LedgerEnv& env, Description description, QWidget* parent)
    : QWidget(parent), env_(env), desc_(std::move(description)), ctl_(std::make_unique<TablePrintControl>()) {
  setObjectName(desc_.name);
  setWindowTitle(desc_.title);
  // A click travels from the toolbar through Command to Invoke, which calls the slot on this
  // window by name.
  toolbar_ = statswnd::MakeToolbar(
      this, combo1_, [this](const char* slot) { Command([this, slot] { statswnd::Invoke(this, slot); }); });
  // Connected after MakeToolbar has filled the combo, so adding the first item does not call
  // Combo1_Click while the window is still being built.
  connect(combo1_, &QComboBox::currentIndexChanged, this, [this] { Combo1_Click(); });
}

KeyedStatsWindow::~KeyedStatsWindow() {
  // The filter dialog calls back into this window, so it goes while the window's members still
  // exist. Deleting it early is fine for Qt, as a deleted child leaves its parent's list.
  delete filter_;
  // The wizard gives the function back as it goes.
  delete wizard_;
}

void KeyedStatsWindow::MakeHeadLabels(QWidget* parent) {
  lblHead_ = new QLabel(desc_.head, parent);
  lblHead_->setObjectName(QStringLiteral("lblHead"));
  QFont hf = lblHead_->font();
  hf.setPointSize(hf.pointSize() + 6);
  hf.setBold(true);
  lblHead_->setFont(hf);
  lblHead_->setAlignment(Qt::AlignCenter);
  // The text stays empty here; Print reads both head labels when it runs, so whatever they show
  // then is printed.
  lblDate_ = new QLabel(parent);
  lblDate_->setObjectName(QStringLiteral("lblDate"));
  lblDate_->setAlignment(Qt::AlignCenter);
}

void KeyedStatsWindow::MakeMessageLabel(QWidget* parent) {
  lblMsg_ = new QLabel(QStringLiteral("正在调入项目统计表..."), parent);
  lblMsg_->setObjectName(QStringLiteral("lblMsg"));
}

KeyedStatsWindow::Grid& KeyedStatsWindow::AddGrid(QWidget* parent, const QString& viewName,
                                                  const QString& headerName) {
  Grid g;
  g.view = new QTableView(parent);
  g.view->setObjectName(viewName);
  // Only hidden: its section sizes remain the column widths that bmszfx::Header follows.
  g.view->horizontalHeader()->hide();
  g.view->verticalHeader()->hide();
  // Twips to pixels by whole division, at least 18: a RowHeight of 300 gives 20, one of 240 would
  // give 16 and becomes 18.
  g.view->verticalHeader()->setDefaultSectionSize(std::max(18, env_.Fonts().RowHeight / 15));
  g.view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g.view->setSelectionMode(QAbstractItemView::SingleSelection);
  // Mouse events go to the viewport rather than the view, so the right click has to be caught
  // there.
  g.view->viewport()->installEventFilter(this);
  g.model = new bmszfx::Model(this);
  g.view->setModel(g.model);
  g.header = new bmszfx::Header(g.view, parent);
  g.header->setObjectName(headerName);
  g.header->setFixedHeight(std::max(40, env_.Fonts().HeadHeight / 15));
  g.frozen = new FrozenColumns(g.view);
  // The frozen columns are a view of their own and need the same row height, or their rows would
  // not line up with the grid's.
  g.frozen->View()->verticalHeader()->setDefaultSectionSize(g.view->verticalHeader()->defaultSectionSize());
  // Without this a right click on the frozen columns would not reach eventFilter.
  g.frozen->View()->viewport()->installEventFilter(this);
  grids_.push_back(g);
  return grids_.back();
}

void KeyedStatsWindow::SetBody(QWidget* body) {
  body_ = body;
  body_->installEventFilter(this);
}

void KeyedStatsWindow::SetGridLayout(bmszfx::Layout layout, int frozen) {
  // Kept in the member because the models and headers hold its address; a later layout is moved
  // into the same place, so those pointers stay valid.
  layout_ = std::move(layout);
  for (Grid& g : grids_) {
    // The model comes first, since the view has no columns to hide or size until it reports them.
    g.model->SetLayout(&layout_);
    for (int c = 0; c < layout_.cols.size(); ++c) {
      g.view->setColumnHidden(c, layout_.cols[c].twips == 0);
      g.view->setColumnWidth(c, bmszfx::Pixels(layout_.cols[c].twips));
    }
    // A negative count leaves the frozen columns as they are.
    if (frozen >= 0) {
      g.frozen->SetCount(frozen);
      g.header->SetFrozen(frozen);
    }
    // Comes last because it widens columns to their captions and so needs the widths set above.
    g.header->SetLayout(&layout_);
  }
}

std::function<void(const QString&)> KeyedStatsWindow::Sayer() {
  return [this](const QString& text) {
    lblMsg_->setText(text);
    // repaint() draws at once; setText alone would wait for the event loop, which a running
    // computation does not return to.
    lblMsg_->repaint();
  };
}

void KeyedStatsWindow::ShowFailure(const QString& incompleteText, const QString& errorText) {
  // Set before FillGrids, so the refill already runs with the flag up. The error is reported last,
  // when grids, commands and label show the failed state.
  incomplete_ = true;
  FillGrids();
  SetCommandsEnabled(false);
  lblMsg_->setText(incompleteText);
  Reporter().Error(kCaption, errorText);
}

void KeyedStatsWindow::Command(const std::function<void()>& f) { statswnd::Guarded(busy_, Reporter(), f); }

void KeyedStatsWindow::SetCommandsEnabled(bool on) { statswnd::SetTableCommandsEnabled(toolbar_, on); }

void KeyedStatsWindow::ApplyFilter(int mode) {
  if (mode == filtMode_) return;
  filtMode_ = mode;
  FillGrids();
}

void KeyedStatsWindow::Combo1_Click() {
  const int style = combo1_->currentIndex();
  if (style == nowState_) return;
  nowState_ = style;
  // Every grid follows the style, not just the current one, so changing tabs needs no further
  // work.
  for (int g = 0; g < static_cast<int>(grids_.size()); ++g) ShowStyleCols(style, g);
}

void KeyedStatsWindow::ShowStyleCols(int style, int grid) {
  const Grid& g = grids_[static_cast<size_t>(grid)];
  for (int c = 0; c < layout_.cols.size(); ++c) {
    const bmszfx::Column& col = layout_.cols[c];
    // Text columns and 金额 do not depend on the style and keep their widths.
    if (!col.quantity && !col.foreign) continue;
    const bool show = bmszfx::StyleShows(style, col);
    g.view->setColumnHidden(c, !show);
    // Back to 100 pixels first, because FitCaptions only widens. It then fits each group caption
    // over the columns still shown: style 2 leaves 数量 and 金额.
    if (show) g.view->setColumnWidth(c, bmszfx::Pixels(1500));
  }
  g.header->FitCaptions();
}

QString KeyedStatsWindow::MessageText() const { return lblMsg_->text(); }

void KeyedStatsWindow::rSetup() { mdlBmXmPrint::PrnSetup(env_, *ctl_, desc_.printKey); }
void KeyedStatsWindow::rPrint() { Print(mdlBmXmPrint::kPrint); }
void KeyedStatsWindow::rPreview() { Print(mdlBmXmPrint::kPreview); }

void KeyedStatsWindow::Print(int action) {
  const int t = CurrentGrid();
  // With no current grid the command does nothing.
  if (t < 0 || t >= static_cast<int>(grids_.size())) return;
  const Grid& g = grids_[static_cast<size_t>(t)];
  mdlBmXmPrint::WindowTexts texts;
  texts.windowName = objectName();
  texts.With(QStringLiteral("lblHead"), lblHead_->text()).With(QStringLiteral("lblDate"), lblDate_->text());
  // This holds references to the model, layout and view and is itself passed by address, so it
  // must live until PrintProcess returns.
  bmszfx::PrintGrid grid(*g.model, layout_, *g.view, font());
  mdlBmXmPrint::PrintTarget target;
  // The same control that rSetup passes to the page setup.
  target.ctl = ctl_.get();
  target.grid = &grid;
  target.header = g.header;
  target.ui = printUi_;
  mdlBmXmPrint::PrintProcess(env_, desc_.printKey, texts, combo1_->currentText(), action, {}, target, 0,
                             QDate::currentDate());
}

void KeyedStatsWindow::rDataOut() {
  const int t = CurrentGrid();
  if (t < 0 || t >= static_cast<int>(grids_.size())) return;
  const Grid& g = grids_[static_cast<size_t>(t)];
  bmszfx::PrintGrid grid(*g.model, layout_, *g.view, font());
  bmszfx::Header& header = *g.header;
  QList<int> kinds;
  for (const bmszfx::Column& c : layout_.cols) kinds << static_cast<int>(c.kind);
  // Value groups are numbered from 1 (合计 first); the header's groups
  // before it are the one-column text groups.
  int textGroups = 0;
  while (textGroups < layout_.groups.size() && layout_.groups[textGroups].text.isEmpty()) ++textGroups;
  // With two text groups, value group 1 reads header group 2 + 1 - 1 = 2, the first one with a
  // caption.
  const auto upper = [&header, textGroups](int group) { return header.GroupText(textGroups + group - 1); };
  mdlBmXmPrint::DataOut(*ctl_, &grid, &header, mdlBmXmPrint::HeaderFields(grid, header, kinds, upper),
                        printUi_);
}

void KeyedStatsWindow::rFilt() {
  if (!filter_) {
    // Made at the first use and then kept, which is what preserves the last choice between
    // openings.
    filter_ = new frmBmSzFilter(*this, this);
    if (!desc_.filterName.isEmpty()) filter_->setObjectName(desc_.filterName);
  }
  filter_->exec();
}

void KeyedStatsWindow::rHelp() { Reporter().Info(kCaption, desc_.help); }

void KeyedStatsWindow::rExit() { ZwMain::CloseWindow(this); }

void KeyedStatsWindow::closeEvent(QCloseEvent* event) {
  // Only hidden here; the wizard stays owned by the window until the destructor deletes it.
  if (wizard_) wizard_->hide();
  QWidget::closeEvent(event);
}

bool KeyedStatsWindow::eventFilter(QObject* watched, QEvent* event) {
  if (body_ && watched == body_ && event->type() == QEvent::Resize) {
    try {
      // The window's strips and tabs follow the report windows' plan; each
      // page stacks its header over its grid itself.
      mdlBmXm::ResizePlan plan = mdlBmXm::ResizeRptForm(desc_.resizeForm);
      QStringList inPage;
      for (const Grid& g : grids_) inPage << g.view->objectName() << g.header->objectName();
      // The plan may name the grids and headers too; their entries are dropped, or it would move
      // them out of their page's own arrangement.
      plan.always.removeIf([&inPage](const mdlBmXm::Placement& p) { return inPage.contains(p.control); });
      FormLayout::Apply(body_, plan);
    } catch (const std::exception& e) {
      // Caught inside the event handler, as Qt does not support exceptions passing through its
      // event delivery; the text goes to the message line.
      lblMsg_->setText(QString::fromUtf8(e.what()));
    }
    // The header computes its columns from where the grid stands, so it is repainted after the
    // body has been laid out anew.
    for (const Grid& g : grids_) g.header->update();
  }
  // Meant for the viewports of the grids and their frozen columns; releases on the body pass on.
  // Answering true keeps the view from seeing this release.
  if (event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::RightButton && watched != body_) {
    ShowRightMenu();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void KeyedStatsWindow::ShowRightMenu() {
  // Without data there is nothing for the menu's commands to work on.
  if (noData_) return;
  statswnd::ShowRightMenu(this);
}

void KeyedStatsWindow::keyPressEvent(QKeyEvent* event) {
  // Printing by key goes through Command like the toolbar button, so Ctrl+P during a running
  // command is ignored. Keys HandleKey does not take go to QWidget.
  if (!statswnd::HandleKey(event, env_, [this] { Command([this] { rPrint(); }); }))
    QWidget::keyPressEvent(event);
}

void RegisterStatsLauncher(const QString& bar, std::function<LedgerEnv*()> env,
                           std::function<void(LedgerEnv&, const QString& funcId, QWidget* owner)> open) {
  const mdlBmXm::Launcher* launcher = mdlBmXm::LauncherOf(bar);
  // A bar without a launcher registers nothing.
  if (!launcher) return;
  // env and open are captured by value, since the registered function is called after this one has
  // returned.
  LedgerWindows::Register(launcher->Name(), [env, open](const QVariantMap& args, QObject* owner) {
    // The environment is asked for at each opening, not at registration; while it is null nothing
    // opens. An owner that is not a widget reaches open as null.
    if (LedgerEnv* e = env())
      open(*e, args.value(QStringLiteral("funcId")).toString(), qobject_cast<QWidget*>(owner));
  });
}

}  // namespace books
