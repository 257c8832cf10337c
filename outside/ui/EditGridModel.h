// The rows of the editable grid, held compactly: a statement of hundreds of
// thousands of lines must fit in memory, so a row is one block of its cells'
// UTF-8 texts, its number and an index into the distinct colour patterns of
// the grid (most rows share a handful), not an object per cell.
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QList>
#include <QStringList>
#include <memory>
#include <vector>

class EditGridModel : public QAbstractTableModel {
 public:
  explicit EditGridModel(QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  void SetHeaders(const QStringList& captions);
  void SetAlignment(int col, Qt::Alignment alignment);

  // Inserts a row at `at` (0..rows) with the texts (missing ones empty).
  void InsertRow(int at, const QStringList& cells);
  void RemoveRow(int row);
  void MoveRow(int row, int to);
  void Clear();
  // Between them rows change without telling the views; EndLoad tells them
  // once (a reset).
  void BeginLoad();
  void EndLoad();
  bool Loading() const { return loading_; }

  QString Text(int row, int col) const;
  void SetText(int row, int col, const QString& text);
  QStringList RowTexts(int row) const;
  qint64 RowData(int row) const { return rows_[size_t(row)].data; }
  void SetRowData(int row, qint64 value) { rows_[size_t(row)].data = value; }
  // The cell's back colour as QColor::rgb(), 0 when it has none.
  QRgb CellRgb(int row, int col) const;
  void SetCellRgb(int row, int col, QRgb rgb);

  // Puts the rows in the order of `order` (old row numbers by new position).
  void Reorder(const std::vector<int>& order);

 private:
  struct Row {
    // Per cell a length (varint) and its UTF-8 bytes; null: every cell empty.
    std::unique_ptr<quint8[]> cells;
    qint64 data = 0;
    quint32 colors = 0;  // index into patterns_; 0 is no colour at all
  };
  static std::unique_ptr<quint8[]> Pack(const QList<QByteArray>& cells);
  QList<QByteArray> unpackBytes(const Row& row) const;
  quint32 internPattern(const QList<QRgb>& pattern);
  void changed(int row, int col);

  std::vector<Row> rows_;
  QStringList headers_;
  QList<Qt::Alignment> alignments_;
  std::vector<QList<QRgb>> patterns_;
  QHash<QList<QRgb>, quint32> patternIndex_;
  bool loading_ = false;
};
