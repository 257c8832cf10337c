// Period profit-and-loss generation; see ProfitLossGen.h.
#include "periodend/ProfitLossGen.h"

#include <stdexcept>

#include <QList>

#include "outside/CodeRules.h"
#include "outside/DbConnection.h"
#include "outside/DbFailures.h"
#include "outside/DbRecordset.h"
#include "outside/EngineReporter.h"
#include "outside/LedgerEnv.h"
#include "periodend/FormulaEval.h"
#include "periodend/TransferDefChecks.h"
#include "periodend/TransferDefStore.h"
#include "periodend/TransferGen.h"
#include "periodend/VouchTemp.h"

namespace ProfitLossGen {

namespace {

using Icon = EngineReporter::Icon;

// How an auxiliary balance query treats one key column.
enum class Cond { Null, Set, Any };

// By default every key column must be NULL, and a kind switches on the ones it uses. Set asks for
// a value, while Any puts no condition on the column, which is needed where it is summed over.
struct AssQuery {
  Cond dept = Cond::Null, person = Cond::Null, cus = Cond::Null, sup = Cond::Null, item = Cond::Null;
  bool itemClass = false;
  const char* summedOver = nullptr;  // the column whose items are carried as one line
  QStringList order;
};

// The auxiliary balances read for a P&L account by its kind name; customers
// (suppliers) kept outside the ledger are summed over, per department or
// project.
AssQuery queryOf(const QString& kind, bool cusIn, bool supIn) {
  AssQuery s;
  // The kind names are UTF-8 literals, so they are converted before comparing.
  const auto is = [&kind](const char* k) { return kind == QString::fromUtf8(k); };
  if (is("个人往来")) {
    s.dept = s.person = Cond::Set;
    s.order = {QStringLiteral("cdept_id"), QStringLiteral("cperson_id")};
  } else if (is("部门核算")) {
    s.dept = Cond::Set;
    s.order = {QStringLiteral("cdept_id")};
  } else if (is("项目核算")) {
    s.item = Cond::Set;
    s.itemClass = true;
    s.order = {QStringLiteral("citem_id")};
  } else if (is("部门项目")) {
    s.dept = s.item = Cond::Set;
    s.itemClass = true;
    s.order = {QStringLiteral("cdept_id"), QStringLiteral("citem_id")};
  } else if (is("客户往来")) {
    // Plain customer and supplier kinds have no branch for balances kept outside the ledger,
    // because Generate reads those through accountBalance and does not come here.
    s.cus = Cond::Set;
    s.order = {QStringLiteral("ccus_id")};
  } else if (is("供应商往来")) {
    s.sup = Cond::Set;
    s.order = {QStringLiteral("csup_id")};
  } else if (is("客户部门") || is("供应商部门")) {
    const bool cus = is("客户部门");
    // Kept inside the ledger, the customer or supplier is a key next to the department. Kept
    // outside, it is summed over: a department with customers at 100 and 50 yields one balance of
    // 150.
    const bool in = cus ? cusIn : supIn;
    s.dept = Cond::Set;
    (cus ? s.cus : s.sup) = in ? Cond::Set : Cond::Any;
    if (!in) s.summedOver = cus ? "ccus_id" : "csup_id";
    s.order = in ? QStringList{QLatin1String(cus ? "ccus_id" : "csup_id"), QStringLiteral("cdept_id")}
                 : QStringList{QStringLiteral("cdept_id")};
  } else if (is("客户项目") || is("供应商项目")) {
    const bool cus = is("客户项目");
    const bool in = cus ? cusIn : supIn;
    s.item = Cond::Set;
    s.itemClass = true;
    (cus ? s.cus : s.sup) = in ? Cond::Set : Cond::Any;
    if (!in) s.summedOver = cus ? "ccus_id" : "csup_id";
    s.order = in ? QStringList{QLatin1String(cus ? "ccus_id" : "csup_id"), QStringLiteral("citem_id")}
                 : QStringList{QStringLiteral("citem_id")};
  }
  return s;
}

// One balance to carry: its auxiliary key and the closing amount, foreign
// amount and quantity signed debit-positive.
struct Balance {
  // Positive means debit in all three figures, whatever the account's own direction; Builder::Add
  // relies on this.
  AuxItems items;
  QString itemClass;
  Money amount, foreign;
  double quantity = 0;
};

// Builds one grouped query from the conditions in `s`. The order of the bound values follows the
// placeholders: month, account code, then the item class if the kind uses one.
std::vector<Balance> auxBalances(DbConnection& conn, const Row& row, int month, const AssQuery& s) {
  QStringList where = {QStringLiteral("iperiod = ?"), QStringLiteral("ccode = ?")};
  QVariantList p = {month, row.code};
  const auto cond = [&where](const char* col, Cond c) {
    if (c == Cond::Set) where << QLatin1String(col) + QStringLiteral(" IS NOT NULL");
    if (c == Cond::Null) where << QLatin1String(col) + QStringLiteral(" IS NULL");
  };
  cond("cdept_id", s.dept);
  cond("cperson_id", s.person);
  cond("ccus_id", s.cus);
  cond("csup_id", s.sup);
  cond("citem_id", s.item);
  if (s.itemClass) {
    where << QStringLiteral("citem_class = ?");
    p << row.itemClass;
  }
  QStringList keys;
  QStringList selected;
  // The column order is fixed, since the results are read by position further down: keys at 0 to
  // 5, amounts from 6.
  for (const char* col : {"cdept_id", "cperson_id", "ccus_id", "csup_id", "citem_id", "citem_class"}) {
    const bool summed = s.summedOver && qstrcmp(col, s.summedOver) == 0;
    // A summed column is selected as NULL to hold its position and is left out of GROUP BY, which
    // is what merges its rows into one.
    selected << (summed ? QStringLiteral("NULL") : QLatin1String(col));
    if (!summed) keys << QLatin1String(col);
  }
  // Amounts sum as integers on either engine (past the range: DbIsOverflow);
  // the quantity is REAL.
  const auto signedSum = [&conn](const char* col, bool amount) {
    // The stored figures carry their direction in cendd_c, so the sign has to be applied before
    // summing; otherwise debit and credit balances would add up instead of offsetting.
    const QString v = CodeRules::SignedSql(QStringLiteral("cendd_c"), QLatin1String(col));
    return amount ? conn.MoneySum(v) : QStringLiteral("SUM(") + v + QLatin1Char(')');
  };
  const QString sql = QStringLiteral("SELECT ") + selected.join(QStringLiteral(", ")) + QStringLiteral(", ") +
                      signedSum("me", true) + QStringLiteral(", ") + signedSum("me_f", true) + QStringLiteral(", ") +
                      signedSum("ne_s", false) + QStringLiteral(" FROM GL_accass WHERE ") +
                      where.join(QStringLiteral(" AND ")) + QStringLiteral(" GROUP BY ") + keys.join(QStringLiteral(", ")) +
                      QStringLiteral(" ORDER BY ") + s.order.join(QStringLiteral(", "));
  std::vector<Balance> out;
  auto rs = conn.OpenRecordset(sql, dbOpenForwardOnly, p);
  for (; !rs->Eof(); rs->MoveNext()) {
    Balance b;
    b.items = {rs->Fields(0).toString(), rs->Fields(1).toString(), rs->Fields(2).toString(),
               rs->Fields(3).toString(), rs->Fields(4).toString()};
    b.itemClass = rs->Fields(5).toString();
    b.amount = Money::FromDb(rs->Fields(6));
    b.foreign = Money::FromDb(rs->Fields(7));
    b.quantity = rs->Fields(8).toDouble();
    // The amount alone decides. A key whose amount is zero is dropped even if a foreign amount or
    // a quantity remains on it.
    if (!b.amount.IsZero()) out.push_back(b);
  }
  return out;
}

// Gives at most one balance, with empty auxiliary keys. An account with no row for the month, or
// with a zero amount, gives none.
std::vector<Balance> accountBalance(DbConnection& conn, const Row& row, int month) {
  auto rs = conn.OpenRecordset(
      QStringLiteral("SELECT me, me_f, ne_s, cendd_c FROM GL_accsum WHERE ccode = ? AND iperiod = ?"), dbOpenSnapshot,
      {row.code, month});
  if (rs->Eof()) return {};
  const bool credit = rs->Text(QStringLiteral("cendd_c")) == QStringLiteral("贷");
  Balance b;
  b.amount = Money::FromDb(rs->Fields(QStringLiteral("me")));
  b.foreign = Money::FromDb(rs->Fields(QStringLiteral("me_f")));
  b.quantity = rs->Dbl(QStringLiteral("ne_s"));
  // A credit balance of 500 is stored as 500 with its direction beside it and leaves here as -500,
  // the same sign rule as in auxBalances.
  if (credit) {
    b.amount = -b.amount;
    b.foreign = -b.foreign;
    b.quantity = -b.quantity;
  }
  if (b.amount.IsZero()) return {};
  return {b};
}

// Compares the same six fields that setItems fills. A key added to one has to be added to the
// other, or profit lines of different keys would be merged.
bool sameKey(const GeneratedLine& l, const AuxItems& k, const QString& itemClass) {
  return l.cdept_id == k.dept && l.cperson_id == k.person && l.ccus_id == k.cus && l.csup_id == k.sup &&
         l.citem_id == k.item && l.citem_class == itemClass;
}

void setItems(GeneratedLine& l, const AuxItems& k, const QString& itemClass) {
  l.cdept_id = k.dept;
  l.cperson_id = k.person;
  l.ccus_id = k.cus;
  l.csup_id = k.sup;
  l.citem_id = k.item;
  l.citem_class = itemClass;
}

// Moves a line whose remaining side went negative to the other side.
void flipIfNegative(GeneratedLine& l, bool debitSide) {
  // A debit of -30 becomes a credit of 30. Foreign amount and quantity move along with their signs
  // turned, but the amount alone decides whether the line moves.
  Money& a = debitSide ? l.md : l.mc;
  if (a.Sign() >= 0) return;
  Money& f = debitSide ? l.md_f : l.mc_f;
  double& q = debitSide ? l.nd_s : l.nc_s;
  (debitSide ? l.mc : l.md) = -a;
  (debitSide ? l.mc_f : l.md_f) = -f;
  (debitSide ? l.nc_s : l.nd_s) = -q;
  a = Money();
  f = Money();
  q = 0;
}

// Collects one voucher. Each Add appends a line that clears an account (iType 1) and then creates
// or updates a profit line (iType 2). Voucher is called once all balances are in, since a profit
// line can still change until then.
class Builder {
 public:
  Builder(LedgerEnv& env, int month, const QString& sign) : env_(env), month_(month) {
    const int industry = env.Options().IndustryType();
    if (industry == 19) {
      coutsign_ = digest_ = QStringLiteral("自动结转收支");
    } else if (industry >= 26 && industry <= 29) {
      coutsign_ = digest_ = QStringLiteral("基金结余结转");
    } else {
      coutsign_ = QStringLiteral("期间损益");
      digest_ = QStringLiteral("期间损益结转");
    }
    sign_ = sign;
  }

