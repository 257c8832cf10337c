// The undo-of-posting window; see frmunpost.h.
#include "posting/ui/frmunpost.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/WidgetReporter.h"
#include "outside/ui/WindowBusy.h"
#include "posting/Posting.h"
#include "posting/ui/PostingWidgets.h"

namespace {
// Takes postings back, either the last run or to the start of month iMinm, as the two radio
// buttons choose. showEvent decides whether the last run can be offered; Commit then checks
// choice, month, user and password in that order and runs jiz::Unpost on a second connection. Each
// refusal returns false and leaves the window open, while an attempted run closes it through
// accept().
const QString kCaption = QStringLiteral("提示信息");
}

frmunpost::frmunpost(LedgerEnv& env, int month, std::function<bool()> confirmPassword,
                     EngineReporter* reporter, QWidget* parent)
    : QDialog(parent),
      iMinm(month),
      env_(env),
      confirmPassword_(std::move(confirmPassword)),
      reporter_(reporter) {
  setWindowTitle(QStringLiteral("恢复记账前状态"));
  auto* root = new QVBoxLayout(this);
  auto* frame1 = new QGroupBox(QStringLiteral("恢复方式"), this);
  auto* modes = new QVBoxLayout(frame1);
  optLast = new QRadioButton(QStringLiteral("最近一次记账前状态"), frame1);
  optFirst = new QRadioButton(MonthStartCaption(env.Periods().MonthText(month - 1)), frame1);
  modes->addWidget(optLast);
  modes->addWidget(optFirst);
  auto* group = new QButtonGroup(this);
  group->addButton(optLast);
  group->addButton(optFirst);
  root->addWidget(frame1);
  Label1 = new QLabel(
      QStringLiteral("    恢复最近一次记账前状态一般用于记账时系统故障造成的数据错误的恢复。"), this);
  Label1->setWordWrap(true);
  root->addWidget(Label1);
  lbljiz = new QLabel(QStringLiteral("正在恢复记账前状态..."), this);
  pbUnpost = new QProgressBar(this);
  pbUnpost->setRange(0, 100);
  root->addWidget(lbljiz);
  root->addWidget(pbUnpost);
  auto* buttons = new QHBoxLayout;
  cmdCommit = new QPushButton(QStringLiteral("确定"), this);
  cmdExit = new QPushButton(QStringLiteral("取消"), this);
  buttons->addStretch();
  buttons->addWidget(cmdCommit);
  buttons->addWidget(cmdExit);
  root->addLayout(buttons);
  connect(cmdCommit, &QPushButton::clicked, this, [this] {
    if (Commit()) accept();
  });
  connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
  // Both stay hidden until Commit has passed its checks.
  lbljiz->hide();
  pbUnpost->hide();
  resize(420, 240);
}

// Defined here because unique_ptr needs the complete EngineReporter to delete it, and the header
// only declares that class.
frmunpost::~frmunpost() = default;

// Example: "2024.03" is split at the dot and gives "2024年03月初状态"; a text without a dot only gets
// the suffix.
QString frmunpost::MonthStartCaption(const QString& monthText) {
  const int dot = monthText.indexOf(QLatin1Char('.'));
  if (dot < 0) return monthText + QStringLiteral("月初状态");
  return monthText.left(dot) + QStringLiteral("年") + monthText.mid(dot + 1) + QStringLiteral("月初状态");
}

void frmunpost::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  lbljiz->hide();
  // The last run can be taken back only while it is recorded.
  bool canLast = false;
  try {
    // A failed query leaves canLast false, so the option is disabled when the answer is unknown.
    canLast = jiz::CanUndoLastPosting(env_.Conn());
  } catch (const DbError& err) {
    reporter().Error(kCaption, PostingWidgets::ErrorText(err));
  }
  optLast->setEnabled(canLast);
}

EngineReporter& frmunpost::reporter() { return PostingWidgets::Reporter(reporter_, ownReporter_, this); }

bool frmunpost::Commit() {
  // Disabling a radio button does not uncheck it, so a choice made before showEvent disabled the
  // option must not count here.
  const bool last = optLast->isChecked() && optLast->isEnabled();
  if (!last && !optFirst->isChecked()) return false;
  bool closed = false;
  try {
    closed = jiz::IsClosed(env_.Conn(), iMinm);
  } catch (const DbError& e) {
    // Not knowing whether the month is closed, nothing is undone.
    reporter().Error(kCaption, PostingWidgets::ErrorText(e));
    return false;
  }
  if (closed) {
    reporter().Info(kCaption, QStringLiteral("本月已结账，不能恢复记账前状态！"));
    return false;
  }
  if (!env_.User().IsMaster) {
    reporter().Info(kCaption, QStringLiteral("非主管人员，不能进行恢复记账前状态的操作！"));
    return false;
  }
  // The password comes last, so it is not asked for a month or a user already refused. An empty
  // confirmPassword_ counts as a refusal; calling it would throw std::bad_function_call.
  if (!confirmPassword_ || !confirmPassword_()) return false;
  lbljiz->show();
  pbUnpost->show();
  WindowBusy busy(this);
  jiz::UnpostRequest req;
  req.period = iMinm;
  req.mode = last ? jiz::UnpostMode::LastPosting : jiz::UnpostMode::MonthStart;
  req.ctlCust = env_.Options().CtlStlCust();
  req.ctlSup = env_.Options().CtlStlProvid();
  // The run takes a connection of its own, as long runs do.
  DbConnection run;
  try {
    run.Open(env_.DbInfo().AccConnStr);
    const auto bar = PostingWidgets::BarReporter(reporter(), lbljiz, pbUnpost);
    jiz::Unpost(run, req, *bar);
  } catch (const DbError& e) {
    // A DbError stops here, so busy.End() below is reached after a failed run too.
    reporter().Error(kCaption, PostingWidgets::ErrorText(e));
  }
  busy.End();
  // True says that the checks passed and the run was attempted.
  return true;
}
