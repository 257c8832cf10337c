// Header of one voucher: the columns every line of the voucher repeats.
#pragma once

#include <QString>
#include <QVariant>

// The void or error mark of a stored voucher (GL_accvouch.iflag, and the
// outside tables' generated mark): NULL for a valid voucher, 1 void (an
// outside row: already generated), 2 marked in error by the auditor.
enum class VoucherMark { Valid = 0, Void = 1, Error = 2 };

// The mark as the column holds it: NULL for a valid voucher.
inline QVariant MarkToDb(VoucherMark m) {
  return m == VoucherMark::Valid ? QVariant() : QVariant(static_cast<int>(m));
}
// The mark a column holds (NULL and 0 are valid).
inline VoucherMark MarkFromDb(const QVariant& v) {
  return v.isNull() ? VoucherMark::Valid : static_cast<VoucherMark>(v.toInt());
}
// The stamp a voucher shows on the bill: 2 void, 1 in error, 0 none.
inline int StampOf(VoucherMark m) { return m == VoucherMark::Void ? 2 : m == VoucherMark::Error ? 1 : 0; }

struct VouchHead {
  int ibook = 0;       // 0 unposted, 1 posted
  int iperiod = 255;   // 1..12; 255 no voucher
  int isignseq = 255;  // order number of the type; 0 type not chosen
  QString csign;       // type letter
  int ino_id = -1;     // number shown; 0 not numbered yet
  int LoadedNo = 0;    // number when loaded or last stored; 0 new
  QString dbill_date;  // "yyyy.mm.dd"
  int idoc = -1;       // attachments; -1 blank
  QString SignTitle;
  QString ctext1, ctext2;
  QString cbook, ccheck, ccashier, cbill;
  VoucherMark iflag = VoucherMark::Valid;
  QString coutaccset;
  int ioutyear = 0;
  QString coutsysname;  // empty: made in the ledger
  QString coutsysver;
  int ioutperiod = 255;
  QString coutsign, coutno_id;
  bool bvouchedit = false;
  bool bvouchaddordele = false;
  bool bvouchmoneyhold = false;

  bool IsOutside() const { return !coutsysname.isEmpty() && coutsysname != QLatin1String("GL"); }
};
