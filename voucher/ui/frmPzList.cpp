// Browsing outside the fill mode: the voucher list of the query modes, the
// outside-voucher table of the transfer and outside fill modes, 查找定位,
// 放弃 in those modes, and 查找分单 (a page of a long voucher).
#include <QAction>

#include "outside/DbConnection.h"
#include "outside/Log.h"
#include "voucher/PzFind.h"
#include "voucher/VoucherEnv.h"
#include "voucher/VoucherMessages.h"
#include "voucher/ui/PZBill.h"
#include "voucher/ui/frmCZFD.h"
#include "voucher/ui/frmCZPZ.h"
#include "voucher/ui/frmPz.h"

void frmPz::LockBill(bool locked) {
  bill_->SetHeadLocked(locked);
  bill_->SetBodyLocked(locked);
}

void frmPz::ShowGenerated() {
  const bool filling = bill_->Filling();
  bill_->SetFilling(true);
  bill_->SetStamp(4);
  bill_->SetFilling(filling);
}

void frmPz::Locate() {
  if (!outsideMode()) return;
  if (task_.Editing() && !checkSavePz()) return;
  const QString sys = v_.head.coutsysname.isEmpty() ? task_.CurSysName : v_.head.coutsysname;
  frmCZPZ dlg(env_, msg_, task_, sys, this);
  if (dlg.exec() != QDialog::Accepted) return;
  LocateVoucher(dlg.Found());
}

void frmPz::FindSubVoucher() {
  for (int line = 0; line < PZBill::kVisibleLines; ++line) syncLine(line);
  const int stored = static_cast<int>(collect().entries.size());
  if (stored <= PZBill::kVisibleLines) return;
  frmCZFD dlg(PzFind::SubVoucherCount(bill_->Rows()), this);
  if (dlg.exec() != QDialog::Accepted) return;
  ShowSubVoucher(dlg.Page());
}

void frmPz::ShowSubVoucher(int page) {
  const int rows = bill_->Rows();
  const int pages = PzFind::SubVoucherCount(rows);
  if (page < 1 || page > pages) return;
  const int stored = static_cast<int>(collect().entries.size());
  const int slot = std::max(0, bill_->Line());
  int top, row;
  if (page < pages) {
    top = 5 * (page - 1) + 1;
    row = top + slot;
  } else {
    // The last page shows the last five rows, the cursor on the same line.
    top = std::max(1, rows - 4);
    row = rows - 4 + slot;
    if (row < 5) row = (rows == stored + 1 ? 6 : 5) + slot;
  }
  bill_->SetTopRow(top);
  bill_->FocusCell(std::min(row, rows) - top, bill_->Line() >= 0 ? bill_->Col() : PZBill::ColDigest);
}
