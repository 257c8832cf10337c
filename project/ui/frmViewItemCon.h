// 在建项目开支情况查询: the month, the project class, the project filter and
// 包含未记账凭证 of 在建工程项目开支情况表; 确定 refuses a class without
// projects to show and keeps the condition the report window computes.
#pragma once

#include "project/XmZjViewItem.h"
#include "project/ui/XmZjCondDialog.h"

class QCheckBox;

class frmViewItemCon : public XmZjCondDialog {
  Q_OBJECT
 public:
  explicit frmViewItemCon(LedgerEnv& env, QWidget* parent = nullptr);

  QComboBox* cboMonth1 = nullptr;
  QCheckBox* chkClude = nullptr;
  project::ViewItemCond cond;  // of the last 确定 that passed

 public slots:
  void cmdOK_Click() override;
};
