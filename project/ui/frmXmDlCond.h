// 项目多栏明细账条件: the project class, the parent account, the project, an
// optional department, the months, the analysis (余额分析 or 金额分析) and
// the include box; 确认 checks through XmDl and keeps the conditions the
// ledger window then loads. The saved conditions are the book "XMD".
#pragma once

#include "books/ui/KeyedGeneralCond.h"
#include "project/XmDl.h"

class frmXmDlBoxes;

class frmXmDlCond : public books::KeyedGeneralMultiCond {
  Q_OBJECT
 public:
  explicit frmXmDlCond(LedgerEnv& env, QWidget* parent = nullptr);

  frmXmDlBoxes* boxes = nullptr;
  // Whether the class list has an entry (else the launcher refuses).
  bool HasClasses() const;
  // The boxes show `c` (查询 from the window, a drill).
  void Show(const XmDl::DlCond& c);
  // The conditions of the last 确认 that passed.
  XmDl::DlCond cond;
};
