// 部门项目总账条件: the project class, an account of department and project
// accounting of the class, one department or all, the months and the
// unposted choice and the project filter; its 确定 checks through mdlXmZ::CheckXmBmZZ and keeps the
// conditions the ledger window then loads. Saved conditions under "XZB".
#pragma once

#include <QStringList>

#include "project/ui/frmXmZZConClass.h"
#include "project/XmBmZz.h"

class XmFilterRows;

class frmXmBmZZCon : public XmZzClassCond {
  Q_OBJECT
 public:
  explicit frmXmBmZZCon(LedgerEnv& env, QWidget* parent = nullptr);
  QComboBox* CboKm = nullptr;
  QLineEdit* txtBm = nullptr;
  QComboBox* CboMonth1 = nullptr;
  QComboBox* CboMonth2 = nullptr;
  // The project filter; 确定 turns its rows into the projects of the query.
  XmFilterRows* XmCombos1 = nullptr;
  // The projects a drill's filter selected; empty: every project.
  QStringList XmDispStr;
  // The conditions of the last 确定 that passed.
  mdlXmZ::XmBmZzCond cond;

  // Puts the boxes on the conditions of a drill (查询 starts from them).
  void Show(const mdlXmZ::XmBmZzCond& c);

 protected:
  DeptGeneral::CondCheck Check(bool forSave) override;
  QList<CondItem> Items() override;
  void ApplyItems(const QList<CondItem>& items) override;
  QLineEdit* FocusBox(int focus) override { return focus ? txtBm : nullptr; }

 private:
  void ClassChanged() override;
};
