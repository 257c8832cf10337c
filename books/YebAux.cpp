// Balances of auxiliary items; see YebAux.h.
#include "books/YebAux.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <map>
#include <memory>

#include "bookframe/PubMod1Prn.h"
#include "bookframe/YujMod.h"
#include "books/BookRow.h"
#include "outside/CodeRules.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"

namespace basGrwl {

namespace {

// Builds and runs the grouped statements for balances by auxiliary item, and lays the rows out as
// grid cells. QueryOf turns a YebQuery into keys and conditions; Prepare checks them and collects
// joins, conditions and the twins rule; Statement assembles the SQL and Read merges its rows into
// a map by key codes. LoadYeb then filters the map in key order and lets Grouper add the
// subtotals. The SQL pieces share fixed aliases (a for the source rows, code for the accounts, p,
// cu, ve and it for archives), and bound values must be appended in the order of their question
// marks.
const QString kPersonJoin = QStringLiteral("LEFT JOIN Person p ON p.cPersonCode = a.cperson_id");
// The department on the row comes first; the person's own department stands in only when the row
// has none.
const QString kPersonDept = QStringLiteral("COALESCE(a.cdept_id, p.cDepCode)");
const QString kCustomerJoin = QStringLiteral("LEFT JOIN Customer cu ON cu.cCusCode = a.ccus_id");
const QString kVendorJoin = QStringLiteral("LEFT JOIN Vendor ve ON ve.cVenCode = a.csup_id");

// The partner's archive columns a condition may name, and the join that
// brings each.
struct PartnerColumn {
  const char* name;
  const char* expr;
  const QString* join;
};
// The joins are held by pointer to the shared constants, so that Prepare can tell by equal text
// whether a key has already brought the same join.
const PartnerColumn kPartnerColumns[] = {
    {"cusclass", "cu.cCCCode", &kCustomerJoin},
    {"cusdistrict", "cu.cDCCode", &kCustomerJoin},
    {"venclass", "ve.cVCCode", &kVendorJoin},
    {"vendistrict", "ve.cDCCode", &kVendorJoin},
};

// Statement text and its bound values, appended in the order of their "?".
struct Sql {
  QString text;
  QVariantList params;
  // Text and values go in together, which keeps the values in step with the question marks.
  // Returns itself so that calls can be chained.
  Sql& Add(const QString& t, const QVariantList& p = {}) {
    text += t;
    params += p;
    return *this;
  }
};

// The row columns a condition may name, and what they read.
QString ColumnOf(const QString& column) {
  // Column names become part of the statement text and cannot be bound, so only names known here
  // get through; others throw a DbError.
  static const QStringList kColumns{QStringLiteral("ccode"),      QStringLiteral("cdept_id"),
                                    QStringLiteral("cperson_id"), QStringLiteral("ccus_id"),
                                    QStringLiteral("csup_id"),    QStringLiteral("citem_class"),
                                    QStringLiteral("citem_id")};
  if (column == QStringLiteral("persondept")) return kPersonDept;
  // Reads the alias it, which the joins of the project keys bring; the condition by itself adds no
  // such join.
  if (column == QStringLiteral("itemcategory")) return QStringLiteral("it.citemccode");
  for (const PartnerColumn& c : kPartnerColumns)
    if (column == QLatin1String(c.name)) return QLatin1String(c.expr);
  // The salesman is kept on the lines only.
  if (column == QStringLiteral("cname")) return QStringLiteral("a.cname");
  if (!kColumns.contains(column)) throw DbError(-1, QStringLiteral("辅助余额的条件列不正确：%1").arg(column));
  return QStringLiteral("a.") + column;
}

// Turns one condition into SQL with its values bound. The dialect matters only for the list of
// codes.
CodeRules::SqlPredicate PredicateOf(DbDialect d, const AuxWhere& w) {
  const QString col = ColumnOf(w.column);
  switch (w.op) {
    case AuxWhere::Op::Equals:
      return {col + QStringLiteral(" = ?"), {w.value}};
    case AuxWhere::Op::CodeAndSubs:
      return CodeRules::CodeAndSubs(col, w.value);
    case AuxWhere::Op::IsNull:
      return {col + QStringLiteral(" IS NULL"), {}};
    case AuxWhere::Op::NotNull:
      return {col + QStringLiteral(" IS NOT NULL"), {}};
    case AuxWhere::Op::From:
      return {col + QStringLiteral(" >= ?"), {w.value}};
    case AuxWhere::Op::UpToWithSubs:
      return CodeRules::UpToWithSubs(col, w.value);
    case AuxWhere::Op::In:
      return CodeRules::CodeIn(d, col, w.values);
  }
  return {};
}

// Which foreign amounts and quantities count: on rows that are each a book
// of their own account, every kept one; under one book account, those in its
// currency and unit.
// Where each group holds one account (the account is a key), the rule is
// the same on all its rows: it is asked once of the group's sum instead of
// on every row.
struct TwinRule {
  // With own set, a row is judged by its own account; otherwise by the currency and unit below,
  // taken from the one account asked for.
  bool own = true;
  // Set when the account is among the keys. Of then leaves the row value as it is and OfSum
  // applies the rule, so the two must be used together.
  bool perGroup = false;
  QString currency, unit;
  static QString Column(bool foreign) {
    return foreign ? QStringLiteral("code.cexch_name") : QStringLiteral("code.cmeasure");
  }
  // Gives the value to sum for one row. TwinSql may append bound values to params, so the caller
  // must add the text and params at the same place.
  QString Of(bool foreign, const QString& e, QVariantList& params) const {
    if (own) return perGroup ? e : CodeRules::KeptTwinSql(Column(foreign), e);
    return CodeRules::TwinSql(Column(foreign), foreign ? currency : unit, e, params);
  }
  QString OfSum(bool foreign, const QString& sum) const {
    if (!own || !perGroup) return sum;
    // The account's column is not in the GROUP BY, so it needs an aggregate; with one account in
    // the group, MAX returns that account's value.
    return CodeRules::KeptTwinSql(QStringLiteral("MAX(") + Column(foreign) + QLatin1Char(')'), sum);
  }
};

// The eighteen figures, six per measure: from the balance rows, or from
// voucher lines (the year's sums then leave out the opening detail lines of
// period 0).
void AddFigures(Sql& sql, bool posted, int m1, int m2, const TwinRule& twins, bool fromPeriod0) {
  // Each measure lists its columns as opening, debit, credit, closing. The opening and closing
  // columns are used only when reading balance rows; lines work from debit and credit.
  static const char* const kCols[3][4] = {
      {"mb", "md", "mc", "me"}, {"mb_f", "md_f", "mc_f", "me_f"}, {"nb_s", "nd_s", "nc_s", "ne_s"}};
  bool first = true;
  for (int measure = 0; measure < 3; ++measure) {
    const auto col = [&](int i) { return QStringLiteral("a.") + QLatin1String(kCols[measure][i]); };
    const auto value = [&](const QString& e, QVariantList& params) {
      return measure == 0 ? e : twins.Of(measure == 1, e, params);
    };
    // A null on one side would make the whole difference null, so each side counts as 0 before
    // subtracting.
    const QString d = QStringLiteral("COALESCE(%1, 0)").arg(col(1));
    const QString c = QStringLiteral("COALESCE(%1, 0)").arg(col(2));
    const QString net = d + QStringLiteral(" - ") + c;
    // A sum skips the rows without the figure; a group without any reads
    // as nothing, as a sum of zeros would.
    const QString debits = col(1), credits = col(2);
    // From the first month read on, every row read counts.
    const QString fromM1 = m1 <= (fromPeriod0 ? 0 : 1) ? QString() : QStringLiteral(">= ?");
    // One figure: "SUM(" + [CASE WHEN cond THEN] value [ELSE 0 END] + ")".
    // A figure the twins rule leaves out on every row is a plain 0: no sum
    // is made of it.
    const auto figure = [&](const QString& cond, const QVariant& month, const QString& e) {
      // The comma is written before the plain 0 shortcut as well, so that every statement has
      // eighteen figures in fixed places for Read.
      if (!first) sql.Add(QStringLiteral(", "));
      first = false;
      QVariantList p;
      const QString v = value(e, p);
      if (v == QLatin1String("0")) {
        sql.Add(QStringLiteral("0"));
        return;
      }
      Sql sum;
      // The month is bound before the values of p because its question mark stands first, in the
      // CASE condition.
      sum.Add(QStringLiteral("SUM("));
      if (!cond.isEmpty())
        sum.Add(QStringLiteral("CASE WHEN a.iperiod ") + cond + QStringLiteral(" THEN "), {month});
      sum.Add(v, p);
      sum.Add(cond.isEmpty() ? QStringLiteral(")") : QStringLiteral(" ELSE 0 END)"));
      // Amounts bypass the twins rule; only foreign amounts and quantities pass through it.
      sql.Add(measure == 0 ? sum.text : twins.OfSum(measure == 1, sum.text), sum.params);
    };
    // Balance rows hold the opening of each month, so the row of m1 is read with its sign. Lines
    // have no such figure, so the net of all earlier lines is summed: with m1 = 4 and period 0
    // read, periods 0 to 3 make the opening.
    if (posted)
      figure(QStringLiteral("= ?"), m1, CodeRules::SignedSql(QStringLiteral("a.cbegind_c"), col(0)));
    else
      figure(QStringLiteral("< ?"), m1, net);
    // Only the lower month is tested here, since the WHERE clause already ends at m2. For months 3
    // to 5 the sum takes rows with a.iperiod >= 3; for m1 = 1 on balance rows no test is needed.
    figure(fromM1, m1, debits);
    figure(fromM1, m1, credits);
    // The year's sums run from period 1 to m2. The test is written only when period 0 is read too,
    // to keep the opening lines out.
    figure(fromPeriod0 ? QStringLiteral(">= ?") : QString(), 1, debits);
    figure(fromPeriod0 ? QStringLiteral(">= ?") : QString(), 1, credits);
    // The closing comes from the balance row of m2 with its sign. From lines it is the net of
    // everything read, without a month test, because the WHERE clause stops at m2.
    if (posted)
      figure(QStringLiteral("= ?"), m2, CodeRules::SignedSql(QStringLiteral("a.cendd_c"), col(3)));
    else
      figure({}, {}, net);
  }
}

template <typename T>
void Add(Six<T>& into, const Six<T>& from) {
  into.opening += from.opening, into.debit += from.debit, into.credit += from.credit;
  into.sumDebit += from.sumDebit, into.sumCredit += from.sumCredit, into.closing += from.closing;
}

// Adds figures only and leaves keys, label, kind and level of the target alone. With amountsOnly
// its foreign amounts and quantities stay as they were.
void AddRow(AuxBalanceRow& into, const AuxBalanceRow& from, bool amountsOnly) {
  Add(into.amount, from.amount);
  if (amountsOnly) return;
  Add(into.foreign, from.foreign);
  Add(into.quantity, from.quantity);
}

// Compares exactly, with no tolerance for quantities; a tiny remainder counts as not zero.
template <typename T>
bool IsZero(const Six<T>& s) {
  return s.opening == T{} && s.debit == T{} && s.credit == T{} && s.sumDebit == T{} && s.sumCredit == T{} &&
         s.closing == T{};
}

// Compares key by key, case sensitive, and puts the shorter list first when one begins the other.
// Read uses the same order to append at the end of the map, so both must stay one rule.
struct CodesLess {
  bool operator()(const QStringList& a, const QStringList& b) const {
    for (int i = 0; i < a.size() && i < b.size(); ++i)
      if (const int c = QString::compare(a[i], b[i]); c != 0) return c < 0;
    return a.size() < b.size();
  }
};
using Rows = std::map<QStringList, AuxBalanceRow, CodesLess>;

// The cells of a key set: each key's code and names.
int CellsOf(const AuxKeySet& set) {
  // Counts one cell for the code plus one for each name: person department and person give 4, the
  // account with its two names gives 3. Read finds the first figure column by this count.
  int n = 0;
  for (const AuxKey& k : set.keys) n += 1 + static_cast<int>(k.names.size());
  return n;
}

// Reads one grouped statement into rows by key codes.
void Read(DbConnection& conn, const Sql& sql, const AuxKeySet& set, Rows& rows) {
  // The result columns are these key cells followed by the eighteen figures, in the order
  // Statement selects them.
  const int cells = CellsOf(set);
  // A code or name recurs on many rows (a department on each of its
  // projects): each row shares the one text instead of holding its own.
  QSet<QString> texts;
  // QString shares its data between copies, so returning the stored text lets equal cells hold one
  // buffer. The set lives only for this read, but the rows keep their shares.
  auto shared = [&texts](QString s) {
    if (const auto it = texts.constFind(s); it != texts.cend()) return *it;
    texts.insert(s);
    return s;
  };
  auto rs = conn.OpenRecordset(sql.text, dbOpenForwardOnly, sql.params);
  for (; !rs->Eof(); rs->MoveNext()) {
    AuxBalanceRow r;
    QStringList codes;
    r.keys.reserve(cells);
    int i = 0;
    for (const AuxKey& k : set.keys) {
      // The bound is inclusive because the code comes before the names: a key with one name reads
      // two columns.
      for (int n = 0; n <= k.names.size(); ++n) r.keys << shared(rs->Text(i++));
      // Steps back over the names to the code just read. For a second key with one name, i is 4
      // after reading, and 4 - 1 - 1 = 2 is its code cell.
      codes << r.keys[i - 1 - static_cast<int>(k.names.size())];
    }
    // Each value read as its type, without a variant made for it.
    auto m = [&](int f) { return rs->Amount(cells + f); };
    // Figures 0 to 5 are amounts, 6 to 11 foreign amounts and 12 to 17 quantities, the order of
    // the measures in AddFigures.
    r.amount = {m(0), m(1), m(2), m(3), m(4), m(5)};
    r.foreign = {m(6), m(7), m(8), m(9), m(10), m(11)};
    auto q = [&](int f) { return rs->Dbl(cells + f); };
    r.quantity = {q(12), q(13), q(14), q(15), q(16), q(17)};
    // The grouped read mostly comes in key order: a row after the last one
    // goes to the end without a search.
    if (rows.empty() || CodesLess()(std::prev(rows.end())->first, codes)) {
      rows.emplace_hint(rows.end(), std::move(codes), std::move(r));
      continue;
    }
    // Reached when the codes are equal to or less than the last row's, as when the unposted
    // statement is read into a map already filled by the posted one.
    auto it = rows.find(codes);
    if (it == rows.end()) {
      rows.emplace(std::move(codes), std::move(r));
    } else {
      // Only empty cells are filled, so names from the first statement are kept when the second
      // has them too.
      for (int c = 0; c < r.keys.size(); ++c)
        if (it->second.keys[c].isEmpty()) it->second.keys[c] = r.keys[c];
      AddRow(it->second, r, false);
    }
  }
}

// The grouped statement of one source: the key columns, the figures, the
// joins, the conditions.
Sql Statement(const AuxQuery& q, bool posted, const TwinRule& twins, const QStringList& joins,
              const Sql& where) {
  Sql sql;
  QStringList select, group;
  for (const AuxKey& k : q.keySet.keys) {
    select << k.code;
    // Names are not grouped; MAX picks one text per code, so a group stays one row even where the
    // name is missing on some of its rows.
    for (const QString& n : k.names) select << QStringLiteral("MAX(") + n + QLatin1Char(')');
    group << k.code;
  }
  sql.Add(QStringLiteral("SELECT ") + select.join(QStringLiteral(", ")) + QStringLiteral(", "));
  bool linesOnly = false;
  for (const AuxKey& k : q.keySet.keys) linesOnly = linesOnly || k.linesOnly;
  // The balance table serves only posted figures without a linesOnly key. One such key among
  // several moves the whole statement to the voucher lines.
  const bool balances = posted && !linesOnly;
  // The first flag says where the figures come from, not whether the rows are posted: posted lines
  // pass false here and are summed as lines.
  AddFigures(sql, balances, q.startMonth, q.endMonth, twins, posted && linesOnly);
  sql.Add(QStringLiteral(" FROM ") +
          (balances ? QStringLiteral("GL_accass") : QStringLiteral("GL_accvouch")) +
          QStringLiteral(" a JOIN code ON code.ccode = a.ccode"));
  // The order of the joins matters, since a later one may read an alias that an earlier one
  // brings.
  for (const QString& j : joins) sql.Add(QLatin1Char(' ') + j);
  // Posted lines standing for the balances begin with the opening detail
  // lines of period 0.
  sql.Add(QStringLiteral(" WHERE a.iperiod >= ? AND a.iperiod <= ?"),
          {posted && linesOnly ? 0 : 1, q.endMonth});
  sql.Add(where.text, where.params);
  // Picks the lines that are not in the posted figures, so that the two reads can be added
  // together in LoadYeb without counting a line twice.
  if (!posted) sql.Add(QStringLiteral(" AND a.cbook IS NULL AND (a.iflag IS NULL OR a.iflag = 2)"));
  if (posted && linesOnly) sql.Add(QStringLiteral(" AND a.ibook = 1 AND (a.iflag IS NULL OR a.iflag = 2)"));
  // Groups by the key codes in key order. No ORDER BY is needed, as the map in LoadYeb sorts the
  // rows.
  sql.Add(QStringLiteral(" GROUP BY ") + group.join(QStringLiteral(", ")));
  return sql;
}

// Subtotals over the first one or two keys while the rows pass in key order.
class Grouper {
 public:
  // Keeps references to the key set and the output, so both must outlive it. The state arrays hold
  // two levels, which limits subtotalLevels to 2; fewer keys than levels lower the count further.
  Grouper(const AuxKeySet& set, std::vector<AuxBalanceRow>& out)
      : set_(set), out_(out), levels_(std::min<int>(set.subtotalLevels, static_cast<int>(set.keys.size()))) {
    cells_ = CellsOf(set);
  }

