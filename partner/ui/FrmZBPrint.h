// 客户往来明细账簿打印 / 供应商往来明细账簿打印: the batch print of partner detail
// books. The window gathers the account, the months, the partner range, the
// book format and the page options, runs the batch (PartnerBatch) and prints
// every qualifying pair's three-column book into one document, or previews
// the first.
#pragma once

#include <QDialog>

#include "partner/PartnerBatch.h"

class LedgerEnv;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TablePrintControl;
class IPrintUi;

namespace partner {

class FrmZBPrint : public QDialog {
  Q_OBJECT
 public:
  FrmZBPrint(LedgerEnv& env, Side side, QWidget* parent = nullptr);

  const Side CusorSup;

  QComboBox* Combkm = nullptr;
  QComboBox* Combyf1 = nullptr;
  QComboBox* Combyf2 = nullptr;
  QLineEdit* TxtItem = nullptr;
  QLineEdit* TxtItem1 = nullptr;
  QRadioButton* optStyle3 = nullptr;
  QRadioButton* optStyle2 = nullptr;
  QComboBox* CombOut = nullptr;
  QCheckBox* chkLastPage = nullptr;
  QCheckBox* chkHaveQc = nullptr;
  QCheckBox* chkAllNone = nullptr;
  QLabel* LblInfo = nullptr;
  QPushButton* ComdView = nullptr;
  QPushButton* ComdPrint = nullptr;

  // Whether the side has an account to print.
  bool HasAccounts() const;
  // The range check: false (said) when a box names no partner; the boxes
  // then show the partners' short names, the ends in order.
  bool CheckDwRange();
  // 打印 (preview false) or 预览 through `ctl` (a control of its own when
  // null); answers the books handed to the print (0 when nothing printed,
  // said).
  int RunPrint(bool preview, TablePrintControl* ctl = nullptr);
  // The PDF file the last printed batch went to ("" when none), and its pages.
  const QString& LastPdf() const { return lastPdf_; }
  int LastPages() const { return lastPages_; }
  // Tests: the print control's windows.
  void SetPrintUi(IPrintUi* ui) { printUi_ = ui; }

 private:
  BatchChoice Choice() const;
  int LinesOf(const QString& style) const;

  LedgerEnv& env_;
  QString from_, to_;
  QString lastPdf_;
  int lastPages_ = 0;
  IPrintUi* printUi_ = nullptr;
  bool running_ = false;
};

}  // namespace partner
