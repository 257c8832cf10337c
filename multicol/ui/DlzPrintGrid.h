// The shown multi-column ledger as the print control reads it: the chosen
// grid columns, the two heading rows with their joined cells as the grid's
// own header (or no heading for a data output), then the rows, each cell
// read from the model when the control lays out a page.
#pragma once

#include <QFont>
#include <QList>
#include <QStringList>
#include <vector>

#include "printctl/IPrintGrid.h"

class DlzModel;
namespace basDLZ {
struct DlLayout;
struct DlJoin;
enum class DlAlign;
}  // namespace basDLZ

// The alignment a printed column of `align` takes: in the heading rows
// (`headings`) and in the rows.
int PrintedAlignment(basDLZ::DlAlign align, bool headings);

// The joined heading cell holding printed cell (row, col) of a print over
// grid columns `columns`: its rows and the printed columns it covers (the
// hidden ones are not printed). The cell alone when no join holds it.
void PrintedJoin(const std::vector<basDLZ::DlJoin>& joins, const QList<int>& columns, int row, int col,
                 int& r1, int& c1, int& r2, int& c2);

// A shown multi-column grid as the print control reads it: `Model` gives
// the cells (its heading rows first), `Layout` the columns' alignments and
// the joined heading cells.
template <class Model, class Layout>
class HeadedPrintGrid : public IPrintGrid {
 public:
  // `columns`: the model's columns printed, in order, with their widths in
  // twips; `headings`: the model's `headingRows` heading rows come first.
  HeadedPrintGrid(const Model& model, const Layout& layout, QList<int> columns, QList<int> widths,
                  bool headings, QFont font, int headingRows)
      : model_(model),
        layout_(layout),
        columns_(std::move(columns)),
        widths_(std::move(widths)),
        headings_(headings),
        font_(std::move(font)),
        headingRows_(headingRows) {}

  int Rows() const override { return model_.rowCount() - (headings_ ? 0 : headingRows_); }
  int Cols() const override { return static_cast<int>(columns_.size()); }
  int ColWidth(int col) const override { return widths_.value(col); }
  int RowHeight(int) const override { return 300; }
  QString TextMatrix(int row, int col) const override {
    return model_.Text(headings_ ? row : row + headingRows_, columns_.value(col, -1));
  }
  int ColAlignment(int col) const override {
    const int c = columns_.value(col, -1);
    if (c < 0 || c >= layout_.ColumnCount()) return 0;
    return PrintedAlignment(layout_.columns[static_cast<size_t>(c)].align, headings_);
  }
  int FixedCols() const override { return 0; }
  int FixedRows() const override { return headings_ ? headingRows_ : 0; }
  QFont Font() const override { return font_; }
  bool IsExtendedGrid() const override { return headings_; }
  void GetJoinCells(int row, int col, int& r1, int& c1, int& r2, int& c2) const override {
    r1 = r2 = row;
    c1 = c2 = col;
    if (headings_ && row < headingRows_) PrintedJoin(layout_.joins, columns_, row, col, r1, c1, r2, c2);
  }

 private:
  const Model& model_;
  const Layout& layout_;
  QList<int> columns_;
  QList<int> widths_;
  bool headings_;
  QFont font_;
  int headingRows_;
};

// The shown multi-column ledger: the two heading rows with their joined
// cells as the grid's own header (or no heading for a data output), then
// the rows.
class DlzPrintGrid : public HeadedPrintGrid<DlzModel, basDLZ::DlLayout> {
 public:
  DlzPrintGrid(const DlzModel& model, const basDLZ::DlLayout& layout, QList<int> columns, QList<int> widths,
               bool headings, QFont font);
};
extern template class HeadedPrintGrid<DlzModel, basDLZ::DlLayout>;

// The grid columns a data output writes: those the layout gives an output
// size (0 keeps a column out), with their widths, names, types and sizes.
struct OutputColumns {
  QList<int> cols, widths, types, sizes;
  QStringList names;
};
template <class Columns>
OutputColumns OutputColumnsOf(const Columns& columns) {
  OutputColumns out;
  for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
    const auto& g = columns[static_cast<size_t>(c)];
    if (g.outSize == 0) continue;
    out.cols << c;
    out.widths << g.width;
    out.names << g.outName;
    out.types << g.outType;
    out.sizes << g.outSize;
  }
  return out;
}
// Writes `grid` (the rows without headings over `out.cols`) through the
// print control's data output under the names, types and sizes of `out`.
void WriteOutput(IPrintGrid& grid, const OutputColumns& out);
