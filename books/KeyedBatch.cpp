// The batch print of three-column keyed detail ledgers; see KeyedBatch.h.
#include "books/KeyedBatch.h"

#include "books/PageCarry.h"
#include "outside/DbConnection.h"
#include "outside/Log.h"

namespace books {

namespace {

// Runs a batch account by account and key by key: the rows of a pair pass through a page carry
// sink into a collector, the page plan is worked out from the collected rows, and a ledger with
// pages to print goes to the print hook. The format and qualifying tests come first, so a pair
// they leave out is never run. The keepGoing hook is asked per account, per pair and after every
// 256 collected rows; a refusal ends the batch as Stopped with the count so far.
class Collect : public BookSink {
 public:
  explicit Collect(std::function<bool()> keepGoing) : keepGoing_(std::move(keepGoing)) {}
  bool Row(const BookRow& row) override {
    rows.push_back(row);
    return !keepGoing_ || (rows.size() % 256) != 0 || keepGoing_();
  }
  std::vector<BookRow> rows;

 private:
  std::function<bool()> keepGoing_;
};

}  // namespace

// Rows are cut into pages of oneLines, carry rows included. With 20 lines, 50 rows and the first
// row of the wanted months at index 27, a by-year plan starts at row 20 as page 2; without the
// last page it ends at row 40.
PagePlan PlanLedgerPages(const std::vector<int>& rowPeriods, int oneLines, const BatchPages& pages) {
  PagePlan plan;
  const int rows = static_cast<int>(rowPeriods.size());
  plan.endRow = rows;
  // Without a page size there is nothing to cut, so the plan takes in all rows from page 1.
  if (oneLines <= 0) return plan;
  if (pages.pagesByYear) {
    int first = -1;
    for (int j = 0; j < rows && first < 0; ++j)
      if (rowPeriods[static_cast<size_t>(j)] >= pages.m1 && rowPeriods[static_cast<size_t>(j)] <= pages.m2)
        first = j;
    if (first < 0) {
      plan.print = false;
      return plan;
    }
    plan.firstRow = first / oneLines * oneLines;
    plan.startPage = plan.firstRow / oneLines + 1;
  }
  if (!pages.lastPage && rows % oneLines != 0) plan.endRow = rows / oneLines * oneLines;
  // Leaving out the incomplete page can leave nothing: 15 rows at 20 lines give endRow 0.
  if (plan.endRow <= plan.firstRow) plan.print = false;
  return plan;
}

std::vector<int> RowPeriods(const std::vector<BookRow>& rows) {
  std::vector<int> periods;
  periods.reserve(rows.size());
  for (const BookRow& row : rows)
    periods.push_back(row.kind == RowKind::Line || row.kind == RowKind::MonthTotal ||
                              row.kind == RowKind::YearTotal
                          ? row.period
                          : 0);
  return periods;
}

BookRow EmptyLedgerRow(const QString& account, const QStringList& key, int first) {
  BookRow empty;
  empty.kind = RowKind::Opening;
  empty.account = account;
  empty.key = key;
  empty.label = QStringLiteral("期初余额");
  empty.dir = QStringLiteral("平");
  empty.period = first;
  return empty;
}

BatchOutcome RunKeyedBatch(const QStringList& accounts, const BatchPages& pages, const KeyedBatchHooks& hooks,
                           const QString& nothing) {
  BatchOutcome out;
  bool skipped = false;
  const int first = pages.pagesByYear ? qMax(1, pages.firstMonth) : pages.m1;
  auto going = [&hooks](const QString& k, const QStringList& key) {
    return !hooks.keepGoing || hooks.keepGoing(k, key);
  };
  try {
    for (const QString& account : accounts) {
      if (!going(account, {})) return {BatchEnd::Stopped, {}, out.ledgers};
      QString style = pages.style;
      if (pages.ownFormat || pages.sameFormatOnly) {
        // Without a formatOf hook an account counts as having the run's format, so sameFormatOnly
        // leaves none out.
        const QString own = hooks.formatOf ? hooks.formatOf(account) : pages.style;
        if (pages.ownFormat) {
          style = own.isEmpty() ? pages.style : own;
        } else if (!own.isEmpty() && own != pages.style) {
          skipped = true;
          continue;
        }
      }
      const int oneLines = hooks.linesOf ? hooks.linesOf(style) : 0;
      for (const QStringList& key : hooks.keysOf(account)) {
        if (!going(account, key)) return {BatchEnd::Stopped, {}, out.ledgers};
        if (hooks.qualifies && !hooks.qualifies(account, key)) continue;
        Collect rows([&] { return going(account, key); });
        PageCarrySink carry(rows, oneLines);
        const BookResult r = hooks.run(account, key, first, carry);
        if (r.status == RunStatus::Stopped) return {BatchEnd::Stopped, {}, out.ledgers};
        if (r.status == RunStatus::Failed) return {BatchEnd::Failed, r.message, out.ledgers};
        KeyedLedger ledger{account, key, style, std::move(rows.rows), {}};
        // This row joins after the run through the carry sink, so it gets no carry rows, but it
        // still has to pass the page plan below.
        if (ledger.rows.empty() && hooks.emptyLedger)
          if (const std::optional<BookRow> empty = hooks.emptyLedger(account, key, first))
            ledger.rows.push_back(*empty);
        ledger.plan = PlanLedgerPages(RowPeriods(ledger.rows), oneLines, pages);
        if (!ledger.plan.print || ledger.rows.empty()) continue;
        // Counted before the print, so a ledger whose print returns false is in the total.
        ++out.ledgers;
        if (hooks.print && !hooks.print(ledger)) return {BatchEnd::Stopped, {}, out.ledgers};
      }
    }
  } catch (const DbError& e) {
    Log::Failure(glBooks, e);
    return {BatchEnd::Failed, e.Text(), out.ledgers};
  }
  // Skipped accounts decide the outcome only when no ledger went out; a single printed one makes
  // the run Printed.
  if (out.ledgers > 0)
    out.end = BatchEnd::Printed;
  else if (skipped)
    out = {BatchEnd::FormatSkipped, QStringLiteral("科目的账页格式与设置的账页格式不符！"), 0};
  else
    out = {BatchEnd::NothingPrinted, nothing, 0};
  return out;
}

}  // namespace books
