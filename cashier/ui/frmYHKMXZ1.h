// 银行科目选择: the bank account (and, for some windows, a month range and a
// display choice) a cashier window opens on.
#pragma once

#include <QDialog>
#include <QString>

class LedgerEnv;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;

class frmYHKMXZ1 : public QDialog {
  Q_OBJECT
 public:
  // What the dialog shows besides the account list.
  enum Show { kAccountOnly = 0, kMonths = 1, kShowMatched = 2, kQueryOptions = 4 };

  frmYHKMXZ1(LedgerEnv& env, int show, QWidget* parent = nullptr);

  // After 确定.
  QString Account() const { return account_; }
  // Months 1..12 of the range; 0 = no bound (the leading entry).
  int FromMonth() const { return fromMonth_; }
  int ToMonth() const { return toMonth_; }
  // 0 or 1 for 显示已达账; 0..2 for the three display options.
  int Choice() const { return choice_; }

  QComboBox* AccountList() const { return combo1_; }
  QComboBox* FromList() const { return combo2_; }
  QComboBox* ToList() const { return combo3_; }
  QCheckBox* ShowMatchedBox() const { return check1_; }

 private:
  void confirm();

  LedgerEnv& env_;
  int show_;
  QComboBox *combo1_ = nullptr, *combo2_ = nullptr, *combo3_ = nullptr;
  QCheckBox* check1_ = nullptr;
  QButtonGroup* options_ = nullptr;
  QString account_;
  int fromMonth_ = 0, toMonth_ = 0, choice_ = 0;
};
