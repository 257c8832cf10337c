// The detail ledgers of a range made ready for a printed book: each leaf's
// ledger on pages of its own with "过次页" / "承前页" carry rows, its last
// page filled with blank rows, every row spooled at once as the cells of the
// printed columns, so that the print holds no book in memory.
#pragma once

#include <QList>
#include <QString>
#include <functional>

#include <optional>

#include "books/BookColumns.h"
#include "books/BookEngine.h"
#include "books/BookCondition.h"
#include "books/PrePrinted.h"
#include "books/PrintSpool.h"

class DbConnection;

namespace books {

// A printed column: the column set's column, its width in twips, its
// captions and whether its figures are right-aligned.
struct PrintedColumn {
  int col = 0;
  int width = 0;
  QString caption;
  QString group;
  bool numeric = false;
};

// The printed columns of the detail ledger in a book format: the shown
// columns of the format without the account code and name (a printed
// ledger is of one account, named in its title).
QList<PrintedColumn> DetailPrintColumns(BookFormat format);

struct SpooledLedgers {
  BookResult run;
  int ledgers = 0;  // ledgers spooled
};

// The printed cells of a row on plain paper: the printed columns' texts
// (style and columns are kept with the function).
std::function<QStringList(const BookRow&)> DetailPrintedCells(const BookStyle& style,
                                                              const QList<PrintedColumn>& columns);

// Runs the leaf ledgers of `range` into `spool` as pages of `rowsPerPage`
// rows. keepGoing (optional) hears the rows spooled every `every` rows and
// may answer false to stop; the result then says Stopped.
SpooledLedgers SpoolDetailLedgers(DbConnection& conn, const BookCondition& range, const BookStyle& style,
                                  const QList<PrintedColumn>& columns, int rowsPerPage, PrintSpool& spool,
                                  const std::function<bool(qint64 rows)>& keepGoing = {}, int every = 500);

// Which accounts a batch print takes, in code order.
struct BatchCondition {
  // The accounts (the end taking its sub-accounts in), months, unposted
  // lines and the operator's rights.
  BookCondition range;
  int gradeFrom = 1, gradeTo = 0;  // grades as numbers; 0 = no upper bound
  bool leafOnly = false;           // 只打印末级科目 (the grades are then not asked)
  // 若期初有余额,本期无发生也打印: an opening balance in the first month, in
  // amount, foreign amount or quantity, is enough to print.
  bool withOpening = false;
  // 若期初无余额,本期无发生也打印: every account prints.
  bool always = false;
  // Only the accounts whose own book format is this one (no format of their
  // own counts as 金额式).
  std::optional<BookFormat> ownFormat;
};

struct BatchAccount {
  AccountEntry account;
  bool cashier = false;  // a cash or bank account, whose books the cashier prints
};

struct BatchSelection {
  QList<BatchAccount> accounts;
  int formatSkipped = 0;  // accounts left out for their own book format
};

// Otherwise an account prints when it has counting lines in the months
// (posted ones, and unposted ones when the range includes them), for a
// parent on any account below it.
BatchSelection SelectBatchAccounts(DbConnection& conn, const BatchCondition& cond);

// The ledgers of `accounts` one after another (a parent merges the accounts
// below it), each on pages of its own with carry rows, spooled; an account
// with nothing to show gets one page with its opening row at 平.
// expandCounter expands the lines by counter account.
SpooledLedgers SpoolBatch(DbConnection& conn, const BookCondition& range, const QList<AccountEntry>& accounts,
                          const BookStyle& style, const QList<PrintedColumn>& columns, int rowsPerPage,
                          bool expandCounter, PrintSpool& spool,
                          const std::function<bool(qint64 rows)>& keepGoing = {}, int every = 500);

// A ledger of a batch that prints: where its printed rows lie in the spool
// (its last page filled with blank rows) and under which page number the
// first of them prints.
struct PlannedLedger {
  AccountEntry account;
  int firstRow = 0;  // in the spool
  int rows = 0;      // printed rows, a whole number of pages
  int startPage = 1;
  int pages = 0;
};

struct PlannedBatch {
  BookResult run;
  QList<PlannedLedger> ledgers;
};

struct PlannedBatchOptions {
  // The page rules; rules.linesPerPage is the page the carry rows fill.
  preprinted::PageRules rules;
  bool expandCounter = false;
  // Stop after the first ledger that prints (a preview shows one account).
  bool firstOnly = false;
};

// Runs the ledgers of `accounts` into `spool`, each row as `cells` make it,
// and decides per ledger which pages print: an account whose pages all
// wait (a partial page not printed, pages before the range) prints
// nothing. A run that does not finish ends at once with its status.
PlannedBatch SpoolPlannedBatch(DbConnection& conn, const BookCondition& range, const QList<AccountEntry>& accounts,
                               const std::function<QStringList(const BookRow&)>& cells,
                               const PlannedBatchOptions& options, PrintSpool& spool,
                               const std::function<bool(qint64 rows)>& keepGoing = {}, int every = 500);

// What field `kind` of the detail ledger's pre-printed paper prints of a
// row's cells (DetailCells).
QString DetailFieldCell(const QStringList& cells, int kind, const preprinted::SignedBalance& sign = {});

// How a batch of detail ledgers is printed.
struct DetailPrintOptions {
  BookFormat format = BookFormat::Amount;
  int rowsPerPage = 30;  // body rows of a page on plain paper
  bool expandCounter = false;
  bool counterFirstGrade = false;
  bool printPartialLast = true;  // 若最后一页未满页也打印
  // 账本: the accounts under bookAccount, of every grade, print as one
  // book whose pages are numbered on from startPage across the accounts;
  // the last page of each account always prints.
  bool oneBook = false;
  QString bookAccount;
  int startPage = 1;
  // The account set numbers book pages through the year (按年排页): each
  // ledger is written from the year's first month and the pages before the
  // range keep their numbers.
  bool numberByYear = false;
  bool prePrinted = false;  // the account set prints on pre-printed paper
  QString bookAccountText;  // the 账本's account as the operator chose it (messages)
};

// Why a batch is refused before it starts, the messages in the order they
// are told (empty = accepted). On acceptance the options and the range are
// made ready to run: the pre-printed layout's lines become the page, a
// 账本 takes every grade and its account as the bounds left open.
QStringList CheckDetailBatch(DbConnection& conn, BatchCondition& batch, DetailPrintOptions& o);

// The row of an account without anything to show: its opening at 平.
BookRow IdleOpeningRow(const AccountEntry& account, int firstMonth);

}  // namespace books
