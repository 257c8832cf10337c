// The project general ledgers' rows; see XmZzRows.h.
#include "project/XmZzRows.h"

#include <QDate>

#include "books/ZzMonthLedger.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"

namespace XmZz {
namespace {

using basGrwl::AuxWhere;
using Op = AuxWhere::Op;

// Turns a ledger query into balance rows and those rows into grid cells. LoadXmZz has QueryOf
// translate the request into keys and conditions and hands it to the shared balance loader;
// LoadSLZZ goes to the month ledger instead. Beside the rows, LoadListFields finds the extra
// columns of a class and ListValues reads their values once, for lookup by project code. A caller
// brings these together in Cells, passing the list cells and the credit-side mark of each row.
// Throughout, the class `ch` means the inventory table, while other classes have an item table of
// their own.
bool IsInventory(const QString& itemClass) {
  return itemClass.trimmed().compare(QLatin1String("ch"), Qt::CaseInsensitive) == 0;
}

// The class code becomes part of the table name, which cannot be bound as a parameter, so it goes
// through CheckIdentifier before it is joined into the statement.
QString ItemTable(const QString& itemClass) {
  return IsInventory(itemClass)
             ? QStringLiteral("inventory")
             : QStringLiteral("fitemss") + DbConnection::CheckIdentifier(itemClass.trimmed());
}

// Must name the code column of the table that ItemTable returns for the same class, as ListValues
// selects one from the other.
QString CodeField(const QString& itemClass) {
  return IsInventory(itemClass) ? QStringLiteral("cInvCode") : QStringLiteral("citemcode");
}

// A department, with its sub-departments when it is no end one.
AuxWhere DeptWhere(DbConnection& conn, const QString& dept) {
  // A null answer counts as an end department, so the condition then matches the given code alone.
  const QVariant end =
      conn.Scalar(QStringLiteral("SELECT bDepEnd FROM Department WHERE cDepCode = ?"), {dept});
  const bool leaf = end.isNull() || end.toInt() != 0;
  return {QStringLiteral("cdept_id"), leaf ? Op::Equals : Op::CodeAndSubs, dept};
}

// The projects of a category and its sub-categories, by code.
QStringList CategoryItems(DbConnection& conn, const QString& itemClass, const QString& category) {
  // The category is resolved to a list of project codes here, because the balance query filters on
  // `citem_id` and not on a category. Inventory keeps its category in `cInvCCode`, the other
  // classes in `citemccode`.
  if (IsInventory(itemClass)) {
    const CodeRules::SqlPredicate p = CodeRules::CodeAndSubs(QStringLiteral("cInvCCode"), category);
    QStringList out;
    auto rs = conn.OpenRecordset(QStringLiteral("SELECT cInvCode FROM inventory WHERE ") + p.text,
                                 dbOpenForwardOnly, p.params);
    for (; !rs->Eof(); rs->MoveNext()) out << rs->Fields(0).toString().trimmed();
    return out;
  }
  const CodeRules::SqlPredicate p = CodeRules::CodeAndSubs(QStringLiteral("citemccode"), category);
  QStringList out;
  auto rs = conn.OpenRecordset(
      QStringLiteral("SELECT citemcode FROM ") + ItemTable(itemClass) + QStringLiteral(" WHERE ") + p.text,
      dbOpenForwardOnly, p.params);
  for (; !rs->Eof(); rs->MoveNext()) out << rs->Fields(0).toString().trimmed();
  return out;
}

QString Trimmed(const QVariant& v) { return v.isNull() ? QString() : v.toString().trimmed(); }

}  // namespace

// Builds the description and leaves the balance read to LoadXmZz, though a department or a
// category already costs a query here. `codes` changes meaning with the kind: it filters
// `citem_id` for ProjectsOfAccount and `ccode` for the two kinds that take accounts.
basGrwl::AuxQuery QueryOf(DbConnection& conn, const Query& q) {
  basGrwl::AuxQuery a;
  a.startMonth = q.m1;
  a.endMonth = q.m2;
  a.includeUnposted = q.include;
  a.keySet.totalText = kTotalText;
  const QString cls = q.itemClass.trimmed();
  // The total carries the sums of the rows' quantities and foreign amounts
  // as it carries the amounts, also where its rows are accounts that may
  // keep other units (kinds 2 and 3): the book shows what its rows add up to.
  switch (q.kind) {
    case Kind::ProjectsOfAccount:
      a.keySet.keys = {basGrwl::AuxKey::ProjectItem(cls)};
      a.account = q.account;
      if (!q.codes.isEmpty()) a.where.push_back({QStringLiteral("citem_id"), Op::In, {}, q.codes});
      break;
    case Kind::AccountsOfProject:
      a.keySet.keys = {basGrwl::AuxKey::Account()};
      a.accountFlag = QStringLiteral("bitem");
      a.where.push_back({QStringLiteral("citem_class"), Op::Equals, cls});
      // Without a project the condition still demands some project, so lines that carry none stay
      // out of the ledger.
      a.where.push_back(
          {QStringLiteral("citem_id"), q.project.isEmpty() ? Op::NotNull : Op::Equals, q.project});
      if (!q.dept.isEmpty()) {
        a.where.push_back(DeptWhere(conn, q.dept));
        // With a department chosen, this kind also leaves out entries that carry a person.
        a.where.push_back({QStringLiteral("cperson_id"), Op::IsNull, {}});
      }
      if (!q.codes.isEmpty()) a.where.push_back({QStringLiteral("ccode"), Op::In, {}, q.codes});
      break;
    case Kind::ProjectsOfClass:
      // The class reaches the query through the key here, whereas AccountsOfProject, keyed by
      // account, needs its own condition on `citem_class`.
      a.keySet.keys = {basGrwl::AuxKey::ProjectItem(cls)};
      a.accountFlag = QStringLiteral("bitem");
      if (!q.dept.isEmpty()) a.where.push_back(DeptWhere(conn, q.dept));
      if (!q.codes.isEmpty()) a.where.push_back({QStringLiteral("ccode"), Op::In, {}, q.codes});
      break;
    case Kind::ProjectsOfCategory:
      a.keySet.keys = {basGrwl::AuxKey::ProjectItem(cls)};
      a.account = q.account;
      a.where.push_back({QStringLiteral("citem_id"), Op::In, {}, CategoryItems(conn, cls, q.category)});
      break;
    case Kind::DeptProjects:
    case Kind::Categories:
      // These two kinds are refused with an error, so that a wrong call cannot pass for an empty
      // ledger.
      throw DbError(-1, QStringLiteral("项目总账的种类%1不由本查询生成").arg(static_cast<int>(q.kind)));
  }
  return a;
}

std::vector<basGrwl::AuxBalanceRow> LoadXmZz(LedgerEnv& env, const Query& q) {
  return LoadXmZz(env.Conn(), q);
}

std::vector<basGrwl::AuxBalanceRow> LoadXmZz(DbConnection& conn, const Query& q) {
  return basGrwl::LoadYeb(conn, QueryOf(conn, q));
}

books::BookResult LoadSLZZ(LedgerEnv& env, const QString& account, const QString& itemClass,
                           const QString& project, bool include, std::vector<books::BookRow>& rows) {
  basGrwl::SlzzKeysQuery q;
  q.kind = basGrwl::SlzzKind::Project;
  q.code = account;
  q.keys = {basGrwl::SlzzKey{itemClass.trimmed(), project}};
  q.includeUnposted = include;
  basGrwl::RowsSink sink;
  books::BookResult r = basGrwl::LoadSlzzKeys(env, q, sink);
  // `rows` is replaced whatever the result says, so its earlier contents are gone after a failure
  // too; look at the returned result before using it.
  rows = std::move(sink.rows);
  return r;
}

// Wraps the condition made by CodeIn. The added text has no placeholder, so the parameters of `s`
// still match in number and order.
CodeRules::SqlPredicate CreditSideSelect(DbDialect d, const QStringList& codes) {
  CodeRules::SqlPredicate s = CodeRules::CodeIn(d, QStringLiteral("ccode"), codes);
  s.text = QStringLiteral("SELECT ccode FROM code WHERE ") + s.text + QStringLiteral(" AND bproperty = 0");
  return s;
}

// The first key of each row must be an account code, as in AccountsOfProject; rows keyed by
// project would have their project codes looked up in the chart. Totals and empty keys are
// skipped, and with no codes left the database is not read.
QSet<QString> CreditSideAccounts(DbConnection& conn, const std::vector<basGrwl::AuxBalanceRow>& rows) {
  QStringList codes;
  for (const basGrwl::AuxBalanceRow& r : rows)
    if (r.kind == basGrwl::AuxRowKind::Line && !r.keys.value(0).isEmpty()) codes << r.keys.value(0);
  codes.removeDuplicates();
  QSet<QString> out;
  if (codes.isEmpty()) return out;
  const CodeRules::SqlPredicate s = CreditSideSelect(DialectOf(conn), codes);
  auto rs = conn.OpenRecordset(s.text, dbOpenForwardOnly, s.params);
  for (; !rs->Eof(); rs->MoveNext()) out.insert(rs->Fields(0).toString().trimmed());
  return out;
}

// ---- list fields ------------------------------------------------------------

std::vector<ListField> LoadListFields(DbConnection& conn, const QString& itemClass) {
  std::vector<ListField> out;
  const QString table = ItemTable(itemClass);
  if (!conn.TableExists(table)) return out;
  const bool inv = IsInventory(itemClass);
  auto rs = conn.OpenRecordset(
      QStringLiteral("SELECT cfield_name, ctext, ilength, itype, iscale, bsum FROM fitemstructure "
                     "WHERE citem_class = ? AND blist = 1 ORDER BY citem_sqr"),
      dbOpenForwardOnly, {itemClass.trimmed()});
  for (; !rs->Eof(); rs->MoveNext()) {
    ListField f;
    f.field = Trimmed(rs->Fields(0));
    const QString lower = f.field.toLower();
    // Code and name already have key columns of their own. The comparison is on lower case, so the
    // spelling stored in the structure table does not matter.
    if (lower == (inv ? QLatin1String("cinvcode") : QLatin1String("citemcode")) ||
        lower == (inv ? QLatin1String("cinvname") : QLatin1String("citemname")))
      continue;
    // ListValues puts these names straight into its SELECT, where one column missing from the
    // table would fail the whole read.
    if (f.field.isEmpty() || !conn.ColumnExists(table, f.field)) continue;
    f.caption = Trimmed(rs->Fields(1));
    f.length = rs->Fields(2).toInt();
    f.type = rs->Fields(3).toInt();
    f.scale = rs->Fields(4).toInt();
    f.sum = !rs->Fields(5).isNull() && rs->Fields(5).toInt() != 0;
    out.push_back(f);
  }
  return out;
}

// A scale of 2 gives ".00"; a negative scale gives the empty text, as 0 does.
QString GetScaleFormat(int scale) {
  return scale > 0 ? QLatin1Char('.') + QString(scale, QLatin1Char('0')) : QString();
}

int GetFieldScale(DbConnection& conn, const QString& itemClass, const QString& field) {
  const QVariant v = conn.Scalar(
      QStringLiteral("SELECT iscale FROM fitemstructure WHERE citem_class = ? AND cfield_name = ?"),
      {itemClass.trimmed(), field});
  return v.isNull() ? 0 : v.toInt();
}

namespace {

// Text that matches neither this nor IsFalse is shown by FormatValue as it is stored.
bool IsTrue(const QString& v) {
  return v == QLatin1String("1") || v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}
bool IsFalse(const QString& v) {
  return v == QLatin1String("0") || v.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0;
}

// Returns the text to show and sets `number` to the value to add up. `number` stays 0 for null and
// for types other than 1, so each field has an entry for Totals.
QString FormatValue(const ListField& f, const QVariant& raw, double& number) {
  number = 0;
  if (raw.isNull()) return {};
  const QString v = raw.toString().trimmed();
  switch (f.type) {
    case 2:
      return IsTrue(v) ? QStringLiteral("是") : (IsFalse(v) ? QStringLiteral("否") : v);
    case 1: {
      bool ok = false;
      number = v.toDouble(&ok);
      // With scale 2, "12.5" shows as "12.50"; a negative scale counts as 0 decimals. Text that is
      // no number is shown unchanged and adds 0 to the sums.
      return ok ? QString::number(number, 'f', std::max(0, f.scale)) : v;
    }
    case 4: {
      // When the value does not convert to a date, its first ten characters are tried as
      // yyyy-MM-dd, so a time after them does no harm.
      const QDate d = raw.toDate().isValid() ? raw.toDate() : QDate::fromString(v.left(10), Qt::ISODate);
      return d.isValid() ? d.toString(QStringLiteral("yyyy.MM.dd")) : v;
    }
    default:
      return v;
  }
}

}  // namespace

// Reads the whole item table once and keeps the results, so later changes in the table do not show
// in this object. For a code that occurs twice the last row read wins.
ListValues::ListValues(DbConnection& conn, const QString& itemClass, std::vector<ListField> fields)
    : fields_(std::move(fields)) {
  // A class without list fields needs no read; Of and Totals then return empty lists, which fits a
  // grid with no list columns.
  if (fields_.empty()) return;
  QStringList cols{CodeField(itemClass)};
  for (const ListField& f : fields_) cols << DbConnection::CheckIdentifier(f.field);
  auto rs = conn.OpenRecordset(QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) +
                                   QStringLiteral(" FROM ") + ItemTable(itemClass),
                               dbOpenForwardOnly);
  for (; !rs->Eof(); rs->MoveNext()) {
    const QString code = Trimmed(rs->Fields(0));
    QStringList shown;
    std::vector<double> values;
    for (size_t j = 0; j < fields_.size(); ++j) {
      double n = 0;
      // The code is column 0 of the SELECT, so field j is read from column j + 1; the order of
      // `cols` has to stay that of `fields_`.
      shown << FormatValue(fields_[j], rs->Fields(static_cast<int>(j) + 1), n);
      values.push_back(n);
    }
    shown_.insert(code, shown);
    values_.insert(code, std::move(values));
  }
}

