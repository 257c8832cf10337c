// The shared code and balance rules; see CodeRules.h.
#include "outside/CodeRules.h"

namespace CodeRules {

namespace {
// Signed compares with this constant, while SignedSql spells the same character inside its SQL
// text, so the two must change together.
const QString kCredit = QStringLiteral("贷");
}  // namespace

QString RangeEnd(const QString& code) {
  if (code.isEmpty()) return code;
  QString end = code;
  // The bound is exclusive: "1001" gives "1002", so the range takes "1001" and "100101" but not
  // "1002". Nothing carries over: "1009" gives "100:", the character after "9", and not "1010".
  end[end.size() - 1] = QChar(static_cast<char16_t>(end.at(end.size() - 1).unicode() + 1));
  return end;
}

SqlPredicate CodeAndSubs(const QString& column, const QString& code) {
  return {QStringLiteral("(%1 >= ? AND %1 < ?)").arg(column), {code, RangeEnd(code)}};
}

SqlPredicate ChartCodesOf(const QString& column, const QString& code) {
  return {column + QStringLiteral(" IN (SELECT sc.ccode FROM code sc WHERE sc.ccode >= ? AND sc.ccode < ?)"),
          {code, RangeEnd(code)}};
}

SqlPredicate AnyCodeAndSubs(std::optional<DbDialect> d, const QString& column, const QStringList& codes,
                            const QString& table, const QString& code) {
  // Joining no ranges would leave "()", which is no valid condition.
  if (codes.isEmpty()) return {QStringLiteral("1 = 0"), {}};
  if (d && codes.size() > DbKeyList::kListedKeys)
    return {DbKeyList::UnderAnySql(*d, column, table, code), {DbKeyList::Value(codes)}};
  QStringList any;
  SqlPredicate out;
  for (const QString& c : codes) {
    const SqlPredicate one = CodeAndSubs(column, c);
    any << one.text;
    // Each range brings two values, appended in step with its text, so the bindings keep the order
    // of the placeholders.
    out.params += one.params;
  }
  out.text = QLatin1Char('(') + any.join(QStringLiteral(" OR ")) + QLatin1Char(')');
  return out;
}

SqlPredicate CodeOrSubs(const QString& column, const QString& code, bool exact) {
  if (exact) return {column + QStringLiteral(" = ?"), {code}};
  return CodeAndSubs(column, code);
}

SqlPredicate UpToWithSubs(const QString& column, const QString& code) {
  return {column + QStringLiteral(" < ?"), {RangeEnd(code)}};
}

SqlPredicate CodeIn(std::optional<DbDialect> d, const QString& column, const QStringList& codes) {
  if (codes.isEmpty()) return {QStringLiteral("1 = 0"), {}};
  if (codes.size() == 1) return {column + QStringLiteral(" = ?"), {codes.first()}};
  if (d && codes.size() > DbKeyList::kListedKeys)
    return {DbKeyList::InSql(*d, column), {DbKeyList::Value(codes)}};
  SqlPredicate p{column + QStringLiteral(" IN (") + QStringList(codes.size(), QStringLiteral("?")).join(QStringLiteral(", ")) +
                     QLatin1Char(')'),
                 {}};
  for (const QString& c : codes) p.params << c;
  return p;
}

bool IsCodeOrSub(const QString& code, const QString& parent) { return code.startsWith(parent); }

// The concatenation keeps the test exact on both engines (null stays null).
QString AbsentSql(const QString& column) { return QStringLiteral("(%1 || '') IS NULL").arg(column); }

QString SignedSql(const QString& dirColumn, const QString& valueExpr) {
  // The expression is placed twice, so a "?" inside it would need its value bound twice. A
  // direction other than "贷", null included, takes the ELSE branch: 500 reads as -500 under "贷"
  // and as 500 otherwise.
  return QStringLiteral("(CASE WHEN %1 = '贷' THEN -COALESCE(%2, 0) ELSE COALESCE(%2, 0) END)")
      .arg(dirColumn, valueExpr);
}

Money Signed(const QString& dir, Money value) { return dir.trimmed() == kCredit ? -value : value; }
double Signed(const QString& dir, double value) { return dir.trimmed() == kCredit ? -value : value; }

bool TwinCounts(const QString& bookUnit, const QString& lineUnit) {
  const QString own = bookUnit.trimmed();
  // Two blank units are equal texts, yet no amount counts between them, hence the emptiness test
  // before the comparison.
  return !own.isEmpty() && own == lineUnit.trimmed();
}

QString TwinSql(const QString& unitColumn, const QString& bookUnit, const QString& expr,
                QVariantList& params) {
  const QString own = bookUnit.trimmed();
  // "0" has no placeholder, so nothing is bound; an extra value would shift the later bindings.
  if (own.isEmpty()) return QStringLiteral("0");
  // The unit's placeholder stands before `expr` in the text, so values for placeholders within
  // `expr` must be appended after this call.
  params << own;
  return QStringLiteral("(CASE WHEN TRIM(COALESCE(%1, '')) = ? THEN %2 ELSE 0 END)").arg(unitColumn, expr);
}

QString KeptTwinSql(const QString& unitColumn, const QString& expr) {
  return QStringLiteral("(CASE WHEN TRIM(COALESCE(%1, '')) = '' THEN 0 ELSE %2 END)").arg(unitColumn, expr);
}

}  // namespace CodeRules
