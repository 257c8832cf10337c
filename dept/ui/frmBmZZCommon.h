// What the three department general ledger windows share: the toolbar and
// its right-click menu, the title pane, the report grid with its heading
// rows, the message pane with its stop button, the book format box with
// the widths saved per format, print, preview, page setup and data output
// through the department print layer, and the rule that a window neither
// closes nor starts a second fill while a fill runs. Each window adds its
// key boxes, its layout and its fill.
#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "bookframe/mdlDrillDownZzMxz.h"
#include "books/BookEngine.h"
#include "books/BookRow.h"
#include "outside/EngineReporter.h"
class IPrintUi;
class LedgerEnv;
class QAction;
class QComboBox;
class QDialog;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QToolBar;
class ReVivo;

class frmBmZZCommon : public QWidget {
  Q_OBJECT

 public:
  ~frmBmZZCommon() override;

  void SetReporter(EngineReporter* reporter) { reporter_ = reporter; }
  EngineReporter& Reporter();
  // The function id the window holds, given back through `release` when it
  // closes (ZwMain::CheckTask(id, 0) unless a test hands in its own).
  void HoldFunction(const QString& id, std::function<void(const QString&)> release = {});
  const QString& HeldFunction() const { return funcId_; }
  // Tests: prints and previews go into this PDF; the print control asks
  // `ui` for files and answers (the program's default windows when null).
  void SetPdfOutput(const QString& file) { pdf_ = file; }
  void SetPrintUi(IPrintUi* ui) { printUi_ = ui; }
  // The drills' services: the program's windows and task gate unless a
  // test hands in its own.
  void SetDrillServices(mdlDrillDownZzMxz::DrillServices s) { services_ = std::move(s); }
  mdlDrillDownZzMxz::DrillServices Services() const;

  // ---- state ----
  bool bInthread = false;  // a fill runs
  bool bShutDown = false;  // the stop button was pressed during it
  bool Incomplete() const { return incomplete_; }
  ReVivo* Grid() const { return grid_; }
  QComboBox* StyleCombo() const { return cboStyle_; }
  QString Format() const;
  QAction* Tool(const QString& key) const;
  QLabel* Head() const { return lblHead_; }
  QLabel* MonthLabel() const { return lblMonth_; }
  QLabel* Message() const { return lblMsg_; }
  // The captions of the title pane, as the print header reads them.
  QString Caption(const QString& control) const;

 public slots:
  // ---- commands of the toolbar and the right-click menu ----
  void rSetup();
  void rPrint() { PrintProcess(2); }
  void rPreview() { PrintProcess(1); }
  void rDataOut();
  void rSearch();
  void rRestore();
  void rHelp();
  void rExit();
  virtual void rDrillMXZ() = 0;

 protected:
  frmBmZZCommon(LedgerEnv& env, const QString& caption, const QString& funcId, const QString& printKey,
                QWidget* parent);

  // The tool buttons of `keys` in order ("|" a separator), each running the
  // window's command of its key (设置 rSetup, 定位 rFind, 累计 rView2 ...);
  // 累计 and 列示 are two-state buttons.
  void AddTools(const QStringList& keys);
  // The window's condition dialog, made hidden at first use and marked used.
  template <typename Con>
  Con* UseDialog(QPointer<Con>& dialog) {
    if (!dialog) {
      dialog = new Con(env_, this);
      dialog->setWindowFlags(Qt::Dialog);
    }
    dialog->MeUsedFlag = true;
    return dialog;
  }
  // Puts the format box after the buttons and lays the window out with the
  // window's own boxes in `keys` on the title pane.
  void Finish(QHBoxLayout* keys, const QStringList& menuKeywords);

  // The grid's layout for the format shown; saved widths unless `defaults`.
  virtual void Relayout(bool defaults) = 0;
  // The condition dialog of the window (shown again by 查询), and the load
  // after its 确定.
  virtual QDialog* Conditions() = 0;
  virtual void LoadFromConditions() = 0;
  virtual bool ColumnAllowed(int col) const = 0;
  virtual QList<int> ExportTypes() const = 0;
  // The department print layer's account and department of a print.
  virtual QString PrintAccount() const { return {}; }
  virtual QString PrintDept() const { return {}; }
  virtual QString PrintPerson() const { return {}; }
  // The project ledgers' item and class of a print.
  virtual QString PrintItem() const { return {}; }
  virtual QString PrintItemClass() const { return {}; }

  // Heading rows and widths of a layout: `top` and `bottom` captions, widths
  // in twips, alignments; equal neighbours of a heading row are joined.
  void ApplyLayout(const QStringList& top, const QStringList& bottom, const QList<int>& widths,
                   const QList<int>& alignments, int frozen);
  // Widths of the grid's columns in twips, as the operator left them (a
  // window whose saved widths leave columns out answers its own).
  virtual QList<qint16> Widths() const;
  // Saves the widths of the format left (empty: the one shown) under the
  // window's function id.
  void SaveWidths(const QString& format = {});
  bool LoadWidths(const QString& format, QList<qint16>& widths);

  // The three-column month grids: their layout for the format shown (saved
  // widths unless `defaults`), and a fill of their month rows from `load`
  // into `rows` (a failure is told and leaves no rows).
  void MonthRelayout(bool defaults);
  void FillMonths(const std::function<books::BookResult(std::vector<books::BookRow>&)>& load,
                  std::vector<books::BookRow>& rows);
  // Fill bracket: false (nothing done) while a fill runs; shows the message
  // pane, marks the fill and clears the grid to its headings.
  bool BeginFill(int frozen);
  // Appends rows, letting the stop button work every few hundred rows;
  // false once stopped (the ledger is then marked incomplete).
  bool AppendRow(const QStringList& cells, int index);
  void EndFill(bool complete);
  // The format box lists the formats of `code` (all four without one) with
  // the unit captions; the format shown before stays when listed.
  void FillStyles(const QString& code);
  // The format the window applied last (its widths are saved when it goes).
  QString shownFormat_;
  bool styleGuard_ = false;
  bool drilling_ = false;

  LedgerEnv& env_;
  QString funcId_;  // the function id held
  QString widthKey_;
  QString printKey_;
  QToolBar* bar_ = nullptr;
  QComboBox* cboStyle_ = nullptr;
  QLabel* lblHead_ = nullptr;
  QLabel* lblMonth_ = nullptr;
  QLabel* lblBm_ = nullptr;
  QLabel* lblsl_ = nullptr;
  QLabel* lblwb_ = nullptr;
  ReVivo* grid_ = nullptr;
  QLabel* lblMsg_ = nullptr;
  QPushButton* cmdStop_ = nullptr;

  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void PrintProcess(int action);
  void ShowMenu();
  virtual void FormatChanged();

  EngineReporter* reporter_ = nullptr;
  std::unique_ptr<EngineReporter> ownReporter_;
  std::function<void(const QString&)> release_;
  QStringList menuKeywords_;
  QString pdf_;
  IPrintUi* printUi_ = nullptr;
  std::optional<mdlDrillDownZzMxz::DrillServices> services_;
  bool incomplete_ = false;
};
