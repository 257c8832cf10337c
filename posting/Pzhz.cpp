// The voucher summary by account; see Pzhz.h.
#include "posting/Pzhz.h"

#include <QHash>
#include <QMap>
#include <algorithm>

#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerRecords.h"

namespace PzhzModule {

namespace {

const QString kOffBalance = QStringLiteral("表外科目");

// The account side of the summary on the joined chart row `k`.
QString SideCondition(const Cond& c, const QString& k) {
  // COALESCE puts an account without a class on the balance side. Compared bare, a null cclass
  // would satisfy neither condition and its lines would be missing from both sides.
  return c.offBalance ? QStringLiteral("COALESCE(") + k + QStringLiteral(".cclass, '') = '表外科目'")
                      : QStringLiteral("COALESCE(") + k + QStringLiteral(".cclass, '') <> '表外科目'");
}

// The chart columns the summary needs, held in memory so that a line account's class, currency and
// unit are found without another query.
struct ChartRow {
  QString code, name, nameEngl, cls, cexch, measure;
  int grade = 0;
};

// Debit and credit sums of one account: amounts, foreign amounts and quantities. Only the amounts
// may be added freely; foreign amounts and quantities need a common currency or unit.
struct Totals {
  Money md, mc, mdF, mcF;
  double nd = 0, nc = 0;
};

}  // namespace

// Grade and account side do not count here, since neither narrows the lines by type, maker,
// posting mark, number or date.
bool Cond::WholeMonth() const {
  return cSign.isEmpty() && cBill.isEmpty() && iBook.isEmpty() && beginNo == 0 && endNo == 0 && beginDate.isNull() &&
         endDate.isNull();
}

// Stops at the first refusal. The condition is either by number or by date: with byNumber set the
// dates are not even checked and stay null, otherwise both numbers stay 0, and LineFilter takes
// null and 0 as no bound.
std::optional<Cond> CheckCond(const CondInput& in, int gradeCount, const std::function<QDate(const QString&)>& strToDate,
                              const std::function<int(const QDate&)>& periodOf, CondRefusal* refusal) {
  // The caller may pass no refusal and learn only that the input was rejected.
  const auto refuse = [&](const QString& message, const char* field, bool voucher = false) {
    if (refusal) *refusal = {message, QString::fromLatin1(field), voucher};
    return std::nullopt;
  };
  Cond c;
  c.period = in.month;
  c.cSign = in.sign;
  c.cBill = in.maker.trimmed();
  c.iBook = in.iBook;
  c.offBalance = in.offBalance;
  const QString grade = in.grade.trimmed();
  // A blank grade means 1. Text that is not a number converts to 0 and is caught by the range
  // check below.
  const int g = grade.isEmpty() ? 1 : grade.toInt();
  if (!grade.isEmpty() && (g < 1 || g > gradeCount))
    return refuse(QStringLiteral("级数只能输入1-%1！").arg(gradeCount), "txtEndKmgrade");
  c.grade = g;
  // The integer part of a number box; a text without a leading number is 0.
  const auto number = [](const QString& text) {
    const QString t = text.trimmed();
    int i = 0;
    while (i < t.size() && t.at(i).isDigit()) ++i;
    // Cutting at 12 digits keeps toLongLong from overflowing, and a number that long without
    // leading zeros still exceeds 32767 and is refused. "123abc" gives 123.
    return t.left(i).isEmpty() ? 0LL : t.left(std::min(i, 12)).toLongLong();
  };
  if (in.byNumber) {
    // A blank box must be told from a typed 0: with 5 and a blank end, n2 is 0 and would fail the
    // order check if has2 were not asked. Equal numbers pass and select one voucher number.
    const bool has1 = !in.no1.trimmed().isEmpty(), has2 = !in.no2.trimmed().isEmpty();
    const qint64 n1 = number(in.no1), n2 = number(in.no2);
    if (has1 && has2 && n2 < n1) return refuse(QStringLiteral("起始凭证号应小于终止凭证号！"), "txtNo");
    if (has1 && n1 > 32767) return refuse(QStringLiteral("凭证号超出限制范围"), "txtNo", true);
    if (has2 && n2 > 32767) return refuse(QStringLiteral("凭证号超出限制范围"), "txtNo1", true);
    c.beginNo = has1 ? static_cast<int>(n1) : 0;
    c.endNo = has2 ? static_cast<int>(n2) : 0;
    return c;
  }
  const QString t1 = in.date1.trimmed(), t2 = in.date2.trimmed();
  const QDate d1 = t1.isEmpty() ? QDate() : strToDate(t1);
  const QDate d2 = t2.isEmpty() ? QDate() : strToDate(t2);
  // A blank box also leaves an invalid QDate, so this is asked only where text was typed.
  const auto valid = [](const QDate& d) { return d.isValid() && d.year() > 100; };
  if (!t1.isEmpty() && !valid(d1)) return refuse(QStringLiteral("日期非法！"), "txtStartDate");
  if (!t2.isEmpty() && !valid(d2)) return refuse(QStringLiteral("日期非法！"), "txtEndDate");
  // periodOf sees only dates that passed the check above. With each typed end inside the month,
  // the range cannot reach into another one.
  if (!t1.isEmpty() && periodOf(d1) != in.month) return refuse(QStringLiteral("所输日期应在月份范围内！"), "txtStartDate");
  if (!t2.isEmpty() && periodOf(d2) != in.month) return refuse(QStringLiteral("所输日期应在月份范围内！"), "txtEndDate");
  if (!t1.isEmpty() && !t2.isEmpty() && d1 > d2) return refuse(QStringLiteral("所输开始日期应小于结束日期！"), "txtStartDate");
  c.beginDate = d1;
  c.endDate = d2;
  return c;
}

// Lists a voucher as soon as one of its lines passes the filter and lies on the chosen account
// side; the grouping folds several such lines into one pair. Void vouchers are listed too,
// although GL_P_PZHZB leaves their lines out.
QList<std::pair<int, int>> FindVouchers(DbConnection& conn, const Cond& c) {
  QVariantList params;
  // SideCondition adds no placeholder, so the values LineFilter appends are the complete parameter
  // list of the statement.
  const QString filter = LineFilter(c, QStringLiteral("a"), params);
  auto rs = conn.OpenRecordset(QStringLiteral("SELECT a.isignseq, a.ino_id FROM GL_accvouch a JOIN code k ON k.ccode = "
                                              "a.ccode WHERE ") +
                                   filter + QStringLiteral(" AND ") + SideCondition(c, QStringLiteral("k")) +
                                   QStringLiteral(" GROUP BY a.isignseq, a.ino_id ORDER BY a.isignseq, a.ino_id"),
                               dbOpenForwardOnly, params);
  QList<std::pair<int, int>> out;
  for (; !rs->Eof(); rs->MoveNext())
    out.append({static_cast<int>(rs->Int(QStringLiteral("isignseq"))), static_cast<int>(rs->Int(QStringLiteral("ino_id")))});
  return out;
}

// Builds the condition shared by the voucher list, the counts and the summary, so that they select
// by the same rules. Each value is appended together with its placeholder: month 3 with numbers
// from 5 gives "a.iperiod = ? AND a.ino_id >= ?" with 3 and 5.
QString LineFilter(const Cond& c, const QString& alias, QVariantList& params) {
  const QString a = alias + QLatin1Char('.');
  QString sql = a + QStringLiteral("iperiod = ?");
  params << c.period;
  const auto add = [&](const QString& cond, const QVariant& v) {
    sql += QStringLiteral(" AND ") + a + cond;
    params << v;
  };
  if (!c.cSign.isEmpty()) add(QStringLiteral("csign = ?"), c.cSign);
  if (!c.cBill.isEmpty()) add(QStringLiteral("cbill = ?"), c.cBill);
  // The mark is kept as text so that empty can mean posted and unposted alike, while "0" still
  // filters.
  if (!c.iBook.isEmpty()) add(QStringLiteral("ibook = ?"), c.iBook.toInt());
  if (c.beginNo > 0) add(QStringLiteral("ino_id >= ?"), c.beginNo);
  if (c.endNo > 0) add(QStringLiteral("ino_id <= ?"), c.endNo);
  if (!c.beginDate.isNull()) add(QStringLiteral("dbill_date >= ?"), c.beginDate.toString(Qt::ISODate));
  if (!c.endDate.isNull()) add(QStringLiteral("dbill_date <= ?"), c.endDate.toString(Qt::ISODate));
  return sql;
}

// Counts first lines only (inid = 1), so a voucher with many lines counts once and its idoc is
// added once. The account of that first line decides the side. Void vouchers are part of the
// voucher count and are also counted apart, but their documents are not added.
Counts CountVouchers(DbConnection& conn, const Cond& c) {
  QVariantList params;
  const QString filter = LineFilter(c, QStringLiteral("a"), params);
  auto rs = conn.OpenRecordset(
      QStringLiteral("SELECT COUNT(*) AS n, COALESCE(SUM(CASE WHEN a.iflag = 1 THEN 1 ELSE 0 END), 0) AS voids, "
                     "COALESCE(SUM(CASE WHEN (a.iflag IS NULL OR a.iflag = 2) AND a.idoc > 0 THEN a.idoc ELSE 0 END), "
                     "0) AS docs FROM GL_accvouch a JOIN code k ON k.ccode = a.ccode WHERE a.inid = 1 AND k.igrade >= 1 "
                     "AND ") +
          filter + QStringLiteral(" AND ") + SideCondition(c, QStringLiteral("k")),
      dbOpenSnapshot, params);
  Counts out;
  // With nothing selected the aggregate still returns one row, and COALESCE turns its null sums
  // into 0.
  out.vouchers = static_cast<int>(rs->Int(QStringLiteral("n")));
  out.voids = static_cast<int>(rs->Int(QStringLiteral("voids")));
  out.documents = static_cast<int>(rs->Int(QStringLiteral("docs")));
  return out;
}

bool KeepsAuxDetail(DbConnection& conn, const QString& code, bool ctlCust, bool ctlSup) {
  auto rs = conn.OpenRecordset(
      QStringLiteral("SELECT bdept, bperson, bcus, bsup, bitem FROM code WHERE ccode = ?"), dbOpenSnapshot, {code});
  // A code that is not in the chart has no detail to show.
  if (rs->Eof()) return false;
  const bool dept = rs->Int(QStringLiteral("bdept")) == 1, person = rs->Int(QStringLiteral("bperson")) == 1,
             cus = rs->Int(QStringLiteral("bcus")) == 1, sup = rs->Int(QStringLiteral("bsup")) == 1,
             item = rs->Int(QStringLiteral("bitem")) == 1;
  if (!(dept || person || cus || sup || item)) return false;
  const bool others = dept || person || item;
  // The ledger switches matter only when customer or supplier is the sole auxiliary key. An
  // account keeping both, or either one with a department, person or item, has detail even with
  // both switches off.
  if (cus && !sup && !others && !ctlCust) return false;
  if (sup && !cus && !others && !ctlSup) return false;
  return true;
}

// The database sums once per line account; parents, class subtotals, currency rows and the grand
// total are then built in memory from those sums.
QList<Row> GL_P_PZHZB(DbConnection& conn, const Cond& c, const KmlxInfo& classes, bool ctlCust, bool ctlSup) {
  // Totals per line account, void lines left out, on the chosen side.
  QVariantList params;
  const QString filter = LineFilter(c, QStringLiteral("a"), params);
  // The map must stay sorted by code: the roll-up below relies on a parent and its children lying
  // next to each other.
  QMap<QString, Totals> leaves;
  {
    auto rs = conn.OpenRecordset(
        QStringLiteral("SELECT a.ccode AS ccode, SUM(a.md) AS md, SUM(a.mc) AS mc, SUM(a.md_f) AS md_f, SUM(a.mc_f) "
                       "AS mc_f, SUM(a.nd_s) AS nd_s, SUM(a.nc_s) AS nc_s FROM GL_accvouch a JOIN code k ON k.ccode = "
                       "a.ccode WHERE ") +
            filter + QStringLiteral(" AND (a.iflag IS NULL OR a.iflag <> 1) AND ") +
            SideCondition(c, QStringLiteral("k")) + QStringLiteral(" GROUP BY a.ccode"),
        dbOpenForwardOnly, params);
    for (; !rs->Eof(); rs->MoveNext()) {
      Totals& t = leaves[rs->Text(QStringLiteral("ccode"))];
      t.md = Money::FromDb(rs->Fields(QStringLiteral("md")));
      t.mc = Money::FromDb(rs->Fields(QStringLiteral("mc")));
      t.mdF = Money::FromDb(rs->Fields(QStringLiteral("md_f")));
      t.mcF = Money::FromDb(rs->Fields(QStringLiteral("mc_f")));
      t.nd = rs->Dbl(QStringLiteral("nd_s"));
      t.nc = rs->Dbl(QStringLiteral("nc_s"));
    }
  }
  QHash<QString, ChartRow> chart;
  QList<ChartRow> shown;
  {
    auto rs = conn.OpenRecordset(
        QStringLiteral("SELECT ccode, ccode_name, ccode_engl, cclass, cexch_name, cmeasure, igrade FROM code ORDER BY ccode"),
        dbOpenForwardOnly);
    for (; !rs->Eof(); rs->MoveNext()) {
      ChartRow r{rs->Text(QStringLiteral("ccode")),      rs->Text(QStringLiteral("ccode_name")),
                 rs->Text(QStringLiteral("ccode_engl")), rs->Text(QStringLiteral("cclass")).trimmed(),
                 rs->Text(QStringLiteral("cexch_name")), rs->Text(QStringLiteral("cmeasure")),
                 static_cast<int>(rs->Int(QStringLiteral("igrade")))};
      // All grades go into the chart, because line accounts may lie deeper than the grade shown;
      // only accounts down to c.grade become rows.
      chart.insert(r.code, r);
      if (r.grade >= 1 && r.grade <= c.grade) shown << r;
    }
  }
  const int n = classes.Count();
  // Numbers classes from 1. The last class is not compared but takes whatever matched no earlier
  // name: with 5 classes, the second name gives 2 and an unknown one 5. Without classes the answer
  // is 1.
  const auto classNo = [&](const QString& cls) {
    for (int i = 0; i < n - 1; ++i)
      if (classes.Name(i) == cls) return i + 1;
    return std::max(n, 1);
  };
  // Keyed by class and then code, which is the order the rows are written in at the end.
  QMap<std::pair<int, QString>, Row> accounts;
  for (const ChartRow& k : shown) {
    Totals t;
    bool any = false;
    // Starts at the account itself and runs while codes begin with its code: 1001 collects 1001,
    // 100101 and 100102 and stops at 1002.
    for (auto it = leaves.lowerBound(k.code); it != leaves.cend() && it.key().startsWith(k.code); ++it) {
      any = true;
      const ChartRow leaf = chart.value(it.key());
      t.md += it->md;
      t.mc += it->mc;
      // Foreign amounts of different currencies cannot be added, so a child's reach the parent
      // only when both keep the same currency. The account's own lines always count.
      if (it.key() == k.code || (!k.cexch.isEmpty() && k.cexch == leaf.cexch)) {
        t.mdF += it->mdF;
        t.mcF += it->mcF;
      }
      // The same rule for quantities, by unit of measure.
      if (it.key() == k.code || (!k.measure.isEmpty() && k.measure == leaf.measure)) {
        t.nd += it->nd;
        t.nc += it->nc;
      }
    }
    // An account without lines gets no row; one whose lines add up to zero keeps its row.
    if (!any) continue;
    Row r;
    r.classNo = classNo(k.cls);
    r.code = r.label = k.code;
    r.name = k.name;
    r.nameEngl = k.nameEngl;
    r.currency = k.cexch;
    r.unit = k.measure;
    r.md = t.md;
    r.mc = t.mc;
    r.mdF = t.mdF;
    r.mcF = t.mcF;
    r.nd = t.nd;
    r.nc = t.nc;
    r.auxDetail = KeepsAuxDetail(conn, k.code, ctlCust, ctlSup);
    accounts.insert({r.classNo, r.code}, r);
  }
  // Class subtotals, currency rows and the grand total come from the lines
  // themselves, so that an account deeper than the grade still counts.
  QMap<int, Row> classTotals;
  QMap<QString, Row> currencies;
  Row grand;
  grand.kind = RowKind::GrandTotal;
  grand.label = QStringLiteral("合计");
  for (auto it = leaves.cbegin(); it != leaves.cend(); ++it) {
    const ChartRow leaf = chart.value(it.key());
    const int no = classNo(leaf.cls);
    Row& ct = classTotals[no];
    ct.kind = RowKind::ClassTotal;
    ct.classNo = no;
    // Without classes the number is 1 and there is no name to ask for, so the label is only the
    // suffix.
    ct.label = (no - 1 < n ? classes.Name(no - 1) : QString()) + QStringLiteral("小计");
    ct.md += it->md;
    ct.mc += it->mc;
    grand.md += it->md;
    grand.mc += it->mc;
    // Taken from the line account, so a foreign amount is added once however many parents it has.
    // These rows carry no ledger amounts.
    if (!leaf.cexch.isEmpty()) {
      Row& cur = currencies[leaf.cexch];
      cur.kind = RowKind::Currency;
      cur.currency = leaf.cexch;
      // Only the label is shortened; the currency field keeps the full name.
      cur.label = QStringLiteral("  ") + leaf.cexch.left(5);
      cur.mdF += it->mdF;
      cur.mcF += it->mcF;
    }
  }
  QList<Row> out;
  for (auto ct = classTotals.cbegin(); ct != classTotals.cend(); ++ct) {
    // The empty code sorts before the others, so the search lands on the first account of the
    // class. The accounts are followed by their class subtotal, then come the currency rows and
    // the grand total.
    for (auto it = accounts.lowerBound({ct.key(), QString()}); it != accounts.cend() && it.key().first == ct.key(); ++it)
      out << *it;
    out << *ct;
  }
  for (const Row& cur : currencies) out << cur;
  // With no lines selected the result is an empty list, not a total of zeros.
  if (!leaves.isEmpty()) out << grand;
  return out;
}

}  // namespace PzhzModule
