// Balances as the books and the auxiliary ledgers read them through the
// ledger environment: one read of an account's balance of a period, narrowed
// to an auxiliary key when one is given (then from the auxiliary balances),
// with the unposted lines when asked; the last month with movements and the
// "has data" test of a key.

#include "outside/AccSchema.h"
#include "outside/CodeRules.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"
#include "outside/LedgerEnvSide.h"

namespace {

using LedgerEnvSide::OnSide;

bool KeyIsEmpty(const AuxKeyValues& k) {
  return k.dept.isEmpty() && k.person.isEmpty() && k.cus.isEmpty() && k.sup.isEmpty() && k.item.isEmpty();
}

// Foreign amounts and quantities of a sub-account count only when it keeps
// the account's own currency (unit): summing two currencies gives no figure.
// Bound values: code, currency, code, currency (or unit).
QString Twin(const QString& column, const char* twinColumn) {
  return QStringLiteral(
             "SUM(CASE WHEN a.ccode = ? OR (COALESCE(c.%1, '') <> '' AND c.%1 = ?) THEN %2 ELSE 0 END)")
      .arg(QLatin1String(twinColumn), column);
}
QString Twin(const char* column, const char* twinColumn) { return Twin(QLatin1String(column), twinColumn); }

}  // namespace

bool LedgerEnv::GetKmYe(const QString& code, int period, YeInfo& ye, bool atEnd, bool includeUnposted) {
  return readYe(code, period, {}, ye, atEnd, includeUnposted);
}

bool LedgerEnv::GetBmYe(const QString& code, int period, YeInfo& ye, const QString& dept, bool atEnd,
                        bool includeUnposted) {
  return readYe(code, period, {.dept = dept.trimmed(), .deptWithSubs = true}, ye, atEnd, includeUnposted);
}

bool LedgerEnv::GetXmYe(const QString& code, int period, YeInfo& ye, const QString& item, bool atEnd,
                        bool includeUnposted) {
  return GetBmXmYe(code, period, ye, {}, item, atEnd, includeUnposted);
}

bool LedgerEnv::GetBmXmYe(const QString& code, int period, YeInfo& ye, const QString& dept,
                          const QString& item, bool atEnd, bool includeUnposted) {
  // The class of a project is the account's: an item code is unique only
  // within its class.
  return readYe(code, period,
                {.dept = dept.trimmed(),
                 .itemClass = GetKmAttr(code, 19).toString(),
                 .item = item.trimmed(),
                 .deptWithSubs = true},
                ye, atEnd, includeUnposted);
}

bool LedgerEnv::GetGrYe(const QString& code, int period, YeInfo& ye, const QString& person,
                        const QString& dept, bool atEnd, bool includeUnposted) {
  return readYe(code, period, {.dept = dept.trimmed(), .person = person.trimmed()}, ye, atEnd,
                includeUnposted);
}

bool LedgerEnv::GetCusYe(const QString& code, int period, YeInfo& ye, const QString& cus, bool atEnd,
                         bool includeUnposted) {
  return readYe(code, period, {.cus = cus.trimmed()}, ye, atEnd, includeUnposted);
}

bool LedgerEnv::GetVenYe(const QString& code, int period, YeInfo& ye, const QString& ven, bool atEnd,
                         bool includeUnposted) {
  return readYe(code, period, {.sup = ven.trimmed()}, ye, atEnd, includeUnposted);
}

