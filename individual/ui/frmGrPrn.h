// 打印个人明细账: the batch print of individual detail ledgers. The window,
// on the keyed batch window of the department books, gathers the
// department and person range, the account (one end account with person
// accounting or all), the months, the options and the book format, runs
// the batch (GrPrn) and prints every qualifying person's three-column
// ledger into one document, or previews the first.
#pragma once

#include "dept/ui/KeyedBatchDialog.h"
#include "individual/GrPrn.h"

class QLineEdit;

namespace individual {

class frmGrPrn : public dept::KeyedBatchDialog {
  Q_OBJECT
 public:
  explicit frmGrPrn(LedgerEnv& env, QWidget* parent = nullptr);

  // "打印个人明细账", the name the launcher opens it by.
  static QString Caption();
  // Whether the account list offers an account (else the launcher refuses
  // with "无个人往来末级科目，不能打印个人明细账！").
  bool HasAccounts() const;
  // The person part of the choice the controls make now (department and
  // person not checked).
  GrPrnChoice PersonChoice() const;

  QLineEdit* txtDept = nullptr;
  QLineEdit* txtPerson = nullptr;

 protected:
  bool CheckBoxes() override;
  void BookChoice(dept::BatchChoice& choice) const override;
  dept::BatchOutcome RunBook(const dept::BatchChoice& choice, const dept::BatchHooks& hooks) override;
  QString KeyText(const QString& key) const override;
  QString ProgressText(const QString& account, const QString& key) const override;
  Printing PrintingOf() const override;

 private:
  void Pick(bool person);
  // The department and person the range check resolved for the run.
  QString dept_, person_;
};

}  // namespace individual
