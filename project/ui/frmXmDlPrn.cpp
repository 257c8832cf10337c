// The project multi-column batch print window; see frmXmDlPrn.h.
#include "project/ui/frmXmDlPrn.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "bookframe/PrnBindEnv.h"
#include "bookframe/basPrnUse.h"
#include "books/Mmxz.h"
#include "multicol/ui/frmDlPrn.h"
#include "books/DigestTails.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/ui/LedgerEnvWidgets.h"
#include "outside/ui/WidgetReporter.h"
#include "outside/ui/ZwMainUi.h"
#include "printctl/TablePrintControl.h"
#include "project/ui/frmXmDlBoxes.h"

frmXmDlPrn::frmXmDlPrn(LedgerEnv& env, QWidget* parent)
    : QDialog(parent), env_(env), digest_(books::DigestTails::ForBook(env, XmDl::kDigestBook)) {
  setObjectName(QStringLiteral("frmXmDlPrn"));
  setWindowTitle(basPrnUse::kProjectDlPrn);
  auto* range = new QGroupBox(QStringLiteral("范围"), this);
  auto* g = new QGridLayout(range);
  boxes = new frmXmDlBoxes(env_, this, g, 0);
  cboMonthStart = new QComboBox(this);
  cboMonthStart->setObjectName(QStringLiteral("cboMonthStart"));
  cboMonthEnd = new QComboBox(this);
  cboMonthEnd->setObjectName(QStringLiteral("cboMonthEnd"));
  g->addWidget(new QLabel(QStringLiteral("月份"), range), 4, 0);
  auto* months = new QHBoxLayout;
  months->addWidget(cboMonthStart);
  months->addWidget(new QLabel(QStringLiteral("—"), range));
  months->addWidget(cboMonthEnd);
  g->addLayout(months, 4, 1);
  opt1 = new QRadioButton(QStringLiteral("余额分析"), this);
  opt1->setObjectName(QStringLiteral("opt1"));
  opt2 = new QRadioButton(QStringLiteral("金额分析"), this);
  opt2->setObjectName(QStringLiteral("opt2"));
  opt1->setChecked(true);
  chkAllNone = new QCheckBox(QStringLiteral("无期初余额,本期无发生也打"), this);
  chkAllNone->setObjectName(QStringLiteral("chkAllNone"));
  chkHaveQc = new QCheckBox(QStringLiteral("有期初余额但本期无发生也打印"), this);
  chkHaveQc->setObjectName(QStringLiteral("chkHaveQc"));
  chkLastPage = new QCheckBox(QStringLiteral("若最后一页未满页也打印"), this);
  chkLastPage->setObjectName(QStringLiteral("chkLastPage"));
  cmdCommit = new QPushButton(QStringLiteral("打印"), this);
  cmdPreview = new QPushButton(QStringLiteral("预览"), this);
  cmdSetup = new QPushButton(QStringLiteral("设置"), this);
  cmdExit = new QPushButton(QStringLiteral("取消"), this);
  lblInfo = new QLabel(this);
  lblInfo->setObjectName(QStringLiteral("lblInfo"));

  auto* analysis = new QGroupBox(QStringLiteral("分析方式"), this);
  auto* opts = new QHBoxLayout(analysis);
  opts->addWidget(opt1);
  opts->addWidget(opt2);
  auto* left = new QVBoxLayout;
  left->addWidget(range);
  left->addWidget(analysis);
  left->addWidget(chkAllNone);
  left->addWidget(chkHaveQc);
  left->addWidget(chkLastPage);
  left->addWidget(lblInfo);
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {cmdCommit, cmdPreview, cmdSetup, cmdExit}) buttons->addWidget(b);
  buttons->addStretch();
  auto* top = new QHBoxLayout(this);
  top->addLayout(left, 1);
  top->addLayout(buttons);

  basPrnUse::SetUpBatchBoxes(env_, cboMonthStart, cboMonthEnd, chkAllNone, chkHaveQc, chkLastPage);
  connect(cmdCommit, &QPushButton::clicked, this, [this] { Run(books::PrintMode::Print); });
  connect(cmdPreview, &QPushButton::clicked, this, [this] { Run(books::PrintMode::Preview); });
  connect(cmdSetup, &QPushButton::clicked, this, &frmXmDlPrn::Setup);
  connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
}

frmXmDlPrn::~frmXmDlPrn() = default;

void frmXmDlPrn::Tell(const QString& text) {
  if (reporter_)
    reporter_->Info(XmDl::kCaption, text);
  else
    ZwMain::MsgBox(QMessageBox::Information, text, ZwMain::kCaptionInfo, this);
}

void frmXmDlPrn::Setup() {
  setEnabled(false);
  try {
    TablePrintControl ctl;
    basPrnUse::PageSetup(QStringLiteral("GLXmDl"), ctl, PrnBindEnv::From(env_));
  } catch (const std::exception& e) {
    Log::Failure(glBooks, e);
    Tell(QStringLiteral("页面设置失败：") + QString::fromUtf8(e.what()));
  }
  setEnabled(true);
}

basPrnUse::DlBatchResult frmXmDlPrn::Run(books::PrintMode mode) {
  basPrnUse::DlBatchResult out;
  XmDl::DlCond c;
  const DeptGeneral::CondCheck check = boxes->Check(false, XmDl::CheckFor::Print, c);
  if (!check.ok) {
    Tell(check.message);
    return out;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  setEnabled(false);
  try {
    basDLZ::DlLedger ledger(env_.Conn());
    ledger.InitDlCols(basDLZ::DlMode::Project, c.account, opt2->isChecked());
    ledger.InitDlGrid(basDLZ::DlWidths::OfPrintOptions(), std::nullopt, env_.LoginDate().Year);
    basPrnUse::DlBatchRequest r;
    r.kind = basDLZ::DlPrintKind::Project;
    r.mode = mode;
    r.startMonth = env_.MonthOfText(cboMonthStart->currentText());
    r.endMonth = env_.MonthOfText(cboMonthEnd->currentText());
    r.startText = cboMonthStart->currentText();
    r.endText = cboMonthEnd->currentText();
    r.dept = c.dept.code;
    r.itemClass = c.itemClass;
    r.item = c.item.code;
    r.digest = digest_;
    r.choice.allNone = chkAllNone->isChecked();
    r.choice.haveQc = chkHaveQc->isChecked();
    r.printPartialLast = chkLastPage->isChecked();
    r.progress = [this](const QString& t) {
      lblInfo->setText(t);
      lblInfo->repaint();
    };
    r.parent = this;
    r.pdf = pdf_;
    out = basPrnUse::PrintDlBatch(env_, ledger, r);
  } catch (const std::exception& e) {
    Log::Failure(glBooks, e);
    Tell(QStringLiteral("打印失败：") + QString::fromUtf8(e.what()));
  }
  lblInfo->clear();
  QApplication::restoreOverrideCursor();
  setEnabled(true);
  return out;
}

void ShowXmDlPrn(LedgerEnv& env, QWidget* owner, EngineReporter* reporter) {
  frmXmDlPrn window(env, owner);
  if (!window.boxes->HasClasses()) {
    if (reporter)
      reporter->Info(XmDl::kCaption, XmDl::kNoPrnClass);
    else
      ZwMain::MsgBox(QMessageBox::Information, XmDl::kNoPrnClass, ZwMain::kCaptionInfo, owner);
    return;
  }
  window.SetReporter(reporter);
  window.exec();
}
