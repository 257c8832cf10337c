// Reads the auxiliary detail lines of an account and turns them into rows.
#include "voucher/AuxDetail.h"

#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "voucher/VoucherEnv.h"

namespace {
// Key condition with its bound values.
QString KeyCondition(const AuxDetailKeys& k, QVariantList& params) {
  QString sql = QStringLiteral("ccode = ?");
  // Values are added in the order of their placeholders. Callers append their own values
  // afterwards, so their extra conditions have to follow this text in the SQL.
  params << k.KmCode;
  auto add = [&](const char* column, const QString& value) {
    // An empty key sets no condition, so lines with any value in that column are taken in.
    if (value.isEmpty()) return;
    sql += QStringLiteral(" AND %1 = ?").arg(QLatin1String(column));
    params << value;
  };
  add("cdept_id", k.BmCode);
  // An item code counts only together with its class; if either is missing, neither restricts the
  // lines.
  if (!k.XmClassID.isEmpty() && !k.XmCode.isEmpty()) {
    add("citem_class", k.XmClassID);
    add("citem_id", k.XmCode);
  }
  add("cperson_id", k.GrCode);
  add("ccus_id", k.KhCode);
  add("csup_id", k.GysCode);
  return sql;
}
// The brackets are needed because AND binds tighter than OR; without them the IS NULL part would
// let in lines of other accounts.
const QString kValid = QStringLiteral(" AND iperiod BETWEEN 1 AND 12 AND (iflag = 2 OR iflag IS NULL)");
QString Iso(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }
}  // namespace

void AuxFigures::Add(const AuxFigures& o) {
  md += o.md;
  mc += o.mc;
  md_f += o.md_f;
  mc_f += o.mc_f;
  nd_s += o.nd_s;
  nc_s += o.nc_s;
}

QString AuxBalance::Direction() const {
  // Balances are held as debit minus credit, so a positive amount is a debit balance.
  if (amount > Money()) return QStringLiteral("借");
  if (amount < Money()) return QStringLiteral("贷");
  return QStringLiteral("平");
}

void AuxBalance::Add(const AuxFigures& f) {
  // Adding debit 100 and credit 30 to a zero balance gives 70, shown as 借.
  amount += f.md - f.mc;
  foreign += f.md_f - f.mc_f;
  quantity += f.nd_s - f.nc_s;
}

AuxDetail::AuxDetail(DbConnection& conn) : conn_(conn) {}

