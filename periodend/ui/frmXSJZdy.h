// 销售成本结转设置: the stock, revenue and cost accounts (roles 2, 3, 4), the
// voucher type and the rule for goods sold beyond the stock. Checks and
// store are the engine's; roles and row are written in one transaction.
#pragma once

#include <QDialog>
#include <QStringList>

class LedgerEnv;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

class frmXSJZdy : public QDialog {
  Q_OBJECT
 public:
  explicit frmXSJZdy(LedgerEnv& env, QWidget* parent = nullptr);

  QLineEdit* Box(int index) const { return boxes_[index]; }  // 0 stock, 1 revenue, 2 cost
  QComboBox* CboSign() const { return cboSign_; }
  QRadioButton* Option1() const { return option1_; }
  QRadioButton* Option2() const { return option2_; }
  QCheckBox* Check1() const { return check1_; }
  // 确定: false when refused or failed (the window stays).
  bool Confirm();

 private:

  LedgerEnv& env_;
  QStringList loaded_;  // the accounts holding the roles when the window opened
  QLineEdit* boxes_[3] = {};
  QComboBox* cboSign_ = nullptr;
  QRadioButton* option1_ = nullptr;
  QRadioButton* option2_ = nullptr;
  QCheckBox* check1_ = nullptr;
  class QLabel* label4_ = nullptr;
};
