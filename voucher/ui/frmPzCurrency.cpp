// Foreign currency and quantity on the entry lines: an account's currency
// brings its sub-line and rate, leaving an amount cell converts between
// foreign amount, rate and home amount, and the auxiliary area shows the
// entry's quantity, unit and unit price.
#include "voucher/BillCells.h"
#include "voucher/VoucherEnv.h"
#include "voucher/VoucherMessages.h"
#include "voucher/basPubV.h"
#include "voucher/ui/FrmPzCells.h"
#include "voucher/ui/PZBill.h"
#include "voucher/ui/frmPz.h"

using FrmPzCells::CellNumber;
using FrmPzCells::ExchOf;
using FrmPzCells::Filling;

namespace {

// Null, or 255, is no clearing mark.
bool Marked(const QVariant& v) { return !v.isNull() && v.toInt() != 255; }

// The digest does not count: a row with only a digest is still blank here, though collect keeps
// it. A foreign amount alone makes the row not blank.
bool IsBlank(const VoucherEntry& e) {
  return e.ccode.isEmpty() && !e.HasAmount() && e.md_f.IsZero() && e.mc_f.IsZero();
}

}  // namespace

// exceptRow counts from 1, and 0 leaves out no row. Entries are judged by their account in the
// chart, not by the amounts they hold, so a currency account without any amount is enough.
bool frmPz::anyCurrency(int exceptRow) const {
  for (int row = 1; row <= static_cast<int>(lines_.size()); ++row) {
    if (row == exceptRow) continue;
    const VoucherEntry& e = lines_[row - 1];
    VoucherAccount km;
    const bool known = !e.ccode.isEmpty() && env_.GetKmInfo(e.ccode, km);
    if (known && !km.CurrencyName.isEmpty()) return true;
    // An outside voucher's account missing from the chart shows what it holds.
    if (task_.PzState == PzMode::OutsideFill && !known && !(e.md_f + e.mc_f).IsZero()) return true;
  }
  return false;
}

// Follows the cursor by row. newRow_ is settled before enteredRow_ changes, since it depends on
// the previous row. Example: entering blank row 4 sets newRow_ to 4; once an account is typed,
// moving to the debit cell keeps it, because row 4 is still the entered row; going on to filled
// row 2 sets it to 0.
void frmPz::onCellEnter(int line, int col) {
  Q_UNUSED(col);
  if (line < 0) return;
  const int row = bill_->TopRow() + line;
  const bool blank = row > static_cast<int>(lines_.size()) || IsBlank(lines_[row - 1]);
  // A blank row is a new entry until the cursor leaves it.
  if (blank)
    newRow_ = row;
  else if (row != enteredRow_)
    newRow_ = 0;
  // Moving between cells of one row ends here, so the auxiliary area is not refilled at every
  // step.
  if (row == enteredRow_) return;
  enteredRow_ = row;
  if (!blank) {
    showCurrent(line);
  } else if (bill_->HasCurrency() && !anyCurrency(0)) {
    // A voucher without currency entries (a new one after a currency
    // voucher) shows no currency columns.
    Filling hold(*bill_);
    bill_->SetHasCurrency(false);
  }
}

// Handles minus and space in the two amount cells and lets other keys through. Setting key to 0
// drops the key when the voucher may not be changed.
void frmPz::onCellKeyPress(int line, int col, int& key) {
  if (key == '-' && (col == PZBill::ColDebit || col == PZBill::ColCredit)) {
    minusKey(line, col);
    return;
  }
  if (key != ' ' || (col != PZBill::ColDebit && col != PZBill::ColCredit)) return;
  // The entry may be touched only when the bill will act on the key too; otherwise the stored
  // figures would move while the cells stay.
  if (!bill_->AmountKeysOnCells() || bill_->BodyLocked()) return;
  // The bill moves the cells; the entry's stored figures move with them, so
  // that leaving the emptied cell is no change. A voucher not yet being
  // changed is asked first, as the bill would ask before the key acts.
  if (!task_.Editing()) {
    int ok = -1;
    onBeforeEdit(ok);
    if (ok == 0 || !task_.Editing()) {
      key = 0;
      return;
    }
  }
  VoucherEntry& e = entryAt(bill_->TopRow() + line);
  // Shown and stored amounts are both handed over, but only the stored ones are taken back below,
  // since the bill moves the cells itself.
  BillCells::EntryFigures f;
  f.debit = bill_->DebitAmount(line);
  f.credit = bill_->CreditAmount(line);
  f.md = e.md;
  f.mc = e.mc;
  f.md_f = e.md_f;
  f.mc_f = e.mc_f;
  f.nd_s = e.nd_s;
  f.nc_s = e.nc_s;
  BillCells::SpaceKey(f, col == PZBill::ColDebit ? BillCells::Side::Debit : BillCells::Side::Credit);
  e.md = f.md;
  e.mc = f.mc;
  e.md_f = f.md_f;
  e.mc_f = f.mc_f;
  e.nd_s = f.nd_s;
  e.nc_s = f.nc_s;
}

