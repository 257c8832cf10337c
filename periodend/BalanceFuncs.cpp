// Posted balances and movements for transfer formulas; see BalanceFuncs.h.
#include "periodend/BalanceFuncs.h"

#include <QHash>
#include <QVariantList>
#include <optional>

#include "outside/CodeRules.h"
#include "outside/DbRecordset.h"

#include "outside/AuxKeyWhere.h"
#include "outside/DbConnection.h"
#include "outside/Money.h"

namespace BalanceFuncs {

namespace {

// Amount and Foreign share the Money path for summing and reading; Quantity alone takes the REAL
// path, both in the statement and in fromSum.
enum class Measure { Amount, Foreign, Quantity };
// Opening and Closing read a stored balance whose side sits in a column of its own. The other
// three work on the debit and credit columns, which carry their side in the name.
enum class What { Opening, Closing, Movement, Cumulative, Net };

// Column names by measure: fixed texts, never data.
struct Cols {
  // Opening balance, closing balance, debit and credit movement of one measure; the texts go into
  // the SQL as they are.
  const char* begin;
  const char* end;
  const char* debit;
  const char* credit;
};
Cols colsOf(Measure m) {
  switch (m) {
    case Measure::Foreign: return {"mb_f", "me_f", "md_f", "mc_f"};
    case Measure::Quantity: return {"nb_s", "ne_s", "nd_s", "nc_s"};
    case Measure::Amount: break;
  }
  // Amount leaves the switch and is answered here, so the function returns on every path.
  return {"mb", "me", "md", "mc"};
}

// Amounts are read as Money; quantities are stored as REAL and keep every
// decimal the account set stores (it may keep more than Money's four).
double fromSum(const QVariant& v, Measure m) {
  if (m == Measure::Quantity) return v.toDouble();
  return Money::FromDb(v).ToDouble();
}

// The statement summing the signed figure over the rows `q` selects; with
// `group` columns (of GL_accass) one sum per combination of their values,
// those columns first in the select list.
QString statement(const DbConnection& conn, const Query& q, Measure m, What w, const QStringList& group,
                  QVariantList& all) {
  const Cols c = colsOf(m);
  // kYear is a marker, not a month: it is turned into months here and must not reach an iperiod
  // parameter.
  const bool year = q.period == kYear;
  const int month = year ? 12 : q.period;
  // Amounts sum as exact integers on either engine (past the range the sum
  // fails: DbIsOverflow); quantities are REAL.
  const auto total = [&](const QString& v) {
    // SUM over no rows gives NULL; COALESCE makes it 0, so an account without rows reads as a zero
    // figure.
    return QStringLiteral("COALESCE(") +
           (m == Measure::Quantity ? QStringLiteral("SUM(") + v + QLatin1Char(')') : conn.MoneySum(v)) +
           QStringLiteral(", 0)");
  };
  QString value;
  QString periods;
  QVariantList params;
  switch (w) {
    case What::Opening:
      // The signed value is positive for a debit balance and negative for a credit one; finish()
      // relies on that sign.
      value = CodeRules::SignedSql(QStringLiteral("cbegind_c"), QLatin1String(c.begin));
      periods = QStringLiteral("iperiod = ?");
      params << (year ? 1 : q.period);
      break;
    case What::Closing:
      value = CodeRules::SignedSql(QStringLiteral("cendd_c"), QLatin1String(c.end));
      periods = QStringLiteral("iperiod = ?");
      params << month;
      break;
    case What::Movement:
    case What::Cumulative:
      // With no side given the debit column is read, whatever the account's own direction.
      value = QLatin1String(q.debit.value_or(true) ? c.debit : c.credit);
      // Period 5 reads month 5 alone for Movement but months 1 to 5 for Cumulative. For kYear both
      // bind 12 and read months 1 to 12, so they give the same figure.
      periods = (year || w == What::Cumulative) ? QStringLiteral("iperiod BETWEEN 1 AND ?")
                                                 : QStringLiteral("iperiod = ?");
      params << month;
      break;
    case What::Net:
      // Net sets no `value`, because its figure is built below from both columns.
      periods = year ? QStringLiteral("iperiod BETWEEN 1 AND ?") : QStringLiteral("iperiod = ?");
      params << month;
      break;
  }
  // The net amount is the difference of the two sides' sums: a row's own
  // difference could pass the range, which SQLite makes an approximate
  // REAL without a word; the difference of the sums is exact, or refused.
  QString figure;
  if (w != What::Net)
    figure = total(value);
  else if (m == Measure::Quantity)
    figure = total(QStringLiteral("%1 - %2").arg(QLatin1String(c.debit), QLatin1String(c.credit)));
  else
    figure = conn.MoneyExact(total(QLatin1String(c.debit)) + QStringLiteral(" - ") + total(QLatin1String(c.credit)));

  // Kept apart from `params` because the items' placeholders come last in the WHERE clause.
  QVariantList auxParams;
  // The text is appended straight after the period condition, so it brings its own leading AND; an
  // empty text means no item narrows the query.
  const QString aux = AuxKeyWhere({q.dept, q.person, q.cus, q.sup, q.itemClass, q.item}, auxParams);

  const QString groupList = group.join(QStringLiteral(", "));
  QString sql = QStringLiteral("SELECT ") + (group.isEmpty() ? QString() : groupList + QStringLiteral(", ")) +
                figure + QStringLiteral(" FROM ");
  // Without items the account's own row suffices. A grouped query goes to GL_accass even when no
  // item is given, since the grouping columns are there.
  if (aux.isEmpty() && group.isEmpty()) {
    sql += QStringLiteral("GL_accsum WHERE ccode = ? AND ") + periods;
    // Values are bound by position: code first, then period, as the placeholders stand in the
    // text.
    all << q.code << params;
  } else {
    // Auxiliary rows are kept on end accounts; a parent sums its children's.
    const CodeRules::SqlPredicate subtree = CodeRules::CodeAndSubs(QStringLiteral("ccode"), q.code);
    sql += QStringLiteral("GL_accass WHERE ") + subtree.text + QStringLiteral(" AND ") + periods + aux;
    all << subtree.params << params << auxParams;
    // With GROUP BY, a selection without rows returns no row at all, while the ungrouped statement
    // still returns one row holding 0.
    if (!group.isEmpty()) sql += QStringLiteral(" GROUP BY ") + groupList;
  }
  return sql;
}

// The figure a function gives for the signed sum of its rows.
double finish(double net, const Query& q, What w) {
  // `net` is debit minus credit for balances and Net. A balance of -300 gives 300 when the credit
  // side is asked for and 0 for the debit side; with no side it gives 300 on a credit account and
  // -300 on a debit account.
  switch (w) {
    case What::Opening:
    case What::Closing:
      if (q.debit.has_value()) {
        const double onSide = *q.debit ? net : -net;
        return onSide > 0 ? onSide : 0.0;
      }
      return q.accountDebit ? net : -net;
    case What::Net:
      // A side in q.debit has no effect here; only the account's direction sets the sign.
      return q.accountDebit ? net : -net;
    case What::Movement:
    case What::Cumulative:
      break;
  }
  // A movement is the sum of one column already, so a credit movement is not negated.
  return net;
}

// Common body of the fifteen operations: one ungrouped statement, one scalar, then the sign and
// side rules of finish().
double read(DbConnection& conn, const Query& q, Measure m, What w) {
  QVariantList all;
  const QString sql = statement(conn, q, m, w, {}, all);
  return finish(fromSum(conn.Scalar(sql, all), m), q, w);
}

struct Function {
  Measure measure;
  What what;
};

// The lookup is exact, so names must come in upper case. The table repeats the names of ByName:
// one added there but not here would work singly and make Grouped throw.
std::optional<Function> functionOf(const QString& n) {
  static const QHash<QString, Function> fns = {
      {QStringLiteral("QC"), {Measure::Amount, What::Opening}},
      {QStringLiteral("WQC"), {Measure::Foreign, What::Opening}},
      {QStringLiteral("SQC"), {Measure::Quantity, What::Opening}},
      {QStringLiteral("QM"), {Measure::Amount, What::Closing}},
      {QStringLiteral("WQM"), {Measure::Foreign, What::Closing}},
      {QStringLiteral("SQM"), {Measure::Quantity, What::Closing}},
      {QStringLiteral("FS"), {Measure::Amount, What::Movement}},
      {QStringLiteral("WFS"), {Measure::Foreign, What::Movement}},
      {QStringLiteral("SFS"), {Measure::Quantity, What::Movement}},
      {QStringLiteral("LFS"), {Measure::Amount, What::Cumulative}},
      {QStringLiteral("WLFS"), {Measure::Foreign, What::Cumulative}},
      {QStringLiteral("SLFS"), {Measure::Quantity, What::Cumulative}},
      {QStringLiteral("JE"), {Measure::Amount, What::Net}},
      {QStringLiteral("WJE"), {Measure::Foreign, What::Net}},
      {QStringLiteral("SJE"), {Measure::Quantity, What::Net}}};
  const auto it = fns.constFind(n);
  if (it == fns.constEnd()) return std::nullopt;
  return *it;
}

}  // namespace

double Qc(DbConnection& c, const Query& q) { return read(c, q, Measure::Amount, What::Opening); }
double Wqc(DbConnection& c, const Query& q) { return read(c, q, Measure::Foreign, What::Opening); }
double Sqc(DbConnection& c, const Query& q) { return read(c, q, Measure::Quantity, What::Opening); }
double Qm(DbConnection& c, const Query& q) { return read(c, q, Measure::Amount, What::Closing); }
double Wqm(DbConnection& c, const Query& q) { return read(c, q, Measure::Foreign, What::Closing); }
double Sqm(DbConnection& c, const Query& q) { return read(c, q, Measure::Quantity, What::Closing); }
double Fs(DbConnection& c, const Query& q) { return read(c, q, Measure::Amount, What::Movement); }
double Wfs(DbConnection& c, const Query& q) { return read(c, q, Measure::Foreign, What::Movement); }
double Sfs(DbConnection& c, const Query& q) { return read(c, q, Measure::Quantity, What::Movement); }
double Lfs(DbConnection& c, const Query& q) { return read(c, q, Measure::Amount, What::Cumulative); }
double Wlfs(DbConnection& c, const Query& q) { return read(c, q, Measure::Foreign, What::Cumulative); }
double Slfs(DbConnection& c, const Query& q) { return read(c, q, Measure::Quantity, What::Cumulative); }
double Je(DbConnection& c, const Query& q) { return read(c, q, Measure::Amount, What::Net); }
double Wje(DbConnection& c, const Query& q) { return read(c, q, Measure::Foreign, What::Net); }
double Sje(DbConnection& c, const Query& q) { return read(c, q, Measure::Quantity, What::Net); }

Operation ByName(const QString& n) {
  static const QHash<QString, Operation> ops = {
      {QStringLiteral("QC"), Qc},    {QStringLiteral("WQC"), Wqc},   {QStringLiteral("SQC"), Sqc},
      {QStringLiteral("QM"), Qm},    {QStringLiteral("WQM"), Wqm},   {QStringLiteral("SQM"), Sqm},
      {QStringLiteral("FS"), Fs},    {QStringLiteral("WFS"), Wfs},   {QStringLiteral("SFS"), Sfs},
      {QStringLiteral("LFS"), Lfs},  {QStringLiteral("WLFS"), Wlfs}, {QStringLiteral("SLFS"), Slfs},
      {QStringLiteral("JE"), Je},    {QStringLiteral("WJE"), Wje},   {QStringLiteral("SJE"), Sje}};
  // The caller must test for nullptr before calling the result.
  return ops.value(n, nullptr);
}

QHash<QString, double> Grouped(DbConnection& conn, const QString& upperName, const Query& q,
                               const QStringList& groupColumns) {
  // Column names are joined into the SQL text and cannot be bound, so only these exact spellings
  // pass, and the check runs before any statement is built.
  static const QStringList allowed = {QStringLiteral("cdept_id"), QStringLiteral("cperson_id"),
                                      QStringLiteral("ccus_id"), QStringLiteral("csup_id"),
                                      QStringLiteral("citem_id")};
  for (const QString& col : groupColumns) {
    if (!allowed.contains(col)) throw DbError(-1, QStringLiteral("不能按此列分组：") + col);
  }
  const std::optional<Function> fn = functionOf(upperName);
  if (!fn) throw DbError(-1, QStringLiteral("未知函数名：") + upperName);
  QVariantList all;
  const QString sql = statement(conn, q, fn->measure, fn->what, groupColumns, all);
  QHash<QString, double> out;
  auto rs = conn.OpenRecordset(sql, dbOpenForwardOnly, all);
  // The group columns come first in the select list, so the figure sits at index n: with two
  // columns the key is fields 0 and 1 and the figure field 2.
  const int n = static_cast<int>(groupColumns.size());
  for (; !rs->Eof(); rs->MoveNext()) {
    QStringList key;
    for (int i = 0; i < n; ++i) key << rs->Fields(i).toString();
    // finish() is applied to each combination by itself. Items at 100 and -40 give 100 and 0 when
    // the debit side is asked for, whereas one ungrouped query over both gives 60.
    out.insert(GroupKey(key), finish(fromSum(rs->Fields(n), fn->measure), q, fn->what));
  }
  return out;
}

// Values must be given in the order of groupColumns. The separator keeps pairs apart that would
// otherwise join alike, such as "1","23" and "12","3".
QString GroupKey(const QStringList& values) { return values.join(QChar(0x1f)); }

}  // namespace BalanceFuncs
