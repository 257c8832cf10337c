// 支票查找: an issue date and a cheque number to look for.
#pragma once

#include <QDialog>

class ChequeDateBox;
class LedgerEnv;
class QLineEdit;

class frmZPDJFind : public QDialog {
  Q_OBJECT
 public:
  explicit frmZPDJFind(LedgerEnv& env, QWidget* parent = nullptr);
  // After 确定: the date as the register shows it ("" = any) and the number.
  QString FindDate() const { return date_; }
  QString FindId() const { return id_; }
  ChequeDateBox* DateBox() const { return dateBox_; }
  QLineEdit* NumberBox() const { return number_; }

 private:
  void confirm();

  LedgerEnv& env_;
  ChequeDateBox* dateBox_ = nullptr;
  QLineEdit* number_ = nullptr;
  QString date_, id_;
};
