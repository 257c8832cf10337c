// The detail ledgers of a printed book; see DetailPrint.h.
#include "books/DetailPrint.h"

#include <QSet>

#include "books/BookEngine.h"
#include "books/BookSql.h"
#include "books/PageCarry.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"

namespace books {

namespace {

// Fills the last page of each ledger with blank rows, so that the next
// ledger begins on a page of its own.
class PagePadSink : public BookSink {
 public:
  PagePadSink(BookSink& next, int rowsPerPage) : next_(next), rowsPerPage_(rowsPerPage) {}
  void Begin() override { next_.Begin(); }
  bool Row(const BookRow& row) override {
    if (!started_ || row.account != account_) {
      if (started_ && !Pad()) return false;
      ++ledgers_;
    }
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

}  // namespace

std::function<QStringList(const BookRow&)> DetailPrintedCells(const BookStyle& style,
                                                              const QList<PrintedColumn>& columns) {
  return [style, columns](const BookRow& row) {
    QStringList cells;
    cells.reserve(columns.size());
    for (const PrintedColumn& c : columns) cells << DetailCell(row, c.col, style);
    return cells;
  };
}

namespace {

// The stages every printed ledger passes: carry rows, page padding and the
// spool, in that order.
struct PrintChain {
  PrintChain(PrintSpool& spool, const BookStyle& style, const QList<PrintedColumn>& columns, int rowsPerPage,
             const std::function<bool(qint64)>& keepGoing, int every)
      : sink(spool, DetailPrintedCells(style, columns), every),
        pad(sink, rowsPerPage),
        pages(pad, rowsPerPage) {
    sink.keepGoing = keepGoing;
  }
  SpoolSink sink;
  PagePadSink pad;
  PageCarrySink pages;
};

// Printed column widths in twips, wide enough in a 9-point print font for
// the caption (bold, as the header prints it) and the largest figure of the
// column with the cell's millimetre of padding on each side: "12" in the
// month and day, a two-character voucher type with a four-digit number,
// "方向", amounts down to -9,999,999,999.99, quantities and unit prices down
// to -999999.99 and rates up to 99.999999. A figure just wider than its
// column would print cut, and cost the print a clip of its own.
int PrintWidth(int col) {
  using namespace detail;
  switch (col) {
    case kMonth:
    case kDay:
      return 350;
    case kVoucher:
      return 1000;
    case kDigest:
      return 2000;
    case kDir:
      return 420;
    case kDebitFc:
    case kDebitAmt:
    case kCreditFc:
    case kCreditAmt:
    case kBalFc:
    case kBalAmt:
      return 1800;
    case kRate:
    case kBalRate:
      return 1100;
    default:  // quantities and unit prices
      return 1150;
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
  PrintChain chain(spool, style, columns, rowsPerPage, keepGoing, every);
  BookCondition c = range;
  c.grouping = BookGrouping::EachAccount;
  c.leafOnly = true;
  SpooledLedgers out;
  out.run = RunBook(conn, c, chain.pages);
  out.ledgers = chain.pad.Ledgers();
  return out;
}

BatchSelection SelectBatchAccounts(DbConnection& conn, const BatchCondition& cond) {
  BookCondition r = cond.range;
  r.dialect = DialectOf(conn);
  // Leaf accounts with counting lines in the months, and accounts with an
  // opening balance in the first month (amount, foreign or quantity).
  QSet<QString> moved, opened;
  {
    sql::Where w;
    w.Add(QStringLiteral("v.iperiod >= ? AND v.iperiod <= ?"), {r.monthFrom, r.monthTo});
    w.Add(QStringLiteral("(v.iflag IS NULL OR v.iflag = 2)"));
    if (!r.includeUnposted) w.Add(QStringLiteral("v.ibook = 1"));
    sql::AddAccountScope(w, r, QStringLiteral("v.ccode"));
    for (auto rs = conn.OpenRecordset(QStringLiteral("SELECT v.ccode FROM GL_accvouch v WHERE 1 = 1") +
                                          w.text + QStringLiteral(" GROUP BY v.ccode"),
                                      dbOpenForwardOnly, w.params);
         !rs->Eof(); rs->MoveNext())
      moved.insert(rs->Fields(0).toString());
  }
  if (cond.withOpening) {
    sql::Where w;
    w.Add(QStringLiteral("s.iperiod = ?"), {r.monthFrom});
    w.Add(QStringLiteral("(s.mb <> 0 OR s.mb_f <> 0 OR s.nb_s <> 0)"));
    sql::AddAccountScope(w, r, QStringLiteral("s.ccode"));
    for (auto rs = conn.OpenRecordset(QStringLiteral("SELECT s.ccode FROM GL_accsum s WHERE 1 = 1") + w.text,
                                      dbOpenForwardOnly, w.params);
         !rs->Eof(); rs->MoveNext())
      opened.insert(rs->Fields(0).toString());
  }
  sql::Where w;
  sql::AddAccountScope(w, r, QStringLiteral("k.ccode"));
  sql::AddRights(w, r, QStringLiteral("k.ccode"));
  BatchSelection out;
  for (auto rs = conn.OpenRecordset(
           QStringLiteral(
               "SELECT k.ccode, k.ccode_name, k.bend, k.igrade, k.cbook_type, k.bcash, k.bbank FROM code k "
               "WHERE 1 = 1") +
               w.text + QStringLiteral(" ORDER BY k.ccode"),
           dbOpenForwardOnly, w.params);
       !rs->Eof(); rs->MoveNext()) {
    BatchAccount a;
    a.account = {rs->Fields(0).toString(), rs->Fields(1).toString(),
                 rs->Fields(2).isNull() || rs->Fields(2).toInt() != 0};
    const int grade = rs->Fields(3).toInt();
    if (cond.leafOnly ? !a.account.leaf
                      : (grade < cond.gradeFrom || (cond.gradeTo > 0 && grade > cond.gradeTo)))
      continue;
    if (cond.ownFormat) {
      // An account without a format of its own keeps its books in 金额式.
      const QString own = rs->Fields(4).toString().trimmed();
      if (BookFormatOf(own) != *cond.ownFormat) {
        ++out.formatSkipped;
        continue;
      }
    }
    a.cashier = rs->Fields(5).toInt() != 0 || rs->Fields(6).toInt() != 0;
    bool print = cond.always || (cond.withOpening && opened.contains(a.account.code));
    if (!print && a.account.leaf) print = moved.contains(a.account.code);
    if (!print && !a.account.leaf)
      for (const QString& m : std::as_const(moved))
        if (m.startsWith(a.account.code)) {
          print = true;
          break;
        }
    if (print) out.accounts.append(a);
  }
  return out;
}

QString DetailFieldCell(const QStringList& cells, int kind, const preprinted::SignedBalance& sign) {
  using namespace detail;
  static const preprinted::LedgerColumns kColumns{
      kMonth,  kDay,   kVoucher, kDigest,   kDebitAmt, kCreditAmt, kDir,    kBalAmt,   kRate,   kDebitFc,
      kCreditFc, kBalFc, kBalRate, kPrice, kDebitQty, kCreditQty, kBalQty, kBalPrice, kCounter};
  return preprinted::LedgerFieldCell(cells, kind, kColumns, sign);
}

QStringList CheckDetailBatch(DbConnection& conn, BatchCondition& batch, DetailPrintOptions& o) {
  if (o.prePrinted) {
    const int table = preprinted::LayoutOf(preprinted::Book::Detail, o.format);
    const preprinted::Layout layout = preprinted::ReadLayout(conn, preprinted::Book::Detail, table);
    if (!layout.exists) return {QStringLiteral("这种账页格式没有套打纸型")};
    // A paper with no field placed would print empty pages.
    if (layout.fields.isEmpty()) return {QStringLiteral("没有设置明细账套打参数！")};
    o.rowsPerPage = layout.lines;
  }
  if (!batch.leafOnly && !o.oneBook && batch.gradeTo > 0 && batch.gradeFrom > batch.gradeTo)
    return {QStringLiteral("起始级次不能大于终止级次！")};
  if (o.oneBook && o.startPage <= 0) return {QStringLiteral("起始页号必须大于 0 。")};
  BookCondition& r = batch.range;
  // The end takes its sub-accounts in: 100201 to 1002 is a range.
  if (!r.codeFrom.isEmpty() && !r.codeTo.isEmpty() && r.codeFrom > r.codeTo && !r.codeFrom.startsWith(r.codeTo))
    return {QStringLiteral("起始科目不能大于终止科目！")};
  if (o.oneBook) {
    const QString book = o.bookAccount.trimmed();
    const QString none = QStringLiteral("没有可供打印的科目");
    if (book.isEmpty()) return {none};
    if (!r.codeFrom.isEmpty() && !r.codeFrom.startsWith(book))
      return {QStringLiteral("科目") + r.codeFrom + QStringLiteral("必须是科目") +
                  (o.bookAccountText.isEmpty() ? book : o.bookAccountText) + QStringLiteral("的下级科目。"),
              none};
    if (r.codeFrom.isEmpty()) r.codeFrom = book;
    // The book ends with its own sub-accounts.
    if (r.codeTo.isEmpty() || !r.codeTo.startsWith(book)) r.codeTo = book;
    batch.leafOnly = false;
    batch.gradeFrom = 1;
    batch.gradeTo = 0;
    o.printPartialLast = true;
  }
  return {};
}

BookRow IdleOpeningRow(const AccountEntry& account, int firstMonth) {
  BookRow open;
  open.kind = RowKind::Opening;
  open.account = account.code;
  open.accountName = account.name;
  open.period = firstMonth;
  open.label = OpeningText(firstMonth);
  open.dir = QStringLiteral("平");
  return open;
}

PlannedBatch SpoolPlannedBatch(DbConnection& conn, const BookCondition& range, const QList<AccountEntry>& accounts,
                               const std::function<QStringList(const BookRow&)>& cells,
                               const PlannedBatchOptions& options, PrintSpool& spool,
                               const std::function<bool(qint64 rows)>& keepGoing, int every) {
  PlannedBatch out;
  const int perPage = qMax(1, options.rules.linesPerPage);
  for (const AccountEntry& a : accounts) {
    BookCondition c = AccountLedger(range, a, false);
    c.expandCounter = options.expandCounter;
    const int before = spool.Rows();
    SpoolSink sink(spool, cells, every);
    sink.keepGoing = keepGoing;
    preprinted::PageProfile profile(&sink, perPage);
    PageCarrySink pages(profile, perPage);
    out.run = RunBook(conn, c, pages);
    if (!out.run.IsComplete()) return out;
    const preprinted::PagePlan plan = preprinted::PlanPages(options.rules, profile);
    if (!plan.print) continue;
    PlannedLedger ledger;
    ledger.account = a;
    ledger.startPage = plan.startPage;
    ledger.pages = plan.pages;
    if (plan.idle) {
      ledger.firstRow = spool.Rows();
      spool.Append(cells(IdleOpeningRow(a, range.monthFrom)));
    } else {
      ledger.firstRow = before + plan.firstRow;
    }
    const int printed = plan.endRow - plan.firstRow;
    // The last page is filled with blank rows, so that a book on plain
    // paper shows its ruling to the foot of every page.
    if (printed % perPage != 0)
      for (int i = printed % perPage; i < perPage; ++i) spool.Append({});
    ledger.rows = plan.pages * perPage;
    out.ledgers.append(ledger);
    if (options.firstOnly) break;
  }
  return out;
}

SpooledLedgers SpoolBatch(DbConnection& conn, const BookCondition& range, const QList<AccountEntry>& accounts,
                          const BookStyle& style, const QList<PrintedColumn>& columns, int rowsPerPage,
                          bool expandCounter, PrintSpool& spool,
                          const std::function<bool(qint64 rows)>& keepGoing, int every) {
  PlannedBatchOptions o;
  o.rules.linesPerPage = rowsPerPage;
  o.rules.printPartialLast = true;
  o.rules.printIdle = true;
  o.expandCounter = expandCounter;
  const PlannedBatch planned =
      SpoolPlannedBatch(conn, range, accounts, DetailPrintedCells(style, columns), o, spool, keepGoing, every);
  return {planned.run, static_cast<int>(planned.ledgers.size())};
}

}  // namespace books
