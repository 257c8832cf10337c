// The accounting calendar: the twelve periods of the login year with their
// first and last days, shown, not edited. The main window opens it over the
// ledger environment, the voucher window over the periods its environment
// answers.
#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <array>

class LedgerEnv;
class QPushButton;
class QTableWidget;

class frmKJYL : public QDialog {
  Q_OBJECT

 public:
  // One row a period: its number ("03") and its first and last day as shown.
  using Rows = QList<std::array<QString, 3>>;

  explicit frmKJYL(const Rows& rows, QWidget* parent = nullptr);
  // The calendar of `env` (twelve empty rows without one).
  explicit frmKJYL(LedgerEnv* env, QWidget* parent = nullptr);

  static Rows RowsOf(LedgerEnv& env);

  QTableWidget* MsGrid1 = nullptr;
  QPushButton* Command1 = nullptr;  // 退出

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};
