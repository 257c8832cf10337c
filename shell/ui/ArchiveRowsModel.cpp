// The archive window's records; see ArchiveRowsModel.h.
#include "shell/ui/ArchiveRowsModel.h"

#include <algorithm>

ArchiveRowsModel::ArchiveRowsModel(const QStringList& heads, bool withParent,
                                   const QList<ArchiveEditor::Field>& fields, QObject* parent)
    : QAbstractTableModel(parent), heads_(heads), withParent_(withParent), fields_(fields) {
  flagColumn_.assign(size_t(heads.size()), false);
  // Fields follow code, name and the optional parent, so fields[0] is column 3 with a parent and
  // column 2 without. This has to agree with the order in cellsOf. Fields beyond the captions get
  // no entry, which keeps the index inside flagColumn_.
  const int start = withParent ? 3 : 2;
  for (int f = 0; f < fields.size() && start + f < heads.size(); ++f)
    flagColumn_[size_t(start + f)] = fields[f].type == ArchiveEditor::FieldType::Flag;
}

QStringList ArchiveRowsModel::cellsOf(const ArchiveEditor::Row& r) const {
  QStringList cells = {r.code, r.name};
  if (withParent_) cells << r.parent;
  for (const ArchiveEditor::Field& f : fields_) cells << r.values.value(f.key);
  return cells;
}

void ArchiveRowsModel::SetAll(const QList<ArchiveEditor::Row>& rows) {
  beginResetModel();
  // Without a reader ByPlace() is false, and cells() then takes its rows from all_.
  reader_ = {};
  parts_.clear();
  all_.clear();
  all_.reserve(size_t(rows.size()));
  for (const ArchiveEditor::Row& r : rows) all_.push_back(cellsOf(r));
  count_ = int(all_.size());
  endResetModel();
}

void ArchiveRowsModel::SetReader(Reader reader) {
  // Counted before the reset begins: if the count throws, the model keeps its rows and the views
  // are not left inside an open reset.
  const int count = reader.count();
  beginResetModel();
  reader_ = std::move(reader);
  all_.clear();
  parts_.clear();
  count_ = count;
  endResetModel();
}

void ArchiveRowsModel::Reread() {
  if (!ByPlace()) return;
  const int count = reader_.count();
  if (count != count_) {
    beginResetModel();
    parts_.clear();
    count_ = count;
    endResetModel();
    return;
  }
  // With the count unchanged no reset is needed, so the views keep their selection and position
  // and ask for the cells in sight again. An empty archive has no valid corner index to report.
  parts_.clear();
  if (count_ > 0) emit dataChanged(index(0, 0), index(count_ - 1, columnCount() - 1));
}

int ArchiveRowsModel::RowsHeld() const {
  if (!ByPlace()) return int(all_.size());
  size_t held = 0;
  for (const auto& [number, part] : parts_) held += part.rows.size();
  return int(held);
}

int ArchiveRowsModel::FindHeld(const QString& typed) const {
  if (typed.isEmpty()) return -1;
  int begins = -1;
  for (size_t r = 0; r < all_.size(); ++r) {
    const QString& code = all_[r].first();
    if (code == typed) return int(r);
    // A prefix match is only remembered, since an exact one may follow: with "100" before "10",
    // typing "10" finds the second row.
    if (begins < 0 && code.startsWith(typed)) begins = int(r);
  }
  return begins;
}

ArchiveRowsModel::Reader::Rows ArchiveRowsModel::readPart(int number) const {
  const int first = number * kPart;
  // The last part may be short: of 600 records, part 2 starts at 512 and holds 88.
  const int size = qMin(kPart, count_ - first);
  // After a full part held, from its last code on; before one held, up to
  // its first; the last part from the archive's end; else by place.
  if (const auto before = parts_.find(number - 1);
      before != parts_.end() && before->second.rows.size() == size_t(kPart) && reader_.rowsFrom) {
    // rowsFrom returns the record at `last` too, so one more is asked for and that one dropped. If
    // it has been deleted since, the first row is already a new one and stays.
    const QString last = before->second.rows.back().first();
    Reader::Rows rows = reader_.rowsFrom(last, size + 1);
    if (rows && !rows->isEmpty() && rows->first().code == last) rows->removeFirst();
    return rows;
  }
  if (const auto after = parts_.find(number + 1);
      after != parts_.end() && !after->second.rows.empty() && reader_.rowsBefore)
    return reader_.rowsBefore(after->second.rows.front().first(), size);
  if (first + size == count_ && reader_.rowsBefore) return reader_.rowsBefore(QString(), size);
  return reader_.rowsAt(first, kPart);
}

