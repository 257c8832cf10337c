// The department income and expense analysis; see DeptIncome.h.
#include "dept/DeptIncome.h"

#include <QHash>
#include <algorithm>
#include <array>

#include "bookframe/YujMod.h"
#include "outside/CodeRules.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"

namespace dept {
namespace {

const QString kIncome = QStringLiteral("收入科目");
const QString kExpense = QStringLiteral("费用科目");
const QString kTotal = QStringLiteral("合计");
const QString kDebitSide = QStringLiteral("借");
const QString kCreditSide = QStringLiteral("贷");
const std::array<QString, 4> kKinds{QStringLiteral("期初"), QStringLiteral("借方"), QStringLiteral("贷方"),
                                    QStringLiteral("期末")};

// The codes of `chosen` that no other chosen code covers, in code order:
// their ranges together cover every code under the chosen ones once. In
// code order a code's sub-codes are the run right after it, so one walk
// keeps each code that does not begin with the last one kept.
QStringList Outermost(QStringList chosen) {
  chosen.sort();
  QStringList out;
  for (const QString& c : std::as_const(chosen))
    if (out.isEmpty() || !CodeRules::IsCodeOrSub(c, out.last())) out << c;
  return out;
}

// The codes of `table`'s `code` column under the chosen ones on `column`,
// asked by the outermost chosen codes.
CodeRules::SqlPredicate AnyOf(std::optional<DbDialect> d, const QString& column, const QStringList& chosen,
                              const QString& table, const QString& code) {
  return CodeRules::AnyCodeAndSubs(d, column, Outermost(chosen), table, code);
}

// Each code of `list` by its positions in it (a code listed twice has two).
QHash<QString, std::vector<int>> PositionsOf(const QStringList& list) {
  QHash<QString, std::vector<int>> out;
  out.reserve(list.size());
  for (int i = 0; i < list.size(); ++i) out[list[i]].push_back(i);
  return out;
}

// The positions in `list` (PositionsOf) of `code` and of every code it
// lies under, shortest first: its own prefixes looked up, so that the cost
// follows the code's length and not the list's.
std::vector<int> CoveringPositions(const QHash<QString, std::vector<int>>& positions, const QString& code) {
  std::vector<int> out;
  for (qsizetype n = 0; n <= code.size(); ++n) {
    const auto it = positions.constFind(code.left(n));
    if (it != positions.constEnd()) out.insert(out.end(), it->begin(), it->end());
  }
  return out;
}

struct Leaf {
  bool debit = true;
  bool quantity = false;      // keeps a unit of measure
  bool foreign = false;       // keeps a currency
  std::vector<int> accounts;  // analysed accounts it lies under
  int kindAccount = -1;       // the outermost of them: its side decides the total
};

struct Account {
  QString code, name;
  bool debit = true;
  std::array<IncomeRow, 4> rows;
};

template <typename T>
void AddTo(std::optional<T>& into, T value) {
  into = into.value_or(T{}) + value;
}

// The twelve figures of one (account, department): per row kind the
// quantity, foreign and amount.
struct Figures {
  std::array<double, 4> quantity{};
  std::array<Money, 4> foreign{}, amount{};
};

void AddCell(IncomeCell& cell, const Figures& f, int r, const Leaf& leaf) {
  if (leaf.quantity) AddTo(cell.quantity, f.quantity[r]);
  if (leaf.foreign) AddTo(cell.foreign, f.foreign[r]);
  AddTo(cell.amount, f.amount[r]);
}

IncomeRow TotalRow(bool expense, int r, int depts) {
  IncomeRow row;
  row.kmCode = expense ? kExpense : kIncome;
  row.kmName = kTotal;
  row.hjfs = kKinds[r];
  if (r == 0 || r == 3) row.hjfx = expense ? kDebitSide : kCreditSide;
  if (r == 0) {
    row.codeHide = row.kmCode;
    row.nameHide = row.kmName;
  }
  row.rec = r + 1;
  row.expense = expense;
  row.sortByte = (expense ? 20 : 10) + r + 1;
  row.total.amount = Money();
  row.depts.assign(static_cast<size_t>(depts), IncomeCell{0.0, Money(), Money()});
  return row;
}

}  // namespace

QString AmountText(const std::optional<Money>& m) {
  if (!m) return {};
  const QString t = YujMod::FormatMoney(*m);
  return t == QLatin1String("0.00") ? QString() : t;
}

QString QuantityText(const std::optional<double>& q, int decimals) {
  if (!q) return {};
  const QString t = YujMod::FormatQuan(*q, decimals);
  const QString zero = QStringLiteral("0.") + QString(std::max(0, decimals), QLatin1Char('0'));
  return t == zero ? QString() : t;
}

IncomeStatement BalanceStatement(const IncomeCondition& cond) {
  IncomeStatement st;
  st.text = QStringLiteral("SELECT a.ccode, a.cdept_id");
  for (const char* col : {"nb_s", "mb_f", "mb"})
    st.text +=
        QStringLiteral(", SUM(CASE WHEN a.iperiod = ? THEN ") +
        CodeRules::SignedSql(QStringLiteral("a.cbegind_c"), QStringLiteral("a.") + QLatin1String(col)) +
        QStringLiteral(" ELSE 0 END)");
  for (const char* col : {"nd_s", "md_f", "md", "nc_s", "mc_f", "mc"})
    st.text += QStringLiteral(", SUM(COALESCE(a.%1, 0))").arg(QLatin1String(col));
  for (const char* col : {"ne_s", "me_f", "me"})
    st.text += QStringLiteral(", SUM(CASE WHEN a.iperiod = ? THEN ") +
               CodeRules::SignedSql(QStringLiteral("a.cendd_c"), QStringLiteral("a.") + QLatin1String(col)) +
               QStringLiteral(" ELSE 0 END)");
  // The opening's three months come first, then the closing's, then the range.
  const int m1 = cond.startMonth, m2 = cond.endMonth;
  st.params = {m1, m1, m1, m2, m2, m2, m1, m2};
  st.text +=
      QStringLiteral(" FROM GL_accass a WHERE a.iperiod >= ? AND a.iperiod <= ? AND a.cdept_id IS NOT NULL");
  // The accounts by their ranges, which the balance index seeks; the
  // departments by the end codes themselves, a set the engine looks each
  // row up in.
  const CodeRules::SqlPredicate accounts = AnyOf(cond.dialect, QStringLiteral("a.ccode"), cond.accounts,
                                                 QStringLiteral("code"), QStringLiteral("ccode"));
  st.text += QStringLiteral(" AND ") + accounts.text;
  st.params += accounts.params;
  const CodeRules::SqlPredicate depts =
      CodeRules::CodeIn(cond.dialect, QStringLiteral("a.cdept_id"), cond.depts);
  st.text += QStringLiteral(" AND ") + depts.text;
  st.params += depts.params;
  st.text += QStringLiteral(" GROUP BY a.ccode, a.cdept_id");
  return st;
}

IncomeAnalysis LoadBmSzFx(DbConnection& conn, const IncomeCondition& cond, const IncomeProgress& progress) {
  const auto say = [&](const QString& text) {
    if (progress) progress(text);
  };
  IncomeAnalysis out;
  const int m = static_cast<int>(cond.depts.size());
  if (cond.accounts.isEmpty() || m == 0) return out;

  // The chosen accounts in code order, and every department account under
  // them with what decides its figures.
  QStringList chosen = cond.accounts;
  chosen.removeDuplicates();
  std::sort(chosen.begin(), chosen.end());
  std::vector<Account> accounts(static_cast<size_t>(chosen.size()));
  const QHash<QString, std::vector<int>> chosenAt = PositionsOf(chosen);
  const std::optional<DbDialect> dialect = DialectOf(conn);
  QHash<QString, Leaf> leaves;
  {
    for (const QString& c : cond.accounts) say(QStringLiteral("正在处理科目:") + c);
    const CodeRules::SqlPredicate range =
        AnyOf(dialect, QStringLiteral("ccode"), chosen, QStringLiteral("code"), QStringLiteral("ccode"));
    auto rs = conn.OpenRecordset(QStringLiteral("SELECT ccode, ccode_name, bproperty, bend, bdept, cmeasure, "
                                                "cexch_name FROM code WHERE ") +
                                     range.text,
                                 dbOpenForwardOnly, range.params);
    for (; !rs->Eof(); rs->MoveNext()) {
      const QString code = rs->Fields(0).toString();
      const bool debit = rs->Fields(2).toInt() == 1;
      if (const auto it = chosenAt.constFind(code); it != chosenAt.constEnd()) {
        accounts[static_cast<size_t>(it->front())].name = rs->Fields(1).toString();
        accounts[static_cast<size_t>(it->front())].debit = debit;
      }
      if (rs->Fields(3).toInt() != 1 || rs->Fields(4).toInt() != 1) continue;
      Leaf leaf;
      leaf.debit = debit;
      leaf.quantity = !rs->Fields(5).toString().isEmpty();
      leaf.foreign = !rs->Fields(6).toString().isEmpty();
      // The chosen accounts it lies under, the outermost first.
      leaf.accounts = CoveringPositions(chosenAt, code);
      if (!leaf.accounts.empty()) leaf.kindAccount = leaf.accounts.front();
      leaves.insert(code, leaf);
      out.leafAccounts << code;
    }
    std::sort(out.leafAccounts.begin(), out.leafAccounts.end());
  }

  // The end departments under the chosen ones, each with the chosen
  // departments (list positions) it counts in.
  QHash<QString, std::vector<int>> deptsOf;
  {
    const QHash<QString, std::vector<int>> deptAt = PositionsOf(cond.depts);
    for (const QString& d : cond.depts) say(QStringLiteral("正在处理部门:") + d);
    const CodeRules::SqlPredicate range = AnyOf(dialect, QStringLiteral("cDepCode"), cond.depts,
                                                QStringLiteral("Department"), QStringLiteral("cDepCode"));
    auto rs = conn.OpenRecordset(
        QStringLiteral("SELECT cDepCode FROM Department WHERE bDepEnd = 1 AND ") + range.text,
        dbOpenForwardOnly, range.params);
    for (; !rs->Eof(); rs->MoveNext()) {
      const QString code = rs->Fields(0).toString();
      std::vector<int> in = CoveringPositions(deptAt, code);
      std::sort(in.begin(), in.end());
      deptsOf.insert(code, std::move(in));
      out.leafDepts << code;
    }
    std::sort(out.leafDepts.begin(), out.leafDepts.end());
  }
  if (out.leafDepts.isEmpty()) {
    out.noDepartment = true;
    return out;
  }

  say(QStringLiteral("正在取起止月份."));
  const int m1 = std::clamp(cond.startMonth, 1, 12);
  const int m2 = std::clamp(cond.endMonth, m1, 12);

  // Every analysed account with an end account under it gets its four rows.
  std::vector<bool> used(accounts.size(), false);
  for (const Leaf& l : std::as_const(leaves))
    for (int a : l.accounts) used[static_cast<size_t>(a)] = true;
  for (size_t a = 0; a < accounts.size(); ++a) {
    Account& acc = accounts[a];
    acc.code = chosen[static_cast<int>(a)];
    for (int r = 0; r < 4; ++r) {
      IncomeRow& row = acc.rows[static_cast<size_t>(r)];
      row.kmCode = acc.code;
      row.kmName = acc.name;
      row.hjfs = kKinds[static_cast<size_t>(r)];
      if (r == 0 || r == 3) row.hjfx = acc.debit ? kDebitSide : kCreditSide;
      if (r == 0) {
        row.codeHide = acc.code;
        row.nameHide = acc.name;
      }
      row.rec = r + 1;
      row.expense = acc.debit;
      row.sortByte = 1;
      row.depts.resize(static_cast<size_t>(m));
    }
  }
  std::array<std::array<IncomeRow, 4>, 2> totals;
  for (int e = 0; e < 2; ++e)
    for (int r = 0; r < 4; ++r)
      totals[static_cast<size_t>(e)][static_cast<size_t>(r)] = TotalRow(e == 1, r, m);

  // One grouped read: per (account, department) the opening of the first
  // month and the closing of the last, signed debit positive, and the
  // months' debits and credits.
  say(QStringLiteral("正在计算,请稍候..."));
  if (!leaves.isEmpty()) {
    const IncomeStatement st = BalanceStatement({chosen, out.leafDepts, m1, m2, dialect});
    auto rs = conn.OpenRecordset(st.text, dbOpenForwardOnly, st.params);
    for (; !rs->Eof(); rs->MoveNext()) {
      const auto leafIt = leaves.constFind(rs->Fields(0).toString());
      const auto deptIt = deptsOf.constFind(rs->Fields(1).toString());
      if (leafIt == leaves.constEnd() || deptIt == deptsOf.constEnd()) continue;
      const Leaf& leaf = *leafIt;
      const std::vector<int>& ks = *deptIt;
      // Balances count on the account's own side: a debit account's debit
      // balance and a credit account's credit balance are positive.
      const int side = leaf.debit ? 1 : -1;
      Figures f;
      for (int r = 0; r < 4; ++r) {
        const int base = 2 + 3 * r;
        const int sign = (r == 0 || r == 3) ? side : 1;
        f.quantity[r] = sign * rs->Fields(base).toDouble();
        f.foreign[r] = Money::FromDb(rs->Fields(base + 1)) * sign;
        f.amount[r] = Money::FromDb(rs->Fields(base + 2)) * sign;
      }
      for (int a : leaf.accounts) {
        for (int r = 0; r < 4; ++r) {
          IncomeRow& row = accounts[static_cast<size_t>(a)].rows[static_cast<size_t>(r)];
          AddCell(row.total, f, r, leaf);
          for (int k : ks) AddCell(row.depts[static_cast<size_t>(k)], f, r, leaf);
        }
      }
      // The totals take each end account once, on the side of the outermost
      // chosen account it lies under; their 合计 carries amounts only.
      const bool expense = accounts[static_cast<size_t>(leaf.kindAccount)].debit;
      for (int r = 0; r < 4; ++r) {
        IncomeRow& row = totals[expense ? 1 : 0][static_cast<size_t>(r)];
        *row.total.amount += f.amount[r];
        for (int k : ks) {
          IncomeCell& c = row.depts[static_cast<size_t>(k)];
          if (leaf.quantity) *c.quantity += f.quantity[r];
          if (leaf.foreign) *c.foreign += f.foreign[r];
          *c.amount += f.amount[r];
        }
      }
    }
  }

  say(QStringLiteral("正在计算合计数......"));
  for (size_t a = 0; a < accounts.size(); ++a) {
    if (!used[a]) continue;
    (accounts[a].debit ? out.hasExpense : out.hasIncome) = true;
    for (IncomeRow& row : accounts[a].rows) out.rows.push_back(std::move(row));
  }
  for (int e = 0; e < 2; ++e) {
    if (!(e == 1 ? out.hasExpense : out.hasIncome)) continue;
    for (IncomeRow& row : totals[static_cast<size_t>(e)]) out.rows.push_back(std::move(row));
  }
  return out;
}

QString FilterText(int filtMode) {
  if (filtMode >= 1 && filtMode <= 4) return kKinds[static_cast<size_t>(filtMode - 1)];
  return QStringLiteral("全部");
}

std::vector<const IncomeRow*> SelectRows(const IncomeAnalysis& a, IncomeTab tab, int filtMode) {
  std::vector<const IncomeRow*> out;
  for (const IncomeRow& row : a.rows) {
    if (tab == IncomeTab::Income && row.expense) continue;
    if (tab == IncomeTab::Expense && !row.expense) continue;
    if (filtMode >= 1 && filtMode <= 4 && row.rec != filtMode) continue;
    out.push_back(&row);
  }
  return out;
}

QStringList RowTexts(const IncomeRow& row, bool filtered, int quanDecimals) {
  QStringList t;
  t << (filtered ? row.kmCode : row.codeHide) << (filtered ? row.kmName : row.nameHide) << row.hjfs
    << row.hjfx;
  const auto cell = [&](const IncomeCell& c) {
    t << QuantityText(c.quantity, quanDecimals) << AmountText(c.foreign) << AmountText(c.amount);
  };
  cell(row.total);
  for (const IncomeCell& c : row.depts) cell(c);
  return t;
}

}  // namespace dept
