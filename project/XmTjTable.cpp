// 项目统计表's computation; see XmTjTable.h.
#include "project/XmTjTable.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <map>

#include "dept/DeptIncome.h"
#include "outside/CodeRules.h"
#include "outside/CodeScheme.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"
#include "outside/LedgerRecords.h"
#include "project/XmTjWizard.h"

namespace project {

// Computes the project statistics table: opening, debit, credit and closing figures per project,
// or per project and department, spread over the chosen accounts. LoadXmTjTable checks the
// condition, finds the end accounts and reads one grouped statement in key order; Pivot gathers
// the rows of a key into a Block, and Builder turns each Block into four rows while adding it to
// category subtotals and totals. Builder::Finish comes last and once, because it gives the rows
// away. XmTjShown and XmTjRowTexts then select and format rows without reading again. Throughout,
// a kind's array index is its enum value less one.
QString XmTjKindText(XmTjKind kind) {
  switch (kind) {
    case XmTjKind::Opening:
      return QStringLiteral("期初");
    case XmTjKind::Debit:
      return QStringLiteral("借方");
    case XmTjKind::Credit:
      return QStringLiteral("贷方");
    case XmTjKind::Closing:
      return QStringLiteral("期末");
  }
  return {};
}

// The last sort key in Finish, which puts rows of equal code and names in the order of their
// kinds. The second kind gives 21 for a project and 219 for a subtotal of grade 1.
int XmTjRow::Rec() const {
  const int k = static_cast<int>(kind);
  switch (type) {
    case Type::Project:
      return k * 10 + 1;
    case Type::Total:
      return k * 10 + 2;
    case Type::Subtotal:
      return k * 100 + grade * 10 + 9;
  }
  return 0;
}

// Returns the first refusal, or an empty text when the condition can be used. One month alone
// passes, as start and end may be equal.
QString CheckXmTjCond(const XmTjCond& c) {
  if (c.itemClass.trimmed().isEmpty()) return QStringLiteral("请先设置项目大类.");
  if (const QString r = XmTjAccountsRefusal(static_cast<int>(c.accounts.size())); !r.isEmpty()) return r;
  if (c.monthStart < 1 || c.monthEnd > 12 || c.monthStart > c.monthEnd)
    return QStringLiteral("统计月份不正确：%1 - %2").arg(c.monthStart).arg(c.monthEnd);
  if (c.gradeStart < 1 || c.gradeEnd < c.gradeStart)
    return QStringLiteral("项目级次范围不正确：%1 - %2").arg(c.gradeStart).arg(c.gradeEnd);
  return {};
}

namespace {

// Index 0 is the opening, 1 the debit, 2 the credit and 3 the closing; SumsSql, MonthParams,
// ReadSums and Pivot all rely on this order.
constexpr int kKinds = 4;

// One end account under the chosen ones: which of them it counts for and
// what it keeps.
struct Leaf {
  std::vector<int> chosen;  // indexes into the chosen accounts, ascending
  bool qty = false, fc = false, debit = true;
};

// The twelve sums of one (key, end account): per kind quantity, foreign
// currency, amount; balances debit positive.
struct Sums {
  std::array<double, kKinds> qty{};
  std::array<Money, kKinds> fc{}, amt{};
};

// The figures of one kind: hj over all end accounts, and in each vector one slot per chosen
// account, in the order chosen.
struct Values {
  Money hj;
  std::vector<double> qty;
  std::vector<Money> fc, amt;
  explicit Values(size_t k = 0) : qty(k, 0.0), fc(k), amt(k) {}
  // Both sides must be built for the same number of accounts, since the loop runs over this side's
  // size and indexes the other without a check.
  void Add(const Values& o) {
    hj += o.hj;
    for (size_t j = 0; j < qty.size(); ++j) {
      qty[j] += o.qty[j];
      fc[j] += o.fc[j];
      amt[j] += o.amt[j];
    }
  }
};
using Block = std::array<Values, kKinds>;

// The end accounts under the chosen ones that the table's form takes: by
// project those with project accounting alone, by project and department
// those with both. One read.
CodeRules::SqlPredicate LeafPredicate(DbDialect d, const XmTjCond& c) {
  QStringList codes;
  for (const QString& code : c.accounts) codes << code.trimmed();
  CodeRules::SqlPredicate in = CodeRules::AnyCodeAndSubs(d, QStringLiteral("ccode"), codes);
  // The form flag goes in as a literal 0 or 1 and adds no placeholder, so the parameters of the
  // code condition still match in order.
  in.text = QStringLiteral("bend = 1 AND COALESCE(bitem, 0) = 1 AND COALESCE(bdept, 0) = %1 AND ")
                .arg(c.bmXm ? 1 : 0) +
            in.text;
  return in;
}

std::map<QString, Leaf> Leaves(DbConnection& conn, const XmTjCond& c, const CodeRules::SqlPredicate& in) {
  std::map<QString, Leaf> out;
  auto rs = conn.OpenRecordset(
      QStringLiteral("SELECT ccode, cmeasure, cexch_name, bproperty FROM code WHERE ") + in.text,
      dbOpenForwardOnly, in.params);
  for (; !rs->Eof(); rs->MoveNext()) {
    const QString code = rs->Fields(0).toString().trimmed();
    Leaf leaf;
    // With both a parent and its sub-account chosen, an end account below the two gets both
    // indexes, for example {0, 1}, and Pivot fills both columns.
    for (int j = 0; j < c.accounts.size(); ++j)
      if (CodeRules::IsCodeOrSub(code, c.accounts[j].trimmed())) leaf.chosen.push_back(j);
    leaf.qty = !rs->Fields(1).toString().trimmed().isEmpty();
    leaf.fc = !rs->Fields(2).toString().trimmed().isEmpty();
    // A null property counts as debit; only a stored 0 makes a credit account.
    leaf.debit = rs->Fields(3).isNull() || rs->Fields(3).toInt() != 0;
    out.emplace(code, std::move(leaf));
  }
  return out;
}

// The keys and the twelve sums: the month range applies inside the sums,
// so a key with balances only outside it still shows, with zeros.
QString SumsSql(bool bmXm) {
  const auto at = [](const char* period, const QString& expr) {
    return QStringLiteral("SUM(CASE WHEN %1 THEN %2 ELSE 0 END)").arg(QLatin1String(period), expr);
  };
  const char* first = "a.iperiod = ?";
  const char* range = "a.iperiod >= ? AND a.iperiod <= ?";
  const char* last = "a.iperiod = ?";
  const QString begin = QStringLiteral("a.cbegind_c"), end = QStringLiteral("a.cendd_c");
  // Three sums per kind, in the order quantity, foreign currency, amount. ReadSums finds them by
  // position and MonthParams binds their months by position, so a change here must be made in
  // both.
  QStringList sums{
      at(first, CodeRules::SignedSql(begin, QStringLiteral("a.nb_s"))),
      at(first, CodeRules::SignedSql(begin, QStringLiteral("a.mb_f"))),
      at(first, CodeRules::SignedSql(begin, QStringLiteral("a.mb"))),
      at(range, QStringLiteral("COALESCE(a.nd_s, 0)")),
      at(range, QStringLiteral("COALESCE(a.md_f, 0)")),
      at(range, QStringLiteral("COALESCE(a.md, 0)")),
      at(range, QStringLiteral("COALESCE(a.nc_s, 0)")),
      at(range, QStringLiteral("COALESCE(a.mc_f, 0)")),
      at(range, QStringLiteral("COALESCE(a.mc, 0)")),
      at(last, CodeRules::SignedSql(end, QStringLiteral("a.ne_s"))),
      at(last, CodeRules::SignedSql(end, QStringLiteral("a.me_f"))),
      at(last, CodeRules::SignedSql(end, QStringLiteral("a.me"))),
  };
  const QString keys =
      bmXm ? QStringLiteral("a.citem_id, a.cdept_id, a.ccode") : QStringLiteral("a.citem_id, a.ccode");
  return QStringLiteral("SELECT %1, %2 FROM GL_accass a").arg(keys, sums.join(QStringLiteral(", ")));
}

// One value for each placeholder of SumsSql, 18 in all: 3 for the openings, 6 pairs for the
// movements, 3 for the closings. For months 3 to 5 that is 3, 3, 3, then 3, 5 six times, then 5,
// 5, 5.
QVariantList MonthParams(const XmTjCond& c) {
  QVariantList p;
  for (int i = 0; i < 3; ++i) p << c.monthStart;
  for (int i = 0; i < 6; ++i) p << c.monthStart << c.monthEnd;
  for (int i = 0; i < 3; ++i) p << c.monthEnd;
  return p;
}

// The values of one key's end accounts put onto the chosen accounts: a leaf
// under two chosen accounts counts for both; quantities only where the leaf
// keeps a unit, foreign currency where it keeps a currency; balances in the
// leaf's own direction. The total counts every leaf once, debit positive.
void Pivot(const Leaf& leaf, const Sums& s, Block& block) {
  for (int k = 0; k < kKinds; ++k) {
    Values& v = block[k];
    // Taken outside the loop over the chosen accounts, so that an end account under two of them is
    // not counted twice in the total.
    v.hj += s.amt[k];
    const bool balance = k == 0 || k == 3;
    // The sums come debit positive. A credit account's opening of -500 thus shows as 500 in its
    // own column while hj takes -500; debit and credit movements are never turned.
    const int sign = balance && !leaf.debit ? -1 : 1;
    for (int j : leaf.chosen) {
      if (leaf.qty) v.qty[j] += sign * s.qty[k];
      if (leaf.fc) v.fc[j] += s.fc[k] * sign;
      v.amt[j] += s.amt[k] * sign;
    }
  }
}

struct Item {
  QString name, category;
};

std::map<QString, Item> Items(DbConnection& conn, const XmClassInfo& info) {
  const QString table = DbConnection::CheckIdentifier(info.ItemTable);
  // A class without a category table is the inventory class, whose category column has a fixed
  // name of its own.
  const bool inventory = info.CatTable.isEmpty();
  const QString catCol = inventory ? QStringLiteral("cinvccode") : QStringLiteral("citemccode");
  std::map<QString, Item> out;
  auto rs = conn.OpenRecordset(QStringLiteral("SELECT %1, %2, %3 FROM %4")
                                   .arg(DbConnection::CheckIdentifier(info.ItemCodeField),
                                        DbConnection::CheckIdentifier(info.ItemNameField), catCol, table),
                               dbOpenForwardOnly);
  for (; !rs->Eof(); rs->MoveNext())
    out[rs->Fields(0).toString().trimmed()] = {rs->Fields(1).toString().trimmed(),
                                               rs->Fields(2).toString().trimmed()};
  return out;
}

std::map<QString, QString> CategoryNames(DbConnection& conn, const XmClassInfo& info) {
  std::map<QString, QString> out;
  const QString table = info.CatTable.isEmpty() ? QStringLiteral("inventoryclass") : info.CatTable;
  // Without the table the map stays empty, and Finish labels a subtotal with its code in brackets
  // alone.
  if (!conn.TableExists(table)) return out;
  const bool inventory = info.CatTable.isEmpty();
  auto rs = conn.OpenRecordset(QStringLiteral("SELECT %1, %2 FROM %3")
                                   .arg(inventory ? QStringLiteral("cinvccode") : info.CatCodeField,
                                        inventory ? QStringLiteral("cinvcname") : info.CatNameField,
                                        DbConnection::CheckIdentifier(table)),
                               dbOpenForwardOnly);
  for (; !rs->Eof(); rs->MoveNext())
    out[rs->Fields(0).toString().trimmed()] = rs->Fields(1).toString().trimmed();
  return out;
}

// The grouped read of the table: one row per (project[, department], end
// account) with balances of the year, the twelve sums of the month range.
CodeRules::SqlPredicate Statement(DbConnection& conn, const XmTjCond& c, const XmClassInfo& info,
                                  const CodeRules::SqlPredicate& leafWhere) {
  QString sql = SumsSql(c.bmXm);
  // Parameters are added in the order their placeholders stand in the text: the months in the
  // select list first, then the class, the end accounts and the filter. Moving a clause means
  // moving its parameters too.
  QVariantList params = MonthParams(c);
  sql += QStringLiteral(" WHERE a.citem_class = ? AND a.citem_id IS NOT NULL AND a.citem_id <> ''");
  params << info.ClassCode;
  // The two forms take separate balance rows: with departments only rows that carry one, without
  // them only rows that carry none.
  sql += c.bmXm ? QStringLiteral(" AND a.cdept_id IS NOT NULL AND a.cdept_id <> ''")
                : QStringLiteral(" AND (a.cdept_id IS NULL OR a.cdept_id = '')");
  sql += QStringLiteral(" AND a.ccode IN (SELECT ccode FROM code WHERE ") + leafWhere.text + QLatin1Char(')');
  params += leafWhere.params;
  if (!XmFilter::IsEmpty(c.filter)) {
    const CodeRules::SqlPredicate p =
        XmFilter::Predicate(conn, info.ClassCode, c.filter, QStringLiteral("it"));
    sql += QStringLiteral(" AND a.citem_id IN (SELECT it.%1 FROM %2 it WHERE %3)")
               .arg(DbConnection::CheckIdentifier(info.ItemCodeField),
                    DbConnection::CheckIdentifier(info.ItemTable), p.text);
    params += p.params;
  }
  const QString keys =
      c.bmXm ? QStringLiteral("a.citem_id, a.cdept_id, a.ccode") : QStringLiteral("a.citem_id, a.ccode");
  // LoadXmTjTable closes a key as soon as it changes, so it needs the rows of a key next to each
  // other; without this order a project could be split over several sets of rows.
  sql += QStringLiteral(" GROUP BY ") + keys + QStringLiteral(" ORDER BY ") + keys;
  return {sql, params};
}

XmTjRow MakeRow(XmTjRow::Type type, XmTjKind kind, const Values& v) {
  XmTjRow r;
  r.type = type;
  r.kind = kind;
  r.hj = v.hj;
  r.qty = v.qty;
  r.fc = v.fc;
  r.amt = v.amt;
  return r;
}

// Builds the rows from the grouped read, which comes in key order.
class Builder {
 public:
  // Keeps references to the environment, the condition and the list values, so all three must
  // outlive the builder.
  Builder(LedgerEnv& env, const XmTjCond& c, const XmClassInfo& info, const XmZz::ListValues& lists)
      : env_(env),
        c_(c),
        scheme_(CodeScheme::Parse(info.CodeRule)),
        lists_(lists),
        k_(static_cast<size_t>(c.accounts.size())),
        totals_{Values(k_), Values(k_), Values(k_), Values(k_)} {
    items_ = Items(env.Conn(), info);
    catNames_ = CategoryNames(env.Conn(), info);
  }

