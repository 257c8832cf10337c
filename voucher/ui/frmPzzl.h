// The list of a month's voided vouchers offered for deletion before the
// numbers are tidied; only those after the last posted number can be marked.
#pragma once

#include <QDialog>
#include <QList>

#include "voucher/PzRenumber.h"

class QTableWidget;

class frmPzzl : public QDialog {
  Q_OBJECT

 public:
  explicit frmPzzl(const QList<PzRenumber::VoidedVoucher>& rows, QWidget* parent = nullptr);
  // One mark per row given, in the same order.
  QList<bool> Marks() const;
  void SelectAll(bool on);  // 全选 / 全消

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void toggle(int row);
  QTableWidget* grid_ = nullptr;
};
