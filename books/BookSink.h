// Where a book's rows go as they are made: a window's model, a print job,
// a test's text. The engine never holds the whole book; a sink keeps what it
// needs.
#pragma once

#include <QString>

#include "books/BookRow.h"

namespace books {

// How a run ended. Only Complete is a finished book; a stopped or failed run
// is shown and printed as incomplete.
enum class RunStatus { Complete, Stopped, Failed };

struct BookResult {
  RunStatus status = RunStatus::Complete;
  QString message;  // the failure's text, or why it stopped
  qint64 lines = 0;  // voucher lines read
  qint64 rows = 0;   // rows handed to the sink
  bool IsComplete() const { return status == RunStatus::Complete; }
};

// What a ledger of the run starts from: its account and key (the fields a
// row of it carries), its signed balance at the start of the first month and
// the year's movements before that month. Stages that total several ledgers
// need these, since no row carries the movements before the first month.
struct LedgerStart {
  BookRow ledger;
  Figures net, yearDebit, yearCredit;
};

class BookSink {
 public:
  virtual ~BookSink() = default;
  // Called before the first row of a run.
  virtual void Begin() {}
  // Called before the first row of each ledger, and once for a ledger of
  // the scope that shows no row (no lines, a zero balance, but movements
  // before the first month). A stage passes it on to the sink after it.
  virtual void Start(const LedgerStart& start) { (void)start; }
  // One row; answering false stops the run (the operator asked to stop).
  virtual bool Row(const BookRow& row) = 0;
  // Called once at the end, on every path.
  virtual void Finish(const BookResult& result) { (void)result; }
};

}  // namespace books
