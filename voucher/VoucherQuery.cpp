// The voucher search as one statement: totals per voucher over the lines that
// meet the header conditions, the first line of each voucher for the rest of
// the row, and, when line conditions are given, a voucher only when one of its
// lines meets all of them together.
#include "voucher/VoucherQuery.h"

#include "outside/CodeRules.h"
#include "outside/DbConnection.h"
#include "outside/DbLike.h"
#include "outside/DbRecordset.h"
#include "voucher/VoucherEnv.h"
#include "voucher/basPubV.h"

namespace {

// Tests and their values grow side by side. Each ? in the joined text takes the value at the same
// place in Params(), so the order of Add calls is the binding order.
class Where {
 public:
  // `values` must hold one entry per ? in `test`, in the same order. A test with an OR needs its
  // own parentheses, because Sql() joins the tests with AND.
  void Add(const QString& test, const QVariantList& values = {}) {
    tests_ << test;
    params_ << values;
  }
  // The neutral test keeps the statement valid when nothing was added, as Build puts this text
  // right after WHERE or AND. It is reached when the only line conditions are user items that
  // LineTests skips.
  QString Sql() const { return tests_.isEmpty() ? QStringLiteral("1 = 1") : tests_.join(QStringLiteral(" AND ")); }
  const QVariantList& Params() const { return params_; }

