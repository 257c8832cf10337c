// Walking the vouchers in the entry window: the unposted ones of the ledger in
// period, type and number order, and the voucher shown at opening.
#include "voucher/VoucherEnv.h"
#include "voucher/VoucherLoader.h"
#include "voucher/VoucherMessages.h"
#include "voucher/VoucherWalk.h"
#include "voucher/ui/PZBill.h"
#include "voucher/ui/frmPz.h"

bool frmPz::findVoucher(Walk w, VouchHead& out) const {
  VoucherWalk::Step step = VoucherWalk::Step::First;
  switch (w) {
    case Walk::First:
      break;
    case Walk::Prev:
      step = VoucherWalk::Step::Prev;
      break;
    case Walk::Next:
      step = VoucherWalk::Step::Next;
      break;
    case Walk::Last:
      step = VoucherWalk::Step::Last;
      break;
  }
  return VoucherWalk::Find(env_.Conn(), step, v_.head, out);
}

bool frmPz::loadShown() {
  VoucherLoader loader(env_, msg_, task_);
  Voucher v;
  v.head = v_.head;
  if (!loader.Load(v)) return false;
  v_ = v;
  task_.EditState = ShownState(v_.head, v_.head.ibook == 1);
  fillBill();
  oldbook_ = v_.head.ibook;
  oldperiod_ = v_.head.iperiod;
  oldisignseq_ = v_.head.isignseq;
  oldino_id_ = v_.head.ino_id;
  return true;
}

void frmPz::updateBrowseButtons() {
  if (task_.EditState == EditMode::None) {
    setBrowseEnabled(false, false);
    return;
  }
  VouchHead none;
  setBrowseEnabled(findVoucher(Walk::Prev, none), findVoucher(Walk::Next, none));
}

void frmPz::LoadFirst() {
  VouchHead newest;
  if (!findVoucher(Walk::Last, newest)) {
    SetEmptyPz();
    setBrowseEnabled(false, false);
    return;
  }
  v_.head = newest;
  if (!loadShown()) {
    SetEmptyPz();
    setBrowseEnabled(false, false);
    return;
  }
  updateBrowseButtons();
}

void frmPz::Browse(Walk w) {
  if (busy_) return;
  busy_ = true;
  const bool ok = [&] {
    if (task_.Editing() && !checkSavePz()) return false;
    VouchHead target;
    if (findVoucher(w, target)) v_.head = target;
    if (!loadShown()) {
      close();
      return false;
    }
    return true;
  }();
  busy_ = false;
  if (ok) updateBrowseButtons();
}
