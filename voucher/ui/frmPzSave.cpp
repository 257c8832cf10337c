// Storing the voucher on the bill, starting a new one, dropping a change,
// voiding and restoring, and inserting or deleting entries.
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

namespace {
// Holds the window's busy mark for one command.
class BusyGuard {
 public:
  explicit BusyGuard(bool& busy) : busy_(busy), taken_(!busy) { busy_ = true; }
  ~BusyGuard() {
    if (taken_) busy_ = false;
  }
  bool Taken() const { return taken_; }

 private:
  bool& busy_;
  bool taken_;
};
}  // namespace

bool frmPz::checkSavePz() {
  if (!task_.Editing()) return true;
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
  QList<int> dropped;
  Voucher v = collect(&dropped);
  VoucherValidator check(env_, msg_, task_);
  if (!check.PzValid(v)) return false;
  VoucherStore store(env_, msg_, task_);
  if (assetsKept()) store.SetAssetTable(VoucherWorkTables::AssetTable(task_));
  store.Cheques() = ChequeRegister::ForVoucher(pendingCheques_, v);
  // The asset details take the numbers the entries are stored with; a blank
  // row holds none, so a refused save puts them back exactly.
  for (auto it = dropped.crbegin(); it != dropped.crend(); ++it) shiftAssets(*it, -1);
  if (!store.SavePz(v)) {
    for (int row : dropped) shiftAssets(row, 1);
    return false;
  }
  pendingCheques_.clear();
  v_ = v;
  return true;
}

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

void frmPz::showStored() {
  VoucherLoader loader(env_, msg_, task_);
  Voucher v;
  v.head = v_.head;
  if (loader.Load(v)) v_ = v;
  fillBill();
  oldbook_ = v_.head.ibook;
  oldperiod_ = v_.head.iperiod;
  oldisignseq_ = v_.head.isignseq;
  oldino_id_ = v_.head.ino_id;
}

bool frmPz::SaveVoucher() {
  BusyGuard busy(busy_);
  if (!busy.Taken()) return false;
  if (!task_.Editing()) {
    msg_.Show(QStringLiteral("凭证没修改,不需保存!"), VoucherMessages::Icon::Information);
    return false;
  }
  if (!checkSavePz()) return false;
  bill_->SetHeadEnabled(1, false);
  showStored();
  updateBrowseButtons();
  msg_.Show(QStringLiteral("凭证已成功保存!"), VoucherMessages::Icon::Information);
  return true;
}

void frmPz::startNew(bool focusType) {
  const bool filling = bill_->Filling();
  bill_->SetFilling(true);
  // From the first key on the empty voucher the bill is already clear and
  // keeps its focus; 增加凭证 clears it and starts at the type cell.
  if (focusType) {
    bill_->Clear();
    bill_->ResetHead();
  }
  lines_.clear();
  v_ = Voucher();
  VouchHead& h = v_.head;
  h.ino_id = 0;
  h.LoadedNo = 0;
  h.cbill = env_.UserName();
  h.dbill_date = basPubV::DateToStr(loginDate_);
  h.iperiod = env_.GetPeriod(loginDate_);
  h.ibook = 0;
  task_.EditState = EditMode::New;
  resetAssets();
  bill_->SetHeadEnabled(1, true);
  bill_->SetHeadEnabled(2, env_.Options().ManualProofNo);
  bill_->SetHeadText(0, QStringLiteral("记 账 凭 证"));
  bill_->SetHeadText(4, h.dbill_date);
  bill_->SetHeadText(11, h.cbill);
  bill_->SetStamp(0);
  bill_->SetFilling(filling);
  if (focusType) bill_->FocusHead(PZBill::HeadType);
}

void frmPz::NewVoucher() {
  BusyGuard busy(busy_);
  if (!busy.Taken() || task_.PzState != PzMode::Fill) return;
  if (!checkSavePz()) return;
  if (task_.EditState != EditMode::None) {
    oldbook_ = v_.head.ibook;
    oldperiod_ = v_.head.iperiod;
    oldisignseq_ = v_.head.isignseq;
    oldino_id_ = v_.head.ino_id;
  }
  startNew(true);
}

void frmPz::CancelChange() {
  if (!task_.Editing()) {
    msg_.Show(QStringLiteral("该凭证没有修改过，不能执行放弃"), VoucherMessages::Icon::Information);
    return;
  }
  const bool isNew = task_.EditState == EditMode::New;
  if (!msg_.Ask(isNew ? QStringLiteral("确实要放弃当前新增的凭证")
                      : QStringLiteral("确实要放弃当前修改的凭证")))
    return;
  if (oldbook_ == 255 && oldperiod_ == 255) {
    SetEmptyPz();
    updateBrowseButtons();
    return;
  }
  if (!isNew) env_.LockVouchNo(v_.head.iperiod, v_.head.csign, QString::number(v_.head.ino_id), false);
  v_.head = VouchHead();
  v_.head.ibook = oldbook_;
  v_.head.iperiod = oldperiod_;
  v_.head.isignseq = oldisignseq_;
  v_.head.ino_id = oldino_id_;
  if (!loadShown()) Browse(Walk::First);
  updateBrowseButtons();
}

