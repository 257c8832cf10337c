// The rows of a multi-column ledger in its window: two heading rows from
// the ledger's layout, then the rows of its last run, their texts made by
// the ledger when the view asks (one row's texts kept at a time). The
// analysis captions show the layout's texts, the columns' account codes or
// the definition's column names (转换).
#pragma once

#include <QAbstractTableModel>
#include <QStringList>

namespace basDLZ {
class DlLedger;
}

class DlzModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  static constexpr int kHeadingRows = 2;
  // What heading row 1 of the analysis columns shows.
  enum class Captions { Layout, Codes, Names };

  explicit DlzModel(const basDLZ::DlLedger& ledger, QObject* parent = nullptr);

  // The ledger's layout or rows changed: everything is read again.
  void Reset();
  // While the engine fills the ledger the model shows the headings alone
  // (the rows change under it); false reads the rows again.
  void SetFilling(bool filling);
  // 转换: after a layout codes; then names and codes in turn.
  void SwitchCaptions();
  Captions ShownCaptions() const { return captions_; }

  // Text of a cell; rows 0 and 1 are the headings.
  QString Text(int row, int col) const;
  // Ledger row of a grid row (-1 for a heading row).
  static int LedgerRow(int gridRow) { return gridRow - kHeadingRows; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  QString heading(int row, int col) const;
  const QStringList& rowTexts(int ledgerRow) const;

  const basDLZ::DlLedger& ledger_;
  Captions captions_ = Captions::Layout;
  bool filling_ = false;
  int rows_ = 0;
  int cols_ = 0;
  mutable int cachedRow_ = -1;
  mutable QStringList cached_;
};
