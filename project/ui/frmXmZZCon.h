// 项目总账条件: a project class, optionally one project and one department, a
// month range, the include box and a range of the class's end accounts;
// 确定 opens the project list (项目总账) without a project and the detailed
// ledger (项目总账(详细)) with one. Both windows keep the dialog for 查询;
// saved conditions under "XZX".
#pragma once

#include "dept/ui/frmBmZZConBase.h"
#include "project/XmZzConditions.h"

class CtlSelList;

class frmXmZZCon : public frmBmZZConBase {
  Q_OBJECT
 public:
  explicit frmXmZZCon(LedgerEnv& env, QWidget* parent = nullptr);
  QComboBox* cboXmClass = nullptr;
  QLineEdit* txtXm = nullptr;
  QLineEdit* txtBm = nullptr;
  QComboBox* CboMonth1 = nullptr;
  QComboBox* CboMonth2 = nullptr;
  CtlSelList* CtlSelList1 = nullptr;
  bool NoXmClassFlag = false;
  // The list window (项目总账) uses the dialog; MeUsedFlag is the detailed one's.
  bool MeUsedFlagYE = false;
  XmZz::XmZZCond cond;
  QString ClassCode() const { return classCode_; }
  void SelectClass(const QString& code);
  // The offered side of the account list (the accounts not chosen).
  QStringList Offered() const;

 protected:
  DeptGeneral::CondCheck Check(bool forSave) override;
  QList<CondItem> Items() override;
  void ApplyItem(const CondItem& item) override;
  QLineEdit* FocusBox(int focus) override { return focus == 2 ? txtBm : (focus == 1 ? txtXm : nullptr); }

 private:
  void ClassChanged();
  void FillAccounts();
  QString classCode_;
  // A restored condition keeps its lists: the class change refills nothing.
  bool restoring_ = false;
};
