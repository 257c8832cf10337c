// Walking the vouchers in the entry window: the unposted ones of the ledger in
// period, type and number order, and the voucher shown at opening.
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "voucher/VoucherEnv.h"
#include "voucher/VoucherLoader.h"
#include "voucher/VoucherMessages.h"
#include "voucher/ui/PZBill.h"
#include "voucher/ui/frmPz.h"

namespace {
const QString kFirstRows = QStringLiteral(
    "SELECT ibook, iperiod, isignseq, ino_id FROM GL_accvouch WHERE inid = 1 AND iperiod BETWEEN 1 AND 12 ");
}

bool frmPz::findVoucher(Walk w, VouchHead& out) const {
  QString sql = kFirstRows;
  QVariantList p;
  const VouchHead& h = v_.head;
  switch (w) {
    case Walk::First:
      sql += QStringLiteral("AND ibook = 0 ORDER BY iperiod, isignseq, ino_id LIMIT 1");
      break;
    case Walk::Last:
      sql += QStringLiteral("AND ibook = 0 ORDER BY iperiod DESC, isignseq DESC, ino_id DESC LIMIT 1");
      break;
    case Walk::Next:
      sql += QStringLiteral(
          "AND ibook = ? AND ((iperiod = ? AND isignseq = ? AND ino_id > ?) OR iperiod > ? OR "
          "(iperiod = ? AND isignseq > ?)) ORDER BY iperiod, isignseq, ino_id LIMIT 1");
      p = {h.ibook, h.iperiod, h.isignseq, h.ino_id, h.iperiod, h.iperiod, h.isignseq};
      break;
    case Walk::Prev:
      sql += QStringLiteral(
          "AND ibook = ? AND (iperiod < ? OR (iperiod = ? AND isignseq < ?) OR "
          "(iperiod = ? AND isignseq = ? AND ino_id < ?)) ORDER BY iperiod DESC, isignseq DESC, ino_id DESC "
          "LIMIT 1");
      p = {h.ibook, h.iperiod, h.iperiod, h.isignseq, h.iperiod, h.isignseq, h.ino_id};
      break;
  }
  auto rs = env_.Conn().OpenRecordset(sql, dbOpenSnapshot, p);
  if (rs->Eof()) return false;
  out = VouchHead();
  out.ibook = rs->Fields(QStringLiteral("ibook")).toInt();
  out.iperiod = rs->Fields(QStringLiteral("iperiod")).toInt();
  out.isignseq = rs->Fields(QStringLiteral("isignseq")).toInt();
  out.ino_id = rs->Fields(QStringLiteral("ino_id")).toInt();
  return true;
}

bool frmPz::loadShown() {
  VoucherLoader loader(env_, msg_, task_);
  Voucher v;
  v.head = v_.head;
  if (!loader.Load(v)) return false;
  v_ = v;
  task_.EditState = v_.head.coutsysname.isEmpty() ? 1 : 4;
  if (v_.head.ibook == 1) task_.EditState = v_.head.coutsysname.isEmpty() ? 5 : 6;
  fillBill();
  oldbook_ = v_.head.ibook;
  oldperiod_ = v_.head.iperiod;
  oldisignseq_ = v_.head.isignseq;
  oldino_id_ = v_.head.ino_id;
  return true;
}

void frmPz::updateBrowseButtons() {
  if (task_.EditState == 0) {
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
    if ((task_.EditState == 2 || task_.EditState == 3) && !checkSavePz()) return false;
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
