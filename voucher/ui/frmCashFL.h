// The cash-flow split dialog ("现金流量表") of one entry: item codes, names and
// amounts; storing checks the total against the entry's amount.
#pragma once

#include <QDialog>

#include "voucher/Voucher.h"

class CashFlowSplit;
class QEvent;
class QLabel;
class QPushButton;
class QTableWidget;
class VoucherMessages;

class frmCashFL : public QDialog {
  Q_OBJECT

 public:
  // edit false shows the split read-only. The split is written into `v`.
  frmCashFL(CashFlowSplit& engine, VoucherMessages& msg, Voucher& v, int inid, bool edit,
            const QString& accountText, QWidget* parent = nullptr);

  // True once the dialog stored the entry's split (the bill's bCashOk).
  bool Saved() const { return saved_; }
  QTableWidget* Grid() const { return grid_; }
  QPushButton* SaveButton() const { return cmdSave_; }
  QPushButton* CancelButton() const { return cmdCancel_; }
  QPushButton* AddButton() const { return cmdAdd_; }
  QPushButton* DeleteButton() const { return cmdDel_; }

  void LoadData();
  // 保存: answers whether the dialog may close.
  bool SaveSplit();

 protected:
  void reject() override;
  // Enter in the grid goes to the next cell, never to a button.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Money entryAmount() const;
  bool checkRow(int row);
  void addRow();
  void setNameCell(int row, const QString& name);
  void nextCell();

  CashFlowSplit& engine_;
  VoucherMessages& msg_;
  Voucher& v_;
  int inid_;
  bool edit_;
  bool changed_ = false;
  bool saved_ = false;
  QTableWidget* grid_;
  QLabel* lblJe_;
  QLabel* lblCode_;
  QPushButton* cmdAdd_;
  QPushButton* cmdDel_;
  QPushButton* cmdSave_;
  QPushButton* cmdCancel_;
};
