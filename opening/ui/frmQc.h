// The opening balance window: the whole chart in one grid with the
// year-start balance, the debit and credit accumulated before the start
// month and the opening of the start month; every committed cell is stored
// at once with its roll-up. Commands: print set-up, print, preview, data
// output, direction change, trial balance, find, reconciliation, refresh,
// clearing.
#pragma once

#include <QDialog>
#include <QList>
#include <QString>

#include "opening/QcStore.h"

class LedgerEnv;
class QAction;
class QLabel;
class QTableWidget;
class QToolBar;

class frmQc : public QDialog {
  Q_OBJECT

 public:
  // editTask: opened with the edit function (GL010301); the window is
  // still read-only once a voucher of the year is posted.
  frmQc(LedgerEnv& env, bool editTask, QWidget* parent = nullptr);
  ~frmQc() override;

  // Rebuilds the grid from the database.
  bool LoadCode();
  // The edit path of one cell, as the grid runs it: begin (locks, checks),
  // commit of the typed text (checks, storage), end (locks released).
  // BeginEdit false: no edit. CommitCell false: the text was refused or not
  // stored; the grid then shows what the database holds.
  bool BeginEdit(int row, int column);
  bool CommitCell(int row, int column, const QString& text);
  void EndEdit();

  void ChangeDir();
  void ShowBalance();
  void FindAccount();
  // 对账: the opening reconciliation window, modal over this one.
  void ShowQcDz();
  void ClearAccount();
  void Refresh();
  // 1 print, 2 preview, 3 data output, after the range dialog.
  void PrintQc(int action);
  void PageSetup();

  // Puts the grid on the first row of the account; false when it has none.
  bool GoToAccount(const QString& code);

  bool ViewAmend = false;
  bool ShowName = true;
  bool ChinEngl = true;
  Qc::Layout layout;
  QTableWidget* grdMain = nullptr;
  QList<Qc::GridRow> rows;
  QAction *actDirect = nullptr, *actCheck = nullptr, *actClear = nullptr, *actPrint = nullptr;

  // Texts of a row's value cells 3..6, as shown.
  QStringList CellTexts(int row) const;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void buildGrid();
  void fillValues(int row);
  void refreshValues();
  void openDetail(int row, int column);
  void switchCodeName();
  void switchNameLang();
  QString accountText(const Qc::GridRow& r) const;
  void releaseLocks();

  LedgerEnv& env_;
  QString lockCode_, lockUpCode_;
  QLabel* status_ = nullptr;
};
