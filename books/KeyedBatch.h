// The batch print of three-column keyed detail ledgers (department,
// person ...): for each account of the run, for each key the caller lists,
// the ledger of the pair when it qualifies, with its page carry rows and
// the pages of it that print (numbered by month or by year, the last
// incomplete page or not), handed to the caller's print. The key's own
// choices (which keys, which qualify, the ledger's run) are the caller's.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "books/BookRow.h"
#include "books/BookSink.h"

namespace books {

// What decides the pages of a batch and the formats of its accounts.
struct BatchPages {
  bool lastPage = true;      // the last, incomplete page too
  int m1 = 1, m2 = 12;       // the months shown
  bool pagesByYear = false;  // pages numbered by year: ledgers run from firstMonth
  int firstMonth = 1;        // the first month the books offer
  // The book format of the run (the chosen one); with ownFormat every
  // account prints in its own format; with sameFormatOnly an account of
  // another own format is left out.
  QString style = QStringLiteral("金额式");
  bool ownFormat = false;
  bool sameFormatOnly = false;
};

// The pages of one ledger that print: the rows before `firstRow` and from
// `endRow` on are left out (height 0); the first printed page carries
// number `startPage`. print false: nothing of the ledger prints.
struct PagePlan {
  bool print = true;
  int startPage = 1;
  int firstRow = 0;
  int endRow = 0;  // one past the last printed row
};
// rowPeriods: the period of each row (0 for rows without one: openings and
// carry rows). By year the ledger starts with the page that holds the
// first row of the months m1..m2, under its number within the year;
// without the last page a page that is not full is left out.
PagePlan PlanLedgerPages(const std::vector<int>& rowPeriods, int oneLines, const BatchPages& pages);
// The periods of a ledger's rows as PlanLedgerPages reads them: lines and
// totals their own, every other row 0.
std::vector<int> RowPeriods(const std::vector<BookRow>& rows);

struct KeyedLedger {
  QString account;
  QStringList key;  // the key values of the ledger, in the key's order
  QString style;
  std::vector<BookRow> rows;  // with their page carry rows
  PagePlan plan;
};

enum class BatchEnd {
  Printed,         // at least one ledger went to the print
  NothingPrinted,  // nothing qualified: the caller's message
  FormatSkipped,   // nothing printed, accounts of another format left out
  Stopped,         // the user stopped, or the print asked to stop: no message
  Failed,          // a database error; its text in message
};
struct BatchOutcome {
  BatchEnd end = BatchEnd::NothingPrinted;
  QString message;  // the end's text ("" for Printed and Stopped)
  int ledgers = 0;  // ledgers handed to the print
};

struct KeyedBatchHooks {
  // The keys of an account the run visits, in print order.
  std::function<std::vector<QStringList>(const QString& account)> keysOf;
  // Whether the pair prints.
  std::function<bool(const QString& account, const QStringList& key)> qualifies;
  // The pair's ledger from month `first` into `sink`.
  std::function<BookResult(const QString& account, const QStringList& key, int first, BookSink& sink)> run;
  // The one row of a pair without rows that prints all the same (none:
  // the pair is passed over).
  std::function<std::optional<BookRow>(const QString& account, const QStringList& key, int first)>
      emptyLedger;
  // The account's own book format ("金额式" ...).
  std::function<QString(const QString& account)> formatOf;
  // Body rows of a printed page for a format.
  std::function<int(const QString& style)> linesOf;
  // Prints one ledger: false ends the run (a preview shown, a failed print).
  std::function<bool(const KeyedLedger& ledger)> print;
  // Asked between pairs and while a ledger runs; false stops.
  std::function<bool(const QString& account, const QStringList& key)> keepGoing;
};

// The one row of a pair printed without rows: "期初余额", "平".
BookRow EmptyLedgerRow(const QString& account, const QStringList& key, int first);

// The run over `accounts`; `nothing` is the message when nothing printed.
// Database errors (DbError) end it as Failed.
BatchOutcome RunKeyedBatch(const QStringList& accounts, const BatchPages& pages, const KeyedBatchHooks& hooks,
                           const QString& nothing);

}  // namespace books
