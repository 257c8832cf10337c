// The department income and expense analysis window (部门收支分析): the rows
// of the analysis in three tabs, 全部, 收入科目 and 费用科目, each a grid under
// a two-row header (合计 and one group per chosen department); the style
// combo shows or hides the quantity and foreign columns; the toolbar prints,
// previews and exports the current tab and filters the rows by kind. The
// condition wizard opens it and starts the analysis; the window holds the
// wizard (and with it the function "GL1104") until it closes.
#pragma once

#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "dept/DeptIncome.h"
#include "dept/ui/frmBmSzFxGrid.h"

class EngineReporter;
class IPrintUi;
class LedgerEnv;
class QComboBox;
class QLabel;
class QTabWidget;
class QTableView;
class QToolBar;
class TablePrintControl;
class frmBmSzCon;
class frmBmSzFilter;

class frmBmSzFx : public QWidget {
  Q_OBJECT
 public:
  explicit frmBmSzFx(LedgerEnv& env, QWidget* parent = nullptr);
  ~frmBmSzFx() override;

  // The wizard whose choices the window analyses; the window deletes it when
  // it closes, which gives its function back.
  void SetWizard(frmBmSzCon* wizard);
  frmBmSzCon* Wizard() const { return wizard_; }
  // The analysis of the wizard's choices, as its finish step runs it.
  void LoadBmSzFxTable();
  // The analysis of a condition; deptTexts are the chosen departments' item
  // texts ("code name"), dateText the month line. False when it failed (said,
  // and the window marked incomplete) or found no department.
  bool Load(const dept::IncomeCondition& cond, const QStringList& deptTexts, const QString& dateText);

  // The filter in force (0 all rows, 1 期初 .. 4 期末); the filter dialog's 确定.
  int FiltMode() const { return filtMode_; }
  void ApplyFilter(int mode);
  // The style combo: 0 金额式, 1 外币金额式, 2 数量金额式, 3 数量外币式.
  void Combo1_Click();
  void ShowStyleCols(int style, int tab);
  int NowState() const { return nowState_; }
  QComboBox* Combo1() const { return combo1_; }
  QTabWidget* SSTab1() const { return tabs_; }

  // ---- state, for the dialogs and tests ----
  EngineReporter& Reporter();
  void SetReporter(EngineReporter* r) { reporter_ = r; }
  void SetPrintUi(IPrintUi* ui) { printUi_ = ui; }
  TablePrintControl& RTPrn1() { return *ctl_; }
  const dept::IncomeAnalysis& Analysis() const { return analysis_; }
  QTableView* MsGrid1(int tab) const { return grids_[static_cast<size_t>(tab)]; }
  const bmszfx::Model& GridModel(int tab) const { return *models_[static_cast<size_t>(tab)]; }
  bmszfx::Header& HeaderOf(int tab) const { return *headers_[static_cast<size_t>(tab)]; }
  bool NoData() const { return noData_; }
  bool Incomplete() const { return incomplete_; }
  QString MessageText() const;
  int BmNum() const { return bmNum_; }

 public slots:
  void rSetup();
  void rPrint();
  void rPreview();
  void rDataOut();
  void rFilt();
  void rHelp();
  void rExit();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildUi();
  void InitFlexedGrd();
  void FillGrids();
  void Print(int action);
  void SetCommandsEnabled(bool on);
  void ShowRightMenu();
  // Runs a toolbar command unless one is still running.
  void Command(const std::function<void()>& f);

  LedgerEnv& env_;
  EngineReporter* reporter_ = nullptr;
  std::unique_ptr<EngineReporter> ownReporter_;
  IPrintUi* printUi_ = nullptr;
  std::unique_ptr<TablePrintControl> ctl_;
  frmBmSzCon* wizard_ = nullptr;
  frmBmSzFilter* filter_ = nullptr;
  dept::IncomeAnalysis analysis_;
  bmszfx::Layout layout_;
  int filtMode_ = dept::kFilterNone;
  int nowState_ = 0;
  int bmNum_ = 0;
  bool noData_ = false;
  bool incomplete_ = false;
  bool busy_ = false;

  QToolBar* toolbar_ = nullptr;
  QComboBox* combo1_ = nullptr;
  QWidget* body_ = nullptr;
  QLabel* lblHead_ = nullptr;
  QLabel* lblDate_ = nullptr;
  QLabel* lblMsg_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  std::array<QTableView*, 3> grids_{};
  std::array<bmszfx::Model*, 3> models_{};
  std::array<bmszfx::Header*, 3> headers_{};
};
