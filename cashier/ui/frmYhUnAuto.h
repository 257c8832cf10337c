// 银行反对账范围: the month back to which the matching is undone.
#pragma once

#include <QDialog>

class LedgerEnv;
class QComboBox;

class frmYhUnAuto : public QDialog {
  Q_OBJECT
 public:
  explicit frmYhUnAuto(LedgerEnv& env, QWidget* parent = nullptr);
  // After 确定: the month N, 1..12.
  int Month() const;
  QComboBox* MonthList() const { return combo1_; }

 private:
  QComboBox* combo1_ = nullptr;
};
