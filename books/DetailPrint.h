// The detail ledgers of a range made ready for a printed book: each leaf's
// ledger on pages of its own with "过次页" / "承前页" carry rows, its last
// page filled with blank rows, every row spooled at once as the cells of the
// printed columns, so that the print holds no book in memory.
#pragma once

#include <QList>
#include <QString>
#include <functional>

#include "books/BookColumns.h"
#include "books/BookCondition.h"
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

// Runs the leaf ledgers of `range` into `spool` as pages of `rowsPerPage`
// rows. keepGoing (optional) hears the rows spooled every `every` rows and
// may answer false to stop; the result then says Stopped.
SpooledLedgers SpoolDetailLedgers(DbConnection& conn, const BookCondition& range, const BookStyle& style,
                                  const QList<PrintedColumn>& columns, int rowsPerPage, PrintSpool& spool,
                                  const std::function<bool(qint64 rows)>& keepGoing = {}, int every = 500);

}  // namespace books
