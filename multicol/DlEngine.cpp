// The multi-column ledger object and its rows; the run itself is in
// DlSpread.cpp.
#include "multicol/DlEngine.h"

#include "bookframe/YujMod.h"
#include "books/BookEngine.h"
#include "outside/CodeRules.h"
#include "outside/DbConnection.h"

namespace basDLZ {

// ---- rows -------------------------------------------------------------------

void DlRows::Clear() {
  // The single 0 left in firstCell_ is the start of the first row. There is one offset more than
  // there are rows, so that each row's end is the next one's start.
  rows_.Clear();
  cells_.clear();
  firstCell_.assign(1, 0);
  appended_ = 0;
}

void DlRows::Append(const books::BookRow& row, const std::vector<DlCell>& cells) {
  // Counted in both modes. With a stream set, the row is passed on and not kept, so At and Cells
  // cannot reach it later.
  ++appended_;
  if (stream_) {
    stream_(row, cells);
    return;
  }
  if (firstCell_.empty()) firstCell_.push_back(0);
  rows_.Append(row);
  cells_.insert(cells_.end(), cells.begin(), cells.end());
  // Rows of 2, 0 and 3 cells give the offsets 0, 2, 2, 5; a row without cells still needs its
  // entry.
  firstCell_.push_back(static_cast<std::uint32_t>(cells_.size()));
}

// Copies the cells between two neighbouring offsets. The row number is not checked, so it must be
// that of a kept row.
std::vector<DlCell> DlRows::Cells(int r) const {
  const auto from = cells_.begin() + firstCell_[static_cast<size_t>(r)];
  const auto to = cells_.begin() + firstCell_[static_cast<size_t>(r) + 1];
  return {from, to};
}

QString DlRows::RowYear(int r) const {
  if (Kind(r) != books::RowKind::Line) return {};
  return QString::number(At(r).date.year());
}

qint64 DlRows::Bytes() const {
  // Counts capacity rather than size, which is the memory really held.
  return rows_.Bytes() + static_cast<qint64>(cells_.capacity() * sizeof(DlCell)) +
         static_cast<qint64>(firstCell_.capacity() * sizeof(std::uint32_t));
}

// ---- the ledger -----------------------------------------------------------------

DlLedger::DlLedger(DbConnection& conn, CodeScheme scheme) : conn_(conn), scheme_(std::move(scheme)) {
  // The connection is held by reference and must outlive the ledger.
  rows_.Clear();
}

namespace {

// The codes a ledger's chart is read under: the analysed account and the
// columns' accounts, a code under another one of them left out (it adds no
// account), by code.
QStringList OuterCodes(QStringList codes) {
  // Drops the empty code of a placeholder column, which names no account. After the sort, a code
  // under another follows it, so one comparison with the last kept is enough.
  codes.removeAll(QString());
  codes.sort();
  QStringList out;
  for (const QString& code : std::as_const(codes))
    if (out.isEmpty() || !CodeRules::IsCodeOrSub(code, out.constLast())) out << code;
  return out;
}

}  // namespace

const DlChart& DlLedger::ChartUnder(const QStringList& codes) {
  const QStringList scope = OuterCodes(codes);
  // The scope is normalised before it is compared, so the same codes in another order, or with a
  // sub-account added, cause no new read. An empty scope makes Load read the whole chart.
  if (!chart_ || chartScope_ != scope) {
    chart_ = DlChart::Load(conn_, scheme_, scope);
    // Noted only after the load, so when Load throws, the earlier chart and its scope still match.
    chartScope_ = scope;
  }
  return *chart_;
}

const DlChart& DlLedger::Chart() {
  QStringList codes{columns_.KmCode()};
  for (const DlColumn& c : columns_.Cols()) codes << c.Code;
  return ChartUnder(codes);
}

bool DlLedger::InitDlCols(DlMode mode, const QString& acctCode, bool singleSide, const QString& ledgerName) {
  // The old layout and rows go first, because their column numbers belong to the list about to be
  // replaced.
  layout_ = DlLayout{};
  rows_.Clear();
  // A general ledger's columns come from its definition alone; the others
  // are sub-accounts of the analysed account, read under it.
  const DlChart none;
  const DlChart& chart = mode == DlMode::General ? none : ChartUnder({acctCode});
  const bool ok = columns_.InitDlCols(conn_, chart, mode, acctCode, singleSide, ledgerName);
  // Reads the chart for the columns just found. A general definition may name accounts outside the
  // analysed one; in the other modes the columns lie under it, so the scope is the same and
  // nothing is read again.
  Chart();
  return ok;
}

const DlLayout& DlLedger::InitDlGrid(const DlWidths& widths, const std::optional<QList<qint16>>& saved,
                                     int loginYear) {
  const DlChart& chart = Chart();
  // The qualifier is needed: inside the class the plain name would find this method and not the
  // layout function.
  layout_ = basDLZ::InitDlGrid(columns_.Cols(), columns_.Mode(), widths, saved, loginYear,
                               [&chart](const QString& code) { return chart.Name(code); });
  return layout_;
}

bool DlLedger::InitDlTdGrid(const DlWidths& widths, int loginYear) {
  const DlChart& chart = Chart();
  const auto name = [&chart](const QString& code) { return chart.Name(code); };
  // Only the general mode tries this layout. When it gives none, the ordinary layout is built
  // without saved widths and false is returned, so layout_ is replaced either way.
  if (columns_.Mode() == DlMode::General) {
    if (std::optional<DlLayout> td = basDLZ::InitDlTdGrid(columns_.Cols(), widths, loginYear, name)) {
      layout_ = std::move(*td);
      return true;
    }
  }
  layout_ = basDLZ::InitDlGrid(columns_.Cols(), columns_.Mode(), widths, std::nullopt, loginYear, name);
  return false;
}

// ---- texts --------------------------------------------------------------------------

QString DlVoucherText(const QString& csign, int number) {
  // Sign 记 and number 7 give 记-0007; a number of 0 or less leaves the sign alone. Longer numbers
  // are not cut: 12345 keeps its five digits.
  const QString no = number > 0 ? QStringLiteral("%1").arg(number, 4, 10, QLatin1Char('0')) : QString();
  if (csign.isEmpty()) return no;
  return number > 0 ? csign + QLatin1Char('-') + no : csign;
}

namespace {

// `value` in `decimals` places with thousands separators.
QString Grouped(double value, int decimals) {
  QString t = YujMod::DecimalText(value, decimals);
  const bool negative = t.startsWith(QLatin1Char('-'));
  // The sign is taken off before grouping, or -123456 would become -,123,456.
  if (negative) t.remove(0, 1);
  int point = t.indexOf(QLatin1Char('.'));
  if (point < 0) point = t.size();
  // Works from the right, so that an inserted comma does not shift the places still to come:
  // 1234567.50 gets commas at 4 and 1 and becomes 1,234,567.50.
  for (int i = point - 3; i > 0; i -= 3) t.insert(i, QLatin1Char(','));
  return negative ? QLatin1Char('-') + t : t;
}

QString CellOf(const DlCell& c) {
  switch (c.type) {
    case DlCell::Type::Money:
      if (c.blank == DlCell::Blank::Zero && c.amount.IsZero()) return {};
      if (c.blank == DlCell::Blank::Negligible && c.amount.IsNegligible()) return {};
      return c.amount.Format(2, true);
    case DlCell::Type::Quantity:
    case DlCell::Type::Price:
    case DlCell::Type::Rate: {
      const QString text = Grouped(c.number, c.decimals);
      if (c.blank != DlCell::Blank::Never && YujMod::DecimalText(c.number, c.decimals).toDouble() == 0)
        return {};
      return text;
    }
  }
  return {};
}

}  // namespace

QStringList DlLedger::RowTexts(int r) const { return RowTexts(rows_.At(r), rows_.Cells(r)); }

// Takes the row and its cells directly, so it also serves rows that were streamed and never
// stored.
QStringList DlLedger::RowTexts(const books::BookRow& row, const std::vector<DlCell>& cells) const {
  QStringList out;
  const int count = layout_.ColumnCount();
  for (int i = 0; i < count; ++i) out << QString();
  // The code below writes to columns 0 to 3 unchecked; before a layout exists the row is returned
  // as it is.
  if (count < 4) return out;
  const bool person = columns_.Mode() == DlMode::Person;
  switch (row.kind) {
    case books::RowKind::Line: {
      if (person) {
        out[1] = row.date.toString(QStringLiteral("yyyy.MM.dd"));
      } else {
        out[0] = row.date.toString(QStringLiteral("MM"));
        out[1] = row.date.toString(QStringLiteral("dd"));
      }
      out[2] = DlVoucherText(row.csign, row.inoId);
      out[3] = (row.posted ? QString() : QStringLiteral("*")) + row.digest;
      break;
    }
    case books::RowKind::MonthTotal:
    case books::RowKind::YearTotal: {
      const QString month = QStringLiteral("%1").arg(row.period, 2, 10, QLatin1Char('0'));
      if (person) {
        const QStringList& texts = query_.monthTexts;
        // The month texts count from 0, so period 3 takes entry 2; a period without a text shows
        // its two digits.
        out[1] = row.period >= 1 && row.period <= texts.size() ? texts.at(row.period - 1) : month;
      } else {
        out[0] = month;
      }
      out[3] = row.label;
      break;
    }
    default:
      out[3] = row.label;
      break;
  }
  // A dirCol of 0 means the layout has no direction column.
  if (layout_.dirCol > 0) out[layout_.dirCol] = row.dir;
  // The cells come last and replace any text already in their column; a cell whose column lies
  // outside the layout is left out.
  for (const DlCell& c : cells)
    if (c.col >= 0 && c.col < count) out[c.col] = CellOf(c);
  return out;
}

QString DlLedger::CellText(int r, int col) const {
  // Formats the whole row to answer one cell, so a caller that needs several cells of a row does
  // better with RowTexts.
  const QStringList texts = RowTexts(r);
  return col >= 0 && col < texts.size() ? texts.at(col) : QString();
}

}  // namespace basDLZ
