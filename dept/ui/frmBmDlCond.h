// 部门多栏明细账条件: the parent account, the months, the department, the
// analysis (余额分析 or 金额分析) and the include box; 确认 checks through
// DeptMulti and keeps the conditions the ledger window then loads. The saved
// conditions are the book "BMD".
#pragma once

#include "dept/DeptMulti.h"
#include "dept/ui/frmBmZZConBase.h"

class QRadioButton;

class frmBmDlCond : public frmBmZZConBase {
  Q_OBJECT
 public:
  explicit frmBmDlCond(LedgerEnv& env, QWidget* parent = nullptr);

  QComboBox* cbokm = nullptr;
  QComboBox* cboMonthStart = nullptr;
  QComboBox* cboMonthEnd = nullptr;
  QLineEdit* txtDept = nullptr;
  QRadioButton* opt1 = nullptr;  // 余额分析
  QRadioButton* opt2 = nullptr;  // 金额分析
  // Whether the account list has an entry (else the launcher refuses).
  bool HasAccounts() const;
  // The boxes show `c` (查询 from the window).
  void Show(const DeptMulti::DlCond& c);
  // The conditions of the last 确认 that passed.
  DeptMulti::DlCond cond;

 protected:
  DeptGeneral::CondCheck Check(bool forSave) override;
  QList<CondItem> Items() override;
  void ApplyItem(const CondItem& item) override;
  QLineEdit* FocusBox(int focus) override { return focus == 1 ? txtDept : nullptr; }

 private:
  DeptMulti::DlCond Boxes();
};
