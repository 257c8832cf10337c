// Reference rows; see RefLists.h.
#include "outside/RefLists.h"

#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"

namespace RefLists {
namespace {

// Any non-zero number counts as set, so -1 gives "1" just like 1; a null gives "0".
QString Flag(const QVariant& v) { return v.toInt() != 0 ? QStringLiteral("1") : QStringLiteral("0"); }

// Reads code, name and the remaining selected columns as extra texts;
// columns whose name starts with "b" become "1"/"0".
std::vector<Row> ReadRows(DbConnection& conn, const QString& sql, const QVariantList& params = {}) {
  std::vector<Row> rows;
  // The rows are read once from front to back, which is all a forward-only recordset allows. Each
  // select must name at least two columns, the code first and the name second.
  auto rs = conn.OpenRecordset(sql, dbOpenForwardOnly, params);
  while (!rs->Eof()) {
    Row row;
    row.code = rs->Fields(0).toString();
    row.name = rs->Fields(1).toString();
    // The column name alone decides the treatment: bend or bDepEnd becomes a flag, cDepCode stays
    // text. A text column whose name begins with "b" would be reduced to "0" or "1", so give it an
    // alias in the select.
    for (int i = 2; i < rs->FieldCount(); ++i) {
      const QVariant v = rs->Fields(i);
      row.extra << (rs->FieldName(i).startsWith(QLatin1Char('b'), Qt::CaseInsensitive) ? Flag(v)
                                                                                       : v.toString());
    }
    rows.push_back(std::move(row));
    rs->MoveNext();
  }
  rs->Close();
  return rows;
}

}  // namespace

ListOrder StoredOrder(DbConnection& conn, const QString& key) {
  const QVariant v = conn.Scalar(
      QStringLiteral("SELECT cValue FROM AccInformation WHERE cSysID = 'GL' AND cName = ?"), {key});
  // Only the first character counts: a value starting with "1" orders by name. Any other, an empty
  // one included, falls back to code order.
  return v.toString().trimmed().startsWith(QLatin1Char('1')) ? ListOrder::ByName : ListOrder::ByCode;
}

namespace {
// ORDER BY terms: the code alone, or the name by pinyin then the code.
QString OrderTerms(const DbConnection& conn, ListOrder order, const QString& code, const QString& name) {
  // The result is pasted into the SQL text, so `code` and `name` must be column names fixed in
  // this code, never input. For departments by code it is just "cDepCode"; by name, ", cDepCode"
  // follows the name term so that equal names keep a fixed order.
  return order == ListOrder::ByName ? conn.NameOrder(name) + QStringLiteral(", ") + code : code;
}
}  // namespace

std::vector<Row> Accounts(DbConnection& conn) {
  return ReadRows(conn, QStringLiteral("select ccode, ccode_name, bend from code order by ccode"));
}

std::vector<Row> Departments(DbConnection& conn, ListOrder order) {
  return ReadRows(conn, QStringLiteral("select cDepCode, cDepName, bDepEnd from Department order by ") +
                            OrderTerms(conn, order, QStringLiteral("cDepCode"), QStringLiteral("cDepName")));
}

std::vector<Row> Persons(DbConnection& conn, const QString& deptCode, ListOrder order) {
  // The left join keeps persons whose department is missing from Department; their department name
  // is then empty. Both tables have cDepCode, so it must carry its table prefix.
  QString sql = QStringLiteral(
      "select p.cPersonCode, p.cPersonName, p.cDepCode, d.cDepName from Person p "
      "left join Department d on d.cDepCode = p.cDepCode");
  QVariantList params;
  // An empty department code means all persons, not those without a department.
  if (!deptCode.isEmpty()) {
    sql += QStringLiteral(" where p.cDepCode = ?");
    params << deptCode;
  }
  sql += QStringLiteral(" order by ") +
         OrderTerms(conn, order, QStringLiteral("p.cPersonCode"), QStringLiteral("cPersonName"));
  return ReadRows(conn, sql, params);
}

std::vector<Row> Customers(DbConnection& conn) {
  return ReadRows(conn,
                  QStringLiteral("select cCusCode, cCusName, cCusAbbName from Customer order by cCusCode"));
}

std::vector<Row> Vendors(DbConnection& conn) {
  return ReadRows(conn,
                  QStringLiteral("select cVenCode, cVenName, cVenAbbName from Vendor order by cVenCode"));
}

// bCCEnd, like bVCEnd and bDCEnd in the two lists below, reaches the caller as "1" or "0" through
// the "b" rule of ReadRows.
std::vector<Row> CustomerClasses(DbConnection& conn) {
  return ReadRows(conn, QStringLiteral("select cCCCode, cCCName, bCCEnd from CustomerClass order by cCCCode"));
}

std::vector<Row> VendorClasses(DbConnection& conn) {
  return ReadRows(conn, QStringLiteral("select cVCCode, cVCName, bVCEnd from VendorClass order by cVCCode"));
}

std::vector<Row> Districts(DbConnection& conn) {
  return ReadRows(conn, QStringLiteral("select cDCCode, cDCName, bDCEnd from DistrictClass order by cDCCode"));
}

std::vector<Row> ProjectItems(DbConnection& conn, const QString& itemClass, ListOrder order) {
  // A table name cannot be a bound value, so the class goes into the SQL text itself and must pass
  // CheckIdentifier first. Class "00" reads table fitemss00.
  const QString table = DbConnection::CheckIdentifier(QStringLiteral("fitemss") + itemClass);
  return ReadRows(conn, QStringLiteral("select citemcode, citemname, citemccode from %1 order by ").arg(table) +
                            OrderTerms(conn, order, QStringLiteral("citemcode"), QStringLiteral("citemname")));
}

std::vector<Row> ProjectCategories(DbConnection& conn, const QString& itemClass) {
  // The categories sit in a table of their own: class "00" gives fitemss00class. The whole
  // composed name is checked, not just the class.
  const QString table =
      DbConnection::CheckIdentifier(QStringLiteral("fitemss") + itemClass + QStringLiteral("class"));
  return ReadRows(
      conn,
      QStringLiteral("select cItemCcode, cItemCname, bItemCend from %1 order by cItemCcode").arg(table));
}

QStringList Currencies(DbConnection& conn, ListOrder order) {
  QStringList names;
  // Here the "code" is i_id, which serves only for ordering. As a single column is selected,
  // ReadRows, which also reads a second one, cannot be used.
  auto rs = conn.OpenRecordset(QStringLiteral("select cexch_name from foreigncurrency order by ") +
                                   OrderTerms(conn, order, QStringLiteral("i_id"), QStringLiteral("cexch_name")),
                               dbOpenForwardOnly);
  while (!rs->Eof()) {
    names << rs->Fields(0).toString();
    rs->MoveNext();
  }
  rs->Close();
  return names;
}

std::vector<Rate> Rates(DbConnection& conn, const QString& exchName) {
  std::vector<Rate> rates;
  // The case term puts rows without a date first explicitly, since database engines differ in
  // where they sort nulls.
  auto rs =
      conn.OpenRecordset(QStringLiteral("select iperiod, cdate, nflat, nday from exch where cexch_name = ? "
                                        "order by case when cdate is null then 0 else 1 end, iperiod, cdate"),
                         dbOpenForwardOnly, {exchName});
  while (!rs->Eof()) {
    Rate r;
    r.period = rs->Fields(0).toInt();
    const QString date = rs->Fields(1).toString();
    // A row without a date is a period rate and takes nflat; a dated one takes nday. `date` stays
    // invalid for period rates, which is how a caller tells the two kinds apart.
    if (date.isEmpty()) {
      r.rate = rs->Fields(2).toDouble();
    } else {
      // Only the first ten characters are parsed, so a time of day is dropped:
      // "2024-03-05T00:00:00" gives 5 March 2024.
      r.date = QDate::fromString(date.left(10), Qt::ISODate);
      r.rate = rs->Fields(3).toDouble();
    }
    // A null rate reads as 0 and is left out as well.
    if (r.rate != 0) rates.push_back(r);
    rs->MoveNext();
  }
  rs->Close();
  return rates;
}

int FindRow(const std::vector<Row>& rows, const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return -1;
  // Whole matches need a pass of their own, so that one far down beats an earlier row that merely
  // begins with the text. With codes "1001" and "100" in that order, "100" answers 1, not 0.
  for (size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].code == t || rows[i].name == t) return static_cast<int>(i);
  }
  for (size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].code.startsWith(t) || rows[i].name.startsWith(t)) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace RefLists
