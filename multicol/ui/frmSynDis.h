// 综合多栏账: one comprehensive multi-column ledger over a range of months.
// It lays its grid out from the definition, fills through the engine with a
// stop button (the busy state ends whatever the fill's outcome), drills from
// a line to its voucher by the row's keys and asks its conditions again.
#pragma once

#include <QAbstractTableModel>
#include <functional>
#include <vector>

#include "books/BookSink.h"
#include "multicol/ZhConditions.h"
#include "multicol/ZhDef.h"
#include "multicol/ZhEngine.h"
#include "multicol/ZhLayout.h"
#include "multicol/ui/DlDisplayCommands.h"

class LedgerEnv;
class QLabel;
class QPushButton;
class HeadedGridView;
class QTableView;
class frmSynCond;

// The ledger's rows under its three heading rows.
class ZhModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  using QAbstractTableModel::QAbstractTableModel;
  void SetLayout(const basSynDL::ZhLayout& layout);
  void Clear();
  void Append(const basSynDL::ZhRow& row);
  void FinishAppend();
  // Ledger row of a grid row, -1 for a heading row.
  static int LedgerRow(int gridRow) { return gridRow - basSynDL::ZhLayout::kHeadingRows; }
  const std::vector<basSynDL::ZhRow>& Rows() const { return rows_; }
  QString Text(int row, int col) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  basSynDL::ZhLayout layout_;
  std::vector<basSynDL::ZhRow> rows_;
  int shown_ = 0;  // rows the view knows of
};

class frmSynDis : public DlDisplayCommands {
  Q_OBJECT
 public:
  explicit frmSynDis(LedgerEnv& env, QWidget* parent = nullptr);
  ~frmSynDis() override;

  // Shows ledger `name` under the checked conditions `c`: its definition
  // loaded and laid out afresh, then filled. A ledger deleted meanwhile says
  // "该记录可能已被修改或删除！" and shows nothing.
  books::BookResult Query(const QString& name, const basSynDL::SynCondInput& in,
                          const basSynDL::SynCondResult& c);

  // Commands by toolbar key: "Setup" (the page of "GLDlGroup"), "Print",
  // "Preview" (of a complete ledger), "Output", "Query" (the conditions
  // again), "Pz" (the voucher of the current line), "Help", "Exit".
  // Ignored while filling.
  void RunCommand(const QString& key) override;
  // Pops the shared right-click menu up over the window.
  void PopRightMenu();
  bool Filling() const { return filling_; }
  void RequestStop() { stop_ = true; }
  // Opens the voucher of the current row; false on any other row.
  bool Drill();

  QTableView* Grid() const { return grid_; }
  ZhModel& Model() const { return *model_; }
  QLabel* LblHeader() const { return lblHeader_; }
  QLabel* LblMonth() const { return lblMonth_; }
  QLabel* LblAss() const { return lblAss_; }
  QLabel* LblInfo() const { return lblInfo_; }
  QPushButton* CmdStop() const { return cmdStop_; }
  const books::BookResult& LastResult() const { return result_; }
  const basSynDL::ZhLayout& Layout() const { return layout_; }
  const basSynDL::SynCondResult& Captions() const { return captions_; }

  // The re-query's dialog (exec by default); false when cancelled.
  std::function<bool(frmSynCond& dialog)> runConditions;
  // Heard after each step of a fill (tests stop a fill from here).
  std::function<void(qint64 done)> onProgress;

 signals:
  void closed();

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  class FillReporter;
  LedgerEnv& env_;
  ZhModel* model_ = nullptr;
  HeadedGridView* view_ = nullptr;
  QTableView* grid_ = nullptr;  // the view_, as a table
  QLabel* lblHeader_ = nullptr;
  QLabel* lblMonth_ = nullptr;
  QLabel* lblAss_ = nullptr;
  QLabel* lblInfo_ = nullptr;
  QPushButton* cmdStop_ = nullptr;
  QString name_;
  basSynDL::SynCondInput input_;
  basSynDL::SynCondResult captions_;
  basSynDL::ZhLayout layout_;
  books::BookResult result_;
  bool filling_ = false;
  bool stop_ = false;
};
