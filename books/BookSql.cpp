// Statements of a book run; see BookSql.h.
#include "books/BookSql.h"

namespace books::sql {

namespace {

// LIKE text matching `text` anywhere, its own wildcards taken literally.
QString ContainsPattern(QString text) {
  text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
  text.replace(QLatin1Char('%'), QStringLiteral("\\%"));
  text.replace(QLatin1Char('_'), QStringLiteral("\\_"));
  return QLatin1Char('%') + text + QLatin1Char('%');
}

void AddPrefix(Where& w, const QString& col, const QString& prefix) {
  w.Add(col + QStringLiteral(" >= ? AND ") + col + QStringLiteral(" < ?"), {prefix, PrefixEnd(prefix)});
}

}  // namespace

void AddLineFilterTo(Where& w, const LineFilter& f) {
  if (f.dateFrom.isValid()) w.Add(QStringLiteral("v.dbill_date >= ?"), {f.dateFrom});
  if (f.dateTo.isValid()) w.Add(QStringLiteral("v.dbill_date <= ?"), {f.dateTo});
  if (!f.csign.isEmpty()) w.Add(QStringLiteral("v.csign = ?"), {f.csign});
  if (f.noFrom > 0) w.Add(QStringLiteral("v.ino_id >= ?"), {f.noFrom});
  if (f.noTo > 0) w.Add(QStringLiteral("v.ino_id <= ?"), {f.noTo});
  if (!f.digestContains.isEmpty())
    w.Add(QStringLiteral("v.cdigest LIKE ? ESCAPE '\\'"), {ContainsPattern(f.digestContains)});
  if (!f.accountPrefix.isEmpty()) AddPrefix(w, QStringLiteral("v.ccode"), f.accountPrefix);
  if (f.amountFrom) w.Add(QStringLiteral("v.md + v.mc >= ?"), {f.amountFrom->ToDb()});
  if (f.amountTo) w.Add(QStringLiteral("v.md + v.mc <= ?"), {f.amountTo->ToDb()});
  if (f.quantityFrom) w.Add(QStringLiteral("v.nd_s + v.nc_s >= ?"), {*f.quantityFrom});
  if (f.quantityTo) w.Add(QStringLiteral("v.nd_s + v.nc_s <> 0 AND v.nd_s + v.nc_s <= ?"), {*f.quantityTo});
  if (!f.currency.isEmpty()) w.Add(QStringLiteral("c.cexch_name = ?"), {f.currency});
  if (f.foreignFrom) w.Add(QStringLiteral("v.md_f + v.mc_f >= ?"), {f.foreignFrom->ToDb()});
  if (f.foreignTo) w.Add(QStringLiteral("v.md_f + v.mc_f <> 0 AND v.md_f + v.mc_f <= ?"), {f.foreignTo->ToDb()});
  if (!f.customer.isEmpty()) w.Add(QStringLiteral("v.ccus_id = ?"), {f.customer});
  if (!f.supplier.isEmpty()) w.Add(QStringLiteral("v.csup_id = ?"), {f.supplier});
  if (!f.dept.isEmpty()) w.Add(QStringLiteral("v.cdept_id = ?"), {f.dept});
  if (!f.person.isEmpty()) w.Add(QStringLiteral("v.cperson_id = ?"), {f.person});
  if (!f.itemClass.isEmpty()) {
    w.Add(QStringLiteral("v.citem_class = ?"), {f.itemClass});
    if (!f.item.isEmpty()) w.Add(QStringLiteral("v.citem_id = ?"), {f.item});
  }
  if (!f.settle.isEmpty()) w.Add(QStringLiteral("v.csettle = ?"), {f.settle});
  if (f.billDate.isValid()) w.Add(QStringLiteral("v.dt_date = ?"), {f.billDate});
  if (!f.billNo.isEmpty()) w.Add(QStringLiteral("v.cn_id = ?"), {f.billNo});
  if (!f.salesman.isEmpty()) w.Add(QStringLiteral("v.cname = ?"), {f.salesman});
  for (int i = 0; i < 10; ++i)
    if (!f.defines[i].isEmpty()) w.Add(QStringLiteral("v.cDefine%1 = ?").arg(i + 1), {f.defines[i]});
  // The other side of the line's voucher holds the counter account: a line
  // is a debit when its md is not zero.
  if (!f.counterAccount.isEmpty())
    w.Add(QStringLiteral("EXISTS (SELECT 1 FROM GL_accvouch o WHERE o.iperiod = v.iperiod AND o.isignseq = "
                         "v.isignseq AND o.ino_id = v.ino_id AND o.ccode >= ? AND o.ccode < ? AND "
                         "((v.md <> 0 AND o.md = 0) OR (v.md = 0 AND o.md <> 0)))"),
          {f.counterAccount, PrefixEnd(f.counterAccount)});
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
      "v.cDefine8, v.cDefine9, v.cDefine10 FROM GL_accvouch v");
}

}  // namespace

