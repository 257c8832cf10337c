// The three-column book by month of one account (optionally narrowed to a
// department, a person or a project item): the year's opening, then for each
// month its total and the year-to-date total, each with the balance and its
// direction. The general ledger, its batch print and the department,
// individual and project three-column ledgers run on it.
#pragma once

#include <QList>
#include <QString>
#include <QVariantList>
#include <vector>

#include "books/BookSink.h"

class DbConnection;
class LedgerEnv;

namespace basGrwl {

// Keeps the rows of a book as they come (one account's month book is short).
class RowsSink : public books::BookSink {
 public:
  bool Row(const books::BookRow& row) override {
    rows.push_back(row);
    return true;
  }
  std::vector<books::BookRow> rows;
};

// Which balances the book reads.
enum class SlzzKind {
  Department = 1,  // GL_accass rows of the department without a person
  Person = 2,      // GL_accass rows of one department and person
  Project = 3,     // GL_accass rows of one project item
  Account = 4,     // GL_accsum: the general ledger
  Customer = 5,    // GL_accass rows of one customer
  Supplier = 6,    // GL_accass rows of one supplier
};

struct SlzzQuery {
  SlzzKind kind = SlzzKind::Account;
  QString code;  // the account; a parent reads its end accounts
  QString key1;  // department (1, 2), project class (3), customer (5) or supplier (6)
  QString key2;  // person (2) or project item (3)
  bool includeUnposted = false;
};

// One key of a book of many keys: as key1 and key2 of SlzzQuery.
struct SlzzKey {
  QString key1, key2;
  bool operator<(const SlzzKey& o) const { return key1 != o.key1 ? key1 < o.key1 : key2 < o.key2; }
  bool operator==(const SlzzKey& o) const = default;
};

// The books of many keys of one account (kinds 1, 2, 3, 5, 6).
struct SlzzKeysQuery {
  SlzzKind kind = SlzzKind::Department;
  QString code;
  // The keys, each a book of its own; empty: every key the account's
  // balances (and unposted lines when asked for) hold. A department that is
  // no end department takes in its sub-departments.
  QList<SlzzKey> keys;
  bool includeUnposted = false;
};

// Runs the book into `sink`: posted balances of every month in one grouped
// read, the unposted valid lines of months 1 to 12 in another when asked
// for. Rows: the opening ("上年结转", period 1), then for months 1 to the
// last month with movements a month total and a year-to-date total. An
// account without opening and movements gives no row. Figures of foreign
// currency and quantity count only on accounts that keep them (under a
// parent, only those in the parent's own currency and unit). Failures come
// back as a Failed result with the database's text; a sink answering false
// stops the run.
books::BookResult LoadSlzz(LedgerEnv& env, const SlzzQuery& query, books::BookSink& sink);

// The books of many keys from one grouped read of the balances (and one of
// the unposted lines when asked for), one after another in key order, each
// as LoadSlzz gives it; every row carries its key in the row's department,
// person, customer, supplier or project fields.
books::BookResult LoadSlzzKeys(LedgerEnv& env, const SlzzKeysQuery& query, books::BookSink& sink);
// The same into `rows` (emptied first): the windows that show one key's book.
books::BookResult LoadSlzzKeys(LedgerEnv& env, const SlzzKeysQuery& query, std::vector<books::BookRow>& rows);

// The grouped reads LoadSlzzKeys runs for `query` (for a look at their query
// plans): the balances', the unposted lines' (empty unless asked for), and
// the values both bind.
struct SlzzStatements {
  QString posted, unposted;
  QVariantList params;
};
SlzzStatements SlzzKeysStatements(LedgerEnv& env, const SlzzKeysQuery& query);

// The general ledger of every account of `codes`, one after another into
// `sink` (each row names its account), from one read of the end accounts'
// balance rows (and one of the unposted lines when asked for): a parent adds
// up its end accounts. Rows as LoadSlzz gives them for each account. The
// reads take the rows of the chart's span the codes and their sub-accounts
// cover (SlzzAccountsSpan), so that a few accounts read their own rows.
books::BookResult LoadSlzzAccounts(DbConnection& conn, const QList<QString>& codes, bool includeUnposted,
                                   books::BookSink& sink);
// The span of the chart `codes` and their sub-accounts cover, as the reads
// below bind it: the least code and the end of the greatest range of a code
// with its sub-codes (both empty for no code).
QVariantList SlzzAccountsSpan(const QList<QString>& codes);
// The read of the end accounts' balance rows that LoadSlzzAccounts runs (for
// a look at its query plan); it binds the span.
QString PostedAccountRowsSql();
// The chart read LoadSlzzAccounts runs: the accounts that hold balance rows
// (and, with `includeUnposted`, unposted lines) within the span, sought by
// code from them; it binds the span (twice with `includeUnposted`).
QString HeldAccountsSql(const DbConnection& conn, bool includeUnposted);

}  // namespace basGrwl
