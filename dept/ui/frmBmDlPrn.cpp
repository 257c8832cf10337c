// The department multi-column batch print window; see frmBmDlPrn.h.
#include "dept/ui/frmBmDlPrn.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "bookframe/LedgerWindows.h"
#include "bookframe/PrnBindEnv.h"
#include "bookframe/basPrnUse.h"
#include "bookframe/basXDll.h"
#include "bookframe/ui/RefButton.h"
#include "books/DigestTails.h"
#include "books/Mmxz.h"
#include "dept/DeptMulti.h"
#include "multicol/DlEngine.h"
#include "multicol/ui/frmDlPrn.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/ui/BmXmRefs.h"
#include "outside/ui/LedgerEnvWidgets.h"
#include "outside/ui/ZwMainUi.h"
#include "printctl/TablePrintControl.h"

namespace dept {
frmBmDlPrn::frmBmDlPrn(LedgerEnv& env, QWidget* parent)
    : QDialog(parent), env_(env), digest_(books::DigestTails::ForBook(env, DeptMulti::kDigestBook)) {
  setObjectName(QStringLiteral("frmBmDlPrn"));
  setWindowTitle(basPrnUse::kDeptDlPrn);
  cboKm = new QComboBox(this);
  cboKm->setMinimumContentsLength(24);
  txtDept = new QLineEdit(this);
  cmdDept = new QToolButton(this);
  cmdDept->setText(QStringLiteral("…"));
  cboMonthStart = new QComboBox(this);
  cboMonthEnd = new QComboBox(this);
  opt1 = new QRadioButton(QStringLiteral("余额分析"), this);
  opt2 = new QRadioButton(QStringLiteral("金额分析"), this);
  opt1->setChecked(true);
  chkAllNone = new QCheckBox(QStringLiteral("无期初余额,本期无发生也打"), this);
  chkHaveQc = new QCheckBox(QStringLiteral("有期初余额但本期无发生也打印"), this);
  chkLastPage = new QCheckBox(QStringLiteral("若最后一页未满页也打印"), this);
  cmdCommit = new QPushButton(QStringLiteral("打印"), this);
  cmdPreview = new QPushButton(QStringLiteral("预览"), this);
  cmdSetup = new QPushButton(QStringLiteral("设置"), this);
  cmdExit = new QPushButton(QStringLiteral("取消"), this);
  lblInfo = new QLabel(this);

  auto* range = new QGroupBox(QStringLiteral("范围"), this);
  auto* g = new QGridLayout(range);
  g->addWidget(new QLabel(QStringLiteral("科目"), range), 0, 0);
  g->addWidget(cboKm, 0, 1, 1, 3);
  g->addWidget(new QLabel(QStringLiteral("部门"), range), 1, 0);
  auto* deptLine = new QHBoxLayout;
  deptLine->addWidget(txtDept);
  deptLine->addWidget(cmdDept);
  g->addLayout(deptLine, 1, 1, 1, 3);
  g->addWidget(new QLabel(QStringLiteral("月份"), range), 2, 0);
  g->addWidget(cboMonthStart, 2, 1);
  g->addWidget(new QLabel(QStringLiteral("—"), range), 2, 2);
  g->addWidget(cboMonthEnd, 2, 3);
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

  try {
    cboKm->addItems(DeptMulti::ParentAccounts(env_));
  } catch (const std::exception& e) {
    Log::Failure(glBooks, e);
    ZwMain::MsgBox(QMessageBox::Critical, QStringLiteral("科目读取失败：") + QString::fromUtf8(e.what()),
                   ZwMain::kCaptionInfo, this);
  }
  if (cboKm->count() > 0) cboKm->setCurrentIndex(0);
  basPrnUse::SetUpBatchBoxes(env_, cboMonthStart, cboMonthEnd, chkAllNone, chkHaveQc, chkLastPage);
  connect(txtDept, &QLineEdit::editingFinished, this, [this] {
    const QString code = env_.FindBm(txtDept->text().trimmed(), 0);
    if (!code.isEmpty()) txtDept->setText(basXDll::GetBmName(env_, code));
  });
  mdlBmXm::F2Clicks(txtDept, cmdDept);
  connect(cmdDept, &QToolButton::clicked, this, [this] {
    QString code = txtDept->text().trimmed();
    QVariant chosen;
    mdlBmXm::RefBm(env_, code, chosen, this);
    if (!chosen.toString().isEmpty()) txtDept->setText(chosen.toString());
  });
  connect(cmdCommit, &QPushButton::clicked, this, [this] { Run(books::PrintMode::Print); });
  connect(cmdPreview, &QPushButton::clicked, this, [this] { Run(books::PrintMode::Preview); });
  connect(cmdSetup, &QPushButton::clicked, this, &frmBmDlPrn::Setup);
  connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
}

frmBmDlPrn::~frmBmDlPrn() = default;

void frmBmDlPrn::Setup() {
  try {
    TablePrintControl ctl;
    basPrnUse::PageSetup(QStringLiteral("GLBmDl"), ctl, PrnBindEnv::From(env_));
  } catch (const std::exception& e) {
    Log::Failure(glBooks, e);
    ZwMain::MsgBox(QMessageBox::Critical, QStringLiteral("页面设置失败：") + QString::fromUtf8(e.what()),
                   ZwMain::kCaptionInfo, this);
  }
}

basPrnUse::DlBatchResult frmBmDlPrn::Run(books::PrintMode mode) {
  basPrnUse::DlBatchResult out;
  const QString account = cboKm->currentText().section(QLatin1Char(' '), 0, 0).trimmed();
  if (account.isEmpty()) return out;
  // An empty box prints every department; a name or code names one.
  QString dept;
  const QString text = txtDept->text().trimmed();
  if (!text.isEmpty()) {
    dept = env_.FindBm(text, 0);
    if (dept.isEmpty()) {
      ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("部门非法！"), ZwMain::kCaptionInfo, this);
      txtDept->setFocus();
      return out;
    }
    txtDept->setText(basXDll::GetBmName(env_, dept));
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  setEnabled(false);
  try {
    basDLZ::DlLedger ledger(env_.Conn());
    ledger.InitDlCols(basDLZ::DlMode::Dept, account, opt2->isChecked());
    ledger.InitDlGrid(basDLZ::DlWidths::OfPrintOptions(), std::nullopt, env_.LoginDate().Year);
    basPrnUse::DlBatchRequest r;
    r.kind = basDLZ::DlPrintKind::Dept;
    r.mode = mode;
    r.startMonth = env_.MonthOfText(cboMonthStart->currentText());
    r.endMonth = env_.MonthOfText(cboMonthEnd->currentText());
    r.startText = cboMonthStart->currentText();
    r.endText = cboMonthEnd->currentText();
    r.dept = dept;
    r.digest = digest_;
    r.choice.allNone = chkAllNone->isChecked();
    // (The batch reads the box alone: pages numbered by the year ignore it.)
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
    ZwMain::MsgBox(QMessageBox::Critical, QStringLiteral("打印失败：") + QString::fromUtf8(e.what()),
                   ZwMain::kCaptionInfo, this);
  }
  lblInfo->clear();
  QApplication::restoreOverrideCursor();
  setEnabled(true);
  return out;
}

void ShowBmDlPrn(LedgerEnv& env, QWidget* owner) {
  frmBmDlPrn window(env, owner);
  if (window.cboKm->count() == 0) {
    ZwMain::MsgBox(QMessageBox::Information, kNoDlPrnAccounts, ZwMain::kCaptionInfo, owner);
    return;
  }
  window.exec();
}

void RegisterDeptMultiPrintWindows(std::function<LedgerEnv*()> env) {
  LedgerWindows::Register(basPrnUse::kDeptDlPrn, [env](const QVariantMap&, QObject* owner) {
    if (LedgerEnv* e = env()) ShowBmDlPrn(*e, qobject_cast<QWidget*>(owner));
  });
}

}  // namespace dept
