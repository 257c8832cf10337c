// The detail ledger's condition dialog "明细账查询条件": account range,
// months, unposted vouchers, order by account. Confirming checks the
// accounts and hands the range on; the window asks it again for 查询.
#pragma once

#include <QDialog>
#include <functional>

#include "books/BookCondition.h"
#include "books/MonthlyLedger.h"
#include "books/MxzConditions.h"
#include "outside/LedgerRecords.h"

class LedgerEnv;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QRadioButton;

namespace books {

class frmMxzCond : public QDialog {
  Q_OBJECT
 public:
  explicit frmMxzCond(LedgerEnv& env, QWidget* parent = nullptr);
  // Gives "GL0306" back when this dialog took it.
  ~frmMxzCond() override;

  // The confirmed range (grouping EachAccount over the range, rights of the
  // operator applied) and whether each leaf of a parent is shown in turn.
  const BookCondition& Condition() const { return cond_; }
  bool EachLeaf() const { return eachLeaf_; }
  // The last confirmation chose the monthly comprehensive ledger, whose
  // conditions are these.
  bool Monthly() const { return monthly_; }
  // Lines are expanded by counter account, the counter accounts shown at
  // first level (else as stored).
  bool ExpandCounter() const { return expand_; }
  bool CounterFirstGrade() const { return counterFirst_; }
  const MonthlyCondition& MonthlyCond() const { return monthlyCond_; }

  // The task gate asked for "GL0306" before the first monthly query, and
  // its release when the dialog goes; the program's gate unless a test sets
  // another.
  std::function<bool(const QString& funcId)> gate;
  std::function<void(const QString& funcId)> release;

  // The controls, for tests and the window.
  QLineEdit* txtKm1 = nullptr;
  QLineEdit* txtKm2 = nullptr;
  QComboBox* cboMonthStart = nullptr;
  QComboBox* cboMonthEnd = nullptr;
  QCheckBox* chkInclude = nullptr;
  QCheckBox* chkOrder = nullptr;
  QCheckBox* chkOpen = nullptr;  // "是否按对方科目展开"
  QRadioButton* optFirst = nullptr;  // "一级科目"
  QRadioButton* optLast = nullptr;   // "末级科目"
  QRadioButton* optRange = nullptr;
  QRadioButton* optMonthly = nullptr;
  QComboBox* cboYjKm = nullptr;  // the first-level account of the monthly ledger

  QListWidget* lstCond = nullptr;  // saved conditions of the book key "ZMX"

  // Checks and takes the entries; false (after telling the user) when refused.
  bool Confirm();

  // Saved conditions: the entries as items, and back; 增加 stores them
  // under a new name, 保存 under the chosen one, 删除 removes the chosen one.
  QList<CondItem> Items() const;
  void ApplyItems(const QList<CondItem>& items);
  // The saved condition of the boxes as they stand.
  books::MxzSaved Boxes() const;
  void AddCond();
  void SaveChosenCond();
  void DeleteChosenCond();

 private:
  // Runs a saved-condition command; a failure of the database is told in a
  // message and leaves the list as it was. False when it failed.
  bool Guard(const std::function<void()>& work);
  void FillConds(const QString& select = {});
  void ModeChanged();
  bool ConfirmMonthly();
  LedgerEnv& env_;
  BookCondition cond_;
  bool eachLeaf_ = false;
  bool monthly_ = false;
  bool expand_ = false;
  bool counterFirst_ = false;
  bool monthlyApplied_ = false;  // "GL0306" granted once for this dialog
  MonthlyCondition monthlyCond_;
};

}  // namespace books
