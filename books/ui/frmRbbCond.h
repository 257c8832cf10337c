// The daily report's condition dialog ("日报表查询条件", "资金日报表查询条件"):
// the report date, the grade range, unposted vouchers, accounts with a
// balance and no line, and on- or off-balance-sheet accounts when the chart
// has the off-balance class. 确认 passes only what the engine accepts.
#pragma once

#include <QDialog>

#include "books/Rbb.h"

class LedgerEnv;
class QCheckBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace books {

class frmRbbCond : public QDialog {
  Q_OBJECT
 public:
  frmRbbCond(LedgerEnv& env, rbb::Kind kind, QWidget* parent = nullptr);

  rbb::Kind Kind() const { return kind_; }
  const rbb::Conditions& Conditions() const { return cond_; }
  rbb::Conditions Read() const;
  // Checks the entries; false (after telling) when refused.
  bool Confirm();

  QLineEdit* txtDate = nullptr;
  QSpinBox* txtGradeStart = nullptr;
  QSpinBox* txtGradeEnd = nullptr;
  QCheckBox* chkInclude = nullptr;
  QCheckBox* Checkye = nullptr;
  QRadioButton* Option1 = nullptr;  // 表内科目
  QRadioButton* Option2 = nullptr;  // 表外科目

 private:
  LedgerEnv& env_;
  rbb::Kind kind_;
  rbb::Conditions cond_;
  bool offSheet_ = false;  // the chart has the class "表外科目"
};

}  // namespace books
