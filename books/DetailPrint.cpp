// The detail ledgers of a printed book; see DetailPrint.h.
#include "books/DetailPrint.h"

#include "books/BookEngine.h"
#include "books/PageCarry.h"

namespace books {

namespace {

// Fills the last page of each ledger with blank rows, so that the next
// ledger begins on a page of its own.
class PagePadSink : public BookSink {
 public:
  PagePadSink(BookSink& next, int rowsPerPage) : next_(next), rowsPerPage_(rowsPerPage) {}
  void Begin() override { next_.Begin(); }
  bool Row(const BookRow& row) override {
    if (started_ && row.account != account_ && !Pad()) return false;
    started_ = true;
    account_ = row.account;
    ++rows_;
    return next_.Row(row);
  }
  void Finish(const BookResult& result) override {
    if (result.IsComplete() && started_) Pad();
    next_.Finish(result);
  }
  int Ledgers() const { return ledgers_; }

 private:
  bool Pad() {
    ++ledgers_;
    BookRow blank;
    blank.kind = RowKind::Total;
    while (rowsPerPage_ > 0 && rows_ % rowsPerPage_ != 0) {
      ++rows_;
      if (!next_.Row(blank)) return false;
    }
    return true;
  }
  BookSink& next_;
  int rowsPerPage_;
  bool started_ = false;
  QString account_;
  int rows_ = 0;
  int ledgers_ = 0;
};

// Printed column widths in twips.
int PrintWidth(int col) {
  using namespace detail;
  switch (col) {
    case kMonth:
    case kDay:
      return 350;
    case kVoucher:
      return 850;
    case kDigest:
      return 2000;
    case kDir:
      return 300;
    case kDebitFc:
    case kDebitAmt:
    case kCreditFc:
    case kCreditAmt:
    case kBalFc:
    case kBalAmt:
      return 1300;
    default:
      return 900;
  }
}

bool Numeric(int col) {
  using namespace detail;
  return (col >= kPrice && col <= kCreditAmt) || (col >= kBalQty && col <= kBalAmt);
}

}  // namespace

QList<PrintedColumn> DetailPrintColumns(BookFormat format) {
  QList<PrintedColumn> out;
  for (int col = 0; col < detail::kColumns; ++col) {
    if (!DetailColumnShown(col, format, false) || col == detail::kCode || col == detail::kName) continue;
    out.append({col, PrintWidth(col), DetailCaption(col, format), DetailGroup(col, format), Numeric(col)});
  }
  return out;
}

SpooledLedgers SpoolDetailLedgers(DbConnection& conn, const BookCondition& range, const BookStyle& style,
                                  const QList<PrintedColumn>& columns, int rowsPerPage, PrintSpool& spool,
                                  const std::function<bool(qint64 rows)>& keepGoing, int every) {
  SpoolSink sink(
      spool,
      [&style, &columns](const BookRow& row) {
        QStringList cells;
        cells.reserve(columns.size());
        for (const PrintedColumn& c : columns) cells << DetailCell(row, c.col, style);
        return cells;
      },
      every);
  sink.keepGoing = keepGoing;
  PagePadSink pad(sink, rowsPerPage);
  PageCarrySink pages(pad, rowsPerPage);
  BookCondition c = range;
  c.grouping = BookGrouping::EachAccount;
  c.leafOnly = true;
  SpooledLedgers out;
  out.run = RunBook(conn, c, pages);
  out.ledgers = pad.Ledgers();
  return out;
}

}  // namespace books
