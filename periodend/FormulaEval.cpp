// Formula evaluation of one transfer voucher; see FormulaEval.h.
#include "periodend/FormulaEval.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "outside/AmountLimits.h"
#include "outside/DbConnection.h"
#include "outside/DbFailures.h"
#include "outside/LedgerEnv.h"
#include "periodend/BalanceFuncs.h"
#include "periodend/FormulaCalc.h"
#include "periodend/FormulaSources.h"
#include "periodend/basZZ.h"
#include "voucher/ExchRates.h"

namespace {

// As an item argument this means every item: `put` leaves the query field unset for it, so no
// condition is requested on that dimension.
const QString kAll = QStringLiteral("*");
// Stands, while a grouped balance is built, for "the item of each row"; no
// code can hold it.
const QString kEach = QString(QChar(1)) + QStringLiteral("each");

// Debit only for these three words, in either letter case. Other text, mistyped words included,
// counts as credit, so callers test for an empty argument themselves first.
bool isDebitWord(const QString& arg) {
  const QString u = arg.toUpper();
  return u == QStringLiteral("借") || u == QStringLiteral("DR") || u == QStringLiteral("J");
}

// Fifteen significant digits, so the message shows the amount without the binary noise of its last
// digits.
QString valueText(double v) { return QString::number(v, 'g', 15); }

// Too large for a voucher line, or for a Money at all.
bool tooLarge(double v) { return std::fabs(v) > 1e14 || !AmountLimits::FitsLine(Money::FromDouble(v, 2)); }

// Why a balance could not be read: a sum past the integer range (lines
// stored before the amount limits held) in words, else the engine's text.
QString readFailure(const DbError& e) {
  return QStringLiteral("余额无法读取：%1")
      .arg(DbIsOverflow(e) ? QStringLiteral("金额合计超出可记录的范围") : e.Text());
}

}  // namespace

// The order of the tests decides, because an account can carry several flags. Person wins over
// everything else, and pairs are tested before single kinds: a department account with an item
// class is DeptItem, and testing IsDept first would lose the item. Flags without HasAss count for
// nothing.
ItemKind ItemKindOf(const KmInfo& km) {
  if (!km.HasAss) return ItemKind::None;
  const bool item = !km.ItemClass.isEmpty();
  if (km.IsPerson) return ItemKind::Person;
  if (km.IsCus && item) return ItemKind::CusItem;
  if (km.IsSup && item) return ItemKind::SupItem;
  if (km.IsDept && item) return ItemKind::DeptItem;
  if (km.IsCus && km.IsDept) return ItemKind::CusDept;
  if (km.IsSup && km.IsDept) return ItemKind::SupDept;
  if (km.IsDept) return ItemKind::Dept;
  if (item) return ItemKind::Item;
  if (km.IsCus) return ItemKind::Cus;
  if (km.IsSup) return ItemKind::Sup;
  return ItemKind::None;
}

FormulaEvaluator::FormulaEvaluator(LedgerEnv& env, int month) : env_(env), month_(month) {}

// Drops the rows that counterCall sums and restarts the numbering of AddOneTempRow. It has to run
// between vouchers, or the next voucher's counter lines would include the previous one's amounts.
// The current line and items stay as they are.
void FormulaEvaluator::ResetVoucher() {
  rows_.clear();
  counter_ = 0;
}

// Keeps the reason in error_ and hands back a value marked not ok, so a caller can report and
// return in one statement. The value itself carries no text.
FormulaEvaluator::CallValue FormulaEvaluator::fail(const QString& why) {
  error_ = why;
  CallValue v;
  v.ok = false;
  return v;
}

// Evaluates one entry of the call list for the current line_ and items_. It works on a copy, since
// the argument readers take the entry by non-const reference and CallValuesForRows passes the same
// entry again for each row.
FormulaEvaluator::CallValue FormulaEvaluator::OneForExec(const QString& entryIn) {
  QString entry = entryIn;
  // Cleared up front, so that after a failure error_ belongs to this call and not to an earlier
  // one.
  error_.clear();
  const QString name = basZZ::GetCallName(entry);
  switch (basZZ::FamilyOf(name)) {
    case basZZ::Family::Balance:
    case basZZ::Family::Movement:
    case basZZ::Family::Net:
      return balanceCall(name, entry);
    case basZZ::Family::Counter:
      return counterCall(name, entry, false);
    case basZZ::Family::Difference:
      return counterCall(name, entry, true);
    case basZZ::Family::Ty:
      return tyCall(entry);
    case basZZ::Family::Kvo:
      return kvoCall(entry);
    case basZZ::Family::Unknown:
      break;
  }
  // The checker refuses unknown names before anything is evaluated.
  return {};
}

