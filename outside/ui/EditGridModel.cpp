// A row's cells are packed as: the number of cells, then per cell its byte
// length and its UTF-8 bytes, the numbers as base-128 varints. Texts are
// short, so a cell costs one length byte beyond its text.
#include "outside/ui/EditGridModel.h"

#include <algorithm>
#include <cstring>

namespace {

// Writes the low seven bits first and sets the high bit of a byte when another follows: 300
// becomes 0xAC 0x02, while anything below 128 takes a single byte.
void PutVarint(QByteArray& out, quint32 n) {
  while (n >= 0x80) {
    out.append(char(quint8(n) | 0x80));
    n >>= 7;
  }
  out.append(char(n));
}

// Leaves `p` on the first byte after the number, which is how the readers below step from a length
// to its text. There is no end to check against, so `p` must stand on a number that PutVarint
// wrote.
quint32 GetVarint(const quint8*& p) {
  quint32 n = 0;
  for (int shift = 0;; shift += 7) {
    const quint8 b = *p++;
    n |= quint32(b & 0x7f) << shift;
    if (!(b & 0x80)) return n;
  }
}

}  // namespace

// Slot 0 of patterns_ is the empty pattern, the one internPattern answers for a row without
// colours. It must exist before the first row, since CellRgb indexes patterns_ directly.
EditGridModel::EditGridModel(QObject* parent) : QAbstractTableModel(parent) { patterns_.emplace_back(); }

int EditGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

int EditGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(headers_.size());
}

QVariant EditGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= int(rows_.size())) return {};
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      return Text(index.row(), index.column());
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(alignments_.value(index.column(), Qt::AlignLeft | Qt::AlignVCenter));
    case Qt::BackgroundRole: {
      const QRgb rgb = CellRgb(index.row(), index.column());
      // An rgb of 0 means no colour. Opaque black is 0xff000000 and so still counts as a colour.
      return rgb ? QVariant(QColor(rgb)) : QVariant();
    }
    case Qt::UserRole:
      // The row's number is given out through column 0 only.
      return index.column() == 0 ? QVariant(RowData(index.row())) : QVariant();
    default:
      return {};
  }
}

QVariant EditGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Horizontal) return headers_.value(section);
  return section + 1;
}

Qt::ItemFlags EditGridModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  // Whether a cell may really be edited is the grid's decision (its kinds,
  // lock colours and read-only state).
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

void EditGridModel::SetHeaders(const QStringList& captions) {
  beginResetModel();
  headers_ = captions;
  while (alignments_.size() < captions.size()) alignments_.append(Qt::AlignLeft | Qt::AlignVCenter);
  endResetModel();
}

void EditGridModel::SetAlignment(int col, Qt::Alignment alignment) {
  if (col < 0) return;
  while (alignments_.size() <= col) alignments_.append(Qt::AlignLeft | Qt::AlignVCenter);
  alignments_[col] = alignment;
  // While loading, the reset that EndLoad finishes makes the views read everything again, so no
  // single change is announced.
  if (!loading_ && !rows_.empty())
    emit dataChanged(index(0, col), index(int(rows_.size()) - 1, col), {Qt::TextAlignmentRole});
}

// Trailing empty cells are not stored, and a row with nothing but empty cells gets no block at all
// (null). {"A", "", "7", ""} packs into six bytes: 3, 1, 'A', 0, 1, '7'. An empty cell in the
// middle keeps its zero length so that later cells stay in their columns.
std::unique_ptr<quint8[]> EditGridModel::Pack(const QList<QByteArray>& cells) {
  int used = int(cells.size());
  while (used > 0 && cells[used - 1].isEmpty()) --used;
  if (used == 0) return nullptr;
  QByteArray out;
  PutVarint(out, quint32(used));
  for (int c = 0; c < used; ++c) {
    PutVarint(out, quint32(cells[c].size()));
    out.append(cells[c]);
  }
  auto block = std::make_unique_for_overwrite<quint8[]>(size_t(out.size()));
  std::memcpy(block.get(), out.constData(), size_t(out.size()));
  return block;
}

