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

class BookSink {
 public:
  virtual ~BookSink() = default;
  // Called before the first row of a run.
  virtual void Begin() {}
  // One row; answering false stops the run (the operator asked to stop).
  virtual bool Row(const BookRow& row) = 0;
  // Called once at the end, on every path.
  virtual void Finish(const BookResult& result) { (void)result; }
};

}  // namespace books