// balanceQuery turns the arguments into a filter, then the function registered under the name
// reads the balance with it. A database error during that read becomes a failed call with its
// reason, so only this line fails.
FormulaEvaluator::CallValue FormulaEvaluator::balanceCall(const QString& name, QString& entry) {
  BalanceFuncs::Query q;
  CallValue out = balanceQuery(name, entry, q);
  if (!out.ok) return out;
  try {
    out.value = BalanceFuncs::ByName(name)(env_.Conn(), q);
  } catch (const DbError& e) {
    return fail(readFailure(e));
  }
  return out;
}

// Builds the filter without reading any balance, so CallValuesForRows can reuse it for a grouped
// read. Arguments are account, period, side (absent for Net), then up to two items. The result's
// `independent` flag is cleared when an omitted argument makes the value depend on the current
// items.
FormulaEvaluator::CallValue FormulaEvaluator::balanceQuery(const QString& name, QString& entry,
                                                           BalanceFuncs::Query& q) {
  const basZZ::Family family = basZZ::FamilyOf(name);
  CallValue out;
  // Accounts and items are looked up as written: the archives keep codes
  // and names with Latin letters in their own case.
  const QString accArg = basZZ::GetCallArgRaw(entry, 1);
  // An omitted account means the account of the line being computed.
  const QString code = accArg.isEmpty() ? line_.code : env_.FindKm(accArg, 2, false);
  KmInfo km;
  if (code.isEmpty() || !env_.GetKmInfo(code, km)) {
    return fail(QStringLiteral("科目“%1”不存在").arg(accArg.isEmpty() ? line_.code : accArg));
  }
  q = BalanceFuncs::Query();
  // The archive's own code is used from here on, whatever form the argument was written in.
  q.code = km.Code;
  q.accountDebit = km.IsDebit;
  const QString per = basZZ::GetCallArg(entry, 2);
  // An omitted period is the month being generated.
  if (per.isEmpty() || per == QStringLiteral("月")) {
    q.period = month_;
  } else if (per == QStringLiteral("年")) {
    q.period = BalanceFuncs::kYear;
  } else {
    bool ok = false;
    const double p = per.toDouble(&ok);
    // The range is checked before the fraction is cut off: 3.7 passes and becomes month 3, while
    // 12.5 and 0.5 are refused.
    if (!ok || p < 1 || p > 12) return fail(QStringLiteral("月份“%1”不合法").arg(per));
    q.period = static_cast<int>(p);
  }
  // Net takes no side, so its items stand at arguments 3 and 4; for the other two families they
  // stand at 4 and 5.
  int auxAt = 3;
  if (family != basZZ::Family::Net) {
    const QString side = basZZ::GetCallArg(entry, 3);
    if (family == basZZ::Family::Balance) {
      // An omitted side leaves the default of a fresh Query, unlike a movement, where it means
      // debit.
      if (!side.isEmpty()) q.debit = isDebitWord(side);
    } else {
      q.debit = side.isEmpty() || isDebitWord(side);
    }
    auxAt = 4;
  }
  const QString a1 = basZZ::GetCallArgRaw(entry, auxAt);
  const QString a2 = basZZ::GetCallArgRaw(entry, auxAt + 1);

  // An empty argument takes the current item ("*" when there is none), "*"
  // stands for all items, any other text is looked up in its archive.
  const auto resolve = [](const QString& arg, const QString& current, const std::function<QString(const QString&)>& find) {
    // The result has three meanings: "*" for no restriction, a code, or empty when the archive
    // lookup found nothing. Callers must test for empty before using it. During a grouped read
    // `current` may be kEach, which passes through unchanged.
    if (arg.isEmpty()) return current.isEmpty() ? kAll : current;
    if (arg == kAll) return kAll;
    return find(arg);
  };
  const auto findDept = [this](const QString& t) { return env_.FindBm(t, 0); };
  const auto findCus = [this](const QString& t) { return env_.FindCus(t, 0); };
  const auto findSup = [this](const QString& t) { return env_.FindVen(t, 0); };
  // Items are looked up within one item class, so this returns a finder bound to the account's
  // class.
  const auto findItem = [this](const QString& itemClass) {
    return [this, itemClass](const QString& t) { return env_.FindXm(itemClass, t, 0); };
  };
  const auto unresolved = [this](const QString& arg) {
    return fail(QStringLiteral("辅助项“%1”不存在").arg(arg));
  };
  const auto put = [](QString& field, const QString& v) {
    if (v != kAll) field = v;
  };

  const ItemKind kind = ItemKindOf(km);
  // The marker "^^^" in place of the department switches a person account with an item class to
  // its items; the second argument then names the item, and neither department nor person
  // restricts the balance.
  if (kind == ItemKind::Person && !km.ItemClass.isEmpty() && a1 == QStringLiteral("^^^")) {
    // A project item across persons.
    if (a2.isEmpty()) out.independent = false;
    const QString item = resolve(a2, items_.item, findItem(km.ItemClass));
    if (item.isEmpty()) return unresolved(a2);
    // The class goes into the query only together with a definite item; "*" leaves both unset.
    if (item != kAll) {
      q.item = item;
      q.itemClass = km.ItemClass;
    }
  } else {
    switch (kind) {
      case ItemKind::None:
        break;
      case ItemKind::Person: {
        // "*" for the person still varies by row when the department is omitted, because the
        // department is then taken from the current items.
        if (a2.isEmpty() || (a2 == kAll && a1.isEmpty())) out.independent = false;
        const QString dept = resolve(a1, items_.dept, findDept);
        // A person found in the archive must also belong to the department when that is a definite
        // code; otherwise the lookup counts as failed. With "*" or kEach there is no single
        // department to compare with.
        const QString person = resolve(a2, items_.person, [this, &dept](const QString& t) {
          const QString p = env_.FindGr(t, 0);
          if (p.isEmpty() || dept == kAll || dept == kEach || dept.isEmpty()) return p;
          GrInfo gr;
          return env_.GetGrInfo(p, gr) && gr.DeptCode == dept ? p : QString();
        });
        if (dept.isEmpty()) return unresolved(a1);
        if (person.isEmpty()) return unresolved(a2);
        put(q.dept, dept);
        put(q.person, person);
        break;
      }
      case ItemKind::CusItem:
      case ItemKind::SupItem:
      case ItemKind::DeptItem:
      case ItemKind::CusDept:
      case ItemKind::SupDept: {
        if (a1.isEmpty() || a2.isEmpty()) out.independent = false;
        QString v1, v2;
        // These point at the query fields the two arguments belong to, so the checks and
        // assignments below serve all five pair kinds.
        QString* f1 = nullptr;
        QString* f2 = nullptr;
        if (kind == ItemKind::CusItem || kind == ItemKind::CusDept) {
          v1 = resolve(a1, items_.cus, findCus);
          f1 = &q.cus;
        } else if (kind == ItemKind::SupItem || kind == ItemKind::SupDept) {
          v1 = resolve(a1, items_.sup, findSup);
          f1 = &q.sup;
        } else {
          v1 = resolve(a1, items_.dept, findDept);
          f1 = &q.dept;
        }
        // The second argument is the department for CusDept and SupDept, and the project item for
        // the three kinds ending in Item.
        if (kind == ItemKind::CusDept || kind == ItemKind::SupDept) {
          v2 = resolve(a2, items_.dept, findDept);
          f2 = &q.dept;
        } else {
          v2 = resolve(a2, items_.item, findItem(km.ItemClass));
          f2 = &q.item;
          if (v2 != kAll) q.itemClass = km.ItemClass;
        }
        if (v1.isEmpty()) return unresolved(a1);
        if (v2.isEmpty()) return unresolved(a2);
        put(*f1, v1);
        put(*f2, v2);
        break;
      }
      case ItemKind::Dept:
      case ItemKind::Item:
      case ItemKind::Cus:
      case ItemKind::Sup: {
        // Single kinds use just the first item argument; the second is ignored.
        if (a1.isEmpty()) out.independent = false;
        QString v;
        if (kind == ItemKind::Dept) {
          v = resolve(a1, items_.dept, findDept);
          if (!v.isEmpty()) put(q.dept, v);
        } else if (kind == ItemKind::Item) {
          v = resolve(a1, items_.item, findItem(km.ItemClass));
          if (!v.isEmpty() && v != kAll) {
            q.item = v;
            q.itemClass = km.ItemClass;
          }
        } else if (kind == ItemKind::Cus) {
          v = resolve(a1, items_.cus, findCus);
          if (!v.isEmpty()) put(q.cus, v);
        } else {
          v = resolve(a1, items_.sup, findSup);
          if (!v.isEmpty()) put(q.sup, v);
        }
        if (v.isEmpty()) return unresolved(a1);
        break;
      }
    }
  }
  return out;
}