// Recalculates the entry under the cursor from what its cells show. It works only in the four
// modes listed, on an entry line, and for an account with a currency; in other cases the key has
// no effect.
void frmPz::onRecalcKey(int which) {
  const PzMode ps = task_.PzState;
  if (ps != PzMode::Fill && ps != PzMode::Transfer && ps != PzMode::OutsideQuery && ps != PzMode::OutsideFill) return;
  const int line = bill_->Line();
  if (line < 0) return;
  const int row = bill_->TopRow() + line;
  VoucherEntry& e = entryAt(row);
  // Only an outside system's entry may forbid its values to change.
  if ((ps == PzMode::OutsideQuery || ps == PzMode::OutsideFill) && !e.bvalueedit && row != newRow_) {
    msg_.Show(QStringLiteral("此分录的数值不能修改"), VoucherMessages::Icon::Information,
              QStringLiteral("凭证"));
    // Returns before onBeforeEdit, so a refused key does not start an edit of the voucher.
    return;
  }
  if (!task_.Editing()) {
    int ok = -1;
    onBeforeEdit(ok);
    if (ok == 0 || !task_.Editing()) return;
  }
  VoucherAccount km;
  // Stands before ExchOf and the calculation, which need the account's currency.
  if (e.ccode.isEmpty() || !env_.GetKmInfo(e.ccode, km) || km.CurrencyName.isEmpty()) return;
  const VoucherOptions o = env_.Options();
  const BillCells::ExchRule exch = ExchOf(env_, km.CurrencyName);
  const bool hasUnit = !km.Measure.isEmpty();
  // The first six figures come from the cells, as the operator sees them; the rest are the entry's
  // stored values. RecalcKey works on this copy, so entry and bill stay as they are until its
  // result is accepted.
  BillCells::EntryFigures f;
  f.foreign = bill_->ForeignAmount(line);
  f.rate = CellNumber(bill_->RateText(line));
  f.debit = bill_->DebitAmount(line);
  f.credit = bill_->CreditAmount(line);
  f.quantity = CellNumber(bill_->AuxText(2));
  f.price = CellNumber(bill_->AuxText(5));
  f.md = e.md;
  f.mc = e.mc;
  f.md_f = e.md_f;
  f.mc_f = e.mc_f;
  f.nfrat = e.nfrat;
  f.nd_s = e.nd_s;
  f.nc_s = e.nc_s;
  // Without a change nothing is written back, not even a reformatted cell.
  if (!BillCells::RecalcKey(f, which, hasUnit, exch, o.MoneyDecDgt, o.QuanDecDgt, o.PriceDecDgt).changed)
    return;
  e.md = f.md;
  e.mc = f.mc;
  e.md_f = f.md_f;
  e.mc_f = f.mc_f;
  e.nfrat = f.rate;
  e.nd_s = f.nd_s;
  e.nc_s = f.nc_s;
  Filling hold(*bill_);
  bill_->SetRateText(line, BillCells::RateText(f.rate, exch.RateDecDgt).trimmed());
  bill_->SetForeignAmount(line, f.foreign);
  bill_->SetDebitAmount(line, f.debit);
  bill_->SetCreditAmount(line, f.credit);
  if (hasUnit) {
    // The entry keeps its quantity on one of two sides; the debit one is shown unless it is 0.
    const QString quantity = BillCells::QuantityText(e.nd_s != 0 ? e.nd_s : e.nc_s, o.QuanDecDgt).trimmed();
    const QString price = BillCells::PriceText(f.price, o.PriceDecDgt).trimmed();
    bill_->SetAuxText(2, quantity);
    bill_->SetAuxText(3, quantity.isEmpty() ? QString() : km.Measure);
    bill_->SetAuxText(5, price);
    bill_->SetAuxText(6, price.isEmpty() ? QString() : km.CurrencyName);
  }
}

