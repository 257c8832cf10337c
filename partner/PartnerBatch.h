// The batch print of partner detail books (客户往来明细账簿打印 and
// 供应商往来明细账簿打印): which (account, partner) pairs a run prints, found
// for all partners in grouped reads of the lines and the balances rather
// than one test per partner, and each pair's three-column detail book with
// its page carry rows. The window prints the books into one document.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "books/BookRow.h"
#include "books/BookSink.h"
#include "dept/DeptDetailBatch.h"
#include "partner/PartnerDetail.h"
#include "partner/PartnerQuery.h"

class DbConnection;

namespace partner {

struct BatchChoice {
  Side side = Side::Customer;
  QString account;      // "" every account of the side; a parent takes its end accounts
  int m1 = 1, m2 = 12;  // periods 1..12
  // The partner range, both ends exact codes ("" open).
  QString from, to;
  bool allNone = false;      // 无期初余额，本期无发生也打印: every partner of the range
  bool haveQc = false;       // 有期初余额，但本期无发生也打印
  bool pagesByYear = false;  // detail ledgers paged by year: movements alone qualify,
                             // books run from January and keep their page numbers
  bool lastPage = true;      // 最后一页未满页也打印
};

struct BatchPair {
  QString account, partner, partnerName;
};

// The end accounts of the side a run visits ("code" of each, by code).
QStringList BatchAccounts(DbConnection& conn, const BatchChoice& c);

// The pairs that print, by account and partner: posted valid lines from the
// first month on qualify a pair; with haveQc an opening of the first month
// too; with allNone (unless paged by year) every partner of the range on
// every account. Two grouped reads at most, whatever the number of partners.
std::vector<BatchPair> BatchPairs(DbConnection& conn, const BatchChoice& c);

// One pair's three-column detail book of posted lines, months m1..m2 (from
// January when paged by year), with
// "承前页" / "过次页" rows every `rowsPerPage` body rows (unpaged below 3),
// handed to `sink` row by row (a print spools each as its cells, so that
// no book is held); a pair without anything gets its opening at 平.
// Throws DbError with the engine's message when the run fails.
void BatchBook(DbConnection& conn, const BatchChoice& c, const BatchPair& pair, int rowsPerPage,
               books::BookSink& sink);

// The pages of a book of `rowsPerPage` rows a page that print, from the
// periods of its rows (books::PlanPeriod): by year from the page that
// holds the first row of months m1..m2, under its number in the year;
// without lastPage a last page that is not full is left out.
dept::PagePlan BatchPlan(const std::vector<int>& rowPeriods, int rowsPerPage, const BatchChoice& c);

// The 14 print cells of a row: month, day, voucher number, digest (or the
// row's label), debit and credit (quantity, foreign amount, amount), the
// direction and the balance (the same three).
QStringList BatchCells(const books::BookRow& row, const FigureFormat& format);

inline const QString kBatchNothingText = QStringLiteral("没有可打印的数据！");

}  // namespace partner
