// Checks and the register row of a cheque registration.
#include "voucher/ChequeRegister.h"

#include <algorithm>

#include "voucher/basPubV.h"

bool ChequeRegister::Accepts(Box box, const QString& text, QChar typed) {
  switch (box) {
    case Date:
      // This filters single keys only; whether the finished text is a date is decided by Check.
      return typed.isDigit() || typed == QLatin1Char('.') || typed == QLatin1Char('/') ||
             typed == QLatin1Char('-');
    case Limit:
      return typed.isDigit() || typed == QLatin1Char('.');
    case Dept:
    case Name:
      // The length is taken with the new character included: 19 bytes plus a double-byte character
      // make 21 and are refused.
      return basPubV::GetByteLen(text + typed) <= 20;
    case Purpose:
    case Remark:
      return basPubV::GetByteLen(text + typed) <= 30;
  }
  return false;
}

ChequeRegister::Refusal ChequeRegister::Check(const Form& f, const QString& voucherDate,
                                              const VoucherEntry& entry) {
  // A copy, because CheckDate rewrites its argument and the form is const.
  QString date = f.date.trimmed();
  if (date.isEmpty()) return {QStringLiteral("领用日期不能为空!"), Date};
  if (!basPubV::CheckDate(date)) return {QStringLiteral("日期不合法!"), Date};
  const QDate drawn = basPubV::StrToDate(date);
  const QDate made = basPubV::StrToDate(voucherDate);
  // A voucher date that cannot be read sets no limit. Drawing the cheque on the voucher's own day
  // is accepted.
  if (made.isValid() && drawn > made)
    return {QStringLiteral("领用日期不能大于制单日期[ ") + voucherDate + QStringLiteral(" ]!"), Date};
  if (entry.dt_date.isValid() && drawn > entry.dt_date)
    return {QStringLiteral("领用日期不能大于发生日期[ ") + basPubV::DateToStr(entry.dt_date) +
                QStringLiteral(" ]!"),
            Date};
  // The limit is optional: an empty box passes, and Row then leaves mmoney at its default.
  if (!f.limit.trimmed().isEmpty()) {
    bool ok = false;
    Money::Parse(f.limit.trimmed(), &ok);
    if (!ok) return {QStringLiteral("限额值不合法!"), Limit};
  }
  return {};
}

// Does no checking of its own, so the form must have passed Check first.
ChequeWrite ChequeRegister::Row(const Form& f, const QString& voucherDate, const VoucherEntry& entry) {
  ChequeWrite c;
  c.registerNew = true;
  c.ccode = entry.ccode;
  c.ccheque_id = entry.cn_id;
  c.dbill_date = basPubV::StrToDate(f.date.trimmed());
  c.cdept = f.dept.trimmed();
  c.cname = f.name.trimmed();
  c.ctext = f.purpose.trimmed();
  c.cdesp = f.remark.trimmed();
  if (!f.limit.trimmed().isEmpty()) c.mmoney = Money::Parse(f.limit.trimmed());
  c.dout = basPubV::StrToDate(voucherDate);
  return c;
}

QList<ChequeWrite> ChequeRegister::ForVoucher(const QList<ChequeWrite>& pending, const Voucher& v) {
  QList<ChequeWrite> out;
  const QDate made = basPubV::StrToDate(v.head.dbill_date);
  // The latest registration of a cheque wins.
  for (auto it = pending.rbegin(); it != pending.rend(); ++it) {
    ChequeWrite c = *it;
    const bool used = std::any_of(v.entries.begin(), v.entries.end(), [&c](const VoucherEntry& e) {
      return e.ccode == c.ccode && e.cn_id == c.ccheque_id;
    });
    // Going from the newest back, a match already in the result is a later registration.
    // registerNew is part of the key, so the two kinds of row do not displace each other.
    const bool twice = std::any_of(out.begin(), out.end(), [&c](const ChequeWrite& o) {
      return o.registerNew == c.registerNew && o.ccode == c.ccode && o.ccheque_id == c.ccheque_id;
    });
    if (!used || twice) continue;
    // Replaces the date set by Row, since the voucher's date may have changed after the cheque was
    // registered.
    c.dout = made;
    // Prepending undoes the backward walk: from A, B, A again, the result is B followed by the
    // second A.
    out.prepend(c);
  }
  return out;
}
