// Grid pieces of the statistics windows; see KeyedStatsGrid.h.
#include "books/ui/KeyedStatsGrid.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>
#include <algorithm>

namespace bmszfx {

// Carries a column layout measured in twips to the screen, the painted header and the printer. The
// layout is built by appending columns and groups, then Model and Header keep only a pointer to
// it, so it must stay alive and in place while they use it. Model answers Qt with the row texts,
// Header paints captions at the widths and scroll position of its grid, and PrintGrid reads model,
// layout and view together. Widths become pixels for the view and twips again for printing: 1500
// gives 100, and 100 gives 1500.
int Pixels(int twips) { return static_cast<int>(twips / 15.0 + 0.5); }

void AddTextColumn(Layout& l, const Column& c) {
  // The column goes in first, so size() - 1 is its own index; the empty group text makes the
  // header paint its caption over both rows.
  l.cols << c;
  l.groups << Group{static_cast<int>(l.cols.size()) - 1, static_cast<int>(l.cols.size()) - 1, {}};
}

void AddFigureGroup(Layout& l, const QString& group) {
  // Taken before the three columns are appended: with 4 columns present, the group runs from 4 to
  // 6.
  const int first = static_cast<int>(l.cols.size());
  l.cols << Column{QStringLiteral("数量"), 1500, Qt::AlignRight, ColKind::Quantity, true, false}
         << Column{QStringLiteral("外币"), 1500, Qt::AlignRight, ColKind::Money, false, true}
         << Column{QStringLiteral("金额"), 1500, Qt::AlignRight, ColKind::Money};
  l.groups << Group{first, first + 2, group};
}

bool StyleShows(int style, const Column& c) {
  // Text columns and 金额 carry neither flag and pass in every style; style 0 hides both flagged
  // columns and style 3 shows both.
  if (c.quantity) return style == 2 || style == 3;
  if (c.foreign) return style == 1 || style == 3;
  return true;
}

void Model::SetLayout(const Layout* layout) {
  beginResetModel();
  layout_ = layout;
  // The old rows were made for the former columns, so they go within the same reset; SetRows has
  // to follow to fill the grid again.
  rows_.clear();
  endResetModel();
}

void Model::SetRows(std::vector<QStringList> rows, bool filtered) {
  beginResetModel();
  rows_ = std::move(rows);
  // Changed inside the same reset as the rows, so the colour bands never belong to other rows than
  // those shown.
  filtered_ = filtered;
  endResetModel();
}

int Model::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int Model::columnCount(const QModelIndex& parent) const {
  return parent.isValid() || !layout_ ? 0 : static_cast<int>(layout_->cols.size());
}

QString Model::Text(int row, int col) const {
  // The vector does not check its index, hence the test; value() then answers an empty text for a
  // column the row lacks.
  if (row < 0 || row >= static_cast<int>(rows_.size())) return {};
  return rows_[static_cast<size_t>(row)].value(col);
}

QColor Model::Back(int row) const {
  // Unfiltered, rows 0 to 3 are band 0 (green) and 4 to 7 band 1 (white); filtered, rows 0 and 1
  // already differ.
  const int band = filtered_ ? row : row / 4;
  return band % 2 == 0 ? QColor(0xC0, 0xFF, 0xC0) : QColor(Qt::white);
}

QVariant Model::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  switch (role) {
    case Qt::DisplayRole:
      return Text(index.row(), index.column());
    case Qt::BackgroundRole:
      return Back(index.row());
    case Qt::TextAlignmentRole:
      return static_cast<int>(layout_->cols.value(index.column()).align | Qt::AlignVCenter);
    default:
      return {};
  }
}

Header::Header(QTableView* grid, QWidget* parent) : QWidget(parent), grid_(grid) {
  setMinimumHeight(40);
  // The header is a separate widget, so it must be told to repaint when the grid scrolls or a
  // column is resized.
  connect(grid_->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { update(); });
  connect(grid_->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { update(); });
}

void Header::SetLayout(const Layout* layout) {
  layout_ = layout;
  FitCaptions();
}