// An unknown code still gets one empty cell per field; a shorter list would shift the figures
// after it to the left in Cells. Codes were trimmed on loading, so pass a trimmed one.
QStringList ListValues::Of(const QString& code) const {
  return shown_.value(code, QStringList(static_cast<int>(fields_.size()), QString()));
}

// Adds the unrounded numbers and rounds once at the end: with scale 1, two values of 0.04 each
// show as 0.0 but total 0.1. A code given twice counts twice, and an unknown one is skipped.
// Fields that are not summed numbers get an empty cell, so the positions still match `fields_`.
QStringList ListValues::Totals(const QStringList& codes) const {
  std::vector<double> sums(fields_.size(), 0.0);
  for (const QString& code : codes) {
    const auto it = values_.constFind(code);
    if (it == values_.constEnd()) continue;
    for (size_t j = 0; j < fields_.size(); ++j) sums[j] += (*it)[j];
  }
  QStringList out;
  for (size_t j = 0; j < fields_.size(); ++j)
    out << (fields_[j].sum && fields_[j].type == 1
                ? QString::number(sums[j], 'f', std::max(0, fields_[j].scale))
                : QString());
  return out;
}

// ---- cells --------------------------------------------------------------------

QStringList Cells(const basGrwl::AuxBalanceRow& row, Kind kind, const QStringList& listCells, bool creditSide,
                  int quanDecimals) {
  // The total row takes no keys from `row`; its text goes to a column that the layout shows.
  const bool total = row.kind == basGrwl::AuxRowKind::Total;
  // Covers column 0, which stays empty, and the key columns 1 to 4. The places chosen below must
  // agree with the columns that KeysOf shows for the matching layout.
  QStringList out(5, QString());
  const QString code = total ? QString() : row.keys.value(0);
  const QString name = total ? QString() : row.keys.value(1);
  switch (kind) {
    case Kind::AccountsOfProject:
      out[1] = total ? kTotalText : code;
      out[2] = name;
      // The third key goes to the column captioned 科目名称(E), filled even while the layout hides it.
      out[3] = total ? QString() : row.keys.value(2);
      break;
    case Kind::ProjectsOfClass:
    case Kind::Categories:
      out[1] = code;
      out[2] = total ? kTotalText : name;
      break;
    case Kind::DeptProjects:
      // A subtotal shows its group's name beside its text.
      if (row.kind == basGrwl::AuxRowKind::Line) {
        for (int k = 0; k < 4; ++k) out[k + 1] = row.keys.value(k);
      } else {
        out[2] = total ? QString() : name;
        // A row without a label of its own falls back to 合计.
        out[4] = row.label.isEmpty() ? kTotalText : row.label;
      }
      break;
    default:
      out[3] = code;
      out[4] = total ? kTotalText : name;
      break;
  }
  // The parts are appended in column order, so `listCells` needs exactly one entry per list
  // column, as Of and Totals give; one too many or too few moves every figure to a wrong heading.
  out << listCells;
  out << basGrwl::AuxFigureCells(row, quanDecimals, creditSide);
  out << QString() << QString();
  return out;
}

}  // namespace XmZz
