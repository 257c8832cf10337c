// The detail ledger's batch print "明细账打印": every account of a range in
// one print job, each account beginning a page of its own, pages carried
// forward with "过次页" / "承前页", on the book format's stored page set-up.
#pragma once

#include <QDialog>

#include "books/BookCondition.h"
#include "books/BookRow.h"
#include "books/ui/BookPrint.h"

class LedgerEnv;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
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

// Runs the ledgers of `range` (each leaf account) and prints them as one
// job of pages of `rowsPerPage` rows, streamed through a print spool. A run
// that did not finish (stopped through keepGoing, or failed) prints nothing
// and says so.
BatchPrintResult PrintDetailLedgers(LedgerEnv& env, const BookCondition& range, BookFormat format, int rowsPerPage,
                                    PrintMode mode, QWidget* parent,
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
