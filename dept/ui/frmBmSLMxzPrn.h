// 部门三栏明细账打印: the batch print of three-column department detail
// ledgers. The window gathers the accounts, the department, the months and
// the options, runs the batch (DeptDetailBatch) and prints every ledger
// that qualifies into one document, or previews the first.
#pragma once

#include <QDialog>

#include "dept/DeptDetailBatch.h"

class LedgerEnv;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TablePrintControl;

namespace dept {

class frmBmSLMxzPrn : public QDialog {
  Q_OBJECT
 public:
  explicit frmBmSLMxzPrn(LedgerEnv& env, QWidget* parent = nullptr);

  // 打印 (preview false) or 预览 through `ctl` (a control of its own when
  // null). Answers how the run ended; its end message was shown.
  BatchOutcome RunBatch(bool preview, TablePrintControl* ctl = nullptr);
  // The choice the controls make now (accounts, department code, options).
  BatchChoice Choice() const;
  // The PDF file the last printed batch went to ("" when none).
  const QString& LastPdf() const { return lastPdf_; }

  QComboBox* cboKm = nullptr;
  QLineEdit* txtBm = nullptr;
  QComboBox* cboMonthStart = nullptr;
  QComboBox* cboMonthEnd = nullptr;
  QCheckBox* chkAllNone = nullptr;
  QCheckBox* chkHaveQc = nullptr;
  QCheckBox* chkLastPage = nullptr;
  QRadioButton* optStyle1 = nullptr;
  QRadioButton* optStyle2 = nullptr;
  QRadioButton* optStyle3 = nullptr;
  QComboBox* cboStyle = nullptr;
  QLabel* lblMsg = nullptr;
  QPushButton* cmdPrint = nullptr;
  QPushButton* cmdPreview = nullptr;
  QPushButton* cmdStop = nullptr;
  bool bShutDown = false;
  bool bInthread = false;

 protected:
  void closeEvent(QCloseEvent* e) override;
  void reject() override;

 private:
  int LinesOf(const QString& style) const;
  LedgerEnv& env_;
  QString lastPdf_;
};

}  // namespace dept
