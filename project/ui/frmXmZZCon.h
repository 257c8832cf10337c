// 项目总账条件: a project class, optionally one project and one department, a
// month range, the include box and a range of the class's end accounts;
// 确定 opens the project list (项目总账) without a project and the detailed
// ledger (项目总账(详细)) with one. Both windows keep the dialog for 查询;
// saved conditions under "XZX".
#pragma once

#include "project/ui/frmXmZZConClass.h"
#include "project/XmZzConditions.h"

class CtlSelList;

class frmXmZZCon : public XmZzClassCond {
  Q_OBJECT
 public:
  explicit frmXmZZCon(LedgerEnv& env, QWidget* parent = nullptr);
  QLineEdit* txtXm = nullptr;
  QLineEdit* txtBm = nullptr;
  QComboBox* CboMonth1 = nullptr;
  QComboBox* CboMonth2 = nullptr;
  CtlSelList* CtlSelList1 = nullptr;
  // The list window (项目总账) uses the dialog; MeUsedFlag is the detailed one's.
  bool MeUsedFlagYE = false;
  XmZz::XmZZCond cond;
  // The offered side of the account list (the accounts not chosen).
  QStringList Offered() const;

 private:
  // A saved condition on the boxes, its account range's entries (an item
  // each) in one fill of the list; and one item of it.
  void ApplySavedItems(const QList<CondItem>& items);
  void ApplySaved(const CondItem& item);
  void FillAccounts();
  // A restored condition keeps its lists: the class change refills nothing.
  bool restoring_ = false;
};
