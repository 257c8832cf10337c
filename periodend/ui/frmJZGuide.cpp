// The closing wizard; see frmJZGuide.h.
#include "periodend/ui/frmJZGuide.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/ui/ZwMainUi.h"
#include "posting/Recon.h"
#include "posting/ui/PostingPrint.h"
#include "posting/ui/frmDZErrMsg.h"
#include "posting/ui/jizInput.h"

namespace {

// The position is the index into steps_ and states_, and runCheck uses the label number from
// WorkCheck as that index. Reordering the names alone would put results beside the wrong step;
// entries 2 and 5 are also addressed directly in the constructor.
const char* const kStepNames[] = {"核对总账与明细账", "核对总账与部门账", "核对总账与客户往来账",
                                  "核对总账与个人往来账", "核对总账与项目账", "核对总账与供应商往来账"};

// The flags leave out ItemIsEditable, which keeps the month table read-only without an edit
// trigger setting.
QTableWidgetItem* Cell(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setTextAlignment(Qt::AlignCenter);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  return item;
}

}  // namespace

// Builds the five pages of the wizard: month, check, report, closing and refusal. Next and Prev
// choose the page and showPage refreshes it on entry. chosen_ is the month all of them work on,
// report_ carries the check's result to the later pages, and checking_ and closing_ block leaving
// while work runs. The months are filled last, because ChooseMonth writes to widgets of several
// pages.
frmJZGuide::frmJZGuide(LedgerEnv& env, LoginSession* login, PasswordAttempts::Verifier verify, QWidget* parent)
    : QDialog(parent), env_(env), login_(login), attempts_(std::move(verify)), reporter_(this, nullptr) {
  setWindowTitle(QStringLiteral("结账"));
  setObjectName(QStringLiteral("frmJZGuide"));
  AskPassword = [this](bool* cancelled) {
    return jiz::InputText(this, QStringLiteral("输入口令："), QStringLiteral("确认口令"), {}, 20, QStringLiteral("*"),
                          cancelled);
  };
  pages_ = new QStackedWidget(this);
  auto button = [this](const QString& text, QWidget* page, void (frmJZGuide::*slot)()) {
    auto* b = new QPushButton(text, page);
    connect(b, &QPushButton::clicked, this, slot);
    return b;
  };
  auto cancel = [this](QWidget* page) {
    auto* b = new QPushButton(QStringLiteral("取消"), page);
    // Does nothing while a check or a closing runs; closeEvent holds the same rule for the
    // window's own close button.
    connect(b, &QPushButton::clicked, this, [this] {
      if (!checking_ && !closing_) close();
    });
    return b;
  };
  auto row = [](QVBoxLayout* v, std::initializer_list<QPushButton*> buttons) {
    auto* h = new QHBoxLayout;
    h->addStretch();
    for (QPushButton* b : buttons) h->addWidget(b);
    v->addLayout(h);
  };

  // Page 0: the month.
  auto* p0 = new QWidget;
  auto* v0 = new QVBoxLayout(p0);
  grid1_ = new QTableWidget(12, 3, p0);
  grid1_->setHorizontalHeaderLabels({QString(), QStringLiteral("月份"), QStringLiteral("是否结账")});
  grid1_->setColumnWidth(0, 36);
  grid1_->verticalHeader()->hide();
  grid1_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid1_->setSelectionMode(QAbstractItemView::SingleSelection);
  // Row 0 is month 1. The row is -1 when the table has no current cell, which must not reach
  // chosen_.
  connect(grid1_, &QTableWidget::currentCellChanged, this, [this](int r) {
    if (r >= 0) ChooseMonth(r + 1);
  });
  lblYM_ = new QLabel(p0);
  auto* notes = new QLabel(QStringLiteral("注：\n（1）已经结账的月份不能再填制凭证。\n（2）还有未记账凭证的月份不能结账。\n"
                                          "（3）每月对账正确后才能结账。\n（4）年底结账时先进行数据备份后再结账。"),
                           p0);
  auto* top0 = new QHBoxLayout;
  top0->addWidget(grid1_, 1);
  auto* side0 = new QVBoxLayout;
  side0->addWidget(new QLabel(QStringLiteral("待结账月份:"), p0));
  side0->addWidget(lblYM_);
  side0->addWidget(notes);
  side0->addStretch();
  top0->addLayout(side0, 1);
  v0->addLayout(top0, 1);
  row(v0, {button(QStringLiteral("下一步"), p0, &frmJZGuide::Next), cancel(p0)});

  // Page 1: the check.
  auto* p1 = new QWidget;
  auto* v1 = new QVBoxLayout(p1);
  checkTitle_ = new QLabel(p1);
  v1->addWidget(checkTitle_);
  auto* stepGrid = new QGridLayout;
  for (int i = 0; i < 6; ++i) {
    steps_[static_cast<std::size_t>(i)] = new QLabel(QString::fromUtf8(kStepNames[i]), p1);
    states_[static_cast<std::size_t>(i)] = new QLabel(p1);
    stepGrid->addWidget(steps_[static_cast<std::size_t>(i)], i, 0);
    stepGrid->addWidget(states_[static_cast<std::size_t>(i)], i, 1);
  }
  // This only greys the captions of the two steps; runCheck does not consult it.
  steps_[2]->setEnabled(env_.Options().CtlStlCust());
  steps_[5]->setEnabled(env_.Options().CtlStlProvid());
  v1->addLayout(stepGrid);
  msg1_ = new QLabel(p1);
  v1->addWidget(msg1_);
  // The reporter was constructed with a null label because msg1_ did not exist yet; it needs the
  // label before the first check.
  reporter_.SetLabel(msg1_);
  v1->addStretch();
  stop_ = new QPushButton(QStringLiteral("停止"), p1);
  stop_->hide();
  // The click only leaves a request. runCheck learns the outcome from report_.stopped when
  // WorkCheck returns.
  connect(stop_, &QPushButton::clicked, this, [this] { reporter_.RequestStop(); });
  errors_ = new QPushButton(QStringLiteral("显示对账错误"), p1);
  connect(errors_, &QPushButton::clicked, this, [this] {
    frmDZErrMsg list(env_, this);
    list.exec();
  });
  next1_ = button(QStringLiteral("对账"), p1, &frmJZGuide::Next);
  row(v1, {errors_, stop_, button(QStringLiteral("上一步"), p1, &frmJZGuide::Prev), next1_, cancel(p1)});

  // Page 2: the report.
  auto* p2 = new QWidget;
  auto* v2 = new QVBoxLayout(p2);
  grid2_ = new QTableWidget(0, 2, p2);
  grid2_->verticalHeader()->hide();
  grid2_->setColumnWidth(0, 32);
  grid2_->setColumnWidth(1, 480);
  grid2_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  v2->addWidget(grid2_, 1);
  print_ = new QPushButton(QStringLiteral("打印月度工作报告"), p2);
  connect(print_, &QPushButton::clicked, this, [this] {
    PostingPrint::PrintTable(env_, *grid2_, {QStringLiteral("月度工作报告"), env_.Periods().MonthText(chosen_ - 1),
                                            QStringLiteral("页号：")},
                            QStringLiteral("GLMonth"), 2, this);
  });
  row(v2, {print_, button(QStringLiteral("上一步"), p2, &frmJZGuide::Prev),
           button(QStringLiteral("下一步"), p2, &frmJZGuide::Next), cancel(p2)});

  // Page 3: closing.
  auto* p3 = new QWidget;
  auto* v3 = new QVBoxLayout(p3);
  finishText_ = new QLabel(p3);
  finishText_->setWordWrap(true);
  v3->addWidget(finishText_);
  v3->addStretch();
  finish_ = button(QStringLiteral("结账"), p3, &frmJZGuide::Finish);
  row(v3, {button(QStringLiteral("上一步"), p3, &frmJZGuide::Prev), finish_, cancel(p3)});

  // Page 4: refused.
  auto* p4 = new QWidget;
  auto* v4 = new QVBoxLayout(p4);
  refusedText_ = new QLabel(p4);
  v4->addWidget(refusedText_);
  v4->addStretch();
  row(v4, {button(QStringLiteral("上一步"), p4, &frmJZGuide::Prev), cancel(p4)});

  // The order of adding gives the page numbers that showPage, Next, Prev and PageText use.
  for (QWidget* p : {p0, p1, p2, p3, p4}) pages_->addWidget(p);
  // The step list beside the pages: where the closing stands.
  auto* layout = new QHBoxLayout(this);
  auto* stepList = new QVBoxLayout;
  const char* stepTexts[kSteps] = {"开始结账", "核对账簿", "月度工作报告", "完成结账"};
  for (int i = 0; i < kSteps; ++i) {
    stepCaptions_[static_cast<std::size_t>(i)] = new QLabel(QString::fromUtf8(stepTexts[i]), this);
    stepList->addWidget(stepCaptions_[static_cast<std::size_t>(i)]);
  }
  stepList->addStretch();
  layout->addLayout(stepList);
  layout->addWidget(pages_, 1);
  resize(640, 420);
  fillMonths();
  showPage(0);
}

