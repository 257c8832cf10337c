// 银行对账单: the statement lines of one bank account in the editable grid,
// with the running balance. A line is checked and stored when the caret
// leaves it; reconciled lines and opening items are read-only (their
// colours are registered with the grid) and cannot be deleted here.
#pragma once

#include <QWidget>

#include "cashier/MatchFilter.h"
#include "cashier/Statement.h"

class EditGrid;
class LedgerEnv;
class QAction;
class QCloseEvent;
class QLabel;
class QToolBar;

class frmYHDZDNew : public QWidget {
  Q_OBJECT
 public:
  enum Col { kDate, kId, kSettle, kTicket, kDebit, kCredit, kBalance, kCols };
  // Row colours; the last four are read-only.
  static const QColor kOpen, kLocked, kReconciled, kOpeningClosed, kWrittenOff;

  explicit frmYHDZDNew(LedgerEnv& env, QWidget* parent = nullptr);

  // Loads the account's statement for the months (1..12, 0 = no bound).
  bool LoadData(const QString& account, int fromMonth, int toMonth);
  const BankStatement::Context& Context() const { return ctx_; }

  // Commands of the toolbar, the right-click menu and the keys; add, delete
  // and filter first end the pending edit.
 public slots:
  void rSetup();
  void rPrint() { PrintStatement(1); }
  void rPreview() { PrintStatement(2); }
  void rDataOut();
  void rAdd();
  bool rSave();  // ends the pending edit; false when the line is refused
  void rDel();
  void rFilt();
  void rExit();

 public:
  // Imports a statement file; answers the lines stored (-1 refused).
  int ImportFile(const QString& path);
  void ApplyFilter(const BankMatch::FilterValues& f);
  // Prints (1) or previews (2) the lines shown.
  void PrintStatement(int action);

  EditGrid* Grid() const { return grid_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void reload();
  // Appends an empty entry row (its balance cell read-only); answers it.
  int addEntryRow(const QString& dateText);
  void addStoredRow(const BankStatement::Row& r);
  void paint(int row, BankStatement::RowState state);
  // The state a stored row was shown in, told by its colour.
  BankStatement::RowState stateOf(int row) const;
  bool checkCell(int row, int col, QString& text);
  bool checkRow(int row, int& errorCol);
  void deleteRows(int from, int to);
  void rImport();

  LedgerEnv& env_;
  BankStatement::Context ctx_;
  int fromMonth_ = 0, toMonth_ = 0;
  BankMatch::FilterValues filter_;
  EditGrid* grid_ = nullptr;
  QToolBar* toolbar_ = nullptr;
  QLabel* account_ = nullptr;
  bool reloadPending_ = false;
};
