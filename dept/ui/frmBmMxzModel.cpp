// The department detail-ledger window's rows; see frmBmMxzModel.h.
#include "dept/ui/frmBmMxzModel.h"

#include <QColor>

#include "printctl/MemoryPrintGrid.h"

namespace dept {

namespace {
constexpr int kBatch = 60;

// The group of the layout over `col`, or null.
const mdlBmXm::PrnGroup* GroupOf(const mdlBmXm::PrnGridLayout& layout, int col) {
  for (const mdlBmXm::PrnGroup& g : layout.groups)
    if (col >= g.first && col <= g.last) return &g;
  return nullptr;
}
}  // namespace

DeptDetailModel::DeptDetailModel(DeptCellStyle style, QObject* parent)
    : DeptDetailModel(std::move(style), bmmxz::kColumns, DeptDetailCell, parent) {}

DeptDetailModel::DeptDetailModel(DeptCellStyle style, int columns, CellRule cell, QObject* parent)
    : QAbstractTableModel(parent), style_(std::move(style)), columns_(columns), cell_(std::move(cell)) {}

void DeptDetailModel::SetLayout(const mdlBmXm::PrnGridLayout& layout) {
  layout_ = layout;
  emit headerDataChanged(Qt::Horizontal, 0, columns_ - 1);
}

void DeptDetailModel::SetDigestTails(std::shared_ptr<const books::DigestTails> tails) {
  style_.base.tails = std::move(tails);
  if (rows_.Size() > 0) emit dataChanged(index(0, 0), index(rows_.Size() - 1, columns_ - 1));
}

void DeptDetailModel::Clear() {
  beginResetModel();
  rows_.Clear();
  cachedRow_ = -1;
  result_ = books::BookResult();
  endResetModel();
}

const books::BookRow& DeptDetailModel::Cached(int r) const {
  if (r != cachedRow_) {
    cached_ = rows_.At(r);
    cachedRow_ = r;
  }
  return cached_;
}

books::BookRow DeptDetailModel::Row(int r) const { return Cached(r); }

QString DeptDetailModel::Cell(int r, int col) const { return cell_(Cached(r), col, style_); }

void DeptDetailModel::Sink::Begin() {
  model_.Clear();
  pending_.reserve(kBatch);
}

void DeptDetailModel::Sink::Flush() {
  if (pending_.empty()) return;
  const int first = model_.rows_.Size();
  model_.beginInsertRows({}, first, first + static_cast<int>(pending_.size()) - 1);
  for (const books::BookRow& r : pending_) model_.rows_.Append(r);
  model_.endInsertRows();
  pending_.clear();
}

bool DeptDetailModel::Sink::Row(const books::BookRow& row) {
  pending_.push_back(row);
  if (static_cast<int>(pending_.size()) < kBatch) return true;
  Flush();
  return !keepGoing || keepGoing();
}

void DeptDetailModel::Sink::Finish(const books::BookResult& result) {
  Flush();
  model_.result_ = result;
}

QString DeptDetailModel::Heading(int col) const {
  const QString caption = layout_.cols.value(col).caption;
  // The year over 月 and 日 is wider than those two narrow columns on
  // screen: they show their own captions, as the detail ledger's do (the
  // print joins the year over both).
  if (caption == QStringLiteral("月") || caption == QStringLiteral("日")) return caption;
  const mdlBmXm::PrnGroup* g = GroupOf(layout_, col);
  return g ? g->text + QLatin1Char('\n') + caption : caption;
}

int DeptDetailModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_.Size(); }
int DeptDetailModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_; }

QVariant DeptDetailModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  switch (role) {
    case Qt::DisplayRole:
      return Cell(index.row(), index.column());
    case Qt::TextAlignmentRole:
      switch (layout_.cols.value(index.column()).align) {
        case mdlBmXm::Align::Right: return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        case mdlBmXm::Align::Centre: return QVariant(Qt::AlignCenter);
        case mdlBmXm::Align::Left: break;
      }
      return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole:
      // Unposted lines stand out in light green, as in every book.
      if (rows_.Kind(index.row()) == books::RowKind::Line && !rows_.Posted(index.row())) return QColor(192, 255, 192);
      return {};
    default:
      return {};
  }
}

QVariant DeptDetailModel::headerData(int section, Qt::Orientation o, int role) const {
  if (o != Qt::Horizontal || role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, o, role);
  return Heading(section);
}

std::unique_ptr<MemoryPrintGrid> PrintGridOf(const DeptDetailModel& model, const QList<int>& widths) {
  const mdlBmXm::PrnGridLayout& layout = model.Layout();
  const int columns = model.columnCount();
  auto grid = std::make_unique<MemoryPrintGrid>(columns, 2);
  QStringList top, bottom;
  for (int c = 0; c < columns; ++c) {
    const QString caption = layout.cols.value(c).caption;
    const mdlBmXm::PrnGroup* g = GroupOf(layout, c);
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
    for (int c = 0; c < columns; ++c) cells << model.Cell(r, c);
    grid->AddRow(cells);
  }
  return grid;
}

}  // namespace dept