void frmPz::VoidOrRestore() {
  if (task_.PzState != PzMode::Fill || task_.EditState == EditMode::None) return;
  VouchHead& h = v_.head;
  basOperate::GetFlagInfor(env_, msg_, task_, h);
  const auto info = VoucherMessages::Icon::Information;
  if (task_.Editing()) {
    msg_.Show(QStringLiteral("正在修改或新增的凭证不能执行作废/恢复功能\r\n可按[放弃]取消修改或新增"), info);
    return;
  }
  if (task_.EditState == EditMode::OutsideShown) {
    msg_.Show(QStringLiteral("外部凭证在总账系统中不能进行作废/恢复处理"), info);
    return;
  }
  if (h.ibook == 1 || task_.EditState == EditMode::Posted || task_.EditState == EditMode::PostedOutside) {
    msg_.Show(QStringLiteral("已记账凭证不能进行作废/恢复处理"), info);
    return;
  }
  if (!h.ccheck.isEmpty()) {
    msg_.Show(QStringLiteral("已复核的凭证不能作废"), info);
    return;
  }
  if (!h.ccashier.isEmpty()) {
    msg_.Show(QStringLiteral("出纳签字凭证不能作废"), info);
    return;
  }
  const bool othersVoucher = h.cbill != env_.UserName();
  if (othersVoucher && !env_.Options().ProofModify) {
    msg_.Show(QStringLiteral("不能作废(恢复)他人填制(作废)的凭证"), info);
    return;
  }
  for (const VoucherEntry& e : lines_) {
    if (!e.iflagbank.isNull() || !e.iflagperson.isNull()) {
      msg_.Show(QStringLiteral("此凭证的分录有银行/往来两清标志,不能作废"), info);
      return;
    }
  }
  bool doVoid;
  if (h.iflag == 255 || h.iflag == 2) {
    doVoid = true;
    if (othersVoucher && !msg_.Ask(QStringLiteral("是否需要作废他人填制的凭证?"))) return;
  } else if (h.iflag == 1) {
    doVoid = false;
    if (othersVoucher && !msg_.Ask(QStringLiteral("是否需要恢复他人填制的凭证?"))) return;
  } else {
    return;
  }
  const QString no = QString::number(h.ino_id);
  if (!env_.LockVouch(h.iperiod, h.csign, no, task_.CurAuthId)) return;
  if (basOperate::SetVoidFlag(env_, msg_, h, doVoid)) {
    h.cbill = env_.UserName();
    bill_->SetHeadText(11, h.cbill);
    bill_->SetStamp(doVoid ? 2 : 0);
    h.iflag = doVoid ? 1 : 255;
  }
  env_.LockVouchNo(h.iperiod, h.csign, no, false);
}

void frmPz::InsertEntry() {
  if (!task_.Editing()) return;
  if (bill_->Line() < 0) return;
  if (!CommitCurrentEntry()) return;
  for (int line = 0; line < PZBill::kVisibleLines; ++line) syncLine(line);
  const int row = bill_->Row();
  entryAt(row);
  lines_.insert(lines_.begin() + (row - 1), VoucherEntry());
  shiftEntryDetails(row, 1);
  v_.entries = QList<VoucherEntry>(lines_.begin(), lines_.end());
  const int top = bill_->TopRow();
  fillBill(true);
  bill_->SetTopRow(top);
  bill_->FocusCell(row - top, PZBill::ColDigest);
}

void frmPz::DeleteEntry() {
  if (!task_.Editing()) return;
  if (bill_->Line() < 0) return;
  for (int line = 0; line < PZBill::kVisibleLines; ++line) syncLine(line);
  const int row = bill_->Row();
  if (row > static_cast<int>(lines_.size())) return;
  lines_.erase(lines_.begin() + (row - 1));
  shiftEntryDetails(row, -1);
  v_.entries = QList<VoucherEntry>(lines_.begin(), lines_.end());
  const int top = bill_->TopRow();
  fillBill(true);
  bill_->SetTopRow(std::min(top, std::max(1, bill_->Rows())));
  bill_->FocusCell(std::min(row, bill_->Rows()) - bill_->TopRow(), PZBill::ColDigest);
}
