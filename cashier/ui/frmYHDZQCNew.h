// 银行对账期初: start date, both balances before adjustment and the
// statement's direction of one bank account, with the adjustment at the
// start date; its buttons open the opening items of each side. Every store
// goes through cashier/Opening as one unit.
#pragma once

#include <QDialog>

#include "cashier/Opening.h"

class LedgerEnv;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class frmYHDZQCNew : public QDialog {
  Q_OBJECT
 public:
  frmYHDZQCNew(LedgerEnv& env, QWidget* parent = nullptr);
  // Loads the account.
  void LoadData(const QString& code);
  // Stores start date and both openings; false when refused (said).
  bool SaveOpening();
  const Opening::State& Current() const { return state_; }
  bool BankFx() const { return state_.figures.debitDir; }
  QLineEdit* DateBox() const { return date_; }
  QLineEdit* JournalBox() const { return journal_; }
  QLineEdit* StatementBox() const { return statement_; }
  // The figure texts in the order of the frame: J0, S0, the four items,
  // the two adjusted balances.
  QStringList FigureTexts() const;

 public slots:
  void rSetup();
  void rPrint() { PrintOpening(1); }
  void rPreview() { PrintOpening(2); }
  void rDataOut();
  void rBankDirec();
  // The right-click menu's 调整余额方向 (its "direc" entry) is the same change.
  void rDirec() { rBankDirec(); }
  // Closes after storing, like every other way out: a typed amount is never
  // dropped.
  void rExit() { close(); }
  void ShowStatementItems();
  void ShowJournalItems();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void Show();
  void PrintOpening(int mode);
  QTableWidget* FiguresGrid();
  LedgerEnv& env_;
  Opening::State state_;
  QLabel* account_ = nullptr;
  QLabel* direction_ = nullptr;
  QLineEdit* date_ = nullptr;
  QLineEdit* journal_ = nullptr;
  QLineEdit* statement_ = nullptr;
  QLabel* labels_[6] = {};
  QPushButton* bankItems_ = nullptr;
  QPushButton* journalItems_ = nullptr;
};