  void Row(const QStringList& codes, AuxBalanceRow&& r) {
    // Closes from the inner level outwards, so that the subtotal of the second key stands before
    // that of the first. Going from (01, A) to (02, A) closes both, because the second level
    // compares both codes.
    for (int l = levels_; l >= 1; --l)
      if (open_[l - 1] && codes.mid(0, l) != group_[l - 1]) Close(l);
    for (int l = 1; l <= levels_; ++l) {
      Group& g = groups_[l - 1];
      if (!open_[l - 1]) {
        open_[l - 1] = true;
        group_[l - 1] = codes.mid(0, l);
        // Starts from a new row on each opening, since Close leaves the old sums in place.
        g = AuxBalanceRow();
        g.kind = AuxRowKind::Subtotal;
        g.level = l;
        g.label = set_.subtotalTexts[static_cast<size_t>(l - 1)];
        // All key cells exist but only those of the first l keys are filled. With two keys of two
        // cells each, a level 1 subtotal fills cells 0 and 1 and leaves 2 and 3 empty.
        g.keys = QStringList(cells_, QString());
        int cell = 0;
        for (int k = 0; k < l; ++k)
          for (int n = 0; n <= set_.keys[static_cast<size_t>(k)].names.size(); ++n, ++cell)
            g.keys[cell] = r.keys[cell];
      }
      // Every level adds the row itself, not the subtotal below it, so the levels do not depend on
      // each other's closing.
      AddRow(g, r, set_.amountsOnlyTotals);
    }
    // The row is moved only after all groups have read it. With showLines off it still counts in
    // the subtotals, which are then the only rows given out.
    if (set_.showLines) out_.push_back(std::move(r));
  }

