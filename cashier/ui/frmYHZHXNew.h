// 核销银行账: writes off the reconciled items of a chosen bank account, or
// (Alt+U) undoes that write-off. The engine (cashier/WriteOff) takes the
// account lock, proves the balance and writes; the window only chooses.
#pragma once

#include <QDialog>

class LedgerEnv;
class QComboBox;
class QPushButton;

class frmYHZHXNew : public QDialog {
  Q_OBJECT
 public:
  frmYHZHXNew(LedgerEnv& env, QWidget* parent = nullptr);

  // The write-off of the chosen account (确定).
  void WriteOff();
  // The undo (Alt+U); nothing while there is no bank account.
  void UndoWriteOff();
  QComboBox* Accounts() const { return combo_; }
  QPushButton* OkButton() const { return ok_; }

 private:
  LedgerEnv& env_;
  QComboBox* combo_ = nullptr;
  QPushButton* ok_ = nullptr;
};
