// The construction report windows' shared frame; see XmZjReport.h.
#include "project/ui/XmZjReport.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaObject>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

#include "bookframe/mdlBmXmDataOut.h"
#include "bookframe/mdlBmXmPrintStep.h"
#include "bookframe/ui/ReVivoPrintGrid.h"
#include "bookframe/ui/rMenu.h"
#include "books/ui/BookOpeners.h"
#include "books/ui/KeyedStatsParts.h"
#include "outside/EngineReporter.h"
#include "outside/ui/PubMod1Windows.h"
#include "outside/ui/ReVivo.h"
#include "outside/ui/ZwMainUi.h"
#include "printctl/TablePrintControl.h"

namespace {
// Frames a report window and runs its work on the window's own thread, with flags keeping it
// consistent. Toolbar actions go through Command under busy_; Run sets busy_ and loading_ while
// its callback fills the grid and calls Progress, which lets events in so that the stop button can
// set stop_. The outcome of Run settles incomplete_, and printing and data output test that flag
// before they read the grid.
const QString kCaption = QStringLiteral("提示信息");
}

namespace xmzj {
void SayRefusal(EngineReporter& reporter, const QString& refusal) {
  // The icon hangs on this exact text: if the wording changes where the refusal is made, it falls
  // through to the information box.
  if (refusal == QLatin1String("预置的项目大类不能查询！"))
    reporter.Error(kCaption, refusal);
  else
    reporter.Info(kCaption, refusal);
}
}  // namespace xmzj

XmZjReport::XmZjReport(LedgerEnv& env, const QString& title, const QString& key, const QString& unit,
                       const QString& message, int lastRepeat, QWidget* parent)
    : QWidget(parent),
      env_(env),
      key_(key),
      lastRepeat_(lastRepeat),
      ctl_(std::make_unique<TablePrintControl>()) {
  setWindowTitle(title);
  // An accepted close deletes the window. That is why closeEvent refuses while loading_ is set:
  // Run and its callback are then still on the stack and go on using the members.
  setAttribute(Qt::WA_DeleteOnClose);
  PubMod1::SetFormIcon(this);
  auto* toolbar = new QToolBar(this);
  toolbar->setObjectName(QStringLiteral("Toolbar1"));
  toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  struct Tool {
    const char* key;
    const char* slot;
  };
  // An entry without a slot name becomes a separator. The other names are looked up through the
  // meta-object when the action fires, so each must be spelled like a declared slot; the compiler
  // does not check them. "rSearch" reaches the derived window's override.
  for (const Tool& t : {Tool{"设置", "rSetup"}, Tool{"打印", "rPrint"}, Tool{"预览", "rPreview"},
                        Tool{"输出", "rDataOut"}, Tool{"", nullptr}, Tool{"查询", "rSearch"},
                        Tool{"", nullptr}, Tool{"帮助", "rHelp"}, Tool{"退出", "rExit"}}) {
    if (!t.slot) {
      toolbar->addSeparator();
      continue;
    }
    QAction* a = toolbar->addAction(QString::fromUtf8(t.key));
    a->setObjectName(QString::fromUtf8(t.key));
    // The loop variable is gone when the action fires, so the lambda copies the pointer, which
    // refers to a string literal and stays valid.
    const char* slot = t.slot;
    connect(a, &QAction::triggered, this,
            [this, slot] { Command([this, slot] { QMetaObject::invokeMethod(this, slot); }); });
  }
  auto* style = new QComboBox(this);
  style->setObjectName(QStringLiteral("cboStyle"));
  style->addItem(QStringLiteral("金额式"));
  toolbar->addWidget(style);

  lblHead_ = new QLabel(title, this);
  lblHead_->setObjectName(QStringLiteral("lblHead"));
  QFont hf = lblHead_->font();
  hf.setPointSize(hf.pointSize() + 6);
  hf.setBold(true);
  lblHead_->setFont(hf);
  lblHead_->setAlignment(Qt::AlignCenter);
  lblDate_ = new QLabel(this);
  lblDate_->setObjectName(QStringLiteral("lblDate"));
  lblDW_ = new QLabel(unit, this);
  lblDW_->setObjectName(QStringLiteral("lblDW"));
  auto* band = new QHBoxLayout;
  // The window has no margins of its own: the band keeps its texts off
  // the frame's edges.
  band->setContentsMargins(6, 0, 6, 0);
  band->addWidget(lblDate_);
  band->addStretch(1);
  band->addWidget(lblDW_);
  lblMsg_ = new QLabel(message, this);
  lblMsg_->setObjectName(QStringLiteral("lblMsg"));
  cmdStop_ = new QPushButton(QStringLiteral("停止处理"), this);
  cmdStop_->setObjectName(QStringLiteral("cmdStop"));
  // The click only leaves a mark. The run ends when its callback next calls Progress and acts on
  // the true it gets back.
  connect(cmdStop_, &QPushButton::clicked, this, [this] { stop_ = true; });
  auto* msg = new QHBoxLayout;
  msg->addWidget(lblMsg_, 1);
  msg->addWidget(cmdStop_);
  lblMsg_->hide();
  cmdStop_->hide();

  grid_ = new ReVivo(this);
  grid_->setObjectName(QStringLiteral("ReVivo1"));
  connect(grid_, &ReVivo::rightClicked, this, [this](int, int, const QPoint&) {
    rMenu::ShowRightMenu({QStringLiteral("setup"), QStringLiteral("print"), QStringLiteral("preview"),
                          QStringLiteral("dataout"), QStringLiteral("se1"), QStringLiteral("search"),
                          QStringLiteral("se9"), QStringLiteral("help")},
                         {}, this);
  });
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  v->addWidget(toolbar);
  v->addWidget(lblHead_);
  v->addLayout(band);
  v->addLayout(msg);
  v->addWidget(grid_, 1);
  resize(1000, 620);
}

