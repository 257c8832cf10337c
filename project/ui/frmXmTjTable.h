// The project statistics window (项目统计表): the table of the wizard's
// choices in one grid under a two-row header (合计 and one group per chosen
// account); the style combo shows or hides the quantity and foreign
// columns; the toolbar prints, previews and exports it and filters the rows
// by kind. The wizard opens it and starts the computation; the window holds
// the wizard (and with it the function) until it closes.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "dept/ui/frmBmSzFxGrid.h"
#include "project/XmTjTable.h"

class EngineReporter;
class IPrintUi;
class LedgerEnv;
class QComboBox;
class QLabel;
class QTableView;
class QToolBar;
class TablePrintControl;
class frmBmSzFilter;
class frmXmTjCon;
namespace books {
class FrozenColumns;
}

class frmXmTjTable : public QWidget {
  Q_OBJECT
 public:
  explicit frmXmTjTable(LedgerEnv& env, QWidget* parent = nullptr);
  ~frmXmTjTable() override;

  // The wizard whose choices the window shows; the window deletes it when
  // it goes, which gives its function back.
  void SetWizard(frmXmTjCon* wizard);
  frmXmTjCon* Wizard() const { return wizard_; }
  // The computation of the wizard's choices, as its finish step runs it.
  void LoadXmTjTable();
  // The computation of a condition; false when it failed (said, and the
  // window marked incomplete).
  bool Load(const project::XmTjCond& cond, const QString& dateText);

  // The filter in force (0 all rows, 1 期初 .. 4 期末); the filter's 确定.
  int FiltMode() const { return filtMode_; }
  void ApplyFilter(int mode);
  // The style combo: 0 金额式, 1 外币金额式, 2 数量金额式, 3 数量外币式.
  void Combo1_Click();
  int NowState() const { return nowState_; }
  QComboBox* Combo1() const { return combo1_; }

  EngineReporter& Reporter();
  void SetReporter(EngineReporter* r) { reporter_ = r; }
  void SetPrintUi(IPrintUi* ui) { printUi_ = ui; }
  TablePrintControl& RTPrn1() { return *ctl_; }
  const project::XmTjTable& Table() const { return table_; }
  QTableView* GrdXMTJ() const { return grid_; }
  const bmszfx::Model& GridModel() const { return *model_; }
  bmszfx::Header& HeaderOf() const { return *header_; }
  bool Incomplete() const { return incomplete_; }
  QString MessageText() const;

 public slots:
  void rSetup();
  void rPrint();
  void rPreview();
  void rDataOut();
  void rFilt();
  void rHelp();
  void rExit();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildUi();
  void InitGrdXMTJ();
  void FillGrid();
  void ApplyDispMode(int mode);
  void Print(int action);
  void SetCommandsEnabled(bool on);
  // Runs a toolbar command unless one is still running.
  void Command(const std::function<void()>& f);

  LedgerEnv& env_;
  EngineReporter* reporter_ = nullptr;
  std::unique_ptr<EngineReporter> ownReporter_;
  IPrintUi* printUi_ = nullptr;
  std::unique_ptr<TablePrintControl> ctl_;
  frmXmTjCon* wizard_ = nullptr;
  frmBmSzFilter* filter_ = nullptr;
  project::XmTjTable table_;
  bmszfx::Layout layout_;
  int textGroups_ = 0;  // the one-column groups before 合计
  int filtMode_ = 0;
  int nowState_ = 0;
  bool incomplete_ = false;
  bool busy_ = false;

  QToolBar* toolbar_ = nullptr;
  QComboBox* combo1_ = nullptr;
  QLabel* lblHead_ = nullptr;
  QLabel* lblDate_ = nullptr;
  QLabel* lblMsg_ = nullptr;
  QTableView* grid_ = nullptr;
  bmszfx::Model* model_ = nullptr;
  bmszfx::Header* header_ = nullptr;
  books::FrozenColumns* frozen_ = nullptr;
};
