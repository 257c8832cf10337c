// Storing the voucher on the bill, starting a new one, dropping a change,
// voiding and restoring (all decided by the entry session), and inserting or
// deleting entries.
#include <algorithm>

#include "outside/DbConnection.h"
#include "voucher/BillCells.h"
#include "voucher/ChequeRegister.h"
#include "voucher/VoucherEnv.h"
#include "voucher/VoucherLoader.h"
#include "voucher/VoucherMessages.h"
#include "voucher/VoucherRules.h"
#include "voucher/VoucherStore.h"
#include "voucher/VoucherValidator.h"
#include "voucher/VoucherWorkTables.h"
#include "voucher/basPubV.h"
#include "voucher/ui/PZBill.h"
#include "voucher/ui/frmPz.h"

bool frmPz::checkFilledRows() {
  QList<int> rows = uncheckedRows_.values();
  std::sort(rows.begin(), rows.end());
  for (int row : rows) {
    if (row > static_cast<int>(lines_.size())) {
      uncheckedRows_.remove(row);
      continue;
    }
    // The cursor goes to the line, so a refusal leaves it there to correct.
    if (row < bill_->TopRow() || row >= bill_->TopRow() + PZBill::kVisibleLines) bill_->SetTopRow(row);
    const int line = row - bill_->TopRow();
    bill_->FocusCell(line, PZBill::ColDigest);
    if (!AskCashFlow(line) || !CommitCurrentEntry()) return false;
  }
  return true;
}

bool frmPz::SaveVoucher() { return session_.Save(); }

void frmPz::NewVoucher() { session_.NewVoucher(); }

void frmPz::CancelChange() { session_.CancelChange(); }

void frmPz::VoidOrRestore() { session_.VoidOrRestore(); }

void frmPz::InsertEntry() {
  if (!session_.MayInsertEntry(bill_->BodyLocked())) return;
  if (bill_->Line() < 0) return;
  if (!CommitCurrentEntry()) return;
  for (int line = 0; line < PZBill::kVisibleLines; ++line) syncLine(line);
  const int row = bill_->Row();
  entryAt(row);
  const int top = bill_->TopRow();
  if (!session_.InsertEntry(QList<VoucherEntry>(lines_.begin(), lines_.end()), row)) return;
  bill_->SetTopRow(top);
  bill_->FocusCell(row - top, PZBill::ColDigest);
}

void frmPz::DeleteEntry() {
  if (task_.EditState == EditMode::None) return;
  for (int line = 0; line < PZBill::kVisibleLines; ++line) syncLine(line);
  const int row = bill_->Row();
  const int line = bill_->Line();
  // A line without account or amounts holds no entry yet: inserted above
  // the others, or the new line after them.
  const bool stored = line >= 0 && row <= static_cast<int>(lines_.size()) && !lines_[row - 1].IsEmptyLine();
  if (!session_.MayDeleteEntry(stored ? &lines_[row - 1] : nullptr)) return;
  if (line < 0) return;
  bool entryBelow = false;
  for (int r = row; r < static_cast<int>(lines_.size()) && !entryBelow; ++r)
    entryBelow = !lines_[r].IsEmptyLine();
  const QString question = stored       ? QStringLiteral("确定要删除该分录吗?")
                           : entryBelow ? QStringLiteral("确定要删除该插入的分录吗?")
                                        : QStringLiteral("确定要删除该新增的分录吗?");
  // The line asked about stands out while the question is open.
  bill_->SetLineColor(line, Qt::red);
  const bool yes = msg_.Ask(question);
  bill_->SetLineColor(line, Qt::white);
  if (!yes) return;
  const int top = bill_->TopRow();
  if (row > static_cast<int>(lines_.size())) {
    // Nothing stored behind the new line: its cells are emptied.
    bill_->SetDigestText(line, QString());
    bill_->SetAccountText(line, QString());
    bill_->SetDebitAmount(line, Money());
    bill_->SetCreditAmount(line, Money());
    bill_->FocusCell(line, PZBill::ColDigest);
    return;
  }
  if (!session_.DeleteEntry(QList<VoucherEntry>(lines_.begin(), lines_.end()), row)) return;
  bill_->SetTopRow(std::min(top, std::max(1, bill_->Rows())));
  bill_->FocusCell(std::min(row, bill_->Rows()) - bill_->TopRow(), PZBill::ColDigest);
}
