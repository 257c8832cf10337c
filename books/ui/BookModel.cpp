// The book model; see BookModel.h.
#include "books/ui/BookModel.h"

#include <QColor>

#include "books/RjzColumns.h"

namespace books {

// Holds a book's rows for a table view and makes each cell's text when the view asks for it. A run
// writes through the Sink: Begin empties the model, Row collects rows and hands them on in
// batches, and Finish hands over the rest and keeps the result. The column set chosen in the
// constructor decides which cell, caption and group functions answer. Cells are read through a
// one-row cache, so whatever removes or replaces rows has to drop the cached index as well.
BookModel::BookModel(ColumnSet columns, BookStyle style, QObject* parent)
    : QAbstractTableModel(parent), columns_(columns), style_(std::move(style)) {}

void BookModel::SetFormat(BookFormat format) {
  format_ = format;
  // Cells take no format; it enters through the captions and groups alone. The Journal set's
  // captions ignore it too, so its header needs no repaint.
  if (columns_ != ColumnSet::Journal) emit headerDataChanged(Qt::Horizontal, 0, ColumnCount() - 1);
}

void BookModel::Clear() {
  beginResetModel();
  rows_.Clear();
  // Without this, row 0 of the next book could be answered from the row 0 kept of the former one.
  cachedRow_ = -1;
  result_ = BookResult();
  endResetModel();
}

// The reference holds until another row is asked for, which overwrites cached_; a caller that
// keeps a row takes the copy Row() gives. Painting ten cells of row 7 rebuilds that row once.
const BookRow& BookModel::CachedRow(int r) const {
  if (r != cachedRow_) {
    cached_ = rows_.At(r);
    cachedRow_ = r;
  }
  return cached_;
}

BookRow BookModel::Row(int r) const { return CachedRow(r); }

std::vector<BookRow> BookModel::Rows() const {
  std::vector<BookRow> out;
  out.reserve(static_cast<size_t>(rows_.Size()));
  // Reads the store directly, so the row cached for the view stays as it is.
  for (int r = 0; r < rows_.Size(); ++r) out.push_back(rows_.At(r));
  return out;
}

void BookModel::Sink::Begin() {
  model_.Clear();
  pending_.reserve(static_cast<size_t>(batch_));
}

void BookModel::Sink::Flush() {
  // An empty batch has to stop here: the last index would come out one below the first, a range
  // beginInsertRows does not accept.
  if (pending_.empty()) return;
  const int first = model_.rows_.Size();
  // The range is inclusive and is announced before the store grows. With 120 rows held and 60
  // pending it is 120 to 179.
  model_.beginInsertRows({}, first, first + static_cast<int>(pending_.size()) - 1);
  for (const BookRow& r : pending_) model_.rows_.Append(r);
  model_.endInsertRows();
  pending_.clear();
}

// False asks the engine to stop. The question is put after a full batch was shown, so the row that
// completed the batch is kept even when the run ends there.
bool BookModel::Sink::Row(const BookRow& row) {
  pending_.push_back(row);
  if (static_cast<int>(pending_.size()) < batch_) return true;
  Flush();
  return !keepGoing || keepGoing();
}

void BookModel::Sink::Finish(const BookResult& result) {
  // The rest goes in before the result is set. With a batch of 60, a book of 130 rows arrives as
  // 60, 60 and, from here, 10.
  Flush();
  model_.result_ = result;
}

// Leaves result_ alone, so a complete book still counts as complete with the added row.
void BookModel::AppendRow(const BookRow& row) {
  const int n = rows_.Size();
  beginInsertRows({}, n, n);
  rows_.Append(row);
  endInsertRows();
}

void BookModel::RemoveLastRow() {
  if (rows_.Empty()) return;
  const int n = rows_.Size() - 1;
  beginRemoveRows({}, n, n);
  rows_.PopBack();
  // The next row appended gets the same index n and would otherwise be answered with the removed
  // row.
  if (cachedRow_ == n) cachedRow_ = -1;
  endRemoveRows();
}

int BookModel::ColumnCount() const {
  switch (columns_) {
    case ColumnSet::Detail:
      return detail::kColumns;
    case ColumnSet::Journal:
      return journal::kColumns;
    case ColumnSet::Rjz:
      return rjz::kColumns;
  }
  return 0;
}

QString BookModel::Cell(int row, int col) const {
  const BookRow& r = CachedRow(row);
  switch (columns_) {
    case ColumnSet::Detail:
      return DetailCell(r, col, style_);
    case ColumnSet::Journal:
      return JournalCell(r, col, style_);
    case ColumnSet::Rjz:
      return rjz::Cell(r, col, style_);
  }
  return {};
}

QString BookModel::Caption(int col) const {
  switch (columns_) {
    case ColumnSet::Detail:
      return DetailCaption(col, format_);
    case ColumnSet::Journal:
      return JournalCaption(col);
    case ColumnSet::Rjz:
      return rjz::Caption(col, format_);
  }
  return {};
}

QString BookModel::Group(int col) const {
  switch (columns_) {
    case ColumnSet::Detail:
      return DetailGroup(col, format_);
    case ColumnSet::Journal:
      return {};
    case ColumnSet::Rjz:
      return rjz::Group(col, format_, year_);
  }
  return {};
}

bool BookModel::IsNumeric(int col) const {
  if (columns_ == ColumnSet::Journal) return col >= journal::kQuantity;
  if (columns_ == ColumnSet::Rjz) return rjz::IsNumeric(col);
  // Two separate ranges: the columns between the credit amount and the balance quantity are not
  // numeric.
  return (col >= detail::kPrice && col <= detail::kCreditAmt) || (col >= detail::kBalQty && col <= detail::kBalAmt);
}

// Narrower than IsNumeric: quantities and prices are left out. The window sizes its figure columns
// by this answer.
bool BookModel::IsFigure(int col) const {
  switch (columns_) {
    case ColumnSet::Journal: return col == journal::kForeign || col == journal::kAmount;
    case ColumnSet::Rjz:
      return col == rjz::kDebitAmt || col == rjz::kCreditAmt || col == rjz::kBalAmt || col == rjz::kDebitFc ||
             col == rjz::kCreditFc || col == rjz::kBalFc;
    case ColumnSet::Detail:
      using namespace detail;
      return col == kDebitAmt || col == kCreditAmt || col == kBalAmt || col == kDebitFc || col == kCreditFc ||
             col == kBalFc;
  }
  return false;
}

int BookModel::rowCount(const QModelIndex& parent) const {
  // A valid parent is a cell, and the cells of a table have no children.
  return parent.isValid() ? 0 : rows_.Size();
}

int BookModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount(); }

QVariant BookModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  switch (role) {
    case Qt::DisplayRole:
      return Cell(index.row(), index.column());
    case Qt::TextAlignmentRole:
      if (IsNumeric(index.column())) return QVariant(Qt::AlignRight | Qt::AlignVCenter);
      if ((columns_ == ColumnSet::Detail && index.column() == detail::kDir) ||
          (columns_ == ColumnSet::Journal && index.column() == journal::kDir) ||
          (columns_ == ColumnSet::Rjz && index.column() == rjz::kDir))
        return QVariant(Qt::AlignCenter);
      return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole:
      // Unposted lines stand out in light green.
      if (rows_.Kind(index.row()) == RowKind::Line && !rows_.Posted(index.row())) return QColor(192, 255, 192);
      return {};
    case kRowRole:
      return index.row();
    default:
      return {};
  }
}

QVariant BookModel::headerData(int section, Qt::Orientation o, int role) const {
  if (o != Qt::Horizontal || role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, o, role);
  const QString group = Group(section);
  // A grouped column gets a header of two lines, the group above its caption.
  return group.isEmpty() ? Caption(section) : group + QLatin1Char('\n') + Caption(section);
}

}  // namespace books
