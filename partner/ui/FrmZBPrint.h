// 客户往来明细账簿打印 / 供应商往来明细账簿打印 and 客户往来多栏账簿打印 /
// 供应商往来多栏账簿打印: the batch prints of partner books. The window gathers
// the account (a parent account for the multi-column books), the months,
// the partner range, the book format or the analysis and the page options,
// finds the qualifying partners (PartnerBatch) and prints each one's
// three-column or multi-column book into one document, or previews the
// first.
#pragma once

#include <QDialog>
#include <functional>

#include "partner/PartnerBatch.h"
#include "partner/PartnerPrint.h"

class LedgerEnv;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TablePrintControl;
class IPrintUi;
class MemoryPrintGrid;

namespace partner {

class FrmZBPrint : public QDialog {
  Q_OBJECT
 public:
  // detail: the three-column detail books (bDLorMx true), else the
  // multi-column books of a parent account.
  FrmZBPrint(LedgerEnv& env, Side side, bool detail = true, QWidget* parent = nullptr);

  const Side CusorSup;
  const bool bDLorMx;

  QComboBox* Combkm = nullptr;
  QComboBox* Combyf1 = nullptr;
  QComboBox* Combyf2 = nullptr;
  QLineEdit* TxtItem = nullptr;
  QLineEdit* TxtItem1 = nullptr;
  QRadioButton* optStyle3 = nullptr;
  QRadioButton* optStyle2 = nullptr;
  QComboBox* CombOut = nullptr;
  QRadioButton* opt1 = nullptr;  // 余额分析
  QRadioButton* opt2 = nullptr;  // 金额分析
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
  // null); answers the books printed (a failed book does not count; a run
  // without any book to print says so).
  int RunPrint(bool preview, TablePrintControl* ctl = nullptr);
  // The PDF file the last printed batch went to ("" when none), and its pages.
  const QString& LastPdf() const { return lastPdf_; }
  int LastPages() const { return lastPages_; }
  // Tests: the print control's windows.
  void SetPrintUi(IPrintUi* ui) { printUi_ = ui; }

 private:
  BatchChoice Choice() const;
  // Body rows a page: the pre-printed layout's on forms, else the option of
  // the book format.
  int LinesOf(const QString& style) const;
  // The heading of one book of the run.
  PrnCaption BatchCaption(const BatchPair& pair, const QString& style) const;
  // Prints one book: its grid (the rows left out of height 0), the body
  // rows of a page and the number of its first page; false ends the run.
  using BookPrint = std::function<bool(MemoryPrintGrid&, const BatchPair&, int lines, int startPage)>;
  // The books of the run, each printed through `print`; `offered` counts the
  // books handed to it (-1 when the run could have none, said).
  void RunDetailBooks(const BatchChoice& choice, const QString& style, const BookPrint& print, int& offered);
  void RunMultiBooks(const BatchChoice& choice, const BookPrint& print, int& offered);

  LedgerEnv& env_;
  QString from_, to_;
  QString lastPdf_;
  int lastPages_ = 0;
  IPrintUi* printUi_ = nullptr;
  bool running_ = false;
};

}  // namespace partner
