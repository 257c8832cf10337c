// The voucher print dialog (caption "凭证打印"): chooses the vouchers (the one
// on screen, a range by type, months and numbers, or the last query's
// list), the format, account codes, maker and posted state; prints,
// previews or exports them through the table print control and keeps the
// voucher paper of each kind (button 设置).
#pragma once

#include <QDialog>
#include <QList>
#include <memory>

#include "voucher/VouchHead.h"
#include "voucher/VoucherPaper.h"
#include "voucher/VoucherPrintEnv.h"
#include "voucher/VoucherPrintTable.h"
#include "voucher/VoucherTask.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TablePrintControl;
class IPrintUi;
class VoucherMessages;

// What the opener tells the dialog of its situation.
struct PzPrnContext {
  PzMode pzState = PzMode::Print;                         // working mode of the component
  QString sysName = QStringLiteral("GL");  // system the component runs for
  bool listBrowse = false;                 // the entry window walks a query's list
  bool hasCurrent = false;                 // a stored voucher is on screen
  VouchHead current;                       // its key, type word and maker
  QList<VouchHead> list;                   // the last query's vouchers
  bool quantityLayout = false;             // the voucher on screen shows quantities or foreign amounts
};

class frmPZprn : public QDialog {
  Q_OBJECT

 public:
  // tyIndex: 0 print style, 2 menu 打印, 3 menu 预览, 4 menu 输出.
  frmPZprn(VoucherPrintEnv& env, VoucherMessages& msg, const PzPrnContext& ctx, int tyIndex,
           QWidget* parent = nullptr);
  ~frmPZprn() override;

  // The control's windows (print dialog, preview, save dialog); the real
  // ones unless a test hands in its own.
  void SetPrintUi(IPrintUi* ui);
  TablePrintControl& Control() { return *ctl_; }

  // 1 print, 2 preview, 3 export. Answers the control's result code, or -1
  // when the run ended before the control (refusal or nothing to print).
  int RunPrint(int type);
  // 设置: the page set-up of the current paper kind and its saving.
  void PageSetup();
  // The message of a result code of the control ("" for the silent codes).
  static QString PrintErrText(int code);
  void PrintErrMsg(int code, int prType = 1);

  bool Idle() const { return idle_; }
  void RequestStop() { stop_ = true; }
  bool StopRequested() const { return stop_; }
  const VoucherPrintTable::Result& LastBuild() const { return lastBuild_; }
  VoucherPaper::Kind CurrentKind() const;

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void buildUi();
  void loadChoices();
  void onRangeOption();
  void onQueryResult();
  void onFormat();
  void enableInputs(bool on);
  void applyPaper(VoucherPaper::Kind kind, bool silent);
  void setControlPaper(const VoucherPaper::Paper& p);
  void setBusy(bool busy);
  VoucherPrintChoice choice() const;
  int exportRun();

  VoucherPrintEnv& env_;
  VoucherMessages& msg_;
  PzPrnContext ctx_;
  int tyIndex_;
  bool idle_ = true;
  bool stop_ = false;
  std::unique_ptr<TablePrintControl> ctl_;
  std::unique_ptr<IPrintUi> ownUi_;
  VoucherPrintTable::Result lastBuild_;
  VoucherPaper::Paper remembered_;
  int family_ = 7;

  QComboBox* types_ = nullptr;
  QComboBox* firstMonth_ = nullptr;
  QComboBox* lastMonth_ = nullptr;
  QRadioButton* byRange_ = nullptr;       // Option3(0) 凭证范围
  QRadioButton* byCurrent_ = nullptr;     // Option3(1) 当前凭证
  QLineEdit* numbers_ = nullptr;          // text1(0)
  QLineEdit* sheets_ = nullptr;           // text1(1)
  QCheckBox* queryResult_ = nullptr;      // Check2
  QLabel* hint_ = nullptr;                // Label4
  QRadioButton* amount_ = nullptr;        // Option1 金额式
  QRadioButton* quantity_ = nullptr;      // Option4 数量外币式
  QRadioButton* onlyMatching_ = nullptr;  // Option6
  QRadioButton* allInFormat_ = nullptr;   // Option7
  QCheckBox* withCodes_ = nullptr;        // Check1
  QComboBox* maker_ = nullptr;            // Combo3
  QRadioButton* posted_ = nullptr;        // Option2
  QRadioButton* unposted_ = nullptr;      // Option5
  QPushButton* stopButton_ = nullptr;     // cmdStop
  QLabel* banner_ = nullptr;              // Command6
  QList<QWidget*> rangeInputs_, formatInputs_;
};