int frmJZGuide::Page() const { return pages_->currentIndex(); }

// Only pages 1, 3 and 4 have a text of their own; other numbers answer the month label of page 0.
QLabel* frmJZGuide::PageText(int page) const {
  return page == 1 ? checkTitle_ : page == 3 ? finishText_ : page == 4 ? refusedText_ : lblYM_;
}

// Months count from 1 here and from 0 in MonthText. The year is taken from the first four
// characters and the month from positions 5 and 6, so a text like 2024.03 becomes 2024年03月.
QString frmJZGuide::ymText(int month) const {
  const QString t = env_.Periods().MonthText(month - 1);
  return t.left(4) + QStringLiteral("年") + QStringLiteral("%1").arg(t.mid(5, 2).toInt(), 2, 10, QLatin1Char('0')) +
         QStringLiteral("月");
}

void frmJZGuide::fillMonths() {
  // Declared outside the try: after a failed read the table is still filled, from the default
  // values of State.
  MonthEnd::State s;
  try {
    s = MonthEnd::Refresh(env_);
  } catch (const DbError& e) {
    Log::Failure(glPosting, e);
    ZwMain::MsgBox(QMessageBox::Critical, e.Text(), ZwMain::kCaptionInfo, this);
  }
  firstOpen_ = s.firstOpen;
  for (int m = 1; m <= 12; ++m) {
    grid1_->setItem(m - 1, 0, Cell(m == firstOpen_ ? QStringLiteral(">>") : QString()));
    grid1_->setItem(m - 1, 1, Cell(env_.Periods().MonthText(m - 1)));
    grid1_->setItem(m - 1, 2, Cell(s.Closed(m) ? QStringLiteral("Y") : QString()));
  }
  grid1_->setCurrentCell(firstOpen_ - 1, 1);
  // The line above reaches ChooseMonth through the grid's signal only if the current cell changes;
  // the direct call covers the case where it was already there.
  ChooseMonth(firstOpen_);
}

