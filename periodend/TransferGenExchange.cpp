// Exchange gain-and-loss generation; see TransferGenExchange.h.
#include "periodend/TransferGenExchange.h"

#include <QHash>

#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/EngineReporter.h"
#include "outside/LedgerEnv.h"
#include "periodend/TransferDefChecks.h"
#include "periodend/TransferDefStore.h"
#include "periodend/TransferGenLine.h"
#include "periodend/TransferGenRates.h"
#include "voucher/BillCells.h"
#include "voucher/ExchRates.h"

namespace TransferGen {

namespace {

const QString kCaption = QStringLiteral("转账");

bool Flag(const DbRecordset& rs, const char* column) { return rs.Int(QLatin1String(column)) != 0; }

// Placeholders for an IN list of n values.
QString Marks(qsizetype n) {
  // Three values give "?,?,?". No values would give an empty list and with it invalid SQL, which
  // is why the reader in ExchangeTrial returns early when it has no codes.
  QStringList m;
  for (qsizetype i = 0; i < n; ++i) m << QStringLiteral("?");
  return m.join(QLatin1Char(','));
}

// Whether an auxiliary balance carries every key the account keeps.
bool Qualifies(const ExchListRow& a, const ExchTrialRow& b) {
  // Combinations are tested before single keys, since the first match decides. An account keeping
  // customers and projects refuses a balance that has only a customer; were the customer test
  // first, that balance would pass. A person account needs the department as well. The last return
  // serves accounts keeping projects only, as ExchangeTrial calls this just for accounts with
  // auxiliary items.
  const bool item = !a.itemClass.isEmpty();
  const auto has = [](const QString& v) { return !v.isEmpty(); };
  const bool classMatches = has(b.item) && b.itemClass == a.itemClass;
  if (a.person) return has(b.dept) && has(b.person);
  if (a.cus && item) return has(b.cus) && classMatches;
  if (a.sup && item) return has(b.sup) && classMatches;
  if (a.dept && item) return has(b.dept) && classMatches;
  if (a.cus && a.dept) return has(b.dept) && has(b.cus);
  if (a.sup && a.dept) return has(b.dept) && has(b.sup);
  if (a.cus) return has(b.cus);
  if (a.sup) return has(b.sup);
  if (a.dept) return has(b.dept);
  return classMatches;
}

}  // namespace

ExchList ExchangeList(LedgerEnv& env) {
  ExchList list;
  QString sql = QStringLiteral(
      "SELECT itrans, ccode, ccode_name, cexch_name, bperson, bcus, bsup, bdept, cass_item, bproperty FROM code "
      "WHERE itrans = 5 OR (cexch_name IS NOT NULL AND cexch_name <> '' AND bexchange = 1 AND bend = 1");
  // Both conditions are added inside the parenthesis that is still open after OR, so they narrow
  // the currency accounts and never hide the entry account with role 5.
  if (!env.Options().CtlStlCust()) sql += QStringLiteral(" AND COALESCE(bcus, 0) = 0");
  if (!env.Options().CtlStlProvid()) sql += QStringLiteral(" AND COALESCE(bsup, 0) = 0");
  sql += QStringLiteral(") ORDER BY ccode");
  auto rs = env.Conn().OpenRecordset(sql);
  for (; !rs->Eof(); rs->MoveNext()) {
    // The entry account leaves the loop here even if it also meets the currency conditions, so it
    // is never offered for revaluation against itself.
    if (rs->Int(QStringLiteral("itrans")) == TransferDef::kExchangeEntry) {
      list.entryCode = rs->Text(QStringLiteral("ccode"));
      continue;
    }
    ExchListRow r;
    r.code = rs->Text(QStringLiteral("ccode"));
    r.name = rs->Text(QStringLiteral("ccode_name"));
    r.currency = rs->Text(QStringLiteral("cexch_name"));
    r.person = Flag(*rs, "bperson");
    r.cus = Flag(*rs, "bcus");
    r.sup = Flag(*rs, "bsup");
    r.dept = Flag(*rs, "bdept");
    r.itemClass = rs->Text(QStringLiteral("cass_item"));
    // A missing balance direction counts as debit; only a stored 0 makes the account a credit one.
    r.debit = rs->IsNull(QStringLiteral("bproperty")) || Flag(*rs, "bproperty");
    list.rows.push_back(r);
  }
  return list;
}

// Answers the first reason found. The conditions match what ExchangeLines can write: its balancing
// line has a code and a home amount, but no auxiliary keys, foreign amount or quantity, so the
// account must not ask for them.
QString CheckExchangeEntry(LedgerEnv& env, const QString& entryCode) {
  if (entryCode.isEmpty()) return QStringLiteral("入账科目为空,不能进行结转");
  KmInfo km;
  env.GetKmInfo(entryCode, km);
  if (!km.IsLeaf) return QStringLiteral("入账科目为非末级,不能进行结转");
  if (km.HasAss) return QStringLiteral("入账科目带辅助账类,不能进行结转");
  if (!km.CurrencyName.isEmpty()) return QStringLiteral("入账科目为外币科目,不能进行结转");
  if (!km.Measure.isEmpty()) return QStringLiteral("入账科目有数量,不能进行结转");
  return {};
}

std::vector<ExchTrialRow> ExchangeTrial(LedgerEnv& env, EngineReporter& reporter, int month, const ExchList& list,
                                        const std::vector<ExchListRow>& marked) {
  // The entry account is checked before the marks, so an unfit one is reported even when nothing
  // is marked.
  const QString refusal = CheckExchangeEntry(env, list.entryCode);
  if (!refusal.isEmpty()) {
    reporter.Error(kCaption, refusal);
    return {};
  }
  if (marked.empty()) {
    reporter.Info(kCaption, QStringLiteral("请选择要结转的科目"));
    return {};
  }
  DbConnection& conn = env.Conn();

  // The balances of all marked accounts in two statements: the account
  // rows of those without items, the item rows of the others.
  QVariantList plain, withItems;
  // Each account goes into just one of the two lists, so its balance is read either as a whole or
  // by auxiliary item and is not revalued twice.
  for (const ExchListRow& a : marked) (a.HasAux() ? withItems : plain) << a.code;
  struct Bal {
    ExchTrialRow keys;
    QString dir;
    Money me, meF;
  };
  QHash<QString, std::vector<Bal>> balances;
  const auto read = [&](const QString& sql, const QVariantList& codes, bool items) {
    if (codes.isEmpty()) return;
    // The month is bound first because "iperiod = ?" stands before the IN list in both statements;
    // a new condition has to respect that order.
    QVariantList params{month};
    params << codes;
    auto rs = conn.OpenRecordset(sql, dbOpenSnapshot, params);
    for (; !rs->Eof(); rs->MoveNext()) {
      Bal b;
      if (items) {
        b.keys.dept = rs->Text(QStringLiteral("cdept_id"));
        b.keys.person = rs->Text(QStringLiteral("cperson_id"));
        b.keys.cus = rs->Text(QStringLiteral("ccus_id"));
        b.keys.sup = rs->Text(QStringLiteral("csup_id"));
        b.keys.item = rs->Text(QStringLiteral("citem_id"));
        b.keys.itemClass = rs->Text(QStringLiteral("citem_class"));
      }
      b.dir = rs->Text(QStringLiteral("cendd_c"));
      b.me = Money::FromDb(rs->Fields(QStringLiteral("me")));
      b.meF = Money::FromDb(rs->Fields(QStringLiteral("me_f")));
      // Grouping by account lets the result follow the order of the marked list, while the rows of
      // one account keep the order of the query.
      balances[rs->Text(QStringLiteral("ccode"))].push_back(b);
    }
  };
  read(QStringLiteral("SELECT ccode, cendd_c, me, me_f FROM GL_accsum WHERE iperiod = ? AND ccode IN (") +
           Marks(plain.size()) + QStringLiteral(")"),
       plain, false);
  read(QStringLiteral("SELECT ccode, cdept_id, cperson_id, ccus_id, csup_id, citem_id, citem_class, cendd_c, me, "
                      "me_f FROM GL_accass WHERE iperiod = ? AND ccode IN (") +
           Marks(withItems.size()) +
           QStringLiteral(") ORDER BY ccode, COALESCE(cdept_id, ''), COALESCE(cperson_id, ''), "
                          "COALESCE(ccus_id, ''), COALESCE(csup_id, ''), COALESCE(citem_id, ''), "
                          "COALESCE(citem_class, '')"),
       withItems, true);

  std::vector<ExchTrialRow> out;
  for (const ExchListRow& a : marked) {
    KmInfo km;
    env.GetKmInfo(a.code, km);
    BillCells::ExchRule rule;
    ExchRates::Info(conn, a.currency, rule);
    // The rate is rounded to the currency's places before any conversion, so the adjusted amounts
    // agree with the rate shown in the row. It is fetched once per account and shared by all its
    // balances.
    const double rate = BillCells::RoundTo(MonthEndRate(conn, a.currency, month), rule.RateDecDgt);
    // An account without a balance row for the month yields an empty vector here and so adds no
    // trial row.
    for (const Bal& b : balances.value(a.code)) {
      ExchTrialRow r = b.keys;
      if (a.HasAux() && !Qualifies(a, r)) continue;
      r.code = a.code;
      r.name = a.name;
      r.auxKind = TransferDef::GetFzhsName(km);
      r.debit = a.debit;
      r.currency = a.currency;
      r.rateDecimals = rule.RateDecDgt;
      // Names of the items, department, person, customer, supplier and
      // project in this order.
      QStringList codes, names;
      // Blank keys are passed over in both lists at once, so codes and names stay aligned. A key
      // whose name is not found keeps its place with an empty name.
      const auto add = [&](const QString& code, const QString& name) {
        if (code.isEmpty()) return;
        codes << code;
        names << name;
      };
      BmInfo bm;
      GrInfo gr;
      CusInfo cus;
      VenInfo ven;
      XmInfo xm;
      add(r.dept, env.GetBmInfo(r.dept, bm) ? bm.DeptName : QString());
      add(r.person, env.GetGrInfo(r.person, gr) ? gr.PersonName : QString());
      add(r.cus, env.GetCusInfo(r.cus, cus) ? cus.CusName : QString());
      add(r.sup, env.GetVenInfo(r.sup, ven) ? ven.VenName : QString());
      if (!r.item.isEmpty()) add(r.item, env.GetXmInfo(r.itemClass, r.item, xm) ? xm.ItemName : QString());
      r.auxCodes = codes.join(QLatin1Char(','));
      r.auxNames = names.join(QLatin1Char(','));
      // A balance on the account's own side counts positive; the other
      // side, and a level balance, negative.
      const bool ownSide = b.dir == (a.debit ? QStringLiteral("借") : QStringLiteral("贷"));
      // On a debit account a 借 balance of 700.00 becomes 700.00 and a 贷 balance of 700.00 becomes
      // -700.00; on a credit account it is the reverse. ExchangeLines relies on this sign to
      // choose the side.
      r.homeOld = ownSide ? b.me : -b.me;
      r.foreignOld = ownSide ? b.meF : -b.meF;
      r.rate = rate;
      if (rule.CalcByMul) {
        r.adjusted = r.foreignOld.Mul(rate, 2);
      } else if (rate != 0) {
        r.adjusted = r.foreignOld.Div(rate, 2);
      }
      // With 100.00 foreign held at 700.00 and a multiplying rate of 7.1, the adjusted amount is
      // 710.00 and the difference 10.00. Positive means that the balance grows on the account's
      // own side, which is a gain on a debit account but a higher debt on a credit one.
      r.diff = r.adjusted - r.homeOld;
      out.push_back(r);
    }
  }
  if (out.empty()) reporter.Error(kCaption, QStringLiteral("汇兑损益试算表为空,不能进行结转"));
  return out;
}

QString ExchangeSign(LedgerEnv& env) { return TransferDef::ReadSingle(env.Conn(), TransferDef::kExchange).sign; }

QList<GeneratedLine> ExchangeLines(const std::vector<ExchTrialRow>& rows, const QString& entryCode,
                                   const QString& sign) {
  QList<GeneratedLine> out;
  Money debit, credit;
  const auto line = [&](const QString& code) {
    GeneratedLine l = NewLine(QStringLiteral("汇兑损益"), QStringLiteral("0001"), sign, QStringLiteral("汇兑损益结转"));
    l.ccode = code;
    return l;
  };
  // A positive difference goes to the account's own side and a negative one to the opposite side:
  // -10.00 on a debit account is credited 10.00. The amounts written are absolute, and only home
  // amounts are set, since revaluation leaves the foreign balance as it is.
  for (const ExchTrialRow& r : rows) {
    if (r.diff.IsZero()) continue;
    GeneratedLine l = line(r.code);
    l.cdept_id = r.dept;
    l.cperson_id = r.person;
    l.ccus_id = r.cus;
    l.csup_id = r.sup;
    l.citem_id = r.item;
    l.citem_class = r.itemClass;
    // A gain raises the balance on the account's own side.
    const bool onDebit = (r.diff.Sign() > 0) == r.debit;
    (onDebit ? l.md : l.mc) = r.diff.Abs();
    (onDebit ? debit : credit) += r.diff.Abs();
    out << l;
  }
  // The entry account takes the net in a single line on the lighter side. With 10.00 debited and
  // 4.00 credited above, it is credited 6.00; equal totals already balance and need no line. It
  // must come after the loop, once both totals are complete.
  if (debit != credit) {
    GeneratedLine l = line(entryCode);
    if (credit > debit) {
      l.md = credit - debit;
    } else {
      l.mc = debit - credit;
    }
    out << l;
  }
  return out;
}

}  // namespace TransferGen
