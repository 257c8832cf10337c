// The journal print dialog ("日记账打印", "现金日记账打印", "银行日记账打印"):
// the journals of a range of accounts printed or previewed in one run, each
// account on its own pages, page numbers continuing through the year when
// the account set numbers its books so. The launcher holds the print's
// function while the dialog is open.
#pragma once

#include <QDialog>
#include <memory>

#include "books/RjzBatch.h"

class LedgerEnv;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TablePrintDocument;

namespace books {

class DigestTails;

class frmRjzPrn : public QDialog {
  Q_OBJECT
 public:
  frmRjzPrn(LedgerEnv& env, rjz::Kind kind, QWidget* parent = nullptr);

  // The choices of the controls.
  rjz::BatchOptions Options() const;
  // Prints (or previews the first account that has a page). Answers the
  // number of accounts printed; refusals and results are told.
  int RunPrint(bool preview);
  // Prints into PDF files of this folder ("<code>.pdf") without asking.
  void SetPdfFolder(const QString& folder) { pdfFolder_ = folder; }
  // Prints the batch into this one PDF file without asking.
  void SetPdfOutput(const QString& file) { pdfFile_ = file; }
  bool Running() const { return running_; }

  QComboBox* cboKm1 = nullptr;
  QComboBox* cboKm2 = nullptr;
  QRadioButton* optMon = nullptr;
  QRadioButton* optPage = nullptr;
  QComboBox* cboMonthStart = nullptr;
  QComboBox* cboMonthEnd = nullptr;
  QLineEdit* txtDateBegin = nullptr;
  QLineEdit* txtDateEnd = nullptr;
  QComboBox* cboStyle = nullptr;
  QRadioButton* optStyle1 = nullptr;
  QRadioButton* optStyle2 = nullptr;
  QCheckBox* chkAllPrn = nullptr;
  QCheckBox* chkLastPage = nullptr;
  QCheckBox* chkOpen = nullptr;
  QRadioButton* optCode = nullptr;
  QRadioButton* optName = nullptr;
  QRadioButton* optFirst = nullptr;
  QRadioButton* optLast = nullptr;
  QLabel* lblHint = nullptr;
  QPushButton* cmdStop = nullptr;

 protected:
  void closeEvent(QCloseEvent* e) override;
  void reject() override;

 private:
  // Prints one account; false ends the run (a stop, a refusal of the
  // printer, a failure the user does not want to print past). `last`: no
  // account of the range follows.
  bool PrintAccount(const rjz::BatchOptions& o, const AccountEntry& account, bool preview, bool last,
                    bool& printed, bool& formatSkipped);
  QString RangeText(const rjz::BatchOptions& o) const;
  LedgerEnv& env_;
  rjz::Kind kind_;
  QList<AccountEntry> accounts_;
  QString pdfFolder_;
  QString pdfFile_;
  TablePrintDocument* document_ = nullptr;  // the running batch's document
  std::shared_ptr<const DigestTails> tails_;  // the running batch's digests
  bool running_ = false;
  bool stop_ = false;
  int printedCount_ = 0;
  bool printFailed_ = false;  // a print of this run answered an error
};

}  // namespace books
