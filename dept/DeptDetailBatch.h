// The batch print of three-column department detail ledgers: which pairs
// of account and department a run visits, which of them qualify, each
// ledger's rows with their page carry rows, and the pages of it that print
// (numbered by month or by year, the last incomplete page or not). The
// window prints each planned ledger into one document.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "books/BookRow.h"
#include "books/BookSink.h"
#include "books/PrintSpool.h"

class DbConnection;

namespace dept {

struct BatchChoice {
  QStringList accounts;  // the chosen account, or every department account offered
  QString dept;          // the chosen department's code; "" for none
  bool allNone = false;  // 打印无余额无发生的账簿: every pair, an empty one as 期初余额 / 平
  bool haveQc = false;   // 打印有余额无发生的账簿
  bool lastPage = true;  // 打印末页: the last, incomplete page too
  int m1 = 1, m2 = 12;
  bool pagesByYear = false;  // the account set numbers detail-ledger pages by year
  int firstMonth = 1;        // the first month the books offer
  // The book format the run prints in (the chosen one), and whether an
  // account of another own format is left out (打印账页格式设置与所选账页格式相同的科目);
  // with ownFormat every account prints in its own format.
  QString style = QStringLiteral("金额式");
  bool ownFormat = false;
  bool sameFormatOnly = false;
};

// The departments a run visits for `account`: the chosen one (whether or
// not it has data); else, for a single account without 打印无余额无发生,
// those with lines or balances of it (and its sub-accounts) up to the end
// month, without persons; else every end-level department. By code.
QStringList BatchDepartments(DbConnection& conn, const BatchChoice& choice, const QString& account);

// Lines the batch prints (posted, not void, without a person) of the
// account and department (each with its sub-codes) in the months from..to.
bool HasMovement(DbConnection& conn, const QString& account, const QString& dept, int from, int to);
// A non-zero opening (amount, foreign amount or quantity) of the pair in
// its balance row of `month`.
bool HasOpening(DbConnection& conn, const QString& account, const QString& dept, int month);
// Whether the pair prints: pages by year and 打印无余额无发生 print every pair;
// otherwise a pair with movements in the months, and with 打印有余额无发生 also
// one with an opening.
bool Qualifies(DbConnection& conn, const BatchChoice& choice, const QString& account, const QString& dept);

// How a key of a line or balance row falls under a key of a run: as the
// key or one of its sub-codes (a department), or only as itself (a project).
enum class KeyMatch { CodeAndSubs, Exact };
// The keys of `keys` (the run's list, in its order) that hold figures with
// each of `accounts`, by account (an account without any is absent), from
// the rows of `sql`: (account code, key code), the distinct codes of the
// lines and balances that make a pair qualify. A row counts for every
// account of the run its code begins with (the account's range is the
// code and its sub-codes) and every key it falls under: one read for the
// whole run, costing the codes that hold figures, not accounts × keys.
QHash<QString, QStringList> PairsOfRows(DbConnection& conn, const QString& sql, const QVariantList& params,
                                        const QStringList& accounts, const QStringList& keys, KeyMatch match);

// The own book format of each of `accounts` the chart holds (its
// cbook_type, trimmed; by trimmed code), in one read whatever their number:
// a run over every account asks it once rather than once an account.
QHash<QString, QString> BookFormatsOf(DbConnection& conn, const QStringList& accounts);

// The pages of one ledger that print: the rows before `firstRow` and from
// `endRow` on are left out (height 0); the first printed page carries
// number `startPage`. print false: nothing of the ledger prints.
struct PagePlan {
  bool print = true;
  int startPage = 1;
  int firstRow = 0;
  int endRow = 0;  // one past the last printed row
};
// rowPeriods: the period of each grid row (books::PlanPeriod: 0 for rows
// without one, the openings and carry rows). By year the ledger starts with
// the page that holds the first row of the months m1..m2, under its number
// within the year; without 打印末页 a last page that is not full is left out.
PagePlan PlanLedgerPages(const std::vector<int>& rowPeriods, int oneLines, const BatchChoice& choice);

// One ledger of a run as the window prints it; key is the pair's
// department (its project in a project batch). Its rows, page carry rows
// included, wait in the print spool as their printed cells (BatchHooks::
// cells), so that a ledger of any length costs a few bytes a row; the
// spool lives while the ledger is printed.
struct BatchLedger {
  QString account, key, style;
  const books::PrintSpool* spool = nullptr;
  int rows = 0;
  PagePlan plan;
};

enum class BatchEnd {
  Printed,         // at least one ledger went to the print
  NothingPrinted,  // the book's message ("没有打印内容.")
  FormatSkipped,   // nothing printed, accounts of another format left out
  Stopped,         // the user stopped, or the print asked to stop: no message
  Failed,          // a database error; its text in message
};
struct BatchOutcome {
  BatchEnd end = BatchEnd::NothingPrinted;
  QString message;  // the end's text ("" for Printed and Stopped)
  int ledgers = 0;  // ledgers handed to the print
};

struct BatchHooks {
  // The account's own book format ("金额式" ...).
  std::function<QString(const QString& account)> formatOf;
  // Body rows of a printed page for a format.
  std::function<int(const QString& style)> linesOf;
  // The printed cells of a ledger's row in a book format, as the rows are
  // spooled; unset, a row is spooled without cells.
  std::function<QStringList(const books::BookRow& row, const QString& style)> cells;
  // Prints one ledger: false ends the run (a preview shown, a failed print).
  std::function<bool(const BatchLedger& ledger)> print;
  // Asked between pairs and while a ledger runs; false stops.
  std::function<bool(const QString& account, const QString& key)> keepGoing;
};

// What a batch of keyed three-column ledgers asks of its book: the keys a
// run visits for an account, whether a pair prints, the pair's ledger
// (posted lines of the months from..to), the key values of the row an
// empty ledger shows, and the message when nothing qualified.
struct KeyedBatchBook {
  std::function<QStringList(const QString& account)> keys;
  std::function<bool(const QString& account, const QString& key)> qualifies;
  std::function<books::BookResult(const QString& account, const QString& key, int from, int to,
                                  books::BookSink& sink)>
      run;
  std::function<QStringList(const QString& key)> keyValues;
  QString nothing = QStringLiteral("没有打印内容.");
};

// The run of any keyed batch: for each account in turn (in its format, or
// left out for it), for each of its keys, the ledger of the pair when it
// qualifies, with its page carry rows, spooled, planned and handed to the
// print. Database errors and a print spool that cannot be made or written
// end it as Failed with their text.
BatchOutcome RunKeyedBatch(const BatchChoice& choice, const KeyedBatchBook& book, const BatchHooks& hooks);

// The run: for each account in turn, for each of its departments, the
// ledger of the pair (posted lines only, from the first month the books
// offer when pages are numbered by year) when it qualifies, planned and
// handed to the print. Over several accounts, unless every pair prints,
// the pairs that qualify are read in one statement for the whole run (the
// same pairs Qualifies answers for), so that the run costs the pairs that
// hold figures and not every account × every department.
BatchOutcome RunBatch(DbConnection& conn, const BatchChoice& choice, const BatchHooks& hooks);

}  // namespace dept
