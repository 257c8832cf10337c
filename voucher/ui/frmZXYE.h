// The latest-balance table of an entry ("最新余额一览表"): account, auxiliary
// objects, period, unit and currency above a grid of the opening balance,
// the period's and the year's debit and credit, and the closing balance.
#pragma once

#include <QDialog>

#include "voucher/PzBalance.h"

class QLabel;
class QTableWidget;

class frmZXYE : public QDialog {
  Q_OBJECT

 public:
  explicit frmZXYE(QWidget* parent = nullptr);

  // Shows `r`; periodText is the period's month ("yyyy.mm"), quanDecDgt the
  // decimals of quantities.
  void Fill(const PzBalance::Result& r, const QString& periodText, int quanDecDgt);

  QLabel* labKM;
  QLabel* labFZX;
  QLabel* labTime;
  QLabel* labDW;
  QLabel* labBZ;
  QTableWidget* MSFlexGrid1;
};
