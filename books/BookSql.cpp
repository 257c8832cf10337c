// Statements of a book run; see BookSql.h.
#include "books/BookSql.h"

#include <algorithm>

#include "outside/CodeRules.h"
#include "outside/DbConnection.h"
#include "outside/DbLike.h"
#include "outside/DbRecordset.h"

namespace books {

QString AuxColumnOf(AuxItem item) {
  switch (item) {
    case AuxItem::Dept: return QStringLiteral("cdept_id");
    case AuxItem::Person: return QStringLiteral("cperson_id");
    case AuxItem::Customer: return QStringLiteral("ccus_id");
    case AuxItem::Supplier: return QStringLiteral("csup_id");
    case AuxItem::ItemClass: return QStringLiteral("citem_class");
    case AuxItem::Item: return QStringLiteral("citem_id");
    case AuxItem::Salesman: return QStringLiteral("cname");
    case AuxItem::PartnerClass:
    case AuxItem::District:
      break;
  }
  return {};
}

}  // namespace books

namespace books::sql {

namespace {

// Whether `prefixes` are asked as the chart's codes under them, one bound
// list: where the run names its engine and they are more than a statement
// lists one by one.
bool PrefixesAsList(const QStringList& prefixes, std::optional<DbDialect> d) {
  return d && prefixes.size() > DbKeyList::kListedKeys;
}

// The chart's codes under `prefixes`, as one bound list where
// PrefixesAsList; false (nothing added) otherwise.
bool AddPrefixList(Where& w, const QString& col, const QStringList& prefixes, std::optional<DbDialect> d) {
  if (!PrefixesAsList(prefixes, d)) return false;
  w.Add(DbKeyList::UnderAnySql(*d, col), {DbKeyList::Value(prefixes)});
  return true;
}

// Several prefixes as one scope: the range from the lowest to the highest
// bounds the index read, the prefixes themselves choose within it (as the
// chart's codes under them where they are many).
void AddPrefixes(Where& w, const QString& col, QStringList prefixes, std::optional<DbDialect> d) {
  prefixes.sort();
  QString hi;
  for (const QString& p : std::as_const(prefixes))
    if (CodeRules::RangeEnd(p) > hi) hi = CodeRules::RangeEnd(p);
  w.Add(col + QStringLiteral(" >= ? AND ") + col + QStringLiteral(" < ?"), {prefixes.first(), hi});
  if (AddPrefixList(w, col, prefixes, d)) return;
  QStringList any;
  QVariantList values;
  for (const QString& p : std::as_const(prefixes)) {
    any << col + QStringLiteral(" >= ? AND ") + col + QStringLiteral(" < ?");
    values << p << CodeRules::RangeEnd(p);
  }
  w.Add(QLatin1Char('(') + any.join(QStringLiteral(" OR ")) + QLatin1Char(')'), values);
}

// The accounts under `prefixes` as one range less the gaps between them:
// the same lines as one range per prefix OR'ed, but a server estimates it
// as the range it is (an OR of ranges beside the bounding range is taken
// for an independent second condition, and the read for a few rows). Many
// prefixes are the chart's codes under them, as one bound list.
void AddPrefixRuns(Where& w, const QString& col, QStringList prefixes, std::optional<DbDialect> d) {
  if (AddPrefixList(w, col, prefixes, d)) return;
  prefixes.sort();
  const QString lo = prefixes.first();
  QString hi = CodeRules::RangeEnd(lo);
  QVariantList gaps;
  for (const QString& p : prefixes) {
    const QString end = CodeRules::RangeEnd(p);
    if (p > hi) gaps << hi << p;
    if (end > hi) hi = end;
  }
  w.Add(col + QStringLiteral(" >= ? AND ") + col + QStringLiteral(" < ?"), {lo, hi});
  for (int i = 0; i < gaps.size(); i += 2)
    w.Add(QStringLiteral("NOT (") + col + QStringLiteral(" >= ? AND ") + col + QStringLiteral(" < ?)"),
          {gaps[i], gaps[i + 1]});
}

}  // namespace

void AddPrefix(Where& w, const QString& col, const QString& prefix) {
  w.Add(col + QStringLiteral(" >= ? AND ") + col + QStringLiteral(" < ?"), {prefix, CodeRules::RangeEnd(prefix)});
}

QString CheckedAuxColumn(AuxItem item) {
  const QString col = AuxColumnOf(item);
  if (col.isEmpty() || item == AuxItem::Salesman)
    throw DbError(-1, QStringLiteral("账簿不能按此辅助项查询：没有该辅助项的余额"));
  return col;
}

namespace {

// A key item read from the partner's archive: the archive, its code column,
// the row's column that holds the partner and the archive's column the key
// reads. Names from this table only reach a statement, each checked against
// the account set's schema before the run.
struct ArchiveKey {
  AuxItem item;
  PartnerKind partner;
  const char* table;
  const char* code;
  const char* rowColumn;
  const char* attribute;
};
constexpr ArchiveKey kArchiveKeys[] = {
    {AuxItem::PartnerClass, PartnerKind::Customer, "Customer", "cCusCode", "ccus_id", "cCCCode"},
    {AuxItem::PartnerClass, PartnerKind::Supplier, "Vendor", "cVenCode", "csup_id", "cVCCode"},
    {AuxItem::District, PartnerKind::Customer, "Customer", "cCusCode", "ccus_id", "cDCCode"},
    {AuxItem::District, PartnerKind::Supplier, "Vendor", "cVenCode", "csup_id", "cDCCode"},
};

const ArchiveKey* ArchiveKeyOf(AuxItem item, PartnerKind partner) {
  for (const ArchiveKey& k : kArchiveKeys)
    if (k.item == item && k.partner == partner) return &k;
  return nullptr;
}

// The alias of the partner's archive joined to the row aliased `alias`.
QString ArchiveAlias(const QString& alias) { return alias + QStringLiteral("_pt"); }

QString KeyExpr(const BookCondition& cond, AuxItem item, const QString& alias) {
  if (const ArchiveKey* k = ArchiveKeyOf(item, cond.partner))
    return ArchiveAlias(alias) + QLatin1Char('.') + QLatin1String(k->attribute);
  // A bare table's column (no alias) stands alone.
  return (alias.isEmpty() ? QString() : alias + QLatin1Char('.')) + CheckedAuxColumn(item);
}

}  // namespace

QString KeyColumns(const BookCondition& cond, const QString& alias) {
  QString out;
  for (AuxItem item : cond.key) out += QStringLiteral(", ") + KeyExpr(cond, item, alias);
  return out;
}

QString KeyJoins(const BookCondition& cond, const QString& alias) {
  // Class and district of one partner share its archive's one join.
  for (AuxItem item : cond.key)
    if (const ArchiveKey* k = ArchiveKeyOf(item, cond.partner))
      return QStringLiteral(" LEFT JOIN %1 %2 ON %2.%3 = %4.%5")
          .arg(QLatin1String(k->table), ArchiveAlias(alias), QLatin1String(k->code), alias,
               QLatin1String(k->rowColumn));
  return {};
}

void CheckKey(DbConnection& conn, const BookCondition& cond) {
  for (AuxItem item : cond.key) {
    const ArchiveKey* k = ArchiveKeyOf(item, cond.partner);
    if (!k) {
      CheckedAuxColumn(item);
      continue;
    }
    for (const char* col : {k->code, k->attribute})
      if (!conn.ColumnExists(QLatin1String(k->table), QLatin1String(col)))
        throw DbError(-1, QStringLiteral("账簿不能按此辅助项查询：档案表%1没有列%2")
                              .arg(QLatin1String(k->table), QLatin1String(col)));
  }
}

void AddAuxConditions(Where& w, const LineFilter& f, const QString& alias) {
  const QString a = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
  if (!f.customer.isEmpty()) w.Add(a + QStringLiteral("ccus_id = ?"), {f.customer});
  if (!f.supplier.isEmpty()) w.Add(a + QStringLiteral("csup_id = ?"), {f.supplier});
  if (!f.dept.isEmpty()) w.Add(a + QStringLiteral("cdept_id = ?"), {f.dept});
  if (!f.deptFrom.isEmpty()) w.Add(a + QStringLiteral("cdept_id >= ?"), {f.deptFrom});
  if (!f.deptTo.isEmpty()) w.Add(a + QStringLiteral("cdept_id < ?"), {CodeRules::RangeEnd(f.deptTo)});
  if (!f.person.isEmpty()) w.Add(a + QStringLiteral("cperson_id = ?"), {f.person});
  if (!f.itemClass.isEmpty()) {
    w.Add(a + QStringLiteral("citem_class = ?"), {f.itemClass});
    if (!f.item.isEmpty()) w.Add(a + QStringLiteral("citem_id = ?"), {f.item});
  }
  for (const AuxPresence& p : f.presence)
    w.Add(p.present ? a + CheckedAuxColumn(p.item) + QStringLiteral(" IS NOT NULL")
                    : CodeRules::AbsentSql(a + CheckedAuxColumn(p.item)));
}

void AddLineFilterTo(Where& w, const LineFilter& f, const QString& alias) {
  // The lines' columns by `alias`, or bare; inside the subquery on lines of
  // its own a bare line is named by its table.
  const QString v = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
  const QString outer = alias.isEmpty() ? QStringLiteral("GL_accvouch.") : v;
  if (f.dateFrom.isValid()) w.Add(v + QStringLiteral("dbill_date >= ?"), {f.dateFrom});
  if (f.dateTo.isValid()) w.Add(v + QStringLiteral("dbill_date <= ?"), {f.dateTo});
  if (!f.csign.isEmpty()) w.Add(v + QStringLiteral("csign = ?"), {f.csign});
  if (f.noFrom > 0) w.Add(v + QStringLiteral("ino_id >= ?"), {f.noFrom});
  if (f.noTo > 0) w.Add(v + QStringLiteral("ino_id <= ?"), {f.noTo});
  if (!f.digestContains.isEmpty())
    w.Add(DbLike::ContainsSql(v + QStringLiteral("cdigest"), f.digestContains),
          {DbLike::ContainsPattern(f.digestContains)});
  if (!f.accountPrefix.isEmpty()) AddPrefix(w, v + QStringLiteral("ccode"), f.accountPrefix);
  if (f.amountFrom) w.Add(QStringLiteral("%1md + %1mc >= ?").arg(v), {f.amountFrom->ToDb()});
  if (f.amountTo) w.Add(QStringLiteral("%1md + %1mc <= ?").arg(v), {f.amountTo->ToDb()});
  if (f.quantityFrom) w.Add(QStringLiteral("%1nd_s + %1nc_s >= ?").arg(v), {*f.quantityFrom});
  if (f.quantityTo)
    w.Add(QStringLiteral("%1nd_s + %1nc_s <> 0 AND %1nd_s + %1nc_s <= ?").arg(v), {*f.quantityTo});
  if (!f.currency.isEmpty()) w.Add(QStringLiteral("c.cexch_name = ?"), {f.currency});
  if (f.foreignFrom) w.Add(QStringLiteral("%1md_f + %1mc_f >= ?").arg(v), {f.foreignFrom->ToDb()});
  if (f.foreignTo)
    w.Add(QStringLiteral("%1md_f + %1mc_f <> 0 AND %1md_f + %1mc_f <= ?").arg(v), {f.foreignTo->ToDb()});
  AddAuxConditions(w, f, alias);
  if (!f.settle.isEmpty()) w.Add(v + QStringLiteral("csettle = ?"), {f.settle});
  if (f.billDate.isValid()) w.Add(v + QStringLiteral("dt_date = ?"), {f.billDate});
  if (!f.billNo.isEmpty()) w.Add(v + QStringLiteral("cn_id = ?"), {f.billNo});
  if (!f.salesman.isEmpty()) w.Add(v + QStringLiteral("cname = ?"), {f.salesman});
  for (int i = 0; i < 10; ++i)
    if (!f.defines[i].isEmpty()) w.Add(v + QStringLiteral("cDefine%1 = ?").arg(i + 1), {f.defines[i]});
  // The other side of the line's voucher holds the counter account: a line
  // is a debit when its md is not zero.
  if (!f.counterAccount.isEmpty())
    w.Add(QStringLiteral("EXISTS (SELECT 1 FROM GL_accvouch o WHERE o.iperiod = %1iperiod AND o.isignseq = "
                         "%1isignseq AND o.ino_id = %1ino_id AND o.ccode >= ? AND o.ccode < ? AND "
                         "((%1md <> 0 AND o.md = 0) OR (%1md = 0 AND o.md <> 0)))")
              .arg(outer),
          {f.counterAccount, CodeRules::RangeEnd(f.counterAccount)});
}

namespace {

// The months before the first month, or none (period 0 never holds a
// posted month: openings sit in the balance rows).
int MonthsBefore(const BookCondition& cond) { return cond.monthFrom - 1; }

// The columns every line query reads, in the order the engine expects.
QString LineColumns() {
  return QStringLiteral(
      "SELECT v.ccode, v.iperiod, v.dbill_date, v.csign, v.isignseq, v.ino_id, v.inid, v.ibook, v.cdigest, "
      "v.ccode_equal, v.md, v.mc, v.md_f, v.mc_f, v.nd_s, v.nc_s, v.nfrat, v.cdept_id, v.cperson_id, "
      "v.ccus_id, v.csup_id, v.citem_class, v.citem_id, v.csettle, v.cn_id, v.dt_date, v.cbill, v.ccheck, "
      "v.coutsysname, v.cname, v.cDefine1, v.cDefine2, v.cDefine3, v.cDefine4, v.cDefine5, v.cDefine6, "
      "v.cDefine7, "
      "v.cDefine8, v.cDefine9, v.cDefine10");
}

// The same columns bare, of the lines alone.
QString BareLineColumns() {
  return QStringLiteral(
      "SELECT ccode, iperiod, dbill_date, csign, isignseq, ino_id, inid, ibook, cdigest, ccode_equal, md, "
      "mc, md_f, mc_f, nd_s, nc_s, nfrat, cdept_id, cperson_id, ccus_id, csup_id, citem_class, citem_id, "
      "csettle, cn_id, dt_date, cbill, ccheck, coutsysname, cname, cDefine1, cDefine2, cDefine3, cDefine4, "
      "cDefine5, cDefine6, cDefine7, cDefine8, cDefine9, cDefine10");
}

bool DeptsByNameIn(const BookCondition& cond);

// Whether the lines' read names GL_accvouch bare, without an alias: a key
// of one value on a read that joins no other table (no currency, no
// partner's archive, no department ranks). Each `v.` before a column is
// two more tokens for the file engine to parse and a qualified name to
// resolve: the 42 columns, the predicates and the order of a person's
// lines cost about a quarter more to prepare than the same text bare,
// which a book's first query on a connection pays.
bool BareLines(const BookCondition& cond) {
  if (!cond.keyOfOneValue || !cond.lines.currency.isEmpty() || DeptsByNameIn(cond)) return false;
  for (AuxItem item : cond.key)
    if (ArchiveKeyOf(item, cond.partner)) return false;
  return true;
}

}  // namespace

void AddAccountScope(Where& w, const BookCondition& cond, const QString& col) {
  if (cond.grouping == BookGrouping::Merged) {
    AddPrefix(w, col, cond.mergedAccount);
    // Several accounts under the merged one narrow it (the columns of a
    // multi-column ledger).
    if (!cond.accountPrefixes.isEmpty()) AddPrefixRuns(w, col, cond.accountPrefixes, cond.dialect);
    return;
  }
  if (!cond.accountPrefixes.isEmpty()) {
    AddPrefixes(w, col, cond.accountPrefixes, cond.dialect);
    return;
  }
  if (cond.grouping == BookGrouping::List) return;
  if (!cond.codeFrom.isEmpty()) w.Add(col + QStringLiteral(" >= ?"), {cond.codeFrom});
  if (!cond.codeTo.isEmpty()) w.Add(col + QStringLiteral(" < ?"), {CodeRules::RangeEnd(cond.codeTo)});
}

void AddScopeAccounts(Where& w, const BookCondition& cond, const QString& col) {
  const LineFilter& f = cond.lines;
  if (f.customer.isEmpty() && f.supplier.isEmpty() && f.person.isEmpty()) return;
  // The server seeks the (account, item) index by the scope's own range or
  // list, whatever it knows of the tables. Joined to the chart's codes of
  // the scope, a chart analysed when it was small (estimated at a row) was
  // put outside and each of a parent's 100,000 codes read every line of the
  // customer (42 to 99 s for 3,000 lines), and a list of 100,000 ticked
  // accounts was prepared again for each line as a second condition of the
  // chart's seek (26 s to past a minute, as long on a set never analysed).
  if (cond.dialect == DbDialect::Server) return;
  // A scope asked as one list of the chart's codes is an equality already.
  if (PrefixesAsList(cond.accountPrefixes, cond.dialect)) return;
  Where chart;
  AddAccountScope(chart, cond, QStringLiteral("sc.ccode"));
  if (chart.text.isEmpty()) return;
  w.Add(col + QStringLiteral(" IN (SELECT sc.ccode FROM code sc WHERE 1 = 1") + chart.text + QLatin1Char(')'),
        chart.params);
}

bool ScopeAsCodes(const BookCondition& cond) {
  const LineFilter& f = cond.lines;
  // A ledger keyed by project over one account.
  const bool oneAccount = cond.grouping == BookGrouping::EachAccount && cond.accountPrefixes.isEmpty() &&
                          !cond.codeFrom.isEmpty() && cond.codeFrom == cond.codeTo &&
                          std::find(cond.key.begin(), cond.key.end(), AuxItem::Item) != cond.key.end();
  return (cond.grouping == BookGrouping::List && !cond.accountPrefixes.isEmpty()) ||
         (!f.itemClass.isEmpty() && (!f.item.isEmpty() || oneAccount));
}

void ResolveScope(DbConnection& conn, BookCondition& cond) {
  cond.dialect = DialectOf(conn);
  cond.scopeCodes.reset();
  if (cond.preRead && cond.preRead->scopeCodes) {
    cond.scopeCodes = cond.preRead->scopeCodes;
    return;
  }
  if (!ScopeAsCodes(cond)) return;
  Where chart;
  AddAccountScope(chart, cond, QStringLiteral("ccode"));
  if (chart.text.isEmpty()) return;
  QStringList codes;
  auto rs = conn.OpenRecordset(QStringLiteral("SELECT ccode FROM code WHERE 1 = 1") + chart.text +
                                   QStringLiteral(" ORDER BY ccode"),
                               dbOpenForwardOnly, chart.params);
  for (; !rs->Eof(); rs->MoveNext()) codes << rs->Fields(0).toString();
  cond.scopeCodes = codes;
}

void AddScope(Where& w, const BookCondition& cond, const QString& col) {
  if (!cond.scopeCodes) {
    AddAccountScope(w, cond, col);
    AddScopeAccounts(w, cond, col);
    return;
  }
  const CodeRules::SqlPredicate in = CodeRules::CodeIn(cond.dialect, col, *cond.scopeCodes);
  w.Add(in.text, in.params);
}

void AddRights(Where& w, const BookCondition& cond, const QString& col) {
  if (cond.rightsUser.isEmpty()) return;
  w.Add(QStringLiteral("EXISTS (SELECT 1 FROM GL_mcodeauth g WHERE g.itype = 1 AND g.username = ? AND g.cauth = ") +
            col + QLatin1Char(')'),
        {cond.rightsUser});
}

namespace {

// A project class or project the line filter asks as an equality.
bool FilterAsksOneValue(const BookCondition& cond, AuxItem item) {
  const LineFilter& f = cond.lines;
  return (item == AuxItem::ItemClass && !f.itemClass.isEmpty()) ||
         (item == AuxItem::Item && !f.itemClass.isEmpty() && !f.item.isEmpty());
}

// The line's own column that a key item is (its place in LineColumns,
// counted from 0: v.cdept_id is the 18th), or -1.
int LineColumnOfKey(const BookCondition& cond, AuxItem item) {
  if (ArchiveKeyOf(item, cond.partner)) return -1;
  switch (item) {
    case AuxItem::Dept: return 17;
    case AuxItem::Person: return 18;
    case AuxItem::Customer: return 19;
    case AuxItem::Supplier: return 20;
    case AuxItem::ItemClass: return 21;
    case AuxItem::Item: return 22;
    default: return -1;
  }
}

}  // namespace

int KeyColumnOf(const BookCondition& cond, size_t i) {
  int after = kLineColumnCount;
  for (size_t k = 0; k < cond.key.size(); ++k) {
    const int own = cond.leanLinesRead ? LineColumnOfKey(cond, cond.key[k]) : -1;
    if (k == i) return own >= 0 ? own : after;
    if (own < 0) ++after;
  }
  return after;
}

void AddKeyPresent(Where& w, const BookCondition& cond, const QString& alias) {
  for (AuxItem item : cond.key) {
    // A project class or project the line filter asks as an equality is
    // present already; said again, the server takes the two for
    // independent and reckons one row where there are thousands (a whole
    // sort before the first row instead of rows streamed as they are found).
    if (FilterAsksOneValue(cond, item)) continue;
    // A row without a partner has no class or district either; saying so
    // lets the read go through the index of the rows that carry a partner.
    if (const ArchiveKey* k = ArchiveKeyOf(item, cond.partner))
      w.Add(alias + QLatin1Char('.') + QLatin1String(k->rowColumn) + QStringLiteral(" IS NOT NULL"));
    w.Add(KeyExpr(cond, item, alias) + QStringLiteral(" IS NOT NULL"));
  }
}

Where LineWhere(const BookCondition& cond) {
  Where w;
  // A merged ledger is read by date across its sub-accounts: the period
  // stays out of the index choice, so that the lines are found through the
  // account code instead of walking the whole year in period order to spare
  // the sort. Its months are asked as one condition taken as true, which
  // the file engine does not bound an index with and a server estimates
  // from the period's statistics (a unary plus made them an expression the
  // server took for a few rows: it sorted the ledger's lines in one process
  // and on disk). A list over chosen accounts (the columns of a
  // comprehensive ledger) keeps the period out by a unary plus: walking the
  // months would read every line of them whatever the accounts.
  const bool bare = BareLines(cond);
  const QString v = bare ? QString() : QStringLiteral("v.");
  if (cond.grouping == BookGrouping::Merged)
    w.Add(QStringLiteral("(%1iperiod >= ? AND %1iperiod <= ?) IS TRUE").arg(v),
          {cond.monthFrom, cond.monthTo});
  else if (cond.grouping == BookGrouping::List && !cond.accountPrefixes.isEmpty())
    w.Add(QStringLiteral("+%1iperiod >= ? AND +%1iperiod <= ?").arg(v), {cond.monthFrom, cond.monthTo});
  else
    w.Add(QStringLiteral("%1iperiod >= ? AND %1iperiod <= ?").arg(v), {cond.monthFrom, cond.monthTo});
  if (!cond.keyOfOneValue) AddKeyPresent(w, cond, QStringLiteral("v"));
  w.Add(QStringLiteral("(%1iflag IS NULL OR %1iflag = 2)").arg(v));
  if (!cond.includeUnposted) w.Add(v + QStringLiteral("ibook = 1"));
  AddScope(w, cond, v + QStringLiteral("ccode"));
  // The rights' subquery names the line's account by its table.
  AddRights(w, cond, bare ? QStringLiteral("GL_accvouch.ccode") : QStringLiteral("v.ccode"));
  AddLineFilterTo(w, cond.lines, bare ? QString() : QStringLiteral("v"));
  return w;
}

namespace {

// The alias of the department archive in the name order, and of the ranks
// joined to the lines for the order by name.
constexpr char kDeptNames[] = "dn";
constexpr char kDeptRanks[] = "dr";

bool DeptsByNameIn(const BookCondition& cond) {
  if (!cond.deptsByName) return false;
  for (size_t i = 0; i < cond.key.size(); ++i)
    if (cond.key[i] == AuxItem::Dept && cond.keyAs.value(static_cast<int>(i)).isEmpty()) return true;
  return false;
}

// The archive's name order: the name by pinyin, then the code (the archive's
// key, so that no two departments tie).
QString DeptNameOrder(const DbConnection& conn) {
  return conn.NameOrder(QStringLiteral("cDepName")) + QStringLiteral(", ") + QLatin1String(kDeptNames) +
         QStringLiteral(".cDepCode");
}

// The archive's departments with their place (1, 2...) in the name order,
// aliased `kDeptRanks` (columns cDepCode, rk). The lines sort by the place:
// the names are compared while ranking the archive's few rows, not at every
// step of sorting the lines.
QString DeptRanks(const DbConnection& conn) {
  return QStringLiteral("(SELECT dn.cDepCode AS cDepCode, ROW_NUMBER() OVER (ORDER BY ") +
         DeptNameOrder(conn) + QStringLiteral(") AS rk FROM Department dn) ") + QLatin1String(kDeptRanks);
}

}  // namespace

QStringList DeptsByName(DbConnection& conn) {
  QStringList out;
  auto rs = conn.OpenRecordset(
      QStringLiteral("SELECT dr.cDepCode FROM ") + DeptRanks(conn) + QStringLiteral(" ORDER BY dr.rk"),
      dbOpenForwardOnly);
  for (; !rs->Eof(); rs->MoveNext()) out << rs->Fields(0).toString();
  return out;
}

QString LinesSelect(const BookCondition& cond, const Where& w, const DbConnection* conn) {
  // The key's columns follow the account, so that each ledger's lines come
  // together; a key value is never NULL here (AddKeyPresent).
  // Under fixed key values the ledger's lines of every value come in one
  // date order: only the items left to the lines order them.
  const bool byName = DeptsByNameIn(cond);
  if (byName && !conn) throw DbError(-1, QStringLiteral("按名称排列部门须有数据库连接"));
  const QString ranks = QLatin1String(kDeptRanks);
  QString keyed;
  const bool lean = cond.leanLinesRead;
  for (size_t i = 0; i < cond.key.size() && !cond.keyOfOneValue; ++i)
    if (cond.keyAs.value(static_cast<int>(i)).isEmpty() && !(lean && FilterAsksOneValue(cond, cond.key[i]))) {
      // By name: the departments the archive lacks first (place 0), then the
      // archive's order, the line's code last (among the departments the
      // archive lacks).
      if (byName && cond.key[i] == AuxItem::Dept)
        keyed += QStringLiteral(", COALESCE(") + ranks + QStringLiteral(".rk, 0)");
      keyed += QStringLiteral(", ") + KeyExpr(cond, cond.key[i], QStringLiteral("v"));
    }
  if (!keyed.isEmpty()) keyed = keyed.mid(2) + QStringLiteral(", ");
  // A read joining no other table under one key value names its columns
  // bare (BareLines), as LineWhere then asks them.
  const bool bare = BareLines(cond);
  const QString v = bare ? QString() : QStringLiteral("v.");
  const QString side =
      cond.debitFirst ? QStringLiteral("CASE WHEN %1md <> 0 THEN 1 ELSE 2 END, ").arg(v) : QString();
  const bool oneCode = lean && cond.scopeCodes && cond.scopeCodes->size() == 1;
  const QString inDay = QStringLiteral("%1dbill_date, %1isignseq, %1ino_id, %1inid").arg(v);
  const QString order =
      cond.grouping == BookGrouping::EachAccount
          ? (oneCode ? QString() : v + QStringLiteral("ccode, ")) + keyed + v + QStringLiteral("iperiod, ") + side +
                inDay
      : cond.grouping == BookGrouping::Merged
          ? keyed + QStringLiteral("+") + v + QStringLiteral("iperiod, ") + side + inDay
          : inDay;
  // The key's columns the lines' own columns do not carry already.
  QString keys;
  for (size_t i = 0; i < cond.key.size(); ++i)
    if (KeyColumnOf(cond, i) >= kLineColumnCount)
      keys += QStringLiteral(", ") + KeyExpr(cond, cond.key[i], bare ? QString() : QStringLiteral("v"));
  if (bare)
    return BareLineColumns() + keys + QStringLiteral(" FROM GL_accvouch") +
           (w.text.startsWith(QStringLiteral(" AND ")) ? QStringLiteral(" WHERE ") + w.text.mid(5)
                                                       : QStringLiteral(" WHERE 1 = 1") + w.text) +
           QStringLiteral(" ORDER BY ") + order;
  const bool joinCode = !cond.lines.currency.isEmpty();
  return LineColumns() + keys + QStringLiteral(" FROM GL_accvouch v") +
         (joinCode ? QStringLiteral(" JOIN code c ON c.ccode = v.ccode") : QString()) +
         KeyJoins(cond, QStringLiteral("v")) +
         (byName ? QStringLiteral(" LEFT JOIN ") + DeptRanks(*conn) + QStringLiteral(" ON ") + ranks +
                       QStringLiteral(".cDepCode = v.cdept_id")
                 : QString()) +
         QStringLiteral(" WHERE 1 = 1") + w.text + QStringLiteral(" ORDER BY ") + order;
}

QString OpeningFigures(const BookCondition& cond, bool everyPeriod) {
  const int before = MonthsBefore(cond);
  if (everyPeriod) {
    // Over the rows of every period a figure sums its own rows alone: the
    // others give NULL, which a sum passes over (a sum of none reads as
    // zero). Unnamed and with no COALESCE per row: a shorter text for the
    // file engine to prepare on a book's first query.
    QString out;
    for (const char* col : {"mb", "mb_f", "nb_s"})
      out += QStringLiteral(
                 ", SUM(CASE WHEN s.iperiod = 1 THEN CASE WHEN s.cbegind_c = '贷' THEN -s.%1 ELSE s.%1 END "
                 "END)")
                 .arg(QLatin1String(col));
    // From the first month no month lies before: nothing to sum.
    for (const char* col : {"md", "mc", "md_f", "mc_f", "nd_s", "nc_s"})
      out += before < 1 ? QStringLiteral(", 0")
                        : QStringLiteral(", SUM(CASE WHEN s.iperiod >= 1 AND s.iperiod <= %1 THEN s.%2 END)")
                              .arg(before)
                              .arg(QLatin1String(col));
    return out;
  }
  // A balance with no direction (empty or 平) is never negated.
  auto open = [](const char* col) {
    return QStringLiteral("SUM(CASE WHEN s.iperiod = 1 THEN ") +
           CodeRules::SignedSql(QStringLiteral("s.cbegind_c"), QStringLiteral("s.") + QLatin1String(col)) +
           QStringLiteral(" ELSE 0 END)");
  };
  auto moved = [before](const char* col) {
    return QStringLiteral("SUM(CASE WHEN s.iperiod <= %1 THEN COALESCE(s.%2, 0) ELSE 0 END)")
        .arg(before)
        .arg(QLatin1String(col));
  };
  return QStringLiteral(", ") + open("mb") + QStringLiteral(" AS ob, ") + open("mb_f") + QStringLiteral(" AS ob_f, ") +
         open("nb_s") + QStringLiteral(" AS ob_s, ") + moved("md") + QStringLiteral(" AS yd, ") + moved("mc") +
         QStringLiteral(" AS yc, ") + moved("md_f") + QStringLiteral(" AS yd_f, ") + moved("mc_f") +
         QStringLiteral(" AS yc_f, ") + moved("nd_s") + QStringLiteral(" AS yd_s, ") + moved("nc_s") +
         QStringLiteral(" AS yc_s");
}

QString OpeningsSelect(const BookCondition& cond, Where& w) {
  const int before = MonthsBefore(cond);
  w.Add(QStringLiteral("s.iperiod >= 1 AND s.iperiod <= ?"), {before < 1 ? 1 : before});
  AddScope(w, cond, QStringLiteral("s.ccode"));
  AddRights(w, cond, QStringLiteral("s.ccode"));
  const bool keyed = !cond.key.empty();
  if (keyed) {
    AddKeyPresent(w, cond, QStringLiteral("s"));
    AddAuxConditions(w, cond.lines, QStringLiteral("s"));
    // Posting writes a person's line with a project twice: once under the
    // person (project empty) and once under the project (department and
    // person empty). Keys without department, person or project would meet
    // both rows of such a line; they keep the person's.
    bool split = false;
    for (AuxItem item : cond.key)
      split = split || item == AuxItem::Dept || item == AuxItem::Person || item == AuxItem::Item ||
              item == AuxItem::ItemClass;
    if (!split)
      w.Add(QStringLiteral("NOT (s.cperson_id IS NULL AND s.cdept_id IS NULL AND s.citem_id IS NOT NULL AND EXISTS "
                           "(SELECT 1 FROM code p WHERE p.ccode = s.ccode AND p.bperson = 1))"));
  }
  // A merged ledger adds up its leaves, so that the rights filter reaches
  // every sub-account and no level is counted twice.
  if (cond.grouping == BookGrouping::Merged || cond.leafOnly)
    w.Add(QStringLiteral("EXISTS (SELECT 1 FROM code k WHERE k.ccode = s.ccode AND k.bend = 1)"));
  const QString keyCols = KeyColumns(cond, QStringLiteral("s"));
  return QStringLiteral("SELECT s.ccode") + keyCols + OpeningFigures(cond, false) + QStringLiteral(" FROM ") +
         (keyed ? QStringLiteral("GL_accass") : QStringLiteral("GL_accsum")) + QStringLiteral(" s") +
         KeyJoins(cond, QStringLiteral("s")) + QStringLiteral(" WHERE 1 = 1") + w.text +
         QStringLiteral(" GROUP BY s.ccode") + keyCols + QStringLiteral(" ORDER BY s.ccode") + keyCols;
}

BookPreRead::Opening OpeningRowAt(const DbRecordset& rs, int first, const QStringList& key) {
  BookPreRead::Opening o;
  o.code = rs.Text(first);
  o.key = key;
  // Each figure read once, as its type.
  const int at = first + 1 + static_cast<int>(key.size());
  o.ob = rs.Amount(at);
  o.obForeign = rs.Amount(at + 1);
  o.obQuantity = rs.Dbl(at + 2);
  o.yearDebit = rs.Amount(at + 3);
  o.yearCredit = rs.Amount(at + 4);
  o.yearDebitForeign = rs.Amount(at + 5);
  o.yearCreditForeign = rs.Amount(at + 6);
  o.yearDebitQuantity = rs.Dbl(at + 7);
  o.yearCreditQuantity = rs.Dbl(at + 8);
  return o;
}

QString UnpostedBeforeSelect(const BookCondition& cond, Where& w) {
  w.Add(QStringLiteral("v.iperiod >= 1 AND v.iperiod <= ?"), {MonthsBefore(cond)});
  w.Add(QStringLiteral("v.ibook = 0 AND (v.iflag IS NULL OR v.iflag = 2)"));
  AddScope(w, cond, QStringLiteral("v.ccode"));
  AddRights(w, cond, QStringLiteral("v.ccode"));
  if (!cond.key.empty()) {
    AddKeyPresent(w, cond, QStringLiteral("v"));
    AddAuxConditions(w, cond.lines, QStringLiteral("v"));
  }
  const QString keyCols = KeyColumns(cond, QStringLiteral("v"));
  return QStringLiteral("SELECT v.ccode") + keyCols +
         QStringLiteral(
             ", SUM(v.md) AS yd, SUM(v.mc) AS yc, SUM(v.md_f) AS yd_f, SUM(v.mc_f) AS yc_f, "
             "SUM(v.nd_s) AS yd_s, SUM(v.nc_s) AS yc_s FROM GL_accvouch v") +
         KeyJoins(cond, QStringLiteral("v")) + QStringLiteral(" WHERE 1 = 1") + w.text +
         QStringLiteral(" GROUP BY v.ccode") + keyCols + QStringLiteral(" ORDER BY v.ccode") + keyCols;
}

QString CounterVouchersSelect(const BookCondition& cond, QVariantList& params) {
  // The vouchers are found through the ledger's lines (the account code's
  // index, the period kept out of the index choice) and their lines through
  // the voucher's key, instead of testing every line of the months.
  Where scope;
  scope.Add(QStringLiteral("+v.iperiod >= ? AND +v.iperiod <= ?"), {cond.monthFrom, cond.monthTo});
  AddAccountScope(scope, cond, QStringLiteral("v.ccode"));
  params = scope.params;
  QString sql = QStringLiteral(
                    "SELECT o.iperiod, o.isignseq, o.ino_id, o.ccode, o.md, o.mc, o.md_f, o.mc_f, o.nd_s, o.nc_s, "
                    "o.cdigest, o.ibook, o.dbill_date, o.ccode_equal, o.inid FROM (SELECT DISTINCT v.iperiod, "
                    "v.isignseq, v.ino_id FROM GL_accvouch v WHERE 1 = 1") +
                scope.text +
                QStringLiteral(
                    ") k JOIN GL_accvouch o ON o.iperiod = k.iperiod AND o.isignseq = k.isignseq AND o.ino_id = "
                    "k.ino_id WHERE (o.iflag IS NULL OR o.iflag = 2)");
  if (!cond.includeUnposted) sql += QStringLiteral(" AND o.ibook = 1");
  if (cond.lines.dateTo.isValid()) {
    sql += QStringLiteral(" AND o.dbill_date <= ?");
    params << cond.lines.dateTo;
  }
  return sql;
}

QDate LineDate(const QVariant& v) {
  if (v.typeId() == QMetaType::QString) {
    const QString& s = *static_cast<const QString*>(v.constData());
    auto digits = [&s](int from, int n) {
      int out = 0;
      for (int i = from; i < from + n; ++i) {
        const char16_t c = s[i].unicode();
        if (c < u'0' || c > u'9') return -1;
        out = out * 10 + (c - u'0');
      }
      return out;
    };
    if (s.size() == 10 && s[4] == QLatin1Char('-') && s[7] == QLatin1Char('-')) {
      const int y = digits(0, 4), m = digits(5, 2), d = digits(8, 2);
      if (y >= 0 && m >= 0 && d >= 0) return QDate(y, m, d);
    }
  }
  return v.toDate();
}

}  // namespace books::sql

bool books::LineFilter::IsEmpty() const {
  books::sql::Where w;
  books::sql::AddLineFilterTo(w, *this);
  return w.text.isEmpty();
}
