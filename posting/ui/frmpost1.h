// The posting wizard: choose the range per voucher type for the first open
// month, look at (and print) the posting report, then post. Holds the task
// "GL0208" through its launcher while open.
#pragma once

#include <QDialog>
#include <QList>
#include <functional>
#include <memory>

#include "posting/JzProcs.h"
#include "posting/PostingRange.h"

class DbConnection;
class EngineReporter;
class LedgerEnv;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;

class frmpost1 : public QDialog {
  Q_OBJECT

 public:
  // userName is written to the posted lines. reporter: null for message
  // boxes over this window.
  frmpost1(LedgerEnv& env, const QString& userName, EngineReporter* reporter = nullptr, QWidget* parent = nullptr);
  ~frmpost1() override;

  // Step-1 data: one row per voucher type with unposted vouchers in the
  // first open month. False when there is none (or every month is closed).
  bool CreateData();

  // The opening trial balance shown before the first posting of a year;
  // answers whether it balances. Default: the trial balance window.
  std::function<bool()> OpeningTrialBalance;
  // The not-postable list for the month and ranges. Default: its window.
  std::function<void(int period, const QList<jiz::TypeRange>& ranges)> ShowNotPostable;

  int Page = 0;  // 0 range, 1 report, 2 posting
  int iperiod = 0;

  QTableWidget* grdDis = nullptr;   // 期间 类别 未记账凭证 作废凭证 已审核凭证 记账范围
  QTableWidget* KvGrdHz = nullptr;  // the posting report
  QLabel* lblpz = nullptr;
  QLabel* lbljiz = nullptr;
  QProgressBar* pbjiz = nullptr;
  QLabel* lblStep[3] = {};
  QPushButton* cmdSelectAll = nullptr;
  QPushButton* cmdRemoveAll = nullptr;
  QPushButton* cmdUp = nullptr;
  QPushButton* cmdNext = nullptr;
  QPushButton* cmdPrint = nullptr;
  QPushButton* cmdPreview = nullptr;
  QPushButton* cmdExit = nullptr;

  // The ranges of the last step 1, as the posting uses them.
  const QList<jiz::TypeRange>& Ranges() const { return ranges_; }
  // 1 print, 2 preview.
  void PrintReport(int mode);

 private:
  void next();
  void back();
  void selectAll();
  void removeAll();
  bool leaveStep1();
  void Step2_Load();
  void Step3_Load();
  void fillReport();
  void post();
  void showPage();
  EngineReporter& reporter();

  LedgerEnv& env_;
  QString userName_;
  EngineReporter* reporter_;
  std::unique_ptr<EngineReporter> ownReporter_;
  QList<int> signSeqs_;
  QList<jiz::TypeRange> ranges_;
  QList<jiz::VoucherKey> chosen_;  // the vouchers of the report
  QWidget* postingPane_ = nullptr;  // status label and progress bar
  int vouchers_ = 0;
};
