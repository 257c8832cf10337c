// The daily report window ("日报表", "资金日报表"): the report of the
// confirmed date in a grid (an amount row per account, a currency row
// beneath when it has one), 昨日 to show or hide yesterday's balance, 还原,
// 查询 back to the conditions, the daily sheet of the chosen account, and
// printing. A build that stopped or failed says the report is incomplete.
#pragma once

#include <QWidget>
#include <memory>

#include "books/Rbb.h"
#include "books/ui/frmRbbCond.h"

class LedgerEnv;
class QAction;
class QLabel;
class QPushButton;
class QTableWidget;
class QToolBar;

namespace books {

class frmRbb : public QWidget {
  Q_OBJECT
 public:
  frmRbb(LedgerEnv& env, std::unique_ptr<frmRbbCond> cond, QWidget* parent = nullptr);

  // Builds the report of the dialog's conditions into the grid.
  const rbb::Report& Build();
  const rbb::Report& LastReport() const { return report_; }
  bool Running() const { return running_; }
  void RequestStop() { stop_ = true; }

  // The account row of a grid row (its currency row answers its account).
  const rbb::Row* RowAt(int gridRow) const;
  // 日报: the daily sheet of the current row, modal.
  void ShowDailySheet();
  // 昨日: shows or hides the yesterday columns.
  void ShowYesterday(bool shown);
  // 打印 / 预览 (pdf: print into that file without asking).
  int Print(bool preview, const QString& pdf = {});

  QTableWidget* grid1 = nullptr;
  QLabel* lblHeader = nullptr;
  QLabel* lbldate = nullptr;
  QLabel* lblHint = nullptr;
  QPushButton* cmdStop = nullptr;
  QAction* actYesterday = nullptr;

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void AskAgain();
  void ResetWidths();
  void SaveWidths();
  void LoadWidths();
  QList<bool> NumericColumns() const;
  LedgerEnv& env_;
  rbb::Kind kind_;
  std::unique_ptr<frmRbbCond> cond_;
  rbb::Report report_;
  QList<int> rowOf_;  // grid row -> report row
  QToolBar* toolbar_ = nullptr;
  bool running_ = false;
  bool stop_ = false;
  bool closeAfterRun_ = false;
};

// The daily sheet "日报单" of one account of the report, with its own print.
class frmRbD : public QDialog {
  Q_OBJECT
 public:
  frmRbD(LedgerEnv& env, rbb::Kind kind, const rbb::Row& row, const QString& dateText,
         QWidget* parent = nullptr);
  int Print(bool preview, const QString& pdf = {});

  QTableWidget* grid2 = nullptr;
  QLabel* lblkm = nullptr;
  QLabel* lblDate = nullptr;

 private:
  LedgerEnv& env_;
  rbb::Kind kind_;
};

}  // namespace books
