// The print dialog of the voucher summary: chooses between the amount layout
// (code, name and the amount totals) and the full layout with foreign
// currency and quantity, then prints the summary or sets up the page of the
// chosen layout. The dialog stays open after each run; 退出 closes it.
#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;
class QRadioButton;

class frmPrintHz : public QDialog {
  Q_OBJECT

 public:
  // `bSetorPrn`: −1 page setup, 0 printing.
  explicit frmPrintHz(qint16 bSetorPrn, QWidget* parent = nullptr);
  ~frmPrintHz() override;

  // The print format of the chosen layout, as page setup stores it.
  QString SetupFormat() const;
  bool AmountLayout() const;

  // Command1: page setup of the chosen layout, or printing in it.
  void Run();

  // What Command1 calls (set by the summary window).
  std::function<void(const QString& format)> PageSetup;
  std::function<void(bool amountLayout)> Print;

  const qint16 bSetorPrn;
  QRadioButton* Option1 = nullptr;  // 金额式
  QRadioButton* Option2 = nullptr;  // 数量外币式
  QLabel* Image2 = nullptr;         // sample of 金额式
  QLabel* Image3 = nullptr;         // sample of 数量外币式
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;

 private:
  void showSample();
};
