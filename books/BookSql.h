// The statements of a book run, made from its condition with every value
// bound: the scope of accounts, the line predicates, the openings and the
// ordered lines.
#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include "books/BookCondition.h"

class DbConnection;
class DbRecordset;

namespace books::sql {

// A WHERE fragment (starting with " AND ") and its bound values.
struct Where {
  QString text;
  QVariantList params;
  void Add(const QString& predicate, const QVariantList& values = {}) {
    text += QStringLiteral(" AND ") + predicate;
    params += values;
  }
};

// Account scope on column `col`: the range of EachAccount (its end taking its
// sub-accounts in) or the merged account and its sub-accounts.
// `col` begins with `prefix` (a code and its sub-accounts), as an index range.
void AddPrefix(Where& w, const QString& col, const QString& prefix);
void AddAccountScope(Where& w, const BookCondition& cond, const QString& col);
// One customer, supplier or person asked within the account scope: the
// scope's accounts of the chart, so that the account is an equality and the
// (account, item) index seeks both. Without statistics, which the program
// never gathers, the file engine otherwise took the item's value for the
// better test and read every line of the partner through its one-column
// index, whatever the account. Nothing where the scope is one list of the
// chart's codes already (an equality), nor on the server, which seeks the
// index by the scope's range or list alone.
void AddScopeAccounts(Where& w, const BookCondition& cond, const QString& col);
// Whether a read asks its scope as the chart's codes (BookCondition::
// scopeCodes): a project asked, or a list over chosen accounts. As a range
// the file engine walked every project's lines of the range for one
// project, and for accounts apart in the chart (a comprehensive ledger's
// columns on an asset and an expense) every line from the lowest account to
// the highest; each code an equality, both engines seek each one (the
// server as one index condition on the list). A project ledger of one
// account likewise: as a range the file engine took the (account, project)
// index for the order, sorted every line of the account before the first
// and fetched the lines' rows out of their order on disk; as an equality it
// reads the account's lines in the order they lie in and sorts them once.
bool ScopeAsCodes(const BookCondition& cond);
// Reads into cond.scopeCodes the chart's codes within the account scope
// where ScopeAsCodes(cond), else leaves it empty. RunBook does so before
// its reads. Throws DbError.
void ResolveScope(DbConnection& conn, BookCondition& cond);
// The account scope of a read on column `col`: the codes of scopeCodes as
// an IN list where read (one code as an equality), else AddAccountScope and
// AddScopeAccounts.
void AddScope(Where& w, const BookCondition& cond, const QString& col);
// The per-account rights of cond.rightsUser on column `col` (an account code).
void AddRights(Where& w, const BookCondition& cond, const QString& col);

// The predicates of a line filter on GL_accvouch aliased `alias` (its
// columns bare when empty; a currency asks code joined as c).
void AddLineFilterTo(Where& w, const LineFilter& f, const QString& alias = QStringLiteral("v"));
// The filter's auxiliary conditions alone (department, person, partners,
// project, presence) on the table aliased `alias` (bare when empty):
// GL_accvouch or GL_accass.
void AddAuxConditions(Where& w, const LineFilter& f, const QString& alias);

// The column of `item` in the lines and auxiliary balances; a DbError for
// an item whose balances are not kept (see AuxItem).
QString CheckedAuxColumn(AuxItem item);
// ", a.col1, a.col2" for the condition's key on the table aliased `alias` (bare when empty);
// empty without a key. A partner's class or district reads the partner's
// archive joined by KeyJoins.
QString KeyColumns(const BookCondition& cond, const QString& alias);
// The joins the key needs on the table aliased `alias` (" LEFT JOIN ..."),
// empty when every item of the key is a column of the row.
QString KeyJoins(const BookCondition& cond, const QString& alias);
// Refuses a key the books cannot serve (the salesman: no balances) and one
// whose archive columns the account set lacks, with a DbError.
void CheckKey(DbConnection& conn, const BookCondition& cond);
// Every item of the key present (IS NOT NULL) on the table aliased `alias`.
void AddKeyPresent(Where& w, const BookCondition& cond, const QString& alias);

// Voucher lines of the run on GL_accvouch aliased v (code aliased c joined
// for the currency condition): months, valid lines, posting, scope, rights
// and the line filter.
Where LineWhere(const BookCondition& cond);

// The lines of the run, streamed in book order: the columns the engine reads
// (kLineColumnCount of them), then the values of the key in its order.
inline constexpr int kLineColumnCount = 40;
// The column of LinesSelect's row that holds the value of key item `i` of
// `cond`: after the line's columns, in the key's order, or with
// cond.leanLinesRead the line's own column where the item is one.
int KeyColumnOf(const BookCondition& cond, size_t i);
// Departments by name (cond.deptsByName) order by the archive's names on
// `conn`'s engine; a DbError without a connection then.
QString LinesSelect(const BookCondition& cond, const Where& w, const DbConnection* conn = nullptr);
// Departments by name: the departments of the archive in the order the
// lines come in (see BookCondition::deptsByName), read on `conn`.
QStringList DeptsByName(DbConnection& conn);
// Per account (and key values, with a key: from GL_accass, narrowed by the
// line filter's auxiliary conditions) of the scope: year opening (signed, debit positive) of amount,
// foreign and quantity, and the posted debit and credit of the months before
// the first month. Columns: ccode, the key's columns, ob, ob_f, ob_s, yd, yc,
// yd_f, yc_f, yd_s, yc_s; by code and key.
QString OpeningsSelect(const BookCondition& cond, Where& w);
// The figure columns of OpeningsSelect (from ", ob"), of the balance rows
// aliased s. `everyPeriod`: for rows of every period, each figure taking
// its own periods (the openings of the first, the movements from the first
// to the month before the book's) where OpeningsSelect asks the periods;
// the columns then unnamed, a figure of no row of its periods NULL.
QString OpeningFigures(const BookCondition& cond, bool everyPeriod);
// The row of OpeningsSelect whose ccode is column `first` of `rs` (its
// figures follow the key's columns), under the key values `key`.
BookPreRead::Opening OpeningRowAt(const DbRecordset& rs, int first, const QStringList& key);
// Unposted lines of the months before the first month, per account and key,
// when unposted lines are included. Columns: ccode, the key's columns, yd,
// yc, yd_f, yc_f, yd_s, yc_s.
QString UnpostedBeforeSelect(const BookCondition& cond, Where& w);

// Every counting line (valid, posted unless unposted lines are included, up
// to the last date) of every voucher of the months that has a line in the
// condition's account scope, for the expansion by counter account; `params`
// gets the bound values. Columns: iperiod, isignseq, ino_id, ccode, md, mc,
// md_f, mc_f, nd_s, nc_s, cdigest, ibook, dbill_date, ccode_equal, inid; in
// no order (the caller orders what it keeps: a sort of every line here cost
// more than reading them).
QString CounterVouchersSelect(const BookCondition& cond, QVariantList& params);

// A line's date as its select gives it: ISO text on the file, read without a
// format pass (every line has one), a date on a server; invalid when none.
QDate LineDate(const QVariant& value);
// A line's integer column (period, voucher number, marks) read without a
// conversion pass; 0 when null.
inline int LineInt(const QVariant& value) { return static_cast<int>(value.toLongLong()); }

}  // namespace books::sql
