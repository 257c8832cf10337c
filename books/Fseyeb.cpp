// The balance table's aggregation: two grouped reads (the balance rows up to
// the end month, and the unposted lines when asked for) and the chart, put
// together in memory; see Fseyeb.h.
#include "books/Fseyeb.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <map>

#include "outside/CodeRules.h"
#include "outside/DbConnection.h"
#include "outside/DbInSelect.h"
#include "outside/DbRecordset.h"

namespace Fseyeb {

bool Row::IsZero() const {
  return sbb.IsZero() && sbb1.IsZero() && sbb_s == 0 && sbb_f.IsZero() && smd.IsZero() && smd_s == 0 &&
         smd_f.IsZero() && smc.IsZero() && smc_s == 0 && smc_f.IsZero() && sld.IsZero() && sld_s == 0 &&
         sld_f.IsZero() && slc.IsZero() && slc_s == 0 && slc_f.IsZero() && smm.IsZero() && smm1.IsZero();
}

namespace {

// Figures of one account, signed with debit positive: opening of the start
// month, movements of the months, of the year to the end month, closing.
struct Figures {
  Money ob, obF;
  double obS = 0;
  Money pmd, pmc, pmdF, pmcF;
  double pndS = 0, pncS = 0;
  Money ymd, ymc, ymdF, ymcF;
  double yndS = 0, yncS = 0;
  Money cb, cbF;
  double cbS = 0;

