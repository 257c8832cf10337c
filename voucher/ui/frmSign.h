// The component's drop-down pick list: voucher types for the bill's type
// cell, settlement styles for the auxiliary-item dialog. Double click or
// Enter chooses, Esc leaves without a choice.
#pragma once

#include <QDialog>
#include <QPoint>

class DbConnection;
class QListWidget;

class frmSign : public QDialog {
  Q_OBJECT

 public:
  // `pickKind`: PickLists::VoucherTypes or PickLists::SettleStyles.
  frmSign(DbConnection& conn, int pickKind, QWidget* parent = nullptr);

  QListWidget* List1() const { return List1_; }
  // True until an item is chosen.
  bool DlgCancel() const { return dlgCancel_; }
  // The chosen type word or settlement style code.
  const QString& PickResult1() const { return pickResult1_; }

  // Shows the list modally with its top-left corner at `globalTopLeft`;
  // true with `result` set when an item was chosen.
  static bool Pick(DbConnection& conn, int pickKind, const QPoint& globalTopLeft, QWidget* parent,
                   QString& result);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void choose();

  QListWidget* List1_;
  bool dlgCancel_ = true;
  QString pickResult1_;
};
