// Conditions on the ten user-defined items of voucher lines: one box per item
// under the item's caption; 确定 checks each text by the item's data type and
// hands the conditions to the query window.
#pragma once

#include <QDialog>
#include <QList>

#include "voucher/VoucherQuery.h"

class QLabel;
class QLineEdit;
class VoucherEnv;
class VoucherMessages;

class frmZYX : public QDialog {
  Q_OBJECT

 public:
  frmZYX(const VoucherEnv& env, VoucherMessages& msg, QWidget* parent = nullptr);

  // The conditions of the last 确定 (the box texts stay for the next time).
  const QList<UserItemCond>& Conditions() const { return conds_; }

  void Command1_Click();  // 确定

  QList<QLabel*> Label1;
  QList<QLineEdit*> Text1;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  const VoucherEnv& env_;
  VoucherMessages& msg_;
  QList<UserItemCond> conds_;
};