// Shows what depends on the current entry: its currency sub-line, the decimals of the rate cell
// and the auxiliary area. A line without an entry in lines_ is ignored. Without a currency the
// rate cell goes back to 2 decimals.
void frmPz::showCurrent(int line) {
  const int row = bill_->TopRow() + line;
  if (line < 0 || row > static_cast<int>(lines_.size())) return;
  const VoucherEntry& e = lines_[row - 1];
  VoucherAccount km;
  const bool currency = !e.ccode.isEmpty() && env_.GetKmInfo(e.ccode, km) && !km.CurrencyName.isEmpty();
  Filling hold(*bill_);
  bill_->ShowCurrencyLine(line, currency);
  bill_->SetRateDecimals(currency ? ExchOf(env_, km.CurrencyName).RateDecDgt : 2);
  showAux(e);
}

// Fills one line's currency cells from the entry. A known account without a currency shows nothing
// here, even if the entry holds a foreign amount.
void frmPz::showLineCurrency(int line, const VoucherEntry& e) {
  VoucherAccount km;
  const bool known = !e.ccode.isEmpty() && env_.GetKmInfo(e.ccode, km);
  const bool shown =
      (known && !km.CurrencyName.isEmpty()) || (task_.PzState == PzMode::OutsideFill && !known && !(e.md_f + e.mc_f).IsZero());
  // The cells are emptied and not just skipped, because the visible line may still hold another
  // entry's values.
  if (!shown) {
    bill_->SetRateText(line, {});
    bill_->SetCurrencyText(line, {});
    bill_->SetForeignAmount(line, Money());
    bill_->ShowCurrencyLine(line, false);
    return;
  }
  const BillCells::ExchRule exch = ExchOf(env_, km.CurrencyName);
  QString rate;
  // A rate of 0 is shown as blank.
  if (e.nfrat != 0)
    rate = exch.ExchName.isEmpty() ? QString::number(e.nfrat)
                                   : BillCells::RateText(e.nfrat, exch.RateDecDgt).trimmed();
  bill_->SetRateText(line, rate);
  // A non-zero credit picks mc_f and otherwise md_f is shown: with mc at 700 and mc_f at 100, the
  // cell gets 100. Rounding affects only the cell, not the entry.
  bill_->SetForeignAmount(line, (e.mc.IsZero() ? e.md_f : e.mc_f).Round(2));
  bill_->SetCurrencyText(line, km.CurrencyName);
  // The texts are set in either case, but the sub-line appears only if the currency has an
  // exchange rule with a name.
  bill_->ShowCurrencyLine(line, !exch.ExchName.isEmpty());
}

void frmPz::showQuantity(const VoucherEntry& e) {
  VoucherAccount km;
  const bool known = !e.ccode.isEmpty() && env_.GetKmInfo(e.ccode, km);
  // Blanked first, so that the early returns below leave no figures from the entry shown before.
  for (int cell : {2, 3, 5, 6}) bill_->SetAuxText(cell, {});
  const bool kept = known ? !km.Measure.isEmpty() : (task_.PzState == PzMode::OutsideFill && e.nd_s + e.nc_s != 0);
  if (!kept) return;
  const VoucherOptions o = env_.Options();
  // A credit quantity makes a credit entry; else the debit one counts.
  const bool credit = e.nc_s != 0;
  const double q = credit ? e.nc_s : e.nd_s;
  if (q == 0) return;
  // For a currency account the unit price is in that currency: a debit of 10 units with md 700 and
  // md_f 100 is priced from 100, not 700.
  const bool foreign = !known || !km.CurrencyName.isEmpty();
  const Money amount = foreign ? (credit ? e.mc_f : e.md_f) : (credit ? e.mc : e.md);
  const QString quantity = BillCells::QuantityText(q, o.QuanDecDgt).trimmed();
  const QString price =
      BillCells::PriceText(BillCells::PriceFrom(amount, q, o.PriceDecDgt), o.PriceDecDgt).trimmed();
  bill_->SetAuxText(2, quantity);
  bill_->SetAuxText(5, price);
  if (!quantity.isEmpty()) bill_->SetAuxText(3, km.Measure);
  if (!price.isEmpty()) bill_->SetAuxText(6, km.CurrencyName);
}

