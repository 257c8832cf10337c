// The condition window of the general ledger (总账查询条件): an account
// range, a grade range or end accounts only, and unposted vouchers. 确认
// checks them and hands the qualifying accounts to the general ledger
// window; afterwards it stays hidden beside that window.
#pragma once

#include <QDialog>

#include "books/ZzConditions.h"

class LedgerEnv;
class QCheckBox;
class QLineEdit;
class QSpinBox;
class ZzWindow;

class ZzCondDialog : public QDialog {
  Q_OBJECT
 public:
  ZzCondDialog(LedgerEnv& env, ZzWindow* window, QWidget* parent = nullptr);

  ZzConditions Read() const;
  // 确认: false when a check failed or no account qualifies (said through
  // the window's reporter).
  bool Confirm();

  QLineEdit* txtKmStart = nullptr;
  QLineEdit* txtKmEnd = nullptr;
  QSpinBox* gradeStart = nullptr;
  QSpinBox* gradeEnd = nullptr;
  QCheckBox* chkAllEnd = nullptr;
  QCheckBox* chkInclude = nullptr;

 private:
  LedgerEnv& env_;
  ZzWindow* window_;
};
