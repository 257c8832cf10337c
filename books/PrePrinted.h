// Books printed on pre-printed paper (套打) and the page decisions of the
// batch prints. A pre-printed layout (a group of GL_mybooktype rows) says
// where the body lies on the paper, how many lines a page holds and which
// fields print in which order; the paper itself carries the ruling and the
// headings. One reader of those rows and one set of page rules serve every
// book: the detail ledger, the journals, the general ledger and the balance
// table.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

#include "books/BookRow.h"
#include "books/BookSink.h"

class DbConnection;

namespace books::preprinted {

// The books that have pre-printed paper.
enum class Book { Detail, Journal, General, Balance };

// The layout number of a book in a format: 明细账 1-3, 日记账 4-6, 总账 7-9,
// 余额表 10-12 for 金额式, 外币金额式, 数量金额式; 0 for 数量外币式, which
// has no paper.
int LayoutOf(Book book, BookFormat format);

// A printed field in print order: its name, width (twips) and the kind the
// book gives its name (0: a name the book does not know; it prints empty).
struct Field {
  QString name;
  int width = 0;
  int kind = 0;
};

struct Layout {
  int table = 0;
  bool exists = false;  // the layout has its table row
  int lines = 33;       // body lines a page holds
  int rowHeight = 300;  // height of a body line (twips)
  QList<Field> fields;
};

// The kind of a field name in a book (1-based in the book's own list).
int FieldKind(Book book, const QString& name);
// Reads layout `table`: its table row (ifield_id 0) and its fields.
// Throws DbError.
Layout ReadLayout(DbConnection& conn, Book book, int table);

// Flex-grid alignment (1 left, 4 centre, 7 right) of a field of the book.
int FieldAlignment(Book book, int kind);

// ---- the ledgers (detail ledger and journals) -----------------------------

// Where a ledger's row keeps what its 23 fields print (月 ... 单价余额,
// 对方科目); -1 for a column the ledger has not.
struct LedgerColumns {
  int month, day, voucher, digest, debitAmt, creditAmt, dir, balAmt, rate, debitFc, creditFc, balFc, balRate,
      price, debitQty, creditQty, balQty, balPrice, counter;
};

// How a balance prints on the paper of a 数量金额式 book of a paper family:
// no direction, a balance against the account's normal side with "-".
struct SignedBalance {
  bool on = false;
  bool debitAccount = true;  // the account's normal side is 借
};

// The text of a field of `kind` from a ledger row's cells: a side's rate or
// price only beside that side's figure.
QString LedgerFieldCell(const QStringList& cells, int kind, const LedgerColumns& columns,
                        const SignedBalance& sign = {});

// ---- the general ledger and the balance table ----------------------------

// What field `kind` of the general ledger's paper prints of a row of the
// three-column month book (ZzLayout::Cells).
QString GeneralFieldCell(const QStringList& cells, int kind);
// What field `kind` of the balance table's paper prints of a table row's
// cells (YebCol).
template <typename Cells>
QString BalanceFieldCell(const Cells& cells, int kind);
int BalanceFieldColumn(int kind);  // the YebCol a kind prints; -1 for none

template <typename Cells>
QString BalanceFieldCell(const Cells& cells, int kind) {
  const int col = BalanceFieldColumn(kind);
  return col < 0 || col >= static_cast<int>(cells.size()) ? QString() : cells[static_cast<size_t>(col)];
}

// The blanks of the balance table's paper from the month texts ("2025.03")
// of the range: title, months as the paper family (the program's, 0..6)
// lays them out, the book format of the paper deciding the month line.
QStringList BalanceTitles(const QString& start, const QString& end, int family, int bookFormat);

// ---- page decisions of a batch print --------------------------------------

struct PageRules {
  int linesPerPage = 30;
  bool printPartialLast = false;  // 若最后一页未满页也打印
  // An account without rows gets one page with its opening row.
  bool printIdle = false;
  // Page numbers run through the year: the rows start at the year's first
  // month and the pages before the range are left out, keeping their
  // numbers. The range starts at startPeriod (by month) or startDate.
  bool numberByYear = false;
  bool byMonth = true;
  int startPeriod = 1;
  QDate startDate;
  // Through the year, an account with an opening and no line at all still
  // prints (若期初有余额…也打印).
  bool openingWithoutLines = false;
};

// Per page of a ledger as it is written (carry rows in place), the last
// voucher line on it: enough to decide the pages without keeping the rows.
class PageProfile : public BookSink {
 public:
  PageProfile(BookSink* next, int linesPerPage) : next_(next), perPage_(linesPerPage > 0 ? linesPerPage : 1) {}
  void Begin() override;
  bool Row(const BookRow& row) override;
  void Finish(const BookResult& result) override;
  void Add(const BookRow& row);

  struct LastLine {
    bool any = false;
    int period = 0;
    QDate date;
  };
  int Rows() const { return rows_; }
  int PerPage() const { return perPage_; }
  const std::vector<LastLine>& Pages() const { return pages_; }

 private:
  BookSink* next_;
  int perPage_;
  int rows_ = 0;
  std::vector<LastLine> pages_;
};

struct PagePlan {
  bool print = false;
  // The ledger is empty and idle accounts print: the caller adds the
  // opening row and prints it alone.
  bool idle = false;
  int startPage = 1;  // number of the first printed page
  int firstRow = 0;   // rows [firstRow, endRow) are printed
  int endRow = 0;
  int pages = 0;  // pages printed
};

PagePlan PlanPages(const PageRules& rules, const PageProfile& profile);

}  // namespace books::preprinted