void ArchiveRowsModel::hold(int number, const QList<ArchiveEditor::Row>& rows) const {
  // Room is made before the new part goes in, so the part just read is never the one dropped.
  if (parts_.size() >= size_t(kPartsHeld)) {
    const auto least = std::min_element(parts_.begin(), parts_.end(), [](const auto& a, const auto& b) {
      return a.second.used < b.second.used;
    });
    parts_.erase(least);
  }
  Part part;
  part.rows.reserve(size_t(rows.size()));
  for (const ArchiveEditor::Row& r : rows) part.rows.push_back(cellsOf(r));
  part.used = ++uses_;
  parts_[number] = std::move(part);
}

void ArchiveRowsModel::ReadAround(int position, const QString& code) {
  if (!ByPlace() || position < 0 || position >= count_ || code.isEmpty()) return;
  const int number = position / kPart;
  if (parts_.count(number) || !reader_.rowsFrom || !reader_.rowsBefore) return;
  // Example: position 600 lies in part 2 (512 to 767), so 88 records are read before the code and,
  // in an archive of 768 or more, 168 from it on. Fewer than 88 before it would put the code on
  // the wrong row, so nothing is held then.
  const int inPart = position - number * kPart;
  const Reader::Rows before = reader_.rowsBefore(code, inPart);
  if (!before || before->size() != inPart) return;  // the part is read by place instead
  const Reader::Rows from = reader_.rowsFrom(code, qMin(kPart, count_ - number * kPart) - inPart);
  if (!from) return;
  hold(number, *before + *from);
}

// The pointer lasts only until the rows are replaced or another part is read, as hold() may then
// drop the part it points into. Value() copies the cell out at once for that reason.
const QStringList* ArchiveRowsModel::cells(int row) const {
  if (row < 0 || row >= count_) return nullptr;
  if (!ByPlace()) return &all_[size_t(row)];
  // Row 300 is row 44 of part 1. A failed read is held as an empty part, so repainting does not
  // repeat it for each cell.
  const int number = row / kPart;
  auto at = parts_.find(number);
  if (at == parts_.end()) {
    // A failed read leaves the part's rows empty until the list is read again.
    hold(number, readPart(number).value_or(QList<ArchiveEditor::Row>()));
    at = parts_.find(number);
  }
  // Each access renews the part's mark, so the parts being shown outlast those scrolled past.
  at->second.used = ++uses_;
  const size_t inPart = size_t(row % kPart);
  return inPart < at->second.rows.size() ? &at->second.rows[inPart] : nullptr;
}

QString ArchiveRowsModel::Code(int row) const { return Value(row, 0); }

QString ArchiveRowsModel::Value(int row, int col) const {
  const QStringList* c = cells(row);
  return c ? c->value(col) : QString();
}

int ArchiveRowsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count_; }

int ArchiveRowsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(heads_.size());
}

QVariant ArchiveRowsModel::data(const QModelIndex& index, int role) const {
  // Turns away invalid indexes and those of another model; flagColumn_ below is read without a
  // range check.
  if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
  if (role != Qt::DisplayRole && role != kValueRole) return {};
  const QString value = Value(index.row(), index.column());
  if (role == Qt::DisplayRole && flagColumn_[size_t(index.column())])
    return value == QLatin1String("1") ? QStringLiteral("√") : QString();
  return value;
}

QVariant ArchiveRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < heads_.size())
    return heads_[section];
  return QAbstractTableModel::headerData(section, orientation, role);
}
