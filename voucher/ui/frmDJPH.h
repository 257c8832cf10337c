// Cheque registration dialog ("票号登记"): who drew the cheque of the current
// entry, when, with what limit and for what; the accepted row is kept with
// the voucher and written when the voucher is stored.
#pragma once

#include <QDialog>

#include "voucher/ChequeRegister.h"

class DbConnection;
class QLabel;
class QLineEdit;
class QPushButton;
class VoucherMessages;

class frmDJPH : public QDialog {
  Q_OBJECT

 public:
  // accountName: the entry account's name; voucherDate: "yyyy.mm.dd".
  frmDJPH(DbConnection& conn, VoucherMessages& msg, const VoucherEntry& entry, const QString& accountName,
          const QString& voucherDate, QWidget* parent = nullptr);

  // The row of an accepted registration (valid after 确定 closed the dialog).
  const ChequeWrite& Row() const { return row_; }

  QLabel* LabKm;
  QLabel* LabPH;
  QLineEdit* Text1;       // 领用日期
  QLineEdit* Text2;       // 领用部门
  QLineEdit* Text3;       // 姓名
  QLineEdit* Text4;       // 限额
  QLineEdit* Text5;       // 用途
  QLineEdit* Text6;       // 备注
  QPushButton* Command1;  // 确定
  QPushButton* Command2;  // calendar
  QPushButton* Command3;  // department reference
  QPushButton* Command4;  // person reference
  QPushButton* Command5;  // 放弃

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void confirm();
  void reference(QLineEdit* box, int kind);

  DbConnection& conn_;
  VoucherMessages& msg_;
  VoucherEntry entry_;
  QString voucherDate_;
  ChequeWrite row_;
};
