// 多栏账查询: one general multi-column ledger over a range of months, with
// its own column list, layout and rows (two windows show two ledgers). It
// fills through the engine with a stop button, switches the analysis
// captions between codes and names, drills from a line to its voucher,
// prints and outputs what it shows and asks its conditions again.
#pragma once

#include <functional>
#include <memory>

#include "books/BookSink.h"
#include "multicol/ui/DlDisplayCommands.h"
#include "multicol/ui/frmdlzcxcond.h"

class DlzModel;
class HeadedGridView;
class LedgerEnv;
class QAction;
class QComboBox;
class QLabel;
class QPushButton;
class QTableView;
class QToolBar;

namespace basDLZ {
class DlLedger;
}

class frmdlzcx : public DlDisplayCommands {
  Q_OBJECT
 public:
  explicit frmdlzcx(LedgerEnv& env, QWidget* parent = nullptr);
  ~frmdlzcx() override;

  // Shows the ledger of `c`: its columns and layout built afresh, then
  // filled. Answers how the fill ended; a ledger without its definition
  // any more says "该记录可能已被修改或删除！" and changes nothing.
  books::BookResult Query(const DlzConditions& c);

  // Commands by toolbar key: "Setup", "Print", "Preview", "Output",
  // "Query", "Change", "Pz", "Help", "Exit". Ignored while filling.
  void RunCommand(const QString& key) override;
  // Pops the shared right-click menu up over the window.
  void PopRightMenu();

  bool Filling() const { return filling_; }
  // Asks a running fill to stop (the stop button).
  void RequestStop() { stop_ = true; }
  QString CurrentDlz() const { return current_.name; }
  const DlzConditions& Conditions() const { return current_; }
  const books::BookResult& LastResult() const { return result_; }

  QTableView* Grid() const { return grid_; }
  DlzModel& Model() const { return *model_; }
  const basDLZ::DlLedger& Ledger() const { return *ledger_; }
  QComboBox* CboDlz() const { return cboDlz_; }
  QLabel* LblMonth() const { return lblMonth_; }
  QLabel* LblInfo() const { return lblInfo_; }
  QPushButton* CmdStop() const { return cmdStop_; }

  // The re-query's conditions dialog (exec by default); false when
  // cancelled. Tests answer it.
  std::function<bool(frmdlzcxcond& dialog)> runConditions;
  // Heard after each step of a fill (tests stop a fill from here).
  std::function<void(qint64 done)> onProgress;

 signals:
  // The window is going: the list of ledgers may show again.
  void closed();

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  class FillReporter;
  void buildToolbar();
  void layoutGrid();
  void applySpans();
  books::BookResult fill();
  bool drill();
  void print(bool preview);
  void dataOut();
  QList<int> shownColumns() const;
  QStringList titleTexts() const;

  LedgerEnv& env_;
  std::unique_ptr<basDLZ::DlLedger> ledger_;
  DlzModel* model_ = nullptr;
  DlzConditions current_;
  books::BookResult result_;
  bool filling_ = false;
  bool stop_ = false;
  HeadedGridView* view_ = nullptr;
  QTableView* grid_ = nullptr;  // the view_, as a table
  QComboBox* cboDlz_ = nullptr;
  QLabel* lblMonth_ = nullptr;
  QLabel* lblInfo_ = nullptr;
  QPushButton* cmdStop_ = nullptr;
  std::unique_ptr<frmdlzcxcond> cond_;
};
