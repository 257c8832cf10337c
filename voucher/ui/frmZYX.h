// Conditions on the ten user-defined items of voucher lines: one box per item
// under the item's caption; 确定 checks each text by the item's data type and
// hands the conditions to the query window. A box's button, F2 or F9 opens
// the helper of its type: the value list of a text item, the calendar of a
// date item, the calculator of a number (whose button stays hidden).
#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>

#include "voucher/VoucherQuery.h"

class QLabel;
class QLineEdit;
class QToolButton;
class VoucherEnv;
class VoucherMessages;

class frmZYX : public QDialog {
  Q_OBJECT

 public:
  frmZYX(VoucherEnv& env, VoucherMessages& msg, QWidget* parent = nullptr);

  // The conditions of the last 确定 (the box texts stay for the next time).
  const QList<UserItemCond>& Conditions() const { return conds_; }

  void Command1_Click();  // 确定
  // The helper of item k (0-based) for its box, by the item's data type.
  void cmdCz_Click(int k);

  QList<QLabel*> Label1;
  QList<QLineEdit*> Text1;
  QList<QToolButton*> cmdCz;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  VoucherEnv& env_;
  VoucherMessages& msg_;
  QList<UserItemCond> conds_;
  QStringList types_;  // data type of each item
};
