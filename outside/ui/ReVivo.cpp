// The report grid asks the window at paint time: the delegate takes each
// cell's shown text and back colour from the window's answers, so a window
// can colour its total rows or blank a column without rewriting cells.
#include "outside/ui/ReVivo.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStringList>
#include <QStyledItemDelegate>
#include <algorithm>

namespace {
// Holds heading and data rows as table items that cell() makes only when something is written, so
// readers must cope with a missing item. Measures come in as twips and are turned into pixels for
// the screen; twips_ keeps the width asked for, while the column on screen may be wider. The width
// setters raise restoringWidth_ so that the sectionResized handler does not take their change for
// one by the user. styleRow renews alignment and font of existing items when the heading boundary
// or a font changes. Painting passes through ShownText and ShownColor, where a connected handler
// has the last word.
const QColor kHeadingBack(0xF0, 0xF0, 0xF0);
}  // namespace

class ReVivoDelegate : public QStyledItemDelegate {
 public:
  explicit ReVivoDelegate(ReVivo* grid) : QStyledItemDelegate(grid), grid_(grid) {}

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    // The base call has to come first: it fills text and background from the model and would
    // overwrite the window's answers.
    QStyledItemDelegate::initStyleOption(option, index);
    option->text = grid_->ShownText(index.row(), index.column());
    option->backgroundBrush = grid_->ShownColor(index.row(), index.column());
  }

 private:
  ReVivo* grid_;
};

ReVivo::ReVivo(QWidget* parent) : QTableWidget(parent), delegate_(new ReVivoDelegate(this)) {
  // A view does not own its item delegate; the delegate goes away because the grid is its parent.
  setItemDelegate(delegate_);
  horizontalHeader()->hide();
  verticalHeader()->hide();
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setWordWrap(false);
  headFont_ = font();
  headFont_.setBold(true);
  // A width the window does not allow to change goes back at once.
  connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int col, int oldSize, int) {
    // A resize made by this class passes unasked and leaves twips_ alone, because the screen width
    // may exceed the width asked for. A resize from elsewhere, once permitted, becomes the new
    // width asked for.
    if (restoringWidth_ || ColumnAllowed(col)) {
      if (!restoringWidth_ && col < twips_.size()) twips_[col] = toTwips(columnWidth(col));
      return;
    }
    // setColumnWidth emits sectionResized again while this handler runs; the flag keeps the
    // restoring step from being put to the column query and refused in turn.
    restoringWidth_ = true;
    setColumnWidth(col, oldSize);
    restoringWidth_ = false;
  });
}

ReVivo::~ReVivo() = default;

// Integer division cuts down: at 96 dpi 300 twips give 20 pixels, and 10 twips give 0, which is
// lifted to 1. Zero twips also give 1, so callers treat hiding as a separate case.
int ReVivo::toPixels(int twips) const { return std::max(1, twips * logicalDpiX() / 1440); }
int ReVivo::toTwips(int pixels) const { return pixels * 1440 / std::max(1, logicalDpiX()); }

void ReVivo::SetRows(int rows) {
  const int before = rowCount();
  setRowCount(std::max(0, rows));
  for (int r = before; r < rowCount(); ++r) styleRow(r);
}

void ReVivo::SetCols(int cols) {
  cols = std::max(0, cols);
  const int before = columnCount();
  setColumnCount(cols);
  // Both lists must be as long as the column count, since SetColWidth and SetColAlignment check
  // only columnCount() before they index them. New columns start as text (0) with the header's
  // present width.
  alignments_.resize(cols);
  twips_.resize(cols);
  for (int c = before; c < cols; ++c) twips_[c] = toTwips(columnWidth(c));
  for (int r = 0; r < rowCount(); ++r) styleRow(r);
}

void ReVivo::SetFixedRows(int rows) {
  fixedRows_ = std::max(0, rows);
  if (rowCount() < fixedRows_) setRowCount(fixedRows_);
  // The boundary may have moved either way, so all rows are restyled: former headings get the data
  // look and new ones the heading look.
  for (int r = 0; r < rowCount(); ++r) styleRow(r);
}

