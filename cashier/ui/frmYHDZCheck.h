// 对账平衡检查: the matched lines of both sides side by side, and whether
// they balance.
#pragma once

#include <QDialog>

#include "cashier/Match.h"

class QLabel;
class QTableWidget;

class frmYHDZCheck : public QDialog {
  Q_OBJECT
 public:
  explicit frmYHDZCheck(const BankMatch::Balance& balance, QWidget* parent = nullptr);
  QTableWidget* Grid() const { return grid_; }
  // "平衡" or "不平衡".
  QString Verdict() const;

 private:
  QTableWidget* grid_ = nullptr;
  QLabel* verdict_ = nullptr;
};
