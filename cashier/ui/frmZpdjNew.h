// 支票登记: the cheque register of one bank account in the editable grid,
// with the cheque count and the outstanding amount. A cheque is checked and
// stored when the caret leaves its row; a reimbursed cheque is read-only
// but for its reimbursement date.
#pragma once

#include <QWidget>

#include "cashier/Cheque.h"

class EditGrid;
class LedgerEnv;
class QCloseEvent;
class QLabel;
class QToolBar;

class frmZpdjNew : public QWidget {
  Q_OBJECT
 public:
  static const QColor kReimbursed, kReimbursedDate, kOutstanding;

  explicit frmZpdjNew(LedgerEnv& env, QWidget* parent = nullptr);

  bool LoadData(const QString& account);
  const QString& Account() const { return account_; }

  // Commands of the toolbar, the right-click menu and the keys; add, delete,
  // batch delete, find and filter end the pending edit first.
 public slots:
  void rSetup();
  void rPrint() { PrintList(1); }
  void rPreview() { PrintList(2); }
  void rDataOut();
  void rAdd();
  bool rSave();
  void rDel();   // the current cheque, after a question
  void rDel1();  // 批删: the dialog, then DeleteReimbursed
  void rFind();
  void rFilt();
  void rExit();

 public:
  // The steps after their dialogs (also for tests).
  void DeleteCurrent();
  int DeleteReimbursed(const QString& from, const QString& to);
  void ApplyFilter(const ChequeRegister::Filter& f);
  // Prints (1) or previews (2) the cheques shown.
  void PrintList(int action);
  // First visible row from the top with this issue date and number ("" =
  // any); -1 when none.
  int FindRow(const QString& date, const QString& number) const;

  EditGrid* Grid() const { return grid_; }
  QLabel* CountLabel() const { return count_; }
  QLabel* OutstandingLabel() const { return outstanding_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void reload();
  void refreshCounters();
  void paint(int row, bool reimbursed);
  bool checkCell(int row, int col, QString& text);
  bool checkRow(int row, int& errorCol);

  LedgerEnv& env_;
  QString account_;
  ChequeRegister::Filter filter_;
  EditGrid* grid_ = nullptr;
  QToolBar* toolbar_ = nullptr;
  QLabel *accountLabel_ = nullptr, *count_ = nullptr, *outstanding_ = nullptr, *balance_ = nullptr;
};