void ReVivo::SetFixedCols(int cols) {
  // Clamped to the existing columns, so columns must be set before they can be frozen. Only
  // ShownColor depends on this value, hence a repaint is enough.
  fixedCols_ = std::clamp(cols, 0, std::max(0, columnCount()));
  viewport()->update();
}

void ReVivo::ClearToHeadings(int frozenCols) {
  SetFixedCols(0);
  // Rows 0 and 1 keep their texts; only rows from 2 on are dropped. A grid that was shorter grows
  // to two rows.
  SetRows(2);
  SetFixedRows(2);
  SetFixedCols(frozenCols);
}

// Returns the item at a position, making and styling it on first use; the table then owns it.
// Callers check the range beforehand.
QTableWidgetItem* ReVivo::cell(int row, int col) {
  QTableWidgetItem* it = item(row, col);
  if (!it) {
    it = new QTableWidgetItem;
    setItem(row, col, it);
    const bool heading = row < fixedRows_;
    it->setTextAlignment(heading ? Qt::AlignCenter : dataAlignment(col));
    if (heading) it->setFont(headFont_);
  }
  return it;
}

Qt::Alignment ReVivo::dataAlignment(int col) const {
  // value() answers 0 for a column without an entry, which falls to the left-aligned default.
  switch (alignments_.value(col)) {
    case kAlignNumber:
      return Qt::AlignRight | Qt::AlignVCenter;
    case kAlignDirection:
      return Qt::AlignCenter;
    default:
      return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

void ReVivo::styleRow(int row) {
  const bool heading = row < fixedRows_;
  for (int c = 0; c < columnCount(); ++c) {
    QTableWidgetItem* it = item(row, c);
    if (!it) continue;
    it->setTextAlignment(heading ? Qt::AlignCenter : dataAlignment(c));
    it->setFont(heading ? headFont_ : font());
  }
}

QString ReVivo::TextMatrix(int row, int col) const {
  const QTableWidgetItem* it = item(row, col);
  return it ? it->text() : QString();
}

void ReVivo::SetTextMatrix(int row, int col, const QString& text) {
  if (row < 0 || col < 0 || row >= rowCount() || col >= columnCount()) return;
  cell(row, col)->setText(text);
}

int ReVivo::AddItem(const QString& tabText) {
  const int row = rowCount();
  setRowCount(row + 1);
  const QStringList cells = tabText.split(QLatin1Char('\t'));
  // An empty piece makes no item. With two columns, "A", Tab, Tab, "B" splits into three pieces: A
  // goes to column 0, column 1 stays without an item, and B is dropped.
  for (int c = 0; c < std::min<int>(cells.size(), columnCount()); ++c)
    if (!cells[c].isEmpty()) cell(row, c)->setText(cells[c]);
  if (defaultRowHeight_ > 0) setRowHeight(row, toPixels(defaultRowHeight_));
  return row;
}

// An invalid colour means that none was set; ShownColor relies on this to choose its own default.
QColor ReVivo::CellBackColor(int row, int col) const {
  const QTableWidgetItem* it = item(row, col);
  const QVariant v = it ? it->data(Qt::BackgroundRole) : QVariant();
  return v.isValid() ? v.value<QBrush>().color() : QColor();
}

void ReVivo::SetCellBackColor(int row, int col, const QColor& color) {
  if (row < 0 || col < 0 || row >= rowCount() || col >= columnCount()) return;
  cell(row, col)->setBackground(color);
}

int ReVivo::ColWidth(int col) const {
  if (col < 0 || col >= columnCount()) return 0;
  // Gives the width asked for, not the one on screen, which SetColWidth or the Fit methods may
  // have made larger.
  return isColumnHidden(col) ? 0 : twips_.value(col);
}

void ReVivo::SetColWidth(int col, int twips) {
  if (col < 0 || col >= columnCount()) return;
  twips = std::max(0, twips);
  // The window's own width needs no permission (showing a hidden column
  // resizes it too).
  restoringWidth_ = true;
  setColumnHidden(col, twips == 0);
  // The narrowest column the ledgers lay out (a direction of 300 twips)
  // still shows a two-character heading such as 方向 whole at this screen's
  // font; the width asked for is kept as it was for saving and printing.
  QFont heading = font();
  heading.setBold(true);
  const int narrowest = QFontMetrics(heading).horizontalAdvance(QStringLiteral("方向")) + 12;
  // If the sample heading needs 40 pixels, a column of 300 twips (20 pixels at 96 dpi) is shown 40
  // wide, while twips_ still records 300.
  if (twips > 0) setColumnWidth(col, std::max(toPixels(twips), narrowest));
  restoringWidth_ = false;
  twips_[col] = twips;
}

namespace {
// The cell's margins and focus frame on both sides besides the text.
constexpr int kTextMargins = 12;
// Measures the widest line of a text that may hold line breaks, margins included.
int TextWidth(const QFontMetrics& fm, const QString& text) {
  int w = 0;
  for (const QString& line : text.split(QLatin1Char('\n'))) w = std::max(w, fm.horizontalAdvance(line));
  return w + kTextMargins;
}
}  // namespace

void ReVivo::FitColumnTexts(const QList<int>& cols, int rows) {
  const int last = rows < 0 ? rowCount() : std::min(rows, rowCount());
  const QFontMetrics body(font()), heads(headFont_);
  for (int col : cols) {
    if (col < 0 || col >= columnCount() || isColumnHidden(col)) continue;
    int need = 0;
    for (int r = 0; r < last; ++r) {
      if (columnSpan(r, col) > 1) continue;
      const QTableWidgetItem* it = item(r, col);
      if (!it || it->text().isEmpty()) continue;
      // Data cells are measured in their own item's font, which can differ from the grid's.
      need = std::max(need, TextWidth(r < fixedRows_ ? heads : QFontMetrics(it->font()), it->text()));
    }
    // Columns are only widened here, never narrowed, and twips_ is left untouched.
    if (columnWidth(col) >= need) continue;
    restoringWidth_ = true;
    setColumnWidth(col, need);
    restoringWidth_ = false;
  }
}

void ReVivo::FitColumnSample(int col, const QString& sample) {
  if (col < 0 || col >= columnCount() || isColumnHidden(col)) return;
  const int need = TextWidth(QFontMetrics(font()), sample);
  if (columnWidth(col) >= need) return;
  restoringWidth_ = true;
  setColumnWidth(col, need);
  restoringWidth_ = false;
}

int ReVivo::ColAlignment(int col) const { return alignments_.value(col); }

void ReVivo::SetColAlignment(int col, int kind) {
  if (col < 0 || col >= columnCount()) return;
  // Kinds outside 0 to 2 are pulled to the nearest end, so 7 is stored as 2.
  alignments_[col] = std::clamp(kind, 0, 2);
  for (int r = fixedRows_; r < rowCount(); ++r)
    if (QTableWidgetItem* it = item(r, col)) it->setTextAlignment(dataAlignment(col));
}

int ReVivo::RowHeight(int row) const {
  if (row < 0 || row >= rowCount() || isRowHidden(row)) return 0;
  // Computed back from pixels, so it can differ from the height asked for: at 96 dpi 310 twips
  // become 20 pixels, which read back as 300.
  return toTwips(rowHeight(row));
}

void ReVivo::SetRowHeight(int row, int twips) {
  if (row < 0 || row >= rowCount()) return;
  setRowHidden(row, twips <= 0);
  if (twips > 0) setRowHeight(row, toPixels(twips));
}

void ReVivo::SetDefaultRowHeight(int twips) {
  defaultRowHeight_ = std::max(0, twips);
  if (defaultRowHeight_ > 0) verticalHeader()->setDefaultSectionSize(toPixels(defaultRowHeight_));
}

void ReVivo::SetJoinCells(int row1, int col1, int row2, int col2, bool join) {
  // The corners may come in any order; the range check below relies on row1 and col1 being the
  // smaller ones.
  if (row1 > row2) std::swap(row1, row2);
  if (col1 > col2) std::swap(col1, col2);
  if (row1 < 0 || col1 < 0 || row2 >= rowCount() || col2 >= columnCount()) return;
  if (join) {
    // setSpan takes counts, not end positions: rows 0 to 1 and columns 2 to 4 become a span of 2
    // by 3. A single cell is no span and is left alone.
    if (row1 != row2 || col1 != col2) setSpan(row1, col1, row2 - row1 + 1, col2 - col1 + 1);
  } else if (rowSpan(row1, col1) > 1 || columnSpan(row1, col1) > 1) {
    setSpan(row1, col1, 1, 1);
  }
}

void ReVivo::SetRow(int row) {
  // currentColumn() is -1 while no cell is current; column 0 is taken then.
  if (row >= 0 && row < rowCount()) setCurrentCell(row, std::max(0, currentColumn()));
}

void ReVivo::SetCol(int col) {
  if (col >= 0 && col < columnCount()) setCurrentCell(std::max(0, currentRow()), col);
}

int ReVivo::TopRow() const { return rowAt(0) < 0 ? 0 : rowAt(0); }

void ReVivo::SetTopRow(int row) {
  if (row < 0 || row >= rowCount()) return;
  scrollTo(model()->index(row, 0), QAbstractItemView::PositionAtTop);
}

void ReVivo::SetRedraw(bool on) {
  redraw_ = on;
  setUpdatesEnabled(on);
}

void ReVivo::SetHeadFont(const QFont& font) {
  headFont_ = font;
  for (int r = 0; r < std::min(fixedRows_, rowCount()); ++r) styleRow(r);
}

void ReVivo::SetBodyFont(const QFont& f) {
  // The font is set first because styleRow reads font(). Items already styled carry a font of
  // their own, so setFont alone would not reach them.
  setFont(f);
  for (int r = fixedRows_; r < rowCount(); ++r) styleRow(r);
}

QString ReVivo::ShownText(int row, int col) const {
  QString text = TextMatrix(row, col);
  // The handler writes through a pointer to this local, so it must run before emit returns.
  emit cellTextQuery(row, col, &text);
  return text;
}

QColor ReVivo::ShownColor(int row, int col) const {
  QColor color = CellBackColor(row, col);
  // The cell's own colour wins, then the heading grey for heading rows and frozen columns, then
  // white. With one frozen column, an uncoloured cell in column 0 of a data row is grey.
  if (!color.isValid() && (row < fixedRows_ || col < fixedCols_)) color = kHeadingBack;
  if (!color.isValid()) color = Qt::white;
  // The query gets the stored text, not the replacement a cellTextQuery handler may show.
  emit cellColorQuery(row, col, TextMatrix(row, col), &color);
  return color;
}

bool ReVivo::ColumnAllowed(int col) const {
  bool allowed = true;
  emit columnQuery(col, &allowed);
  return allowed;
}

void ReVivo::RequestFill() { emit fillRequested(); }

void ReVivo::mouseReleaseEvent(QMouseEvent* event) {
  QTableWidget::mouseReleaseEvent(event);
  if (event->button() != Qt::RightButton) return;
  const QModelIndex at = indexAt(event->position().toPoint());
  emit rightClicked(at.isValid() ? at.row() : -1, at.isValid() ? at.column() : -1,
                    event->globalPosition().toPoint());
}

void ReVivo::mouseDoubleClickEvent(QMouseEvent* event) {
  QTableWidget::mouseDoubleClickEvent(event);
  if (event->button() != Qt::LeftButton) return;
  const QModelIndex at = indexAt(event->position().toPoint());
  if (at.isValid()) emit cellActivated(at.row(), at.column());
}

void ReVivo::keyPressEvent(QKeyEvent* event) {
  // Enter on a current row ends here and does not travel on to the base table or a surrounding
  // dialog. Without a current row it is handled as usual.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentRow() >= 0) {
    emit cellActivated(currentRow(), currentColumn());
    return;
  }
  QTableWidget::keyPressEvent(event);
}