  void Finish() {
    // The last groups have no following row to close them, so this must be called once after the
    // last Row, before a total is appended.
    for (int l = levels_; l >= 1; --l)
      if (open_[l - 1]) Close(l);
  }

 private:
  using Group = AuxBalanceRow;
  void Close(int l) {
    open_[l - 1] = false;
    out_.push_back(groups_[l - 1]);
  }
  const AuxKeySet& set_;
  std::vector<AuxBalanceRow>& out_;
  int levels_ = 0;
  int cells_ = 0;
  std::array<bool, 2> open_{false, false};
  std::array<QStringList, 2> group_;
  std::array<Group, 2> groups_;
};

}  // namespace

AuxKey AuxKey::Department() {
  return {QStringLiteral("a.cdept_id"),
          {QStringLiteral("d.cDepName")},
          {QStringLiteral("LEFT JOIN Department d ON d.cDepCode = a.cdept_id")}};
}

// The person join must stay ahead of the department join, whose condition reads the person's
// department through the alias p.
AuxKey AuxKey::PersonDepartment() {
  return {kPersonDept,
          {QStringLiteral("pd.cDepName")},
          {kPersonJoin, QStringLiteral("LEFT JOIN Department pd ON pd.cDepCode = ") + kPersonDept}};
}

AuxKey AuxKey::Person() {
  return {QStringLiteral("a.cperson_id"), {QStringLiteral("p.cPersonName")}, {kPersonJoin}};
}

AuxKey AuxKey::Customer() {
  return {QStringLiteral("a.ccus_id"), {QStringLiteral("cu.cCusAbbName")}, {kCustomerJoin}};
}

AuxKey AuxKey::Supplier() {
  return {QStringLiteral("a.csup_id"), {QStringLiteral("ve.cVenAbbName")}, {kVendorJoin}};
}

namespace {

// A statistic item of the partner: its archive's column `attribute` (on the
// partner joined as `partner`), named from `table` aliased `alias`, whose
// code column is `code` and name column `name`.
AuxKey PartnerAttribute(const QString& partnerJoin, const QString& partner, const char* rowColumn,
                        const char* attribute, const char* table, const char* alias, const char* code,
                        const char* name) {
  // The same expression is the key's code and the right side of its join, so the name belongs to
  // the code that is grouped.
  const QString expr = partner + QLatin1Char('.') + QLatin1String(attribute);
  AuxKey k{expr,
           {QLatin1String(alias) + QLatin1Char('.') + QLatin1String(name)},
           {partnerJoin, QStringLiteral("LEFT JOIN %1 %2 ON %2.%3 = %4")
                             .arg(QLatin1String(table), QLatin1String(alias), QLatin1String(code), expr)}};
  // Naming the table makes Prepare check that it exists before a statement is built on it.
  k.table = QLatin1String(table);
  // A row without a partner has no class or district either; saying so lets
  // the read go through the index of the rows that carry a partner.
  k.where.push_back({QLatin1String(rowColumn), AuxWhere::Op::NotNull, {}});
  return k;
}

}  // namespace

// The salesman is a person code too, so the archive is joined under its own alias sm, which lets
// this key stand beside the Person key.
AuxKey AuxKey::Salesman() {
  AuxKey k{QStringLiteral("a.cname"),
           {QStringLiteral("sm.cPersonName")},
           {QStringLiteral("LEFT JOIN Person sm ON sm.cPersonCode = a.cname")}};
  // Makes Statement sum voucher lines even for posted figures, because a.cname is not on the
  // balance rows.
  k.linesOnly = true;
  return k;
}

AuxKey AuxKey::CustomerClass() {
  return PartnerAttribute(kCustomerJoin, QStringLiteral("cu"), "ccus_id", "cCCCode", "CustomerClass", "cc",
                          "cCCCode", "cCCName");
}

AuxKey AuxKey::SupplierClass() {
  return PartnerAttribute(kVendorJoin, QStringLiteral("ve"), "csup_id", "cVCCode", "VendorClass", "vc",
                          "cVCCode", "cVCName");
}

// Reads the same district table as SupplierDistrict but under another alias, so both keys fit into
// one statement.
AuxKey AuxKey::CustomerDistrict() {
  return PartnerAttribute(kCustomerJoin, QStringLiteral("cu"), "ccus_id", "cDCCode", "DistrictClass", "cdc",
                          "cDCCode", "cDCName");
}

AuxKey AuxKey::SupplierDistrict() {
  return PartnerAttribute(kVendorJoin, QStringLiteral("ve"), "csup_id", "cDCCode", "DistrictClass", "vdc",
                          "cDCCode", "cDCName");
}

// Needs no join of its own, since Statement joins code in any case. Prepare recognises this key by
// the text a.ccode and then applies the twins rule per group.
AuxKey AuxKey::Account() {
  return {
      QStringLiteral("a.ccode"), {QStringLiteral("code.ccode_name"), QStringLiteral("code.ccode_engl")}, {}};
}

AuxKey AuxKey::ProjectItem(const QString& itemClass) {
  // The class names a table: letters and digits only, checked again against
  // the schema when the statement is made.
  static const QRegularExpression kPlain(QStringLiteral("^[0-9A-Za-z]{1,20}$"));
  // The class goes into a table name, which cannot be bound, so a code with other characters is
  // refused before any text is made from it.
  if (!kPlain.match(itemClass).hasMatch())
    throw DbError(-1, QStringLiteral("项目大类编码不正确：%1").arg(itemClass));
  // The inventory class "ch" keeps its items in the inventory archive.
  if (itemClass.compare(QLatin1String("ch"), Qt::CaseInsensitive) == 0) {
    AuxKey k{QStringLiteral("a.citem_id"),
             {QStringLiteral("it.cInvName")},
             {QStringLiteral("LEFT JOIN Inventory it ON it.cInvCode = a.citem_id")}};
    k.table = QStringLiteral("Inventory");
    // The join compares the item code alone; this condition keeps rows of other item classes from
    // being named by this archive.
    k.where.push_back({QStringLiteral("citem_class"), AuxWhere::Op::Equals, itemClass});
    return k;
  }
  const QString table = QStringLiteral("fitemss") + itemClass;
  AuxKey k{QStringLiteral("a.citem_id"),
           {QStringLiteral("it.citemname")},
           {QStringLiteral("LEFT JOIN %1 it ON it.citemcode = a.citem_id").arg(table)}};
  k.table = table;
  k.where.push_back({QStringLiteral("citem_class"), AuxWhere::Op::Equals, itemClass});
  return k;
}

// Takes the join, table check and class condition from ProjectItem and groups by the item's
// category instead.
AuxKey AuxKey::ProjectCategory(const QString& itemClass) {
  AuxKey k = ProjectItem(itemClass);
  k.code = QStringLiteral("it.citemccode");
  // The item names would differ within one category, so the key keeps its code cell alone.
  k.names.clear();
  return k;
}

void AddBalances(AuxBalanceRow& into, const AuxBalanceRow& from) { AddRow(into, from, false); }

namespace {

// What both statements share: the joins, the conditions, the twins rule.
// A list of codes longer than a statement should bind: a temporary table of
// the connection, dropped when the read is over.
constexpr int kBoundListMax = 500;

// Owns one temporary table for as long as a statement may read it: the constructor creates and
// fills it, the destructor drops it.
class KeyList {
 public:
  KeyList(DbConnection& conn, const QStringList& values, int index)
      : conn_(conn), name_(QStringLiteral("gl_auxkeys_%1").arg(index)) {
    // A table of the same name may remain on the connection from a drop that failed, and CREATE
    // would then fail.
    conn_.Execute(QStringLiteral("DROP TABLE IF EXISTS ") + name_);
    conn_.Execute(QStringLiteral("CREATE TEMP TABLE ") + name_ + QStringLiteral(" (code VARCHAR(60))"));
    // The rows go in as one write unless the caller's transaction holds them.
    std::optional<DbTransaction> t;
    // Opens a transaction only where none is running; otherwise the caller's commit or rollback
    // decides about these rows as well.
    if (!conn_.InTransaction()) t.emplace(conn_);
    // Each insert binds at most kBoundListMax values: 1200 codes go in as 500, 500 and 200.
    for (qsizetype first = 0; first < values.size(); first += kBoundListMax) {
      const QStringList part = values.mid(first, kBoundListMax);
      QVariantList params;
      for (const QString& v : part) params << v;
      QStringList rows(part.size(), QStringLiteral("(?)"));
      conn_.Execute(QStringLiteral("INSERT INTO ") + name_ + QStringLiteral(" (code) VALUES ") +
                        rows.join(QLatin1Char(',')),
                    params);
    }
    if (t) t->Commit();
  }
  ~KeyList() {
    try {
      conn_.Execute(QStringLiteral("DROP TABLE IF EXISTS ") + name_);
    } catch (const DbError& e) {
      // A destructor may not throw; the table goes with the connection.
      qWarning("key list %s not dropped: %s", qPrintable(name_), qPrintable(e.Text()));
    }
  }
  // Two copies would own the same table, and the first one destroyed would drop it under the
  // other.
  KeyList(const KeyList&) = delete;
  KeyList& operator=(const KeyList&) = delete;
  const QString& Name() const { return name_; }

