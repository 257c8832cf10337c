// The frame the keyed detail-ledger windows share (the department books
// frmBmKmMXZ, frmBmMxz, frmBmSLMxz and the project books frmXmMxz ...): the
// toolbar from a button table, the title, the info row the book fills with
// its own boxes, the report grid over a DeptDetailModel, the message line
// with 停止处理, and the commands that do not depend on the book: a run into
// the grid (responsive, stoppable; no second run and no close while one
// runs), the column layout with the user's widths per book format, the
// voucher drill of a line row, print, preview, page setup, data output,
// digest options, 转换 of the account names, the right-click menu, help and
// exit. A book gives its layout, its keys and what it runs.
#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>

#include "bookframe/mdlBmXmPrint.h"
#include "dept/ui/frmBmMxzModel.h"

class IPrintUi;
class LedgerEnv;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QAction;
class QPushButton;
class QTableView;
class QToolBar;
class TablePrintControl;

namespace books {
class FrozenColumns;
}

namespace dept {

class DetailLedgerFrame : public QWidget {
  Q_OBJECT
 public:
  struct Keys {
    QString windowName;  // "frmBmMxz", "frmXmMxz" ...
    QString title;       // the book, also the digest options' book
    QString head;        // the title label's text
    QString widthId;     // function id the column widths are saved under
    QString printKey;    // report key of its prints
    QString voucherFunc; // function id the voucher drill names
    int columns = 0;
    int nameCol = -1, nameEnglCol = -1;  // 转换's pair of columns
    int digestCol = 0;   // the last column a print repeats
  };
  // The book's grid for a format and saved widths (twips; empty for the
  // defaults).
  using GridRule = std::function<mdlBmXm::PrnGridLayout(const QString& style, const QList<int>& saved)>;

  DetailLedgerFrame(LedgerEnv& env, Keys keys, DeptDetailModel* model, GridRule grid, QWidget* parent = nullptr);

  DeptDetailModel& Model() { return *model_; }
  QTableView* Grid() { return grid_; }
  QComboBox* cboStyle = nullptr;
  QLabel* lblMsg = nullptr;
  bool Running() const { return running_; }

  // 凭证: the voucher of the current line row; another row says
  // "请把光标定位到有发生的行.".
  bool DrillVoucher();
  // 打印 (preview false) or 预览 through `ctl` (a control of its own when
  // null) with the book's header arguments; false when nothing printed or
  // the control failed (shown).
  bool Print(bool preview, TablePrintControl* ctl = nullptr);
  // 转换: the English account names in the Chinese names' place, or back.
  void SwitchNames();
  void DigestOptions();
  void Setup();
  // 输出: the shown grid to a file chosen through `ui`, with the book's
  // field types.
  void DataOut(IPrintUi* ui = nullptr);
  // Applies the book format `text` (one the box does not list changes
  // nothing).
  void ApplyFormat(const QString& text);
  // The entries of the right-click menu; shown at the pointer (not while a
  // fill runs).
  virtual QStringList MenuKeywords() const = 0;
  void ShowMenu();

 public slots:
  void rSetup() { Setup(); }
  void rPrint() { Print(false); }
  void rPreview() { Print(true); }
  void rDataOut() { DataOut(); }
  void rSearch() { AskConditions(); }
  void rCode() { SwitchNames(); }
  void rRestore() { Layout(true); }
  // 锁定 (books with the button): the columns up to the digest stay in view
  // when scrolling sideways, or only those before them again.
  void rLock();
  void rDrillPZ() { DrillVoucher(); }
  void rHelp();
  void rExit();

 protected:
  struct Button {
    const char* caption;
    const char* tip;
    std::function<void()> command;
    bool shown;
    bool separator;
  };
  // A button captioned "锁定" is a two-state button running rLock.
  void AddButtons(const QList<Button>& buttons);
  // Columns [0, unlocked) stay in view when scrolling sideways, [0, locked)
  // while 锁定 is pressed, whatever the format or widths do.
  void FreezeColumns(int unlocked, int locked);
  // Adds a box (or its caption) to the row under the title, after the
  // ones added before and ahead of the key, month, unit and format boxes.
  void AddInfo(QWidget* w);
  QLabel* KeyLabel() { return lblKey_; }
  QLabel* MonthLabel() { return lblMonth_; }
  QLabel* QuantityLabel() { return lblsl_; }
  QLabel* ForeignLabel() { return lblwb_; }
  QToolBar* Toolbar() { return toolbar_; }
  LedgerEnv& Env() const { return env_; }

  // 查询: the book's dialog again.
  virtual void AskConditions() = 0;
  // The header arguments of a print.
  virtual mdlBmXmPrint::PrintArgs PrintArguments() const = 0;
  // The export field types, one per column.
  virtual QList<int> ExportTypes() const = 0;
  // Widgets a fill disables besides the toolbar.
  virtual QList<QWidget*> BusyWidgets() const { return {}; }

  // Fills the format box with the account's formats (every format for an
  // empty code), keeping the one shown where the account has it, and lays
  // the grid out.
  void RefillFormats(const QString& account);
  void Layout(bool defaults);
  void SaveWidths();
  QList<int> WidthsTwips() const;
  // Runs `run` into the grid with the message line, the stop button and
  // the busy state; says how it ended. A run under way answers at once.
  books::BookResult RunIntoGrid(
      const std::function<books::BookResult(books::BookSink& sink, const std::function<bool(qint64)>& progress)>& run);
  // A layout the book changed after Layout (the frozen columns).
  void SetLayout(const mdlBmXm::PrnGridLayout& layout) { model_->SetLayout(layout); }

  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  LedgerEnv& env_;
  Keys keys_;
  DeptDetailModel* model_;
  GridRule gridRule_;
  QToolBar* toolbar_ = nullptr;
  QTableView* grid_ = nullptr;
  QLabel* lblHead_ = nullptr;
  QLabel* lblMonth_ = nullptr;
  QLabel* lblKey_ = nullptr;
  QLabel* lblsl_ = nullptr;
  QLabel* lblwb_ = nullptr;
  QHBoxLayout* info_ = nullptr;
  int infoAdded_ = 0;
  QPushButton* cmdStop_ = nullptr;
  books::FrozenColumns* frozen_ = nullptr;
  QAction* lock_ = nullptr;
  int unlockedCols_ = 0, lockedCols_ = 0;
  QString styleShown_;
  bool running_ = false;
  bool stop_ = false;
  bool closeAfterRun_ = false;
};

}  // namespace dept
