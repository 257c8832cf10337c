// The reconciliation window; see frmSSPH.h.
#include "periodend/ui/frmSSPH.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/ui/ZwMainUi.h"
#include "periodend/MonthEnd.h"
#include "posting/ui/frmDZErrMsg.h"
#include "posting/Recon.h"
#include "posting/ui/frmSSPHb.h"

namespace {

// Shows the twelve months in a grid and reconciles the marked ones with the ticked checks. The
// constructor builds the widgets, fills the grid from GL_mend and sets the buttons to match.
// ToggleMark and the check boxes lead to updateCompare, which decides whether a run may start.
// RunDz then takes the marked months in order, calls the ticked checks on one Recon object, and
// puts each finished month's outcome in the grid and through MonthEnd::RecordCheck. Events are
// handled during a run, so running_ and the disabled widgets keep marks and ticks fixed until it
// ends.
const QColor kEarly(192, 255, 192);

// Ties a check box to the Recon method it starts. The constructor and RunDz index kChecks and
// checks_ with the same number, so the order of the entries matters: 2 and 3 must stay the
// customer and supplier checks, which the options can switch off.
struct CheckDef {
  const char* name;
  const char* caption;
  int (mduDUIZ::Recon::*entry)(int, bool);
};
const CheckDef kChecks[] = {{"chkZZ_MX", "总账与明细账", &mduDUIZ::Recon::CheckZzMx},
                            {"chkZZ_BM", "总账与部门账", &mduDUIZ::Recon::CheckBm},
                            {"chkZZ_DW", "总账与客户往来账", &mduDUIZ::Recon::CheckCus},
                            {"chkZZ_DW1", "总账与供应商往来账", &mduDUIZ::Recon::CheckVen},
                            {"chkZZ_GR", "总账与个人往来账", &mduDUIZ::Recon::CheckGr},
                            {"chkZZ_XM", "总账与项目账", &mduDUIZ::Recon::CheckXm}};

// The flags leave out Qt::ItemIsEditable, so a cell can be selected but not typed into; marks
// change through ToggleMark, which keeps marked_ in step.
QTableWidgetItem* Cell(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setTextAlignment(Qt::AlignCenter);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  return item;
}

// A menu item of the main window, found by its name.
QAction* MainMenuItem(const QString& name) {
  // findChild searches the whole tree below each top-level window, and the first match wins, so
  // the name has to be unique among the open windows.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (QAction* a = w->findChild<QAction*>(name)) return a;
  return nullptr;
}

}  // namespace

