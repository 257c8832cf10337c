// 支票登记簿过滤: the cheque register's filter.
#pragma once

#include <QDialog>

#include "cashier/Cheque.h"

class LedgerEnv;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;

// Hands its result back through Values() and does not write to the filter it was given.
class frmZPDJFilter : public QDialog {
  Q_OBJECT
 public:
  frmZPDJFilter(LedgerEnv& env, const ChequeRegister::Filter& current, QWidget* parent = nullptr);
  // After 确定 (`active` false when 取消过滤 was ticked).
  const ChequeRegister::Filter& Values() const { return values_; }

 private:
  void confirm();

  LedgerEnv& env_;
  // Starts as the caller's filter and is replaced only by confirm(), so after 取消 it is unchanged.
  ChequeRegister::Filter values_;
  QCheckBox* check_ = nullptr;
  QGroupBox* frame_ = nullptr;
  // from_ and to_ are the inner boxes of two ChequeDateBox widgets.
  QLineEdit *from_ = nullptr, *to_ = nullptr, *dept_ = nullptr, *person_ = nullptr, *number_ = nullptr,
            *purpose_ = nullptr;
  QComboBox* state_ = nullptr;
};
