// Helpers of the entry window's cell handlers.
#include "voucher/ui/FrmPzCells.h"

#include "voucher/VoucherEnv.h"
#include "voucher/ui/PZBill.h"

namespace FrmPzCells {

Filling::Filling(PZBill& bill) : bill_(bill), was_(bill.Filling()) { bill_.SetFilling(true); }
Filling::~Filling() { bill_.SetFilling(was_); }

double CellNumber(const QString& text) {
  bool ok = false;
  const double v = text.trimmed().toDouble(&ok);
  return ok ? v : 0;
}

BillCells::ExchRule ExchOf(VoucherEnv& env, const QString& currency) {
  BillCells::ExchRule rule;
  if (!currency.isEmpty()) env.GetExchInfo(currency, rule);
  return rule;
}

bool CreditSide(const VoucherEntry& e) { return e.md.IsZero() && !e.mc.IsZero(); }

void ForeignToAmountSide(VoucherEntry& e, Money foreign) {
  const bool credit = CreditSide(e);
  (credit ? e.mc_f : e.md_f) = foreign;
  (credit ? e.md_f : e.mc_f) = Money();
}

void QuantityToAmountSide(VoucherEntry& e, double nd_s, double nc_s) {
  const bool credit = CreditSide(e);
  const double own = credit ? nc_s : nd_s;
  const double other = credit ? nd_s : nc_s;
  (credit ? e.nc_s : e.nd_s) = own != 0 ? own : other;
  (credit ? e.nd_s : e.nc_s) = 0;
}

}  // namespace FrmPzCells