// Fills `out` with one value per row while reading as little as possible: one read if the value
// does not depend on the row, one grouped read for balances, and one evaluation per row for the
// rest. False means error_ holds the reason. items_ is overwritten and not restored, so the caller
// must set it again before AddOneTempRow copies it into a row.
bool FormulaEvaluator::CallValuesForRows(const QString& entry, const std::vector<AuxItems>& rows,
                                         std::vector<double>& out) {
  out.assign(rows.size(), 0);
  if (rows.empty()) return true;
  items_ = rows.front();
  // The first row is evaluated normally; this reports bad arguments and shows whether the value
  // follows the items.
  const CallValue first = OneForExec(entry);
  if (!first.ok) return false;
  out.front() = first.value;
  QString e = entry;
  const QString name = basZZ::GetCallName(e);
  const basZZ::Family family = basZZ::FamilyOf(name);
  const bool balance =
      family == basZZ::Family::Balance || family == basZZ::Family::Movement || family == basZZ::Family::Net;
  if (first.independent) {
    std::fill(out.begin(), out.end(), first.value);
    return true;
  }
  if (!balance) {
    // Starts at 1 because row 0 already has its value.
    for (size_t i = 1; i < rows.size(); ++i) {
      items_ = rows[i];
      const CallValue v = OneForExec(entry);
      if (!v.ok) return false;
      out[i] = v.value;
    }
    return true;
  }
  // A balance that follows the row: every item the rows carry stands for
  // "each of them", and one grouped statement answers for all rows.
  const AuxItems& r0 = rows.front();
  const auto mark = [](const QString& v) { return v.isEmpty() ? QString() : kEach; };
  items_ = {mark(r0.dept), mark(r0.person), mark(r0.cus), mark(r0.sup), mark(r0.item)};
  BalanceFuncs::Query q;
  // The same arguments are resolved again, now with kEach as the current items: omitted arguments
  // yield kEach, explicit ones their codes as before.
  const CallValue built = balanceQuery(name, e, q);
  if (!built.ok) return false;
  // `group` and `members` grow in step, so the nth column and the nth row field describe the same
  // item. The keys built below depend on that.
  QStringList group;
  std::vector<QString AuxItems::*> members;
  const auto take = [&group, &members](QString& field, const char* col, QString AuxItems::*member) {
    // Only fields holding the placeholder become group columns. The placeholder is removed from
    // the filter, since no stored code equals it; definite codes stay as conditions.
    if (field != kEach) return;
    field.clear();
    group << QLatin1String(col);
    members.push_back(member);
  };
  take(q.dept, "cdept_id", &AuxItems::dept);
  take(q.person, "cperson_id", &AuxItems::person);
  take(q.cus, "ccus_id", &AuxItems::cus);
  take(q.sup, "csup_id", &AuxItems::sup);
  take(q.item, "citem_id", &AuxItems::item);
  // Happens when the omitted argument concerns an item the rows do not carry: it meant "*" in the
  // first evaluation, so that value holds for every row.
  if (group.isEmpty()) {
    std::fill(out.begin(), out.end(), first.value);
    return true;
  }
  QHash<QString, double> byKey;
  try {
    byKey = BalanceFuncs::Grouped(env_.Conn(), name, q, group);
  } catch (const DbError& err) {
    fail(readFailure(err));
    return false;
  }
  QStringList key;
  for (size_t i = 0; i < rows.size(); ++i) {
    key.clear();
    for (QString AuxItems::*m : members) key << rows[i].*m;
    // A combination without any balance is missing from the result, and the hash then yields 0.
    out[i] = byKey.value(BalanceFuncs::GroupKey(key));
  }
  return true;
}

