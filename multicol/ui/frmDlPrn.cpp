// The multi-column batch print window; see frmDlPrn.h.
#include "multicol/ui/frmDlPrn.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "bookframe/LedgerWindows.h"
#include "bookframe/PrnBindEnv.h"
#include "bookframe/ZwMainPrn.h"
#include "bookframe/basPrnUse.h"
#include "books/Mmxz.h"
#include "multicol/DlEngine.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/ui/LedgerEnvWidgets.h"
#include "outside/ui/WidgetReporter.h"
#include "outside/ui/WindowBusy.h"
#include "outside/ui/ZwMainUi.h"
#include "printctl/TablePrintControl.h"

// Prints one chosen multi-column ledger over a range of months. The constructor fills the ledger
// names, Run lays the chosen ledger out and sends it through the batch print, and Setup opens the
// page setup of the matching print format. ShowDlPrn is the entry that picks a window by kind, and
// TakeBoxes copies the dialog's choices into a batch request. Failures are logged and shown here
// rather than thrown to the caller.
frmDlPrn::frmDlPrn(LedgerEnv& env, QWidget* parent)
    : books::KeyedPrnDialog(env, QStringLiteral("frmDlPrn"), QStringLiteral("打印多栏账"), parent) {
  cboDlz = new QComboBox(this);
  MakeBoxes(Kind::General);
  auto* range = new QGroupBox(QStringLiteral("范围"), this);
  auto* grid = new QGridLayout(range);
  grid->addWidget(new QLabel(QStringLiteral("多栏"), range), 0, 0);
  grid->addWidget(cboDlz, 0, 1, 1, 3);
  AddMonthRow(range, grid, 1, false);
  LayOut(
      range, [this](books::PrintMode mode) { Run(mode); }, [this] { Setup(); });

  // The months the book queries offer, both at the login month; unchecking
  // 无期初余额 opens 有期初余额 again even on pages numbered by the year.
  SetUpBatchBoxes(true);
  try {
    // A failed read adds no names, so the combo stays empty and ShowDlPrn does not open the
    // window.
    cboDlz->addItems(basDLZ::FillDlzName(env_.Conn()));
  } catch (const std::exception& e) {
    Log::Failure(glBooks, e);
    ZwMain::MsgBox(QMessageBox::Critical, QStringLiteral("多栏账读取失败：") + QString::fromUtf8(e.what()),
                   ZwMain::kCaptionInfo, this);
  }
}

frmDlPrn::~frmDlPrn() = default;

