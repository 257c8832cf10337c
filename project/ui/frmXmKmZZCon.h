// 项目科目总账条件: a project class, one of its accounts, a month range, the
// include box and the project filter; 确定 checks through XmZz and keeps
// the conditions the ledger window loads; saved conditions under "XZK".
#pragma once

#include "dept/ui/frmBmZZConBase.h"
#include "project/XmZzConditions.h"

class XmFilterRows;

class frmXmKmZZCon : public frmBmZZConBase {
  Q_OBJECT
 public:
  explicit frmXmKmZZCon(LedgerEnv& env, QWidget* parent = nullptr);
  QComboBox* cboXmClass = nullptr;
  QComboBox* cbokm = nullptr;
  QComboBox* CboMonth1 = nullptr;
  QComboBox* CboMonth2 = nullptr;
  XmFilterRows* XmCombos1 = nullptr;
  // No project class is defined: the menu drops the dialog.
  bool NoXmClassFlag = false;
  // The conditions of the last 确定 that passed.
  XmZz::KmZZCond cond;
  QString ClassCode() const { return classCode_; }
  // Selects the class of `code` (the first when none) and refills the
  // accounts and the filter.
  void SelectClass(const QString& code);

 protected:
  DeptGeneral::CondCheck Check(bool forSave) override;
  QList<CondItem> Items() override;
  void ApplyItem(const CondItem& item) override;
  QLineEdit* FocusBox(int) override { return nullptr; }

 private:
  void ClassChanged();
  QString classCode_;
};
