// 汇兑损益结转设置: the accounts to revalue, the entry account of the gain or
// loss and the voucher type. Rows and checks are the engine's
// (TransferDefExchange); the save is one transaction (TransferDefStore).
#pragma once

#include <QDialog>

#include "periodend/TransferDefExchange.h"

class LedgerEnv;
class QComboBox;
class QLineEdit;
class QTableWidget;

class frmHDSY : public QDialog {
  Q_OBJECT
 public:
  explicit frmHDSY(LedgerEnv& env, QWidget* parent = nullptr);

  QComboBox* Combo1() const { return combo1_; }
  QLineEdit* Text1() const { return text1_; }
  QTableWidget* Grid() const { return grid_; }
  // Toggles the mark of a data row.
  void ToggleRow(int row);
  // Leaving the entry box: false after its refusal.
  bool EntryLeft();
  // 确定: false when refused or failed (the window stays).
  bool Confirm();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  LedgerEnv& env_;
  std::vector<TransferDef::ExchangeRow> rows_;
  QComboBox* combo1_ = nullptr;
  QLineEdit* text1_ = nullptr;
  QTableWidget* grid_ = nullptr;
};