// reporter_ starts with no label because lblMsg_ does not exist yet; SetLabel hands it over once
// the label is made.
frmSSPH::frmSSPH(LedgerEnv& env, QWidget* parent) : QDialog(parent), env_(env), reporter_(this, nullptr) {
  setWindowTitle(QStringLiteral("对账"));
  setObjectName(QStringLiteral("frmSSPH"));
  toolbar_ = new QToolBar(this);
  const struct {
    const char* key;
    const char* text;
  } buttons[] = {{"compare", "对账"}, {"select", "选择对账期间"}, {"display", "显示对账错误"},
                 {"balance", "试算平衡"}, {"help", "帮助"},       {"exit", "退出"}};
  // The object names are the keys that Button() searches for, so this loop has to run before the
  // connects below. A key that is not in this table makes Button() return null.
  for (const auto& b : buttons) {
    QAction* a = toolbar_->addAction(QString::fromUtf8(b.text));
    a->setObjectName(QString::fromLatin1(b.key));
    a->setToolTip(QString::fromUtf8(b.text));
  }
  connect(Button(QStringLiteral("compare")), &QAction::triggered, this, [this] {
    // The stop button is visible just for the length of RunDz, which returns here after the last
    // month or a stop.
    stop_->show();
    const int n = RunDz();
    stop_->hide();
    Button(QStringLiteral("display"))->setEnabled(n != 0);
  });
  connect(Button(QStringLiteral("select")), &QAction::triggered, this, [this] {
    // With no current row, currentRow() is -1 and the month becomes 0, which ToggleMark refuses.
    ToggleMark(grid_->currentRow() + 1);
    lblMsg_->clear();
  });
  connect(Button(QStringLiteral("display")), &QAction::triggered, this, &frmSSPH::showErrors);
  connect(Button(QStringLiteral("balance")), &QAction::triggered, this, [this] {
    const int month = grid_->currentRow() + 1;
    if (month >= 1 && month <= 12) frmSSPHb::ShowTrialBalance(env_, month, this);
  });
  connect(Button(QStringLiteral("help")), &QAction::triggered, this,
          [this] { ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("对账：选择月份与核对内容后按[对账]。"), ZwMain::kCaptionInfo, this); });
  connect(Button(QStringLiteral("exit")), &QAction::triggered, this, &QDialog::close);

  grid_ = new QTableWidget(12, 5, this);
  grid_->setHorizontalHeaderLabels({QStringLiteral("月份"), QStringLiteral("对账日期"), QStringLiteral("对账结果"),
                                    QStringLiteral("是否结账"), QStringLiteral("是否对账")});
  const int widths[] = {64, 86, 72, 64, 64};
  for (int c = 0; c < 5; ++c) grid_->setColumnWidth(c, widths[c]);
  grid_->verticalHeader()->hide();
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  connect(grid_, &QTableWidget::cellDoubleClicked, this, [this](int row, int col) {
    if (col == 4) ToggleMark(row + 1);
  });

  frame_ = new QGroupBox(QStringLiteral("选择核对内容"), this);
  auto* boxes = new QVBoxLayout(frame_);
  for (int i = 0; i < 6; ++i) {
    auto* c = new QCheckBox(QString::fromUtf8(kChecks[i].caption), frame_);
    c->setObjectName(QString::fromLatin1(kChecks[i].name));
    c->setChecked(true);
    boxes->addWidget(c);
    // clicked is sent for the user's clicks and not for setChecked, so the changes made below do
    // not reach updateCompare; the constructor calls it itself at the end.
    connect(c, &QCheckBox::clicked, this, &frmSSPH::updateCompare);
    checks_[static_cast<std::size_t>(i)] = c;
  }
  // Partner accounts kept outside the ledger are reconciled there.
  for (int i : {2, 3}) {
    const bool kept = i == 2 ? env_.Options().CtlStlCust() : env_.Options().CtlStlProvid();
    checks_[static_cast<std::size_t>(i)]->setChecked(kept);
    checks_[static_cast<std::size_t>(i)]->setEnabled(kept);
  }
  progress_ = new QProgressBar(this);
  progress_->setRange(0, 12);
  progress_->hide();
  lblMsg_ = new QLabel(this);
  label1_ = new QLabel(this);
  reporter_.SetLabel(lblMsg_);
  stop_ = new QPushButton(QStringLiteral("停止"), this);
  stop_->hide();
  // stop_ lies outside toolbar_ and frame_, so it still takes clicks while RunDz has those
  // disabled. The click just files a request; RunDz leaves its loops when recon.Stopped() reports
  // it.
  connect(stop_, &QPushButton::clicked, this, [this] { reporter_.RequestStop(); });

  auto* body = new QGridLayout;
  body->addWidget(grid_, 0, 0);
  body->addWidget(frame_, 0, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(toolbar_);
  layout->addLayout(body, 1);
  layout->addWidget(progress_);
  layout->addWidget(lblMsg_);
  layout->addWidget(label1_);
  layout->addWidget(stop_, 0, Qt::AlignRight);
  resize(620, 400);

  fillMonths();
  try {
    // Differences that are already on record can be listed before any run in this window.
    Button(QStringLiteral("display"))->setEnabled(mduDUIZ::Recon(env_, reporter_).HasErrors());
  } catch (const DbError& e) {
    Log::Failure(glPosting, e);
    Button(QStringLiteral("display"))->setEnabled(false);
  }
  updateCompare();
}

QAction* frmSSPH::Button(const QString& key) const { return toolbar_->findChild<QAction*>(key); }

