// A book's rows in a window: the rows the engine streamed, kept compact (see
// BookRowStore), their cells made by the column set when the view asks. The
// sink side appends in batches so that a long book shows early and the view
// stays responsive; a run that did not finish is kept marked incomplete.
#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "books/BookColumns.h"
#include "books/BookRowStore.h"
#include "books/BookSink.h"

namespace books {

// Detail: the detail ledger; Journal: the chronological ledger; Rjz: the
// cash, bank and general journals.
enum class ColumnSet { Detail, Journal, Rjz };

class BookModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  // Raw row of a cell, for drills and filters.
  static constexpr int kRowRole = Qt::UserRole + 1;

  BookModel(ColumnSet columns, BookStyle style, QObject* parent = nullptr);

  void SetFormat(BookFormat format);
  BookFormat Format() const { return format_; }
  ColumnSet Columns() const { return columns_; }
  const BookStyle& Style() const { return style_; }
  void SetStyle(BookStyle style) { style_ = std::move(style); }
  // The year over the journal's month and day columns.
  void SetYear(int year) { year_ = year; }

  void Clear();
  // Row `r` made whole; the last one asked is kept, so the cells of one row
  // are read from one rebuild.
  BookRow Row(int r) const;
  RowKind Kind(int r) const { return rows_.Kind(r); }
  // A copy of every row, for a caller that plans over the whole book (page
  // plans of a print); a window reads rows one at a time instead.
  std::vector<BookRow> Rows() const;
  // Bytes the rows take (see BookRowStore::Bytes).
  qint64 HeldBytes() const { return rows_.Bytes(); }
  // How the last run ended.
  const BookResult& LastResult() const { return result_; }
  bool IsComplete() const { return result_.IsComplete(); }

  // The sink a run writes into; rows reach the view every `batch` rows.
  class Sink : public BookSink {
   public:
    Sink(BookModel& model, int batch = 60) : model_(model), batch_(batch) {}
    void Begin() override;
    bool Row(const BookRow& row) override;
    void Finish(const BookResult& result) override;
    // Asked after each batch; false stops the run.
    std::function<bool()> keepGoing;

   private:
    void Flush();
    BookModel& model_;
    int batch_;
    std::vector<BookRow> pending_;
  };

  // A row added after the run (the filter's 合计) and taken away again.
  void AppendRow(const BookRow& row);
  void RemoveLastRow();

  QString Cell(int row, int col) const;
  QString Caption(int col) const;
  QString Group(int col) const;
  bool IsNumeric(int col) const;
  // An amount or foreign-amount column (debit, credit or balance).
  bool IsFigure(int col) const;
  int ColumnCount() const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation o, int role) const override;

 private:
  ColumnSet columns_;
  BookStyle style_;
  BookFormat format_ = BookFormat::Amount;
  int year_ = 0;
  // The row kept from the last rebuild, for the cells read one by one.
  const BookRow& CachedRow(int r) const;
  BookRowStore rows_;
  mutable int cachedRow_ = -1;
  mutable BookRow cached_;
  BookResult result_;
};

}  // namespace books