 private:
  QStringList tests_;
  QVariantList params_;
};

// Year first and zero-padded, so that even a comparison as text follows the calendar: 2024-02-09
// comes before 2024-02-10.
QString Iso(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

// `a` is the table alias without its dot; the column texts bring the dot. Build uses these tests
// inside the grouped subquery, so they decide which lines enter the totals.
void HeaderTests(const VouchQueryCond& c, Where& w, const QString& a) {
  using Who = VouchQueryCond::Who;
  // Always added, so a search covers either posted or unposted vouchers, never both. Build relies
  // on this when it groups without ibook.
  w.Add(a + QStringLiteral(".ibook = ?"), {c.posted ? 1 : 0});
  // The two modes exclude each other: the number range counts only in month mode, the dates only
  // in date mode.
  if (c.byMonth) {
    w.Add(a + QStringLiteral(".iperiod = ?"), {c.month});
    if (c.noFrom) w.Add(a + QStringLiteral(".ino_id >= ?"), {*c.noFrom});
    if (c.noTo) w.Add(a + QStringLiteral(".ino_id <= ?"), {*c.noTo});
  } else {
    // Opening lines (period 0) and the cashier's periods never match.
    w.Add(a + QStringLiteral(".iperiod BETWEEN 1 AND 12"));
    if (c.dateFrom.isValid()) w.Add(a + QStringLiteral(".dbill_date >= ?"), {Iso(c.dateFrom)});
    if (c.dateTo.isValid()) w.Add(a + QStringLiteral(".dbill_date <= ?"), {Iso(c.dateTo)});
  }
  if (c.signSeq > 0) w.Add(a + QStringLiteral(".isignseq = ?"), {c.signSeq});
  // Status::All adds no test, so void vouchers and those marked in error are found along with the
  // valid ones.
  if (c.status == VouchQueryCond::Status::Void) w.Add(a + QStringLiteral(".iflag = 1"));
  if (c.status == VouchQueryCond::Status::Error) w.Add(a + QStringLiteral(".iflag = 2"));
  if (!c.maker.isEmpty()) w.Add(a + QStringLiteral(".cbill = ?"), {c.maker});
  // Any adds nothing. Done and NotDone go by null alone, so an empty but non-null name counts as
  // done.
  auto who = [&](Who kind, const QString& name, const QString& column) {
    if (kind == Who::Done) w.Add(a + column + QStringLiteral(" IS NOT NULL"));
    if (kind == Who::NotDone) w.Add(a + column + QStringLiteral(" IS NULL"));
    if (kind == Who::Named) w.Add(a + column + QStringLiteral(" = ?"), {name});
  };
  who(c.auditor, c.auditorName, QStringLiteral(".ccheck"));
  who(c.cashier, c.cashierName, QStringLiteral(".ccashier"));
  if (c.source == VouchQueryCond::Source::LedgerOnly) w.Add(a + QStringLiteral(".coutsysname IS NULL"));
  if (c.source == VouchQueryCond::Source::System) w.Add(a + QStringLiteral(".coutsysname = ?"), {c.sourceId});
}

// Must be true whenever LineTests writes a test on alias `c`, or the statement would name a table
// it does not join. The optionals are asked for presence, so a bound of 0 counts as given.
bool NeedsChart(const VouchQueryCond& c) {
  return c.cashOrBank || !c.currency.isEmpty() || c.foreignFrom || c.foreignTo || c.quantityFrom ||
         c.quantityTo;
}

// Writes tests on the aliases `l` (the line) and `c` (its account) that Build sets up in the
// EXISTS subquery. A new condition here also belongs in HasLineConditions, and in NeedsChart if it
// reads `c`.
void LineTests(const VouchQueryCond& c, Where& w) {
  using Side = VouchQueryCond::Side;
  if (c.cashOrBank) w.Add(QStringLiteral("(c.bcash = 1 OR c.bbank = 1)"));
  if (!c.digest.trimmed().isEmpty())
    w.Add(DbLike::ContainsSql(QStringLiteral("l.cdigest"), c.digest),
          {DbLike::ContainsPattern(c.digest.trimmed())});
  // A code and every code below it, without LIKE (codes may hold _ or %).
  if (!c.account.isEmpty()) {
    const CodeRules::SqlPredicate p = CodeRules::CodeAndSubs(QStringLiteral("l.ccode"), c.account);
    w.Add(p.text, p.params);
  }
  // Null counts as zero, and a negative amount still counts as an entry on its side.
  if (c.side == Side::Debit) w.Add(QStringLiteral("COALESCE(l.md, 0) <> 0"));
  if (c.side == Side::Credit) w.Add(QStringLiteral("COALESCE(l.mc, 0) <> 0"));
  // Without COALESCE a null side would make the whole sum null and the line would never match. A
  // debit of 500 with a null credit gives 500 and meets a range of 100 to 500.
  const QString amount = QStringLiteral("(COALESCE(l.md, 0) + COALESCE(l.mc, 0))");
  if (c.amountFrom) w.Add(amount + QStringLiteral(" >= ?"), {c.amountFrom->ToDb()});
  if (c.amountTo) w.Add(amount + QStringLiteral(" <= ?"), {c.amountTo->ToDb()});
  if (!c.currency.isEmpty()) w.Add(QStringLiteral("c.cexch_name = ?"), {c.currency});
  const QString foreign = QStringLiteral("(COALESCE(l.md_f, 0) + COALESCE(l.mc_f, 0))");
  if (c.foreignFrom) w.Add(foreign + QStringLiteral(" >= ?"), {c.foreignFrom->ToDb()});
  if (c.foreignTo) w.Add(foreign + QStringLiteral(" <= ?"), {c.foreignTo->ToDb()});
  // The sum above turns missing amounts into 0, so an upper bound of 100 alone would also match
  // lines of accounts that have no currency.
  if (c.foreignFrom || c.foreignTo) w.Add(QStringLiteral("c.cexch_name IS NOT NULL"));
  const QString quantity = QStringLiteral("(COALESCE(l.nd_s, 0) + COALESCE(l.nc_s, 0))");
  if (c.quantityFrom) w.Add(quantity + QStringLiteral(" >= ?"), {*c.quantityFrom});
  if (c.quantityTo) w.Add(quantity + QStringLiteral(" <= ?"), {*c.quantityTo});
  // Same reason as for the currency: a missing quantity reads as 0 and would pass an upper bound.
  if (c.quantityFrom || c.quantityTo) w.Add(QStringLiteral("c.cmeasure IS NOT NULL"));
  if (!c.customer.isEmpty()) w.Add(QStringLiteral("l.ccus_id = ?"), {c.customer});
  if (!c.vendor.isEmpty()) w.Add(QStringLiteral("l.csup_id = ?"), {c.vendor});
  if (!c.dept.isEmpty()) {
    const CodeRules::SqlPredicate p = CodeRules::CodeAndSubs(QStringLiteral("l.cdept_id"), c.dept);
    w.Add(p.text, p.params);
  }
  if (!c.person.isEmpty()) w.Add(QStringLiteral("l.cperson_id = ?"), {c.person});
  if (!c.settle.isEmpty()) w.Add(QStringLiteral("l.csettle = ?"), {c.settle});
  if (!c.salesman.trimmed().isEmpty()) w.Add(QStringLiteral("l.cname = ?"), {c.salesman.trimmed()});
  if (c.billDate.isValid()) w.Add(QStringLiteral("l.dt_date = ?"), {Iso(c.billDate)});
  if (!c.billNoFrom.isEmpty()) w.Add(QStringLiteral("l.cn_id >= ?"), {c.billNoFrom});
  if (!c.billNoTo.isEmpty()) w.Add(QStringLiteral("l.cn_id <= ?"), {c.billNoTo});
  for (const UserItemCond& u : c.userItems) {
    // The number becomes part of a column name, which cannot be bound as a value, so anything
    // outside cDefine1 to cDefine10 is dropped.
    if (u.item < 1 || u.item > 10) continue;
    const QString column = QStringLiteral("l.cDefine") + QString::number(u.item);
    if (u.op == UserItemCond::Op::Contains) {
      w.Add(DbLike::ContainsSql(column, u.value.toString()), {DbLike::ContainsPattern(u.value.toString())});
    } else if (u.value.typeId() == QMetaType::QDate) {
      w.Add(column + QStringLiteral(" = ?"), {Iso(u.value.toDate())});
    } else {
      w.Add(column + QStringLiteral(" = ?"), {u.value});
    }
  }
}

}  // namespace

// Decides whether Build adds the EXISTS part at all: a condition tested in LineTests but left out
// here would be silently ignored when given alone. Digest and salesman are trimmed in both places,
// so blanks alone are no condition.
bool VouchQueryCond::HasLineConditions() const {
  return cashOrBank || !digest.trimmed().isEmpty() || !account.isEmpty() || side != Side::Any || amountFrom ||
         amountTo || !currency.isEmpty() || foreignFrom || foreignTo || quantityFrom || quantityTo ||
         !customer.isEmpty() || !vendor.isEmpty() || !dept.isEmpty() || !person.isEmpty() || !settle.isEmpty() ||
         !salesman.trimmed().isEmpty() || billDate.isValid() || !billNoFrom.isEmpty() || !billNoTo.isEmpty() ||
         !userItems.isEmpty();
}

namespace VoucherQuery {

Statement Build(const VouchQueryCond& cond) {
  Where head;
  HeaderTests(cond, head, QStringLiteral("v"));
  Statement st;
  st.sql = QStringLiteral(
               "SELECT t.JJe, t.DJe, f.iperiod, f.isignseq, f.ino_id, f.ibook, f.csign, f.dbill_date, "
               "f.cdigest, f.cbill, f.ccheck, f.ccashier, f.cbook, f.coutsysname, s.sysname AS sysName, f.iflag "
               "FROM (SELECT v.iperiod, v.isignseq, v.ino_id, SUM(v.md) AS JJe, SUM(v.mc) AS DJe "
               "FROM GL_accvouch v WHERE ") +
           head.Sql() +
           QStringLiteral(
               " GROUP BY v.iperiod, v.isignseq, v.ino_id) t "
               "JOIN GL_accvouch f ON f.iperiod = t.iperiod AND f.isignseq = t.isignseq AND f.ino_id = t.ino_id "
               "AND f.inid = 1 "
               "LEFT JOIN GL_msysname s ON s.sysID = f.coutsysname");
  st.params = head.Params();
  if (cond.HasLineConditions()) {
    Where line;
    LineTests(cond, line);
    // EXISTS rather than a join: a voucher with three matching lines still appears once, and its
    // totals are not cut down to the matching lines.
    st.sql += QStringLiteral(" WHERE EXISTS (SELECT 1 FROM GL_accvouch l ");
    if (NeedsChart(cond)) st.sql += QStringLiteral("JOIN code c ON c.ccode = l.ccode ");
    st.sql += QStringLiteral(
                  "WHERE l.iperiod = t.iperiod AND l.isignseq = t.isignseq AND l.ino_id = t.ino_id AND ") +
              line.Sql() + QLatin1Char(')');
    // Appended after the header values because the subquery's ? marks come later in the text.
    st.params << line.Params();
  }
  st.sql += QStringLiteral(" ORDER BY f.iperiod, f.isignseq, f.ino_id");
  return st;
}

QList<VouchListRow> Search(DbConnection& conn, const VouchQueryCond& cond) {
  const Statement st = Build(cond);
  // Read as a stream: the rows go straight into the list, never copied
  // into a snapshot first.
  auto rs = conn.OpenRecordset(st.sql, dbOpenForwardOnly, st.params);
  QList<VouchListRow> out;
  const int iJ = rs->FieldIndex(QStringLiteral("JJe")), iD = rs->FieldIndex(QStringLiteral("DJe"));
  for (; !rs->Eof(); rs->MoveNext()) {
    VouchListRow r;
    r.JJe = Money::FromDb(rs->Fields(iJ));
    r.DJe = Money::FromDb(rs->Fields(iD));
    // From here on the columns are read by position in Build's SELECT list, 2 (iperiod) to 15
    // (iflag). A column inserted there shifts all the later numbers.
    r.iperiod = rs->Fields(2).toInt();
    r.isignseq = rs->Fields(3).toInt();
    r.ino_id = rs->Fields(4).toInt();
    r.ibook = rs->Fields(5).toInt();
    r.csign = rs->Fields(6).toString();
    r.dbill_date = rs->Fields(7).toString();
    r.cdigest = rs->Fields(8).toString();
    r.cbill = rs->Fields(9).toString();
    // Kept beside the text because toString() makes null and empty look alike, while Audited() and
    // Signed() ask for null.
    r.ccheckRaw = rs->Fields(10);
    r.ccheck = r.ccheckRaw.toString();
    r.ccashierRaw = rs->Fields(11);
    r.ccashier = r.ccashierRaw.toString();
    r.cbook = rs->Fields(12).toString();
    r.coutsysname = rs->Fields(13).toString();
    r.sysName = rs->Fields(14).toString();
    r.iflag = MarkFromDb(rs->Fields(15));
    out.append(r);
  }
  return out;
}

bool UserItemConditions(const VoucherEnv& env, const QStringList& texts, QList<UserItemCond>& out,
                        int* badItem, QString* fault) {
  // Collected apart, so that `out` stays untouched when a text is refused.
  QList<UserItemCond> conds;
  for (int k = 1; k <= 10 && k <= texts.size(); ++k) {
    QString text = texts.at(k - 1);
    // Only a truly empty text means no condition. Blanks go on to the type checks, where a numeric
    // item refuses them.
    if (text.isEmpty()) continue;
    QString type, caption;
    int length = 0;
    env.DefineInfo(k, type, length, caption);
    UserItemCond u;
    u.item = k;
    QString why;
    if (type == QStringLiteral("文本")) {
      u.op = UserItemCond::Op::Contains;
      u.value = text;
    } else if (type == QStringLiteral("日期")) {
      if (basPubV::CheckDate(text))
        u.value = basPubV::StrToDate(text);
      else
        why = QStringLiteral("日期型自由项日期值不合法");
    } else if (type == QStringLiteral("整型") || type == QStringLiteral("数字")) {
      // A whole value of an integer item is bound as qint64, so "12" and "12.0" both give 12;
      // "12.5" is accepted and stays a double.
      bool ok = false;
      const double v = text.trimmed().toDouble(&ok);
      if (!ok)
        why = type == QStringLiteral("整型") ? QStringLiteral("整型自由项必须为数值")
                                             : QStringLiteral("实型自由项必须为数值");
      else if (type == QStringLiteral("整型") && v == static_cast<double>(static_cast<qint64>(v)))
        u.value = static_cast<qint64>(v);
      else
        u.value = v;
    } else {
      continue;  // an item of another type gives no test
    }
    if (!why.isEmpty()) {
      // Both outputs are optional. The first refused text ends the check, so later items are not
      // looked at.
      if (badItem) *badItem = k;
      if (fault) *fault = why;
      return false;
    }
    conds << u;
  }
  // Replaces whatever the caller's list held, also with an empty list when no text gave a
  // condition.
  out = conds;
  return true;
}

}  // namespace VoucherQuery