// Answers at least one entry per caption, the cells Pack left out coming back empty. A row holding
// more cells than there are captions keeps them, so SetText does not drop them when it repacks the
// row.
QList<QByteArray> EditGridModel::unpackBytes(const Row& row) const {
  QList<QByteArray> cells(headers_.size());
  if (!row.cells) return cells;
  const quint8* p = row.cells.get();
  const int n = int(GetVarint(p));
  if (cells.size() < n) cells.resize(n);
  for (int c = 0; c < n; ++c) {
    const quint32 len = GetVarint(p);
    cells[c] = QByteArray(reinterpret_cast<const char*>(p), qsizetype(len));
    p += len;
  }
  return cells;
}

void EditGridModel::InsertRow(int at, const QStringList& cells) {
  // A negative position becomes 0, the top; to append, pass the row count or more.
  at = std::clamp(at, 0, int(rows_.size()));
  QList<QByteArray> bytes;
  bytes.reserve(cells.size());
  for (const QString& text : cells) bytes << text.toUtf8();
  Row row;
  row.cells = Pack(bytes);
  if (!loading_) beginInsertRows({}, at, at);
  rows_.insert(rows_.begin() + at, std::move(row));
  if (!loading_) endInsertRows();
}

void EditGridModel::RemoveRow(int row) {
  if (row < 0 || row >= int(rows_.size())) return;
  if (!loading_) beginRemoveRows({}, row, row);
  rows_.erase(rows_.begin() + row);
  if (!loading_) endRemoveRows();
}

void EditGridModel::MoveRow(int row, int to) {
  const int n = int(rows_.size());
  if (row < 0 || to < 0 || row >= n || to >= n || row == to) return;
  // beginMoveRows takes the position before which the row lands.
  if (!loading_) beginMoveRows({}, row, row, {}, to > row ? to + 1 : to);
  Row moved = std::move(rows_[size_t(row)]);
  rows_.erase(rows_.begin() + row);
  // With the row already taken out, `to` is its final position in both directions: moving 1 to 3
  // in A B C D leaves A C D, then gives A C D B.
  rows_.insert(rows_.begin() + to, std::move(moved));
  if (!loading_) endMoveRows();
}

// Inside a load the reset is already open, so none is started here. The colour patterns stay and
// are reused by later rows.
void EditGridModel::Clear() {
  if (!loading_) beginResetModel();
  rows_.clear();
  rows_.shrink_to_fit();
  if (!loading_) endResetModel();
}

// Only opens the reset; the existing rows stay until Clear. Loads do not nest: a second call does
// nothing, and the first EndLoad ends the load.
void EditGridModel::BeginLoad() {
  if (loading_) return;
  beginResetModel();
  loading_ = true;
}

void EditGridModel::EndLoad() {
  if (!loading_) return;
  // Cleared before the reset ends, so that a change made in answer to the reset signal is
  // announced again.
  loading_ = false;
  endResetModel();
}

// Skips from length to length up to the column without unpacking the row. A column past the stored
// cells reads as empty.
QString EditGridModel::Text(int row, int col) const {
  if (row < 0 || row >= int(rows_.size()) || col < 0) return {};
  const quint8* p = rows_[size_t(row)].cells.get();
  if (!p) return {};
  const int n = int(GetVarint(p));
  for (int c = 0; c < n; ++c) {
    const quint32 len = GetVarint(p);
    if (c == col) return QString::fromUtf8(reinterpret_cast<const char*>(p), qsizetype(len));
    p += len;
  }
  return {};
}

