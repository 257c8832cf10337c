// Reversal of a posted voucher, built from its stored lines and cash splits.
#include "voucher/PzReverse.h"

#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "voucher/VoucherEnv.h"
#include "voucher/VoucherLoader.h"
#include "voucher/VoucherMessages.h"
#include "voucher/basPubV.h"

namespace PzReverse {

// Checks that the voucher may be reversed and answers its key. `found` is written only on success
// and holds just the key fields; Build loads the rest from them.
bool Find(VoucherEnv& env, VoucherMessages& msg, int period, const QString& csign, int number,
          VouchHead& found) {
  if (number > 32767) {
    msg.Show(QStringLiteral("凭证号超出最大值32767"), VoucherMessages::Icon::Information, QString());
    return false;
  }
  // The books are searched by the type's order number, so csign is turned into it first.
  const int seq = env.GetPzlbInfo(csign).SignSeq;
  auto rs = env.Conn().OpenRecordset(
      QStringLiteral("SELECT coutsysname FROM GL_accvouch WHERE ibook = 1 AND iperiod = ? AND isignseq = ? "
                     "AND ino_id = ? AND inid = 1"),
      dbOpenSnapshot, {period, seq, number});
  if (rs->Eof()) {
    msg.Show(QStringLiteral("无指定的已记账凭证"), VoucherMessages::Icon::Information);
    return false;
  }
  const QVariant sys = rs->Fields(QStringLiteral("coutsysname"));
  // A voucher with no system or with "GL" belongs to the ledger itself; any other system name is
  // refused.
  if (!sys.isNull() && sys.toString() != QLatin1String("GL")) {
    msg.Show(QStringLiteral("总账系统不能冲销外部凭证"), VoucherMessages::Icon::Information);
    return false;
  }
  found = VouchHead();
  found.ibook = 1;
  found.iperiod = period;
  found.isignseq = seq;
  found.csign = csign;
  found.ino_id = number;
  return true;
}

// Puts a reference to the source voucher ahead of its digest, with the number padded to four
// digits, so 7 reads "0007". When the text is too long, the end of the source digest is lost and
// the reference is kept as far as it fits.
QString Digest(const QDate& sourceDate, const QString& csign, int number, const QString& sourceDigest) {
  const QString text = QStringLiteral("[冲销") + basPubV::DateToStr(sourceDate) + QLatin1Char(' ') + csign +
                       QLatin1Char('-') + QStringLiteral("%1").arg(number, 4, 10, QLatin1Char('0')) +
                       QStringLiteral("号凭证] ") + sourceDigest;
  QString cut;
  // The limit is in bytes as GetByteLen counts them, but the text grows by whole characters, so
  // one taking several bytes is never split. It stops at the first character that does not fit.
  for (const QChar c : text) {
    if (basPubV::GetByteLen(cut + c) > kDigestBytes) break;
    cut += c;
  }
  return cut;
}

// Loads the source, negates its lines and cash splits, and leaves a new unposted voucher in `out`
// without saving it. `source` is still read for the cash query after `out` is cleared, so it must
// not be the head of `out`. If loading fails, `out` is unchanged.
bool Build(VoucherEnv& env, VoucherMessages& msg, const VoucherTask& task, const VouchHead& source,
           const QDate& loginDate, Voucher& out) {
  Voucher src;
  src.head = source;
  VoucherLoader loader(env, msg, task);
  if (!loader.Load(src)) return false;

  // Lines as stored (the loader shows wrong-side lines as entered; the
  // reversal negates what the books hold, so it reads them again raw).
  auto rs = env.Conn().OpenRecordset(
      QStringLiteral("SELECT inid, md, mc, md_f, mc_f, nd_s, nc_s FROM GL_accvouch WHERE ibook = 1 AND "
                     "iperiod = ? AND isignseq = ? AND ino_id = ? ORDER BY inid"),
      dbOpenSnapshot, {source.iperiod, source.isignseq, source.ino_id});
  // Keyed by line number so each loaded line can find its booked amounts. These entries carry
  // amounts and quantities only; codes and texts come from the loaded voucher.
  QHash<int, VoucherEntry> stored;
  for (; !rs->Eof(); rs->MoveNext()) {
    VoucherEntry e;
    e.md = Money::FromDb(rs->Fields(QStringLiteral("md")));
    e.mc = Money::FromDb(rs->Fields(QStringLiteral("mc")));
    e.md_f = Money::FromDb(rs->Fields(QStringLiteral("md_f")));
    e.mc_f = Money::FromDb(rs->Fields(QStringLiteral("mc_f")));
    e.nd_s = rs->Dbl(QStringLiteral("nd_s"));
    e.nc_s = rs->Dbl(QStringLiteral("nc_s"));
    stored.insert(static_cast<int>(rs->Int(QStringLiteral("inid"))), e);
  }

  out = Voucher();
  VouchHead& h = out.head;
  const VouchHead& s = src.head;
  h.ibook = 0;
  h.csign = s.csign;
  h.isignseq = s.isignseq;
  h.SignTitle = env.GetPzlbInfo(s.csign).TypeName;
  h.dbill_date = basPubV::DateToStr(loginDate);
  // The reversal belongs to the period of the login date, not that of the source, and its number
  // is proposed for that period. Period and type must therefore be set before the number is asked
  // for.
  h.iperiod = env.GetPeriod(loginDate);
  h.ino_id = env.Options().ManualProofNo ? 0 : env.GetNewVouchNo(h.iperiod, h.csign, false, task.CurAuthId);
  h.LoadedNo = env.Options().ManualProofNo ? 0 : h.ino_id;
  h.idoc = s.idoc;
  h.iflag = VoucherMark::Valid;
  h.ctext1 = s.ctext1;
  h.ctext2 = s.ctext2;
  h.cbill = env.UserName();
  // The outside keys and the edit permissions below are carried over from the source, unlike a
  // common voucher, where they are set afresh.
  h.coutaccset = s.coutaccset;
  h.coutsysname = s.coutsysname;
  h.coutsysver = s.coutsysver;
  h.coutsign = s.coutsign;
  h.coutno_id = s.coutno_id;
  h.ioutyear = s.ioutyear;
  h.ioutperiod = s.ioutperiod;
  h.bvouchedit = s.bvouchedit;
  h.bvouchaddordele = s.bvouchaddordele;
  h.bvouchmoneyhold = s.bvouchmoneyhold;

  const QDate sourceDate = basPubV::StrToDate(s.dbill_date);
  QHash<int, int> newNo;
  int n = 0;
  for (const VoucherEntry& line : src.entries) {
    VoucherEntry e = line;
    // The loaded line itself is the fallback if the second read has no row with its number.
    const VoucherEntry raw = stored.value(line.inid, line);
    e.SetNegatedAmounts(raw);
    // The bank and person marks belong to the source line, so the new line starts with neither.
    e.iflagbank = QVariant();
    e.iflagperson = QVariant();
    e.cdigest = Digest(sourceDate, s.csign, s.ino_id, line.cdigest);
    e.inid = ++n;
    newNo.insert(line.inid, n);
    out.entries << e;
  }

  // EXISTS also compares the line number and asks for ibook 1, so only splits belonging to a line
  // of the posted voucher are taken.
  auto cash = env.Conn().OpenRecordset(
      QStringLiteral(
          "SELECT c.inid, c.cCashItem, c.md, c.mc FROM GL_CashTable c WHERE c.iperiod = ? AND "
          "c.isignseq = ? AND c.ino_id = ? AND EXISTS (SELECT 1 FROM GL_accvouch a WHERE a.ibook = 1 "
          "AND a.iperiod = c.iperiod AND a.isignseq = c.isignseq AND a.ino_id = c.ino_id AND "
          "a.inid = c.inid) ORDER BY c.inid"),
      dbOpenSnapshot, {source.iperiod, source.isignseq, source.ino_id});
  for (; !cash->Eof(); cash->MoveNext()) {
    const Money md = Money::FromDb(cash->Fields(QStringLiteral("md")));
    const Money mc = Money::FromDb(cash->Fields(QStringLiteral("mc")));
    const int inid = static_cast<int>(cash->Int(QStringLiteral("inid")));
    // A split is kept as one amount without a side: the debit if it is not zero, else the credit,
    // with its sign turned. A debit of 100 becomes -100 and a credit of 40 becomes -40.
    out.cash.append(
        {newNo.value(inid, inid), cash->Text(QStringLiteral("cCashItem")), md.IsZero() ? -mc : -md});
  }
  return true;
}

}  // namespace PzReverse
