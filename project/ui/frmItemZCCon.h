// 项目资产明细表条件: the report date, the project class, the project
// filter, a project code range and, once 科目范围 is opened, the accounts;
// 确定 refuses what the report cannot take and keeps the condition the
// report window loads.
#pragma once

#include "project/XmZjItemZc.h"
#include "project/ui/XmZjCondDialog.h"

class CtlSelList;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;

class frmItemZCCon : public XmZjCondDialog {
  Q_OBJECT
 public:
  explicit frmItemZCCon(LedgerEnv& env, QWidget* parent = nullptr);

  QLineEdit* txtDate = nullptr;
  QLineEdit* txtNum1 = nullptr;
  QLineEdit* txtNum2 = nullptr;
  QPushButton* cmdKm = nullptr;
  QGroupBox* Frame2 = nullptr;
  CtlSelList* CtlSelList1 = nullptr;
  project::ItemZcCond cond;  // of the last 确定 that passed

 public slots:
  void cmdKm_Click();
  void cmdOK_Click() override;

 protected:
  // The class's end accounts with project accounting offered anew.
  void ClassChanged() override;

 private:
  QLineEdit* AddCodeBox(QHBoxLayout* line, const QString& name, const QString& button);
};
