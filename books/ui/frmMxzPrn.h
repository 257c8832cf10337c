// The detail ledger's batch print "明细账打印": every account of a range in
// one print job, each account beginning a page of its own, pages carried
// forward with "过次页" / "承前页", on the book format's stored page set-up.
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
};

// Prints the ledgers of the accounts `batch` selects as one job of pages of
// `rowsPerPage` rows, streamed through a print spool. A cash or bank
// account asks first: Yes leaves it out, No prints the accounts before it
// and ends there. expandCounter expands the lines by counter account, shown
// at first level with counterFirstGrade. A run that did not finish (stopped through keepGoing, or
// failed) prints nothing and says so.
BatchPrintResult PrintDetailLedgers(LedgerEnv& env, const BatchCondition& batch, BookFormat format, int rowsPerPage,
                                    bool expandCounter, bool counterFirstGrade, PrintMode mode, QWidget* parent,
                                    const std::function<bool(qint64 rows)>& keepGoing = {});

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
  QLabel* lblHint = nullptr;
  QPushButton* cmdStop = nullptr;  // "停止处理", shown while a run spools

  // Checks the entries and prints; the result of the last print. Does
  // nothing while a run is under way.
  BatchPrintResult Run(PrintMode mode);
  bool Running() const { return running_; }

 protected:
  void reject() override;

 private:
  LedgerEnv& env_;
  bool running_ = false;
  bool stop_ = false;
};

}  // namespace books
