// The detail ledger's condition dialog "明细账查询条件": account range,
// months, unposted vouchers, order by account. Confirming checks the
// accounts and hands the range on; the window asks it again for 查询.
#pragma once

#include <QDialog>

#include "books/BookCondition.h"

class LedgerEnv;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

namespace books {

class frmMxzCond : public QDialog {
  Q_OBJECT
 public:
  explicit frmMxzCond(LedgerEnv& env, QWidget* parent = nullptr);

  // The confirmed range (grouping EachAccount over the range, rights of the
  // operator applied) and whether each leaf of a parent is shown in turn.
  const BookCondition& Condition() const { return cond_; }
  bool EachLeaf() const { return eachLeaf_; }

  // The controls, for tests and the window.
  QLineEdit* txtKm1 = nullptr;
  QLineEdit* txtKm2 = nullptr;
  QComboBox* cboMonthStart = nullptr;
  QComboBox* cboMonthEnd = nullptr;
  QCheckBox* chkInclude = nullptr;
  QCheckBox* chkOrder = nullptr;
  QRadioButton* optRange = nullptr;
  QRadioButton* optMonthly = nullptr;

  // Checks and takes the entries; false (after telling the user) when refused.
  bool Confirm();

 private:
  LedgerEnv& env_;
  BookCondition cond_;
  bool eachLeaf_ = false;
};

}  // namespace books
