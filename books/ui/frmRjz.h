// The journal window ("日记账", "现金日记账", "银行日记账"): one account's
// journal at a time in the chosen book format, the account combo of the
// kind's accounts, 查询 back to the conditions, the filter with its 合计 row,
// the digest options, the drills to the voucher and the general ledger, and
// printing. The launcher holds the journal's function while it is open.
#pragma once

#include <memory>

#include "books/Rjz.h"
#include "books/ui/BookWindow.h"
#include "books/ui/frmRjzCond.h"
#include "books/ui/RowFilterDialog.h"

class QComboBox;
class QLabel;

namespace books {

class frmRjz : public BookWindow {
  Q_OBJECT
 public:
  // cond: the confirmed dialog; the window keeps it for 查询.
  frmRjz(LedgerEnv& env, std::unique_ptr<frmRjzCond> cond, const QString& funcId, QWidget* parent = nullptr);

  // Shows the journal of the dialog's account and conditions.
  BookResult Query();
  // Shows the journal of account `code` with the dialog's other conditions.
  BookResult ShowAccount(const QString& code);
  // Applies `filter` and hides its 合计 row when nothing is left to sum.
  void Filter(const RowFilter& filter);

  rjz::Kind Kind() const { return kind_; }
  frmRjzCond& Cond() { return *cond_; }
  frmRjzFilter* FilterDialog() { return filter_.get(); }

  QComboBox* cboKm = nullptr;
  QComboBox* cboStyle = nullptr;
  QLabel* lblTitle = nullptr;
  QLabel* lbldate = nullptr;

 protected:
  QString WidthKey() const override;
  QString PrintFormat() const override;
  QStringList TitleTexts() const override;
  void ShowColumns() override;
  void ResetWidths() override;
  void OutputField(int col, int twips, QString& name, int& type, int& size) const override;

 private:
  void AskAgain();
  void AskFilter();
  void FillStyles(const QString& code);
  void ApplyStyle(int index);
  rjz::Kind kind_;
  std::unique_ptr<frmRjzCond> cond_;
  std::unique_ptr<frmRjzFilter> filter_;
  rjz::Conditions shown_;  // the conditions of the journal on screen
  bool filling_ = false;
};

}  // namespace books
