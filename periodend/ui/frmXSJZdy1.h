// 销售成本结转一览表: the cost of sales of a run before any voucher exists;
// 确定 makes the voucher (stock credited, cost debited) and hands it over.
#pragma once

#include <QDialog>

#include "periodend/TransferGenCost.h"
#include "periodend/ui/TransferTrialUi.h"

class LedgerEnv;
class QLabel;
class QTableWidget;

class frmXSJZdy1 : public QDialog {
  Q_OBJECT
 public:
  // `digest` is the voucher lines' digest (CostDigest of the run's months).
  frmXSJZdy1(LedgerEnv& env, TransferGen::CostOverview overview, const QString& digest,
             TransferTrial::HandOver handOver, QWidget* parent = nullptr);

  QTableWidget* Grid() const { return grid_; }
  // 确定: false when no voucher was handed over (the window stays open).
  bool Confirm();
  // 预览 (2) and 打印 (3).
  void Print(int action);

  // The background of rows that are not carried.
  static QColor NotCarriedColour() { return QColor(192, 255, 255); }

 private:
  LedgerEnv& env_;
  TransferGen::CostOverview overview_;
  QString digest_;
  TransferTrial::HandOver handOver_;
  QTableWidget* grid_ = nullptr;
};
