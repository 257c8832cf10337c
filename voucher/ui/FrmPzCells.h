// Small helpers the entry window's cell handlers share: the Filling guard,
// numeric cell texts, the currency record of an account, and keeping the
// foreign amount and quantity on the side of the home amount.
#pragma once

#include <QString>

#include "voucher/BillCells.h"
#include "voucher/VoucherEntry.h"

class PZBill;
class VoucherEnv;

namespace FrmPzCells {

// Holds the bill's Filling flag while the window writes cells.
class Filling {
 public:
  explicit Filling(PZBill& bill);
  ~Filling();
  Filling(const Filling&) = delete;
  Filling& operator=(const Filling&) = delete;

 private:
  PZBill& bill_;
  bool was_;
};

// The number a rate, quantity or price cell shows; 0 for an empty or
// unreadable text.
double CellNumber(const QString& text);

// The currency's rule; the default rule (no name) when `currency` is empty
// or unknown to the account set.
BillCells::ExchRule ExchOf(VoucherEnv& env, const QString& currency);

// An entry is on the credit side when only its credit amount is set; the
// foreign amount and the quantity go to that side, the other side's to 0.
bool CreditSide(const VoucherEntry& e);
void ForeignToAmountSide(VoucherEntry& e, Money foreign);
// The quantity kept is the one of the amount's side, else the other one.
void QuantityToAmountSide(VoucherEntry& e, double nd_s, double nc_s);

}  // namespace FrmPzCells
