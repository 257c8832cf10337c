// The customer and supplier aging computation; see PartnerAge.h.
#include "partner/PartnerAge.h"

#include <span>

#include "individual/GrAge.h"
#include "outside/CodeRules.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"

namespace partner {
namespace {

// The zero date some bill dates hold in place of none.
const QDate kZeroDate(1899, 12, 30);

// The SQL fragments that differ by partner kind and object. Aliases are fixed across the whole
// statement: a is the voucher line, p the partner archive, k the class or department table, sm the
// salesman, c the chart of accounts. An empty member means that the statement leaves that part
// out.
struct Names {
  QString partnerCol, table, key, abbr, credit, classCol, classTable, className, classEnd;
  // The object's code (a class with the ones below it where `prefix`) and
  // the archive it is checked against.
  QString objectCol, objectJoin;
  bool prefix = false;
};

Names NamesOf(const AgeQuery& q) {
  const bool cus = q.kind == AgeKind::Customer;
  Names n;
  n.partnerCol = cus ? QStringLiteral("a.ccus_id") : QStringLiteral("a.csup_id");
  n.table = cus ? QStringLiteral("Customer") : QStringLiteral("Vendor");
  n.key = cus ? QStringLiteral("p.cCusCode") : QStringLiteral("p.cVenCode");
  n.abbr = cus ? QStringLiteral("p.cCusAbbName") : QStringLiteral("p.cVenAbbName");
  n.credit = cus ? QStringLiteral("p.iCusCreLine") : QStringLiteral("p.iVenCreLine");
  switch (q.object) {
    case AgeObject::Partner:
      break;
    case AgeObject::HeadOffice:
      n.objectCol = cus ? QStringLiteral("p.cCusHeadCode") : QStringLiteral("p.cVenHeadCode");
      break;
    case AgeObject::Salesman:
      // This salesman is the one on the voucher line, while SupervisingSalesman takes the one in
      // the partner's archive. The same split holds between Department and SupervisingDept.
      n.objectCol = QStringLiteral("a.cname");
      n.objectJoin = QStringLiteral("Person sm ON sm.cPersonCode = a.cname");
      break;
    case AgeObject::SupervisingSalesman:
      n.objectCol = cus ? QStringLiteral("p.cCusPPerson") : QStringLiteral("p.cVenPPerson");
      n.objectJoin = QStringLiteral("Person sm ON sm.cPersonCode = ") + n.objectCol;
      break;
    case AgeObject::SupervisingDept:
      n.classCol = cus ? QStringLiteral("p.cCusDepart") : QStringLiteral("p.cVenDepart");
      n.classTable = QStringLiteral("Department k ON k.cDepCode = ") + n.classCol;
      n.className = QStringLiteral("k.cDepName");
      n.classEnd = QStringLiteral("k.bDepEnd");
      break;
    case AgeObject::PartnerClass:
      n.classCol = cus ? QStringLiteral("p.cCCCode") : QStringLiteral("p.cVCCode");
      n.classTable = cus ? QStringLiteral("CustomerClass k ON k.cCCCode = p.cCCCode")
                         : QStringLiteral("VendorClass k ON k.cVCCode = p.cVCCode");
      n.className = cus ? QStringLiteral("k.cCCName") : QStringLiteral("k.cVCName");
      n.classEnd = cus ? QStringLiteral("k.bCCEnd") : QStringLiteral("k.bVCEnd");
      break;
    case AgeObject::District:
      n.classCol = QStringLiteral("p.cDCCode");
      n.classTable = QStringLiteral("DistrictClass k ON k.cDCCode = p.cDCCode");
      n.className = QStringLiteral("k.cDCName");
      n.classEnd = QStringLiteral("k.bDCEnd");
      break;
    case AgeObject::Department:
      n.classCol = QStringLiteral("a.cdept_id");
      n.classTable = QStringLiteral("Department k ON k.cDepCode = a.cdept_id");
      n.className = QStringLiteral("k.cDepName");
      n.classEnd = QStringLiteral("k.bDepEnd");
      break;
  }
  // A class object filters on its class column, with the codes below included. Without an object
  // column of its own, as for Partner, the filter falls on the partner code.
  if (!n.classCol.isEmpty()) {
    n.objectCol = n.classCol;
    n.prefix = true;
  } else if (n.objectCol.isEmpty()) {
    n.objectCol = n.partnerCol;
  }
  return n;
}

// The balance side grows the balance; a negative amount on one side counts
// on the other.
QString SideAmount(const char* plus, const char* minus, bool foreign) {
  // With md = -30 and mc = 0, the md side yields 0 and the mc side yields 30. A NULL amount fails
  // both comparisons and counts as 0.
  const QString f = foreign ? QStringLiteral("_f") : QString();
  return QStringLiteral(
             "(CASE WHEN a.%1%3 > 0 THEN a.%1%3 ELSE 0 END - CASE WHEN a.%2%3 < 0 THEN a.%2%3 ELSE 0 END)")
      .arg(QLatin1String(plus), QLatin1String(minus), f);
}

// A share in percent rounded half away from zero to two places, in Money.
Money Share(Money value, Money total) {
  // Also keeps a zero total from reaching the division below.
  if (value == Money() || total == Money()) return Money();
  // The product with 10000 can exceed 64 bits. q is the share in hundredths of a percent: 2 of 3
  // gives 6667, which becomes 66.67.
  const __int128 num = static_cast<__int128>(value.Units()) * 10000;
  const __int128 den = total.Units();
  __int128 q = (2 * (num < 0 ? -num : num) + (den < 0 ? -den : den)) / (2 * (den < 0 ? -den : den));
  if ((num < 0) != (den < 0)) q = -q;
  return Money::FromUnits(static_cast<qint64>(q) * 100);
}

// Zero becomes an empty text. Trailing zeros go first and then a bare point, so "12.5000" gives
// "12.5" and "3.0000" gives "3"; the point stops the loop before it reaches the zeros of a whole
// number.
QString Plain(Money m) {
  if (m == Money()) return {};
  QString s = m.Format(4, false);
  while (s.endsWith(QLatin1Char('0'))) s.chop(1);
  if (s.endsWith(QLatin1Char('.'))) s.chop(1);
  return s;
}

}  // namespace

// Takes the bounds of the inner slots only, leaving out the first and the last entry: five slots
// give three bounds. Writing the test as k + 1 < size keeps an empty list from wrapping the
// unsigned size.
std::vector<int> AgeBounds(const std::vector<AgeSlot>& list) {
  std::vector<int> out;
  for (size_t k = 1; k + 1 < list.size(); ++k) out.push_back(list[k].bound);
  return out;
}

// Builds one grouped query with a row for each class, partner and account. Columns 0 to 6 hold
// codes, names and credit line; then come the home slot sums and the home total of the other side,
// then the same in foreign currency. Analyse reads by these positions. Placeholders are
// positional, so parameters must be appended in the order in which their question marks stand in
// the finished text, select list before conditions.
AgeStatement AnalysisStatement(const AgeQuery& q) {
  const Names n = NamesOf(q);
  const bool cus = q.kind == AgeKind::Customer;
  AgeStatement s;
  const int nSlots = static_cast<int>(q.bounds.size()) + 2;  // slot 0, n - 1 bounded, the open-ended
  // The literal keeps the column positions the same when there is no class; Analyse takes "0" as
  // that sign.
  const QString cls = n.classCol.isEmpty() ? QStringLiteral("'0'") : n.classCol;
  QStringList cols{cls,
                   n.className.isEmpty() ? QStringLiteral("'0'") : QStringLiteral("MAX(%1)").arg(n.className),
                   n.partnerCol,
                   QStringLiteral("a.ccode"),
                   QStringLiteral("MAX(c.ccode_name)"),
                   QStringLiteral("MAX(%1)").arg(n.abbr),
                   QStringLiteral("MAX(%1)").arg(n.credit)};
  // The due date, or the bill date where the due date is NULL or the zero date. This form holds a
  // placeholder of its own, so each use of ageDate needs one kZeroDate ahead of the date compared
  // with it.
  const QString ageDate = q.byVoucherDate
                              ? QStringLiteral("a.dbill_date")
                              : QStringLiteral(
                                    "(CASE WHEN a.dt_date IS NULL OR a.dt_date = ? THEN a.dbill_date "
                                    "ELSE a.dt_date END)");
  for (const bool foreign : {false, true}) {
    // m is the side on which the balance grows, md for customers and mc for suppliers; o is the
    // opposite side, which settles it.
    const QString m = cus ? SideAmount("md", "mc", foreign) : SideAmount("mc", "md", foreign);
    const QString o = cus ? SideAmount("mc", "md", foreign) : SideAmount("md", "mc", foreign);
    for (int k = 0; k < nSlots; ++k) {
      QStringList when;
      QVariantList p;
      if (!q.byVoucherDate) p << kZeroDate;
      // Slot 0 takes what is dated after the cut-off.
      if (k == 0) {
        when << ageDate + QStringLiteral(" > ?");
        p << q.cutoff;
      } else {
        // Ages from one day past the previous bound up to this bound; a
        // line dated on the cut-off day is one day old.
        when << ageDate + QStringLiteral(" <= ?");
        // With cut-off 30 June and bounds 30 and 60, slot 1 runs from 1 to 30 June, slot 2 from 2
        // to 31 May, and the open-ended slot 3 takes 1 May and earlier. No day falls into two
        // slots.
        p << q.cutoff.addDays(k == 1 ? 0 : -q.bounds[static_cast<size_t>(k - 2)]);
        if (k < nSlots - 1) {
          if (!q.byVoucherDate) p << kZeroDate;
          when << ageDate + QStringLiteral(" >= ?");
          p << q.cutoff.addDays(1 - q.bounds[static_cast<size_t>(k - 1)]);
        }
      }
      cols << QStringLiteral("SUM(CASE WHEN %1 THEN %2 ELSE 0 END)")
                  .arg(when.join(QStringLiteral(" AND ")), m);
      s.params << p;
    }
    // The settling side is not aged; its one total is set against the slots in Analyse.
    cols << QStringLiteral("SUM(%1)").arg(o);
  }
  // By partner, lines whose code is not in the archive still appear, with NULL for name and
  // credit. The other objects need the joined row, so such lines drop out.
  QString from = QStringLiteral(" FROM GL_accvouch a ") +
                 (q.object == AgeObject::Partner ? QStringLiteral("LEFT JOIN ") : QStringLiteral("JOIN ")) +
                 n.table + QStringLiteral(" p ON ") + n.key + QStringLiteral(" = ") + n.partnerCol;
  if (!n.classTable.isEmpty()) from += QStringLiteral(" JOIN ") + n.classTable;
  if (!n.objectJoin.isEmpty()) from += QStringLiteral(" JOIN ") + n.objectJoin;
  from += QStringLiteral(" LEFT JOIN code c ON c.ccode = a.ccode");
  QStringList where{n.partnerCol + QStringLiteral(" IS NOT NULL"), n.partnerCol + QStringLiteral(" <> ''"),
                    QStringLiteral("(a.iflag = 2 OR a.iflag IS NULL)"),
                    // The account's code range, which an index serves (a
                    // LIKE with a bound pattern is tested on every line).
                    QStringLiteral("a.ccode >= ? AND a.ccode < ?")};
  // These follow the slot parameters of the select list, as the conditions follow it in the text.
  s.params << q.account << CodeRules::RangeEnd(q.account);
  if (!q.includeUnposted) where << QStringLiteral("a.ibook = 1");
  if (q.byVoucherDate) {
    where << QStringLiteral("a.dbill_date <= ?");
    s.params << q.cutoff;
  } else {
    where << QStringLiteral("(a.dt_date <= ? OR (a.dt_date IS NULL AND a.dbill_date <= ?))");
    s.params << q.cutoff << q.cutoff;
  }
  if (!q.currency.isEmpty()) {
    where << QStringLiteral("a.cexch_name = ?");
    s.params << q.currency;
  }
  if (q.unclearedOnly) where << QStringLiteral("a.iflagperson IS NULL");
  // Only classes or departments flagged as end nodes are read, so a filter on a higher code
  // collects the end nodes below it.
  if (!n.classEnd.isEmpty()) where << n.classEnd + QStringLiteral(" = 1");
  // The object: a partner, head office or salesman by its code; a class or
  // department with the ones below it (its code's prefix, as a range: a
  // LIKE pattern would take a code's own '_' or '%' for wildcards, and
  // SQLite's LIKE ignores case where the server's does not).
  const QString& x = n.objectCol;
  const bool prefix = n.prefix;
  // The partner column already has these two tests at the head of the list.
  if (x != n.partnerCol) where << x + QStringLiteral(" IS NOT NULL") << x + QStringLiteral(" <> ''");
  // An empty start without a range leaves the object unrestricted.
  if (!q.range && !q.start.isEmpty()) {
    const CodeRules::SqlPredicate o = CodeRules::CodeOrSubs(x, q.start, !prefix);
    where << o.text;
    s.params += o.params;
    // One partner: the account's codes of the chart make the account an
    // equality, so that the (account, partner) index seeks both instead of
    // the partner's one-column index reading its lines of every account.
    if (x == n.partnerCol) {
      const CodeRules::SqlPredicate c = CodeRules::ChartCodesOf(QStringLiteral("a.ccode"), q.account);
      where << c.text;
      s.params += c.params;
    }
  } else if (q.range && !(q.start.isEmpty() && q.end.isEmpty())) {
    if (!q.start.isEmpty()) {
      where << x + QStringLiteral(" >= ?");
      s.params << q.start;
    }
    // Up to the end, with the end's sub-codes where codes nest.
    const CodeRules::SqlPredicate e = prefix ? CodeRules::UpToWithSubs(x, q.end)
                                             : CodeRules::SqlPredicate{x + QStringLiteral(" <= ?"), {q.end}};
    where << e.text;
    s.params += e.params;
  }
  // Grouping and ordering share the keys. Analyse finds the end of a partner or class by a change
  // of key, so rows of one block must be adjacent. The constant class is left out, as it separates
  // nothing.
  const QString keys = (n.classCol.isEmpty() ? QString() : cls + QStringLiteral(", ")) + n.partnerCol +
                       QStringLiteral(", a.ccode");
  s.text = QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) + from + QStringLiteral(" WHERE ") +
           where.join(QStringLiteral(" AND ")) + QStringLiteral(" GROUP BY ") + keys +
           QStringLiteral(" ORDER BY ") + keys;
  return s;
}

