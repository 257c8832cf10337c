// The statements of a book run, made from its condition with every value
// bound: the scope of accounts, the line predicates, the openings and the
// ordered lines.
#pragma once

#include <QString>
#include <QVariantList>

#include "books/BookCondition.h"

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

// The first text that sorts after every code beginning with `prefix`
// (its last character raised by one), so that a prefix is an index range.
QString PrefixEnd(const QString& prefix);

// Account scope on column `col`: the range of EachAccount (its end taking its
// sub-accounts in) or the merged account and its sub-accounts.
void AddAccountScope(Where& w, const BookCondition& cond, const QString& col);
// The per-account rights of cond.rightsUser on column `col` (an account code).
void AddRights(Where& w, const BookCondition& cond, const QString& col);

// The predicates of a line filter on GL_accvouch aliased v.
void AddLineFilterTo(Where& w, const LineFilter& f);

// Voucher lines of the run on GL_accvouch aliased v (code aliased c joined
// for the currency condition): months, valid lines, posting, scope, rights
// and the line filter.
Where LineWhere(const BookCondition& cond);

// The lines of the run, streamed in book order.
QString LinesSelect(const BookCondition& cond, const Where& w);
// Every valid line of the vouchers that hold a line of the run's scope, in
// the run's months up to the line filter's last date, posted only unless
// unposted lines are included; the columns of LinesSelect, by voucher and
// line number.
QString CounterVouchersSelect(const BookCondition& cond, Where& w);

// Per account of the scope: year opening (signed, debit positive) of amount,
// foreign and quantity, and the posted debit and credit of the months before
// the first month. Columns: ccode, ob, ob_f, ob_s, yd, yc, yd_f, yc_f, yd_s, yc_s.
QString OpeningsSelect(const BookCondition& cond, Where& w);
// Unposted lines of the months before the first month, per account, when
// unposted lines are included. Columns: ccode, yd, yc, yd_f, yc_f, yd_s, yc_s.
QString UnpostedBeforeSelect(const BookCondition& cond, Where& w);

}  // namespace books::sql