  void Add(const Figures& o) {
    ob += o.ob, obF += o.obF, obS += o.obS;
    pmd += o.pmd, pmc += o.pmc, pmdF += o.pmdF, pmcF += o.pmcF, pndS += o.pndS, pncS += o.pncS;
    ymd += o.ymd, ymc += o.ymc, ymdF += o.ymdF, ymcF += o.ymcF, yndS += o.yndS, yncS += o.yncS;
    cb += o.cb, cbF += o.cbF, cbS += o.cbS;
  }
};

struct Account {
  QString code, name, engl, cls, currency, measure;
  bool hasCurrency = false, hasMeasure = false, hasAss = false;
};

int Month(const QString& text) {
  bool ok = false;
  const int m = text.trimmed().toInt(&ok);
  if (!ok || m < 1 || m > 12) throw DbError(-1, QStringLiteral("月份错误：%1").arg(text));
  return m;
}

bool ReadBound(const QString& text, Money& out) {
  if (text.trimmed().isEmpty()) return false;
  bool ok = false;
  out = Money::Parse(text, &ok);
  if (!ok) throw DbError(-1, QStringLiteral("余额范围不是金额：%1").arg(text));
  return true;
}

// A signed opening or closing: a balance without direction counts as debit.
QString Signed(const char* dirCol, const char* col) {
  return CodeRules::SignedSql(QLatin1String(dirCol), QLatin1String(col));
}

// The opening, the months' and the year's movements of a grouped read, in
// the column order both reads share (the account code first).
Figures ReadFigures(const DbRecordset& rs) {
  auto m = [&](int i) { return Money::FromDb(rs.Fields(i)); };
  auto d = [&](int i) { return rs.Fields(i).toDouble(); };
  Figures f;
  f.ob = m(1), f.obF = m(2), f.obS = d(3);
  f.pmd = m(4), f.pmc = m(5), f.pmdF = m(6), f.pmcF = m(7), f.pndS = d(8), f.pncS = d(9);
  f.ymd = m(10), f.ymc = m(11), f.ymdF = m(12), f.ymcF = m(13), f.yndS = d(14), f.yncS = d(15);
  return f;
}

// ReadPosted's figures from the rows as they are.
QHash<QString, Figures> ReadPostedRows(DbConnection& conn, int m1, int m2) {
  const QString credit = QStringLiteral("贷");
  QHash<QString, Figures> out;
  auto rs = conn.OpenRecordset(
      QStringLiteral(
          "SELECT ccode, iperiod, cbegind_c, mb, mb_f, nb_s, md, mc, md_f, mc_f, nd_s, nc_s, cendd_c, me, "
          "me_f, ne_s FROM GL_accsum WHERE iperiod >= 1 AND iperiod <= ?"),
      dbOpenForwardOnly, {m2});
  QString code, dir;
  Figures* f = nullptr;
  // A balance of the row signed by its direction (the column `at`, its
  // amount, foreign amount and quantity after it) added to the three
  // figures; a balance without direction counts as debit.
  const auto addBalance = [&](int at, Money& amount, Money& foreign, double& quantity) {
    rs->TextInto(at, dir);
    const bool negate = dir == credit;
    const Money a = rs->Amount(at + 1), fa = rs->Amount(at + 2);
    const double q = rs->Dbl(at + 3);
    amount += negate ? -a : a, foreign += negate ? -fa : fa, quantity += negate ? -q : q;
  };
  for (; !rs->Eof(); rs->MoveNext()) {
    if (rs->TextInto(0, code) || !f) f = &out[code];
    const int period = static_cast<int>(rs->Int(1));
    if (period == m1) addBalance(2, f->ob, f->obF, f->obS);
    const Money md = rs->Amount(6), mc = rs->Amount(7), mdF = rs->Amount(8), mcF = rs->Amount(9);
    const double ndS = rs->Dbl(10), ncS = rs->Dbl(11);
    f->ymd += md, f->ymc += mc, f->ymdF += mdF, f->ymcF += mcF, f->yndS += ndS, f->yncS += ncS;
    if (period >= m1)
      f->pmd += md, f->pmc += mc, f->pmdF += mdF, f->pmcF += mcF, f->pndS += ndS, f->pncS += ncS;
    if (period == m2) addBalance(12, f->cb, f->cbF, f->cbS);
  }
  return out;
}

// ReadPosted's figures from a grouped read.
QHash<QString, Figures> ReadPostedSums(DbConnection& conn, int m1, int m2) {
  const QString at1 = QStringLiteral("CASE WHEN iperiod = ? THEN ");
  const QString from1 = QStringLiteral("CASE WHEN iperiod >= ? THEN ");
  const QString sql =
      QStringLiteral("SELECT ccode, ") +
      QStringLiteral("SUM(%1%2 ELSE 0 END) AS ob, SUM(%1%3 ELSE 0 END) AS obf, SUM(%1%4 ELSE 0 END) AS obs, ")
          .arg(at1, Signed("cbegind_c", "mb"), Signed("cbegind_c", "mb_f"), Signed("cbegind_c", "nb_s")) +
      QStringLiteral(
          "SUM(%1COALESCE(md, 0) ELSE 0 END) AS pmd, SUM(%1COALESCE(mc, 0) ELSE 0 END) AS pmc, "
          "SUM(%1COALESCE(md_f, 0) ELSE 0 END) AS pmdf, SUM(%1COALESCE(mc_f, 0) ELSE 0 END) AS pmcf, "
          "SUM(%1COALESCE(nd_s, 0) ELSE 0 END) AS pnds, SUM(%1COALESCE(nc_s, 0) ELSE 0 END) AS pncs, ")
          .arg(from1) +
      QStringLiteral(
          "SUM(COALESCE(md, 0)) AS ymd, SUM(COALESCE(mc, 0)) AS ymc, SUM(COALESCE(md_f, 0)) AS ymdf, "
          "SUM(COALESCE(mc_f, 0)) AS ymcf, SUM(COALESCE(nd_s, 0)) AS ynds, SUM(COALESCE(nc_s, 0)) AS "
          "yncs, ") +
      QStringLiteral("SUM(%1%2 ELSE 0 END) AS cb, SUM(%1%3 ELSE 0 END) AS cbf, SUM(%1%4 ELSE 0 END) AS cbs ")
          .arg(at1, Signed("cendd_c", "me"), Signed("cendd_c", "me_f"), Signed("cendd_c", "ne_s")) +
      QStringLiteral("FROM GL_accsum WHERE iperiod >= 1 AND iperiod <= ? GROUP BY ccode");
  QVariantList params{m1, m1, m1};
  for (int i = 0; i < 6; ++i) params << m1;
  params << m2 << m2 << m2 << m2;
  QHash<QString, Figures> out;
  auto rs = conn.OpenRecordset(sql, dbOpenForwardOnly, params);
  for (; !rs->Eof(); rs->MoveNext()) {
    Figures f = ReadFigures(*rs);
    f.cb = Money::FromDb(rs->Fields(16));
    f.cbF = Money::FromDb(rs->Fields(17));
    f.cbS = rs->Fields(18).toDouble();
    out.insert(rs->Text(QStringLiteral("ccode")), f);
  }
  return out;
}

// The figures of every account with balance rows of months 1 to the end
// month: the opening of the start month, the movements of the months and of
// the year, the closing of the end month. Two forms of one read:
// - the rows each as they are (an account has one row a month, the table's
//   unique key), added up per account here: the file engine reads the rows
//   at less cost than it evaluates a grouped read's eighteen conditional
//   sums over them;
// - that grouped read: the server sums the rows at less cost than it sends
//   them one by one.
QHash<QString, Figures> ReadPosted(DbConnection& conn, int m1, int m2) {
  return conn.IsSqlite() ? ReadPostedRows(conn, m1, m2) : ReadPostedSums(conn, m1, m2);
}

// Unposted valid lines of months 1 to the end month, per line account:
// those before the start month move the opening, the others are movements
// of the months, and all of them move the closing.
std::map<QString, Figures> ReadUnposted(DbConnection& conn, int m1, int m2) {
  const QString before = QStringLiteral("CASE WHEN iperiod < ? THEN ");
  const QString from1 = QStringLiteral("CASE WHEN iperiod >= ? THEN ");
  const QString sql =
      QStringLiteral("SELECT ccode, SUM(%1COALESCE(md, 0) - COALESCE(mc, 0) ELSE 0 END) AS ob, "
                     "SUM(%1COALESCE(md_f, 0) - COALESCE(mc_f, 0) ELSE 0 END) AS obf, "
                     "SUM(%1COALESCE(nd_s, 0) - COALESCE(nc_s, 0) ELSE 0 END) AS obs, ")
          .arg(before) +
      QStringLiteral("SUM(%1COALESCE(md, 0) ELSE 0 END) AS pmd, SUM(%1COALESCE(mc, 0) ELSE 0 END) AS pmc, "
                     "SUM(%1COALESCE(md_f, 0) ELSE 0 END) AS pmdf, SUM(%1COALESCE(mc_f, 0) ELSE 0 END) AS pmcf, "
                     "SUM(%1COALESCE(nd_s, 0) ELSE 0 END) AS pnds, SUM(%1COALESCE(nc_s, 0) ELSE 0 END) AS pncs, ")
          .arg(from1) +
      QStringLiteral("SUM(COALESCE(md, 0)) AS ymd, SUM(COALESCE(mc, 0)) AS ymc, SUM(COALESCE(md_f, 0)) AS ymdf, "
                     "SUM(COALESCE(mc_f, 0)) AS ymcf, SUM(COALESCE(nd_s, 0)) AS ynds, SUM(COALESCE(nc_s, 0)) AS yncs "
                     "FROM GL_accvouch WHERE cbook IS NULL AND (iflag IS NULL OR iflag = 2) AND iperiod >= 1 "
                     "AND iperiod <= ? GROUP BY ccode");
  QVariantList params{m1, m1, m1};
  for (int i = 0; i < 6; ++i) params << m1;
  params << m2;
  std::map<QString, Figures> out;
  auto rs = conn.OpenRecordset(sql, dbOpenForwardOnly, params);
  for (; !rs->Eof(); rs->MoveNext()) {
    Figures f = ReadFigures(*rs);
    // The closing moves by every line up to the end month.
    f.cb = f.ymd - f.ymc;
    f.cbF = f.ymdF - f.ymcF;
    f.cbS = f.yndS - f.yncS;
    out.emplace(rs->Text(QStringLiteral("ccode")), f);
  }
  return out;
}

const char* const kAccountColumns =
    "SELECT ccode, ccode_name, ccode_engl, cclass, cexch_name, cmeasure, bperson, bcus, bsup, bdept, bitem FROM "
    "code WHERE 1 = 1";

// The unposted valid lines' accounts of months 1 to the end month.
const char* const kUnpostedCodes =
    "SELECT ccode FROM GL_accvouch WHERE cbook IS NULL AND (iflag IS NULL OR iflag = 2) AND iperiod >= 1 AND "
    "iperiod <= ?";

// The accounts the conditions choose (code range, grades, class, currency,
// rights), as " AND ..." conditions on code.
void AddChosen(QString& sql, QVariantList& params, const Params& p) {
  const QString start = p.c_code1.trimmed();
  if (!start.isEmpty()) {
    sql += QStringLiteral(" AND ccode >= ?");
    params << start;
  }
  QString end = p.c_code2.trimmed();
  // "我" after the last code takes in the code's sub-accounts; tested as a
  // prefix, so that the range never depends on how the database sorts it.
  const bool withSubs = end.endsWith(QStringLiteral("我"));
  if (withSubs) end.chop(1);
  if (!end.isEmpty()) {
    if (withSubs) {
      const CodeRules::SqlPredicate upTo = CodeRules::UpToWithSubs(QStringLiteral("ccode"), end);
      sql += QStringLiteral(" AND ") + upTo.text;
      params << upTo.params;
    } else {
      sql += QStringLiteral(" AND ccode <= ?");
      params << end;
    }
  }
  if (p.n_jc1 > 0) {
    sql += QStringLiteral(" AND igrade >= ?");
    params << p.n_jc1;
  }
  if (p.n_jc2 > 0) {
    sql += QStringLiteral(" AND igrade <= ?");
    params << p.n_jc2;
  }
  if (p.isend == 1) sql += QStringLiteral(" AND bend = 1");
  if (!p.kmlx.trimmed().isEmpty()) {
    sql += QStringLiteral(" AND cclass = ?");
    params << p.kmlx.trimmed();
  }
  if (!p.exch.trimmed().isEmpty()) {
    sql += QStringLiteral(" AND cexch_name = ?");
    params << p.exch.trimmed();
  }
  if (!p.rightsUser.isEmpty()) {
    sql += QStringLiteral(
        " AND EXISTS (SELECT 1 FROM GL_mcodeauth a WHERE a.iType = 1 AND a.UserName = ? AND a.cauth = code.ccode)");
    params << p.rightsUser;
  }
}

}  // namespace

CodeRules::SqlPredicate AccountsStatement(const DbConnection& conn, const Params& p) {
  QString sql = QLatin1String(kAccountColumns);
  QVariantList params;
  // An account without balance rows up to the end month (nor unposted lines,
  // when they count) has no figures of its own, so the accounts are sought
  // from those rows' codes instead of walking the chart, most of which a
  // real enterprise's customers and items fill with accounts that hold
  // nothing. A parent whose figures are all unposted lines under it is
  // found from their codes after this read.
  const QString held = InSelect(conn, QStringLiteral("ccode"),
                                QStringLiteral("SELECT ccode FROM GL_accsum WHERE iperiod >= 1 AND iperiod <= ?"));
  const int m2 = Month(p.iper2);
  if (p.ibk != 0) {
    sql += QStringLiteral(" AND ") + held;
    params << m2;
  } else {
    sql += QStringLiteral(" AND (") + held + QStringLiteral(" OR ") +
           InSelect(conn, QStringLiteral("ccode"), QLatin1String(kUnpostedCodes)) + QLatin1Char(')');
    params << m2 << m2;
  }
  AddChosen(sql, params, p);
  sql += QStringLiteral(" ORDER BY ccode");
  return {sql, params};
}

namespace {

Account AccountOf(const DbRecordset& rs) {
  Account a;
  a.code = rs.Text(QStringLiteral("ccode"));
  a.name = rs.Text(QStringLiteral("ccode_name"));
  a.engl = rs.Text(QStringLiteral("ccode_engl"));
  a.cls = rs.Text(QStringLiteral("cclass"));
  a.currency = rs.Text(QStringLiteral("cexch_name")).trimmed();
  a.measure = rs.Text(QStringLiteral("cmeasure")).trimmed();
  a.hasCurrency = !a.currency.isEmpty();
  a.hasMeasure = !a.measure.isEmpty();
  for (const char* flag : {"bperson", "bcus", "bsup", "bdept", "bitem"})
    if (rs.Int(QLatin1String(flag)) == 1) a.hasAss = true;
  return a;
}

std::vector<Account> ReadAccounts(DbConnection& conn, const Params& p) {
  const CodeRules::SqlPredicate read = AccountsStatement(conn, p);
  std::vector<Account> out;
  auto rs = conn.OpenRecordset(read.text, dbOpenForwardOnly, read.params);
  for (; !rs->Eof(); rs->MoveNext()) out.push_back(AccountOf(*rs));
  return out;
}

// The chosen parents of unposted lines' accounts that neither balance rows
// nor lines of their own brought in, added to `accounts` in code order: any
// code a line's account starts with is asked for by code.
void AddUnpostedParents(DbConnection& conn, const Params& p, const std::map<QString, Figures>& unposted,
                        std::vector<Account>& accounts) {
  QSet<QString> have;
  for (const Account& a : accounts) have.insert(a.code);
  QSet<QString> asked;
  for (const auto& [code, f] : unposted)
    for (qsizetype n = 1; n < code.size(); ++n)
      if (!have.contains(code.left(n))) asked.insert(code.left(n));
  const QStringList codes(asked.begin(), asked.end());
  const size_t before = accounts.size();
  for (qsizetype at = 0; at < codes.size(); at += 500) {
    const QStringList some = codes.mid(at, 500);
    QString sql = QLatin1String(kAccountColumns);
    QVariantList params;
    AddChosen(sql, params, p);
    sql += QStringLiteral(" AND ccode IN (") + QStringList(some.size(), QStringLiteral("?")).join(QStringLiteral(", ")) +
           QLatin1Char(')');
    for (const QString& c : some) params << c;
    auto rs = conn.OpenRecordset(sql, dbOpenForwardOnly, params);
    for (; !rs->Eof(); rs->MoveNext()) accounts.push_back(AccountOf(*rs));
  }
  if (accounts.size() != before)
    std::sort(accounts.begin(), accounts.end(), [](const Account& x, const Account& y) { return x.code < y.code; });
}

int ClassNumber(const QStringList& classes, const QString& cls) {
  if (classes.isEmpty()) return 1;
  const int i = classes.indexOf(cls.trimmed());
  return (i < 0 || i >= classes.size() - 1) ? static_cast<int>(classes.size()) : i + 1;
}

void Sides(Money signedAmount, Money& debit, Money& credit) {
  debit = signedAmount.Sign() > 0 ? signedAmount : Money();
  credit = signedAmount.Sign() < 0 ? -signedAmount : Money();
}

Row RowOf(const Account& a, const Figures& f, int lx) {
  Row r;
  r.cCode = a.code;
  r.ccode_name = a.name;
  r.ccode_engl = a.engl;
  r.lx = lx;
  r.hasAss = a.hasAss;
  Sides(f.ob, r.sbb, r.sbb1);
  r.sbb_s = f.obS, r.sbb_f = f.obF;
  r.smd = f.pmd, r.smd_s = f.pndS, r.smd_f = f.pmdF;
  r.smc = f.pmc, r.smc_s = f.pncS, r.smc_f = f.pmcF;
  r.sld = f.ymd, r.sld_s = f.yndS, r.sld_f = f.ymdF;
  r.slc = f.ymc, r.slc_s = f.yncS, r.slc_f = f.ymcF;
  Sides(f.cb, r.smm, r.smm1);
  return r;
}

// Adds an account row into a subtotal or the total: amounts by side.
void AddInto(Row& sum, const Row& r, bool withForeign) {
  sum.sbb += r.sbb, sum.sbb1 += r.sbb1;
  sum.smd += r.smd, sum.smc += r.smc, sum.sld += r.sld, sum.slc += r.slc;
  sum.smm += r.smm, sum.smm1 += r.smm1;
  if (withForeign) {
    sum.sbb_f += r.sbb_f, sum.smd_f += r.smd_f, sum.smc_f += r.smc_f;
    sum.sld_f += r.sld_f, sum.slc_f += r.slc_f;
  }
}

}  // namespace

std::vector<Row> GL_P_FSEYEB(DbConnection& conn, const Params& p) {
  const int m1 = Month(p.iper1);
  const int m2 = Month(p.iper2);
  if (m1 > m2) throw DbError(-1, QStringLiteral("起始月份不能大于终止月份"));
  Money lo, hi;
  const bool hasLo = ReadBound(p.yefw1, lo);
  const bool hasHi = ReadBound(p.yefw2, hi);

  std::vector<Account> accounts = ReadAccounts(conn, p);
  const QHash<QString, Figures> posted = ReadPosted(conn, m1, m2);
  std::map<QString, Figures> unposted;
  // The currency and unit of every account: a sub-account's unposted foreign
  // amounts and quantities count in a parent only in the parent's own, as
  // posting counts them in the parent's balance rows.
  QHash<QString, std::pair<QString, QString>> twins;
  if (p.ibk == 0) {
    unposted = ReadUnposted(conn, m1, m2);
    AddUnpostedParents(conn, p, unposted, accounts);
    auto rs = conn.OpenRecordset(QStringLiteral("SELECT ccode, cexch_name, cmeasure FROM code WHERE ") +
                                     InSelect(conn, QStringLiteral("ccode"), QLatin1String(kUnpostedCodes)),
                                 dbOpenForwardOnly, {m2});
    for (; !rs->Eof(); rs->MoveNext())
      twins.insert(rs->Text(QStringLiteral("ccode")),
                   {rs->Text(QStringLiteral("cexch_name")).trimmed(), rs->Text(QStringLiteral("cmeasure")).trimmed()});
  }

  struct Shown {
    Row row;
    bool root = false;
  };
  std::vector<Shown> shown;
  QStringList open;  // codes of the shown rows that may still hold the next code
  for (const Account& a : accounts) {
    const auto found = posted.constFind(a.code);
    const auto firstUnposted = unposted.lower_bound(a.code);
    // An account with neither balance rows nor unposted lines under it has
    // nothing to show, nor has any account under it.
    if (found == posted.constEnd() &&
        (firstUnposted == unposted.end() || !firstUnposted->first.startsWith(a.code)))
      continue;
    Figures f = found == posted.constEnd() ? Figures{} : found.value();
    const std::pair<QString, QString> own{a.currency, a.measure};
    for (auto it = firstUnposted; it != unposted.end() && it->first.startsWith(a.code); ++it) {
      Figures sub = it->second;
      if (it->first != a.code) {
        const auto line = twins.value(it->first);
        if (own.first.isEmpty() || line.first != own.first)
          sub.obF = sub.pmdF = sub.pmcF = sub.ymdF = sub.ymcF = sub.cbF = Money();
        if (own.second.isEmpty() || line.second != own.second)
          sub.obS = sub.pndS = sub.pncS = sub.yndS = sub.yncS = sub.cbS = 0;
      }
      f.Add(sub);
    }
    if (!a.hasCurrency) f.obF = f.pmdF = f.pmcF = f.ymdF = f.ymcF = f.cbF = Money();
    if (!a.hasMeasure) f.obS = f.pndS = f.pncS = f.yndS = f.yncS = f.cbS = 0;
    const Money closing = f.cb.Abs();
    if ((hasLo && closing < lo) || (hasHi && closing > hi)) continue;
    while (!open.isEmpty() && !a.code.startsWith(open.constLast())) open.removeLast();
    shown.push_back({RowOf(a, f, ClassNumber(p.kmlxs, a.cls)), open.isEmpty()});
    open.append(a.code);
  }
  std::stable_sort(shown.begin(), shown.end(),
                   [](const Shown& x, const Shown& y) { return x.row.lx < y.row.lx; });

  const bool withForeign = !p.exch.trimmed().isEmpty();
  std::vector<Row> out;
  out.reserve(shown.size() + static_cast<size_t>(p.kmlxs.size()) + 1);
  Row total;
  total.cCode = kSumCode;
  total.lx = kTotalClass;
  for (size_t i = 0; i < shown.size();) {
    Row sub;
    sub.cCode = kSumCode;
    sub.lx = shown[i].row.lx;
    size_t j = i;
    for (; j < shown.size() && shown[j].row.lx == sub.lx; ++j) {
      out.push_back(shown[j].row);
      if (!shown[j].root) continue;
      AddInto(sub, shown[j].row, withForeign);
      AddInto(total, shown[j].row, withForeign);
    }
    if (!p.kmlxs.isEmpty()) out.push_back(sub);
    i = j;
  }
  out.push_back(total);
  return out;
}

}  // namespace Fseyeb