// The month can change only on the first page, so check, report and closing concern the same one.
void frmJZGuide::ChooseMonth(int month) {
  if (month < 1 || month > 12 || Page() > 0) return;
  chosen_ = month;
  lblYM_->setText(ymText(month));
  grid2_->setHorizontalHeaderLabels({QString(), ymText(month) + QStringLiteral("工作报告")});
  // Moving the cell signals back into this method with the same month; the comparison ends that
  // round, since the row then matches.
  if (grid1_->currentRow() != month - 1) grid1_->setCurrentCell(month - 1, 1);
}

// Switches the page and rebuilds what it shows, so a page reached by Prev or after a failed
// closing is refreshed too.
void frmJZGuide::showPage(int page) {
  pages_->setCurrentIndex(page);
  // The refusal page stands at the last step, whose closing it refuses.
  for (int i = 0; i < kSteps; ++i) {
    QLabel* caption = stepCaptions_[static_cast<std::size_t>(i)];
    QFont f = caption->font();
    f.setBold(i == std::min(page, kSteps - 1));
    caption->setFont(f);
  }
  errors_->setVisible(page == 1);
  // Going to the check page or back to the months wipes the marks of an earlier check, which would
  // otherwise look like the result of the new one.
  if (page == 0 || page == 1) {
    for (QLabel* s : states_) s->clear();
    msg1_->clear();
  }
  if (page == 1) checkTitle_->setText(QStringLiteral("核对 ") + lblYM_->text() + QStringLiteral(" 账簿"));
  if (page == 2) showReport();
  if (page == 3) {
    QString text;
    MonthEnd::State s;
    try {
      // Read afresh on each entry, because Finish comes back here after a refused or failed
      // closing and the button must follow the stored state.
      s = MonthEnd::Refresh(env_);
    } catch (const DbError& e) {
      Log::Failure(glPosting, e);
    }
    firstOpen_ = s.firstOpen;
    // Only the first open month can be closed. With firstOpen_ at 4 and month 4 not closed,
    // choosing 4 enables the button, 3 is reported as already closed, and 5 as waiting for the
    // month before it.
    const bool mayClose = chosen_ == firstOpen_ && !s.Closed(chosen_);
    finish_->setEnabled(mayClose);
    if (mayClose) {
      text = QStringLiteral("  工作检查完成，可以结账。为了防止数据因意外情况丢失或遭到破坏，请您做好会计档案备份工作。");
    } else if (s.Closed(chosen_) || chosen_ < firstOpen_) {
      text = QStringLiteral("  工作检查完成，本月已结账，不用再结账！");
    } else {
      text = QStringLiteral("  工作检查完成，上月未结账，本月不能结账！");
    }
    finishText_->setText(lblYM_->text() + text);
  }
  if (page == 4) refusedText_->setText(ymText(chosen_) + QStringLiteral("未通过工作检查，不可以结账！"));
}

