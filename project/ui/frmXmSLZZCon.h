// 项目三栏总账条件: a project class, one of its accounts, one project and the
// include box; 确定 checks through XmZz and keeps the conditions the ledger
// window loads; saved conditions under "XZS".
#pragma once

#include "dept/ui/frmBmZZConBase.h"
#include "project/XmZzConditions.h"

class frmXmSLZZCon : public frmBmZZConBase {
  Q_OBJECT
 public:
  explicit frmXmSLZZCon(LedgerEnv& env, QWidget* parent = nullptr);
  QComboBox* cboXmClass = nullptr;
  QComboBox* cbokm = nullptr;
  QLineEdit* txtXm = nullptr;
  bool NoXmClassFlag = false;
  XmZz::SLZZCond cond;
  QString ClassCode() const { return classCode_; }
  void SelectClass(const QString& code);

 protected:
  DeptGeneral::CondCheck Check(bool forSave) override;
  QList<CondItem> Items() override;
  void ApplyItem(const CondItem& item) override;
  QLineEdit* FocusBox(int focus) override { return focus ? txtXm : nullptr; }

 private:
  void ClassChanged();
  QString classCode_;
};
