// Finding an outside voucher by its bill date, business type and number.
#pragma once

#include <QDialog>

#include "voucher/VouchHead.h"
#include "voucher/VoucherTask.h"

class QLineEdit;
class QPushButton;
class VoucherEnv;
class VoucherMessages;

class frmCZPZ : public QDialog {
  Q_OBJECT

 public:
  // `sysName`: the system whose vouchers are searched.
  frmCZPZ(VoucherEnv& env, VoucherMessages& msg, const VoucherTask& task, const QString& sysName,
          QWidget* parent = nullptr);

  // Outside keys of the voucher found (after 确定).
  const VouchHead& Found() const { return found_; }

  QLineEdit* Text1 = nullptr;  // 制单日期, optional
  QLineEdit* Text2 = nullptr;  // 业务类型, optional
  QLineEdit* Text3 = nullptr;  // 业务号, required
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;
  QPushButton* Command3 = nullptr;  // calendar

 public slots:
  void accept() override;

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  VoucherEnv& env_;
  VoucherMessages& msg_;
  const VoucherTask& task_;
  QString sysName_;
  VouchHead found_;
};