void frmJZGuide::Next() {
  switch (Page()) {
    case 0:
      try {
        // A failure here is only logged and the page still changes; runCheck calls BeginRun again
        // before its check.
        mduDUIZ::Recon(env_, reporter_).BeginRun();
      } catch (const DbError& e) {
        Log::Failure(glPosting, e);
      }
      next1_->setText(QStringLiteral("对账"));
      errors_->setEnabled(false);
      checked_ = false;
      showPage(1);
      break;
    case 1:
      if (checking_) return;
      // The button has two roles, told apart by checked_: the first press runs the check and stays
      // on the page, so the result can be read, and the next press goes on to the report.
      if (!checked_) {
        runCheck();
        return;
      }
      showPage(2);
      break;
    case 2:
      // Both conditions are needed for the closing page; if either fails, the refusal page
      // follows.
      showPage(report_.passed && report_.othersClosed ? 3 : 4);
      break;
    default:
      break;
  }
}

void frmJZGuide::Prev() {
  switch (Page()) {
    case 1:
      if (!checking_) showPage(0);
      break;
    case 2:
      next1_->setText(QStringLiteral("对账"));
      // showPage(1) clears the marks, so the earlier result no longer counts and the check must
      // run again before the report can be reached.
      checked_ = false;
      showPage(1);
      break;
    case 3:
      if (!closing_) showPage(2);
      break;
    case 4:
      showPage(2);
      break;
    default:
      break;
  }
}

// Runs the whole check within this call. checking_ keeps Next, Prev, 取消 and closeEvent from
// leaving the page meanwhile, and the buttons of this page are disabled except stop_. The end of
// the method undoes all of this, after a DbError as well.
void frmJZGuide::runCheck() {
  checking_ = true;
  reporter_.Reset();
  stop_->show();
  for (QPushButton* b : pages_->currentWidget()->findChildren<QPushButton*>())
    if (b != stop_) b->setEnabled(false);
  for (QLabel* l : steps_) l->setStyleSheet(QString());
  bool errorsFound = false;
  try {
    mduDUIZ::Recon recon(env_, reporter_, mduDUIZ::Caller::Closing);
    recon.BeginRun();
    // Called back as steps change state. A running step is red and any other state removes the
    // colour; passed writes Y and failed writes X, while the remaining states leave the mark as it
    // was.
    report_ = MonthEnd::WorkCheck(env_, recon, chosen_, [this](int label, mduDUIZ::StepState s) {
      QLabel* step = steps_[static_cast<std::size_t>(label)];
      step->setStyleSheet(s == mduDUIZ::StepState::Running ? QStringLiteral("color: red") : QString());
      if (s == mduDUIZ::StepState::Passed || s == mduDUIZ::StepState::Failed)
        states_[static_cast<std::size_t>(label)]->setText(s == mduDUIZ::StepState::Passed ? QStringLiteral("Y")
                                                                                             : QStringLiteral("X"));
    });
    msg1_->setText(report_.finalText);
    errorsFound = recon.HasErrors();
    // A stopped check does not count: checked_ stays false, the caption stays 对账, and the next
    // press starts over.
    checked_ = !report_.stopped;
    if (checked_) next1_->setText(QStringLiteral("下一步"));
  } catch (const DbError& e) {
    // The page comes back; the check must be run again.
    Log::Failure(glPosting, e);
    checked_ = false;
    msg1_->setText(QStringLiteral("对账中断"));
    ZwMain::MsgBox(QMessageBox::Critical, QStringLiteral("工作检查失败：") + e.Text(), ZwMain::kCaptionInfo, this);
  }
  // This must come before the setting of errors_, because the loop enables that button too and
  // would undo it.
  for (QPushButton* b : pages_->currentWidget()->findChildren<QPushButton*>()) b->setEnabled(true);
  // The error list opens only when the check found differences.
  errors_->setEnabled(errorsFound);
  stop_->hide();
  checking_ = false;
}

