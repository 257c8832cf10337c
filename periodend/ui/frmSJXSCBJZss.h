// 售价(计划价)销售成本试算表: the difference rates, differences and costs of a
// selling-price run before any voucher exists; 确定 makes the voucher by the
// month-end method and hands it over.
#pragma once

#include <QDialog>

#include "periodend/TransferGenSellPrice.h"
#include "periodend/ui/TransferTrialUi.h"

class LedgerEnv;
class QLabel;
class QPushButton;
class QTableWidget;

class frmSJXSCBJZss : public QDialog {
  Q_OBJECT
 public:
  frmSJXSCBJZss(LedgerEnv& env, TransferGen::SellPriceRun run, const QString& digest,
                TransferTrial::HandOver handOver, QWidget* parent = nullptr);

  QTableWidget* Grid() const { return grid_; }
  QPushButton* ShowButton() const { return show_; }
  // The value shown beside heading n (0 voucher type .. 7 formula).
  QString Heading(int n) const;
  // 显示 / 隐藏 of the detail columns.
  void ToggleDetails();
  // 确定: false when no voucher was handed over (the window stays open).
  bool Confirm();
  // 预览 (2) and 打印 (3).
  void Print(int action);

 private:
  LedgerEnv& env_;
  TransferGen::SellPriceRun run_;
  QString digest_;
  TransferTrial::HandOver handOver_;
  QTableWidget* grid_ = nullptr;
  QPushButton* show_ = nullptr;
  QLabel* content_[8] = {};
};
