// 打印个人明细账: the batch print of individual detail ledgers. The dialog
// gathers the account (one end account with person accounting or all), the
// department and person range, the months, the book format and the
// options, runs the batch (GrPrn) and prints every qualifying person's
// three-column ledger into one document, or previews the first.
#pragma once

#include <QDialog>

#include "individual/GrPrn.h"

class LedgerEnv;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TablePrintControl;

namespace individual {

class frmGrPrn : public QDialog {
  Q_OBJECT
 public:
  explicit frmGrPrn(LedgerEnv& env, QWidget* parent = nullptr);

  // "打印个人明细账", the name the launcher opens it by.
  static QString Caption();
  // Whether the account list offers an account (else the launcher refuses
  // with "无个人往来末级科目，不能打印个人明细账！").
  bool HasAccounts() const;
  // 打印 (preview false) or 预览 through `ctl` (a control of its own when
  // null). Answers how the run ended; its end message was shown.
  books::BatchOutcome RunBatch(bool preview, TablePrintControl* ctl = nullptr);
  // The choice the controls make now (department and person not checked).
  GrPrnChoice Choice() const;
  // The PDF file the last printed batch went to ("" when none).
  const QString& LastPdf() const { return lastPdf_; }

  QComboBox* cboKm = nullptr;
  QComboBox* cboMonthStart = nullptr;
  QComboBox* cboMonthEnd = nullptr;
  QLineEdit* txtDept = nullptr;
  QLineEdit* txtPerson = nullptr;
  QRadioButton* optStyle1 = nullptr;
  QRadioButton* optStyle2 = nullptr;
  QRadioButton* optStyle3 = nullptr;
  QComboBox* cboStyle = nullptr;
  QCheckBox* chkAllNone = nullptr;
  QCheckBox* chkHaveQc = nullptr;
  QCheckBox* chkLastPage = nullptr;
  QLabel* lblInfo = nullptr;
  QPushButton* cmdCommit = nullptr;
  QPushButton* cmdPreview = nullptr;
  QPushButton* CmdStop = nullptr;
  bool bShutDown = false;
  bool bInthread = false;

 protected:
  void closeEvent(QCloseEvent* e) override;
  void reject() override;

 private:
  int LinesOf(const QString& style) const;
  void Pick(bool person);
  LedgerEnv& env_;
  QString lastPdf_;
};

}  // namespace individual
