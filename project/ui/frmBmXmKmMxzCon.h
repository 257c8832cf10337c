// 部门项目明细账条件: the project class, an account kept by department and
// project of the class, an optional department, the months, the include
// box and the project filter. OK checks through CheckXmBmMxz, resolves the
// filter into the projects and keeps the conditions the ledger window then
// fills both views with; saved conditions are the book "XMB".
#pragma once

#include <QVariantMap>

#include "books/ui/KeyedGeneralCond.h"
#include "dept/DeptGeneral.h"
#include "project/XmBmMxz.h"

class XmFilterRows;

class frmBmXmKmMxzCon : public books::KeyedGeneralCond {
  Q_OBJECT
 public:
  explicit frmBmXmKmMxzCon(LedgerEnv& env, QWidget* parent = nullptr);

  QComboBox* cboXmClass = nullptr;
  QComboBox* cbokm = nullptr;
  QLineEdit* txtBm = nullptr;
  QComboBox* cboMonth1 = nullptr;
  QComboBox* cboMonth2 = nullptr;
  // The project filter; OK turns its rows into the query's projects.
  XmFilterRows* XmCombos1 = nullptr;
  // No project class is defined (the launcher then refuses the book).
  bool NoXmClassFlag = false;

  QString ClassCode() const { return classCode_; }
  // Selects the class `code` (the first when unknown) and lists its accounts.
  void SelectClass(const QString& code);
  // The boxes from a drill's arguments: "XmClassCode", "SelKmCode",
  // "SelBmCode" (code or name), "m1", "m2", "Include".
  void SetFrom(const QVariantMap& args);
  // The conditions of the last OK that passed.
  project::XmBmMxzCheck accepted;

 protected:
  DeptGeneral::CondCheck Check(bool forSave) override;
  QList<CondItem> Items() override;
  void ApplyItems(const QList<CondItem>& items) override;
  QLineEdit* FocusBox(int focus) override { return focus == 1 ? txtBm : nullptr; }

 private:
  project::XmBmMxzCheck Run(bool forSave);
  void FillAccounts();
  QString classCode_;
};
