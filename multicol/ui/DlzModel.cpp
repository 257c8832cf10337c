// The multi-column ledger's grid model; see DlzModel.h.
#include "multicol/ui/DlzModel.h"

#include <QBrush>
#include <QColor>

#include "multicol/DlEngine.h"

using basDLZ::DlCellKind;

// Shows a ledger as a Qt table: heading rows first, then the ledger's rows, read on demand through
// a reference that must outlive the model. Row and column counts are snapshots taken by Reset, so
// a recomputed ledger needs another Reset before views see its new size. Text serves both parts,
// and data adds alignment and colour.
DlzModel::DlzModel(const basDLZ::DlLedger& ledger, QObject* parent)
    : QAbstractTableModel(parent), ledger_(ledger) {
  Reset();
}

void DlzModel::Reset() {
  beginResetModel();
  // While filling, the ledger counts as having no rows, so views ask for headings only.
  rows_ = kHeadingRows + (filling_ ? 0 : ledger_.Rows().Size());
  cols_ = ledger_.Layout().ColumnCount();
  // -1 matches no ledger row, so the next read fetches fresh texts.
  cachedRow_ = -1;
  captions_ = Captions::Layout;
  endResetModel();
}

void DlzModel::SetFilling(bool filling) {
  filling_ = filling;
  // Reset returns the captions to Layout; the choice is carried across it.
  const Captions keep = captions_;
  Reset();
  captions_ = keep;
}

void DlzModel::SwitchCaptions() {
  // From Layout the first switch gives Codes; after that Codes and Names alternate, and only Reset
  // brings Layout back.
  captions_ = captions_ == Captions::Codes ? Captions::Names : Captions::Codes;
  // Row 0 shows the top text in every caption mode, so only row 1 changes.
  emit dataChanged(index(1, 0), index(1, std::max(cols_ - 1, 0)));
}

const QStringList& DlzModel::rowTexts(int ledgerRow) const {
  // Views ask cell by cell and role by role; keeping the last row avoids rebuilding its texts each
  // time.
  if (cachedRow_ != ledgerRow) {
    cached_ = ledger_.RowTexts(ledgerRow);
    cachedRow_ = ledgerRow;
  }
  return cached_;
}

QString DlzModel::heading(int row, int col) const {
  const basDLZ::DlGridColumn& c = ledger_.Layout().columns[static_cast<size_t>(col)];
  // A negative record means no ledger column stands behind this one, so its layout caption stays.
  if (row == 0 || captions_ == Captions::Layout || c.record < 0) return row == 0 ? c.top : c.bottom;
  const auto& cols = ledger_.Columns().Cols();
  if (c.record >= static_cast<int>(cols.size())) return c.bottom;
  const basDLZ::DlColumn& rec = cols[static_cast<size_t>(c.record)];
  const QString base = captions_ == Captions::Codes ? rec.Code : rec.Name;
  switch (c.kind) {
    case DlCellKind::Quantity:
      // With names chosen, a record named A heads its quantity column as A数量.
      return base + QStringLiteral("数量");
    case DlCellKind::Foreign:
      return base + QStringLiteral("外币");
    case DlCellKind::Amount:
      return base;
    default:
      return c.bottom;
  }
}

QString DlzModel::Text(int row, int col) const {
  if (row < 0 || row >= rows_ || col < 0 || col >= cols_) return {};
  if (row < kHeadingRows) return heading(row, col);
  return rowTexts(LedgerRow(row)).value(col);
}

int DlzModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }
int DlzModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : cols_; }

QVariant DlzModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int r = index.row();
  const int c = index.column();
  switch (role) {
    case Qt::DisplayRole:
      return Text(r, c);
    case Qt::TextAlignmentRole: {
      if (r < kHeadingRows) return int(Qt::AlignCenter);
      switch (ledger_.Layout().columns[static_cast<size_t>(c)].align) {
        case basDLZ::DlAlign::Number:
          return int(Qt::AlignRight | Qt::AlignVCenter);
        case basDLZ::DlAlign::Direction:
          return int(Qt::AlignCenter);
        case basDLZ::DlAlign::Text:
          break;
      }
      return int(Qt::AlignLeft | Qt::AlignVCenter);
    }
    case Qt::BackgroundRole:
      // The headings stay white; an unposted line is marked by colour too.
      if (r < kHeadingRows) return QBrush(Qt::white);
      // The mark is the leading asterisk in column 3's text.
      if (rowTexts(LedgerRow(r)).value(3).startsWith(QLatin1Char('*'))) return QBrush(QColor(192, 255, 192));
      return {};
    default:
      return {};
  }
}
