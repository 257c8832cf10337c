// The frame of the statistics windows (部门收支分析, 项目统计表): the toolbar
// of the seven commands with the style combo, the title, date and message
// lines, one or more grids under their two-row headers, the style that
// shows or hides the quantity and foreign columns, print, preview and
// output of the current grid, the row-kind filter, the keys and the
// right-click menu. A window describes its names and texts, lays its grids
// out and fills their rows; the frame does the rest. It holds the wizard
// that opened it (and with it the wizard's function) until it closes.
#pragma once

#include <QDialog>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "books/ui/KeyedStatsGrid.h"
#include "outside/ui/ReporterSlot.h"

class IPrintUi;
class LedgerEnv;
class QComboBox;
class QLabel;
class QTableView;
class QToolBar;
class TablePrintControl;
class frmBmSzFilter;

namespace books {

class FrozenColumns;

class KeyedStatsWindow : public QWidget {
  Q_OBJECT
 public:
  // What tells one statistics window from another.
  struct Description {
    QString name;        // the window's object name
    QString title;       // its caption
    QString head;        // the title line over the grid (lblHead)
    QString printKey;    // the key of its print settings
    QString help;        // what 帮助 says
    QString filterName;  // the filter dialog's object name ("" keeps frmBmSzFilter)
    QString resizeForm;  // the report windows' resize plan of the body ("" none)
  };

  KeyedStatsWindow(LedgerEnv& env, Description description, QWidget* parent = nullptr);
  ~KeyedStatsWindow() override;

  // The filter in force (0 all rows, 1 期初 .. 4 期末); the filter dialog's 确定.
  int FiltMode() const { return filtMode_; }
  void ApplyFilter(int mode);
  // The style combo: 0 金额式, 1 外币金额式, 2 数量金额式, 3 数量外币式.
  void Combo1_Click();
  // Shows the quantity and foreign columns a style asks for in one grid.
  void ShowStyleCols(int style, int grid);
  int NowState() const { return nowState_; }
  QComboBox* Combo1() const { return combo1_; }

  EngineReporter& Reporter() { return reporter_.Get(); }
  void SetReporter(EngineReporter* r) { reporter_.Set(r); }
  void SetPrintUi(IPrintUi* ui) { printUi_ = ui; }
  TablePrintControl& RTPrn1() { return *ctl_; }
  bool NoData() const { return noData_; }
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
  // One grid with its model, header and frozen columns.
  struct Grid {
    QTableView* view = nullptr;
    bmszfx::Model* model = nullptr;
    bmszfx::Header* header = nullptr;
    FrozenColumns* frozen = nullptr;
  };

  // The window's rows afresh for the layout and the filter in force.
  virtual void FillGrids() = 0;
  // The grid that prints and is put out (-1 none).
  virtual int CurrentGrid() const { return 0; }

  // The toolbar over the window (built by the frame).
  QToolBar* Toolbar() const { return toolbar_; }
  // The title and date lines on `parent`.
  void MakeHeadLabels(QWidget* parent);
  // The message line on `parent`.
  void MakeMessageLabel(QWidget* parent);
  // A grid and its header on `parent`, named `viewName` and `headerName`,
  // its right clicks watched by the frame.
  Grid& AddGrid(QWidget* parent, const QString& viewName, const QString& headerName);
  // The widget whose resizes follow the description's resize plan.
  void SetBody(QWidget* body);
  // The layout the grids show (kept by the frame, which the models point
  // at): columns of no width hidden, the others at their width; `frozen`
  // (unless -1) columns kept in place.
  void SetGridLayout(bmszfx::Layout layout, int frozen = -1);
  const bmszfx::Layout& GridLayout() const { return layout_; }
  // The message line as a long computation reports to it.
  std::function<void(const QString&)> Sayer();
  // A failed computation: marked incomplete, nothing offered to print, said.
  void ShowFailure(const QString& incompleteText, const QString& errorText);
  void SetCommandsEnabled(bool on);
  // Runs a toolbar command unless one is still running.
  void Command(const std::function<void()>& f);
  void SetWizardDialog(QDialog* wizard) { wizard_ = wizard; }
  QDialog* WizardDialog() const { return wizard_; }

  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

  LedgerEnv& env_;
  std::vector<Grid> grids_;
  QLabel* lblHead_ = nullptr;
  QLabel* lblDate_ = nullptr;
  QLabel* lblMsg_ = nullptr;
  int filtMode_ = 0;
  int nowState_ = 0;
  bool noData_ = false;
  bool incomplete_ = false;

 private:
  void Print(int action);
  void ShowRightMenu();

  Description desc_;
  ReporterSlot reporter_{this};
  IPrintUi* printUi_ = nullptr;
  std::unique_ptr<TablePrintControl> ctl_;
  QDialog* wizard_ = nullptr;
  frmBmSzFilter* filter_ = nullptr;
  bmszfx::Layout layout_;
  bool busy_ = false;
  QToolBar* toolbar_ = nullptr;
  QComboBox* combo1_ = nullptr;
  QWidget* body_ = nullptr;
};

// Registers with LedgerWindows, under the name of the launcher `bar`, the
// opener of a statistics window: `open` (the wizard, then the window) with
// the environment at the time of the call (none before login), the function
// the launcher took and the owner.
void RegisterStatsLauncher(const QString& bar, std::function<LedgerEnv*()> env,
                           std::function<void(LedgerEnv&, const QString& funcId, QWidget* owner)> open);

}  // namespace books
