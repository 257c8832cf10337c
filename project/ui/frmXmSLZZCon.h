// 项目三栏总账条件: a project class, one of its accounts, one project and the
// include box; 确定 checks through XmZz and keeps the conditions the ledger
// window loads; saved conditions under "XZS".
#pragma once

#include "project/ui/frmXmZZConClass.h"
#include "project/XmZzConditions.h"

class frmXmSLZZCon : public XmZzClassCond {
  Q_OBJECT
 public:
  explicit frmXmSLZZCon(LedgerEnv& env, QWidget* parent = nullptr);
  QComboBox* cbokm = nullptr;
  QLineEdit* txtXm = nullptr;
  XmZz::SLZZCond cond;
};
