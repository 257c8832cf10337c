// 银行对账: the bank journal (单位日记账) of one account beside its bank
// statement (银行对账单), automatic matching, hand marks, the display
// filters, undo and the balance check. The window gathers the choices and
// shows the lines; BankMatch decides and stores every mark.
#pragma once

#include <QWidget>

#include "cashier/Match.h"
#include "cashier/MatchFilter.h"

class LedgerEnv;
class QAction;
class QLabel;
class QTableWidget;
class QToolBar;

class frmYHDZNew : public QWidget {
  Q_OBJECT
 public:
  // Columns of the 两清 marks.
  static constexpr int kJournalMarkCol = 6;
  static constexpr int kStatementMarkCol = 5;

  explicit frmYHDZNew(LedgerEnv& env, QWidget* parent = nullptr);

  // (Re)loads the window for the account, its month range (1..12, 0 = no
  // bound) and whether matched lines show as well. False when the account
  // is missing or the lines cannot be read (the user was told).
  bool LoadData(const QString& account, int fromMonth, int toMonth, bool showMatched);
  const BankMatch::Account& Account() const { return acc_; }

  // Commands of the toolbar and the right-click menu.
 public slots:
  void rBankCheck();    // 对账: options dialog, then AutoMatch
  void rBankUnCheck();  // 取消: month dialog, question, then UndoTo
  void rFilt();         // 过滤
  void rRef();          // 对照: flips the button
  void rCheck();        // 检查
  void rExit();

 public:
  // The steps after their dialogs (also for tests).
  BankMatch::AutoResult AutoMatch(const BankMatch::Options& opt);
  void UndoTo(int month);
  void ApplyFilter(const BankMatch::FilterValues& f);
  // Toggles the current line of a grid by hand (double-click or Space in the
  // 两清 column does the same).
  void ToggleCurrent(QTableWidget* grid);
  // 对照 on or off.
  void SetReference(bool on);

  QTableWidget* JournalGrid() const { return grid1_; }
  QTableWidget* StatementGrid() const { return grid2_; }
  QLabel* StatusLabel() const { return status_; }
  const BankMatch::FilterValues& Filter() const { return filter_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void fillJournal(const std::vector<BankMatch::Line>& lines);
  void fillStatement(const std::vector<BankMatch::Line>& lines);
  void paintRow(QTableWidget* grid, int row, int mark);
  void filterGrid(QTableWidget* grid, const BankMatch::FilterValues& f);
  BankMatch::FilterRow rowOf(QTableWidget* grid, int row) const;
  void referenceFrom(QTableWidget* grid);
  void showAccountLabel();
  void setBusy(bool busy);

  LedgerEnv& env_;
  BankMatch::Account acc_;
  int fromMonth_ = 0, toMonth_ = 0;
  bool showMatched_ = false;
  BankMatch::FilterValues filter_;
  QTableWidget* grid1_ = nullptr;  // 单位日记账
  QTableWidget* grid2_ = nullptr;  // 银行对账单
  QTableWidget* active_ = nullptr;  // the grid clicked last
  QToolBar* toolbar_ = nullptr;
  QAction* refAction_ = nullptr;
  QLabel* status_ = nullptr;
};
