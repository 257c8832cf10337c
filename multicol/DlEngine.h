// The multi-column ledger (多栏账) as one object: its column list, its grid
// layout and the rows of its last run. A run is a run of the shared book
// engine over the accounts under the columns (merged over the analysed
// account, or keyed by department, project or person), whose lines a
// spreading stage places into the columns and gathers into rows with the
// running balance, month totals and cumulative rows. The rows are kept
// compact (the books' row store, the analysis cells as numbers beside it)
// and become grid texts when asked.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "books/BookRowStore.h"
#include "books/BookSink.h"
#include "books/DigestTails.h"
#include "multicol/DlColumns.h"
#include "multicol/DlLayout.h"
#include "outside/Money.h"

class DbConnection;
class EngineReporter;

namespace basDLZ {

// The arguments of one run.
struct DlQuery {
  bool includeUnposted = false;
  // Periods 1..12; startMonth 0 (person ledger only) reads the opening
  // detail lines of period 0 in place of the openings.
  int startMonth = 1;
  int endMonth = 12;
  // Department (Dept, Person; Project when given), person (Person), project
  // class and item (Project). An empty key item of the mode gives one
  // ledger per value found, in key order.
  QString deptCode, personCode, itemClass, itemCode;
  // The customer (Customer) or supplier (Supplier); empty: each its own ledger.
  QString partnerCode;
  // Composes summaries with the auxiliary items (the department, project and
  // person windows' composer); none: the summary with its settlement, bill
  // and free-item tails.
  std::shared_ptr<const books::DigestTails> digest;
  int quanDecimals = 2;
  int priceDecimals = 2;
  // The twelve period texts (entry n - 1 = month n) the person ledger's
  // total rows show; empty: the two-digit month.
  QStringList monthTexts;
};

// One analysis figure of a row, in grid column `col`.
struct DlCell {
  enum class Type : std::uint8_t { Money, Quantity, Price, Rate };
  // When the figure shows empty: never (a balance of 0.00), when exactly 0,
  // or when below 0.01 (total rows).
  enum class Blank : std::uint8_t { Never, Zero, Negligible };
  int col = 0;
  Type type = Type::Money;
  Blank blank = Blank::Zero;
  std::uint8_t decimals = 2;
  Money amount;       // Money
  double number = 0;  // Quantity, Price, Rate
};

// The rows of a run: what a row is (kind, voucher keys, summary, totals,
// balance) in the books' row store, its analysis figures beside it. A line
// row keeps no field of one line alone (its account, items, makers): it may
// stand for several lines.
class DlRows {
 public:
  // A row handed over as the run makes it.
  using Each = std::function<void(const books::BookRow& row, const std::vector<DlCell>& cells)>;

  void Clear();
  // Keeps the row, or hands it to the stream when one is set.
  void Append(const books::BookRow& row, const std::vector<DlCell>& cells);
  // Rows appended from now on go to `each` instead of being kept (an empty
  // function keeps them again).
  void SetStream(Each each) { stream_ = std::move(each); }
  // Rows appended since Clear, kept or handed over.
  int Appended() const { return appended_; }
  int Size() const { return rows_.Size(); }
  books::BookRow At(int r) const { return rows_.At(r); }
  books::RowKind Kind(int r) const { return rows_.Kind(r); }
  std::vector<DlCell> Cells(int r) const;
  // The voucher row's year ("2025"), "" for every other row.
  QString RowYear(int r) const;
  qint64 Bytes() const;

 private:
  books::BookRowStore rows_;
  std::vector<DlCell> cells_;
  std::vector<std::uint32_t> firstCell_{0};  // per row, into cells_; one more at the end
  Each stream_;
  int appended_ = 0;
};

class DlLedger {
 public:
  // `scheme`: the account coding scheme (see DlChart::Load).
  explicit DlLedger(DbConnection& conn, CodeScheme scheme = {});

  // ---- columns (see DlColumnSet) ----
  // Reads the chart the ledger reaches: the accounts at and under the
  // analysed account and the columns' accounts, and those above them
  // (DlChart::Load), never the rest of the chart.
  bool InitDlCols(DlMode mode, const QString& acctCode, bool singleSide = true,
                  const QString& ledgerName = {});
  DlColumnSet& Columns() { return columns_; }
  const DlColumnSet& Columns() const { return columns_; }
  // The chart under the analysed account and the columns (the whole chart
  // before InitDlCols), read again when they change.
  const DlChart& Chart();

  // ---- layout ----
  const DlLayout& InitDlGrid(const DlWidths& widths, const std::optional<QList<qint16>>& saved,
                             int loginYear);
  // The print layout on the pre-printed forms (basDLZ::InitDlTdGrid) of a
  // general ledger; false, with the ordinary layout at default widths, when
  // the ledger does not fit the forms or is of another mode.
  bool InitDlTdGrid(const DlWidths& widths, int loginYear);
  const DlLayout& Layout() const { return layout_; }

  // ---- the run ----
  // Computes the rows of the columns and layout above into Rows() (cleared
  // first). A failure of the database or a stop asked through `reporter`
  // ends the run with the rows made so far and an incomplete result whose
  // message says why. A column list without accounts makes no rows.
  // With `each` the rows are handed to it as they are made and none is
  // kept (Rows() stays empty; the result counts them): a print spools a
  // ledger of any length without holding it.
  books::BookResult LoadDlData(const DlQuery& query, EngineReporter& reporter, DlRows::Each each = {});
  const DlRows& Rows() const { return rows_; }
  const DlQuery& LastQuery() const { return query_; }

  // The grid texts of row `r` (Layout().ColumnCount() cells), and of a row
  // as the run handed it over.
  QStringList RowTexts(int r) const;
  QStringList RowTexts(const books::BookRow& row, const std::vector<DlCell>& cells) const;
  QString CellText(int r, int col) const;

 private:
  DbConnection& conn_;
  CodeScheme scheme_;
  // The chart of the accounts at or under `codes` and above them, read once
  // for as long as they stay the same.
  const DlChart& ChartUnder(const QStringList& codes);

  std::optional<DlChart> chart_;
  QStringList chartScope_;  // the codes chart_ was read under
  DlColumnSet columns_;
  DlLayout layout_;
  DlRows rows_;
  DlQuery query_;
};

// The voucher number text: "记-0012"; "0007" without a type; the type
// alone without a number (0).
QString DlVoucherText(const QString& csign, int number);

}  // namespace basDLZ
