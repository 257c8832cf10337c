// 项目科目总账条件: a project class, one of its accounts, a month range, the
// include box and the project filter; 确定 checks through XmZz and keeps
// the conditions the ledger window loads; saved conditions under "XZK".
#pragma once

#include "project/ui/frmXmZZConClass.h"
#include "project/XmZzConditions.h"

class XmFilterRows;

class frmXmKmZZCon : public XmZzClassCond {
  Q_OBJECT
 public:
  explicit frmXmKmZZCon(LedgerEnv& env, QWidget* parent = nullptr);
  QComboBox* cbokm = nullptr;
  QComboBox* CboMonth1 = nullptr;
  QComboBox* CboMonth2 = nullptr;
  XmFilterRows* XmCombos1 = nullptr;
  // The conditions of the last 确定 that passed.
  XmZz::KmZZCond cond;
};
