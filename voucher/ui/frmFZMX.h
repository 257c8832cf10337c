// Auxiliary detail view ("辅助明细") of the entry on screen: the account's lines
// narrowed to the entry's objects, from a chosen period to the voucher's date.
#pragma once

#include <QDate>
#include <QDialog>

#include "voucher/AuxDetail.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QTimer;
class VoucherEnv;

class frmFZMX : public QDialog {
  Q_OBJECT

 public:
  explicit frmFZMX(VoucherEnv& env, QWidget* parent = nullptr);

  // Set by the command before the window is shown.
  AuxDetailKeys Keys;
  QString Measure;       // the account's unit, "" none
  QString CurrencyName;  // the account's currency, "" none
  QDate dBillDate;       // last day shown
  int iPeriod = 1;       // start period 1..12
  QDate dYCDate;         // first day of the start period
  bool bExit = false;    // stop request of the running fill
  bool bUnLoad = false;  // a fill has ended: the button closes

  QLabel* lblKm;
  QLabel* lblFZ;
  QLabel* lblRQ;
  QComboBox* cboPeriod;
  QTableWidget* ReVivo1;
  QLabel* lblDisp;
  QPushButton* cmdExit;

  // Runs the fill for iPeriod .. dBillDate (the timer's tick and the combo).
  void ThreadProc();
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void load();
  void layoutGrid();
  void addRow(const AuxDetailRow& r);
  void setRange();

  VoucherEnv& env_;
  QTimer* Timer1;
  bool loading_ = false;
  bool loaded_ = false;
};