// The function id is released when the window is destroyed, so a close that was refused keeps it
// held.
XmZjReport::~XmZjReport() { books::ReleaseTask(funcId_); }

void XmZjReport::Command(const std::function<void()>& f) { statswnd::Guarded(busy_, Reporter(), f); }

QString XmZjReport::MessageText() const { return lblMsg_->text(); }

// repaint draws the text at once instead of waiting for the event loop. stop_ is read after
// processEvents so that a click delivered by this very call already counts.
bool XmZjReport::Progress(const QString& text) {
  lblMsg_->setText(text);
  lblMsg_->repaint();
  QApplication::processEvents();
  return stop_;
}

// An empty answer from `compute` means the grid is filled; other text is the reason it is not.
// Only a thrown failure also brings up an error box, while a stop or an answered reason appears
// just in the message line, which stays visible because only success hides it.
bool XmZjReport::Run(const std::function<QString()>& compute, const QString& failHead) {
  // The toolbar waits and the window stays while the run lets events in.
  const bool wasBusy = busy_;
  busy_ = loading_ = true;
  stop_ = incomplete_ = false;
  lblMsg_->show();
  cmdStop_->show();
  QString failure;
  bool failed = false;
  try {
    failure = compute();
  } catch (const std::exception& e) {
    failure = QString::fromUtf8(e.what());
    failed = true;
  }
  cmdStop_->hide();
  stop_ = false;
  // Restored, not cleared: if Run was started inside a command that had already set busy_, the
  // toolbar must stay blocked until that command ends too.
  busy_ = wasBusy;
  loading_ = false;
  if (failure.isEmpty()) {
    lblMsg_->hide();
    // The reports' rows are few: every text shows whole (dates, codes,
    // headings), the widths asked for kept for printing.
    QList<int> all;
    for (int c = 0; c < grid_->Cols(); ++c) all << c;
    grid_->FitColumnTexts(all);
    return true;
  }
  // Nothing of a failed or stopped run is shown as a result.
  grid_->ClearToHeadings(grid_->FixedCols());
  incomplete_ = true;
  lblMsg_->setText(failHead + failure);
  if (failed) Reporter().Error(kCaption, failure);
  return false;
}

void XmZjReport::closeEvent(QCloseEvent* event) {
  if (loading_) {
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
}

void XmZjReport::rSetup() { mdlBmXmPrint::PrnSetup(env_, *ctl_, key_); }
void XmZjReport::rPrint() { Print(mdlBmXmPrint::kPrint); }
void XmZjReport::rPreview() { Print(mdlBmXmPrint::kPreview); }

// Does nothing after a failed or stopped run, or when the grid has headings only. `printed` is a
// local wrapper round the grid, so target.grid is valid only until this method returns.
void XmZjReport::Print(int action) {
  if (incomplete_ || !grid_->HasDataRows()) return;
  mdlBmXmPrint::WindowTexts texts;
  texts.windowName = objectName();
  texts.With(QStringLiteral("lblHead"), lblHead_->text())
      .With(QStringLiteral("lblDate"), lblDate_->text())
      .With(QStringLiteral("lblDW"), lblDW_->text());
  ReVivoPrintGrid printed(*grid_);
  mdlBmXmPrint::PrintTarget target;
  target.ctl = ctl_.get();
  target.grid = &printed;
  target.ui = printUi_;
  mdlBmXmPrint::PrintArgs args;
  args.lastRepeat = lastRepeat_;
  // The reports exist only in the special edition, whose titles carry the unit.
  mdlBmXmPrint::PrintProcess(env_, key_, texts, {}, action, args, target, 1, QDate::currentDate());
}

void XmZjReport::rDataOut() {
  if (incomplete_ || !grid_->HasDataRows()) return;
  ReVivoPrintGrid printed(*grid_);
  QList<int> types;
  // The list is ordered by printed column, but OutType expects a grid column, so GridCol
  // translates each position. Without it the types would slip wherever the two numberings differ.
  for (int c = 0; c < printed.Cols(); ++c) types << OutType(printed.GridCol(c));
  mdlBmXmPrint::DataOut(*ctl_, &printed, nullptr, mdlBmXmPrint::GridFields(printed, types, true), printUi_);
}

void XmZjReport::rHelp() {
  Reporter().Info(kCaption, QStringLiteral("F1：") + windowTitle() + QStringLiteral("的帮助"));
}

void XmZjReport::rExit() { ZwMain::CloseWindow(this); }
