// The opening reconciliation window; see frmQCDZ.h.
#include "opening/ui/frmQCDZ.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/ui/ZwMainUi.h"
#include "posting/Recon.h"
#include "posting/ui/frmDZErrMsg.h"

// Runs the six-step opening reconciliation and shows its progress. Start passes the engine the
// shared reporter and a callback that marks the steps. That callback lets Qt handle events, so
// Stop and closeEvent can be entered while Start is still on the stack; both then only leave a
// stop request with the reporter. After a run, hasErrors decides whether the list of differences
// can be opened.
frmQCDZ::frmQCDZ(LedgerEnv& env, QWidget* parent) : QDialog(parent), env_(env), reporter_(this, nullptr) {
  setWindowTitle(QStringLiteral("期初对账"));
  setObjectName(QStringLiteral("frmQCDZ"));
  auto* root = new QVBoxLayout(this);
  auto* steps = new QGridLayout;
  // The position in this array is the step number the engine reports: step 0 is the first caption,
  // step 5 the last.
  const char* captions[6] = {"核对总账上下级",       "核对总账与部门账", "核对总账与客户往来账",
                             "核对总账与个人往来账", "核对总账与项目账", "核对总账与供应商往来账"};
  for (int i = 0; i < 6; ++i) {
    lblDZstep << new QLabel(QString::fromUtf8(captions[i]), this);
    lblDZstate << new QLabel(this);
    lblDZstate[i]->setMinimumWidth(24);
    steps->addWidget(lblDZstep[i], i, 0);
    steps->addWidget(lblDZstate[i], i, 1);
  }
  // The customer and supplier steps do not run while those accounts are
  // kept outside the ledger.
  lblDZstep[2]->setEnabled(env_.Options().CtlStlCust());
  lblDZstep[5]->setEnabled(env_.Options().CtlStlProvid());
  root->addLayout(steps);
  Label1 = new QLabel(this);
  Label2 = new QLabel(this);
  root->addWidget(Label1);
  root->addWidget(Label2);
  // The reporter is constructed in the initializer list, before Label1 exists, so it starts with a
  // null label and gets the real one here.
  reporter_.SetLabel(Label1);
  auto* buttons = new QHBoxLayout;
  Command3 = new QPushButton(QStringLiteral("开始"), this);
  Command2 = new QPushButton(QStringLiteral("停止"), this);
  Command1 = new QPushButton(QStringLiteral("显示对账错误"), this);
  Command4 = new QPushButton(QStringLiteral("退出"), this);
  for (QPushButton* b : {Command3, Command2, Command1, Command4}) buttons->addWidget(b);
  root->addLayout(buttons);
  Command2->hide();
  connect(Command3, &QPushButton::clicked, this, &frmQCDZ::Start);
  connect(Command2, &QPushButton::clicked, this, &frmQCDZ::Stop);
  connect(Command1, &QPushButton::clicked, this, &frmQCDZ::ShowErrors);
  connect(Command4, &QPushButton::clicked, this, &QDialog::close);
  // Asked before any run, so differences already on record can be opened without starting a new
  // check.
  Command1->setEnabled(hasErrors());
}

// Asks a short-lived engine object. A database failure is logged and counts as no errors, which
// leaves the button disabled instead of stopping the window.
bool frmQCDZ::hasErrors() {
  try {
    return mduDUIZ::Recon(env_, reporter_, mduDUIZ::Caller::Opening).HasErrors();
  } catch (const DbError& e) {
    Log::Failure(glOpening, e);
    return false;
  }
}

// The running_ test keeps out a second run, which could otherwise begin from the event handling
// inside the first.
void frmQCDZ::Start() {
  if (running_) return;
  running_ = true;
  reporter_.Reset();
  Command2->show();
  for (QPushButton* b : {Command3, Command4, Command1}) b->setEnabled(false);
  for (QLabel* l : lblDZstate) l->clear();
  try {
    mduDUIZ::Recon recon(env_, reporter_, mduDUIZ::Caller::Opening);
    // Only this station's earlier differences go; another station's run
    // keeps its rows.
    recon.BeginRun();
    const mduDUIZ::QcDzResult result = recon.RunQcDz([this](int step, mduDUIZ::StepState state) {
      if (step < 0 || step >= lblDZstep.size()) return;
      // One pass sets the whole column of captions: step 2 Running turns the third red and the
      // rest plain, and step 2 Passed leaves none red and writes Y.
      for (int i = 0; i < lblDZstep.size(); ++i)
        lblDZstep[i]->setStyleSheet(i == step && state == mduDUIZ::StepState::Running ? QStringLiteral("color: red;")
                                                                                      : QString());
      if (state == mduDUIZ::StepState::Passed) lblDZstate[step]->setText(QStringLiteral("Y"));
      if (state == mduDUIZ::StepState::Failed) lblDZstate[step]->setText(QStringLiteral("X"));
      // The run occupies the user interface thread; without this call the labels would not repaint
      // and a click on Command2 would wait until the end.
      QApplication::processEvents();
    });
    Label1->setText(result.finalText);
  } catch (const DbError& e) {
    Log::Failure(glOpening, e);
    Label1->setText(QStringLiteral("期初对账中断！"));
    ZwMain::MsgBox(QMessageBox::Critical, QStringLiteral("期初对账失败：") + e.Text(), ZwMain::kCaptionInfo, this);
  }
  // Success and DbError both arrive here, so the buttons come back after a broken run as well.
  Label2->clear();
  for (QLabel* l : lblDZstep) l->setStyleSheet(QString());
  running_ = false;
  for (QPushButton* b : {Command3, Command4}) b->setEnabled(true);
  Command2->hide();
  Command1->setEnabled(hasErrors());
}

void frmQCDZ::ShowErrors() {
  frmDZErrMsg list(env_, this);
  list.exec();
}

void frmQCDZ::closeEvent(QCloseEvent* e) {
  // The run works on this window's labels: a close during it stops the run
  // and the window stays until the run has ended.
  if (running_) {
    reporter_.RequestStop();
    e->ignore();
    return;
  }
  QDialog::closeEvent(e);
}