// Chooses the format name, then opens page setup for it. Without the pre-printed option it is
// GLDl; with it, Yes gives GLDlZ, No gives GLDlF, and Cancel gives GLDlQ. Cancel is thus a choice
// of format and does not leave the setup.
void frmDlPrn::Setup() {
  WindowBusy busy(this);
  QString format = QStringLiteral("GLDl");
  if (env_.Options().ProofFitPrt()) {
    const QString text = QStringLiteral(
        "请选择保存纸型，后置式主页请按\"是\"，\t\r后置式副页请按\"否\"，若是前置式请按\"取消\"！");
    const auto answer = QMessageBox::information(this, ZwMain::kCaptionInfo, text,
                                                 QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    format = answer == QMessageBox::Yes  ? QStringLiteral("GLDlZ")
             : answer == QMessageBox::No ? QStringLiteral("GLDlF")
                                         : QStringLiteral("GLDlQ");
  }
  try {
    TablePrintControl ctl;
    basPrnUse::PageSetup(format, ctl, PrnBindEnv::From(env_));
  } catch (const std::exception& e) {
    Log::Failure(glBooks, e);
    ZwMain::MsgBox(QMessageBox::Critical, QStringLiteral("页面设置失败：") + QString::fromUtf8(e.what()),
                   ZwMain::kCaptionInfo, this);
  }
}

// The result keeps its initial values when no ledger is chosen, when the ledger is gone, or when
// something throws before the batch returns.
basPrnUse::DlBatchResult frmDlPrn::Run(books::PrintMode mode) {
  basPrnUse::DlBatchResult out;
  const QString name = cboDlz->currentText();
  if (name.isEmpty()) return out;
  WindowBusy busy(this);
  try {
    // The ledger's first column names its analysed account; a ledger
    // deleted meanwhile prints nothing.
    auto rs = env_.Conn().OpenRecordset(
        QStringLiteral("SELECT cCode FROM GL_bmulti WHERE cName = ? AND inid = 1"), dbOpenSnapshot, {name});
    if (!rs->Eof()) {
      const QString account = rs->Text(QStringLiteral("cCode"));
      basDLZ::DlLedger ledger(env_.Conn());
      // The columns are built first, because both grid layouts below work on them.
      ledger.InitDlCols(basDLZ::DlMode::General, account, true, name);
      // With 凭证、账簿套打 the ledger prints onto the pre-printed forms when
      // their layouts are there and it fits them; else on plain paper.
      bool prePrinted = false;
      if (env_.Options().ProofFitPrt()) {
        // The pre-printed layout is tried only when its formats check out. If either test fails,
        // prePrinted stays false and InitDlGrid lays the ledger out instead, so the ledger has a
        // layout before the batch starts.
        prePrinted = basPrnUse::CheckDlTdFormat(env_) &&
                     ledger.InitDlTdGrid(basDLZ::DlWidths::OfPrintOptions(), env_.LoginDate().Year);
        if (!prePrinted)
          ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("不符合套打格式,只能按照非套打格式打印!"),
                         ZwMain::kCaptionInfo, this);
      }
      if (!prePrinted)
        ledger.InitDlGrid(basDLZ::DlWidths::OfPrintOptions(), std::nullopt, env_.LoginDate().Year);
      basPrnUse::DlBatchRequest r;
      r.mode = mode;
      // Has to come before the progress line is set below: it assigns r.progress too and would
      // overwrite it.
      basPrnUse::TakeBoxes(env_, *this, r);
      r.ledgerName = name;
      // The progress line is drawn as the window next paints.
      r.progress = [this](const QString& t) { lblInfo->setText(t); };
      r.prePrinted = prePrinted;
      // The request holds only a pointer to this document, so it is declared here to outlive the
      // batch. Modes other than Print leave the pointer unset.
      TablePrintDocument document;
      if (mode == books::PrintMode::Print) r.document = &document;
      out = basPrnUse::PrintDlBatch(env_, ledger, r);
      if (mode == books::PrintMode::Print) {
        // The document is ended even after a failed batch, but the batch's own code wins. With
        // batch code 0 and an end code of 3, the failure is reported and 3 returned; with batch
        // code 5, the 5 stays and nothing is reported here.
        const int end = document.End();
        if (end != 0 && out.code == 0) {
          // The document (its file) could not be written: said, never left unsaid.
          WidgetReporter reporter(this);
          ZwMain::BatchPrnFailure(reporter, windowTitle(), end, false);
          out.code = end;
        }
      }
    }
  } catch (const std::exception& e) {
    Log::Failure(glBooks, e);
    ZwMain::MsgBox(QMessageBox::Critical, QStringLiteral("打印失败：") + QString::fromUtf8(e.what()),
                   ZwMain::kCaptionInfo, this);
  }
  // Reached after success and failure alike, so no progress text is left behind.
  lblInfo->clear();
  busy.End();
  return out;
}

namespace basPrnUse {

// Only the general kind uses this file's window. Department and project ledgers go through
// LedgerWindows, and the person kind returns without opening anything.
void ShowDlPrn(LedgerEnv& env, basDLZ::DlPrintKind kind, QWidget* owner) {
  switch (kind) {
    case basDLZ::DlPrintKind::General: {
      frmDlPrn window(env, owner);
      // The constructor has already read the names, so an empty combo can be answered with a
      // message before the window shows.
      if (window.cboDlz->count() == 0) {
        ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("没有定义多栏账，不能打印多栏账！"),
                       ZwMain::kCaptionInfo, owner);
        return;
      }
      window.exec();
      return;
    }
    case basDLZ::DlPrintKind::Dept:
    case basDLZ::DlPrintKind::Project: {
      WidgetReporter reporter(owner);
      LedgerWindows::Open(kind == basDLZ::DlPrintKind::Dept ? kDeptDlPrn : kProjectDlPrn, {}, reporter,
                          owner);
      return;
    }
    case basDLZ::DlPrintKind::Person:
      return;
  }
}

// Takes the base dialog, so it reads only what keyed print dialogs share; mode, ledger name,
// prePrinted and document are left to the caller. The months go in twice, as numbers and as the
// text shown. The request keeps a pointer to the dialog and must not outlive it.
void TakeBoxes(LedgerEnv& env, books::KeyedPrnDialog& dialog, DlBatchRequest& r) {
  r.startMonth = env.MonthOfText(dialog.cboMonthStart->currentText());
  r.endMonth = env.MonthOfText(dialog.cboMonthEnd->currentText());
  r.startText = dialog.cboMonthStart->currentText();
  r.endText = dialog.cboMonthEnd->currentText();
  r.choice.allNone = dialog.chkAllNone->isChecked();
  r.choice.haveQc = dialog.chkHaveQc->isChecked();
  r.printPartialLast = dialog.chkLastPage->isChecked();
  r.progress = dialog.Progress();
  r.parent = &dialog;
  r.pdf = dialog.PdfOutput();
}

}  // namespace basPrnUse
