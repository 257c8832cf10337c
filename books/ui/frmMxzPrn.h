// The detail ledger's batch print "明细账打印": every account of a range,
// one document of one print job an account, pages carried forward with "过次页" / "承前页",
// on plain paper under the book format's stored page set-up or on the
// pre-printed paper of the format. Bound as 账簿 each account's pages are
// numbered from 1; bound as 账本 the accounts under one account are one
// book whose pages are numbered on across them.
#pragma once

#include <QDialog>

#include "books/BookCondition.h"
#include "books/BookRow.h"
#include "books/DetailPrint.h"
#include "books/ui/BookPrint.h"

class LedgerEnv;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QPushButton;
class QSpinBox;

namespace books {

// Body rows per printed page of a book format, from the account set's
// print-line options (30 when none is set).
int PrintRowsPerPage(LedgerEnv& env, BookFormat format);

struct BatchPrintResult {
  int code = 0;      // the print control's code; -1 when nothing was printed
  int accounts = 0;  // ledgers printed
  int rows = 0;      // body rows, carry and filler rows included
  BookResult run;    // how the book run ended
  QList<PlannedLedger> printed;  // the ledgers printed, with their first page numbers
};

// Prints the ledgers of the accounts `batch` selects into one document, one
// print job an account (the printer is asked for the first only), their rows streamed
// through a print spool. Refusals are told first (CheckDetailBatch). In a
// 账簿 a cash or bank account asks first: Yes leaves it out, No prints the
// accounts before it and ends there. A run that did not finish (stopped
// through keepGoing, or failed) prints nothing and says so. pdfFile: the
// document is written into that PDF file without asking. pdfFolder (filing
// each account apart): each account prints into "<code>.pdf" there.
BatchPrintResult PrintDetailLedgers(LedgerEnv& env, BatchCondition batch, DetailPrintOptions o, PrintMode mode,
                                    QWidget* parent, const std::function<bool(qint64 rows)>& keepGoing = {},
                                    const QString& pdfFolder = {}, const QString& pdfFile = {});

class frmMxzPrn : public QDialog {
  Q_OBJECT
 public:
  explicit frmMxzPrn(LedgerEnv& env, QWidget* parent = nullptr);

  QLineEdit* txtKm1 = nullptr;
  QLineEdit* txtKm2 = nullptr;
  QComboBox* cboMonthStart = nullptr;
  QComboBox* cboMonthEnd = nullptr;
  QComboBox* cboStyle = nullptr;
  QCheckBox* chkInclude = nullptr;
  QSpinBox* txtGradeStart = nullptr;
  QSpinBox* txtGradeEnd = nullptr;
  QCheckBox* Check2 = nullptr;     // "只打印末级科目"
  QCheckBox* chkHaveYe = nullptr;  // "若期初有余额,本期无发生也打印"
  QCheckBox* chkNoYe = nullptr;    // "若期初无余额,本期无发生也打印"
  QRadioButton* optStyle2 = nullptr;  // "所选科目按所选账页格式打印"
  QRadioButton* optStyle1 = nullptr;  // "打印科目设置中账页格式为所选账页格式的科目"
  QCheckBox* chkOpen = nullptr;       // "是否按对方科目展开"
  QRadioButton* optFirst = nullptr;   // "一级科目"
  QRadioButton* optLast = nullptr;    // "末级科目"
  QSpinBox* spnRows = nullptr;
  QRadioButton* opnZbu0 = nullptr;  // "账簿"
  QRadioButton* opnZbu1 = nullptr;  // "账本"
  QComboBox* cboKm2 = nullptr;      // the account of the 账本
  QSpinBox* txtPageBegin = nullptr;  // 起始页号 of the 账本
  QCheckBox* chkLastPage = nullptr;  // "若最后一页未满页也打印"
  QLabel* lblHint = nullptr;
  QPushButton* cmdStop = nullptr;  // "停止处理", shown while a run spools

  // Checks the entries and prints; the result of the last print. Does
  // nothing while a run is under way.
  BatchPrintResult Run(PrintMode mode);
  bool Running() const { return running_; }
  // Prints into PDF files of this folder ("<code>.pdf") without asking.
  void SetPdfFolder(const QString& folder) { pdfFolder_ = folder; }
  // Prints the batch into this one PDF file without asking.
  void SetPdfOutput(const QString& file) { pdfFile_ = file; }

 protected:
  void reject() override;

 private:
  void Binding();
  LedgerEnv& env_;
  QString pdfFolder_;
  QString pdfFile_;
  bool running_ = false;
  bool stop_ = false;
};

}  // namespace books
