// The keys that act on an entry's amounts without leaving the cell: space
// moves the amount to the other side, "=" balances the voucher on this line,
// a digit clears the other side, "-" keeps the quantity's sign with the
// amount's, F11 computes one value of a currency entry back.
#include <cmath>

#include "voucher/BillCells.h"

namespace BillCells {

namespace {

// The entry seen from one side: "this" is the side of the cell, "other" the
// opposite one, so each key is written once for both cells.
struct SideView {
  Money& cell;
  Money& otherCell;
  Money& stored;
  Money& otherStored;
  Money& foreign;
  Money& otherForeign;
  double& qty;
  double& otherQty;
};

SideView view(EntryFigures& e, Side side) {
  if (side == Side::Debit) return {e.debit, e.credit, e.md, e.mc, e.md_f, e.mc_f, e.nd_s, e.nc_s};
  return {e.credit, e.debit, e.mc, e.md, e.mc_f, e.md_f, e.nc_s, e.nd_s};
}

void turnAgainst(double& qty, Money amount) {
  if (qty == 0 || amount.IsZero()) return;
  if ((qty < 0) != (amount.Sign() < 0)) qty = -qty;
}

}  // namespace

KeyResult SpaceKey(EntryFigures& e, Side side, bool turnSign) {
  SideView v = view(e, side);
  const int s = turnSign ? -1 : 1;
  const Money amount = v.cell;
  if (amount.IsZero()) {
    // The amount stands on the other side: bring it here.
    const Money other = v.otherCell;
    v.otherCell = Money();
    v.otherStored = Money();
    v.stored = other * s;
    v.foreign = v.otherForeign * s;
    v.qty = v.otherQty * s;
    v.otherForeign = Money();
    v.otherQty = 0;
    v.cell = other * s;
    return {!other.IsZero(), false};
  }
  v.cell = Money();
  if (amount != v.stored) {
    // Typed but not stored yet: the other side takes what was stored.
    v.otherStored = v.stored * s;
    v.stored = Money();
  } else {
    v.stored = Money();
    v.otherStored = amount * s;
  }
  v.otherForeign = v.foreign * s;
  v.otherQty = v.qty * s;
  v.otherCell = amount * s;
  v.foreign = Money();
  v.qty = 0;
  return {true, true};
}

KeyResult EqualsKey(EntryFigures& e, Side side, Money debitTotal, Money creditTotal) {
  if ((debitTotal - creditTotal).IsNegligible()) return {};
  SideView v = view(e, side);
  const Money thisTotal = side == Side::Debit ? debitTotal : creditTotal;
  const Money otherTotal = side == Side::Debit ? creditTotal : debitTotal;
  if (v.stored.IsZero()) {
    if (v.foreign.IsZero()) v.foreign = v.otherForeign;
    if (v.qty == 0) v.qty = v.otherQty;
    v.otherForeign = Money();
    v.otherQty = 0;
  }
  if (!v.otherCell.IsZero()) v.stored = v.otherCell;
  // Totals without this line: what the other lines leave unbalanced.
  const Money rest = (otherTotal - v.otherCell) - (thisTotal - v.cell);
  v.otherCell = Money();
  v.otherStored = Money();
  v.cell = rest;
  turnAgainst(e.nd_s, rest);
  turnAgainst(e.nc_s, rest);
  return {true, false};
}

KeyResult DigitKey(EntryFigures& e, Side side) {
  SideView v = view(e, side);
  const bool changed = !v.otherCell.IsZero() || !v.otherForeign.IsZero() || v.otherQty != 0;
  if (v.otherCell.IsZero()) {
    if (!v.otherForeign.IsZero()) v.foreign = v.otherForeign;
    if (v.otherQty != 0) v.qty = v.otherQty;
  } else {
    v.otherCell = Money();
    v.otherStored = Money();
    v.foreign = v.otherForeign;
    v.qty = v.otherQty;
  }
  v.otherForeign = Money();
  v.otherQty = 0;
  return {changed, false};
}

KeyResult MinusKey(EntryFigures& e, Side side) {
  SideView v = view(e, side);
  const double q = std::fabs(v.qty);
  v.qty = v.cell.Sign() < 0 ? q : -q;
  if (e.quantity != 0) e.quantity = v.qty;
  return {q != 0, false};
}

KeyResult RecalcKey(EntryFigures& e, int which, bool hasUnit, const ExchRule& exch, int moneyDec, int quanDec,
                    int priceDec) {
  const Money f = e.foreign;
  const double r = e.rate;
  const Money amount = e.mc.IsZero() ? e.md : e.mc;
  switch (which) {
    case 2:
      if (f.IsZero() || !e.HasAmountStored()) return {};
      e.rate = RateFrom(amount, f, exch);
      e.nfrat = e.rate;
      return {true, false};
    case 5: {
      if (r == 0 || !e.HasAmountStored()) return {};
      const Money back = Back(amount, r, exch);
      (e.mc.IsZero() ? e.md_f : e.mc_f) = back;
      e.foreign = back;
      if (hasUnit) {
        if (e.quantity != 0) {
          e.price = PriceFrom(back, e.quantity, priceDec);
        } else if (e.price != 0) {
          const double q = QuantityFrom(back, e.price, quanDec);
          (e.mc_f.IsZero() ? e.nd_s : e.nc_s) = q;
          e.quantity = q;
        }
      }
      return {true, false};
    }
    case 6:
    case 7: {
      if (r == 0 || f.IsZero()) return {};
      SideView v = view(e, which == 6 ? Side::Debit : Side::Credit);
      v.stored = Conv(f, r, exch, moneyDec);
      v.cell = v.stored;
      v.otherCell = Money();
      v.otherStored = Money();
      if (v.foreign.IsZero()) {
        v.foreign = v.otherForeign;
        v.otherForeign = Money();
      }
      if (v.qty == 0) {
        v.qty = v.otherQty;
        v.otherQty = 0;
      }
      return {true, false};
    }
    default:
      return {};
  }
}

}  // namespace BillCells
