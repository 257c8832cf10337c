// 个人往来两清: the posted lines of one person in one individual current
// account and department up to a cut-off month, the tick by hand, the
// automatic clearing, its undo, the balance check, printing and the drills
// to the voucher and the department balance table. GrClear decides and
// stores every mark; the window shows them.
#pragma once

#include <QWidget>
#include <memory>
#include <vector>

#include "individual/GrClear.h"
#include "individual/GrClearAuto.h"

class LedgerEnv;
class QAction;
class QComboBox;
class QLabel;
class QToolBar;
class ReVivo;
class TablePrintControl;
class frmGRWLLQTJ;

class frmGRWLLQ : public QWidget {
  Q_OBJECT

 public:
  // Grid columns.
  enum Col { kId = 0, kDate, kVoucher, kDigest, kDebitF, kDebit, kCreditF, kCredit, kMark, kCols };

  // The window holds `funcId` (given back when it closes) and its condition
  // dialog.
  frmGRWLLQ(LedgerEnv& env, std::unique_ptr<frmGRWLLQTJ> cond, const QString& funcId,
            QWidget* parent = nullptr);
  ~frmGRWLLQ() override;

  // Lays out a clearing-style grid: two heading rows, nine columns, the
  // foreign columns hidden without a currency; 3 frozen columns, 4 when
  // `locked`. Empties it to its headings. The dunning window uses it too.
  // With `auxHeading` ("部门", "项目", "业务员") the line's item shows as
  // "编号" and "名称" in two more columns after the voucher's (the columns
  // from 摘要 on move two to the right: `AuxShift`).
  static void InitGrid(LedgerEnv& env, ReVivo* grid, bool exch, bool locked, const QString& auxHeading = {});
  static constexpr int kAuxCols = 2;
  // The grid column of `c` with the item's columns shown or not.
  static int AuxShift(Col c, bool aux) { return c > kVoucher && aux ? c + kAuxCols : c; }
  // Cell texts of a line row (the item's two cells after the voucher with `aux`).
  static QStringList LineCells(const GrClear::ClearLine& l, bool aux = false);
  // Colours a row: white while open, cyan once cleared.
  static void PaintRow(ReVivo* grid, int row, int mark);

  // Public state the condition dialog sets.
  QString CurCode, CurDept, CurPerson;
  int CurIperiod = 12;
  bool iDispLQ = false;
  // Captions the dialog sets: account name, department name, person name.
  void SetCaptions(const QString& kmName, const QString& deptName, const QString& personName);

  // Lays out the grid for the current account and loads the lines, the
  // total row and the balance. False after a failure (shown).
  bool Reload();

  // Ticks (or unticks) the line of grid row `row` under the account lock.
  void TickRow(int row);
  // The steps of 勾对, 取消 and 检查 after their dialogs (also for tests).
  GrClear::AutoResult AutoClear();
  int UndoTo(int month);
  GrClear::CheckSums CheckBalance();

  ReVivo* Grid() const { return grid_; }
  QLabel* BalanceLabel() const { return balance_; }
  QComboBox* PersonPicker() const { return person_; }
  frmGRWLLQTJ& Conditions() { return *cond_; }
  TablePrintControl& RTPrn1() { return *ctl_; }
  bool IsExch() const { return exch_; }

 public slots:
  void rSetup();
  void rPrint();
  void rPreview();
  void rDataOut();
  void rAutoCheck();
  void rUndoCheck();
  void rSearch();
  void rLock();
  void rCheck();
  void rDrillZZ();
  void rDrillPZ();
  void rHelp();
  void rExit();

 protected:
  void keyReleaseEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildToolbar();
  void fillPersons();
  void personChosen(int index);
  void addTotalRow();
  void showBalance();
  void setBusy(bool busy);
  void print(int action);
  int lineIndexOf(int row) const;

  LedgerEnv& env_;
  std::unique_ptr<frmGRWLLQTJ> cond_;
  std::unique_ptr<TablePrintControl> ctl_;
  QString funcId_;
  bool exch_ = false;
  std::vector<GrClear::ClearLine> lines_;
  QLabel* km_ = nullptr;
  QLabel* dept_ = nullptr;
  QLabel* balanceHead_ = nullptr;
  QLabel* balance_ = nullptr;
  QLabel* info_ = nullptr;
  QComboBox* person_ = nullptr;
  ReVivo* grid_ = nullptr;
  QToolBar* toolbar_ = nullptr;
  QAction* lock_ = nullptr;
  bool filling_ = false;
};
