// The book model; see BookModel.h.
#include "books/ui/BookModel.h"

#include <QColor>

#include "books/RjzColumns.h"

namespace books {

BookModel::BookModel(ColumnSet columns, BookStyle style, QObject* parent)
    : QAbstractTableModel(parent), columns_(columns), style_(std::move(style)) {}

void BookModel::SetFormat(BookFormat format) {
  format_ = format;
  if (columns_ != ColumnSet::Journal) emit headerDataChanged(Qt::Horizontal, 0, ColumnCount() - 1);
}

void BookModel::Clear() {
  beginResetModel();
  rows_.clear();
  rows_.shrink_to_fit();
  result_ = BookResult();
  endResetModel();
}

void BookModel::Sink::Begin() {
  model_.Clear();
  pending_.reserve(static_cast<size_t>(batch_));
}

void BookModel::Sink::Flush() {
  if (pending_.empty()) return;
  const int first = static_cast<int>(model_.rows_.size());
  model_.beginInsertRows({}, first, first + static_cast<int>(pending_.size()) - 1);
  for (BookRow& r : pending_) model_.rows_.push_back(std::move(r));
  model_.endInsertRows();
  pending_.clear();
}

bool BookModel::Sink::Row(const BookRow& row) {
  pending_.push_back(row);
  if (static_cast<int>(pending_.size()) < batch_) return true;
  Flush();
  return !keepGoing || keepGoing();
}

void BookModel::Sink::Finish(const BookResult& result) {
  Flush();
  model_.result_ = result;
}

void BookModel::AppendRow(const BookRow& row) {
  const int n = static_cast<int>(rows_.size());
  beginInsertRows({}, n, n);
  rows_.push_back(row);
  endInsertRows();
}

void BookModel::RemoveLastRow() {
  if (rows_.empty()) return;
  const int n = static_cast<int>(rows_.size()) - 1;
  beginRemoveRows({}, n, n);
  rows_.pop_back();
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
  const BookRow& r = Row(row);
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
  return (col >= detail::kPrice && col <= detail::kCreditAmt) || (col >= detail::kBalQty && col <= detail::kBalAmt);
}

int BookModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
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
      if (Row(index.row()).kind == RowKind::Line && !Row(index.row()).posted) return QColor(192, 255, 192);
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
  return group.isEmpty() ? Caption(section) : group + QLatin1Char('\n') + Caption(section);
}

}  // namespace books