void frmSSPH::fillMonths() {
  const StartDateInfo& start = env_.StartDate();
  // In the year the ledger was started, the months before the start period cannot be marked. With
  // StartPeriod 4 in the login year, months 1 to 3 are coloured and month 4 is the first
  // selectable one; in another year, or with a period of 0, it is month 1.
  firstSelectable_ = start.StartYear == env_.LoginDate().Year && start.StartPeriod > 0 ? start.StartPeriod : 1;
  QList<QVariant> dates(12), results(12);
  try {
    auto rs = env_.Conn().OpenRecordset(QStringLiteral("SELECT iperiod, dpri_check, bpri_check FROM GL_mend"));
    for (; !rs->Eof(); rs->MoveNext()) {
      const int p = static_cast<int>(rs->Int(QStringLiteral("iperiod")));
      // The period becomes a list index, so a row outside 1 to 12 has to be skipped.
      if (p < 1 || p > 12) continue;
      dates[p - 1] = rs->Fields(QStringLiteral("dpri_check"));
      results[p - 1] = rs->Fields(QStringLiteral("bpri_check"));
    }
    MonthEnd::Refresh(env_);
  } catch (const DbError& e) {
    Log::Failure(glPosting, e);
    ZwMain::MsgBox(QMessageBox::Critical, e.Text(), ZwMain::kCaptionInfo, this);
  }
  // The rows are built even after a database error, with whatever was read before it, because
  // ToggleMark and RunDz use grid_->item() without a null test.
  for (int m = 1; m <= 12; ++m) {
    const int r = m - 1;
    const bool early = m < firstSelectable_;
    const QDate d = dates[r].toDate();
    const QString date = early || dates[r].isNull() ? QString() : d.toString(QStringLiteral("yyyy.MM.dd"));
    // The result depends on the date: a month without a date shows neither, so a missing result is
    // not shown as an error. With a date, zero means wrong and any other value correct.
    const QString result = date.isEmpty() ? QString() : (results[r].toInt() != 0 ? QStringLiteral("正确") : QStringLiteral("错误"));
    grid_->setItem(r, 0, Cell(env_.Periods().MonthText(r)));
    grid_->setItem(r, 1, Cell(date));
    grid_->setItem(r, 2, Cell(result));
    grid_->setItem(r, 3, Cell(env_.Periods().Closed(r) ? QStringLiteral("Y") : QString()));
    grid_->setItem(r, 4, Cell(QString()));
    if (early)
      for (int c = 1; c < 5; ++c) grid_->item(r, c)->setBackground(kEarly);
  }
  // Gives the select and balance buttons a current row from the start, which is month 1.
  grid_->setCurrentCell(0, 1);
}

void frmSSPH::ToggleMark(int month) {
  // firstSelectable_ is at least 1, so this also turns away month 0 and keeps the row index below
  // within the grid.
  if (running_ || month < firstSelectable_ || month > 12) return;
  QTableWidgetItem* mark = grid_->item(month - 1, 4);
  if (mark->text().trimmed().isEmpty()) {
    mark->setText(QStringLiteral("Y"));
    ++marked_;
  } else {
    // A cleared mark is a blank, not an empty string. The test above trims it, and RunDz looks for
    // exactly "Y", so both read it as unmarked.
    mark->setText(QStringLiteral(" "));
    --marked_;
  }
  updateCompare();
}

void frmSSPH::updateCompare() {
  bool any = false;
  for (QCheckBox* c : checks_) any = any || c->isChecked();
  // A run needs at least one tick and one mark. marked_ has to follow the "Y" cells exactly, or
  // the button would disagree with the months RunDz collects.
  Button(QStringLiteral("compare"))->setEnabled(any && marked_ > 0);
}

