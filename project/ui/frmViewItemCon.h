// 在建项目开支情况查询: the month, the project class, the project filter and
// 包含未记账凭证 of 在建工程项目开支情况表; 确定 refuses a class without
// projects to show and keeps the condition the report window computes.
#pragma once

#include <QDialog>

#include "project/XmZjViewItem.h"

class EngineReporter;
class LedgerEnv;
class QCheckBox;
class QComboBox;
class XmFilterRows;

class frmViewItemCon : public QDialog {
  Q_OBJECT
 public:
  explicit frmViewItemCon(LedgerEnv& env, QWidget* parent = nullptr);
  ~frmViewItemCon() override;

  QComboBox* cboMonth1 = nullptr;
  QComboBox* cboItem = nullptr;
  XmFilterRows* XmCombos1 = nullptr;
  QCheckBox* chkClude = nullptr;
  QString XmClassCode;
  bool NoXmClassFlag = false;  // no project class: the menu drops the dialog
  bool MeUsedFlag = false;     // the report window is there
  project::ViewItemCond cond;  // of the last 确定 that passed

  void SetReporter(EngineReporter* r) { reporter_ = r; }
  EngineReporter& Reporter();

 public slots:
  void cmdOK_Click();
  void cmdCancel_Click();

 private:
  void cboItem_Click();

  LedgerEnv& env_;
  EngineReporter* reporter_ = nullptr;
  std::unique_ptr<EngineReporter> own_;
};
