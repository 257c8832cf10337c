// The journal's condition dialog ("日记账查询条件", "现金日记账查询条件",
// "银行日记账查询条件"): the account, a month or a date range, unposted
// vouchers, counter expansion and how counter accounts show, with the
// operator's saved conditions. 确认 passes only what the engine accepts.
#pragma once

#include <QDialog>

#include "books/Rjz.h"

class LedgerEnv;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class ZzSavedConds;

namespace books {

class frmRjzCond : public QDialog {
  Q_OBJECT
 public:
  frmRjzCond(LedgerEnv& env, rjz::Kind kind, QWidget* parent = nullptr);

  rjz::Kind Kind() const { return kind_; }
  // The confirmed conditions (dates filled in, account code).
  const rjz::Conditions& Conditions() const { return cond_; }
  // Checks the controls; false (after telling, focus on the box) when refused.
  bool Confirm();
  // The controls' conditions, unchecked.
  rjz::Conditions Read() const;
  // Shows `c` in the controls (a saved condition, or the window's account).
  void Show(const rjz::Conditions& c);
  // Selects the account of `code` in the combo.
  void SelectAccount(const QString& code);

  QComboBox* cbokm = nullptr;
  QRadioButton* optMonth = nullptr;
  QRadioButton* optDay = nullptr;
  QComboBox* cboMonthStart = nullptr;
  QComboBox* cboMonthEnd = nullptr;
  QLineEdit* txtDay0 = nullptr;
  QLineEdit* txtDay1 = nullptr;
  QCheckBox* chkinclude = nullptr;
  QCheckBox* chkOpen = nullptr;
  QRadioButton* optName = nullptr;
  QRadioButton* optCode = nullptr;
  QGroupBox* fraGrade = nullptr;
  QRadioButton* optFirst = nullptr;
  QRadioButton* optLast = nullptr;
  ZzSavedConds* saved = nullptr;

 private:
  void ModeChanged();
  LedgerEnv& env_;
  rjz::Kind kind_;
  rjz::Conditions cond_;
};

}  // namespace books
