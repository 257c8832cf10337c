// The row filter of a shown book ("明细账过滤条件", "日记账过滤条件"): which
// voucher lines stay visible (the window hides the others, the opening and
// the totals, and adds a "合计" of what is left). The detail ledger and the
// journals ask the same questions with the same boxes: dates, voucher type
// and numbers, digest, amounts, the auxiliary items, settlement and bill,
// maker and auditor, counter account, source and the user items. Typed
// archive and account names become codes; the dialog keeps its entries
// between uses.
#pragma once

#include <QDialog>

#include "books/BookFilter.h"
#include "books/UserItems.h"

class LedgerEnv;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace books {

class RowFilterDialog : public QDialog {
  Q_OBJECT
 public:
  RowFilterDialog(LedgerEnv& env, const QString& title, QWidget* parent = nullptr);

  // Before each showing: the book's dates, the account's auxiliary items
  // (boxes of items it does not keep are emptied and disabled) and the
  // makers and auditors of the shown lines.
  void Prepare(const QDate& from, const QDate& to, const QString& account, const QStringList& makers,
               const QStringList& checkers);

  const RowFilter& Filter() const { return filter_; }
  // Checks and resolves the entries; false (after telling, focus on the
  // box) when one is refused.
  bool Confirm();

  QLineEdit* txtBeginDate = nullptr;
  QLineEdit* txtEndDate = nullptr;
  QComboBox* cboSign = nullptr;
  QLineEdit* txtNo = nullptr;
  QLineEdit* txtNo2 = nullptr;
  QLineEdit* txtDigest = nullptr;
  QLineEdit* txtM1 = nullptr;
  QLineEdit* txtM2 = nullptr;
  QLineEdit* txtDept = nullptr;
  QLineEdit* txtKh = nullptr;
  QLineEdit* txtPerson = nullptr;
  QLineEdit* txtItem = nullptr;
  QLineEdit* txtGys = nullptr;
  QComboBox* cboJsfs = nullptr;
  QLineEdit* txtJsh = nullptr;
  QComboBox* cboZD = nullptr;
  QComboBox* cboCheck = nullptr;
  QLineEdit* txtKm2 = nullptr;
  QComboBox* Combo5 = nullptr;    // source: "所有", "总账", the outside systems
  QPushButton* cmdZyx = nullptr;  // "自定义项...": the user-item dialog
  // The user-item conditions the user-item dialog writes back; each is
  // contained in the line's item, an empty one is no condition.
  UserItemValues sDefine;

 private:
  bool Refuse(QLineEdit* box, const QString& text);
  LedgerEnv& env_;
  RowFilter filter_;
  QString itemClass_;
};

// The journals' filter.
class frmRjzFilter : public RowFilterDialog {
  Q_OBJECT
 public:
  explicit frmRjzFilter(LedgerEnv& env, QWidget* parent = nullptr)
      : RowFilterDialog(env, QStringLiteral("日记账过滤条件"), parent) {}
};

// The detail ledger's filter.
class frmMxzFind : public RowFilterDialog {
  Q_OBJECT
 public:
  explicit frmMxzFind(LedgerEnv& env, QWidget* parent = nullptr)
      : RowFilterDialog(env, QStringLiteral("明细账过滤条件"), parent) {}
};

}  // namespace books