  // `b` must not have a zero amount; both balance readers drop those.
  void Add(const Row& row, const Balance& b) {
    GeneratedLine l = head();
    l.iType = 1;
    l.ccode = row.code;
    l.cexch_name = row.currency;
    setItems(l, b.items, b.itemClass);
    // The line clears the balance: against the account's direction.
    if (row.debit)
      l.mc = b.amount;
    else
      l.md = -b.amount;
    // One of the two sides is zero, so `t` is the amount in the account's own direction. A debit
    // account with 500 gets a credit of 500, a credit account at -800 a debit of 800, and both
    // have a positive `t`. A debit account standing at -50 gives a credit of -50 and a negative
    // `t`.
    const Money t = l.md + l.mc;
    Money f;
    if (!row.currency.isEmpty()) {
      (row.debit ? l.mc_f : l.md_f) = row.debit ? b.foreign : -b.foreign;
      f = l.md_f + l.mc_f;
      l.nfrat = TransferRate(env_, row.currency, month_, t.ToDouble(), f.ToDouble());
    }
    double q = 0;
    if (!row.unit.isEmpty()) {
      (row.debit ? l.nc_s : l.nd_s) = row.debit ? b.quantity : -b.quantity;
      q = l.nd_s + l.nc_s;
    }
    // Has to be appended before addProfit runs: the first profit line then lands at index 1, where
    // Voucher expects it for the swap.
    lines_ << l;
    addProfit(row, b, t, f, q);
  }

