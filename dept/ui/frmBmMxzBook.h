// The department detail-ledger windows: 部门科目明细账 (frmBmKmMXZ), 部门明细账
// (frmBmMxz) and 部门三栏明细账 (frmBmSLMxz), one class by book. The window
// holds its condition dialog and its function id, runs the book into its
// grid (responsive, stoppable; no second run and no close while one runs),
// prints, previews and outputs the grid, drills from a line to its voucher
// and up to the book's general ledger.
#pragma once

#include <QPointer>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>
#include <memory>

#include "dept/DeptDetail.h"
#include "dept/ui/frmBmMxzCon.h"
#include "dept/ui/frmBmMxzModel.h"

class IPrintUi;
class LedgerEnv;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolBar;
class TablePrintControl;

namespace books {
class FrozenColumns;
}

namespace dept {

class frmBmMxzBook : public QWidget {
  Q_OBJECT
 public:
  // `funcId` is the function the launcher took for the window ("" when it
  // took none); the window gives it back when it goes.
  frmBmMxzBook(LedgerEnv& env, std::unique_ptr<frmBmMxzCon> cond, const QString& funcId, QWidget* parent = nullptr);
  ~frmBmMxzBook() override;

  DeptDetailBook Book() const { return book_; }
  frmBmMxzCon& Conditions() { return *cond_; }
  DeptDetailModel& Model() { return *model_; }
  QTableView* Grid() { return grid_; }
  QComboBox* cboStyle = nullptr;
  // The account (部门科目明细账, 部门三栏明细账) and the department (部门明细账,
  // 部门三栏明细账) of the book: another one chosen here runs the book anew
  // with the same months.
  QComboBox* cboKm = nullptr;
  QLineEdit* RefGridBm = nullptr;
  QLabel* lblMsg = nullptr;
  bool Running() const { return running_; }

  // Runs the dialog's accepted condition into the grid; a run under way
  // answers at once without a second one.
  books::BookResult Query();
  // Runs the book for the account or department chosen in the window's
  // boxes; a choice the dialog's checks refuse (said) puts them back.
  void Rechoose();
  // 查询: the dialog again; its OK runs the book anew.
  void AskConditions();
  // The open window of `book`, if any.
  static frmBmMxzBook* OpenWindow(DeptDetailBook book);

  // 凭证: the voucher of the current line row; another row says
  // "请把光标定位到有发生的行.".
  bool DrillVoucher();
  // 总账: the book's general ledger with this book's conditions; nothing
  // without a data row. Answers the arguments handed over (empty when none).
  QVariantMap DrillGeneral();
  // The general ledger a detail book drills to: "部门科目总账", "部门总账",
  // "部门三栏总账".
  static QString GeneralOf(DeptDetailBook book);

  // 打印 (preview false) or 预览 through `ctl` (a control of its own when
  // null); false when nothing printed or the control failed (shown).
  bool Print(bool preview, TablePrintControl* ctl = nullptr);
  // 转换 (部门明细账): the account column shows the English names instead of
  // the Chinese ones, or back.
  void SwitchNames();
  // 摘要: which auxiliary items follow the lines' digests.
  void DigestOptions();
  // 设置: the page setup of the book's print format.
  void Setup();
  // 输出: the shown grid to a file chosen through `ui`.
  void DataOut(IPrintUi* ui = nullptr);
  // Applies the book format `text` to the grid (a format the box does not
  // list leaves the format as it was).
  void ApplyFormat(const QString& text);
  // The entries of the window's right-click menu (its keywords).
  QStringList MenuKeywords() const;
  // Shows the right-click menu at the mouse pointer (not while a fill runs).
  void ShowMenu();

  // The commands by name, for the toolbar, the right-click menu and the keys.
 public slots:
  void rSetup() { Setup(); }
  void rPrint() { Print(false); }
  void rPreview() { Print(true); }
  void rDataOut() { DataOut(); }
  void rSearch() { AskConditions(); }
  // 定位 (部门科目明细账: a department row; 部门明细账: an account row).
  void rFind();
  void rCode() { SwitchNames(); }
  void rRestore() { Layout(true); }
  // 锁定 (部门三栏明细账): the columns up to the digest stay in view when
  // scrolling sideways, or only month, day and voucher again.
  void rLock();
  void rDrillPZ() { DrillVoucher(); }
  void rDrillZZ() { DrillGeneral(); }
  void rHelp();
  void rExit();

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Layout(bool defaults);
  void SaveWidths();
  QString Caption() const;
  QList<int> WidthsTwips() const;

  LedgerEnv& env_;
  DeptDetailBook book_;
  std::unique_ptr<frmBmMxzCon> cond_;
  QString funcId_;
  DeptDetailModel* model_ = nullptr;
  QToolBar* toolbar_ = nullptr;
  QTableView* grid_ = nullptr;
  QLabel* lblHead_ = nullptr;
  QLabel* lblMonth_ = nullptr;
  QLabel* lblKey_ = nullptr;
  QLabel* lblsl_ = nullptr;
  QLabel* lblwb_ = nullptr;
  QPushButton* cmdStop_ = nullptr;
  QString styleShown_;  // the format whose widths the grid shows
  books::FrozenColumns* frozen_ = nullptr;  // the three-column book's
  QAction* lock_ = nullptr;
  bool running_ = false;
  bool stop_ = false;
  bool closeAfterRun_ = false;
};

}  // namespace dept
