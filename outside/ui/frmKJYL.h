// The accounting calendar: the twelve periods of the login year with their
// first and last days, shown, not edited.
#pragma once

#include <QDialog>

class KjqjInfo;
class LedgerEnv;
class QPushButton;
class QTableWidget;

class frmKJYL : public QDialog {
  Q_OBJECT

 public:
  // The calendar of `env` (an empty table without one).
  explicit frmKJYL(LedgerEnv* env, QWidget* parent = nullptr);

  QTableWidget* MsGrid1 = nullptr;
  QPushButton* Command1 = nullptr;  // 退出

 private:
  void fill(LedgerEnv& env);
};
