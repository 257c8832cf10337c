// The reference's rows; see RefListModel.h.
#include "outside/ui/RefListModel.h"

void RefListModel::SetColumns(const QStringList& titles) {
  beginResetModel();
  titles_ = titles;
  endResetModel();
}

void RefListModel::SetRows(std::vector<QStringList> rows) {
  beginResetModel();
  rows_ = std::move(rows);
  endResetModel();
}

QString RefListModel::Text(int row, int col) const {
  return row >= 0 && size_t(row) < rows_.size() ? rows_[size_t(row)].value(col) : QString();
}

int RefListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(rows_.size());
}

int RefListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(titles_.size());
}

QVariant RefListModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid) || role != Qt::DisplayRole) return {};
  return Text(index.row(), index.column());
}

QVariant RefListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= titles_.size())
    return QAbstractTableModel::headerData(section, orientation, role);
  return titles_[section];
}
