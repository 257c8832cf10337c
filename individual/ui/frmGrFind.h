// The find dialogs "查找" of the individual books' 定位: by department
// and/or person (frmGrKmFind, books listed by account), by person alone
// (frmGrBmFind, books of one department) or by account (the person's book
// across accounts). 确认 refuses empty boxes; the codes found (or the texts
// as typed, which then match nothing) are read after the dialog closes; an
// account must be a known one.
#pragma once

#include <QDialog>

class LedgerEnv;
class QLineEdit;

namespace individual {

class frmGrFind : public QDialog {
  Q_OBJECT
 public:
  enum class Mode { DeptAndPerson, PersonOnly, Account };
  frmGrFind(LedgerEnv& env, Mode mode, QWidget* parent = nullptr);

  // The department and person to find ("" when not given or cancelled).
  QString FindDept() const { return dept_; }
  QString FindPerson() const { return person_; }
  QString FindAccount() const { return account_; }
  // 确认: false after "查询条件不能为空！" or, for an account the archive does
  // not know, "请输入合法的科目！".
  bool Confirm();

  QLineEdit* txtBm = nullptr;    // DeptAndPerson only
  QLineEdit* txtName = nullptr;  // the person, or the account

 private:
  void Pick(bool person);
  LedgerEnv& env_;
  Mode mode_;
  QString dept_, person_, account_;
};

}  // namespace individual
