// Choosing a sub-voucher (a page of five entries) of a long voucher.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class QToolButton;

class frmCZFD : public QDialog {
  Q_OBJECT

 public:
  // `count`: the number of sub-vouchers of the voucher on screen.
  explicit frmCZFD(int count, QWidget* parent = nullptr);

  int Page() const { return page_; }  // after 确定: 1..count

  QLineEdit* Text1 = nullptr;
  QToolButton* Up = nullptr;  // the up-down pair beside Text1
  QToolButton* Down = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;

 public slots:
  void accept() override;

 private:
  void step(int delta);
  int count_;
  int page_ = 0;
};
