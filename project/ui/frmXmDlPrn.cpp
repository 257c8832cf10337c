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
#include "outside/ui/WindowBusy.h"
#include "outside/ui/ZwMainUi.h"
#include "printctl/TablePrintControl.h"
#include "project/ui/frmXmDlBoxes.h"

// Prints the multi-column ledger in batches from the shared class, account, project and department
// boxes plus a month row. The print buttons lead to Run, which checks the boxes and builds the
// ledger and the request inside RunPrint; page setup goes to Setup. Messages of both pass through
// Tell. ShowXmDlPrn runs the window modally.
frmXmDlPrn::frmXmDlPrn(LedgerEnv& env, QWidget* parent)
    : books::KeyedPrnDialog(env, QStringLiteral("frmXmDlPrn"), basPrnUse::kProjectDlPrn, parent),
      digest_(books::DigestTails::ForBook(env, XmDl::kDigestBook)) {
  auto* range = new QGroupBox(QStringLiteral("范围"), this);
  auto* g = new QGridLayout(range);
  boxes = new frmXmDlBoxes(env_, this, g, 0);
  MakeBoxes(Kind::Keyed);
  AddMonthRow(range, g, 4, true);
  LayOut(
      range, [this](books::PrintMode mode) { Run(mode); }, [this] { Setup(); });
  SetUpBatchBoxes(false);
}

frmXmDlPrn::~frmXmDlPrn() = default;

// A reporter, when set, takes the place of the message box, so no box waits for an answer.
void frmXmDlPrn::Tell(const QString& text) {
  if (reporter_)
    reporter_->Info(XmDl::kCaption, text);
  else
    ZwMain::MsgBox(QMessageBox::Information, text, ZwMain::kCaptionInfo, this);
}

void frmXmDlPrn::Setup() {
  // Keeps the window busy until the function returns, on the error path too.
  WindowBusy busy(this);
  try {
    TablePrintControl ctl;
    basPrnUse::PageSetup(QStringLiteral("GLXmDl"), ctl, PrnBindEnv::From(env_));
  } catch (const std::exception& e) {
    Log::Failure(glBooks, e);
    Tell(QStringLiteral("页面设置失败：") + QString::fromUtf8(e.what()));
  }
}

basPrnUse::DlBatchResult frmXmDlPrn::Run(books::PrintMode mode) {
  basPrnUse::DlBatchResult out;
  XmDl::DlCond c;
  // The include choice is passed as false here. A refusal returns the default result without
  // touching the printer.
  const DeptGeneral::CondCheck check = boxes->Check(false, XmDl::CheckFor::Print, c);
  if (!check.ok) {
    Tell(check.message);
    return out;
  }
  RunPrint(
      [&] {
        // Created inside the callback, so the ledger lives just as long as the batch. Its columns
        // are set up from the parent account before its grid.
        basDLZ::DlLedger ledger(env_.Conn());
        ledger.InitDlCols(basDLZ::DlMode::Project, c.account, opt2->isChecked());
        ledger.InitDlGrid(basDLZ::DlWidths::OfPrintOptions(), std::nullopt, env_.LoginDate().Year);
        basPrnUse::DlBatchRequest r;
        r.kind = basDLZ::DlPrintKind::Project;
        r.mode = mode;
        // Fills the request from the window's common boxes; the department, class and project
        // follow from `c`, as the checked codes and not the texts shown.
        basPrnUse::TakeBoxes(env_, *this, r);
        r.dept = c.dept.code;
        r.itemClass = c.itemClass;
        r.item = c.item.code;
        digest_->ReadAhead({c.account});  // the summaries are composed as the lines stream
        r.digest = digest_;
        out = basPrnUse::PrintDlBatch(env_, ledger, r);
      },
      [this](const QString& text) { Tell(text); });
  // Still the default result if the work ended before PrintDlBatch answered.
  return out;
}

// The window is built first because its boxes load the class list; without a class it is dropped
// unshown and the caller gets a message. The reporter may be null.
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