  Block NewBlock() const { return {Values(k_), Values(k_), Values(k_), Values(k_)}; }

  // Takes one finished key. It must be called once per key, since every call adds four rows and
  // adds the block to the totals.
  void AddKey(const QString& project, const QString& dept, const Block& block) {
    const auto found = items_.find(project);
    // A project with balances but no entry in the item table still gets its rows and counts in the
    // totals, with an empty name and category.
    const Item item = found == items_.end() ? Item{} : found->second;
    const QString bmName = dept.isEmpty() ? QString() : DeptName(dept);
    const QStringList lists = lists_.Of(project);
    for (int k = 0; k < kKinds; ++k) {
      XmTjRow r = MakeRow(XmTjRow::Type::Project, static_cast<XmTjKind>(k + 1), block[k]);
      r.flCode = item.category;
      // The category in front of the name makes this a sort key, not a text to show; dispName is
      // what the table prints.
      r.name = item.category + item.name;
      r.dispName = QStringLiteral("  ") + item.name;
      r.hideName = k == 0 ? r.dispName : QString();
      r.xmCode = project;
      r.bmCode = dept;
      r.bmName = bmName;
      r.bmNameHide = k == 0 ? bmName : QString();
      r.lists = lists;
      // The later three rows keep as many empty texts as there are list fields, so their columns
      // still line up.
      r.listsHide = k == 0 ? lists : QStringList(lists.size(), QString());
      rows_.push_back(std::move(r));
      totals_[k].Add(block[k]);
    }
    // The subtotals of every category on the project's path; a category
    // code's level is the grade its length has in the class's scheme.
    const int level = scheme_.GradeOf(item.category);
    // Where the first grade has 2 characters and the second ends at 4, a project of category 0102
    // adds to both 01 and 0102. A project is thus in several subtotals but only once in the
    // totals.
    for (int g = 1; g <= level; ++g) {
      const QString cat = item.category.left(scheme_.CodeLength(g));
      auto [it, added] = subtotals_.try_emplace(cat, std::make_pair(g, NewBlock()));
      for (int k = 0; k < kKinds; ++k) it->second.second[k].Add(block[k]);
    }
  }