// Sums the rows already written for this voucher, so it sees only lines added before it. Without
// `difference` it totals the side opposite to the current line, optionally for one account; with
// it, it returns the amount that balances the voucher. The current items play no part, so the
// result stays independent of them.
FormulaEvaluator::CallValue FormulaEvaluator::counterCall(const QString& name, QString& entry, bool difference) {
  CallValue out;
  QString account;
  if (!difference) {
    const QString arg = basZZ::GetCallArgRaw(entry, 1);
    if (!arg.isEmpty()) {
      account = env_.FindKm(arg, 2, false);
      if (account.isEmpty()) return fail(QStringLiteral("科目“%1”不存在").arg(arg));
    }
  }
  // The first letter of a three-letter name picks the columns: W the foreign amounts, S the
  // quantities, anything else the main amounts.
  const QChar measure = name.size() == 3 ? name[0] : QChar();
  Money sum;
  double qty = 0;
  for (const OneTempRow& r : rows_) {
    Money d = r.md, c = r.mc;
    if (measure == QLatin1Char('W')) {
      d = r.md_f;
      c = r.mc_f;
    }
    const bool isQty = measure == QLatin1Char('S');
    // The sign follows the side of the current line. With debits of 100 and 50 and a credit of 30,
    // a credit line gets 150 - 30 = 120, which balances the voucher; a debit line would get -120.
    if (difference) {
      const int sign = line_.debit ? 1 : -1;
      if (isQty) {
        qty += sign * (r.nc_s - r.nd_s);
      } else {
        sum += line_.debit ? c - d : d - c;
      }
      continue;
    }
    // A debit line counts rows with a credit and a credit line rows with a debit. For a debit
    // line, credits of 30 and 20 beside a debit of 50 give 50.
    const bool counted = isQty ? (line_.debit ? r.nc_s != 0 : r.nd_s != 0) : (line_.debit ? !c.IsZero() : !d.IsZero());
    if (!counted || (!account.isEmpty() && r.ccode != account)) continue;
    if (isQty) {
      qty += r.nd_s + r.nc_s;
    } else {
      // AddOneTempRow fills one side of a row, so adding both gives the amount of the filled side.
      sum += d + c;
    }
  }
  out.value = measure == QLatin1Char('S') ? qty : sum.ToDouble();
  return out;
}