QString PrefixEnd(const QString& prefix) {
  if (prefix.isEmpty()) return prefix;
  QString end = prefix;
  end[end.size() - 1] = QChar(end.at(end.size() - 1).unicode() + 1);
  return end;
}

void AddAccountScope(Where& w, const BookCondition& cond, const QString& col) {
  if (cond.grouping == BookGrouping::Merged) {
    AddPrefix(w, col, cond.mergedAccount);
    return;
  }
  if (cond.grouping == BookGrouping::List) return;
  if (!cond.codeFrom.isEmpty()) w.Add(col + QStringLiteral(" >= ?"), {cond.codeFrom});
  if (!cond.codeTo.isEmpty()) w.Add(col + QStringLiteral(" < ?"), {PrefixEnd(cond.codeTo)});
}

void AddRights(Where& w, const BookCondition& cond, const QString& col) {
  if (cond.rightsUser.isEmpty()) return;
  w.Add(QStringLiteral("EXISTS (SELECT 1 FROM GL_mcodeauth g WHERE g.itype = 1 AND g.username = ? AND g.cauth = ") +
            col + QLatin1Char(')'),
        {cond.rightsUser});
}

Where LineWhere(const BookCondition& cond) {
  Where w;
  w.Add(QStringLiteral("v.iperiod >= ? AND v.iperiod <= ?"), {cond.monthFrom, cond.monthTo});
  w.Add(QStringLiteral("(v.iflag IS NULL OR v.iflag = 2)"));
  if (!cond.includeUnposted) w.Add(QStringLiteral("v.ibook = 1"));
  AddAccountScope(w, cond, QStringLiteral("v.ccode"));
  AddRights(w, cond, QStringLiteral("v.ccode"));
  AddLineFilterTo(w, cond.lines);
  return w;
}

QString LinesSelect(const BookCondition& cond, const Where& w) {
  const QString order = cond.grouping == BookGrouping::EachAccount
                            ? QStringLiteral("v.ccode, v.iperiod, v.dbill_date, v.isignseq, v.ino_id, v.inid")
                        : cond.grouping == BookGrouping::Merged
                            ? QStringLiteral("v.iperiod, v.dbill_date, v.isignseq, v.ino_id, v.inid")
                            : QStringLiteral("v.dbill_date, v.isignseq, v.ino_id, v.inid");
  const bool joinCode = !cond.lines.currency.isEmpty();
  return LineColumns() + (joinCode ? QStringLiteral(" JOIN code c ON c.ccode = v.ccode") : QString()) +
         QStringLiteral(" WHERE 1 = 1") + w.text + QStringLiteral(" ORDER BY ") + order;
}

