// The chronological ledger's condition dialog "序时账查询条件": dates,
// voucher type and numbers, digest, account and counter account, amounts,
// auxiliary items and whether unposted vouchers are included. Typed names
// become codes before the engine sees them; every value is bound there.
#pragma once

#include <QDialog>

#include "books/BookCondition.h"

class LedgerEnv;
class QCheckBox;
class QComboBox;
class QLineEdit;

namespace books {

class frmXszCond : public QDialog {
  Q_OBJECT
 public:
  explicit frmXszCond(LedgerEnv& env, QWidget* parent = nullptr);

  const BookCondition& Condition() const { return cond_; }
  bool Confirm();

  QLineEdit* txtBeginDate = nullptr;
  QLineEdit* txtEndDate = nullptr;
  QComboBox* cboSign = nullptr;
  QLineEdit* txtNo = nullptr;
  QLineEdit* txtNo2 = nullptr;
  QLineEdit* txtDigest = nullptr;
  QLineEdit* txtKm1 = nullptr;
  QLineEdit* txtKm2 = nullptr;
  QLineEdit* txtM1 = nullptr;
  QLineEdit* txtM2 = nullptr;
  QLineEdit* txtDept = nullptr;
  QLineEdit* txtPerson = nullptr;
  QLineEdit* txtKh = nullptr;
  QLineEdit* txtGys = nullptr;
  QCheckBox* chkInclude = nullptr;

 private:
  bool Refuse(QLineEdit* box, const QString& text);
  LedgerEnv& env_;
  BookCondition cond_;
};

}  // namespace books
