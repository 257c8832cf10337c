// The chronological ledger's condition dialog "序时账查询条件": dates,
// voucher type and numbers, digest, account and counter account, amount,
// foreign and quantity ranges, currency, auxiliary items, settlement,
// bill, salesman, the user-defined items and whether unposted vouchers are
// included. Typed names become codes before the engine sees them; every
// value is bound there.
#pragma once

#include <QDialog>

#include "books/BookCondition.h"
#include "books/UserItems.h"

class LedgerEnv;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QToolButton;
class QPushButton;

namespace books {

class frmXszCond : public QDialog {
  Q_OBJECT
 public:
  explicit frmXszCond(LedgerEnv& env, QWidget* parent = nullptr);

  const BookCondition& Condition() const { return cond_; }
  bool Confirm();
  // The window's date line of the last confirmed dates: "日期：" and both
  // dates with dots, an empty date giving an empty part.
  QString DateLine() const;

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
  QComboBox* cbowb = nullptr;
  QLineEdit* txtF1 = nullptr;
  QLineEdit* txtF2 = nullptr;
  QLineEdit* txtS1 = nullptr;
  QLineEdit* txtS2 = nullptr;
  QLineEdit* txtDept = nullptr;
  QLineEdit* txtPerson = nullptr;
  QLineEdit* txtKh = nullptr;
  QLineEdit* txtGys = nullptr;
  QComboBox* cboXmClass = nullptr;  // class name as text, class code as data
  QLineEdit* txtItem = nullptr;
  QToolButton* cmdItem = nullptr;
  QComboBox* cboJsfs = nullptr;
  QLineEdit* txtBillDate = nullptr;
  QLineEdit* txtBill = nullptr;
  QLineEdit* txtywPer = nullptr;
  QCheckBox* chkInclude = nullptr;
  QPushButton* cmdZyx = nullptr;
  // The values of the user-defined items as their dialog last wrote them.
  UserItemValues sDefine;

 private:
  bool Refuse(QLineEdit* box, const QString& text, const QString& caption = {}, bool error = false);
  QToolButton* RefButton(QLineEdit* box, bool f2, const std::function<void()>& ref);
  void ClassChosen();
  LedgerEnv& env_;
  BookCondition cond_;
  QString dateLine_;
};

}  // namespace books
