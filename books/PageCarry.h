// Page carry rows of a printed ledger: a page that is not the last ends with
// "过次页" and the next begins with "承前页", both carrying the month's debit
// and credit so far and the balance after the page's last row. A stage
// between the engine and a print sink; each ledger starts a page of its own.
#pragma once

#include "books/BookSink.h"

namespace books {

class PageCarrySink : public BookSink {
 public:
  // rowsPerPage counts every body row of a page, carry rows included; below
  // 3 no carry rows fit and rows pass through unpaged.
  PageCarrySink(BookSink& next, int rowsPerPage);

  void Begin() override { next_.Begin(); }
  void Start(const LedgerStart& start) override { next_.Start(start); }
  bool Row(const BookRow& row) override;
  void Finish(const BookResult& result) override { next_.Finish(result); }

  // Pages begun so far.
  int Pages() const { return pages_; }

 private:
  bool Carry(RowKind kind);

  BookSink& next_;
  int rowsPerPage_;
  int pages_ = 0;
  int pageRows_ = 0;
  bool started_ = false;
  BookRow last_;      // the row before, whose balance a carry row repeats
  Figures debit_, credit_;  // the month's lines so far
  bool afterTotal_ = false;
};

}  // namespace books
