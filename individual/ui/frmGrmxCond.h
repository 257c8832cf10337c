// The condition dialogs of the individual detail ledgers (frmGrkmmxCond,
// frmGrBmmxCond, frmGrGrmxCond, frmGrmxCond as one class by book): the
// account, the department, the person, the months (from the opening lines
// of period 0), unposted vouchers and debit lines first, with the
// operator's saved conditions. OK accepts only a condition that passes the
// checks of GrMxzConditions; the window reads the accepted query. The
// boxes are the field table of frmGrmxCond.cpp.
#pragma once

#include "books/ui/KeyedDetailConds.h"
#include "individual/GrMxzConditions.h"

class LedgerEnv;
class QCheckBox;
class QComboBox;
class QLineEdit;

namespace individual {

class frmGrmxCond : public books::KeyedDetailConds<GrMxzBook, GrMxzInput, GrMxzCheck, GrMxzSaved> {
  Q_OBJECT
 public:
  frmGrmxCond(LedgerEnv& env, GrMxzBook book, QWidget* parent = nullptr);

  // "个人往来_科目明细账" ... by book.
  static QString CaptionOf(GrMxzBook book);
  // The saved-condition key: "GMK", "GMB", "GMG", "GMS".
  static QString SavedKeyOf(GrMxzBook book);

  // SetFrom(args) fills the boxes from a drill's arguments ("SelKmCode",
  // "SelBmCode", "SelGrCode", "m1", "m2", "Include").
  // The months after a leading entry "期初" (list index = period, 0 the
  // opening detail lines) in both boxes, the login month chosen; a start
  // the user moves past the end takes the end along, and the other way.
  static void FillMonths(LedgerEnv& env, QComboBox* start, QComboBox* end);
  // Selects the account box's entry of `code`; false when it lists none.
  bool SelectAccount(const QString& code);

  QComboBox* cbokm = nullptr;
  QLineEdit* txtDept = nullptr;  // txtBM in 部门明细账
  QLineEdit* txtPerson = nullptr;
  QComboBox* cboMonthStart = nullptr;
  QComboBox* cboMonthEnd = nullptr;
  QCheckBox* chkInclude = nullptr;
  QCheckBox* Check1 = nullptr;
  // True once a window was opened from the dialog.
  bool MeUsedFlag = false;

 protected:
  void FillAccounts(QComboBox* box) override;
  void FillMonthBoxes(QComboBox* from, QComboBox* to) override { FillMonths(env_, from, to); }
};

}  // namespace individual
