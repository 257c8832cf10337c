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

bool frmPz::showListRow(int index) {
  if (index < 0 || index >= browseRows_.size()) return false;
  const VouchHead& row = browseRows_.at(index);
  v_.head = VouchHead();
  v_.head.ibook = row.ibook;
  v_.head.iperiod = row.iperiod;
  v_.head.isignseq = row.isignseq;
  v_.head.ino_id = row.ino_id;
  if (!loadShown()) return false;
  browseIndex_ = index;
  setBrowseEnabled(index > 0, index < browseRows_.size() - 1);
  return true;
}

bool frmPz::loadOutside(const VouchHead& keys) {
  v_.head = VouchHead();
  v_.head.coutsysname = keys.coutsysname;
  v_.head.ioutperiod = keys.ioutperiod;
  v_.head.iperiod = keys.ioutperiod;
  v_.head.coutsign = keys.coutsign;
  v_.head.coutno_id = keys.coutno_id;
  if (!loadShown()) return false;
  // A generated outside voucher carries the generated stamp, not the void one.
  if (v_.head.iflag == 1) {
    const bool filling = bill_->Filling();
    bill_->SetFilling(true);
    bill_->SetStamp(4);
    bill_->SetFilling(filling);
  }
  return true;
}

void frmPz::updateOutsideButtons() {
  VouchHead other;
  bool before = false, after = false;
  try {
    before = PzFind::OutsideNeighbour(env_, task_, v_.head, PzFind::Walk::Prev, other);
    after = PzFind::OutsideNeighbour(env_, task_, v_.head, PzFind::Walk::Next, other);
  } catch (const DbError& e) {
    Log::Failure(glVoucher, e);
    msg_.Show(QStringLiteral("读取凭证失败：") + e.Text());
  }
  setBrowseEnabled(before, after);
}

void frmPz::BrowseByMode(Walk w) {
  if (!listMode() && !outsideMode()) {
    Browse(w);
    return;
  }
  if (busy_) return;
  busy_ = true;
  bool closing = false;
  try {
    if (listMode()) {
      const bool stores = task_.PzState == PzMode::Fill || task_.PzState == PzMode::OutsideQuery;
      if (!stores || !task_.Editing() || checkSavePz()) {
        const int last = static_cast<int>(browseRows_.size()) - 1;
        int target = browseIndex_;
        switch (w) {
          case Walk::First:
            target = 0;
            break;
          case Walk::Prev:
            target = std::max(0, browseIndex_ - 1);
            break;
          case Walk::Next:
            target = std::min(last, browseIndex_ + 1);
            break;
          case Walk::Last:
            target = last;
            break;
        }
        closing = !showListRow(target);
      }
    } else if (task_.EditState != EditMode::Changed || checkSavePz()) {
      VouchHead target = v_.head;
      const auto walk = static_cast<PzFind::Walk>(static_cast<int>(w));
      PzFind::OutsideNeighbour(env_, task_, v_.head, walk, target);
      closing = !loadOutside(target);
      if (!closing) updateOutsideButtons();
    }
  } catch (const DbError& e) {
    // A failed look-up ends the command with the window as it was.
    Log::Failure(glVoucher, e);
    msg_.Show(QStringLiteral("读取凭证失败：") + e.Text());
  }
  busy_ = false;
  if (closing) close();
}

void frmPz::CancelByMode() {
  if (!listMode() && !outsideMode()) {
    CancelChange();
    return;
  }
  if (!task_.Editing()) {
    msg_.Show(QStringLiteral("该凭证没有修改过，不能执行放弃"), VoucherMessages::Icon::Information);
    return;
  }
  if (!msg_.Ask(task_.EditState == EditMode::New ? QStringLiteral("确实要放弃当前新增的凭证")
                                     : QStringLiteral("确实要放弃当前修改的凭证")))
    return;
  const VouchHead shown = v_.head;
  bool loaded;
  if (outsideMode()) {
    if (task_.EditState == EditMode::Changed)
      env_.LockVouchNo(shown.iperiod, shown.coutsign, shown.coutno_id, false, shown.coutsysname);
    VouchHead keys = shown;
    keys.ioutperiod = shown.iperiod;
    loaded = loadOutside(keys);
    if (loaded) updateOutsideButtons();
  } else {
    if (task_.EditState == EditMode::Changed)
      env_.LockVouchNo(shown.iperiod, shown.csign, QString::number(shown.LoadedNo), false);
    loaded = showListRow(browseIndex_);
  }
  if (!loaded) BrowseByMode(Walk::First);
}

void frmPz::Locate() {
  if (!outsideMode()) return;
  if (task_.Editing() && !checkSavePz()) return;
  const QString sys = v_.head.coutsysname.isEmpty() ? task_.CurSysName : v_.head.coutsysname;
  frmCZPZ dlg(env_, msg_, task_, sys, this);
  if (dlg.exec() != QDialog::Accepted) return;
  LocateVoucher(dlg.Found());
}

bool frmPz::LocateVoucher(const VouchHead& keys) {
  if (!loadOutside(keys)) {
    close();
    return false;
  }
  updateOutsideButtons();
  return true;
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
