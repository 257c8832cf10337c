// 期间损益结转设置: for every profit-and-loss leaf account the account its
// balance is carried to, the profit account and the voucher type. The rows,
// checks and store are the engine's (TransferDefProfitLoss, TransferDefStore).
#pragma once

#include <QDialog>

#include "periodend/TransferDefProfitLoss.h"

class EditGrid;
class LedgerEnv;
class QComboBox;
class QLabel;
class QLineEdit;

class frmSYJZdy : public QDialog {
  Q_OBJECT
 public:
  explicit frmSYJZdy(LedgerEnv& env, QWidget* parent = nullptr);

  QLineEdit* TxtLrKm() const { return txtLrKm_; }
  QComboBox* CboPZLB() const { return cboPZLB_; }
  EditGrid* Grid() const { return grid_; }
  QLabel* Explanation() const { return label1_; }
  // Leaving the profit-account box: the rows take its account (a leaf) or
  // are emptied; false after "科目不合法".
  bool ProfitBoxLeft();
  // 确定: checks and stores; closes when stored. False when refused.
  bool Confirm();
  // 打印 (3) and 预览 (2) of the grid as shown.
  void Print(int action);

 private:
  void showRow(int row);
  bool checkCell(int row, int col, QString& text);
  bool finishAndCheck();

  LedgerEnv& env_;
  TransferDef::PlWords words_;
  std::vector<TransferDef::PlRow> rows_;
  QString openedProfit_;  // the box's account when the window opened
  QString checkedText_;   // the box text last checked
  QLineEdit* txtLrKm_ = nullptr;
  QComboBox* cboPZLB_ = nullptr;
  EditGrid* grid_ = nullptr;
  QLabel* label1_ = nullptr;
};
