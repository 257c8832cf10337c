// 长期未达账审计条件: the cut-off date and the number of days.
#pragma once

#include <QDialog>
#include <QDate>

class ChequeDateBox;
class LedgerEnv;
class QSpinBox;

class frmYHCQWDTJ : public QDialog {
  Q_OBJECT
 public:
  explicit frmYHCQWDTJ(LedgerEnv& env, QWidget* parent = nullptr);
  // After 确定: the cut-off (invalid = none) and the days.
  QDate CutOff() const { return cutOff_; }
  int Days() const;
  ChequeDateBox* DateBox() const { return date_; }
  QSpinBox* DaysBox() const { return days_; }

 private:
  LedgerEnv& env_;
  ChequeDateBox* date_ = nullptr;
  QSpinBox* days_ = nullptr;
  QDate cutOff_;
};
