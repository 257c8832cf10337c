// The condition window of the balance table (发生额及余额查询条件): months,
// account range, grades or end accounts only, balance bounds, class,
// currency and unposted vouchers. 确认 checks them and runs the balance
// table window; afterwards it stays hidden beside that window.
#pragma once

#include <QDialog>

#include "books/YebConditions.h"

class LedgerEnv;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;
class YebWindow;

class YebCondDialog : public QDialog {
  Q_OBJECT
 public:
  // `window` receives the run; it must outlive the dialog.
  YebCondDialog(LedgerEnv& env, YebWindow* window, QWidget* parent = nullptr);

  // The conditions as the controls hold them.
  YebConditions Read() const;
  void Write(const YebConditions& c);
  // 确认: checks, then runs the window; false when a check failed.
  bool Confirm();

  QComboBox* cboMonthStart = nullptr;
  QComboBox* cboMonthEnd = nullptr;
  QLineEdit* txtKmStart = nullptr;
  QLineEdit* txtKmEnd = nullptr;
  QSpinBox* gradeStart = nullptr;
  QSpinBox* gradeEnd = nullptr;
  QCheckBox* chkAllEnd = nullptr;
  QLineEdit* txtYeStart = nullptr;
  QLineEdit* txtYeEnd = nullptr;
  QComboBox* cboKmStyle = nullptr;
  QComboBox* cboWbName = nullptr;
  QCheckBox* chkInclude = nullptr;

 private:
  LedgerEnv& env_;
  YebWindow* window_;
};