int frmSSPH::RunDz() {
  reporter_.Reset();
  QList<int> months;
  for (int m = 1; m <= 12; ++m)
    if (grid_->item(m - 1, 4)->text() == QStringLiteral("Y")) months << m;
  int ticked = 0;
  for (QCheckBox* c : checks_) ticked += c->isChecked() ? 1 : 0;
  // Besides sparing an empty run, this keeps both divisors of stepSize above zero.
  if (months.isEmpty() || ticked == 0) return 0;

  running_ = true;
  toolbar_->setEnabled(false);
  frame_->setEnabled(false);
  grid_->setEnabled(false);
  lblMsg_->setText(QStringLiteral("正在进行对账......"));
  progress_->setValue(0);
  progress_->show();
  // The bar's 12 units are shared among all the checks to be run. Three months with four ticks
  // give 12 / 3 / 4 = 1 unit a check; five months with six ticks give 0.4, and the bar shows the
  // whole part of the sum.
  const double stepSize = 12.0 / static_cast<double>(months.size()) / ticked;
  double done = 0;
  int result = 0;
  try {
    mduDUIZ::Recon recon(env_, reporter_, mduDUIZ::Caller::Window);
    recon.BeginRun();
    for (int m : months) {
      grid_->item(m - 1, 4)->setForeground(Qt::red);
      // Lets the red mark be painted and a click on the stop button arrive before the month's
      // checks begin.
      QCoreApplication::processEvents();
      int total = 0;
      // The stop is tested before each check, so a check that has begun returns before the loop
      // ends.
      for (int i = 0; i < 6 && !recon.Stopped(); ++i) {
        if (!checks_[static_cast<std::size_t>(i)]->isChecked()) continue;
        total += (recon.*kChecks[i].entry)(m, false);
        // The cap keeps rounding in the repeated additions from passing the end of the bar.
        done = std::min(12.0, done + stepSize);
        progress_->setValue(static_cast<int>(done));
      }
      grid_->item(m - 1, 4)->setForeground(Qt::black);
      // A stopped month keeps what it showed before.
      if (recon.Stopped()) break;
      // The date shown and recorded is the login date, not the computer's clock.
      const QDate today = env_.LoginDate().LoginDate;
      grid_->item(m - 1, 1)->setText(today.toString(QStringLiteral("yyyy.MM.dd")));
      grid_->item(m - 1, 2)->setText(total < 1 ? QStringLiteral("正确") : QStringLiteral("错误"));
      MonthEnd::RecordCheck(env_.Conn(), m, today, total <= 0);
      // Sums the months that were completed. Totals of 0, 2 and 5 return 7; a month that was
      // stopped left the loop above and adds nothing.
      if (total >= 1) result += total;
    }
  } catch (const DbError& e) {
    // The window comes back whatever failed, and says what.
    Log::Failure(glPosting, e);
    ZwMain::MsgBox(QMessageBox::Critical, QStringLiteral("对账失败：") + e.Text(), ZwMain::kCaptionInfo, this);
  }
  progress_->setValue(12);
  progress_->hide();
  lblMsg_->clear();
  label1_->clear();
  toolbar_->setEnabled(true);
  frame_->setEnabled(true);
  grid_->setEnabled(true);
  running_ = false;
  return result;
}

void frmSSPH::showErrors() {
  frmDZErrMsg list(env_, this);
  list.exec();
}

void frmSSPH::closeEvent(QCloseEvent* e) {
  // A run writes to this window and to gl_merror until it ends.
  if (running_) {
    e->ignore();
    return;
  }
  QDialog::closeEvent(e);
}

void frmSSPH::toggleMenuItem(const QString& bar, const QString& hidden, const QString& shown) {
  // Without a main window that holds the item, the key does nothing and no message appears.
  QAction* item = MainMenuItem(bar);
  if (!item) return;
  const bool wasVisible = item->isVisible();
  // The item still passes its own task gate when it is used.
  item->setVisible(!wasVisible);
  ZwMain::MsgBox(QMessageBox::Information, wasVisible ? hidden : shown, ZwMain::kCaptionInfo, this);
}

void frmSSPH::keyReleaseEvent(QKeyEvent* e) {
  // The modifiers must be Ctrl alone, and still held when the letter is released. Ctrl+Shift+H
  // goes on to QDialog.
  if (e->modifiers() == Qt::ControlModifier && e->key() == Qt::Key_H) {
    toggleMenuItem(QStringLiteral("barHFJZ"), QStringLiteral("恢复记账前状态功能已被隐藏。"),
                   QStringLiteral("恢复记账前状态功能已被激活。"));
    return;
  }
  if (e->modifiers() == Qt::ControlModifier && e->key() == Qt::Key_Z) {
    toggleMenuItem(QStringLiteral("barZYHZ"), QStringLiteral("“摘要汇总”功能已被隐藏。"),
                   QStringLiteral("“摘要汇总”功能已被激活。"));
    return;
  }
  QDialog::keyReleaseEvent(e);
}
