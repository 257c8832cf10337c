// 查询银行勾对情况: a bank account's statement lines and journal lines with
// their clearing marks, open, matched or all, on two tabs with a total row
// each. Read-only; the rows come from cashier/AdjustQuery.
#pragma once

#include <QWidget>

#include "cashier/Adjust.h"
#include "cashier/MatchFilter.h"

class LedgerEnv;
class QComboBox;
class QTabWidget;
class QTableWidget;

class frmYHDZCXNew : public QWidget {
  Q_OBJECT
 public:
  explicit frmYHDZCXNew(LedgerEnv& env, QWidget* parent = nullptr);
  // Display mode: 0 all lines, 1 open lines, 2 matched lines.
  void SetSmode(int mode);
  // Loads both tabs of the account (one of the list) with the current mode.
  void LoadData(const QString& code);
  QTableWidget* BankGrid() const { return bank_; }
  QTableWidget* JournalGrid() const { return journal_; }
  QComboBox* Accounts() const { return accounts_; }
  // The filter and find on the grid of the shown tab; the values stay for
  // the next use of the dialog.
  void ApplyFilter(const BankMatch::FilterValues& f);
  const BankMatch::FilterValues& FilterValues() const { return filter_; }
  QTabWidget* Tabs() const { return tabs_; }
  // The window's own size, which the frame of the main window's area takes
  // when it opens: each list shows all its columns.
  QSize sizeHint() const override { return {1000, 520}; }

 public slots:
  void rSetup();
  void rPrint() { PrintCurrent(1); }
  void rPreview() { PrintCurrent(2); }
  void rDataOut() { PrintCurrent(3); }
  // Reloads with the account and mode chosen above the tabs.
  void rSearch();
  // 定位: the first row of the shown tab that passes the find.
  void rFind();
  // 过滤: shows only the rows of the shown tab that pass.
  void rFilt();
  void rExit();

 private:
  void PrintCurrent(int mode);
  QTableWidget* shown() const;
  LedgerEnv& env_;
  QComboBox* accounts_ = nullptr;
  QComboBox* mode_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  QTableWidget* bank_ = nullptr;
  QTableWidget* journal_ = nullptr;
  QString code_;
  BankMatch::FilterValues filter_;
};