// Runs the statement once and builds the report by control breaks. Account rows add up into the
// partner row, and closing a partner feeds the class and grand totals. The output order is
// accounts (if asked for), partner, then count and amount of the class, and at the end count and
// amount of the whole.
std::vector<AgeRow> Analyse(DbConnection& conn, const AgeQuery& q) {
  // Must equal the slot count in AnalysisStatement, since the column positions below are worked
  // out from it.
  const size_t nSlots = q.bounds.size() + 2;
  const AgeStatement s = AnalysisStatement(q);
  std::vector<AgeRow> out;
  const auto blank = [nSlots](AgeRowKind kind) {
    AgeRow r;
    r.kind = kind;
    r.amounts.assign(nSlots, Money());
    r.foreignAmounts.assign(nSlots, Money());
    return r;
  };
  const auto add = [](AgeRow& to, const AgeRow& from) {
    for (size_t k = 0; k < to.amounts.size(); ++k) {
      to.amounts[k] += from.amounts[k];
      to.foreignAmounts[k] += from.foreignAmounts[k];
    }
    to.home += from.home;
    to.foreign += from.foreign;
  };
  // Counts partners in Money fields, one yuan for each. A partner with amounts in slots 1 and 3
  // adds 1 to both slots, while the totals grow by 1 whatever its amounts are.
  const auto count = [](AgeRow& to, const AgeRow& from) {
    for (size_t k = 0; k < to.amounts.size(); ++k) {
      if (from.amounts[k] != Money()) to.amounts[k] += Money::FromYuan(1);
      if (from.foreignAmounts[k] != Money()) to.foreignAmounts[k] += Money::FromYuan(1);
    }
    to.home += Money::FromYuan(1);
    to.foreign += Money::FromYuan(1);
  };
  AgeRow classSum = blank(AgeRowKind::ClassAmount), classCount = blank(AgeRowKind::ClassCount);
  AgeRow grandSum = blank(AgeRowKind::GrandAmount), grandCount = blank(AgeRowKind::GrandCount);
  AgeRow partnerRow = blank(AgeRowKind::Partner);
  std::vector<AgeRow> accounts;
  QString curClass, curClassName, curPartner;
  bool any = false;
  const auto closePartner = [&] {
    // Before the first line there is no partner to close.
    if (!any) return;
    for (AgeRow& a : accounts) out.push_back(std::move(a));
    accounts.clear();
    // With account rows above it, the partner row is labelled as their subtotal.
    if (q.perAccount) partnerRow.code = QStringLiteral("小计：") + curPartner;
    out.push_back(partnerRow);
    add(classSum, partnerRow);
    count(classCount, partnerRow);
    add(grandSum, partnerRow);
    count(grandCount, partnerRow);
  };
  const auto closeClass = [&] {
    // The class "0" is the statement's literal for no class, so no class totals are written.
    if (!any || curClass == QLatin1String("0")) return;
    classCount.code = QStringLiteral("数量合计： ") + curClass;
    classCount.name = curClassName;
    classSum.code = QStringLiteral("金额合计： ") + curClass;
    classSum.name = curClassName;
    out.push_back(classCount);
    out.push_back(classSum);
    // The next class starts from zero, while the grand totals run on.
    classSum = blank(AgeRowKind::ClassAmount);
    classCount = blank(AgeRowKind::ClassCount);
  };
  auto rs = conn.OpenRecordset(s.text, dbOpenForwardOnly, s.params);
  for (; !rs->Eof(); rs->MoveNext()) {
    const QString cls = rs->Fields(0).toString(), partner = rs->Fields(2).toString();
    // The class is compared too: a partner with lines in two departments forms a separate block
    // under each.
    if (!any || cls != curClass || partner != curPartner) {
      // The old block is closed before the current codes are overwritten, and the partner before
      // the class, because the partner's amounts must be in the class sum when that is written.
      closePartner();
      if (!any || cls != curClass) closeClass();
      curClass = cls;
      curClassName = rs->Fields(1).toString();
      curPartner = partner;
      partnerRow = blank(AgeRowKind::Partner);
      partnerRow.code = partner;
      partnerRow.name = rs->Fields(5).toString();
      partnerRow.credit = Money::FromDb(rs->Fields(6));
      any = true;
    }
    AgeRow acc = blank(AgeRowKind::Account);
    acc.code = rs->Fields(3).toString();
    acc.name = rs->Fields(4).toString();
    acc.credit = partnerRow.credit;
    // Reads nSlots amounts from column `first` and hands the settling total, one column further
    // on, to the offset, which works on the same slots through the span. The sum is taken
    // afterwards and so is the total of what the offset leaves.
    const auto read = [&](int first, std::vector<Money>& into) {
      for (size_t k = 0; k < nSlots; ++k) into[k] = Money::FromDb(rs->Fields(first + static_cast<int>(k)));
      GrAge::OffsetOldestFirst(std::span<Money>(into),
                               Money::FromDb(rs->Fields(first + static_cast<int>(nSlots))));
      Money total;
      for (const Money& m : into) total += m;
      return total;
    };
    // With 5 slots the home amounts are in columns 7 to 11 and their offset in 12; the foreign
    // ones are in 13 to 17 with the offset in 18.
    acc.home = read(7, acc.amounts);
    acc.foreign = read(8 + static_cast<int>(nSlots), acc.foreignAmounts);
    // Added before the move below, which may empty the row's vectors.
    add(partnerRow, acc);
    if (q.perAccount) accounts.push_back(std::move(acc));
  }
  // No line: no row at all, not even the totals.
  if (!any) return out;
  // No later line follows to trigger the last break, so the last partner and class are closed
  // here.
  closePartner();
  closeClass();
  grandCount.code = QStringLiteral("数量总计： ");
  grandCount.name = QStringLiteral("——");
  grandSum.code = QStringLiteral("金额总计： ");
  grandSum.name = QStringLiteral("——");
  out.push_back(grandCount);
  out.push_back(grandSum);
  return out;
}

