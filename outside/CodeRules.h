// Three rules every book, check and transfer applies to codes and balances,
// kept in one place: a code with its sub-codes as an index range, a balance
// stored as a figure and a direction read as one signed figure, and the
// foreign-currency and quantity figures ("twins") that count only where the
// book's account keeps the same currency or unit.
#pragma once

#include <QString>
#include <QVariantList>
#include <optional>

#include "outside/DbKeyList.h"
#include "outside/Money.h"

namespace CodeRules {

// A predicate for a WHERE clause and its bound values, in the order of its "?".
struct SqlPredicate {
  QString text;
  QVariantList params;
};

// ---- a code and its sub-codes --------------------------------------------

// The first text that sorts after every code beginning with `code` (its last
// character raised by one); "" for "".
QString RangeEnd(const QString& code);
// `column` holds `code` or one of its sub-codes: "(col >= ? AND col < ?)".
// `column` is an identifier of the caller's statement, never data.
SqlPredicate CodeAndSubs(const QString& column, const QString& code);
// `column` is one of the chart's codes of `code` and its sub-codes:
// "col IN (SELECT ... FROM code ...)". Beside CodeAndSubs on a line's
// account it makes the account an equality, so that an (account, item)
// index seeks the item's value too instead of only the account's range.
SqlPredicate ChartCodesOf(const QString& column, const QString& code);
// `column` holds one of `codes` or one of their sub-codes: the CodeAndSubs
// of each OR'ed, in brackets, up to DbKeyList::kListedKeys codes; past them
// (with an engine) one bound list of the codes of `table` (its code column
// `code`) under them, DbKeyList::UnderAnySql, of any length. Without an
// engine every code is a range (within the engines' limits for some hundreds
// only). No code: a predicate no row meets.
SqlPredicate AnyCodeAndSubs(std::optional<DbDialect> d, const QString& column, const QStringList& codes,
                            const QString& table = QStringLiteral("code"),
                            const QString& code = QStringLiteral("ccode"));
// `column` = `code` when `exact` (an end code), else CodeAndSubs.
SqlPredicate CodeOrSubs(const QString& column, const QString& code, bool exact);
// `column` up to `code` with its sub-codes: "col < ?".
SqlPredicate UpToWithSubs(const QString& column, const QString& code);
// `column` is one of `codes`: "col IN (?, ?, ...)"; one code is an equality
// (SQLite prepares "IN (?)" as a list, for the same plan), and no code a
// predicate no row meets. Past DbKeyList::kListedKeys codes the list is one
// bound value in `d`'s form (DbKeyList::InSql), of any length; without an
// engine each code is bound on its own (within the engines' limits for some
// thousands only).
SqlPredicate CodeIn(std::optional<DbDialect> d, const QString& column, const QStringList& codes);
// Whether `code` is `parent` or one of its sub-codes (an empty parent takes all).
bool IsCodeOrSub(const QString& code, const QString& parent);
// `column` holds no code, in a form no index of the column is taken for:
// an absent item holds for most lines, yet on a set without statistics the
// file engine takes "IS NULL" for an equality as narrow as any and would
// read nearly every line through that item's index instead of the key's.
QString AbsentSql(const QString& column);

// ---- the signed balance ----------------------------------------------------

// A stored balance read as signed, debit positive: the figure of `valueExpr`
// negated when the direction column `dirColumn` holds "贷"; a null figure
// reads as 0.
QString SignedSql(const QString& dirColumn, const QString& valueExpr);
// The same in code: `value` negated when `dir` is "贷".
Money Signed(const QString& dir, Money value);
double Signed(const QString& dir, double value);

// ---- foreign amounts and quantities ---------------------------------------

// Whether a line's (or balance row's) foreign amount counts in a book whose
// account keeps `bookUnit` when the line's account keeps `lineUnit` (a
// currency name, or for quantities a unit): both kept and the same. A book
// over one account passes that account's unit for both.
bool TwinCounts(const QString& bookUnit, const QString& lineUnit);
// The same in SQL over the line's account column `unitColumn` (for example
// "code.cexch_name"): `expr` where it counts, else 0. The book's unit is
// bound and appended to `params`; no unit gives "0".
QString TwinSql(const QString& unitColumn, const QString& bookUnit, const QString& expr,
                QVariantList& params);
// `expr` where the row's own account keeps a unit in `unitColumn`, else 0:
// the rule when every row is a book of its own account.
QString KeptTwinSql(const QString& unitColumn, const QString& expr);

}  // namespace CodeRules
