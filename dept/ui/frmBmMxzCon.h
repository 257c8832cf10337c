// The condition dialogs of the department detail ledgers (frmBmKmMXZCon,
// frmBmMxzCon, frmBmSLMxzCon as one class by book): the account, the
// department or department range, the months and the unposted vouchers.
// OK accepts only a condition that passes the checks of
// DeptDetailConditions; the window reads the accepted query. The boxes are
// the field table of frmBmMxzCon.cpp.
#pragma once

#include "books/ui/KeyedDetailConds.h"
#include "dept/DeptDetailConditions.h"

class LedgerEnv;
class QCheckBox;
class QComboBox;
class QLineEdit;

namespace dept {

class frmBmMxzCon
    : public books::KeyedDetailConds<DeptDetailBook, DeptDetailInput, DeptDetailCheck, DeptDetailSaved> {
  Q_OBJECT
 public:
  frmBmMxzCon(LedgerEnv& env, DeptDetailBook book, QWidget* parent = nullptr);

  // SetFrom(args) fills the boxes from a drill's arguments ("SelKmCode",
  // "SelBmCode", "sBm1", "sBm2", "m1", "m2", "Include").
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

 protected:
  void FillAccounts(QComboBox* box) override;
};

}  // namespace dept
