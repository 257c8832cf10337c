// The individual detail-ledger windows: 个人科目明细账 (frmGrkmmx), 个人部门明细账
// (frmGrBmmx), 个人明细账 (frmGrGrmx) and 个人三栏明细账 (frmGrmx), one class by
// book. The window holds its condition dialog and its function id, runs
// the book into its grid (responsive, stoppable; no second run, no command
// and no close while one runs), lets the user change the account, the
// department or the person on its title strip, prints, previews and outputs
// the grid, finds a row, drills from a line to its voucher and to the
// book's balance table.
#pragma once

#include <QPointer>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>
#include <memory>

#include "books/ui/KeyedBookModel.h"
#include "individual/GrMxzCells.h"
#include "individual/ui/frmGrmxCond.h"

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

namespace individual {

// The rows of an individual detail-ledger window with their 26 cells.
class GrMxzModel : public books::KeyedBookModel {
  Q_OBJECT
 public:
  GrMxzModel(GrCellStyle style, QObject* parent = nullptr);
  const GrCellStyle& Style() const { return style_; }
  void SetDigestTails(std::shared_ptr<const books::DigestTails> tails);

 private:
  GrCellStyle style_;
};

class frmGrmxBook : public QWidget {
  Q_OBJECT
 public:
  // `funcId` is the function the launcher took for the window ("" when it
  // took none); the window gives it back when it goes.
  frmGrmxBook(LedgerEnv& env, std::unique_ptr<frmGrmxCond> cond, const QString& funcId,
              QWidget* parent = nullptr);
  ~frmGrmxBook() override;

  GrMxzBook Book() const { return book_; }
  frmGrmxCond& Conditions() { return *cond_; }
  GrMxzModel& Model() { return *model_; }
  QTableView* Grid() { return kvGrdDis_; }
  QComboBox* cboStyle = nullptr;
  // The pickers of the title strip: another account, department or person
  // runs the book anew with the same months.
  QComboBox* cboKm = nullptr;
  QLineEdit* cboBm = nullptr;
  QLineEdit* cboPerson = nullptr;
  QLabel* lblInfo = nullptr;
  bool Running() const { return running_; }
  // The report key of the print services: "GrMxzKm", "GrMxzBm", "GrMxzGr",
  // "GrMxzSl".
  static QString PrintKeyOf(GrMxzBook book);
  // The balance table 总账 opens: "个人往来__科目余额表" ...
  static QString BalanceOf(GrMxzBook book);

  // Runs the dialog's accepted condition into the grid; a run under way
  // answers at once without a second one.
  books::BookResult Query();
  // Runs the book for the pickers' choice; a choice the dialog's checks
  // refuse (said) puts them back.
  void Rechoose();
  // 查询: the dialog again with the window's choice; its OK runs the book
  // anew, its 取消 changes nothing.
  void AskConditions();
  // The open window of `book`, if any.
  static frmGrmxBook* OpenWindow(GrMxzBook book);

  // 凭证: the voucher of the current line row; another row does nothing.
  bool DrillVoucher();
  // 总账: the book's balance table with this book's choice; answers the
  // arguments handed over (empty when nothing was).
  QVariantMap DrillBalance();
  // 打印 (preview false) or 预览 through `ctl` (a control of its own when
  // null); false when nothing printed or the control failed (shown).
  bool Print(bool preview, TablePrintControl* ctl = nullptr);
  // 输出: the shown grid to a file chosen through `ui`.
  void DataOut(IPrintUi* ui = nullptr);
  // 定位 with the codes a find dialog left: the first row showing them
  // becomes current; false after "没有符合条件的记录！".
  bool FindKeys(const QString& dept, const QString& person, const QString& account = {});
  // Applies the book format `text` to the grid (one the box does not list
  // leaves the format as it was).
  void ApplyFormat(const QString& text);
  // The column widths in twips (0 for a hidden column).
  QList<int> WidthsTwips() const;
  QStringList MenuKeywords() const;
  void ShowMenu();

 public slots:
  void rSetup();
  void rPrint() { Print(false); }
  void rPreview() { Print(true); }
  void rDataOut() { DataOut(); }
  void rSearch() { AskConditions(); }
  void rFind();
  // 转换 (个人明细账): the account-name column in the other language.
  void rCode();
  void rRestore() { Layout(true); }
  // 锁定 (个人三栏明细账): the columns up to the summary stay in view.
  void rLock();
  void rDrillPZ() { DrillVoucher(); }
  void rDrillZZ() { DrillBalance(); }
  void rDigest();
  void rHelp();
  void rExit();

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Layout(bool defaults);
  void SaveWidths();
  void ShowChoice();
  void AddToolbar();

  LedgerEnv& env_;
  GrMxzBook book_;
  std::unique_ptr<frmGrmxCond> cond_;
  QString funcId_;
  GrMxzModel* model_ = nullptr;
  QToolBar* toolbar_ = nullptr;
  bool locked_ = false;
  QTableView* kvGrdDis_ = nullptr;
  QLabel* lblheader_ = nullptr;
  QLabel* lblDate_ = nullptr;
  QLabel* lblsl_ = nullptr;
  QLabel* lblwb_ = nullptr;
  QPushButton* cmdStop_ = nullptr;
  QString styleShown_;
  bool running_ = false;
  bool stop_ = false;
  bool closeAfterRun_ = false;
};

}  // namespace individual