// Setting an item deletes the one it replaces, so the table can be refilled on each visit. report_
// lasts until the next check, and coming back from page 3 or 4 shows the same lines.
void frmJZGuide::showReport() {
  grid2_->setRowCount(static_cast<int>(report_.lines.size()));
  for (int r = 0; r < report_.lines.size(); ++r) {
    auto* no = new QTableWidgetItem(report_.lines[r].cno);
    no->setTextAlignment(Qt::AlignCenter);
    grid2_->setItem(r, 0, no);
    grid2_->setItem(r, 1, new QTableWidgetItem(report_.lines[r].text));
  }
}

// Closes chosen_ if showPage(3) found that it may be closed; the enabled state of finish_ carries
// that decision.
void frmJZGuide::Finish() {
  if (Page() != 3 || !finish_->isEnabled() || closing_) return;
  // While this is set, a second Finish, Prev, 取消 and closeEvent have no effect, so the window
  // outlives CloseMonth, which works with its members.
  closing_ = true;
  const MonthEnd::Result r = MonthEnd::CloseMonth(env_, login_, chosen_, reporter_);
  closing_ = false;
  if (r == MonthEnd::Result::Done) {
    accept();
    return;
  }
  // Refused or failed: what is stored decides what the page offers.
  showPage(3);
}

// Takes back the closing of the month selected in the table, on the first page only. The refusal
// is asked for before the password, so nobody types one for a month that cannot be reopened.
void frmJZGuide::UndoClose() {
  if (Page() != 0) return;
  const int month = grid1_->currentRow() + 1;
  if (month < 1 || month > 12) return;
  QString refusal;
  try {
    refusal = MonthEnd::UndoRefusal(env_, month);
  } catch (const DbError& e) {
    Log::Failure(glPosting, e);
    // A failed read counts as a refusal: its text is shown and nothing is undone.
    refusal = e.Text();
  }
  if (!refusal.isEmpty()) {
    ZwMain::MsgBox(QMessageBox::Critical, refusal, ZwMain::kCaptionInfo, this);
    grid1_->setFocus();
    return;
  }
  bool cancelled = false;
  const QString typed = AskPassword(&cancelled);
  if (cancelled) return;
  // The same attempts_ object goes into each try while the window lives, so its state carries over
  // from one call to the next.
  if (MonthEnd::UndoClose(env_, login_, month, attempts_, typed, reporter_) == MonthEnd::Result::Done) {
    fillMonths();
    // fillMonths moves the selection to the first open month; this call, made after it, returns to
    // the month just undone.
    ChooseMonth(month);
  }
  grid1_->setFocus();
}

void frmJZGuide::keyPressEvent(QKeyEvent* e) {
  // The modifiers must be exactly Shift and Ctrl; with Alt held as well the key goes on to
  // QDialog.
  if (e->key() == Qt::Key_F6 && e->modifiers() == (Qt::ShiftModifier | Qt::ControlModifier)) {
    UndoClose();
    return;
  }
  QDialog::keyPressEvent(e);
}

// Closing is ignored while runCheck or Finish is still on the call stack, since both go on using
// the window's members after their work returns.
void frmJZGuide::closeEvent(QCloseEvent* e) {
  if (checking_ || closing_) {
    e->ignore();
    return;
  }
  QDialog::closeEvent(e);
}
