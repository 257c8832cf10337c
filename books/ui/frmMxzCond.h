// The detail ledger's condition dialog "明细账查询条件": account range,
// months, unposted vouchers, order by account. Confirming checks the
// accounts and hands the range on; the window asks it again for 查询.
#pragma once

#include <QDialog>

#include "books/BookCondition.h"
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

  // The confirmed range (grouping EachAccount over the range, rights of the
  // operator applied) and whether each leaf of a parent is shown in turn.
  const BookCondition& Condition() const { return cond_; }
  bool EachLeaf() const { return eachLeaf_; }

  // The controls, for tests and the window.
  QLineEdit* txtKm1 = nullptr;
  QLineEdit* txtKm2 = nullptr;
  QComboBox* cboMonthStart = nullptr;
  QComboBox* cboMonthEnd = nullptr;
  QCheckBox* chkInclude = nullptr;
  QCheckBox* chkOrder = nullptr;
  QRadioButton* optRange = nullptr;
  QRadioButton* optMonthly = nullptr;

  QListWidget* lstCond = nullptr;  // saved conditions of the book key "ZMX"

  // Checks and takes the entries; false (after telling the user) when refused.
  bool Confirm();

  // Saved conditions: the entries as items, and back; 增加 stores them
  // under a new name, 保存 under the chosen one, 删除 removes the chosen one.
  QList<CondItem> Items() const;
  void ApplyItems(const QList<CondItem>& items);
  void AddCond();
  void SaveChosenCond();
  void DeleteChosenCond();

 private:
  void FillConds(const QString& select = {});
  LedgerEnv& env_;
  BookCondition cond_;
  bool eachLeaf_ = false;
};

}  // namespace books
