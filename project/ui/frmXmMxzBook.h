// The project detail-ledger windows: 项目明细账 (frmXmMxz), 项目科目明细账
// (frmXmKmMxz), 项目三栏明细账 (frmXmSLMxz) and 项目分类明细账 (frmXmFLMxz),
// one class by book. The window holds its condition dialog and its
// function id, runs the book into its grid (responsive, stoppable; no
// second run and no close while one runs), prints, previews and outputs the
// grid, drills from a line to its voucher and up to the book's project
// general ledger.
#pragma once

#include <QPointer>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>
#include <memory>

#include "dept/ui/frmBmMxzModel.h"
#include "project/XmMxz.h"
#include "project/ui/frmXmMxzCon.h"

class IPrintUi;
class LedgerEnv;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolBar;
class TablePrintControl;

namespace project {

class frmXmMxzBook : public QWidget {
  Q_OBJECT
 public:
  // `funcId` is the function the launcher took for the window ("" when it
  // took none); the window gives it back when it goes.
  frmXmMxzBook(LedgerEnv& env, std::unique_ptr<frmXmMxzCon> cond, const QString& funcId, QWidget* parent = nullptr);
  ~frmXmMxzBook() override;

  XmMxzBook Book() const { return book_; }
  frmXmMxzCon& Conditions() { return *cond_; }
  dept::DeptDetailModel& Model() { return *model_; }
  QTableView* Grid() { return grid_; }
  QComboBox* cboStyle = nullptr;
  // The account of the book (not 项目明细账), the project (项目明细账,
  // 项目三栏明细账) and the department (项目明细账): another one chosen here
  // runs the book anew with the same months.
  QComboBox* cboKm = nullptr;
  QLineEdit* RefGridXm = nullptr;
  QLineEdit* RefGridBm = nullptr;
  QLabel* lblMsg = nullptr;
  bool Running() const { return running_; }
  // 项目三栏明细账: the digest column stays in place when the grid scrolls.
  bool Locked() const { return locked_; }

  // Runs the dialog's accepted condition into the grid; a run under way
  // answers at once without a second one.
  books::BookResult Query();
  // Runs the book for the account, project or department chosen in the
  // window's boxes; a choice the dialog's checks refuse (said) puts them
  // back.
  void Rechoose();
  // 查询: the dialog again; its OK runs the book anew.
  void AskConditions();
  // The open window of `book`, if any.
  static frmXmMxzBook* OpenWindow(XmMxzBook book);

  // 凭证: the voucher of the current line row; another row says
  // "请把光标定位到有发生的行.".
  bool DrillVoucher();
  // 总账: the book's project general ledger with this book's conditions;
  // nothing without a data row. Answers the arguments handed over.
  QVariantMap DrillGeneral();
  // "项目总账", "项目科目总账", "项目三栏总账", "项目分类总账".
  static QString GeneralOf(XmMxzBook book);

  bool Print(bool preview, TablePrintControl* ctl = nullptr);
  void SwitchNames();
  void Lock();
  void DigestOptions();
  void Setup();
  void DataOut(IPrintUi* ui = nullptr);
  void ApplyFormat(const QString& text);
  QStringList MenuKeywords() const;
  void ShowMenu();

 public slots:
  void rSetup() { Setup(); }
  void rPrint() { Print(false); }
  void rPreview() { Print(true); }
  void rDataOut() { DataOut(); }
  void rSearch() { AskConditions(); }
  void rFind();
  void rCode() { SwitchNames(); }
  void rLock() { Lock(); }
  void rRestore();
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
  XmMxzBook book_;
  std::unique_ptr<frmXmMxzCon> cond_;
  QString funcId_;
  dept::DeptDetailModel* model_ = nullptr;
  QToolBar* toolbar_ = nullptr;
  QTableView* grid_ = nullptr;
  QLabel* lblHead_ = nullptr;
  QLabel* lblMonth_ = nullptr;
  QLabel* lblKey_ = nullptr;
  QLabel* lblsl_ = nullptr;
  QLabel* lblwb_ = nullptr;
  QPushButton* cmdStop_ = nullptr;
  QString styleShown_;
  bool running_ = false;
  bool stop_ = false;
  bool closeAfterRun_ = false;
  bool locked_ = false;
};

}  // namespace project
