// 银行存款余额调节表: one row per bank account with its balances at the
// cut-off date and the adjusted balance (or "不平衡"); 查看 opens the
// account's two-column table (frmYETJB1), whose 详细 lists the open items
// (frmYHDZCXNew1). Read-only: the figures come from cashier/Adjust.
#pragma once

#include <QDialog>
#include <QWidget>
#include <vector>

#include "cashier/Adjust.h"

class LedgerEnv;
class QLabel;
class QTableWidget;

class frmYETJB : public QWidget {
  Q_OBJECT
 public:
  explicit frmYETJB(LedgerEnv& env, QWidget* parent = nullptr);
  QTableWidget* Grid() const { return grid_; }
  const std::vector<Adjust::Figures>& Rows() const { return rows_; }
  // The window's own size, which the frame of the main window's area takes
  // when it opens: the list shows all its columns.
  QSize sizeHint() const override { return {900, 420}; }

 public slots:
  void rSetup();
  void rPrint() { PrintTable(1); }
  void rPreview() { PrintTable(2); }
  void rDataOut() { PrintTable(3); }
  // Opens the two-column table of the current account (a data row only).
  void rView3();
  // Closes the window, or the sub-window of the main window holding it.
  void rExit();

 private:
  void PrintTable(int mode);
  LedgerEnv& env_;
  QTableWidget* grid_ = nullptr;
  QAction* view_ = nullptr;
  std::vector<Adjust::Figures> rows_;
};

// The classic two-column adjustment of one account.
class frmYETJB1 : public QDialog {
  Q_OBJECT
 public:
  frmYETJB1(LedgerEnv& env, const Adjust::Figures& figures, QWidget* parent = nullptr);
  // The label texts in reading order (for tests and printing).
  QStringList Texts() const;

 public slots:
  void rSetup();
  void rPrint() { PrintTable(1); }
  void rPreview() { PrintTable(2); }
  void rDataOut();
  // Opens the detailed table under the reconciliation query's function id.
  void ShowDetail();

 private:
  void PrintTable(int mode);
  LedgerEnv& env_;
  Adjust::Figures f_;
  QTableWidget* figures_ = nullptr;
};
