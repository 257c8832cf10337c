// The rows of an auxiliary detail-ledger window; see KeyedBookModel.h.
#include "books/ui/KeyedBookModel.h"

#include <QColor>

#include "printctl/MemoryPrintGrid.h"

namespace books {

namespace {
// Feeds a table view from a stored book while the engine is still producing it. The sink gathers
// rows and appends them in blocks of this size, so views are told once per block and the run can
// be stopped between blocks. Cell text is made on demand by the function given at construction,
// from a one-row cache over the store. The layout supplies captions, groups and alignment, and
// PrintGridOf copies the same cells and layout into a grid for printing.
constexpr int kBatch = 60;

// The group of the layout over `col`, or null.
const mdlBmXm::PrnGroup* GroupOf(const mdlBmXm::PrnGridLayout& layout, int col) {
  // Both ends of a group belong to it, and the first match wins. The pointer leads into the layout
  // and lasts only as long as its groups do.
  for (const mdlBmXm::PrnGroup& g : layout.groups)
    if (col >= g.first && col <= g.last) return &g;
  return nullptr;
}
}  // namespace

KeyedBookModel::KeyedBookModel(int columns, CellFn cell, QObject* parent)
    : QAbstractTableModel(parent), columns_(columns), cell_(std::move(cell)) {}

void KeyedBookModel::SetLayout(const mdlBmXm::PrnGridLayout& layout) {
  layout_ = layout;
  // Only the headings are announced; cells already drawn follow a new alignment after Redraw.
  emit headerDataChanged(Qt::Horizontal, 0, columns_ - 1);
}

void KeyedBookModel::Redraw() {
  // An empty book has no last row to build an index from, hence the check.
  if (rows_.Size() > 0) emit dataChanged(index(0, 0), index(rows_.Size() - 1, columns_ - 1));
}

void KeyedBookModel::Clear() {
  beginResetModel();
  rows_.Clear();
  // Without this, row 0 of the next book would be answered from the old book's cached row 0.
  cachedRow_ = -1;
  result_ = BookResult();
  endResetModel();
}

// A view asks for a row's columns one after another, so the store is read once per row. The cache
// stays right because rows are only appended until Clear. The reference holds the next row asked
// for after another call, so callers that keep a row use Row, which copies.
const BookRow& KeyedBookModel::Cached(int r) const {
  if (r != cachedRow_) {
    cached_ = rows_.At(r);
    cachedRow_ = r;
  }
  return cached_;
}

BookRow KeyedBookModel::Row(int r) const { return Cached(r); }

QString KeyedBookModel::Cell(int r, int col) const { return cell_(Cached(r), col); }

void KeyedBookModel::Sink::Begin() {
  model_.Clear();
  pending_.reserve(kBatch);
}

void KeyedBookModel::Sink::Flush() {
  if (pending_.empty()) return;
  const int first = model_.rows_.Size();
  // The last index is inclusive: 60 rows on top of 120 announce 120 to 179. An empty block would
  // put it before the first, which is why Flush returns early.
  model_.beginInsertRows({}, first, first + static_cast<int>(pending_.size()) - 1);
  for (const BookRow& r : pending_) model_.rows_.Append(r);
  model_.endInsertRows();
  pending_.clear();
}

bool KeyedBookModel::Sink::Row(const BookRow& row) {
  pending_.push_back(row);
  if (static_cast<int>(pending_.size()) < kBatch) return true;
  Flush();
  // The question comes after the flush, so the rows so far are visible when it is asked. Without a
  // keepGoing the run goes on.
  return !keepGoing || keepGoing();
}

void KeyedBookModel::Sink::Finish(const BookResult& result) {
  // The last block is usually short of 60 and would be lost without this flush.
  Flush();
  model_.result_ = result;
}

QString KeyedBookModel::Heading(int col) const {
  const QString caption = layout_.cols.value(col).caption;
  // The year over 月 and 日 is wider than those two narrow columns on
  // screen: they show their own captions, as the detail ledger's do (the
  // print joins the year over both).
  if (caption == QStringLiteral("月") || caption == QStringLiteral("日")) return caption;
  const mdlBmXm::PrnGroup* g = GroupOf(layout_, col);
  // A group "借方" over the caption "数量" gives two lines, the group's first.
  return g ? g->text + QLatin1Char('\n') + caption : caption;
}

int KeyedBookModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_.Size(); }
int KeyedBookModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_; }

QVariant KeyedBookModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  switch (role) {
    case Qt::DisplayRole:
      return Cell(index.row(), index.column());
    case Qt::TextAlignmentRole:
      switch (layout_.cols.value(index.column()).align) {
        case mdlBmXm::Align::Right:
          return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        case mdlBmXm::Align::Centre:
          return QVariant(Qt::AlignCenter);
        case mdlBmXm::Align::Left:
          break;
      }
      return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole:
      // Unposted lines stand out in light green, as in every book.
      if (rows_.Kind(index.row()) == RowKind::Line && !rows_.Posted(index.row()))
        return QColor(192, 255, 192);
      return {};
    default:
      return {};
  }
}

QVariant KeyedBookModel::headerData(int section, Qt::Orientation o, int role) const {
  if (o != Qt::Horizontal || role != Qt::DisplayRole)
    return QAbstractTableModel::headerData(section, o, role);
  return Heading(section);
}

std::unique_ptr<MemoryPrintGrid> PrintGridOf(const KeyedBookModel& model, const QList<int>& widths) {
  const mdlBmXm::PrnGridLayout& layout = model.Layout();
  auto grid = std::make_unique<MemoryPrintGrid>(model.Columns(), 2);
  QStringList top, bottom;
  for (int c = 0; c < model.Columns(); ++c) {
    const QString caption = layout.cols.value(c).caption;
    const mdlBmXm::PrnGroup* g = GroupOf(layout, c);
    // A column without a group carries its caption in both heading rows, so neither has a gap.
    top << (g ? g->text : caption);
    bottom << caption;
    grid->SetColWidth(c, widths.value(c));
    const mdlBmXm::Align a = layout.cols.value(c).align;
    grid->SetColAlignment(c, a == mdlBmXm::Align::Right ? 7 : a == mdlBmXm::Align::Centre ? 4 : 1);
  }
  grid->AddRow(top);
  grid->AddRow(bottom);
  grid->SetFixedCols(layout.frozenCols);
  for (int r = 0; r < model.rowCount(); ++r) {
    QStringList cells;
    for (int c = 0; c < model.Columns(); ++c) cells << model.Cell(r, c);
    grid->AddRow(cells);
  }
  return grid;
}

}  // namespace books
