// Fixture of the partner clearing tests; see PartnerClearFixture.h.
#include "PartnerClearFixture.h"

#include "outside/DbConnection.h"
#include "outside/Money.h"

namespace {
// The insert in Line stores an empty text as SQL NULL through this, so a line without a
// department, bill or partner has no value there instead of ''.
QVariant OrNull(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }
}  // namespace

void PartnerClearFixture::SetUp() {
  GrClearFixture::SetUp();
  set_->withAccount(QStringLiteral("112202"), QStringLiteral("外币应收"),
                    {.currency = QStringLiteral("美元"), .customer = true});
}

// Each line becomes a voucher of its own: the number is one past the highest of its period and
// sign, and inid is fixed at 1. A set `sup` puts the line on 2202 whatever `code` says and leaves
// the customer NULL.
qint64 PartnerClearFixture::Line(const DwLine& l) {
  const int seq =
      conn().Scalar(QStringLiteral("SELECT isignseq FROM dsign WHERE csign = ?"), {l.sign}).toInt();
  const int no =
      conn()
          .Scalar(QStringLiteral("SELECT COALESCE(MAX(ino_id), 0) + 1 FROM GL_accvouch WHERE iperiod = ? "
                                 "AND csign = ?"),
                  {l.period, l.sign})
          .toInt();
  // Period 0 has no month of its own, so its lines are dated in December of the year before.
  const QDate date =
      l.period == 0 ? QDate(set_->year() - 1, 12, l.day) : QDate(set_->year(), l.period, l.day);
  // A zero debit makes it a credit line: creditFen 72000 with fgnFen 10000 stores mc 720.00, mc_f
  // 100.00 and md_f 0.
  const bool debit = l.debitFen != 0;
  const bool sup = !l.sup.isEmpty();
  conn().Execute(
      QStringLiteral(
          "INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, dbill_date, idoc, "
          "cbill, ccheck, cbook, iflag, cdigest, ccode, md, mc, md_f, mc_f, cn_id, cdept_id, citem_id, "
          "ccus_id, csup_id, cperson_id, iflagperson) "
          "VALUES (?, ?, ?, ?, ?, 1, ?, 1, '制单', '审核', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
      {l.ibook, l.period, l.sign, seq, no, date, l.ibook ? QVariant(QStringLiteral("记账")) : QVariant(),
       l.iflag ? QVariant(l.iflag) : QVariant(), l.digest, sup ? QStringLiteral("2202") : l.code,
       Money::FromFen(l.debitFen), Money::FromFen(l.creditFen), Money::FromFen(debit ? l.fgnFen : 0),
       Money::FromFen(debit ? 0 : l.fgnFen), OrNull(l.bill), OrNull(l.dept), OrNull(l.item),
       sup ? QVariant() : OrNull(l.cus), OrNull(l.sup), OrNull(l.person),
       l.mark ? QVariant(l.mark) : QVariant()});
  return conn().Scalar(QStringLiteral("SELECT MAX(i_id) FROM GL_accvouch")).toLongLong();
}
