// 项目分类总账条件: the project class, an account of project accounting of the
// class, the months, the range of category levels (分类 from __ to) and the
// unposted choice; its 确定 checks through mdlXmZ::CheckXmFLZZ and keeps the
// conditions the category list then loads. Saved conditions under "XZF".
#pragma once

#include "project/ui/frmXmZZConClass.h"
#include "project/XmFlZz.h"

class QSpinBox;

class frmXmFLZZCon : public XmZzClassCond {
  Q_OBJECT
 public:
  explicit frmXmFLZZCon(LedgerEnv& env, QWidget* parent = nullptr);
  QComboBox* CboKm = nullptr;
  QComboBox* CboMonth1 = nullptr;
  QComboBox* CboMonth2 = nullptr;
  QSpinBox* updS = nullptr;  // start level (txtStartGrade)
  QSpinBox* updE = nullptr;  // end level (txtEndGrade)
  mdlXmZ::XmFlZzCond cond;

  // Puts the boxes on the conditions of a drill (查询 starts from them).
  void Show(const mdlXmZ::XmFlZzCond& c);

 protected:
  DeptGeneral::CondCheck Check(bool forSave) override;
  QList<CondItem> Items() override;
  void ApplyItems(const QList<CondItem>& items) override;
  QLineEdit* FocusBox(int) override { return nullptr; }

 private:
  void ClassChanged() override;
};
