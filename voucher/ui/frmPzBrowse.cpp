// The entry window as the session's view: the voucher the operator typed,
// gathered for storing, and the bill brought up to date after a command.
#include "voucher/VoucherEnv.h"
#include "voucher/ui/PZBill.h"
#include "voucher/ui/frmPz.h"

bool frmPz::Gather(Voucher& typed, QList<int>& dropped) {
  for (int line = 0; line < PZBill::kVisibleLines; ++line) syncLine(line);
  // An account typed but not yet left is read as the bill shows it.
  if (bill_->Line() >= 0) {
    const int row = bill_->Row();
    if (!resolveAccount(row, bill_->AccountText(bill_->Line()), false)) return false;
    // The line under the cursor has not been left: its checks and controls
    // run now, as leaving it would run them.
    if (!CommitCurrentEntry()) return false;
  }
  if (!checkFilledRows()) return false;
  syncHead();
  typed = collect(&dropped);
  return true;
}

void frmPz::ShowStored() {
  bill_->SetHeadEnabled(1, false);
  fillBill();
}

void frmPz::ShowNew(bool focusType) {
  const bool filling = bill_->Filling();
  bill_->SetFilling(true);
  // From the first key on the empty voucher the bill is already clear and
  // keeps its focus; 增加凭证 clears it and starts at the type cell.
  if (focusType) {
    bill_->Clear();
    bill_->ResetHead();
  }
  lines_.clear();
  const VouchHead& h = v_.head;
  bill_->SetHeadEnabled(1, true);
  bill_->SetHeadEnabled(2, env_.Options().ManualProofNo);
  bill_->SetHeadText(0, QStringLiteral("记 账 凭 证"));
  bill_->SetHeadText(4, h.dbill_date);
  bill_->SetHeadText(11, h.cbill);
  bill_->SetStamp(0);
  bill_->SetFilling(filling);
  if (focusType) bill_->FocusHead(PZBill::HeadType);
}

bool frmPz::NothingTyped() {
  for (int line = 0; line < PZBill::kVisibleLines; ++line) syncLine(line);
  return collect().entries.isEmpty();
}

void frmPz::ShowFilledNew() {
  fillBill();
  bill_->SetHeadEnabled(1, true);
  bill_->SetHeadEnabled(2, env_.Options().ManualProofNo);
}

void frmPz::ShowMarks() {
  bill_->SetHeadText(11, v_.head.cbill);
  bill_->SetStamp(v_.head.iflag == 1 ? 2 : v_.head.iflag == 2 ? 1 : 0);
}