void EditGridModel::SetText(int row, int col, const QString& text) {
  if (row < 0 || row >= int(rows_.size()) || col < 0) return;
  Row& r = rows_[size_t(row)];
  QList<QByteArray> cells = unpackBytes(r);
  if (cells.size() <= col) cells.resize(col + 1);
  QByteArray bytes = text.toUtf8();
  // An unchanged text neither repacks the row nor signals the views; this includes writing an
  // empty text to a cell that was never stored.
  if (cells[col] == bytes) return;
  cells[col] = std::move(bytes);
  r.cells = Pack(cells);
  changed(row, col);
}

// Gives exactly one text per caption; cells beyond the captions are left out.
QStringList EditGridModel::RowTexts(int row) const {
  QStringList out;
  if (row < 0 || row >= int(rows_.size())) return out;
  const QList<QByteArray> cells = unpackBytes(rows_[size_t(row)]);
  for (int c = 0; c < headers_.size(); ++c) out << QString::fromUtf8(cells.value(c));
  return out;
}

QRgb EditGridModel::CellRgb(int row, int col) const {
  if (row < 0 || row >= int(rows_.size())) return 0;
  return patterns_[rows_[size_t(row)].colors].value(col, 0);
}

void EditGridModel::SetCellRgb(int row, int col, QRgb rgb) {
  if (row < 0 || row >= int(rows_.size()) || col < 0) return;
  Row& r = rows_[size_t(row)];
  // Works on a copy, because rows with the same colours share one pattern and a change in place
  // would recolour them all.
  QList<QRgb> pattern = patterns_[r.colors];
  if (pattern.value(col, 0) == rgb) return;
  if (pattern.size() <= col) pattern.resize(col + 1, 0);
  pattern[col] = rgb;
  while (!pattern.isEmpty() && pattern.last() == 0) pattern.removeLast();
  // With the trailing zeros removed, equal colourings compare equal and find the same slot; a row
  // whose last colour is cleared returns to slot 0.
  r.colors = internPattern(pattern);
  if (!loading_) emit dataChanged(index(row, col), index(row, col), {Qt::BackgroundRole});
}

// Answers the slot of an equal pattern or appends a new one. Rows keep the slot number, so
// existing entries must never move or be removed.
quint32 EditGridModel::internPattern(const QList<QRgb>& pattern) {
  if (pattern.isEmpty()) return 0;
  const auto it = patternIndex_.constFind(pattern);
  if (it != patternIndex_.constEnd()) return it.value();
  const quint32 at = quint32(patterns_.size());
  patterns_.push_back(pattern);
  patternIndex_.insert(pattern, at);
  return at;
}

// `order` lists the old row for each new position and must name every row exactly once, because
// the rows are moved out one by one. {2, 0, 1} puts old row 2 first.
void EditGridModel::Reorder(const std::vector<int>& order) {
  if (order.size() != rows_.size()) return;
  if (!loading_) emit layoutAboutToBeChanged();
  std::vector<Row> sorted;
  sorted.reserve(rows_.size());
  for (int from : order) sorted.push_back(std::move(rows_[size_t(from)]));
  rows_ = std::move(sorted);
  if (!loading_) {
    // Persistent indexes (the current cell) follow their rows.
    const QModelIndexList before = persistentIndexList();
    std::vector<int> newRowOf(order.size());
    // Inverts the order, as an index knows its old row and needs the new one: {2, 0, 1} gives {1,
    // 2, 0}, so a cursor on old row 0 goes to row 1.
    for (size_t to = 0; to < order.size(); ++to) newRowOf[size_t(order[to])] = int(to);
    QModelIndexList after;
    for (const QModelIndex& i : before) after << index(newRowOf[size_t(i.row())], i.column());
    // Must come before layoutChanged, at which the views take up their persistent indexes again.
    changePersistentIndexList(before, after);
    emit layoutChanged();
  }
}

void EditGridModel::changed(int row, int col) {
  if (!loading_) emit dataChanged(index(row, col), index(row, col), {Qt::DisplayRole, Qt::EditRole});
}
