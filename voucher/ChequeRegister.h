// Registration of a cheque used on a bank entry: the drawing date, who drew
// it and its limit, checked against the voucher and the entry, become a row
// of the cheque register that is written together with the voucher.
#pragma once

#include <QList>
#include <QString>

#include "voucher/Voucher.h"
#include "voucher/VoucherStore.h"

class ChequeRegister {
 public:
  // The dialog's boxes in their order.
  enum Box { Date = 0, Dept, Name, Limit, Purpose, Remark };
  struct Form {
    QString date, dept, name, limit, purpose, remark;
  };
  struct Refusal {
    QString text;  // empty: accepted
    Box focus = Date;
  };

  // Whether `typed` may be added to `text` of `box`: the date takes digits
  // and ".", "/", "-"; the limit digits and "."; the free texts a byte
  // limit (20 for department and name, 30 for purpose and remark; a
  // double-byte character counts 2).
  static bool Accepts(Box box, const QString& text, QChar typed);

  // The dialog's checks in order; `voucherDate` is the voucher's date text
  // ("yyyy.mm.dd"), the entry's bill date (dt_date) limits the drawing date
  // when it has one.
  static Refusal Check(const Form& f, const QString& voucherDate, const VoucherEntry& entry);

  // The register row of an accepted form: the entry's account and cheque
  // number, drawn on the form's date and cleared by the voucher on its date.
  static ChequeWrite Row(const Form& f, const QString& voucherDate, const VoucherEntry& entry);

  // The registrations still wanted by voucher `v` when it is stored: those
  // whose account and cheque number an entry of `v` still carries, cleared
  // on v's date.
  static QList<ChequeWrite> ForVoucher(const QList<ChequeWrite>& pending, const Voucher& v);
};
