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
// Prints the multi-column ledgers of one parent account in a batch, for a single department or for
// every one. The constructor lays out the boxes and connects the shared buttons to Run and Setup.
// Run resolves the texts to codes, builds a ledger for the account and hands it with the chosen
// options to basPrnUse::PrintDlBatch. ShowBmDlPrn is the modal entry, which LedgerWindows reaches
// by name.
frmBmDlPrn::frmBmDlPrn(LedgerEnv& env, QWidget* parent)
    : books::KeyedPrnDialog(env, QStringLiteral("frmBmDlPrn"), basPrnUse::kDeptDlPrn, parent),
      digest_(books::DigestTails::ForBook(env, DeptMulti::kDigestBook)) {
  cboKm = new QComboBox(this);
  cboKm->setMinimumContentsLength(24);
  txtDept = new QLineEdit(this);
  cmdDept = new QToolButton(this);
  cmdDept->setText(QStringLiteral("…"));
  MakeBoxes(Kind::Keyed);

  auto* range = new QGroupBox(QStringLiteral("范围"), this);
  auto* g = new QGridLayout(range);
  g->addWidget(new QLabel(QStringLiteral("科目"), range), 0, 0);
  g->addWidget(cboKm, 0, 1, 1, 3);
  g->addWidget(new QLabel(QStringLiteral("部门"), range), 1, 0);
  auto* deptLine = new QHBoxLayout;
  deptLine->addWidget(txtDept);
  deptLine->addWidget(cmdDept);
  g->addLayout(deptLine, 1, 1, 1, 3);
  AddMonthRow(range, g, 2, false);
  LayOut(
      range, [this](books::PrintMode mode) { Run(mode); }, [this] { Setup(); });

  // A failure here is logged and shown but does not stop construction; the list stays empty, and
  // ShowBmDlPrn tests for that before showing the window.
  try {
    cboKm->addItems(DeptMulti::ParentAccounts(env_));
  } catch (const std::exception& e) {
    Log::Failure(glBooks, e);
    ZwMain::MsgBox(QMessageBox::Critical, QStringLiteral("科目读取失败：") + QString::fromUtf8(e.what()),
                   ZwMain::kCaptionInfo, this);
  }
  if (cboKm->count() > 0) cboKm->setCurrentIndex(0);
  SetUpBatchBoxes(false);
  connect(txtDept, &QLineEdit::editingFinished, this, [this] {
    // Text that resolves, whether code or name, is replaced by the department's name. Text that
    // does not is left as typed, and Run refuses it later.
    const QString code = env_.FindBm(txtDept->text().trimmed(), 0);
    if (!code.isEmpty()) txtDept->setText(basXDll::GetBmName(env_, code));
  });
  mdlBmXm::F2Clicks(txtDept, cmdDept);
  connect(cmdDept, &QToolButton::clicked, this, [this] {
    QString code = txtDept->text().trimmed();
    QVariant chosen;
    mdlBmXm::RefBm(env_, code, chosen, this);
    // An empty choice leaves the box as it was.
    if (!chosen.toString().isEmpty()) txtDept->setText(chosen.toString());
  });
}

frmBmDlPrn::~frmBmDlPrn() = default;

void frmBmDlPrn::Setup() {
  try {
    // The control is made for this page setup alone and ends with it; no batch is printed through
    // it.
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
  // The code is the part before the first space, so "5501 费用" gives "5501". An empty list gives an
  // empty code, and the run ends with a default result.
  const QString account = cboKm->currentText().section(QLatin1Char(' '), 0, 0).trimmed();
  if (account.isEmpty()) return out;
  // An empty box prints every department; a name or code names one.
  QString dept;
  const QString text = txtDept->text().trimmed();
  if (!text.isEmpty()) {
    dept = env_.FindBm(text, 0);
    // The run must stop here, because an empty code further down stands for every department: a
    // mistyped name would otherwise print them all.
    if (dept.isEmpty()) {
      ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("部门非法！"), ZwMain::kCaptionInfo, this);
      txtDept->setFocus();
      return out;
    }
    txtDept->setText(basXDll::GetBmName(env_, dept));
  }
  RunPrint(
      [&] {
        // The ledger is built anew for each run, so its columns follow the account and the
        // analysis chosen now. It lives until PrintDlBatch has returned.
        basDLZ::DlLedger ledger(env_.Conn());
        ledger.InitDlCols(basDLZ::DlMode::Dept, account, opt2->isChecked());
        ledger.InitDlGrid(basDLZ::DlWidths::OfPrintOptions(), std::nullopt, env_.LoginDate().Year);
        basPrnUse::DlBatchRequest r;
        r.kind = basDLZ::DlPrintKind::Dept;
        r.mode = mode;
        // (The batch reads 有期初余额 alone: pages numbered by the year ignore it.)
        basPrnUse::TakeBoxes(env_, *this, r);
        // The resolved code goes in, not the text of the box; it is still empty when the box was
        // left blank.
        r.dept = dept;
        digest_->ReadAhead({account});  // the summaries are composed as the lines stream
        r.digest = digest_;
        // out is assigned only once PrintDlBatch returns. If something throws earlier, it keeps
        // the default result, the same one the early returns above give.
        out = basPrnUse::PrintDlBatch(env_, ledger, r);
      },
      [this](const QString& text) {
        ZwMain::MsgBox(QMessageBox::Critical, text, ZwMain::kCaptionInfo, this);
      });
  return out;
}

void ShowBmDlPrn(LedgerEnv& env, QWidget* owner) {
  frmBmDlPrn window(env, owner);
  // The constructor has already tried to fill the list, so an empty one means that no parent
  // account was found or that the read failed. Either way the dialog is never shown.
  if (window.cboKm->count() == 0) {
    ZwMain::MsgBox(QMessageBox::Information, kNoDlPrnAccounts, ZwMain::kCaptionInfo, owner);
    return;
  }
  window.exec();
}

void RegisterDeptMultiPrintWindows(std::function<LedgerEnv*()> env) {
  LedgerWindows::Register(basPrnUse::kDeptDlPrn, [env](const QVariantMap&, QObject* owner) {
    // The environment is asked for at each call, not at registration, so the window works on the
    // one current at that moment; a null answer opens nothing. An owner that is not a widget
    // becomes a null parent.
    if (LedgerEnv* e = env()) ShowBmDlPrn(*e, qobject_cast<QWidget*>(owner));
  });
}

}  // namespace dept
