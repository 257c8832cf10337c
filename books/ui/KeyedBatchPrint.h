// The print of one ledger of a three-column keyed batch (department,
// person ...): its rows as the batch grid's cells under the batch layout,
// the rows outside its page plan left out, handed to the batch print step.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "bookframe/mdlBmXmPrintStep.h"
#include "bookframe/mdlBmXmPrnGrid.h"
#include "books/BookRow.h"
#include "books/KeyedBatch.h"

class BatchDocument;
class LedgerEnv;
class QWidget;

namespace books {

struct BatchLedgerPrint {
  // The grid layout of a format (InitBmPrnGrid, InitGrPrnGrid ...) and the
  // book's function id that hides its own columns.
  std::function<mdlBmXm::PrnGridLayout(const mdlBmXm::PrnGridInput& in)> layoutOf;
  QString funcId;
  int columns = 0;
  std::function<QStringList(const BookRow& row)> cells;
  QFont font;
  mdlBmXmPrint::PaperChoice paper;
  bool preview = false;
  // The run prints one account: a failed print ends it.
  bool oneAccount = false;
};

// Prints the ledger (rows, plan) of `account` and `code` (with `person`
// the person's of department `code`) in `style` through `w`. Answers
// whether the run goes on: not after a preview (the first ledger shown),
// a stop, or a failed print of a one-account run; `shutDown` takes the
// window's stop.
bool PrintBatchLedger(LedgerEnv& env, mdlBmXmPrint::BatchWindow& w, const BatchLedgerPrint& p,
                      const std::vector<BookRow>& rows, const PagePlan& plan, int oneLines,
                      const QString& account, const QString& code, const QString& person,
                      const QString& style, bool& shutDown);

// Body rows of a printed page of the account set's books in a format.
int BatchLinesOf(LedgerEnv& env, const QString& style);

// The end of a batch dialog's run: the printed document finished (its PDF
// answered, "" when none), and a run that printed nothing, skipped every
// account's format or failed says so (not after a stop).
QString EndBatchRun(QWidget* dialog, BatchDocument* doc, const BatchOutcome& out, bool stopped);

}  // namespace books