 private:
  DbConnection& conn_;
  QString name_;
};

struct Prepared {
  QStringList joins;
  Sql cond;
  TwinRule twins;
  // Holds the temporary tables named in cond, so this object has to stay alive until the
  // statements have been read.
  std::vector<std::unique_ptr<KeyList>> lists;
};

// Checks the query and gathers what the posted and the unposted statement have in common. It may
// query the database and create temporary tables, and throws a DbError on a request it cannot
// serve.
Prepared Prepare(DbConnection& conn, const AuxQuery& q) {
  const AuxKeySet& set = q.keySet;
  if (set.keys.empty()) throw DbError(-1, QStringLiteral("辅助余额没有分组项"));
  Prepared out;
  bool accountKey = false;
  // A copy, because the keys add conditions of their own to those of the query.
  std::vector<AuxWhere> where = q.where;
  for (const AuxKey& k : set.keys) {
    if (!k.table.isEmpty() && !conn.TableExists(k.table))
      throw DbError(-1, (k.table.startsWith(QLatin1String("fitemss")) ? QStringLiteral("找不到项目档案表：%1")
                                                                      : QStringLiteral("找不到档案表：%1"))
                            .arg(k.table));
    // Keys may bring the same join, as customer class and customer district both do; a second one
    // would repeat the alias.
    for (const QString& j : k.joins)
      if (!out.joins.contains(j)) out.joins << j;
    accountKey = accountKey || k.code == QStringLiteral("a.ccode");
    where.insert(where.end(), k.where.begin(), k.where.end());
  }
  // A condition can name an archive that no key joins. Its join is put in front, which is possible
  // because it reads only the alias a.
  for (const AuxWhere& w : where) {
    if (w.column == QStringLiteral("persondept") && !out.joins.contains(kPersonJoin))
      out.joins.prepend(kPersonJoin);
    for (const PartnerColumn& c : kPartnerColumns)
      if (w.column == QLatin1String(c.name) && !out.joins.contains(*c.join)) out.joins.prepend(*c.join);
  }

  if (!q.account.isEmpty()) {
    auto rs =
        conn.OpenRecordset(QStringLiteral("SELECT bend, cexch_name, cmeasure FROM code WHERE ccode = ?"),
                           dbOpenForwardOnly, {q.account});
    const bool found = !rs->Eof();
    // A null bend counts as an end account. An end account is matched by its own code, any other
    // with its sub-accounts as well.
    const bool leaf = found && (rs->Fields(0).isNull() || rs->Fields(0).toInt() != 0);
    const CodeRules::SqlPredicate p = CodeRules::CodeOrSubs(QStringLiteral("a.ccode"), q.account, leaf);
    out.cond.Add(QStringLiteral(" AND ") + p.text, p.params);
    // Without an account key the rows of sub-accounts fall together under the account asked for,
    // so its currency and unit decide which foreign amounts and quantities count.
    if (!accountKey) {
      out.twins.own = false;
      out.twins.currency = found ? rs->Fields(1).toString() : QString();
      out.twins.unit = found ? rs->Fields(2).toString() : QString();
    }
  }
  out.twins.perGroup = accountKey;
  // Rows without a value for one of the keys are left out, so they appear neither as lines nor in
  // the total.
  for (const AuxKey& k : set.keys)
    out.cond.Add(QStringLiteral(" AND ") + k.code + QStringLiteral(" IS NOT NULL"));
  for (const AuxWhere& w : where) {
    // Exactly 500 codes are still bound in the statement; from 501 on they go through a temporary
    // table.
    if (w.op == AuxWhere::Op::In && w.values.size() > kBoundListMax) {
      const QString col = ColumnOf(w.column);
      // The index is the count of lists before this one, which gives each long list of the query
      // its own table name.
      out.lists.push_back(std::make_unique<KeyList>(conn, w.values, static_cast<int>(out.lists.size())));
      out.cond.Add(QStringLiteral(" AND ") + col + QStringLiteral(" IN (SELECT code FROM ") +
                   out.lists.back()->Name() + QLatin1Char(')'));
      continue;
    }
    const CodeRules::SqlPredicate p = PredicateOf(DialectOf(conn), w);
    out.cond.Add(QStringLiteral(" AND ") + p.text, p.params);
  }
  // The flag becomes a column name in the text, so it is checked against a fixed list like the
  // condition columns.
  if (!q.accountFlag.isEmpty()) {
    static const QStringList kFlags{QStringLiteral("bperson"), QStringLiteral("bdept"),
                                    QStringLiteral("bcus"), QStringLiteral("bsup"), QStringLiteral("bitem")};
    if (!kFlags.contains(q.accountFlag))
      throw DbError(-1, QStringLiteral("辅助余额的科目属性不正确：%1").arg(q.accountFlag));
    out.cond.Add(QStringLiteral(" AND code.") + q.accountFlag + QStringLiteral(" = 1"));
  }
  return out;
}

}  // namespace

// Gives the statement for the posted figures with its values instead of running it;
// includeUnposted has no influence here.
AuxStatement PostedStatement(DbConnection& conn, const AuxQuery& q) {
  const Prepared p = Prepare(conn, q);
  const Sql sql = Statement(q, true, p.twins, p.joins, p.cond);
  return {sql.text, sql.params};
}

std::vector<AuxBalanceRow> LoadYeb(LedgerEnv& env, const AuxQuery& q) { return LoadYeb(env.Conn(), q); }

std::vector<AuxBalanceRow> LoadYeb(DbConnection& conn, const AuxQuery& q) {
  const AuxKeySet& set = q.keySet;
  // Prepared once for both reads and kept in this scope, so the temporary tables last until the
  // second read is done.
  const Prepared prepared = Prepare(conn, q);
  const QStringList& joins = prepared.joins;
  const Sql& cond = prepared.cond;
  const TwinRule& twins = prepared.twins;

  Rows rows;
  Read(conn, Statement(q, true, twins, joins, cond), set, rows);
  // The unposted lines are added to the posted rows with the same key codes; codes found only
  // among them become rows of their own.
  if (q.includeUnposted) Read(conn, Statement(q, false, twins, joins, cond), set, rows);

  std::vector<AuxBalanceRow> out;
  AuxBalanceRow total;
  total.kind = AuxRowKind::Total;
  total.label = set.totalText;
  // The total gets as many key cells as a line, so that the figures fall into the same columns;
  // its text stands in the first one.
  total.keys = QStringList(CellsOf(set), QString());
  total.keys[0] = set.totalText;
  bool anyShown = false;
  Grouper groups(set, out);
  // Each row leaves the map as it joins the output, so that the book is
  // never held twice.
  for (auto node = rows.begin(); node != rows.end(); node = rows.erase(node)) {
    const QStringList& codes = node->first;
    AuxBalanceRow& r = node->second;
    if (set.skipZeroLines && IsZero(r.amount) && IsZero(r.foreign) && IsZero(r.quantity)) continue;
    // The total is taken either here, before the filters, or after them. With closings of 100 and
    // 900 and a lower bound of 500, it is 1000 here and 900 below, while the 900 row alone is
    // shown either way.
    if (!set.totalOfShownRows) AddRow(total, r, set.amountsOnlyTotals);
    const Money closing = r.amount.closing;
    // Direction 1 keeps closings above zero and 2 those below; a zero closing drops out of both.
    if (q.direction == 1 && closing.Sign() <= 0) continue;
    if (q.direction == 2 && closing.Sign() >= 0) continue;
    // The bounds are inclusive and compare the size without the sign, so a closing of -600 passes
    // a lower bound of 500.
    if (q.lower && closing.Abs() < *q.lower) continue;
    if (q.upper && closing.Abs() > *q.upper) continue;
    if (set.totalOfShownRows) AddRow(total, r, set.amountsOnlyTotals);
    anyShown = true;
    groups.Row(codes, std::move(r));
  }
  // Must come before the total, or the last subtotals would stand below it.
  groups.Finish();
  // When the total covers shown rows only, an empty result stays empty; otherwise the total row is
  // given out even if the filters hid every line.
  if (anyShown || !set.totalOfShownRows) out.push_back(total);
  return out;
}

void SetRange(BalanceRange& into, int m1, int m2, bool include, std::optional<Money> lower,
              std::optional<Money> upper, int direction) {
  into.startMonth = m1;
  into.endMonth = m2;
  into.includeUnposted = include;
  into.lower = lower;
  into.upper = upper;
  into.direction = direction;
}

// Maps each kind of balance table to its keys, account and conditions; the filters and subtotals
// are left to LoadYeb.
AuxQuery QueryOf(LedgerEnv& env, const YebQuery& q) {
  AuxQuery a;
  // Copies the months, bounds and direction in one step through the shared base.
  static_cast<BalanceRange&>(a) = q;
  using Op = AuxWhere::Op;
  switch (q.kind) {
    case YebKind::PersonsOfAccount:
      a.keySet.keys = {AuxKey::PersonDepartment(), AuxKey::Person()};
      a.account = q.code;
      break;
    case YebKind::PersonsOfDept:
      a.keySet.keys = {AuxKey::Person()};
      a.account = q.code;
      // Uses the same department rule as the persons' table: the row's department, or the person's
      // where the row has none.
      a.where = {{QStringLiteral("persondept"), Op::Equals, q.dept}};
      break;
    case YebKind::AccountsOfPerson:
      a.keySet.keys = {AuxKey::Account()};
      // The rows are different accounts, whose currencies and units may differ, so the total adds
      // up amounts only.
      a.keySet.amountsOnlyTotals = true;
      a.where = {{QStringLiteral("persondept"), Op::Equals, q.dept},
                 {QStringLiteral("cperson_id"), Op::Equals, q.person}};
      a.accountFlag = QStringLiteral("bperson");
      break;
    case YebKind::DeptsOfAccount:
      a.keySet.keys = {AuxKey::Department()};
      a.account = q.code;
      // Rows that carry a person are left out, so this table holds what was entered on the
      // department alone.
      a.where = {{QStringLiteral("cperson_id"), Op::IsNull, {}}};
      if (!q.deptFrom.isEmpty()) a.where.push_back({QStringLiteral("cdept_id"), Op::From, q.deptFrom});
      if (!q.deptTo.isEmpty()) a.where.push_back({QStringLiteral("cdept_id"), Op::UpToWithSubs, q.deptTo});
      break;
    case YebKind::AccountsOfDept: {
      BmInfo dept;
      env.GetBmInfo(q.dept, dept);
      a.keySet.keys = {AuxKey::Account()};
      a.keySet.amountsOnlyTotals = true;
      // An end department is matched by its own code; a higher one takes in the departments below
      // it.
      a.where = {{QStringLiteral("cdept_id"), dept.IsEnd ? Op::Equals : Op::CodeAndSubs, q.dept},
                 {QStringLiteral("cperson_id"), Op::IsNull, {}}};
      a.accountFlag = QStringLiteral("bdept");
      break;
    }
  }
  return a;
}

std::vector<AuxBalanceRow> LoadYeb(LedgerEnv& env, const YebQuery& q) {
  return LoadYeb(env, QueryOf(env, q));
}

// Has to agree with the key cells QueryOf chooses for the kind, because the grid places its figure
// columns after this many.
int KeyColumns(YebKind kind) {
  switch (kind) {
    case YebKind::PersonsOfAccount:
      return 4;
    case YebKind::AccountsOfPerson:
    case YebKind::AccountsOfDept:
      return 3;
    default:
      return 2;
  }
}

std::vector<AuxColumn> InitYebGrid(YebKind kind, const QString& format, bool cumulative,
                                   const QList<qint16>* saved, int language) {
  const int f = KeyColumns(kind);
  // Twenty figure columns follow the f key columns: a direction at f, five groups of three from f
  // + 1, a second direction at f + 16 and the closing group from f + 17.
  std::vector<AuxColumn> cols(static_cast<size_t>(f + 20));
  static const char* const kKeys[][4] = {{"部门编码", "部门名称", "个人编码", "个人名称"},
                                         {"个人编码", "个人名称", "", ""},
                                         {"科目编码", "科目名称", "科目名称", ""},
                                         {"部门编码", "部门名称", "", ""},
                                         {"科目编码", "科目名称", "科目名称", ""}};
  // The key titles are found by the number of the kind, counted from 1, so the rows of kKeys must
  // keep the order of the enum.
  const int k = static_cast<int>(kind) - 1;
  const bool accountKeys = kind == YebKind::AccountsOfPerson || kind == YebKind::AccountsOfDept;
  for (int c = 0; c < f; ++c)
    cols[static_cast<size_t>(c)] = {QString::fromUtf8(kKeys[k][c]), QString::fromUtf8(kKeys[k][c]),
                                    accountKeys ? 1800 : 1000, 0};
  static const char* const kGroups[] = {"期初余额",     "本期借方发生", "本期贷方发生",
                                        "累计借方发生", "累计贷方发生", "期末余额"};
  const books::BookFormat fmt = books::BookFormatOf(format);
  const bool amountFormat = format.trimmed() == books::BookFormatText(books::BookFormat::Amount);
  for (int g = 0; g < 6; ++g) {
    // The last group shifts by one to make room for the closing direction. With f = 2 the opening
    // starts at 3, the cumulative credit at 15 and the closing at 19.
    const int first = f + 1 + 3 * g + (g == 5 ? 1 : 0);
    const QString title = QString::fromUtf8(kGroups[g]);
    cols[static_cast<size_t>(first)] = {title, QStringLiteral("数量"),
                                        zwconst::gQuanWidth > 0 ? zwconst::gQuanWidth : 1080, 1};
    cols[static_cast<size_t>(first + 1)] = {title, QStringLiteral("外币"),
                                            zwconst::gFgnCurWidth > 0 ? zwconst::gFgnCurWidth : 1260, 1};
    cols[static_cast<size_t>(first + 2)] = {title, amountFormat ? title : QStringLiteral("金额"),
                                            zwconst::gMnyWidth > 0 ? zwconst::gMnyWidth : 1260, 1};
  }
  cols[static_cast<size_t>(f)] = {QStringLiteral("方向"), QStringLiteral("方向"), 300, 2};
  cols[static_cast<size_t>(f + 16)] = {QStringLiteral("方向"), QStringLiteral("方向"), 300, 2};
  // Taken before any column is hidden, so that the cumulative columns can get their widths back
  // further down.
  const std::vector<AuxColumn> defaults = cols;
  // A saved list shorter than the grid is ignored as a whole, not applied in part.
  const bool useSaved = saved && saved->size() >= static_cast<int>(cols.size());
  // Finds the place within a group, skipping one direction column before f + 16 and two after it.
  // With f = 2, column 19 gives 19 - 2 - 2 = 15, divisible by 3, hence a quantity.
  auto isQty = [&](int c) { return c > f && c != f + 16 && (c - f - (c > f + 16 ? 2 : 1)) % 3 == 0; };
  auto isFgn = [&](int c) { return c > f && c != f + 16 && (c - f - (c > f + 16 ? 2 : 1)) % 3 == 1; };
  for (size_t c = 0; c < cols.size(); ++c) {
    const int ci = static_cast<int>(c);
    if (useSaved) {
      // Saved widths win over the format: the hiding below is skipped, and a column saved with 0
      // stays hidden unless the cumulative step restores it.
      cols[c].width = saved->at(ci);
      continue;
    }
    const bool hideQty = fmt == books::BookFormat::Amount || fmt == books::BookFormat::ForeignAmount;
    const bool hideFgn = fmt == books::BookFormat::Amount || fmt == books::BookFormat::QuantityAmount;
    if ((isQty(ci) && hideQty) || (isFgn(ci) && hideFgn)) cols[c].width = 0;
  }
  // The account has two name columns, of which one is shown: language 1 keeps the first, any other
  // value the second.
  if (!useSaved && accountKeys) cols[language == 1 ? 2 : 1].width = 0;
  // The year's columns follow the cumulative choice.
  bool anyShown = false;
  // Columns f + 10 to f + 15 are the cumulative debit and credit groups.
  for (int c = f + 10; c <= f + 15; ++c) anyShown = anyShown || cols[static_cast<size_t>(c)].width > 0;
  for (int c = f + 10; c <= f + 15; ++c) {
    AuxColumn& col = cols[static_cast<size_t>(c)];
    // Without the cumulative choice these columns are hidden even where saved widths show them.
    // With it, they return to their default widths only if all six were hidden, so widths set by
    // hand are kept.
    if (!cumulative) {
      col.width = 0;
    } else if (!anyShown) {
      const bool shows =
          !((isQty(c) && !books::ShowsQuantity(fmt)) || (isFgn(c) && !books::ShowsForeign(fmt)));
      col.width = shows ? defaults[static_cast<size_t>(c)].width : 0;
    }
  }
  return cols;
}

QStringList AuxCells(const AuxBalanceRow& row, YebKind kind, int quanDecimals) {
  // Rows with fewer key cells than the grid are padded, so that the first figure always lands in
  // the direction column.
  QStringList out = row.keys;
  while (out.size() < KeyColumns(kind)) out << QString();
  return out + AuxFigureCells(row, quanDecimals);
}

// Gives twenty cells in the column order of InitYebGrid: direction and three figures for the
// opening, four groups of three, then direction and three figures for the closing.
QStringList AuxFigureCells(const AuxBalanceRow& row, int quanDecimals, bool creditSideZero) {
  QStringList out;
  auto money = [](Money m) { return YujMod::FormatMoney(m); };
  auto qty = [&](double v) { return YujMod::FormatQuan(v, quanDecimals); };
  auto dir = [](Money m) {
    return m.Sign() > 0 ? QStringLiteral("借") : (m.Sign() < 0 ? QStringLiteral("贷") : QStringLiteral("平"));
  };
  // A balance shows on its side: the twins follow the amount's sign.
  auto side = [&](Money amount, Money fgn, double q, bool zeroOnCredit, QStringList& cells) {
    // The sign of the amount turns all three figures: amount -200 with quantity -5 shows 200 and
    // 5, but with quantity 3 it shows -3. With zeroOnCredit a zero amount counts as credit, so a
    // quantity of 4 shows as -4.
    const int s = amount.Sign() < 0 || (zeroOnCredit && amount.Sign() == 0) ? -1 : 1;
    cells << qty(s * q) << money(fgn * s) << money(amount * s);
  };
  out << dir(row.amount.opening);
  side(row.amount.opening, row.foreign.opening, row.quantity.opening, false, out);
  out << qty(row.quantity.debit) << money(row.foreign.debit) << money(row.amount.debit);
  out << qty(row.quantity.credit) << money(row.foreign.credit) << money(row.amount.credit);
  out << qty(row.quantity.sumDebit) << money(row.foreign.sumDebit) << money(row.amount.sumDebit);
  out << qty(row.quantity.sumCredit) << money(row.foreign.sumCredit) << money(row.amount.sumCredit);
  out << dir(row.amount.closing);
  // Only the closing can put a zero amount on the credit side; its direction cell still reads 平.
  side(row.amount.closing, row.foreign.closing, row.quantity.closing, creditSideZero, out);
  return out;
}

}  // namespace basGrwl
