// 售价(计划价)销售成本结转: the stock, revenue, cost and difference accounts
// (roles 2, 3, 4, 6), the voucher type, the three methods and the
// difference-rate formula. Checks and store are the engine's; roles and row
// are written in one transaction.
#pragma once

#include <QDialog>
#include <QStringList>

class LedgerEnv;
class QComboBox;
class QLineEdit;
class QRadioButton;

class frmSJXSJZdy : public QDialog {
  Q_OBJECT
 public:
  explicit frmSJXSJZdy(LedgerEnv& env, QWidget* parent = nullptr);

  QLineEdit* Box(int index) const { return boxes_[index]; }  // stock, revenue, cost, difference
  QComboBox* CboSign() const { return cboSign_; }
  QRadioButton* OptSJ() const { return optSJ_; }
  QRadioButton* OptJHJ() const { return optJHJ_; }
  QRadioButton* OptGB() const { return optGB_; }
  QRadioButton* OptTZCB() const { return optTZCB_; }
  // Item 0..3 of the difference-rate formula and operator 0 (numerator) or
  // 1 (denominator).
  QComboBox* Item(int index) const { return items_[index]; }
  QComboBox* Operator(int index) const { return ops_[index]; }
  // 确定: false when refused or failed (the window stays).
  bool Confirm();

 private:
  void methodChanged();
  void setItem(int index, const QString& text);

  LedgerEnv& env_;
  QStringList loaded_;  // stock, revenue, cost, difference when the window opened
  QLineEdit* boxes_[4] = {};
  QWidget* revenueRow_[2] = {};
  QComboBox* cboSign_ = nullptr;
  QRadioButton* optSJ_ = nullptr;
  QRadioButton* optJHJ_ = nullptr;
  QRadioButton* optZH_ = nullptr;
  QRadioButton* optGB_ = nullptr;
  QRadioButton* optJZCB_ = nullptr;
  QRadioButton* optTZCB_ = nullptr;
  QComboBox* items_[4] = {};
  QComboBox* ops_[2] = {};
};
