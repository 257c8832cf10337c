// The rows of an auxiliary detail-ledger window (department, individual
// ...): kept compact as the engine streamed them (BookRowStore), their cells
// made by the book's cell function when the view asks, under the two
// heading rows of the grid's layout; and the grid as the print control and
// the data output read it.
#pragma once

#include <QAbstractTableModel>
#include <functional>
#include <memory>
#include <vector>

#include "bookframe/mdlBmXmPrnGrid.h"
#include "books/BookRowStore.h"
#include "books/BookSink.h"

class MemoryPrintGrid;

namespace books {

class KeyedBookModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  using CellFn = std::function<QString(const BookRow& row, int col)>;
  KeyedBookModel(int columns, CellFn cell, QObject* parent = nullptr);

  void SetLayout(const mdlBmXm::PrnGridLayout& layout);
  const mdlBmXm::PrnGridLayout& Layout() const { return layout_; }
  int Columns() const { return columns_; }

  void Clear();
  BookRow Row(int r) const;
  RowKind Kind(int r) const { return rows_.Kind(r); }
  QString Cell(int r, int col) const;
  const BookResult& LastResult() const { return result_; }

  // The sink of a run: rows reach the view in batches; keepGoing is asked
  // after each and may stop the run.
  class Sink : public BookSink {
   public:
    explicit Sink(KeyedBookModel& model) : model_(model) {}
    void Begin() override;
    bool Row(const BookRow& row) override;
    void Finish(const BookResult& result) override;
    std::function<bool()> keepGoing;

   private:
    void Flush();
    KeyedBookModel& model_;
    std::vector<BookRow> pending_;
  };

  // The heading text of a column: its group over its caption.
  QString Heading(int col) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation o, int role) const override;

 protected:
  // The shown rows are drawn again (the cell function's style changed).
  void Redraw();

 private:
  const BookRow& Cached(int r) const;
  int columns_;
  CellFn cell_;
  mdlBmXm::PrnGridLayout layout_;
  BookRowStore rows_;
  BookResult result_;
  mutable int cachedRow_ = -1;
  mutable BookRow cached_;
};

// The shown grid for the print control: the two heading rows (a group's
// text over its columns, a lone caption in both rows) and every row, with
// the widths given (twips, 0 for a hidden column).
std::unique_ptr<MemoryPrintGrid> PrintGridOf(const KeyedBookModel& model, const QList<int>& widths);

}  // namespace books
