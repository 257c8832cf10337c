// 部门三栏明细账打印: the batch print of three-column department detail
// ledgers. The window gathers the accounts, the department, the months and
// the options, runs the batch (DeptDetailBatch) and prints every ledger
// that qualifies into one document, or previews the first.
#pragma once

#include "dept/ui/KeyedBatchDialog.h"

class QLineEdit;

namespace dept {

class frmBmSLMxzPrn : public KeyedBatchDialog {
  Q_OBJECT
 public:
  explicit frmBmSLMxzPrn(LedgerEnv& env, QWidget* parent = nullptr);

  QLineEdit* txtBm = nullptr;

 protected:
  bool CheckBoxes() override;
  void BookChoice(BatchChoice& choice) const override;
  BatchOutcome RunBook(const BatchChoice& choice, const BatchHooks& hooks) override;
  QString KeyText(const QString& key) const override;
  Printing PrintingOf() const override;
};

}  // namespace dept
