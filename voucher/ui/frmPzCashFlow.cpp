// The entry window's share in the cash-flow split: an entry on a cash-flow
// account that gets its amount is asked for its split, and an amount that no
// longer matches its split is refused. The split lives in v_.cash, by row.
#include <QApplication>

#include "voucher/CashFlowSplit.h"
#include "voucher/VoucherEnv.h"
#include "voucher/VoucherLogin.h"
#include "voucher/ui/PZBill.h"
#include "voucher/ui/frmCashFL.h"
#include "voucher/ui/frmPz.h"

namespace {
// Without a login object no task locks are taken: the split may be asked.
class NoLocks : public VoucherLogin {
 public:
  bool TaskRequest(const QString&, bool, QString*) override { return true; }
};
}  // namespace

Voucher frmPz::entriesByRow() const {
  Voucher v;
  v.head = v_.head;
  v.cash = v_.cash;
  for (int r = 1; r <= static_cast<int>(lines_.size()); ++r) {
    VoucherEntry e = lines_[r - 1];
    e.inid = r;
    v.entries << e;
  }
  return v;
}

bool frmPz::AskCashFlow(int line) {
  const int row = bill_->TopRow() + line;
  if (row > static_cast<int>(lines_.size()) || !lines_[row - 1].HasAmount()) return true;
  Voucher v = entriesByRow();
  CashFlowSplit split(env_, msg_, task_);
  NoLocks noLocks;
  VoucherLogin& login = login_ ? *login_ : noLocks;
  const QString code = lines_[row - 1].ccode;
  return split.AskCashFlow(v, row, login, [&] {
    VoucherAccount km;
    const QString account =
        env_.GetKmInfo(code, km) ? km.Name + QStringLiteral(" (") + code + QLatin1Char(')') : QString();
    frmCashFL dlg(split, msg_, v, row, true, account, this);
    dlg.exec();
    // The window's keys work again once the dialog is gone.
    activateWindow();
    if (dlg.Saved()) v_.cash = v.cash;
    return dlg.Saved();
  });
}

bool frmPz::CheckCashSum(int line, Money amount, bool debit) {
  const int row = bill_->TopRow() + line;
  return CashFlowSplit(env_, msg_, task_).CheckCashSum(v_, row, amount, debit);
}
