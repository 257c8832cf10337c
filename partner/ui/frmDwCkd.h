// 客户往来催款单 / 供应商往来对账单: the letter of one partner on one
// account with its total and balance rows, the cut-off date and the
// confirmation text; another account or partner chosen on the title band
// reloads it with the other conditions unchanged. Prints, previews and
// exports. It owns its condition form and the function id.
#pragma once

#include <QWidget>
#include <memory>

#include "bookframe/mdlBmXmPrintStep.h"
#include "partner/ui/frmDwCkdCond.h"

class LedgerEnv;
class QComboBox;
class QLabel;
class ReVivo;
class TablePrintControl;

namespace partner {

class frmDwCkd : public QWidget {
  Q_OBJECT

 public:
  frmDwCkd(LedgerEnv& env, std::unique_ptr<frmDwCkdCond> cond, const QString& funcId, QWidget* parent = nullptr);
  ~frmDwCkd() override;

  // Takes a checked choice and loads.
  void Take(const frmDwCkdCond::Choice& c);
  // Fills the letter; false after a failure (shown; the headings stay).
  bool Load_data();
  // 打印 after the scope dialog: the letter shown, or one letter for each
  // partner with a line of the account, in code order, into one document
  // (the printer asked for once). A cancelled printer dialog or a stop ends
  // the run; a letter that fails is reported and the run goes on. Answers
  // the letters printed.
  int PrintLetters(bool allPartners);

  ReVivo* Grid() const { return grid_; }
  TablePrintControl& RTPrn1() { return *ctl_; }
  const GrDun::Letter& Letter() const { return letter_; }
  QComboBox* PartnerPicker() const { return partner_; }
  QComboBox* AccountList() const { return km_; }
  QLabel* Confirmation() const { return confirm_; }
  frmDwCkdCond& Conditions() { return *cond_; }

 public slots:
  void rPrint();
  void rPreview();
  void rDataOut();
  void rSearch();
  void rHelp();
  void rExit();

 private:
  int print(const ReVivo& grid, const QString& partner, int action, mdlBmXmPrint::LedgerOutput* output);

  LedgerEnv& env_;
  std::unique_ptr<frmDwCkdCond> cond_;
  std::unique_ptr<TablePrintControl> ctl_;
  QString funcId_;
  frmDwCkdCond::Choice cur_;
  GrDun::Letter letter_;
  QLabel* heading_ = nullptr;
  QLabel* date_ = nullptr;
  QLabel* confirm_ = nullptr;
  QComboBox* km_ = nullptr;
  QComboBox* partner_ = nullptr;
  ReVivo* grid_ = nullptr;
  bool filling_ = false;
};

}  // namespace partner