FormulaEvaluator::CallValue FormulaEvaluator::tyCall(QString& entry) {
  CallValue out;
  // Marked as following the row, so CallValuesForRows runs it again for each row instead of
  // reusing the first value.
  out.independent = false;
  QString why;
  if (!FormulaSources::RunTy(basZZ::GetCallArgRaw(entry, 1), basZZ::GetCallArgRaw(entry, 2),
                             basZZ::GetCallArgRaw(entry, 3), basZZ::GetCallArgRaw(entry, 4), out.value, why,
                             tyLimitMs_)) {
    return fail(why);
  }
  return out;
}

FormulaEvaluator::CallValue FormulaEvaluator::kvoCall(QString& entry) {
  CallValue out;
  out.independent = false;
  // Arguments 2 to 4 are taken as whole numbers, rounded and not truncated: a leading number of
  // 2.6 becomes 3.
  const auto whole = [&entry](int k) {
    return static_cast<int>(std::lround(FormulaSources::LeadingNumber(basZZ::GetCallArg(entry, k))));
  };
  QString why;
  if (!FormulaSources::ReadKvo(basZZ::GetCallArgRaw(entry, 1), whole(2), whole(3), whole(4), out.value, why)) {
    return fail(why);
  }
  return out;
}

// Evaluates the calls in list order, then computes the formula. The order matters because
// FormulaCalc matches values to calls by position. The first failing call stops the work, leaving
// its reason in error_ and `value` at 0. A formula without calls has an empty list and goes
// straight to the computation.
bool FormulaEvaluator::OneResSub(const QString& formula, const QString& callList, double& value) {
  value = 0;
  QString rest = callList;
  std::vector<double> values;
  while (!rest.isEmpty()) {
    const QString entry = basZZ::PopCall(rest);
    if (entry.isEmpty()) continue;
    const CallValue v = OneForExec(entry);
    if (!v.ok) return false;
    values.push_back(v.value);
  }
  return CalcFromValues(formula, values, value);
}