// Lays a row out as code, name, foreign and home total, then four cells a slot: foreign amount and
// share, home amount and share. Five slots make 24 cells, before the credit cell of account and
// partner rows.
QStringList Cells(const AgeRow& row) {
  const bool counts = row.kind == AgeRowKind::ClassCount || row.kind == AgeRowKind::GrandCount;
  // Counts show as bare numbers, three partners as "3" and none as an empty cell.
  const auto value = [counts](Money m) { return counts ? Plain(m) : m.Format(2, true, true); };
  QStringList out{row.code, row.name, value(row.foreign), value(row.home)};
  for (size_t k = 0; k < row.amounts.size(); ++k) {
    // A share is taken of the row's own total in the same currency; count rows leave the cell
    // empty so that the columns still line up.
    out << value(row.foreignAmounts[k])
        << (counts ? QString() : Share(row.foreignAmounts[k], row.foreign).Format(2, false, true));
    out << value(row.amounts[k])
        << (counts ? QString() : Share(row.amounts[k], row.home).Format(2, false, true));
  }
  if (row.kind == AgeRowKind::Account || row.kind == AgeRowKind::Partner) out << Plain(row.credit);
  // Class amount rows carry an empty cell in the credit column.
  if (row.kind == AgeRowKind::ClassAmount) out << QString();
  return out;
}

}  // namespace partner
