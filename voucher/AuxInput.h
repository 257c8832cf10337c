// What the auxiliary-item dialog decides without a window: the boxes an
// account shows and which of them are locked, the texts it opens with, and
// the foreign-currency part of the confirmation (error-limit question and
// overflow) around the checks and write-back of AuxConfirm.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "outside/RefLists.h"
#include "voucher/AuxConfirm.h"
#include "voucher/BillCells.h"
#include "voucher/VoucherEnv.h"

// The account as the dialog reads it: the chart record plus its unit of
// measure, currency and the user-defined items it uses.
struct AuxAccount {
  VoucherAccount km;
  QString Measure;       // unit of quantity accounting, "" none
  QString CurrencyName;  // foreign currency, "" home currency only
  std::array<bool, 10> UseDefine{};
};

using AuxFlags = std::array<bool, 21>;
using AuxTexts = std::array<QString, 21>;

class AuxInput {
 public:
  AuxInput(VoucherEnv& env, VoucherMessages& msg, const VoucherTask& task);

  // Boxes by index as in AuxFields: shown when the account keeps the item.
  static AuxFlags ShownBoxes(const AuxAccount& a);
  // Locked boxes among the shown ones (outside vouchers by the entry's edit
  // rights; customer/supplier blocks of receivable/payable accounts).
  AuxFlags ReadOnlyBoxes(const AuxAccount& a, const VoucherEntry& entry) const;
  // Opening texts. `reopened`: the entry already had this account (its own
  // values); otherwise a new entry takes the codes and date of `above` (the
  // entry on the line above, null on line 0) and else the voucher's date.
  AuxTexts LoadTexts(const AuxAccount& a, const VoucherEntry& entry, bool reopened, const VoucherEntry* above,
                     const QDate& billDate) const;

  // Name of the contact person of the customer (or supplier) the text names;
  // "" when the text names none, it has no contact or the contact is unknown.
  QString ContactPerson(bool customer, const QString& text) const;

  // Items of a project class for its look-up, by code: the inventory for
  // class "ch", else the class's item table; empty when the class has none.
  std::vector<RefLists::Row> ProjectItems(const QString& itemClass) const;
  // Values of user-defined item k (1..10) for its value list: those that
  // contain the trimmed `typed` text, or all of them when it is empty or
  // none does. Empty when the item has no list.
  QStringList DefineValues(int k, const QString& typed) const;
  // The calculator's answer as box `box` takes it: "" for 0; for the unit
  // price (box 1) the number's text cut to ten characters and its decimals
  // cut (not rounded) to the price decimals; other boxes the number.
  QString CalculatorText(int box, double value) const;

  // Full confirmation. `exch` is the currency's rule on a foreign-currency
  // account; `isNew` an entry being added or inserted. On a failure (check,
  // "误差提示" answered No, overflow) nothing of `entry` changes and
  // FailedIndex() names the box to focus.
  bool Confirm(AuxFields& fields, const AuxAccount& a, const BillCells::ExchRule& exch,
               const QString& billDate, bool isNew, VoucherEntry& entry, int moneyDecimals = 2);
  int FailedIndex() const { return failed_; }
  const QString& PriceText() const { return priceText_; }

 private:
  bool foreignAmounts(const AuxFields& f, const BillCells::ExchRule& exch, bool isNew, VoucherEntry& e,
                      int moneyDecimals);

  VoucherEnv& env_;
  VoucherMessages& msg_;
  const VoucherTask& task_;
  int failed_ = -1;
  QString priceText_;
};