// Call it after the entry has its new account; oldCode is the one it replaced. A currency account
// brings its columns and rate, while any other account clears the line's currency data and may
// take the columns away.
void frmPz::applyAccountCurrency(int line, const QString& oldCode) {
  const int row = bill_->TopRow() + line;
  VoucherEntry& e = entryAt(row);
  VoucherAccount km;
  const bool known = !e.ccode.isEmpty() && env_.GetKmInfo(e.ccode, km);
  Filling hold(*bill_);
  if (known && !km.CurrencyName.isEmpty()) {
    const BillCells::ExchRule exch = ExchOf(env_, km.CurrencyName);
    if (!bill_->HasCurrency()) {
      bill_->SetHasCurrency(true);
      // The columns have only just been switched on, so the sub-lines of the other visible lines
      // are hidden.
      for (int i = 0; i < PZBill::kVisibleLines; ++i)
        if (i != line) bill_->ShowCurrencyLine(i, false);
    }
    // An entry from an outside system gets a new rate only if its values may be edited.
    const bool maySetRate = (task_.PzState != PzMode::OutsideQuery && task_.PzState != PzMode::OutsideFill) || e.bvalueedit;
    // Changing between two accounts in the same currency keeps the rate already in the cell,
    // including one typed by the operator.
    if (km.CurrencyName != bill_->CurrencyText(line).trimmed() && maySetRate) {
      // The rate of the voucher's period (fixed rates) or of its date.
      const double rate =
          env_.Options().XchgRateStl
              ? env_.GetExchRate(km.CurrencyName, 2, {}, v_.head.iperiod)
              : env_.GetExchRate(km.CurrencyName, 1, basPubV::StrToDate(v_.head.dbill_date), 0);
      // The stored amounts are set equal to the shown ones, so only the rate counts as new here.
      BillCells::EntryFigures f;
      f.debit = bill_->DebitAmount(line);
      f.credit = bill_->CreditAmount(line);
      f.md = f.debit;
      f.mc = f.credit;
      f.foreign = bill_->ForeignAmount(line);
      BillCells::ApplyNewRate(f, rate, exch);
      bill_->SetRateText(line, BillCells::RateText(f.rate, exch.RateDecDgt).trimmed());
      // The entry's foreign amounts are replaced only when the new rate has really changed the
      // figure.
      if (f.foreign != bill_->ForeignAmount(line)) {
        bill_->SetForeignAmount(line, f.foreign);
        e.md_f = f.md_f;
        e.mc_f = f.mc_f;
      }
    }
    bill_->SetCurrencyText(line, km.CurrencyName);
    bill_->ShowCurrencyLine(line, true);
    bill_->SetRateDecimals(exch.RateDecDgt);
    // Read back from the cell, so the entry holds the rate as shown, rounded to its decimals. This
    // also covers the case where no new rate was set.
    e.nfrat = CellNumber(bill_->RateText(line));
    e.cexch_name = km.CurrencyName;
    return;
  }
  bill_->SetRateText(line, {});
  bill_->SetForeignAmount(line, Money());
  bill_->SetCurrencyText(line, {});
  e.nfrat = 0;
  // Only the foreign side is dropped; the home amounts stay as typed.
  e.md_f = e.mc_f = Money();
  e.cexch_name.clear();
  VoucherAccount before;
  const bool hadCurrency =
      !oldCode.isEmpty() && env_.GetKmInfo(oldCode, before) && !before.CurrencyName.isEmpty();
  if (bill_->HasCurrency() && hadCurrency) {
    bill_->ShowCurrencyLine(line, false);
    // This row is left out because it has just lost its currency. The columns stay as long as
    // another row needs them.
    bill_->SetHasCurrency(anyCurrency(row));
  }
}