// Computes with values already obtained, one per call; too few or too many are reported as a
// formula error. `value` stays 0 on failure.
bool FormulaEvaluator::CalcFromValues(const QString& formula, const std::vector<double>& values, double& value) {
  value = 0;
  FormulaCalc calc;
  double result = 0;
  calc.Calc(formula, result, values);
  const int err = calc.ErrNo();
  calc.Clear();
  if (err != 0) {
    error_ = QStringLiteral("公式“%1”%2").arg(formula, basZZ::GetFormulaErr(err));
    return false;
  }
  error_.clear();
  value = result;
  return true;
}

// The amount decides first: if it is exactly 0, the line is kZero and the foreign and quantity
// formulas are never evaluated, so an error in them does not surface. An empty foreign or quantity
// formula leaves 0, while a failing one fails the whole line.
int FormulaEvaluator::OneRes(const KmInfo& km, const QString& amountF, const QString& amountCalls,
                             const QString& foreignF, const QString& foreignCalls, const QString& quantityF,
                             const QString& quantityCalls) {
  double amount = 0, foreign = 0, quantity = 0;
  if (!OneResSub(amountF, amountCalls, amount)) return kFailed;
  if (amount == 0) return kZero;
  if (!foreignF.isEmpty() && !OneResSub(foreignF, foreignCalls, foreign)) return kFailed;
  if (!quantityF.isEmpty() && !OneResSub(quantityF, quantityCalls, quantity)) return kFailed;
  return AddOneTempRow(km, amount, foreign, quantity) ? kWritten : kFailed;
}

double FormulaEvaluator::rateOf(const KmInfo& km, double amount, double foreign) {
  return TransferRate(env_, km.CurrencyName, month_, amount, foreign);
}

// An account without a currency has rate 0. Depending on the option, the rate is the stored one
// for the month or is derived from the two amounts.
double TransferRate(LedgerEnv& env, const QString& currency, int month, double amount, double foreign) {
  if (currency.isEmpty()) return 0;
  if (env.Options().XchgRateStl()) return ExchRates::Rate(env.Conn(), currency, ExchRates::ByPeriod, {}, month);
  BillCells::ExchRule rule;
  ExchRates::Info(env.Conn(), currency, rule);
  // For an amount of 700 and a foreign amount of 100 the rate is 7 when the currency converts by
  // multiplying, and otherwise 100 / 700, about 0.142857. A zero divisor gives 0, and the absolute
  // value keeps the rate positive for negative amounts.
  if (rule.CalcByMul) return foreign == 0 ? 0 : std::fabs(amount / foreign);
  return amount == 0 ? 0 : std::fabs(foreign / amount);
}

// Appends one row on the side of line_, with the current items_. Both must be set beforehand, and
// `km` must be the account of line_, since the code comes from the line but the currency and item
// class from `km`. An amount too small to write returns true without adding a row.
bool FormulaEvaluator::AddOneTempRow(const KmInfo& km, double amount, double foreign, double quantity) {
  // Below a cent nothing is written. The binary noise of a difference of
  // two balances (1234.57 - 1234.56 = 0.0099999...) is cleared first, or a
  // line of one cent would vanish.
  if (std::round(std::fabs(amount) * 1e6) / 1e6 < 0.01) return true;
  if (tooLarge(amount) || tooLarge(foreign)) {
    // A line that cannot carry its amount fails rather than vanishing.
    error_ = QStringLiteral("金额 %1 超出凭证金额范围").arg(valueText(tooLarge(amount) ? amount : foreign));
    return false;
  }
  OneTempRow r;
  r.inid = line_.inid;
  // Counted only once a row is certain to be written, so skipped amounts leave no gap in the
  // numbers.
  r.inidsub = ++counter_;
  r.ccode = line_.code;
  r.cexch_name = km.CurrencyName;
  r.cdigest = line_.digest;
  const Money a = Money::FromDouble(amount, 2);
  const Money f = Money::FromDouble(foreign, 2);
  (line_.debit ? r.md : r.mc) = a;
  (line_.debit ? r.md_f : r.mc_f) = f;
  (line_.debit ? r.nd_s : r.nc_s) = quantity;
  // The rate is derived from the amounts before their rounding to cents.
  r.nfrat = rateOf(km, amount, foreign);
  r.cdept_id = items_.dept;
  r.cperson_id = items_.person;
  r.ccus_id = items_.cus;
  r.csup_id = items_.sup;
  r.citem_id = items_.item;
  r.citem_class = km.CassItem;
  rows_.push_back(r);
  return true;
}
