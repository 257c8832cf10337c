// The archive window's records; see ArchiveRowsModel.h.
#include "shell/ui/ArchiveRowsModel.h"

#include <algorithm>

namespace {
// A part: a few screens of rows, read by the code's index in one statement.
constexpr int kPart = 256;
}  // namespace

ArchiveRowsModel::ArchiveRowsModel(const QStringList& heads, bool withParent,
                                   const QList<ArchiveEditor::Field>& fields, QObject* parent)
    : QAbstractTableModel(parent), heads_(heads), withParent_(withParent), fields_(fields) {
  flagColumn_.assign(size_t(heads.size()), false);
  const int start = withParent ? 3 : 2;
  for (int f = 0; f < fields.size() && start + f < heads.size(); ++f)
    flagColumn_[size_t(start + f)] = fields[f].type == ArchiveEditor::FieldType::Flag;
}

QStringList ArchiveRowsModel::cellsOf(const ArchiveEditor::Row& r) const {
  QStringList cells = {r.code, r.name};
  if (withParent_) cells << r.parent;
  for (const ArchiveEditor::Field& f : fields_) cells << r.values.value(f.key);
  return cells;
}

void ArchiveRowsModel::SetAll(const QList<ArchiveEditor::Row>& rows) {
  beginResetModel();
  read_ = nullptr;
  more_ = false;
  byCode_ = false;
  rows_.clear();
  rows_.reserve(size_t(rows.size()));
  for (const ArchiveEditor::Row& r : rows) rows_.push_back(cellsOf(r));
  endResetModel();
}

void ArchiveRowsModel::SetReader(Read read) {
  read_ = std::move(read);
  OpenAt(QString());
}

void ArchiveRowsModel::OpenAt(const QString& code) {
  QList<ArchiveEditor::Row> run = code.isEmpty() ? QList<ArchiveEditor::Row>() : read_(code, kPart / 2, true);
  const bool fewer = run.size() >= kPart / 2;
  const QList<ArchiveEditor::Row> from = read_(run.isEmpty() ? QString() : run.back().code, kPart, false);
  run += from;
  beginResetModel();
  byCode_ = true;
  fewer_ = fewer;
  more_ = from.size() >= kPart;
  rows_.clear();
  rows_.reserve(size_t(run.size()));
  for (const ArchiveEditor::Row& r : run) rows_.push_back(cellsOf(r));
  endResetModel();
}

int ArchiveRowsModel::FetchBefore() {
  if (!fewer_ || !read_ || rows_.empty()) return 0;
  const QList<ArchiveEditor::Row> part = read_(rows_.front().first(), kPart, true);
  fewer_ = part.size() >= kPart;
  if (part.isEmpty()) return 0;
  beginInsertRows({}, 0, int(part.size()) - 1);
  std::vector<QStringList> front;
  front.reserve(size_t(part.size()));
  for (const ArchiveEditor::Row& r : part) front.push_back(cellsOf(r));
  rows_.insert(rows_.begin(), std::make_move_iterator(front.begin()), std::make_move_iterator(front.end()));
  endInsertRows();
  return int(part.size());
}

bool ArchiveRowsModel::canFetchMore(const QModelIndex& parent) const { return !parent.isValid() && more_; }

void ArchiveRowsModel::fetchMore(const QModelIndex& parent) {
  if (parent.isValid() || !more_ || !read_) return;
  const QList<ArchiveEditor::Row> next =
      read_(rows_.empty() ? QString() : rows_.back().first(), kPart, false);
  more_ = next.size() >= kPart;
  if (next.isEmpty()) return;
  beginInsertRows({}, int(rows_.size()), int(rows_.size() + size_t(next.size()) - 1));
  for (const ArchiveEditor::Row& r : next) rows_.push_back(cellsOf(r));
  endInsertRows();
}

int ArchiveRowsModel::lowerBound(const QString& code) const {
  const auto at = std::partition_point(rows_.begin(), rows_.end(), [&](const QStringList& row) {
    return QString::compare(row.first(), code) < 0;
  });
  return int(at - rows_.begin());
}

int ArchiveRowsModel::RowOf(const QString& code) const {
  if (byCode_) {
    const int at = lowerBound(code);
    return size_t(at) < rows_.size() && rows_[size_t(at)].first() == code ? at : -1;
  }
  for (size_t r = 0; r < rows_.size(); ++r)
    if (rows_[r].first() == code) return int(r);
  return -1;
}

QString ArchiveRowsModel::Code(int row) const { return Value(row, 0); }

QString ArchiveRowsModel::Value(int row, int col) const {
  return row >= 0 && size_t(row) < rows_.size() ? rows_[size_t(row)].value(col) : QString();
}

void ArchiveRowsModel::Refresh(const QList<ArchiveEditor::Row>& rows, const QString& gone) {
  if (!gone.isEmpty()) {
    if (const int at = RowOf(gone); at >= 0) {
      beginRemoveRows({}, at, at);
      rows_.erase(rows_.begin() + at);
      endRemoveRows();
    }
  }
  for (const ArchiveEditor::Row& r : rows) {
    if (const int at = RowOf(r.code); at >= 0) {
      rows_[size_t(at)] = cellsOf(r);
      emit dataChanged(index(at, 0), index(at, columnCount() - 1));
      continue;
    }
    const int at = byCode_ ? lowerBound(r.code) : int(rows_.size());
    // Beyond the rows held, the record comes with the part that holds it.
    if (byCode_ && ((more_ && size_t(at) == rows_.size()) || (fewer_ && at == 0))) continue;
    beginInsertRows({}, at, at);
    rows_.insert(rows_.begin() + at, cellsOf(r));
    endInsertRows();
  }
}

int ArchiveRowsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(rows_.size());
}

int ArchiveRowsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(heads_.size());
}

QVariant ArchiveRowsModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
  const QString value = Value(index.row(), index.column());
  switch (role) {
    case Qt::DisplayRole:
      if (flagColumn_[size_t(index.column())])
        return value == QLatin1String("1") ? QStringLiteral("√") : QString();
      return value;
    case kValueRole:
      return value;
    default:
      return {};
  }
}

QVariant ArchiveRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < heads_.size())
    return heads_[section];
  return QAbstractTableModel::headerData(section, orientation, role);
}
