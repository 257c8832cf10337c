// The rows of a reference as read, one list of cell texts a row, under the
// reference's column titles. The view asks for the rows it shows; nothing is
// made per cell, so a list of forty thousand customers costs its texts.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <vector>

class RefListModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  using QAbstractTableModel::QAbstractTableModel;

  void SetColumns(const QStringList& titles);
  void SetRows(std::vector<QStringList> rows);
  const std::vector<QStringList>& Rows() const { return rows_; }
  // The cell's text; empty outside the rows or past a row's cells.
  QString Text(int row, int col) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  QStringList titles_;
  std::vector<QStringList> rows_;
};