// Collects the cells, the stored figures and the account's properties, lets BillCells decide, and
// then writes the result to the entry and the cells. Until the answer is accepted neither is
// touched, so a refusal leaves the entry unchanged.
void frmPz::leaveAmountCell(int line, int col, int& cancel) {
  const int row = bill_->TopRow() + line;
  VoucherEntry& e = entryAt(row);
  VoucherAccount km;
  const bool known = !e.ccode.isEmpty() && env_.GetKmInfo(e.ccode, km);
  const VoucherOptions o = env_.Options();
  BillCells::LeaveContext ctx;
  ctx.pzState = task_.PzState;
  ctx.newLine = row == newRow_;
  ctx.hasCurrency = known && !km.CurrencyName.isEmpty();
  ctx.hasUnit = known && !km.Measure.isEmpty();
  ctx.bankMark = Marked(e.iflagbank);
  ctx.personMark = Marked(e.iflagperson);
  // A line typed here is the operator's own, whatever the voucher's source.
  ctx.valueEditable = e.bvalueedit || ctx.newLine;
  ctx.exch = ExchOf(env_, km.CurrencyName);
  ctx.moneyDec = o.MoneyDecDgt;
  ctx.quanDec = o.QuanDecDgt;
  ctx.priceDec = o.PriceDecDgt;

  // The cells hold what the operator sees; the cell being left is compared
  // with the entry's stored value of its side.
  BillCells::EntryFigures f;
  f.foreign = bill_->ForeignAmount(line);
  f.rate = CellNumber(bill_->RateText(line));
  f.debit = bill_->DebitAmount(line);
  f.credit = bill_->CreditAmount(line);
  f.quantity = CellNumber(bill_->AuxText(2));
  f.price = CellNumber(bill_->AuxText(5));
  // Only the side being left is compared with its stored value; the other is passed as already
  // equal. With 100 stored as debit and 120 in the cell, leaving the debit cell gives md 100
  // against debit 120, a change; leaving the credit cell gives 120 for both, no debit change.
  f.md = col == PZBill::ColDebit ? e.md : f.debit;
  f.mc = col == PZBill::ColCredit ? e.mc : f.credit;
  f.md_f = e.md_f;
  f.mc_f = e.mc_f;
  f.nfrat = e.nfrat;
  f.nd_s = e.nd_s;
  f.nc_s = e.nc_s;

  BillCells::LeaveAnswer answer;
  switch (col) {
    case PZBill::ColForeign:
      answer = BillCells::LeaveForeignCell(f, ctx, msg_);
      break;
    case PZBill::ColRate:
      answer = BillCells::LeaveRateCell(f, ctx, msg_);
      break;
    default:
      answer = BillCells::LeaveAmountCell(f, col == PZBill::ColDebit, ctx, msg_);
      break;
  }
  if (!answer.accepted) {
    cancel = 0;
    return;
  }

  // The amounts go into the entry first, because the two helpers below place the foreign amount
  // and the quantity on the entry's amount side.
  e.md = f.debit;
  e.mc = f.credit;
  if (ctx.hasCurrency) {
    e.nfrat = f.rate;
    FrmPzCells::ForeignToAmountSide(e, f.foreign);
  }
  if (ctx.hasUnit) FrmPzCells::QuantityToAmountSide(e, f.nd_s, f.nc_s);

  Filling hold(*bill_);
  // Both sides are written back, not just the cell left, since foreign amount, rate and home
  // amount can change one another.
  bill_->SetDebitAmount(line, e.md);
  bill_->SetCreditAmount(line, e.mc);
  if (ctx.hasCurrency) {
    bill_->SetForeignAmount(line, f.foreign);
    bill_->SetRateText(line, BillCells::RateText(f.rate, ctx.exch.RateDecDgt).trimmed());
  }
  if (ctx.hasUnit) {
    const QString quantity = BillCells::QuantityText(e.nd_s != 0 ? e.nd_s : e.nc_s, o.QuanDecDgt).trimmed();
    const QString price = BillCells::PriceText(f.price, o.PriceDecDgt).trimmed();
    bill_->SetAuxText(2, quantity);
    bill_->SetAuxText(3, quantity.isEmpty() ? QString() : km.Measure);
    bill_->SetAuxText(5, price);
    bill_->SetAuxText(6, price.isEmpty() ? QString() : km.CurrencyName);
  }
  // The entry's first amount on a cash-flow account asks for its split;
  // what was computed above stays when it is refused.
  if (answer.askCashFlow && !AskCashFlow(line)) cancel = 0;
}

// Brings an entry in line with its account before it is handed on. collect calls it on a copy, so
// the rounding here does not alter the line being edited.
void frmPz::normalizeEntry(VoucherEntry& e) const {
  VoucherAccount km;
  // An account missing from the chart (outside vouchers) keeps what it holds.
  if (e.ccode.isEmpty() || !env_.GetKmInfo(e.ccode, km)) return;
  if (km.CurrencyName.isEmpty()) {
    e.cexch_name.clear();
    e.nfrat = 0;
  } else {
    e.cexch_name = km.CurrencyName;
    // With 4 rate decimals, 7.12346 becomes 7.1235.
    e.nfrat = BillCells::RoundTo(e.nfrat, ExchOf(env_, km.CurrencyName).RateDecDgt);
    // A foreign amount left on the wrong side is carried over: for a credit entry with mc_f at 0
    // and md_f at 100, the 100 is taken and placed on the credit side. If the entry's own side has
    // an amount, that one wins.
    const bool credit = FrmPzCells::CreditSide(e);
    const Money own = credit ? e.mc_f : e.md_f;
    FrmPzCells::ForeignToAmountSide(e, own.IsZero() ? (credit ? e.md_f : e.mc_f) : own);
  }
  // Quantities are moved to the amount's side only for accounts that have a unit of measure.
  if (!km.Measure.isEmpty()) FrmPzCells::QuantityToAmountSide(e, e.nd_s, e.nc_s);
}