QString CounterVouchersSelect(const BookCondition& cond, Where& w) {
  w.Add(QStringLiteral("v.iperiod >= ? AND v.iperiod <= ?"), {cond.monthFrom, cond.monthTo});
  w.Add(QStringLiteral("(v.iflag IS NULL OR v.iflag = 2)"));
  if (!cond.includeUnposted) w.Add(QStringLiteral("v.ibook = 1"));
  if (cond.lines.dateTo.isValid()) w.Add(QStringLiteral("v.dbill_date <= ?"), {cond.lines.dateTo});
  Where scope;
  AddAccountScope(scope, cond, QStringLiteral("s.ccode"));
  w.Add(QStringLiteral(
            "EXISTS (SELECT 1 FROM GL_accvouch s WHERE s.iperiod = v.iperiod AND s.csign = v.csign AND "
            "s.ino_id = v.ino_id") +
            scope.text + QLatin1Char(')'),
        scope.params);
  return LineColumns() + QStringLiteral(" WHERE 1 = 1") + w.text +
         QStringLiteral(" ORDER BY v.iperiod, v.csign, v.ino_id, v.inid");
}

QString OpeningsSelect(const BookCondition& cond, Where& w) {
  const int before = MonthsBefore(cond);
  w.Add(QStringLiteral("s.iperiod >= 1 AND s.iperiod <= ?"), {before < 1 ? 1 : before});
  AddAccountScope(w, cond, QStringLiteral("s.ccode"));
  AddRights(w, cond, QStringLiteral("s.ccode"));
  // A merged ledger adds up its leaves, so that the rights filter reaches
  // every sub-account and no level is counted twice.
  if (cond.grouping == BookGrouping::Merged || cond.leafOnly)
    w.Add(QStringLiteral("EXISTS (SELECT 1 FROM code k WHERE k.ccode = s.ccode AND k.bend = 1)"));
  // A balance with no direction (empty or 平) is never negated.
  auto open = [](const char* col) {
    return QStringLiteral("SUM(CASE WHEN s.iperiod = 1 THEN (CASE WHEN s.cbegind_c = '贷' THEN -COALESCE(s.%1, 0) "
                          "ELSE COALESCE(s.%1, 0) END) ELSE 0 END)")
        .arg(QLatin1String(col));
  };
  auto moved = [before](const char* col) {
    return QStringLiteral("SUM(CASE WHEN s.iperiod <= %1 THEN COALESCE(s.%2, 0) ELSE 0 END)")
        .arg(before)
        .arg(QLatin1String(col));
  };
  return QStringLiteral("SELECT s.ccode, ") + open("mb") + QStringLiteral(" AS ob, ") + open("mb_f") +
         QStringLiteral(" AS ob_f, ") + open("nb_s") + QStringLiteral(" AS ob_s, ") + moved("md") +
         QStringLiteral(" AS yd, ") + moved("mc") + QStringLiteral(" AS yc, ") + moved("md_f") +
         QStringLiteral(" AS yd_f, ") + moved("mc_f") + QStringLiteral(" AS yc_f, ") + moved("nd_s") +
         QStringLiteral(" AS yd_s, ") + moved("nc_s") + QStringLiteral(" AS yc_s FROM GL_accsum s WHERE 1 = 1") +
         w.text + QStringLiteral(" GROUP BY s.ccode ORDER BY s.ccode");
}

QString UnpostedBeforeSelect(const BookCondition& cond, Where& w) {
  w.Add(QStringLiteral("v.iperiod >= 1 AND v.iperiod <= ?"), {MonthsBefore(cond)});
  w.Add(QStringLiteral("v.ibook = 0 AND (v.iflag IS NULL OR v.iflag = 2)"));
  AddAccountScope(w, cond, QStringLiteral("v.ccode"));
  AddRights(w, cond, QStringLiteral("v.ccode"));
  return QStringLiteral(
             "SELECT v.ccode, SUM(v.md) AS yd, SUM(v.mc) AS yc, SUM(v.md_f) AS yd_f, SUM(v.mc_f) AS yc_f, "
             "SUM(v.nd_s) AS yd_s, SUM(v.nc_s) AS yc_s FROM GL_accvouch v WHERE 1 = 1") +
         w.text + QStringLiteral(" GROUP BY v.ccode ORDER BY v.ccode");
}

}  // namespace books::sql

bool books::LineFilter::IsEmpty() const {
  books::sql::Where w;
  books::sql::AddLineFilterTo(w, *this);
  return w.text.isEmpty();
}
