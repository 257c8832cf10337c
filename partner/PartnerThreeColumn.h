// The three-column balance book of customers and suppliers (三栏余额表): one
// partner on one account month by month, the opening, then for each month
// with movements its month total and the year-to-date total with the
// running balance. The month stage of the auxiliary balances reads the books
// of many partners in one read, which the batch prints use as well.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "books/BookRow.h"
#include "books/BookSink.h"
#include "partner/PartnerQuery.h"

class LedgerEnv;

namespace partner {

// The books of `partners` (every partner the account's balances hold when
// empty) on `account` in partner order, from one read of the balances (and
// one of the unposted lines when asked for); months without movements give
// no rows. Each row carries its partner in its customer or supplier field.
books::BookResult RunThreeColumnBooks(LedgerEnv& env, Side side, const QString& account,
                                      const QStringList& partners, bool includeUnposted,
                                      books::BookSink& sink);

// The book of the query's partner and account; refused (a Failed result with
// the message) without a partner.
books::BookResult RunThreeColumnBalance(LedgerEnv& env, const PartnerQuery& q, books::BookSink& sink);

// The 14 cells of a grid row: month, day (empty), voucher number (empty),
// the row's text, debit and credit (quantity, foreign amount, amount), the
// direction and the balance (quantity, foreign amount, amount); the
// year-to-date rows carry no balance.
QStringList ThreeColumnCells(const books::BookRow& row, int quanDecimals);

}  // namespace partner
