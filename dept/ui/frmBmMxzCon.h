// The condition dialogs of the department detail ledgers (frmBmKmMXZCon,
// frmBmMxzCon, frmBmSLMxzCon as one class by book): the account, the
// department or department range, the months and the unposted vouchers.
// OK accepts only a condition that passes the checks of
// DeptDetailConditions; the window reads the accepted query.
#pragma once

#include <QDialog>
#include <QVariantMap>

#include "dept/DeptDetailConditions.h"
#include "outside/LedgerRecords.h"

class LedgerEnv;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class ZzSavedConds;

namespace dept {

class frmBmMxzCon : public QDialog {
  Q_OBJECT
 public:
  frmBmMxzCon(LedgerEnv& env, DeptDetailBook book, QWidget* parent = nullptr);

  DeptDetailBook Book() const { return book_; }
  // The checks of OK; a refusal is shown (caption "提示信息") and the focus
  // goes back to its box. True when the condition was accepted.
  bool Confirm();
  const DeptDetailCheck& Accepted() const { return accepted_; }
  // The department checks that 增加, 保存 and 删除 of a saved condition
  // pass first, refusals shown as Confirm shows them.
  bool CheckDepts();
  // Fills the boxes from a drill's arguments ("SelKmCode", "SelBmCode",
  // "m1", "m2", "Include", "sBm1", "sBm2").
  void SetFrom(const QVariantMap& args);
  // Selects the account box's entry of `code`; false when it lists none.
  bool SelectAccount(const QString& code);

  QComboBox* CboKm = nullptr;
  QLineEdit* txtBm = nullptr;
  QLineEdit* txtBm1 = nullptr;
  QLineEdit* txtBm2 = nullptr;
  QComboBox* CboMonth1 = nullptr;
  QComboBox* CboMonth2 = nullptr;
  QCheckBox* chkInclude = nullptr;
  // True once a window was opened from the dialog: Cancel then only hides it.
  bool MeUsedFlag = false;
  // The operator's saved conditions of the book ("BMK", "BMB", "BMS").
  ZzSavedConds* Saved = nullptr;
  // The saved-condition entries of the boxes as they stand, and the boxes
  // set from such entries. Departments are kept by code.
  QList<CondItem> ConditionItems() const;
  void ApplyItems(const QList<CondItem>& items);

 private:
  DeptDetailInput Input() const;
  // Shows a refusal and puts the focus on its box, or shows the checked
  // departments' names; true when the check passed.
  bool Passed(const DeptDetailCheck& check);
  QString DeptCode(const QLineEdit* box) const;
  void ShowDept(QLineEdit* box, const QString& code);
  LedgerEnv& env_;
  DeptDetailBook book_;
  DeptDetailCheck accepted_;
};

}  // namespace dept
