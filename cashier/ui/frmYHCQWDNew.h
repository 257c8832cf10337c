// 长期未达审计: the items still unreconciled long after they arose, over
// every bank account: the statement side and the journal side on two tabs.
// Only reads.
#pragma once

#include <QDate>
#include <QWidget>

#include "cashier/MatchFilter.h"

class LedgerEnv;
class QLabel;
class QTabWidget;
class QTableWidget;

class frmYHCQWDNew : public QWidget {
  Q_OBJECT
 public:
  explicit frmYHCQWDNew(LedgerEnv& env, QWidget* parent = nullptr);

  // Lists the items dated at least `days` days before the cut-off (an
  // invalid cut-off lists every open item).
  bool LoadData(const QDate& cutOff, int days);

  // Commands of the toolbar and the right-click menu.
 public slots:
  void rSetup();
  void rPrint() { PrintList(1); }
  void rPreview() { PrintList(2); }
  void rDataOut();
  void rSearch();  // new conditions
  void rFind();
  void rFilt();
  void rExit();

 public:
  // The filter and find on the grid of the shown tab (also for tests).
  void ApplyFilter(const BankMatch::FilterValues& f);
  // First row from the top that meets the values, hidden rows included; -1 when none.
  int FindRow(const BankMatch::FilterValues& f) const;
  // Prints (1) or previews (2) the shown tab's rows.
  void PrintList(int action);

  QTableWidget* BankGrid() const { return grid1_; }
  QTableWidget* CompanyGrid() const { return grid2_; }
  QTabWidget* Tabs() const { return tabs_; }

 private:
  QTableWidget* shown() const;
  BankMatch::FilterRow rowOf(QTableWidget* grid, int row) const;

  LedgerEnv& env_;
  BankMatch::FilterValues filter_;
  QLabel *cutOff_ = nullptr, *days_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  QTableWidget *grid1_ = nullptr, *grid2_ = nullptr;
};
