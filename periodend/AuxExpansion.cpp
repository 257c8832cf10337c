// Auxiliary-item expansion of custom transfer lines; see AuxExpansion.h.
#include "periodend/AuxExpansion.h"

#include "outside/CodeRules.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"
#include "periodend/basZZ.h"

namespace AuxExpansion {

namespace {

using Member = QString AuxItems::*;

// Works out which combinations of auxiliary items a transfer line stands for and has its formulas
// computed for them. decide settles whether the line names its items fully, in which case it is
// computed once, or has to be expanded; expand then reads the combinations from the database.
// ExpansionRows returns just that list, while FormulaExec goes on to compute the figures, through
// OneRes for a single result or expandAuxRes for many rows. The evaluator's Items() carries the
// current combination, so it has to be set before a result is written. A Dim ties a GL_accass
// column to its AuxItems member, and the order of the Dims fixes the order of the selected
// columns.
struct Dim {
  const char* col;
  Member member;
};

// The item dimension has to stay last wherever it occurs, because expand looks only at the last
// entry to decide whether the item class and item table conditions are needed.
std::vector<Dim> dimsOf(Kind k) {
  const Dim dept{"cdept_id", &AuxItems::dept}, person{"cperson_id", &AuxItems::person},
      cus{"ccus_id", &AuxItems::cus}, sup{"csup_id", &AuxItems::sup}, item{"citem_id", &AuxItems::item};
  switch (k) {
    case Kind::Person: return {dept, person};
    case Kind::CusItem: return {cus, item};
    case Kind::SupItem: return {sup, item};
    case Kind::DeptItem: return {dept, item};
    case Kind::CusDept: return {cus, dept};
    case Kind::SupDept: return {sup, dept};
    case Kind::Cus: return {cus};
    case Kind::Sup: return {sup};
    case Kind::Dept: return {dept};
    case Kind::Item: return {item};
    case Kind::Once:
    case Kind::Nothing: break;
  }
  return {};
}

// The kind of an account with auxiliary accounting.
Kind accountKind(const KmInfo& km) {
  switch (ItemKindOf(km)) {
    case ItemKind::Person: return Kind::Person;
    case ItemKind::CusItem: return Kind::CusItem;
    case ItemKind::SupItem: return Kind::SupItem;
    case ItemKind::DeptItem: return Kind::DeptItem;
    case ItemKind::CusDept: return Kind::CusDept;
    case ItemKind::SupDept: return Kind::SupDept;
    case ItemKind::Dept: return Kind::Dept;
    case ItemKind::Item: return Kind::Item;
    case ItemKind::Cus: return Kind::Cus;
    case ItemKind::Sup: return Kind::Sup;
    case ItemKind::None: break;
  }
  return Kind::Nothing;
}

// The item table of a project class: its name, code and category columns,
// and whether it marks closed items.
struct ItemTable {
  QString table, code, category;
  bool closable = false;
};
// Class "ch", in any letter case, uses the inventory table, which gets no closed-item filter.
// Other classes have a table of their own: "00" gives fitemss00. The class goes through
// CheckIdentifier because a table name is joined into the SQL text and cannot be bound as a
// parameter.
ItemTable itemTableOf(const QString& itemClass) {
  const QString cls = itemClass.trimmed();
  if (cls.compare(QLatin1String("ch"), Qt::CaseInsensitive) == 0)
    return {QStringLiteral("inventory"), QStringLiteral("cInvCode"), QStringLiteral("cInvCCode"), false};
  return {QStringLiteral("fitemss") + DbConnection::CheckIdentifier(cls), QStringLiteral("citemcode"),
          QStringLiteral("citemccode"), true};
}

// How the line is computed and, computed once, with which items.
struct Decision {
  // Keeps the account's own kind even when once is set; ExpansionRows is what turns that into
  // Kind::Once for its caller.
  Kind kind = Kind::Nothing;
  bool once = false;
  AuxItems items;
  QString itemCode;    // the line's project item resolved to its code
  bool category = false;  // the line's project is a category code
};

// An account without auxiliary accounting is computed once with blank items. Otherwise once is set
// only if the line gives what the kind needs: a person alone is enough, but the two-part kinds
// need both parts. A customer without an item on a CusItem account therefore leads to expansion,
// with the customer kept as a filter.
Decision decide(LedgerEnv& env, const KmInfo& km, const LineItems& given) {
  Decision d;
  if (!km.HasAss) {
    d.kind = Kind::Once;
    d.once = true;
    return d;
  }
  d.kind = accountKind(km);
  const QString item = given.item.trimmed();
  if (!item.isEmpty() && !km.ItemClass.isEmpty()) {
    // A text that FindXm does not resolve to an item is taken as a category code, which expand
    // matches as a prefix. It never counts as a single item, so such a line is expanded.
    d.itemCode = env.FindXm(km.ItemClass, item, 0);
    d.category = d.itemCode.isEmpty();
  }
  const bool itemCode = !d.itemCode.isEmpty();
  switch (d.kind) {
    case Kind::Person:
      if (!given.person.isEmpty()) {
        d.once = true;
        d.items.person = given.person;
        d.items.dept = given.dept;
        GrInfo gr;
        // A department given on the line takes precedence; the person's own department only fills
        // a blank.
        if (d.items.dept.isEmpty() && env.GetGrInfo(given.person, gr)) d.items.dept = gr.DeptCode;
      }
      break;
    case Kind::CusItem:
    case Kind::SupItem:
    case Kind::DeptItem: {
      const QString& first =
          d.kind == Kind::CusItem ? given.cus : d.kind == Kind::SupItem ? given.sup : given.dept;
      if (!first.isEmpty() && itemCode) {
        d.once = true;
        (d.kind == Kind::CusItem ? d.items.cus : d.kind == Kind::SupItem ? d.items.sup : d.items.dept) = first;
        d.items.item = d.itemCode;
      }
      break;
    }
    case Kind::CusDept:
    case Kind::SupDept: {
      const QString& first = d.kind == Kind::CusDept ? given.cus : given.sup;
      if (!first.isEmpty() && !given.dept.isEmpty()) {
        d.once = true;
        (d.kind == Kind::CusDept ? d.items.cus : d.items.sup) = first;
        d.items.dept = given.dept;
      }
      break;
    }
    case Kind::Cus:
      d.once = !given.cus.isEmpty();
      d.items.cus = given.cus;
      break;
    case Kind::Sup:
      d.once = !given.sup.isEmpty();
      d.items.sup = given.sup;
      break;
    case Kind::Dept:
      d.once = !given.dept.isEmpty();
      d.items.dept = given.dept;
      break;
    case Kind::Item:
      d.once = itemCode;
      d.items.item = d.itemCode;
      break;
    case Kind::Once:
    case Kind::Nothing:
      break;
  }
  if (!d.once) d.items = AuxItems();
  return d;
}

QString givenOf(const LineItems& given, Member m) {
  if (m == &AuxItems::dept) return given.dept;
  if (m == &AuxItems::person) return given.person;
  if (m == &AuxItems::cus) return given.cus;
  if (m == &AuxItems::sup) return given.sup;
  return given.item;
}

// Fields are read by position, so the statement must select one column per entry of dims, in the
// same order.
std::vector<AuxItems> readRows(DbConnection& conn, const QString& sql, const QVariantList& params,
                               const std::vector<Dim>& dims) {
  std::vector<AuxItems> rows;
  auto rs = conn.OpenRecordset(sql, dbOpenForwardOnly, params);
  for (; !rs->Eof(); rs->MoveNext()) {
    AuxItems r;
    for (size_t i = 0; i < dims.size(); ++i) r.*(dims[i].member) = rs->Fields(static_cast<int>(i)).toString();
    rows.push_back(r);
  }
  return rows;
}

// Each "?" added to where needs its value added to params at the same point, as binding goes by
// position. For a CusItem line with customer C01 and a category, in mode WithActivity, the values
// are C01, the item class, those of the category predicate and lineCode.
std::vector<AuxItems> expand(LedgerEnv& env, const KmInfo& km, const QString& lineCode, const LineItems& given,
                             Mode mode, const Decision& d) {
  const std::vector<Dim> dims = dimsOf(d.kind);
  DbConnection& conn = env.Conn();
  // A department account over all items: every end department of the
  // archive, also those without balances.
  if (d.kind == Kind::Dept && mode == Mode::AllItems) {
    // No filter on the line's department is needed, since a line that names one is computed once
    // and does not get here.
    return readRows(conn, QStringLiteral("SELECT cDepCode FROM Department WHERE bDepEnd = 1 ORDER BY cDepCode"), {},
                    dims);
  }
  QStringList cols, where;
  QVariantList params;
  QString join;
  for (const Dim& dim : dims) {
    const QString col = QStringLiteral("a.") + QLatin1String(dim.col);
    cols << col;
    if (dim.member == &AuxItems::item) {
      if (!d.itemCode.isEmpty()) {
        where << col + QStringLiteral(" = ?");
        params << d.itemCode;
      } else {
        where << col + QStringLiteral(" IS NOT NULL");
      }
      continue;
    }
    // The person is left blank because a line that names one was already settled by decide; a
    // department given without a person still narrows the rows.
    const QString value = dim.member == &AuxItems::person ? QString() : givenOf(given, dim.member);
    if (value.isEmpty()) {
      where << col + QStringLiteral(" IS NOT NULL");
    } else {
      where << col + QStringLiteral(" = ?");
      params << value;
    }
  }
  const bool withItem = !dims.empty() && dims.back().member == &AuxItems::item;
  if (withItem) {
    where << QStringLiteral("a.citem_class = ?");
    params << km.ItemClass;
    const ItemTable t = itemTableOf(km.ItemClass);
    const bool closedFilter = mode == Mode::AllItems && t.closable;
    if (d.category || closedFilter) {
      // The inner join also drops combinations whose item has no record in the item table, so it
      // is added only when a condition on t needs it.
      join = QStringLiteral(" JOIN ") + t.table + QStringLiteral(" t ON a.citem_id = t.") + t.code;
    }
    if (d.category) {
      // A category stands for the items whose category code begins with it.
      const QString prefix = given.item.trimmed();
      const CodeRules::SqlPredicate category = CodeRules::CodeAndSubs(QStringLiteral("t.") + t.category, prefix);
      where << category.text;
      params << category.params;
    }
    if (closedFilter) where << QStringLiteral("COALESCE(t.bclose, 0) = 0");
  }
  // This mode alone ties the rows to the line's account and asks for a figure other than zero. In
  // AllItems, combinations come from GL_accass whatever account they were posted to.
  if (mode == Mode::WithActivity) {
    where << QStringLiteral("a.ccode = ?")
          << QStringLiteral(
                 "NOT (a.mb = 0 AND a.md = 0 AND a.mc = 0 AND a.me = 0 AND a.mb_f = 0 AND a.md_f = 0 AND "
                 "a.mc_f = 0 AND a.me_f = 0 AND a.nb_s = 0 AND a.nd_s = 0 AND a.nc_s = 0 AND a.ne_s = 0)");
    params << lineCode;
  }
  const QString list = cols.join(QStringLiteral(", "));
  // Grouping by the selected columns returns each combination once, however many GL_accass records
  // it has.
  const QString sql = QStringLiteral("SELECT ") + list + QStringLiteral(" FROM GL_accass a") + join +
                      QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND ")) + QStringLiteral(" GROUP BY ") +
                      list + QStringLiteral(" ORDER BY ") + list;
  return readRows(conn, sql, params, dims);
}

// First evaluates every call for all rows, then computes the formulas row by row from those
// tables. With 2 calls and 3 rows the amount table has 2 columns of 3 values, and row 1 uses
// amountT[0][1] and amountT[1][1]. A failure ends the work at once, and rows already added are not
// taken back here.
int expandAuxRes(FormulaEvaluator& ev, const KmInfo& km, const std::vector<AuxItems>& rows,
                 const LineFormulas& f) {
  if (rows.empty()) return FormulaEvaluator::kZero;
  // One column of values per call, one entry per row.
  const auto fill = [&ev, &rows](const QString& formula, const QString& calls,
                                 std::vector<std::vector<double>>& table) {
    table.clear();
    if (formula.isEmpty()) return true;
    QString rest = calls;
    while (!rest.isEmpty()) {
      const QString entry = basZZ::PopCall(rest);
      // A blank entry adds no column, so the values passed to CalcFromValues follow the order of
      // the calls that are not blank.
      if (entry.isEmpty()) continue;
      table.emplace_back();
      if (!ev.CallValuesForRows(entry, rows, table.back())) return false;
    }
    return true;
  };
  std::vector<std::vector<double>> amountT, foreignT, quantityT;
  if (!fill(f.amount, f.amountCalls, amountT) || !fill(f.foreign, f.foreignCalls, foreignT) ||
      !fill(f.quantity, f.quantityCalls, quantityT))
    return FormulaEvaluator::kFailed;

  std::vector<double> values;
  const auto compute = [&ev, &values](const QString& formula, const std::vector<std::vector<double>>& table,
                                      size_t row, double& out) {
    out = 0;
    if (formula.isEmpty()) return true;
    values.clear();
    // Relies on CallValuesForRows having put one value per row into each column; a shorter column
    // would be read past its end.
    for (const std::vector<double>& col : table) values.push_back(col[row]);
    return ev.CalcFromValues(formula, values, out);
  };
  bool produced = false;
  for (size_t i = 0; i < rows.size(); ++i) {
    double amount = 0, foreign = 0, quantity = 0;
    if (!compute(f.amount, amountT, i, amount)) return FormulaEvaluator::kFailed;
    // The amount decides whether a row is written: at zero, foreign and quantity are not even
    // computed. An empty amount formula gives zero for every row, so the line ends as kZero.
    if (amount == 0) continue;
    produced = true;
    if (!compute(f.foreign, foreignT, i, foreign) || !compute(f.quantity, quantityT, i, quantity))
      return FormulaEvaluator::kFailed;
    // AddOneTempRow is passed only the account and the figures, so the row's items must be in
    // place before the call.
    ev.Items() = rows[i];
    if (!ev.AddOneTempRow(km, amount, foreign, quantity)) return FormulaEvaluator::kFailed;
  }
  return produced ? FormulaEvaluator::kWritten : FormulaEvaluator::kZero;
}

}  // namespace

// An empty result has several meanings, and kind tells them apart: Once for a line computed once,
// Nothing for an account without a usable kind, otherwise no combination was found. A DbError
// passes through to the caller.
std::vector<AuxItems> ExpansionRows(LedgerEnv& env, const KmInfo& km, const QString& lineCode, const LineItems& given,
                                    Mode mode, Kind& kind) {
  const Decision d = decide(env, km, given);
  kind = d.once ? Kind::Once : d.kind;
  if (d.once || d.kind == Kind::Nothing) return {};
  return expand(env, km, lineCode, given, mode, d);
}

int FormulaExec(FormulaEvaluator& ev, LedgerEnv& env, const KmInfo& km, const QString& lineCode,
                const LineItems& given, Mode mode, const LineFormulas& f) {
  // Clears the items left by the line before, since expandAuxRes leaves the last written row's
  // items in the evaluator.
  ev.Items() = AuxItems();
  std::vector<AuxItems> rows;
  Decision d;
  // Covers deciding and reading the rows only; a DbError thrown while the formulas are computed is
  // not turned into kFailed here.
  try {
    d = decide(env, km, given);
    if (d.kind == Kind::Nothing && !d.once) return FormulaEvaluator::kWritten;
    if (!d.once) rows = expand(env, km, lineCode, given, mode, d);
  } catch (const DbError& e) {
    ev.SetFailure(QStringLiteral("辅助项无法读取：") + e.Text());
    return FormulaEvaluator::kFailed;
  }
  if (d.once) {
    ev.Items() = d.items;
    return ev.OneRes(km, f.amount, f.amountCalls, f.foreign, f.foreignCalls, f.quantity, f.quantityCalls);
  }
  return expandAuxRes(ev, km, rows, f);
}

}  // namespace AuxExpansion
