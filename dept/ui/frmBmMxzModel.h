// The rows of a department detail-ledger window: kept compact as the
// engine streamed them (BookRowStore), their 24 cells made when the view
// asks, with the two heading rows of the grid's layout; and the grid as
// the print control and the data output read it. The project detail
// ledgers show their 27 cells through the same model with their own cell
// rule.
#pragma once

#include <QAbstractTableModel>
#include <functional>
#include <memory>

#include "bookframe/mdlBmXmPrnGrid.h"
#include "books/BookRowStore.h"
#include "dept/DeptDetailCells.h"

class MemoryPrintGrid;

namespace dept {

class DeptDetailModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  // The cell `col` of a row in a style.
  using CellRule = std::function<QString(const books::BookRow& row, int col, const DeptCellStyle& style)>;
  DeptDetailModel(DeptCellStyle style, QObject* parent = nullptr);
  DeptDetailModel(DeptCellStyle style, int columns, CellRule cell, QObject* parent = nullptr);

  void SetLayout(const mdlBmXm::PrnGridLayout& layout);
  const mdlBmXm::PrnGridLayout& Layout() const { return layout_; }
  const DeptCellStyle& Style() const { return style_; }
  // Digests of the lines carry these tails (none: plain digests); the rows
  // shown are drawn again.
  void SetDigestTails(std::shared_ptr<const books::DigestTails> tails);

  void Clear();
  books::BookRow Row(int r) const;
  books::RowKind Kind(int r) const { return rows_.Kind(r); }
  QString Cell(int r, int col) const;
  const books::BookResult& LastResult() const { return result_; }

  // The sink of a run: rows reach the view in batches; keepGoing is asked
  // after each and may stop the run.
  class Sink : public books::BookSink {
   public:
    explicit Sink(DeptDetailModel& model) : model_(model) {}
    void Begin() override;
    bool Row(const books::BookRow& row) override;
    void Finish(const books::BookResult& result) override;
    std::function<bool()> keepGoing;

   private:
    void Flush();
    DeptDetailModel& model_;
    std::vector<books::BookRow> pending_;
  };

  // The heading text of a column: its group over its caption.
  QString Heading(int col) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation o, int role) const override;

 private:
  const books::BookRow& Cached(int r) const;
  DeptCellStyle style_;
  int columns_ = bmmxz::kColumns;
  CellRule cell_;
  mdlBmXm::PrnGridLayout layout_;
  books::BookRowStore rows_;
  books::BookResult result_;
  mutable int cachedRow_ = -1;
  mutable books::BookRow cached_;
};

// The shown grid for the print control: the two heading rows (a group's
// text over its columns, a lone caption in both rows) and every row, with
// the widths given (twips, 0 for a hidden column).
std::unique_ptr<MemoryPrintGrid> PrintGridOf(const DeptDetailModel& model, const QList<int>& widths);

}  // namespace dept
