// 冲销凭证 in the entry window: the posted voucher is chosen, and its red
// reversal is shown as a new voucher for the operator to check and save.
#include "voucher/PickLists.h"
#include "voucher/PzReverse.h"
#include "voucher/VoucherEnv.h"
#include "voucher/ui/PZBill.h"
#include "voucher/ui/frmCXPZ.h"
#include "voucher/ui/frmPz.h"

void frmPz::Reverse() {
  if (task_.PzState != PzMode::Fill) return;
  const QStringList types = PickLists::Items(env_.Conn(), PickLists::VoucherTypes);
  VouchHead found;
  frmCXPZ dlg(
      1, env_.GetPeriod(loginDate_), types,
      [this, &found](int p, const QString& s, int n) { return PzReverse::Find(env_, msg_, p, s, n, found); },
      this);
  if (dlg.exec() != QDialog::Accepted) return;
  ReverseVoucher(dlg.Period(), dlg.Sign(), dlg.Number());
}

bool frmPz::ReverseVoucher(int period, const QString& csign, int number) {
  const EditMode before = task_.EditState;
  if (!session_.Reverse(period, csign, number)) return false;
  if (before != EditMode::None) setBrowseEnabled(true, actions_.value(QStringLiteral("menuNext"))->isEnabled());
  return true;
}
