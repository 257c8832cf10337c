// 部门多栏明细账条件: the parent account, the months, the department, the
// analysis (余额分析 or 金额分析) and the include box; 确认 checks through
// DeptMulti and keeps the conditions the ledger window then loads. The saved
// conditions are the book "BMD".
#pragma once

#include <functional>

#include "books/ui/KeyedGeneralCond.h"
#include "dept/DeptGeneral.h"
#include "dept/DeptMulti.h"

class frmBmDlCond : public books::KeyedGeneralMultiCond {
  Q_OBJECT
 public:
  explicit frmBmDlCond(LedgerEnv& env, QWidget* parent = nullptr);
  // The person's box of a person's ledger (null in the department's).
  QLineEdit* txtPerson = nullptr;

  QComboBox* cbokm = nullptr;
  QLineEdit* txtDept = nullptr;
  // Whether the account list has an entry (else the launcher refuses).
  bool HasAccounts() const;
  // The boxes show `c` (查询 from the window).
  virtual void Show(const DeptMulti::DlCond& c);
  // The conditions of the last 确认 that passed.
  DeptMulti::DlCond cond;

 protected:
  // The condition window of another key's multi-column ledger: its caption,
  // saved-condition key and parent accounts; with `person` a person box
  // (its reference lists the department's persons) under the department's.
  frmBmDlCond(LedgerEnv& env, const QString& caption, const QString& savedKey,
              const std::function<QStringList()>& accounts, bool person, QWidget* parent);
  DeptMulti::DlCond Boxes();
  DeptGeneral::CondCheck Check(bool forSave) override;
  // A check's outcome on the boxes: the names found shown, the conditions
  // kept when it passed, else the focus on the account list where it says.
  DeptGeneral::CondCheck Took(const DeptGeneral::CondCheck& r, const DeptMulti::DlCond& c);
  QList<CondItem> Items() override;
  void ApplyItems(const QList<CondItem>& items) override;
  // The boxes show a saved condition (the person's box too, where there is one).
  void ShowSaved(const DeptMulti::DlSaved& s);
  QLineEdit* FocusBox(int focus) override { return focus == 1 ? txtDept : nullptr; }
};
