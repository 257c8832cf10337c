// What every book window shares: a toolbar, the grid over a BookModel, the
// progress hint with its stop button, a run of the engine that keeps the
// window responsive, printing, and the drill from a line to its voucher.
// The detail and chronological ledgers add their conditions and columns.
#pragma once

#include <QWidget>

#include "books/BookEngine.h"
#include "books/BookFilter.h"
#include "books/ui/BookModel.h"
#include "books/ui/FrozenColumns.h"

class IPrintUi;
class LedgerEnv;
class QLabel;
class QPushButton;
class QTableView;
class QToolBar;
class QVBoxLayout;
class QAction;

namespace books {

class RowFilterDialog;

class BookWindow : public QWidget {
  Q_OBJECT
 public:
  BookWindow(LedgerEnv& env, ColumnSet columns, const QString& title, const QString& funcId,
             QWidget* parent = nullptr);

  BookModel& Model() { return *model_; }
  // Digests of the shown lines carry these tails (none: plain digests).
  void SetDigestTails(std::shared_ptr<const DigestTails> tails);
  QTableView* Grid() { return grid_; }
  QLabel* Hint() { return lblHint_; }
  bool Running() const { return running_; }

  // Runs the book of `cond` into the grid; answers how it ended. While it
  // runs the stop button (and closing the window) stops it between rows.
  BookResult Run(const BookCondition& cond);
  // The same for a book that another engine stage makes: `book` runs it
  // into the sink, hearing the rows so far through its progress.
  using BookRun = std::function<BookResult(BookSink& sink, const std::function<bool(qint64 rows)>& progress)>;
  BookResult RunWith(const BookRun& book);
  void RequestStop() { stop_ = true; }

  // Opens the voucher of the current row (a line row) in display mode.
  bool DrillVoucher();
  // Shows only the voucher lines that meet `filter`, with their 合计 row at
  // the bottom; ClearFilter shows every row again.
  void ApplyFilter(const RowFilter& filter);
  void ClearFilter();
  bool Filtered() const { return filtered_; }
  // Readies `dialog` for the book on screen: its dates, the auxiliary items
  // of `account`, and the makers and auditors of the lines shown.
  void PrepareFilter(RowFilterDialog& dialog, const QDate& from, const QDate& to, const QString& account) const;

  // Prints or previews what the grid shows.
  int Print(bool preview);
  // Writes what the grid shows (its visible columns and rows) to a file the
  // user chooses through `ui` (the print control's own dialogs when null):
  // figures as numbers, the rest as text. Nothing happens while a run is
  // under way or with an empty grid.
  void DataOut(IPrintUi* ui = nullptr);

  // "锁定": the digest stays in place with the columns before it (a window
  // without 锁定 ignores it).
  void LockDigest(bool locked);
  bool DigestLocked() const;
  FrozenColumns* Frozen() const { return frozen_; }

  // The entries of the grid's right-button menu, in order ("-" a separator).
  QStringList MenuTexts() const;
  // Page set-up of the window's print format, stored per operator.
  void PageSetup();

  // Column widths of the grid, in pixels, under the window's key.
  void LoadWidths();
  void SaveWidths();

 signals:
  void Finished(const books::BookResult& result);

 protected:
  void closeEvent(QCloseEvent* e) override;
  // Key of the saved column widths and the print format of the window.
  virtual QString WidthKey() const = 0;
  virtual QString PrintFormat() const = 0;
  virtual QStringList TitleTexts() const = 0;
  virtual void ShowColumns() = 0;
  // The default widths (还原).
  virtual void ResetWidths();
  // How column `col`, `twips` wide, goes to a data output: its field name,
  // type (7 a number, 5 money, 10 a text) and size. By default named by its
  // captions ("借方数量"), numbers as 7 and texts as 10.
  virtual void OutputField(int col, int twips, QString& name, int& type, int& size) const;
  // The filter hid or showed rows.
  virtual void RowsShown();
  // Adds 锁定 to the toolbar: the grid's first `unlocked` columns stay in
  // place, `locked` of them while it is pressed. Answers the menu entry
  // "锁定摘要" that presses or releases it.
  QAction* AddLock(int unlocked, int locked);
  QList<int> ShownColumns() const;
  // Pixels an amount or foreign column needs for the largest figure a line
  // can carry ("-9,999,999,999,999.99") in the grid's font.
  int FigureWidth() const;
  // Widens every figure column narrower than that (the default widths and
  // widths saved before they fitted).
  void FitFigures();
  // Builds the right-button menu from the window's commands: print set-up,
  // print, preview, then `middle` (null = separator), then 联查凭证 and 退出.
  void SetMenu(const QList<QAction*>& middle);
  // 查询 in front of the toolbar and Ctrl+K: the conditions again.
  void AddQueryCommand(const std::function<void()>& ask);

  LedgerEnv& env_;
  QString funcId_;
  BookModel* model_ = nullptr;
  QToolBar* toolbar_ = nullptr;
  QVBoxLayout* top_ = nullptr;  // the window's own controls go here
  QTableView* grid_ = nullptr;
  QLabel* lblHint_ = nullptr;
  QPushButton* cmdStop_ = nullptr;
  QAction* actPrint_ = nullptr;
  QAction* actPreview_ = nullptr;
  QAction* actOutput_ = nullptr;
  QAction* actVoucher_ = nullptr;
  QAction* actLock_ = nullptr;
  FrozenColumns* frozen_ = nullptr;
  int unlockedColumns_ = 0;
  int lockedColumns_ = 0;
  bool running_ = false;
  bool stop_ = false;
  bool closeAfterRun_ = false;
  bool filtered_ = false;
  QList<QAction*> menu_;
};

}  // namespace books