bool LedgerEnv::readYe(const QString& code, int period, const AuxKeyValues& key, YeInfo& ye, bool atEnd,
                       bool includeUnposted) {
  ye = YeInfo();
  KmInfo k;
  if (period < 1 || period > 12 || !GetKmInfo(code, k)) return false;
  const bool keyed = !KeyIsEmpty(key);
  // The account balances hold every grade's own row; the auxiliary balances
  // hold end accounts only, so a parent's key sums its sub-accounts.
  QVariantList params{code, k.CurrencyName, code, k.Measure, code, k.CurrencyName,
                      code, k.CurrencyName, code, k.Measure, code, k.Measure};
  QString where;
  if (keyed) {
    where = QStringLiteral("a.ccode >= ? AND a.ccode < ?");
    params << code << CodeRules::RangeEnd(code);
  } else {
    where = QStringLiteral("a.ccode = ?");
    params << code;
  }
  params << period;
  const QString auxWhere = AuxKeyWhere(key, params);
  const QString signedOpening = QStringLiteral("(CASE WHEN a.cbegind_c = '贷' THEN -%1 ELSE %1 END)");
  auto rs = Conn().OpenRecordset(
      QStringLiteral("SELECT a.iperiod, SUM(CASE WHEN a.cbegind_c = '贷' THEN -a.mb ELSE a.mb END), ") +
          Twin(signedOpening.arg(QStringLiteral("a.mb_f")), "cexch_name") + QStringLiteral(", ") +
          Twin(signedOpening.arg(QStringLiteral("a.nb_s")), "cmeasure") +
          QStringLiteral(", SUM(a.md), SUM(a.mc), ") + Twin("a.md_f", "cexch_name") + QStringLiteral(", ") +
          Twin("a.mc_f", "cexch_name") + QStringLiteral(", ") + Twin("a.nd_s", "cmeasure") +
          QStringLiteral(", ") + Twin("a.nc_s", "cmeasure") + QStringLiteral(" FROM ") +
          (keyed ? QStringLiteral("GL_accass") : QStringLiteral("GL_accsum")) +
          QStringLiteral(" a LEFT JOIN code c ON c.ccode = a.ccode WHERE ") + where +
          QStringLiteral(" AND a.iperiod >= 1 AND a.iperiod <= ?") + auxWhere +
          QStringLiteral(" GROUP BY a.iperiod"),
      dbOpenSnapshot, params);
  qint64 open = 0, openFc = 0, d = 0, c = 0, df = 0, cf = 0, sd = 0, sc = 0, sdf = 0, scf = 0;
  double openQty = 0, ds = 0, cs = 0, sds = 0, scs = 0;
  // The year's sums stop where the record stands: at the opening of the
  // period they hold the months before it, at its closing the period too.
  auto add = [&](int p, qint64 md, qint64 mc, qint64 mdf, qint64 mcf, double nds, double ncs) {
    if (p < period || atEnd) sd += md, sc += mc, sdf += mdf, scf += mcf, sds += nds, scs += ncs;
    if (p == period)
      d += md, c += mc, df += mdf, cf += mcf, ds += nds, cs += ncs;
    else
      open += md - mc, openFc += mdf - mcf, openQty += nds - ncs;
  };
  for (; !rs->Eof(); rs->MoveNext()) {
    const int p = rs->Fields(0).toInt();
    // Only the first month's opening is the year's; later months' openings
    // repeat what the movements already give.
    if (p == 1) {
      open += rs->Fields(1).toLongLong();
      openFc += rs->Fields(2).toLongLong();
      openQty += rs->Fields(3).toDouble();
    }
    add(p, rs->Fields(4).toLongLong(), rs->Fields(5).toLongLong(), rs->Fields(6).toLongLong(),
        rs->Fields(7).toLongLong(), rs->Fields(8).toDouble(), rs->Fields(9).toDouble());
  }
  if (includeUnposted) {
    QVariantList up{code,      k.CurrencyName, code,      k.CurrencyName, code,
                    k.Measure, code,           k.Measure, code,           CodeRules::RangeEnd(code),
                    period};
    const QString upAux = AuxKeyWhere(key, up);
    auto un = Conn().OpenRecordset(
        QStringLiteral("SELECT a.iperiod, SUM(a.md), SUM(a.mc), ") + Twin("a.md_f", "cexch_name") +
            QStringLiteral(", ") + Twin("a.mc_f", "cexch_name") + QStringLiteral(", ") +
            Twin("a.nd_s", "cmeasure") + QStringLiteral(", ") + Twin("a.nc_s", "cmeasure") +
            QStringLiteral(" FROM GL_accvouch a LEFT JOIN code c ON c.ccode = a.ccode WHERE a.ccode >= ? AND "
                           "a.ccode < ? AND a.iperiod >= 1 AND a.iperiod <= ? AND a.ibook = 0 AND "
                           "(a.iflag IS NULL OR a.iflag = 2)") +
            upAux + QStringLiteral(" GROUP BY a.iperiod"),
        dbOpenSnapshot, up);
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

AuxKeyValues LedgerEnv::KeyOfKind(int kind, const QStringList& keys) {
  const auto at = [&](int i) { return i < keys.size() ? keys[i].trimmed() : QString(); };
  AuxKeyValues k;
  switch (kind) {
    case 17:
      k.dept = at(0);
      break;
    case 18:
      k.itemClass = at(0);
      k.item = at(1);
      k.dept = at(2);
      break;
    case 14:
      k.dept = at(0);
      k.person = at(1);
      break;
    case 15:
      k.cus = at(0);
      break;
    case 16:
      k.sup = at(0);
      break;
    default:
      break;
  }
  return k;
}

int LedgerEnv::MaxFsMonth(const QString& code, int kind, const QStringList& keys) {
  QVariantList params{code, CodeRules::RangeEnd(code)};
  const QString auxWhere = AuxKeyWhere(KeyOfKind(kind, keys), params);
  return Conn()
      .Scalar(QStringLiteral(
                  "SELECT MAX(iperiod) FROM GL_accvouch WHERE ccode >= ? AND ccode < ? AND iperiod >= 1 "
                  "AND iperiod <= 12 AND (iflag IS NULL OR iflag = 2)") +
                  auxWhere,
              params)
      .toInt();
}

int LedgerEnv::HasData(const QString& kind, int, bool includeUnposted, const QStringList& keys) {
  const auto at = [&](int i) { return i < keys.size() ? keys[i].trimmed() : QString(); };
  QString code;
  AuxKeyValues key;
  if (kind == QLatin1String("ccode")) {
    code = at(0);
  } else if (kind == QLatin1String("dept")) {
    key.dept = at(0);
  } else if (kind == QLatin1String("ccode_dept")) {
    code = at(0);
    key.dept = at(1);
  } else if (kind == QLatin1String("person")) {
    key.dept = at(0);
    key.person = at(1);
  } else if (kind == QLatin1String("ccode_person")) {
    code = at(0);
    key.dept = at(1);
    key.person = at(2);
  } else if (kind == QLatin1String("item")) {
    key.itemClass = at(0);
    key.item = at(1);
  } else if (kind == QLatin1String("item_dept")) {
    key.itemClass = at(0);
    key.item = at(1);
    key.dept = at(2);
  } else if (kind == QLatin1String("ccode_item")) {
    code = at(0);
    key.itemClass = at(1);
    key.item = at(2);
  } else {
    throw DbError(-1, QStringLiteral("无法识别的数据类别:%1").arg(kind));
  }
  // The department books gather a department's sub-departments, so their
  // department keys ask after those too; a person's department is the one
  // on the person's lines alone.
  key.deptWithSubs = !kind.contains(QLatin1String("person"));
  // A kind whose keys are missing names nothing (an empty key would match
  // every row).
  if ((kind.startsWith(QLatin1String("ccode")) && code.isEmpty()) ||
      (kind != QLatin1String("ccode") && KeyIsEmpty(key)))
    return 0;
  const QString nonZero = QStringLiteral(" AND (mb <> 0 OR mb_f <> 0 OR nb_s <> 0 OR ") +
                          QLatin1String(AccSchema::kMovedRows) + QLatin1Char(')');
  QVariantList params;
  QString where = QStringLiteral("1 = 1");
  if (!code.isEmpty()) {
    where = QStringLiteral("ccode >= ? AND ccode < ?");
    params << code << CodeRules::RangeEnd(code);
  }
  QVariantList lineParams = params;
  const QString auxWhere = AuxKeyWhere(key, params);
  const QString lineAux = AuxKeyWhere(key, lineParams);
  const QString balances = KeyIsEmpty(key) ? QStringLiteral("GL_accsum") : QStringLiteral("GL_accass");
  if (Conn().Exists(QStringLiteral("SELECT 1 FROM ") + balances + QStringLiteral(" WHERE ") + where +
                        auxWhere + nonZero,
                    params))
    return -1;
  if (includeUnposted &&
      Conn().Exists(QStringLiteral("SELECT 1 FROM GL_accvouch WHERE ") + where + lineAux +
                        QStringLiteral(" AND ibook = 0 AND iperiod >= 1 AND iperiod <= 12 AND "
                                       "(iflag IS NULL OR iflag = 2)"),
                    lineParams))
    return -1;
  return 0;
}
