// The three-column book by month of one account (optionally narrowed to a
// department, a person or a project item): the year's opening, then for each
// month its total and the year-to-date total, each with the balance and its
// direction. The general ledger, its batch print and the department,
// individual and project three-column ledgers run on it.
#pragma once

#include <QList>
#include <QString>

#include "books/BookSink.h"

class DbConnection;
class LedgerEnv;

namespace basGrwl {

// Which balances the book reads.
enum class SlzzKind {
  Department = 1,  // GL_accass rows of the department without a person
  Person = 2,      // GL_accass rows of one department and person
  Project = 3,     // GL_accass rows of one project item
  Account = 4,     // GL_accsum: the general ledger
};

struct SlzzQuery {
  SlzzKind kind = SlzzKind::Account;
  QString code;  // the account; a parent reads its end accounts
  QString key1;  // department (1, 2) or project class (3)
  QString key2;  // person (2) or project item (3)
  bool includeUnposted = false;
};

// Runs the book into `sink`: posted balances of every month in one grouped
// read, the unposted valid lines of months 1 to 12 in another when asked
// for. Rows: the opening ("上年结转", period 1), then for months 1 to the
// last month with movements a month total and a year-to-date total. An
// account without opening and movements gives no row. Figures of foreign
// currency and quantity count only on accounts that keep them. Failures come
// back as a Failed result with the database's text; a sink answering false
// stops the run.
books::BookResult LoadSlzz(LedgerEnv& env, const SlzzQuery& query, books::BookSink& sink);

// The general ledger of every account of `codes`, one after another into
// `sink` (each row names its account), from one read of the end accounts'
// balance rows (and one of the unposted lines when asked for): a parent adds
// up its end accounts. Rows as LoadSlzz gives them for each account.
books::BookResult LoadSlzzAccounts(DbConnection& conn, const QList<QString>& codes, bool includeUnposted,
                                   books::BookSink& sink);

}  // namespace basGrwl
