// Walking the vouchers in the entry window: the unposted ones of the ledger in
// period, type and number order, and the voucher shown at opening.
#include <limits>

#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "voucher/VoucherEnv.h"
#include "voucher/VoucherLoader.h"
#include "voucher/VoucherMessages.h"
#include "voucher/ui/PZBill.h"
#include "voucher/ui/frmPz.h"

namespace {
// First lines only, so that each voucher is one entry of the walking index
// (ibook, iperiod, isignseq, ino_id WHERE inid = 1): every search below is a
// seek on it with LIMIT 1, whatever the number of vouchers.
const QString kFirstRows =
    QStringLiteral("SELECT ibook, iperiod, isignseq, ino_id FROM GL_accvouch WHERE inid = 1 AND ibook = ? ");
const QString kForward = QStringLiteral(" ORDER BY iperiod, isignseq, ino_id LIMIT 1");
const QString kBackward = QStringLiteral(" ORDER BY iperiod DESC, isignseq DESC, ino_id DESC LIMIT 1");
constexpr qint64 kLowest = std::numeric_limits<qint64>::min();
constexpr qint64 kHighest = std::numeric_limits<qint64>::max();
}  // namespace

bool frmPz::findVoucher(Walk w, VouchHead& out) const {
  const VouchHead& h = v_.head;
  QString sql = kFirstRows;
  QVariantList p;
  // Next and previous compare (period, type, number) as one row value, which
  // is the same order as "same period and type and a higher number, or same
  // period and a later type, or a later period" and lets the index give the
  // range. Vouchers live in periods 1 to 12; a key outside them is moved to
  // the nearest end so that the other bound stays the only one on iperiod.
  switch (w) {
    case Walk::First:
    case Walk::Last:
      sql += QStringLiteral("AND iperiod BETWEEN 1 AND 12") + (w == Walk::First ? kForward : kBackward);
      p = {0};
      break;
    case Walk::Next:
      sql += QStringLiteral("AND (iperiod, isignseq, ino_id) > (?, ?, ?) AND iperiod <= 12") + kForward;
      if (h.iperiod < 1)
        p = {h.ibook, 1, kLowest, kLowest};
      else
        p = {h.ibook, h.iperiod, h.isignseq, h.ino_id};
      break;
    case Walk::Prev:
      sql += QStringLiteral("AND (iperiod, isignseq, ino_id) < (?, ?, ?) AND iperiod >= 1") + kBackward;
      if (h.iperiod > 12)
        p = {h.ibook, 12, kHighest, kHighest};
      else
        p = {h.ibook, h.iperiod, h.isignseq, h.ino_id};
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
