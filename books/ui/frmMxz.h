// The detail ledger window "明细账": the accounts of the confirmed range in
// a combo, the book of the chosen one in the chosen book format, 查询 back
// to the conditions, the drill to the voucher and to the general ledger.
#pragma once

#include <memory>

#include "books/ui/BookWindow.h"
#include "books/ui/frmMxzCond.h"
#include "books/ui/RowFilterDialog.h"

class QComboBox;
class QLabel;

namespace books {

class frmMxz : public BookWindow {
  Q_OBJECT
 public:
  // cond: the dialog that gave the range; the window keeps it for 查询.
  frmMxz(LedgerEnv& env, std::unique_ptr<frmMxzCond> cond, QWidget* parent = nullptr);

  // Fills the account combo from the dialog's range and shows the first
  // account's book; false (after telling) when the range has no account.
  bool Query();
  // Shows the book of account `code` of the combo (added when missing).
  BookResult ShowAccount(const QString& code);
  // The monthly comprehensive ledger of the dialog's conditions; the account
  // combo holds its first-level account and stays disabled until a range
  // query.
  BookResult ShowMonthly();
  bool IsMonthly() const { return monthly_; }

  QComboBox* cboKm = nullptr;
  QComboBox* cboStyle = nullptr;
  QLabel* lblHeader = nullptr;

 protected:
  QString WidthKey() const override;
  QString PrintFormat() const override;
  QStringList TitleTexts() const override;
  void ShowColumns() override;
  void ResetWidths() override;

 private:
  void AskAgain();
  void SetMonthly(bool on);
  void FormatChanged();
  // Refills the format combo with `formats`.
  void OfferFormats(const QList<BookFormat>& formats);
  std::unique_ptr<frmMxzCond> cond_;
  std::unique_ptr<frmMxzFind> find_;
  QList<AccountEntry> accounts_;
  bool filling_ = false;
  bool monthly_ = false;
};

}  // namespace books