  // The voucher in its line order, zero profit lines dropped.
  QList<GeneratedLine> Voucher() const {
    QList<GeneratedLine> out;
    for (const GeneratedLine& l : lines_) {
      // A profit line can reach zero when income and expense cancel out; it would then carry no
      // amount on either side.
      if (l.iType == 2 && l.md.IsZero() && l.mc.IsZero()) continue;
      out << l;
    }
    // The profit line made for the first P&L line opens the voucher.
    if (out.size() >= 2) out.swapItemsAt(0, 1);
    return out;
  }

 private:
  GeneratedLine head() const {
    GeneratedLine l;
    l.csign = sign_;
    l.coutsign = coutsign_;
    l.coutno_id = QStringLiteral("0001");
    l.cdigest = digest_;
    return l;
  }

  void addProfit(const Row& row, const Balance& b, const Money& t, const Money& f, double q) {
    // A profit account without auxiliary accounting takes one line a run.
    const AuxItems key = row.profitKind.isEmpty() ? AuxItems() : b.items;
    const QString keyClass = row.profitKind.isEmpty() ? QString() : b.itemClass;
    const bool withForeign = !row.profitCurrency.isEmpty();
    const bool withUnit = !row.profitUnit.isEmpty();
    // Points into lines_, so nothing may be appended while it is in use. The branch that appends
    // returns right after doing so.
    GeneratedLine* found = nullptr;
    for (GeneratedLine& l : lines_) {
      if (l.iType == 2 && l.ccode == row.profitCode && sameKey(l, key, keyClass)) found = &l;
    }
    if (!found) {
      GeneratedLine l = head();
      l.iType = 2;
      l.ccode = row.profitCode;
      l.cexch_name = row.profitCurrency;
      setItems(l, key, keyClass);
      // An expense with a positive `t` is a debit to profit, an income with a positive `t` a
      // credit. A negative `t` changes the side and enters as its absolute value: -50 on a debit
      // account becomes a credit of 50.
      const bool debitSide = (row.debit && t.Sign() > 0) || (!row.debit && t.Sign() < 0);
      (debitSide ? l.md : l.mc) = t.Abs();
      // Foreign amount and quantity follow the sign of `t`, not their own, so they stay consistent
      // with the amount on the chosen side.
      const bool positive = t.Sign() > 0;
      if (withForeign) {
        (debitSide ? l.md_f : l.mc_f) = positive ? f : -f;
        l.nfrat = TransferRate(env_, row.profitCurrency, month_, t.ToDouble(), f.ToDouble());
      }
      if (withUnit) (debitSide ? l.nd_s : l.nc_s) = positive ? q : -q;
      lines_ << l;
      return;
    }
    GeneratedLine& l = *found;
    // A line that has come down to zero counts as credit here. A debit account's 100 is then
    // subtracted, giving a credit of -100, which flipIfNegative turns into a debit of 100.
    const bool debitSide = !l.md.IsZero();
    // A debit-direction account's line adds to a debit profit line, a
    // credit-direction one takes from it (and the other way round).
    const int sgn = (debitSide == row.debit) ? 1 : -1;
    // With a credit profit line of 800, an expense of 300 has sgn -1 and leaves 500. A further 700
    // brings it to -200, which ends as a debit of 200.
    const Money st = sgn > 0 ? t : -t;
    (debitSide ? l.md : l.mc) += st;
    if (withForeign) (debitSide ? l.md_f : l.mc_f) += sgn > 0 ? f : -f;
    if (withUnit) (debitSide ? l.nd_s : l.nc_s) += sgn * q;
    flipIfNegative(l, debitSide);
    if (withForeign) {
      // The rate is taken again from the new totals, after any change of side. Since one side is
      // zero, the sums give the line's amounts wherever they stand.
      l.nfrat = TransferRate(env_, row.profitCurrency, month_, (l.md + l.mc).ToDouble(), (l.md_f + l.mc_f).ToDouble());
    }
  }

