// What the books read through the ledger environment: an account's balance
// of a period, its last month with movements, the texts of the total rows
// and the operator's saved query conditions.

#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"

namespace {

QString PrefixEnd(const QString& prefix) {
  QString end = prefix;
  if (!end.isEmpty()) end[end.size() - 1] = QChar(end.at(end.size() - 1).unicode() + 1);
  return end;
}

void OnSide(qint64 amt, qint64 fc, double qty, QString& dir, qint64& a, qint64& f, double& q) {
  const int s = amt < 0 ? -1 : 1;
  dir = amt > 0 ? QStringLiteral("借") : amt < 0 ? QStringLiteral("贷") : QStringLiteral("平");
  a = s * amt;
  f = s * fc;
  q = s * qty;
}

}  // namespace

bool LedgerEnv::GetKmYe(const QString& code, int period, YeInfo& ye, bool, bool includeUnposted) {
  ye = YeInfo();
  KmInfo k;
  if (period < 1 || period > 12 || !GetKmInfo(code, k)) return false;
  // Posted: the year's opening and the movements month by month.
  auto rs = Conn().OpenRecordset(
      QStringLiteral("SELECT iperiod, cbegind_c, mb, mb_f, nb_s, md, mc, md_f, mc_f, nd_s, nc_s FROM GL_accsum "
                     "WHERE ccode = ? AND iperiod >= 1 AND iperiod <= ?"),
      dbOpenSnapshot, {code, period});
  qint64 open = 0, openFc = 0, d = 0, c = 0, df = 0, cf = 0, sd = 0, sc = 0, sdf = 0, scf = 0;
  double openQty = 0, ds = 0, cs = 0, sds = 0, scs = 0;
  auto add = [&](int p, qint64 md, qint64 mc, qint64 mdf, qint64 mcf, double nds, double ncs) {
    sd += md, sc += mc, sdf += mdf, scf += mcf, sds += nds, scs += ncs;
    if (p == period)
      d += md, c += mc, df += mdf, cf += mcf, ds += nds, cs += ncs;
    else
      open += md - mc, openFc += mdf - mcf, openQty += nds - ncs;
  };
  for (; !rs->Eof(); rs->MoveNext()) {
    const int p = rs->Fields(0).toInt();
    if (p == 1) {
      // A balance without a direction is never negated.
      const int s = rs->Fields(1).toString() == QStringLiteral("贷") ? -1 : 1;
      open += s * rs->Fields(2).toLongLong();
      openFc += s * rs->Fields(3).toLongLong();
      openQty += s * rs->Fields(4).toDouble();
    }
    add(p, rs->Fields(5).toLongLong(), rs->Fields(6).toLongLong(), rs->Fields(7).toLongLong(),
        rs->Fields(8).toLongLong(), rs->Fields(9).toDouble(), rs->Fields(10).toDouble());
  }
  if (includeUnposted) {
    auto un = Conn().OpenRecordset(
        QStringLiteral("SELECT v.iperiod, SUM(v.md), SUM(v.mc), "
                       "SUM(CASE WHEN v.ccode = ? OR (COALESCE(c.cexch_name, '') <> '' AND c.cexch_name = ?) "
                       "THEN v.md_f ELSE 0 END), "
                       "SUM(CASE WHEN v.ccode = ? OR (COALESCE(c.cexch_name, '') <> '' AND c.cexch_name = ?) "
                       "THEN v.mc_f ELSE 0 END), "
                       "SUM(CASE WHEN v.ccode = ? OR (COALESCE(c.cmeasure, '') <> '' AND c.cmeasure = ?) "
                       "THEN v.nd_s ELSE 0 END), "
                       "SUM(CASE WHEN v.ccode = ? OR (COALESCE(c.cmeasure, '') <> '' AND c.cmeasure = ?) "
                       "THEN v.nc_s ELSE 0 END) "
                       "FROM GL_accvouch v LEFT JOIN code c ON c.ccode = v.ccode WHERE v.ccode >= ? AND "
                       "v.ccode < ? AND v.iperiod >= 1 AND v.iperiod <= ? AND v.ibook = 0 AND "
                       "(v.iflag IS NULL OR v.iflag = 2) GROUP BY v.iperiod"),
        dbOpenSnapshot,
        {code, k.CurrencyName, code, k.CurrencyName, code, k.Measure, code, k.Measure, code, PrefixEnd(code),
         period});
    for (; !un->Eof(); un->MoveNext())
      add(un->Fields(0).toInt(), un->Fields(1).toLongLong(), un->Fields(2).toLongLong(),
          un->Fields(3).toLongLong(), un->Fields(4).toLongLong(), un->Fields(5).toDouble(),
          un->Fields(6).toDouble());
  }
  if (k.CurrencyName.isEmpty()) openFc = df = cf = sdf = scf = 0;
  if (k.Measure.isEmpty()) openQty = ds = cs = sds = scs = 0;
  OnSide(open, openFc, openQty, ye.BeginDir, ye.BeginAmt, ye.BeginFc, ye.BeginQty);
  OnSide(open + d - c, openFc + df - cf, openQty + ds - cs, ye.EndDir, ye.EndAmt, ye.EndFc, ye.EndQty);
  ye.DebitAmt = d, ye.CreditAmt = c, ye.DebitFc = df, ye.CreditFc = cf, ye.DebitQty = ds, ye.CreditQty = cs;
  ye.SumDebitAmt = sd, ye.SumCreditAmt = sc, ye.SumDebitFc = sdf, ye.SumCreditFc = scf;
  ye.SumDebitQty = sds, ye.SumCreditQty = scs;
  return true;
}