// Widths only grow here, so a caller wanting narrower columns must set them before calling.
void Header::FitCaptions() {
  if (layout_) {
    const QFontMetrics fm = fontMetrics();
    // The cell's frame and the painter's inset on both sides.
    const auto need = [&fm](const QString& text) { return fm.horizontalAdvance(text) + 10; };
    for (const Group& g : layout_->groups) {
      int total = 0, last = -1;
      for (int c = g.first; c <= g.last && c < layout_->cols.size(); ++c) {
        // Hidden columns give no room to the group's caption and cannot be the one that is
        // widened.
        if (grid_->isColumnHidden(c) || grid_->columnWidth(c) == 0) continue;
        grid_->setColumnWidth(c, std::max(grid_->columnWidth(c), need(layout_->cols[c].caption)));
        total += grid_->columnWidth(c);
        last = c;
      }
      // If the shown columns total 100 pixels and the group caption needs 130, the last shown one
      // grows by 30. A group with no column showing leaves last at -1 and is passed over.
      if (last >= 0 && !g.text.isEmpty() && total < need(g.text))
        grid_->setColumnWidth(last, grid_->columnWidth(last) + need(g.text) - total);
    }
  }
  update();
}

int Header::ColCount() const { return layout_ ? static_cast<int>(layout_->cols.size()) : 0; }
int Header::GroupCount() const { return layout_ ? static_cast<int>(layout_->groups.size()) : 0; }

void Header::GroupRange(int g, int& first, int& last) const {
  // An unknown group, or no layout yet, leaves both at -1.
  first = last = -1;
  if (!layout_ || g < 0 || g >= layout_->groups.size()) return;
  first = layout_->groups[g].first;
  last = layout_->groups[g].last;
}

QString Header::ColText(int col) const { return layout_ ? layout_->cols.value(col).caption : QString(); }
QString Header::GroupText(int g) const { return layout_ ? layout_->groups.value(g).text : QString(); }

void Header::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().button());
  if (!layout_) return;
  // Columns stand where the grid's viewport shows them; the frozen ones at
  // the left edge whatever the scrolling.
  const int dx = grid_->viewport()->mapTo(parentWidget(), QPoint()).x() - x();
  int frozenWidth = 0;
  for (int c = 0; c < frozen_ && c < layout_->cols.size(); ++c)
    if (!grid_->isColumnHidden(c)) frozenWidth += grid_->columnWidth(c);
  // columnViewportPosition() moves with the scrolling, so a frozen column's place is summed from
  // the shown widths before it instead.
  const auto left = [&](int c) {
    if (c >= frozen_) return dx + grid_->columnViewportPosition(c);
    int x0 = dx;
    for (int k = 0; k < c; ++k)
      if (!grid_->isColumnHidden(k)) x0 += grid_->columnWidth(k);
    return x0;
  };
  const int half = height() / 2;
  // The cell lambda holds this by reference, so each pass below changes what it clips to.
  QRect shown = rect();
  // A caption partly scrolled under the frozen columns centres on what shows.
  const auto cell = [&](const QRect& whole, const QString& text) {
    const QRect r = whole.intersected(shown);
    if (r.isEmpty()) return;
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    p.setPen(palette().color(QPalette::ButtonText));
    p.drawText(r.adjusted(2, 0, -2, 0), Qt::AlignCenter | Qt::TextWordWrap, text);
  };
  for (int pass = 0; pass < 2; ++pass) {
    // The scrolling columns first, clipped off the frozen ones, which follow.
    shown = pass == 0 ? QRect(dx + frozenWidth, 0, width(), height()) : rect();
    p.setClipRect(shown);
    for (const Group& g : layout_->groups) {
      // A group belongs to the pass of its first column: pass 0 takes those starting at or after
      // the frozen count, pass 1 those before it.
      if ((g.first < frozen_) != (pass == 1)) continue;
      int from = -1, to = -1;
      for (int c = g.first; c <= g.last; ++c) {
        if (grid_->isColumnHidden(c) || grid_->columnWidth(c) == 0) continue;
        const int x0 = left(c);
        if (from < 0) from = x0;
        to = x0 + grid_->columnWidth(c);
        if (g.text.isEmpty())
          cell(QRect(x0, 0, grid_->columnWidth(c), height()), layout_->cols[c].caption);
        else
          cell(QRect(x0, half, grid_->columnWidth(c), height() - half), layout_->cols[c].caption);
      }
      if (!g.text.isEmpty() && from >= 0) cell(QRect(from, 0, to - from, half), g.text);
    }
  }
}

int PrintGrid::ColWidth(int col) const {
  // Width 0 tells the print side that the column is hidden.
  if (view_.isColumnHidden(col)) return 0;
  return view_.columnWidth(col) * 15;
}

int PrintGrid::ColAlignment(int col) const {
  const Qt::Alignment a = layout_.cols.value(col).align;
  // Right is tested before centre; an alignment with neither flag, such as plain left, answers 1.
  if (a & Qt::AlignRight) return 7;
  if (a & Qt::AlignHCenter) return 4;
  return 1;
}

}  // namespace bmszfx