  std::vector<XmTjRow> Finish() {
    for (const auto& [cat, entry] : subtotals_) {
      const auto name = catNames_.find(cat);
      const QString label =
          (name == catNames_.end() ? QString() : name->second) + QLatin1Char('(') + cat + QLatin1Char(')');
      for (int k = 0; k < kKinds; ++k) {
        XmTjRow r = MakeRow(XmTjRow::Type::Subtotal, static_cast<XmTjKind>(k + 1), entry.second[k]);
        r.grade = entry.first;
        r.flCode = cat;
        // Both forms sort a subtotal before the named projects of its category: the leading blank
        // comes before the code's characters, and the bare code is a prefix of the projects' sort
        // name.
        r.name = c_.bmXm ? cat : QLatin1Char(' ') + cat;
        r.dispName = label;
        r.hideName = k == 0 ? label : QString();
        rows_.push_back(std::move(r));
      }
    }
    std::stable_sort(rows_.begin(), rows_.end(), [](const XmTjRow& a, const XmTjRow& b) {
      if (const int d = a.flCode.compare(b.flCode)) return d < 0;
      if (const int d = a.name.compare(b.name)) return d < 0;
      if (const int d = a.bmName.compare(b.bmName)) return d < 0;
      return a.Rec() < b.Rec();
    });
    // The total rows are added after the sort, so they end the table whatever the category codes
    // are.
    const QString total = QStringLiteral("合计");
    for (int k = 0; k < kKinds; ++k) {
      XmTjRow r = MakeRow(XmTjRow::Type::Total, static_cast<XmTjKind>(k + 1), totals_[k]);
      r.flCode = QStringLiteral("zz合计");
      r.name = total;
      r.dispName = total;
      r.hideName = k == 0 ? total : QString();
      rows_.push_back(std::move(r));
    }
    // Leaves the builder without its rows, so nothing may be added or finished after this.
    return std::move(rows_);
  }

