// "打印多栏账": prints or previews one general multi-column ledger as a book
// over a range of months without opening its display window, and sets up
// its page. The launcher ShowDlPrn opens it (and the department and
// project ledgers' print windows of their subsystems).
#pragma once

#include <QString>

#include "books/ui/KeyedPrnDialog.h"
#include "multicol/ui/DlPrint.h"

class LedgerEnv;

namespace basDLZ {
class DlLedger;
}

class frmDlPrn : public books::KeyedPrnDialog {
  Q_OBJECT
 public:
  explicit frmDlPrn(LedgerEnv& env, QWidget* parent = nullptr);
  ~frmDlPrn() override;

  QComboBox* cboDlz = nullptr;

  // Prints or previews the chosen ledger over the chosen months; the
  // batch's result (printed false when the ledger is gone or had nothing
  // to print).
  basPrnUse::DlBatchResult Run(books::PrintMode mode);
  // Page setup; on pre-printed forms the paper format is asked first.
  void Setup();
};

namespace basPrnUse {

// The print windows of the department and project multi-column ledgers, as
// their subsystems register them with LedgerWindows.
inline const QString kDeptDlPrn = QStringLiteral("打印部门多栏账");
inline const QString kProjectDlPrn = QStringLiteral("打印项目多栏账");

// The menu launcher of the multi-column batch prints: kind 1 opens
// "打印多栏账" modally when ledgers are defined ("没有定义多栏账，不能打印多栏账！"
// otherwise); kinds 2 and 3 open their subsystem's window by name. The
// caller holds the kind's function while it runs.
void ShowDlPrn(LedgerEnv& env, basDLZ::DlPrintKind kind, QWidget* owner);

// The months, the options, the progress line, the dialog and its PDF file
// as a print dialog's boxes give them, into `r`.
void TakeBoxes(LedgerEnv& env, books::KeyedPrnDialog& dialog, DlBatchRequest& r);

}  // namespace basPrnUse
