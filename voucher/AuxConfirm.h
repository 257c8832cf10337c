// Confirmation of the auxiliary-item dialog: every shown and editable field
// is checked in order, then written into the entry with its quantity and
// amount recomputed from quantity x unit price (home-currency accounts).
#pragma once

#include <QString>
#include <array>

#include "voucher/VoucherEntry.h"
#include "voucher/VoucherTask.h"

class VoucherEnv;
class VoucherMessages;
struct VoucherAccount;

// One box of the dialog: not shown (the entry's item is cleared), shown but
// read-only (the entry's item stays), or shown with its text.
struct AuxField {
  enum State { NotKept, ReadOnly, Value };
  State state = NotKept;
  QString text;

  static AuxField Of(const QString& t) { return {Value, t}; }
  static AuxField Locked() { return {ReadOnly, {}}; }
};

// Boxes by index: 0 quantity, 1 unit price, 2 department, 3 person, 4 project
// item, 5 customer, 6 supplier, 7 salesman, 8 settlement style, 9 bill number,
// 10 bill date, 11..20 user-defined items 1..10.
using AuxFields = std::array<AuxField, 21>;

class AuxConfirm {
 public:
  AuxConfirm(VoucherEnv& env, VoucherMessages& msg, const VoucherTask& task);

  // Checks the fields for an entry on account `km` of a voucher dated
  // `billDate` ("yyyy.mm.dd"). On a failure: its message, FailedIndex() the
  // box to focus, false, nothing written. On success the entry carries the
  // new items and amounts (money rounded to `moneyDecimals`).
  bool Confirm(AuxFields& fields, const VoucherAccount& km, const QString& billDate, VoucherEntry& entry,
               int moneyDecimals = 2);
  int FailedIndex() const { return failed_; }
  // The unit price shown on the bill's panel after the write-back ("" none).
  const QString& PriceText() const { return priceText_; }

 private:
  bool fail(int index, const QString& text, const QString& title = QStringLiteral("凭证"));
  bool check(AuxFields& f, const VoucherAccount& km, const QString& billDate, const VoucherEntry& entry);
  void writeBack(const AuxFields& f, const VoucherAccount& km, VoucherEntry& e, int moneyDecimals);

  VoucherEnv& env_;
  VoucherMessages& msg_;
  const VoucherTask& task_;
  int failed_ = -1;
  QString priceText_;
};
