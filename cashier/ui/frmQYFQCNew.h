// The opening items windows of both sides, company (企业方期初: period-21
// items and voucher lines before the start) and bank (银行方期初: statement
// lines before the start). A row is stored when the caret leaves it, through
// the engine cashier/OpeningItems, which also decides deletions.
#pragma once

#include <QDate>
#include <QDialog>

#include "cashier/MatchFilter.h"
#include "cashier/ui/CashierTools.h"
#include "outside/Money.h"

class EditGrid;
class LedgerEnv;
class QLabel;

// What both windows share: the grid, the toolbar, closing only once the
// pending row is stored.
class OpeningItemsWindow : public QDialog {
  Q_OBJECT
 public:
  EditGrid* Grid() const { return grid_; }

 public slots:
  void rSetup();
  void rPrint() { PrintItems(1); }
  void rPreview() { PrintItems(2); }
  void rDataOut() { PrintItems(3); }
  void rAdd();
  // Ends the pending edit, which stores the row.
  void rSave();
  void rDel();
  // 过滤: ends the pending edit, asks the filter and shows the passing rows.
  void rFilt();
  void rExit() { close(); }

 public:
  // Shows the rows that pass `f` (all of them with the filter off); the
  // values stay for the next use of the dialog.
  void ApplyFilter(const BankMatch::FilterValues& f);

 protected:
  // `filterKind`: the caller kind of the filter dialog; `rule`: the cells it reads.
  OpeningItemsWindow(LedgerEnv& env, const QString& caption, const QString& format, int filterKind,
                     const CashierTools::RuleColumns& rule, QWidget* parent);
  void closeEvent(QCloseEvent* event) override;
  virtual void DeleteRow(int row) = 0;
  virtual void PrintItems(int mode) = 0;
  // A cell's check; may rewrite the text into its stored form.
  virtual bool CheckCell(int row, int col, QString& text) = 0;
  // Every cell of the row through its check; the first refusal names its
  // column.
  bool CellsPass(int row, int& errorCol);
  // Shows a refusal; answers false.
  bool Refuse(const QString& message);
  // Paints every cell of a row in the colour of its state.
  void Paint(int row, int state);

  LedgerEnv& env_;
  QString format_;
  EditGrid* grid_ = nullptr;
  QLabel* account_ = nullptr;
  QLabel* opening_ = nullptr;
  QString code_;
  QDate start_;

 private:
  int filterKind_;
  CashierTools::RuleColumns rule_;
  BankMatch::FilterValues filter_;
};

class frmQYFQCNew : public OpeningItemsWindow {
  Q_OBJECT
 public:
  explicit frmQYFQCNew(LedgerEnv& env, QWidget* parent = nullptr);
  void LoadData(const QString& code, const QDate& start, const QString& currency);

 protected:
  void DeleteRow(int row) override;
  void PrintItems(int mode) override;

 private:
  bool CheckCell(int row, int col, QString& text) override;
  bool CheckRow(int row, int& errorCol);
  bool foreign_ = false;
};

class frmYHFQCNew : public OpeningItemsWindow {
  Q_OBJECT
 public:
  explicit frmYHFQCNew(LedgerEnv& env, QWidget* parent = nullptr);
  // `debitDir`: the statement direction the opening window shows.
  void LoadData(const QString& code, const QDate& start, bool debitDir);

 protected:
  void DeleteRow(int row) override;
  void PrintItems(int mode) override;

 private:
  bool CheckCell(int row, int col, QString& text) override;
  bool CheckRow(int row, int& errorCol);
  void CalcBalances();
  bool debitDir_ = true;
  Money opening_s0_;
};
