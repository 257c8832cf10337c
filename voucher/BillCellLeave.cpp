// Leaving a foreign-amount, rate, debit or credit cell: the missing one of
// foreign amount, rate and home amount is computed on a new line, a stored
// line only warns when they disagree, quantities follow the unit price.
#include <cmath>
#include <stdexcept>

#include "outside/AmountLimits.h"
#include "voucher/BillCells.h"
#include "voucher/VoucherMessages.h"

namespace BillCells {

namespace {

enum class Column { Foreign = 2, Rate = 3, Debit = 4, Credit = 5 };

// Checks every amount column makes before computing: clearing marks and the
// outside system's right to change values.
bool mayChange(Column col, const LeaveContext& ctx, VoucherMessages& msg) {
  const QString marked = ClearingMarkMessage(ctx.pzState, ctx.bankMark, ctx.personMark);
  if (!marked.isEmpty()) {
    msg.Show(marked);
    return false;
  }
  if ((ctx.pzState == PzMode::OutsideQuery || ctx.pzState == PzMode::OutsideFill) && !ctx.valueEditable) {
    static const char* const texts[] = {"不能修改外币", "不能修改汇率", "不能修改借方金额",
                                        "不能修改贷方金额"};
    msg.Show(QString::fromUtf8(texts[static_cast<int>(col) - 2]));
    return false;
  }
  return true;
}

// An amount typed or computed beyond what a line carries keeps the cell
// for correction, with the limit said.
// Conv, with a product beyond the int64 range answered as one beyond the
// line limit (fitsLine then refuses it) instead of escaping as an error.
Money ConvFitting(Money foreign, double rate, const ExchRule& exch, int moneyDec) {
  try {
    return Conv(foreign, rate, exch, moneyDec);
  } catch (const std::range_error&) {
    return Money::FromUnits(AmountLimits::kLineMaxUnits + 1);
  }
}

bool fitsLine(Money m, VoucherMessages& msg) {
  if (AmountLimits::FitsLine(m)) return true;
  msg.Show(AmountLimits::LineLimitText());
  return false;
}

// Asks when the computed home amount and the reference differ beyond the
// currency's limit; false when the user says No.
bool confirmAgreement(Money computed, Money reference, Money foreign, double rate, const LeaveContext& ctx,
                      const DisagreementForm& form, VoucherMessages& msg) {
  if (!Disagrees(computed, reference, ctx.exch)) return true;
  return msg.Ask(DisagreementText(reference, foreign, rate, ctx.exch, form), QStringLiteral("误差提示"));
}

// Quantity or unit price from a foreign amount (or a home amount without a
// currency): an empty quantity is computed from the price, else the price
// from the quantity.
void followQuantity(EntryFigures& e, Money base, bool toCredit, const LeaveContext& ctx) {
  if (!ctx.hasUnit) return;
  if (e.quantity == 0 && e.price != 0) {
    const double q = QuantityFrom(base, e.price, ctx.quanDec);
    (toCredit ? e.nc_s : e.nd_s) = q;
    e.quantity = q;
  } else if (e.quantity != 0) {
    e.price = PriceFrom(base, e.quantity, ctx.priceDec);
  }
}

void reRound(EntryFigures& e, int moneyDec) {
  e.md = e.md.Round(moneyDec);
  e.mc = e.mc.Round(moneyDec);
  e.debit = e.md;
  e.credit = e.mc;
}

}  // namespace

void ApplyNewRate(EntryFigures& e, double rate, const ExchRule& exch) {
  e.rate = RoundTo(rate, exch.RateDecDgt);
  e.nfrat = e.rate;
  if (e.rate == 0 || (e.md + e.mc).IsZero()) return;
  if (!e.debit.IsZero()) {
    e.md_f = Back(e.md, e.rate, exch);
    e.foreign = e.md_f;
  } else {
    e.mc_f = Back(e.mc, e.rate, exch);
    e.foreign = e.mc_f;
  }
}

LeaveAnswer LeaveForeignCell(EntryFigures& e, const LeaveContext& ctx, VoucherMessages& msg) {
  const Money storedForeign = e.mc.IsZero() ? e.md_f : e.mc_f;
  if (e.foreign == storedForeign) return {};
  if (!mayChange(Column::Foreign, ctx, msg)) return {false, false};
  const bool hadAmount = e.HasAmountStored();
  const Money f = e.foreign;
  const double r = e.rate;
  if (!fitsLine(f, msg)) return {false, false};
  if (ctx.newLine && !f.IsZero()) {
    const bool cellsEmpty = e.debit.IsZero() && e.credit.IsZero();
    if (r != 0 && cellsEmpty) {
      const Money home = ConvFitting(f, r, ctx.exch, ctx.moneyDec);
      if (!fitsLine(home, msg)) return {false, false};
      e.md = home;
      e.debit = e.md;
    } else if (r != 0) {
      if (!confirmAgreement(Conv(f, r, ctx.exch, ctx.moneyDec), e.md + e.mc, f, r, ctx, {}, msg))
        return {false, false};
    } else if (!cellsEmpty) {
      e.rate = RateFrom(e.mc.IsZero() ? e.md : e.mc, f, ctx.exch);
      e.nfrat = e.rate;
    }
  } else if (!ctx.newLine) {
    DisagreementForm form;
    form.foreignUnformatted = true;
    if (!confirmAgreement(CheckedHome(f, r, ctx.exch), e.md + e.mc, f, r, ctx, form, msg))
      return {false, false};
  }
  reRound(e, ctx.moneyDec);
  if (!e.credit.IsZero()) {
    e.mc_f = f;
    e.md_f = Money();
  } else {
    e.md_f = f;
    e.mc_f = Money();
  }
  followQuantity(e, f, !e.mc_f.IsZero(), ctx);
  return {true, !hadAmount && e.HasAmountStored()};
}

LeaveAnswer LeaveRateCell(EntryFigures& e, const LeaveContext& ctx, VoucherMessages& msg) {
  const double v = e.rate;
  if (v == e.nfrat) {
    e.rate = RoundTo(v, ctx.exch.RateDecDgt);
    return {};
  }
  if (!mayChange(Column::Rate, ctx, msg)) return {false, false};
  const bool hadRate = e.nfrat != 0;
  const Money f = e.foreign;
  if (ctx.newLine && v != 0) {
    const bool cellsEmpty = e.debit.IsZero() && e.credit.IsZero();
    if (!f.IsZero() && cellsEmpty) {
      const Money home = ConvFitting(f, v, ctx.exch, ctx.moneyDec);
      if (!fitsLine(home, msg)) return {false, false};
      e.md = home;
      e.debit = e.md;
    } else if (!f.IsZero()) {
      DisagreementForm form;
      form.extraBlank = true;
      if (!confirmAgreement(Conv(f, v, ctx.exch, ctx.moneyDec), e.md + e.mc, f, v, ctx, form, msg))
        return {false, false};
    } else if (!cellsEmpty) {
      const bool fromCredit = e.debit.IsZero();
      const Money back = Back(fromCredit ? e.mc : e.md, v, ctx.exch);
      (fromCredit ? e.mc_f : e.md_f) = back;
      e.foreign = back;
      followQuantity(e, back, !e.mc_f.IsZero(), ctx);
    }
  } else if (!ctx.newLine) {
    if (!confirmAgreement(CheckedHome(f, v, ctx.exch), e.md + e.mc, f, v, ctx, {}, msg))
      return {false, false};
  }
  e.rate = RoundTo(std::fabs(v), ctx.exch.RateDecDgt);
  e.nfrat = e.rate;
  reRound(e, ctx.moneyDec);
  return {true, !hadRate && e.HasAmountStored()};
}

LeaveAnswer LeaveAmountCell(EntryFigures& e, bool debitSide, const LeaveContext& ctx, VoucherMessages& msg) {
  const Money d = debitSide ? e.debit : e.credit;
  Money& stored = debitSide ? e.md : e.mc;
  Money& storedForeign = debitSide ? e.md_f : e.mc_f;
  double& storedQty = debitSide ? e.nd_s : e.nc_s;
  if (d == stored) return {};
  if (!mayChange(debitSide ? Column::Debit : Column::Credit, ctx, msg)) return {false, false};
  if (!fitsLine(d, msg)) return {false, false};
  const Money f = e.foreign;
  const double r = e.rate;
  if (ctx.hasCurrency && ctx.newLine && !d.IsZero()) {
    if (r != 0 && !f.IsZero()) {
      DisagreementForm form;
      form.newLineAmountColumn = true;
      if (!confirmAgreement(Conv(f, r, ctx.exch, ctx.moneyDec), d, f, r, ctx, form, msg))
        return {false, false};
    } else if (r != 0) {
      storedForeign = Back(d, r, ctx.exch);
      e.foreign = storedForeign;
      if (ctx.hasUnit) {
        if (storedQty == 0 && e.price != 0) {
          storedQty = QuantityFrom(storedForeign, e.price, ctx.quanDec);
          e.quantity = storedQty;
        } else if (storedQty != 0) {
          e.price = PriceFrom(storedForeign, storedQty, ctx.priceDec);
        }
      }
    } else if (!f.IsZero()) {
      e.rate = RateFrom(d, f, ctx.exch);
      e.nfrat = e.rate;
    }
  } else if (ctx.hasCurrency && !ctx.newLine) {
    if (!confirmAgreement(CheckedHome(f, r, ctx.exch), d, f, r, ctx, {}, msg)) return {false, false};
  } else if (!ctx.hasCurrency && ctx.hasUnit) {
    if (storedQty == 0 && e.price != 0) {
      storedQty = QuantityFrom(d, e.price, ctx.quanDec);
      e.quantity = storedQty;
    } else if (storedQty != 0) {
      e.price = PriceFrom(d, storedQty, ctx.priceDec);
    }
  }
  stored = d;
  return {true, true};
}

}  // namespace BillCells
