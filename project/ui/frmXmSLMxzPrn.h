// 项目三栏明细账打印: the batch print of three-column project detail ledgers.
// The window gathers the project class, the project (or every project),
// the account (or every project account of the class), the months and the
// options, runs the batch (XmSlMxzBatch) and prints every ledger that
// qualifies into one document, or previews the first.
#pragma once

#include "dept/ui/KeyedBatchDialog.h"
#include "project/XmSlMxzBatch.h"

class QLineEdit;

namespace project {

class frmXmSLMxzPrn : public dept::KeyedBatchDialog {
  Q_OBJECT
 public:
  explicit frmXmSLMxzPrn(LedgerEnv& env, QWidget* parent = nullptr);

  // No project class is defined: said when the window was made.
  bool NoXmClassFlag = false;
  QComboBox* cboXmClass = nullptr;
  QLineEdit* txtXm = nullptr;
  QString ClassCode() const;
  // The project part of the choice the controls make now.
  XmBatchChoice ProjectChoice() const;

 protected:
  bool CheckBoxes() override;
  void BookChoice(dept::BatchChoice& choice) const override;
  dept::BatchOutcome RunBook(const dept::BatchChoice& choice, const dept::BatchHooks& hooks) override;
  QString KeyText(const QString& key) const override;
  Printing PrintingOf() const override;

 private:
  void FillAccounts();
};

}  // namespace project
