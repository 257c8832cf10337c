// Cash-flow items of an entry: when an entry must be split, whether the split
// matches the entry's amount, and the checks and storing of the split dialog.
// The split lives with the voucher on screen (Voucher::cash) until it is stored.
#pragma once

#include <QList>
#include <QString>
#include <functional>

#include "voucher/Voucher.h"
#include "voucher/VoucherTask.h"

class VoucherEnv;
class VoucherLogin;
class VoucherMessages;

// One row of the split dialog.
struct CashFlowRow {
  QString code, name;
  Money amount;
};

class CashFlowSplit {
 public:
  CashFlowSplit(VoucherEnv& env, VoucherMessages& msg, VoucherTask& task);

  // The split rule for entry `inid` of `v` (its amount not 0). openDialog
  // shows the split dialog and answers whether it stored a split. Answers
  // true when the entry may pass: no split needed, a split exists, the
  // function lock was refused (no split asked), or the dialog stored one.
  // A cancelled dialog refuses the entry.
  bool AskCashFlow(const Voucher& v, int inid, VoucherLogin& login, const std::function<bool()>& openDialog);
  // The total rule: the entry's split (when it has one) sums to `amount`.
  bool CheckCashSum(const Voucher& v, int inid, Money amount, bool debitSide);

  // Rows of the entry's split with their item names.
  QList<CashFlowRow> Load(const Voucher& v, int inid) const;
  // Cell checks of the dialog: the item code (becomes the item's code, fills
  // its name) and the amount text (reformatted "#,0.00").
  bool CheckItem(QString& code, QString& name);
  bool CheckAmount(QString& text);
  // The name of the item a code cell names, said nothing when none: empty.
  QString ItemName(const QString& code) const;
  // Stores the dialog's rows as the entry's split. A total that differs from
  // the entry's amount is refused and nothing changes (the dialog keeps the
  // edits). An empty list removes the split.
  bool Save(Voucher& v, int inid, const QList<CashFlowRow>& rows, Money entryAmount);

 private:
  VoucherEnv& env_;
  VoucherMessages& msg_;
  VoucherTask& task_;
};
