// 个人往来_多栏明细账: the condition window of the individual multi-column
// ledger: the department's multi-column condition window with the person's
// box, its checks (GrDl), the accounts with person accounting and the saved
// conditions "GMD".
#pragma once

#include "dept/ui/frmBmDlCond.h"

namespace individual {

class frmGrDlCond : public frmBmDlCond {
  Q_OBJECT
 public:
  explicit frmGrDlCond(LedgerEnv& env, QWidget* parent = nullptr);
  void Show(const DeptMulti::DlCond& c) override;

 protected:
  DeptGeneral::CondCheck Check(bool forSave) override;
  QList<CondItem> Items() override;
  void ApplyItems(const QList<CondItem>& items) override;
  QLineEdit* FocusBox(int focus) override;
};

}  // namespace individual
