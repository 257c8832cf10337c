// 汇兑损益试算表: the revalued balances of an exchange gain-and-loss run
// before any voucher exists; 确定 makes the voucher and hands it over.
#pragma once

#include <QDialog>
#include <vector>

#include "periodend/TransferGenExchange.h"
#include "periodend/ui/TransferTrialUi.h"

class LedgerEnv;
class QLabel;
class QTableWidget;

class frmHDSYzxssb : public QDialog {
  Q_OBJECT
 public:
  frmHDSYzxssb(LedgerEnv& env, const QString& entryCode, std::vector<TransferGen::ExchTrialRow> rows,
               TransferTrial::HandOver handOver, QWidget* parent = nullptr);

  QTableWidget* Grid() const { return grid_; }
  QLabel* SignLabel() const { return sign_; }
  QLabel* EntryLabel() const { return entry_; }
  // 确定: false when no voucher was handed over (the table stays open).
  bool Confirm();
  // 预览 (2) and 打印 (3).
  void Print(int action);

 private:
  LedgerEnv& env_;
  QString entryCode_;
  QString signWord_;
  std::vector<TransferGen::ExchTrialRow> rows_;
  TransferTrial::HandOver handOver_;
  QTableWidget* grid_ = nullptr;
  QLabel* sign_ = nullptr;
  QLabel* entry_ = nullptr;
};