// Builds the list in display order: the opening row, the lines with a running balance, a month
// total after each period and a grand total. The opening row comes even when nothing is found; the
// totals need at least one line.
QList<AuxDetailRow> AuxDetail::Rows(const AuxDetailKeys& keys, int startPeriod, const QDate& from,
                                    const QDate& to,
                                    const std::function<bool(const AuxDetailRow&)>& progress) {
  QList<AuxDetailRow> rows;
  AuxDetailRow opening;
  opening.kind = AuxDetailRow::Opening;
  opening.digest = QStringLiteral("期初余额");
  bool found = false;
  {
    QVariantList params;
    const QString where = KeyCondition(keys, params);
    params << startPeriod;
    auto rs = conn_.OpenRecordset(QStringLiteral("SELECT cbegind_c, mb, mb_f, nb_s FROM GL_accass WHERE ") +
                                      where + QStringLiteral(" AND iperiod = ?"),
                                  dbOpenSnapshot, params);
    if (!rs->Eof()) {
      found = true;
      // The stored balance has no sign of its own: 500 marked 贷 becomes -500, and any mark other
      // than 借 is negated in the same way.
      const bool debit = rs->Text(QStringLiteral("cbegind_c")) == QStringLiteral("借");
      const Money mb = Money::FromDb(rs->Fields(QStringLiteral("mb")));
      const Money mbf = Money::FromDb(rs->Fields(QStringLiteral("mb_f")));
      const double nb = rs->Fields(QStringLiteral("nb_s")).toDouble();
      opening.balance.amount = debit ? mb : -mb;
      opening.balance.foreign = debit ? mbf : -mbf;
      opening.balance.quantity = debit ? nb : -nb;
    }
  }
  {
    // Unposted lines before the start are not in the stored opening yet.
    QVariantList params;
    const QString where = KeyCondition(keys, params);
    params << Iso(from);
    // GROUP BY makes the query return no record when no line matches. A bare SUM would return one
    // record of NULLs, and found would be set wrongly.
    auto rs = conn_.OpenRecordset(
        QStringLiteral(
            "SELECT SUM(md) AS md, SUM(mc) AS mc, SUM(md_f) AS md_f, SUM(mc_f) AS mc_f, SUM(nd_s) AS nd_s, "
            "SUM(nc_s) AS nc_s, COUNT(*) AS n FROM GL_accvouch WHERE ") +
            where + QStringLiteral(" AND ibook = 0") + kValid +
            QStringLiteral(" AND dbill_date < ? GROUP BY ccode"),
        dbOpenSnapshot, params);
    if (!rs->Eof()) {
      found = true;
      AuxFigures f;
      f.md = Money::FromDb(rs->Fields(QStringLiteral("md")));
      f.mc = Money::FromDb(rs->Fields(QStringLiteral("mc")));
      f.md_f = Money::FromDb(rs->Fields(QStringLiteral("md_f")));
      f.mc_f = Money::FromDb(rs->Fields(QStringLiteral("mc_f")));
      f.nd_s = rs->Fields(QStringLiteral("nd_s")).toDouble();
      f.nc_s = rs->Fields(QStringLiteral("nc_s")).toDouble();
      // Added on top of the stored balance, or to zero when GL_accass had no record.
      opening.balance.Add(f);
    }
  }
  // Marks an opening for which neither query had a record, as distinct from one that comes to
  // zero.
  opening.empty = !found;
  rows << opening;

  QVariantList params;
  const QString where = KeyCondition(keys, params);
  params << Iso(from) << Iso(to);
  // Sorting by iperiod first keeps each month in one block, which the month totals below depend
  // on.
  auto rs = conn_.OpenRecordset(
      QStringLiteral(
          "SELECT iperiod, isignseq, ino_id, inid, dbill_date, cdigest, md, mc, md_f, mc_f, iflagperson, "
          "csign, nd_s, nc_s FROM GL_accvouch WHERE ") +
          where + QStringLiteral(" AND dbill_date BETWEEN ? AND ?") + kValid +
          QStringLiteral(" ORDER BY iperiod, isignseq, ino_id, inid"),
      dbOpenForwardOnly, params);  // a year of an item's lines, read once in order
  // Starts from the opening and is never reset, while month begins anew after each period and
  // grand counts the lines alone.
  AuxBalance running = opening.balance;
  AuxFigures month, grand;
  bool anyLine = false;
  while (!rs->Eof()) {
    AuxDetailRow line;
    line.iperiod = rs->Int(QStringLiteral("iperiod"));
    line.date =
        QDate::fromString(rs->Text(QStringLiteral("dbill_date")).left(10), QStringLiteral("yyyy-MM-dd"));
    line.csign = rs->Text(QStringLiteral("csign"));
    line.ino_id = rs->Int(QStringLiteral("ino_id"));
    line.digest = rs->Text(QStringLiteral("cdigest"));
    line.figures.md = Money::FromDb(rs->Fields(QStringLiteral("md")));
    line.figures.mc = Money::FromDb(rs->Fields(QStringLiteral("mc")));
    line.figures.md_f = Money::FromDb(rs->Fields(QStringLiteral("md_f")));
    line.figures.mc_f = Money::FromDb(rs->Fields(QStringLiteral("mc_f")));
    line.figures.nd_s = rs->Fields(QStringLiteral("nd_s")).toDouble();
    line.figures.nc_s = rs->Fields(QStringLiteral("nc_s")).toDouble();
    // A line counts as cleared as soon as iflagperson is not NULL, whatever it holds.
    line.cleared = !rs->Fields(QStringLiteral("iflagperson")).isNull();
    month.Add(line.figures);
    grand.Add(line.figures);
    running.Add(line.figures);
    line.balance = running;
    rows << line;
    anyLine = true;
    // A false answer ends the reading after this line. The month total of the broken-off period is
    // left out, and the grand total covers the lines read so far.
    if (progress && !progress(line)) break;
    rs->MoveNext();
    // The cursor has already moved on, so this compares the next record with the line just added.
    // Periods 1, 1, 2 give totals after the second and the third line.
    if (rs->Eof() || rs->Int(QStringLiteral("iperiod")) != line.iperiod) {
      AuxDetailRow total;
      total.kind = AuxDetailRow::MonthTotal;
      total.iperiod = line.iperiod;
      total.digest = QStringLiteral("本月合计");
      total.figures = month;
      total.balance = running;
      rows << total;
      month = AuxFigures();
    }
  }
  if (anyLine) {
    AuxDetailRow total;
    total.kind = AuxDetailRow::Total;
    total.digest = QStringLiteral("合计");
    total.figures = grand;
    total.balance = running;
    rows << total;
  }
  return rows;
}

// A start date within the login year gives the period it falls in, so a start in period 4 returns
// 4. A start in another year returns 1, and so does a period below 1.
int AuxDetail::FirstPeriod(const VoucherEnv& env) {
  const QDate start = env.StartDate();
  const int loginYear = env.PeriodDate(11, 1).year();
  if (start.year() != loginYear) return 1;
  const int period = env.GetPeriod(start);
  return period <= 1 ? 1 : period;
}