int LedgerEnv::MaxFsMonth(const QString& code, int) {
  return Conn()
      .Scalar(QStringLiteral("SELECT MAX(iperiod) FROM GL_accvouch WHERE ccode >= ? AND ccode < ? AND iperiod >= 1 "
                             "AND iperiod <= 12 AND (iflag IS NULL OR iflag = 2)"),
              {code, PrefixEnd(code)})
      .toInt();
}

QString LedgerEnv::MonthSumDigest(int) { return QStringLiteral("本月合计"); }

QString LedgerEnv::YearSumDigest(int, int, bool) { return QStringLiteral("本年累计"); }

QStringList LedgerEnv::LoadSavedConds(const QString& book) {
  ensureUserTables();
  auto rs = Conn().OpenRecordset(
      QStringLiteral("SELECT DISTINCT cName FROM GL_UserCond WHERE cUser = ? AND cBook = ? ORDER BY cName"),
      dbOpenSnapshot, {userId_, book});
  QStringList names;
  for (; !rs->Eof(); rs->MoveNext()) names << rs->Fields(0).toString();
  return names;
}

QList<CondItem> LedgerEnv::OpenSavedCond(const QString& book, const QString& name) {
  ensureUserTables();
  auto rs = Conn().OpenRecordset(
      QStringLiteral("SELECT iobjectnum, cVal FROM GL_UserCond WHERE cUser = ? AND cBook = ? AND cName = ? "
                     "ORDER BY iobjectnum"),
      dbOpenSnapshot, {userId_, book, name});
  QList<CondItem> items;
  for (; !rs->Eof(); rs->MoveNext()) items.append({rs->Fields(0).toInt(), rs->Fields(1).toString()});
  return items;
}

QString LedgerEnv::SaveCond(const QString& book, const QString& name, const QList<CondItem>& items) {
  ensureUserTables();
  QString target = name.trimmed();
  if (target.isEmpty()) {
    const QStringList taken = LoadSavedConds(book);
    int n = 1;
    while (taken.contains(QStringLiteral("条件%1").arg(n))) ++n;
    target = QStringLiteral("条件%1").arg(n);
  }
  // The old entries go and the new ones come in one transaction.
  DbTransaction tx(Conn());
  Conn().Execute(QStringLiteral("DELETE FROM GL_UserCond WHERE cUser = ? AND cBook = ? AND cName = ?"),
                 {userId_, book, target});
  for (const CondItem& item : items)
    Conn().Execute(
        QStringLiteral("INSERT INTO GL_UserCond (cUser, cBook, cName, iobjectnum, cVal) VALUES (?, ?, ?, ?, ?)"),
        {userId_, book, target, item.ObjectNum, item.Value});
  tx.Commit();
  return target;
}

void LedgerEnv::DelSavedCond(const QString& book, const QString& name) {
  ensureUserTables();
  Conn().Execute(QStringLiteral("DELETE FROM GL_UserCond WHERE cUser = ? AND cBook = ? AND cName = ?"),
                 {userId_, book, name});
}
