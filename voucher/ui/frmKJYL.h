// The voucher window's accounting calendar (会计日历, F7): the twelve
// periods of the login year with their first and last days, read only.
#pragma once

#include <QDialog>

class QPushButton;
class QTableWidget;
class VoucherEnv;

// The outside layer has its own calendar window of this name over the full
// ledger environment; the component's one lives in its own namespace so that
// a program linking both keeps them apart.
namespace vouchctl {

class frmKJYL : public QDialog {
  Q_OBJECT

 public:
  explicit frmKJYL(const VoucherEnv& env, QWidget* parent = nullptr);

  QTableWidget* MsGrid1() const { return MsGrid1_; }
  QPushButton* Command1() const { return Command1_; }  // 退出

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QTableWidget* MsGrid1_;
  QPushButton* Command1_;
};

}  // namespace vouchctl