 private:
  // Looks a department up once per code and keeps the name, as the same departments come back
  // under many projects.
  QString DeptName(const QString& code) {
    auto it = deptNames_.find(code);
    if (it != deptNames_.end()) return *it;
    BmInfo info;
    env_.GetBmInfo(code, info);
    return *deptNames_.insert(code, info.DeptName.trimmed());
  }

  LedgerEnv& env_;
  const XmTjCond& c_;
  CodeScheme scheme_;
  const XmZz::ListValues& lists_;
  // Must stay declared before totals_: members are initialised in this order, and the constructor
  // sizes the totals with it.
  size_t k_;
  std::map<QString, Item> items_;
  std::map<QString, QString> catNames_;
  QHash<QString, QString> deptNames_;
  std::map<QString, std::pair<int, Block>> subtotals_;
  std::array<Values, kKinds> totals_;
  std::vector<XmTjRow> rows_;
};

// `first` is the column after the keys. With departments it is 3, so the closing figures (k = 3)
// start at column 3 + 9 = 12.
Sums ReadSums(const DbRecordset& rs, int first) {
  Sums s;
  for (int k = 0; k < kKinds; ++k) {
    const int at = first + k * 3;
    s.qty[k] = rs.Fields(at).toDouble();
    s.fc[k] = Money::FromDb(rs.Fields(at + 1));
    s.amt[k] = Money::FromDb(rs.Fields(at + 2));
  }
  return s;
}

}  // namespace

XmTjTable LoadXmTjTable(LedgerEnv& env, const XmTjCond& c,
                        const std::function<void(const QString&)>& progress) {
  const auto say = [&](const QString& text) {
    if (progress) progress(text);
  };
  // A refused condition is thrown as a DbError, so the caller gets it the same way as a failed
  // read.
  if (const QString refusal = CheckXmTjCond(c); !refusal.isEmpty()) throw DbError(-1, refusal);
  DbConnection& conn = env.Conn();
  XmClassInfo info;
  if (!env.GetXmClass(c.itemClass, info))
    throw DbError(-1, QStringLiteral("找不到项目大类：%1").arg(c.itemClass));
  if (!conn.TableExists(info.ItemTable))
    throw DbError(-1, QStringLiteral("项目大类%1没有项目档案").arg(info.ClassCode));

  XmTjTable t;
  t.cond = c;
  for (const QString& code : c.accounts)
    t.accounts.push_back({code.trimmed(), env.GetKmName(code.trimmed())});
  t.fields = XmZz::LoadListFields(conn, info.ClassCode);
  t.nameCaption =
      conn.Scalar(QStringLiteral("SELECT ctext FROM fitemstructure WHERE citem_class = ? AND imode = 2"),
                  {info.ClassCode})
          .toString()
          .trimmed();
  // A class whose structure names no name field still shows its projects' names.
  if (t.nameCaption.isEmpty()) t.nameCaption = QStringLiteral("项目名称");
  const XmZz::ListValues lists(conn, info.ClassCode, t.fields);

  // The same predicate picks the end accounts here and limits the balances inside Statement, so
  // the rows read and the leaves looked up stay in step.
  const CodeRules::SqlPredicate leafWhere = LeafPredicate(DialectOf(conn), c);
  const std::map<QString, Leaf> leaves = Leaves(conn, c, leafWhere);
  Builder builder(env, c, info, lists);

  // Without end accounts the read is skipped, and the table still comes back with its four total
  // rows, all zero.
  if (!leaves.empty()) {
    say(QStringLiteral("正在计算项目统计表，请稍候..."));
    const CodeRules::SqlPredicate read = Statement(conn, c, info, leafWhere);
    const int first = c.bmXm ? 3 : 2;
    auto rs = conn.OpenRecordset(read.text, dbOpenForwardOnly, read.params);
    QString project, dept;
    Block block = builder.NewBlock();
    bool any = false;
    for (; !rs->Eof(); rs->MoveNext()) {
      const QString p = rs->Fields(0).toString().trimmed();
      const QString d = c.bmXm ? rs->Fields(1).toString().trimmed() : QString();
      // A changed project or department closes the key before it. `any` keeps the first row from
      // closing a key that was never begun.
      if (any && (p != project || d != dept)) {
        builder.AddKey(project, dept, block);
        block = builder.NewBlock();
      }
      project = p;
      dept = d;
      any = true;
      // The account is the last key column, just before the sums: column 2 with departments, 1
      // without.
      const auto leaf = leaves.find(rs->Fields(first - 1).toString().trimmed());
      if (leaf != leaves.end()) Pivot(leaf->second, ReadSums(*rs, first), block);
    }
    // No further row follows to close the last key, so it is added here; an empty read adds
    // nothing.
    if (any) builder.AddKey(project, dept, block);
  }
  say(QStringLiteral("正在计算合计数......"));
  t.rows = builder.Finish();
  return t;
}

// Builds the statement LoadXmTjTable would read, without opening it. The condition does not pass
// through CheckXmTjCond here.
CodeRules::SqlPredicate XmTjStatement(LedgerEnv& env, const XmTjCond& c) {
  XmClassInfo info;
  if (!env.GetXmClass(c.itemClass, info))
    throw DbError(-1, QStringLiteral("找不到项目大类：%1").arg(c.itemClass));
  return Statement(env.Conn(), c, info, LeafPredicate(DialectOf(env.Conn()), c));
}

// The pointers lead into t.rows, so the table must outlive the result and its rows must not change
// meanwhile. A mode of 0 takes every kind, otherwise it is the value of the one kind to show.
// Total rows are subject to the kind alone.
std::vector<const XmTjRow*> XmTjShown(const XmTjTable& t, int filtMode) {
  std::vector<const XmTjRow*> out;
  for (const XmTjRow& r : t.rows) {
    if (filtMode != 0 && static_cast<int>(r.kind) != filtMode) continue;
    if (r.type == XmTjRow::Type::Project && !t.cond.dispXm) continue;
    if (r.type == XmTjRow::Type::Subtotal && (r.grade < t.cond.gradeStart || r.grade > t.cond.gradeEnd))
      continue;
    out.push_back(&r);
  }
  return out;
}

// With one kind filtered, the row that carries the name may not be shown: mode 2 leaves only debit
// rows, whose hideName is empty. `filtered` therefore takes the full texts instead of those
// blanked after the first row.
QStringList XmTjRowTexts(const XmTjTable& t, const XmTjRow& r, bool filtered, int quanDecimals) {
  QStringList out;
  out << (filtered ? r.dispName : r.hideName);
  if (t.cond.bmXm) out << (filtered ? r.bmName : r.bmNameHide);
  const QStringList& lists = filtered ? r.lists : r.listsHide;
  for (size_t k = 0; k < t.fields.size(); ++k) out << lists.value(static_cast<int>(k));
  out << XmTjKindText(r.kind);
  Money hj = r.hj;
  QString side;
  // Only balances have a side. A total of -500 becomes 贷 with 500, and zero becomes 平; movements
  // keep their sign and leave the side empty.
  if (r.kind == XmTjKind::Opening || r.kind == XmTjKind::Closing) {
    side = hj > Money() ? QStringLiteral("借") : (hj < Money() ? QStringLiteral("贷") : QStringLiteral("平"));
    if (hj < Money()) hj = -hj;
  }
  out << side << dept::AmountText(hj);
  // The accounts' figures are passed on with their sign and without a side, as Pivot has already
  // turned balances to each end account's own direction.
  for (size_t j = 0; j < r.amt.size(); ++j)
    out << dept::QuantityText(r.qty[j], quanDecimals) << dept::AmountText(r.fc[j])
        << dept::AmountText(r.amt[j]);
  return out;
}

}  // namespace project
