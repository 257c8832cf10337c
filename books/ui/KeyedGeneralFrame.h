// The frame of the auxiliary general ledgers (department, project,
// individual, partner): the toolbar and its right-click menu, the title
// pane with the key boxes a window asks for (account, department, project),
// the report grid with its heading rows, the message pane with its stop
// button, the book format box with the widths saved per format, print,
// preview, page setup and data output through the auxiliary print layer,
// drills guarded against a second one, 退出, and the rule that a window
// neither closes nor starts a second fill while a fill runs. Each window
// adds its grid layout, its fill and its drill.
#pragma once

#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "bookframe/mdlDrillDownZzMxz.h"
#include "books/BookEngine.h"
#include "books/BookRow.h"
#include "outside/EngineReporter.h"
#include "outside/ui/ReporterSlot.h"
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

namespace books {

class KeyedGeneralFrame : public QWidget {
  Q_OBJECT

 public:
  ~KeyedGeneralFrame() override;

  void SetReporter(EngineReporter* reporter) { reporter_.Set(reporter); }
  EngineReporter& Reporter() { return reporter_.Get(); }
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
  // 累计 of the balance ledgers: true while the next 累计 shows the year's
  // columns (they are hidden).
  bool LjFlag = true;
  bool Cumulative() const { return !LjFlag; }
  // The captions of the title pane, as the print header reads them.
  QString Caption(const QString& control) const;

  // ---- the account key of the windows with an account box ----
  QString SelKmCode;
  int cboKmListIndex = -1;
  bool cboKmFlag = false;
  QComboBox* AccountCombo() const { return cboKm_; }
  // Another account of the window's box: the conditions take it
  // (AccountChosen), the format box lists its formats, the grid is laid
  // out again and read again (Reload). Nothing during a fill, for the
  // account shown or for no entry.
  void SelectAccount(int index);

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
  // 累计: the year's columns shown or hidden, the widths of the grid as it
  // was saved first.
  void rView2();
  virtual void rDrillMXZ() = 0;

 protected:
  KeyedGeneralFrame(LedgerEnv& env, const QString& caption, const QString& funcId, const QString& printKey,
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
  // AddTools(tools), then Finish(keys, menuKeywords).
  void Build(const QStringList& tools, QHBoxLayout* keys, const QStringList& menuKeywords);
  // The commands of the three-column month ledgers of one key (部门三栏总账,
  // 项目三栏总账, 个人往来三栏式余额表) and their right-click menu.
  static const QStringList& MonthLedgerTools();
  static const QStringList& MonthLedgerMenu();

  // ---- the key boxes of the title pane ----
  // The account box "cboKm"; a pick goes to SelectAccount.
  QComboBox* MakeAccountBox();
  // The accounts of `kind` (of the project class `itemClass`) in the box.
  void ListAccounts(int kind, const QString& itemClass = {});
  // Shows the account of `code` in the box (not taken as a pick);
  // cboKmListIndex follows.
  void ShowAccount(const QString& code);
  // The department box "RefGridBm": with `all` an empty entry (every
  // department) before the departments; a pick hands the department's code
  // to `pick`.
  QComboBox* MakeDeptBox(bool all, std::function<void(const QString& code)> pick);
  // The project box "RefGridXm", filled by FillProjects; a pick hands the
  // project's code to `pick`.
  QComboBox* MakeProjectBox(std::function<void(const QString& code)> pick);
  // The projects of the class `itemClass` in `box` (a failure is logged and
  // leaves the box empty).
  void FillProjects(QComboBox* box, const QString& itemClass);
  // The key row of the title pane: each box after its caption (none when
  // the caption is empty), 12 pixels between two pairs.
  QHBoxLayout* KeyRow(const QList<QPair<QString, QWidget*>>& keys);
  // The format box lists the formats of `account`, the widths of the
  // format left saved first.
  void FormatsOf(const QString& account);
  // Runs `fill` with the key boxes disabled; the account box's tip then
  // reads the account shown.
  void WithKeysLocked(const QList<QWidget*>& keys, const std::function<void()>& fill);
  // The year's columns as the operator's output settings show them for the
  // format shown: shown when one of the grid columns `first` to `last` is
  // output (累计 and LjFlag follow).
  void CumulativeFromColumns(int first, int last);
  // Runs the drill `run` unless a fill or another drill runs.
  void RunDrill(const std::function<void()>& run);
  // SelectAccount's steps of the window: its conditions (and dialog) take
  // the account of entry `index`; the ledger is read again.
  virtual void AccountChosen(int) {}
  virtual void Reload() {}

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
  // The heading captions, widths and alignments of a layout's columns (each
  // with top, bottom, width and alignment).
  struct ColumnLists {
    QStringList top, bottom;
    QList<int> widths, alignments;
  };
  template <class Columns>
  static ColumnLists ListsOf(const Columns& columns) {
    ColumnLists out;
    for (const auto& c : columns) {
      out.top << c.top;
      out.bottom << c.bottom;
      out.widths << c.width;
      out.alignments << c.alignment;
    }
    return out;
  }
  void ApplyLayout(const ColumnLists& c, int frozen) {
    ApplyLayout(c.top, c.bottom, c.widths, c.alignments, frozen);
  }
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
  QComboBox* cboKm_ = nullptr;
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

  ReporterSlot reporter_{this};
  std::function<void(const QString&)> release_;
  QStringList menuKeywords_;
  QString pdf_;
  IPrintUi* printUi_ = nullptr;
  std::optional<mdlDrillDownZzMxz::DrillServices> services_;
  bool incomplete_ = false;
};

// A general ledger that keeps its own condition dialog Con for 查询 (the
// opener's, or one made hidden at first use) and loads the conditions of
// its 确定 through Win::Load(Con::cond). Base is the frame part the window
// stands on, its constructor's arguments follow the dialog.
template <class Base, class Con, class Win>
class OwnConditions : public Base {
 public:
  // The condition dialog, made hidden at first use.
  Con* Dialog() { return this->UseDialog(dialog_); }

 protected:
  template <class... Args>
  explicit OwnConditions(Con* dialog, Args&&... args) : Base(std::forward<Args>(args)...), dialog_(dialog) {
    if (dialog_) dialog_->setParent(this, dialog_->windowFlags());
  }
  QDialog* Conditions() override { return Dialog(); }
  void LoadFromConditions() override {
    if (dialog_) static_cast<Win*>(this)->Load(dialog_->cond);
  }

  QPointer<Con> dialog_;
};

}  // namespace books