  LedgerEnv& env_;
  int month_;
  QString sign_, coutsign_, digest_;
  QList<GeneratedLine> lines_;
};

// The columns the window shows of one account of a pair.
struct AccountCols {
  QString name, kind, itemClass, currency, unit;
  bool debit = true;
};
AccountCols colsOf(LedgerEnv& env, const QString& code) {
  AccountCols c;
  KmInfo km;
  // An unknown code keeps the defaults: empty texts and debit direction.
  if (!env.GetKmInfo(code, km)) return c;
  c.name = km.Name;
  c.kind = TransferDef::GetFzhsName(km);
  // The item class is filled in just for kinds that involve projects; auxBalances uses it as a
  // filter for those.
  c.itemClass = c.kind.contains(QStringLiteral("项目")) ? km.CassItem : QString();
  c.currency = km.CurrencyName;
  c.unit = km.Measure;
  c.debit = km.IsDebit;
  return c;
}

Row rowOf(LedgerEnv& env, const TransferDef::PlPair& pair) {
  Row r;
  r.code = pair.code;
  r.profitCode = pair.profitCode;
  const AccountCols pl = colsOf(env, pair.code), profit = colsOf(env, pair.profitCode);
  r.name = pl.name;
  r.kindName = pl.kind;
  r.itemClass = pl.itemClass;
  r.currency = pl.currency;
  r.unit = pl.unit;
  r.debit = pl.debit;
  r.profitName = profit.name;
  r.profitKind = profit.kind;
  r.profitClass = profit.itemClass;
  r.profitCurrency = profit.currency;
  r.profitUnit = profit.unit;
  return r;
}

}  // namespace

Definition List(LedgerEnv& env) {
  Definition d;
  for (const TransferDef::PlPair& p : TransferDef::ReadProfitLoss(env.Conn(), d.sign)) {
    // Both accounts are needed to make a voucher line, so a pair with one side empty is not
    // offered.
    if (p.code.isEmpty() || p.profitCode.isEmpty()) continue;
    d.rows.push_back(rowOf(env, p));
  }
  return d;
}

// Runs in stages: ask, check, read and build in memory, then write. Refusals and empty results
// return before AddVoucher, so the table does not receive part of a voucher.
Outcome Generate(LedgerEnv& env, EngineReporter& reporter, const QString& sign, const std::vector<Row>& marked,
                 int month, VouchTemp& table, const std::function<void(const QString&)>& progress) {
  if (marked.empty()) {
    reporter.Show(Icon::Information, TransferGen::kCaption, QStringLiteral("请选择要结转的科目"));
    return Outcome::NothingMarked;
  }
  DbConnection& conn = env.Conn();
  if (!TransferGen::ConfirmUnposted(conn, reporter, month)) return Outcome::Declined;
  // All pairs are checked before the table is rebuilt; one refused pair stops the run and leaves
  // the table as it was.
  for (const Row& r : marked) {
    const QString refusal = TransferDef::CheckSyKm(env, r.code, r.profitCode, r.profitKind);
    if (!refusal.isEmpty()) {
      reporter.Show(Icon::Error, TransferGen::kCaption, refusal);
      return Outcome::Refused;
    }
  }
  table.Rebuild(VouchTemp::Variant::ProfitLoss);
  const bool cusIn = env.Options().CtlStlCust();
  const bool supIn = env.Options().CtlStlProvid();
  Builder builder(env, month, sign);
  // A sum of balances past what an amount holds (in SQL or on the profit
  // line) refuses the whole voucher before anything is written.
  const auto overflow = [&] {
    // An empty text clears the progress display before the message appears, because the exception
    // left the loop with an account still shown.
    if (progress) progress(QString());
    reporter.Show(Icon::Error, TransferGen::kCaption, QStringLiteral("数据溢出"));
    return Outcome::Refused;
  };
  QList<GeneratedLine> lines;
  try {
    for (const Row& r : marked) {
      if (progress) progress(QStringLiteral("正在结转 ") + r.code + QStringLiteral(" 损益科目"));
      // Customers or suppliers kept outside the ledger are carried as the
      // account's balance.
      const bool outside = (r.kindName == QStringLiteral("客户往来") && !cusIn) ||
                           (r.kindName == QStringLiteral("供应商往来") && !supIn);
      const std::vector<Balance> balances = !r.kindName.isEmpty() && !outside
                                                ? auxBalances(conn, r, month, queryOf(r.kindName, cusIn, supIn))
                                                : accountBalance(conn, r, month);
      // An account with nothing to carry gives an empty list and adds no line.
      for (const Balance& b : balances) builder.Add(r, b);
    }
    lines = builder.Voucher();
  } catch (const std::range_error&) {
    return overflow();
  } catch (const DbError& e) {
    // Database errors other than an overflow are left to the caller.
    if (!DbIsOverflow(e)) throw;
    return overflow();
  }
  if (progress) progress(QString());
  if (lines.isEmpty()) {
    reporter.Show(Icon::Information, TransferGen::kCaption, QStringLiteral("所选科目余额为零, 没有生成转账凭证"));
    return Outcome::NothingGenerated;
  }
  table.AddVoucher(lines);
  return Outcome::Generated;
}

}  // namespace ProfitLossGen
