// The chronological ledger window "序时账": the voucher lines that meet the
// conditions in date order, closed by the debit and credit totals.
#pragma once

#include <memory>

#include "books/ui/BookWindow.h"
#include "books/ui/frmXszCond.h"

class QLabel;

namespace books {

class frmXsz : public BookWindow {
  Q_OBJECT
 public:
  frmXsz(LedgerEnv& env, std::unique_ptr<frmXszCond> cond, QWidget* parent = nullptr);
  BookResult Query();
  QLabel* lblTitle = nullptr;   // " 序 时 账 "
  QLabel* lblmonth1 = nullptr;  // the date line of the last query

 protected:
  QString WidthKey() const override { return QStringLiteral("GL0308"); }
  QString PrintFormat() const override { return QStringLiteral("GLXsJe"); }
  QStringList TitleTexts() const override;
  void ShowColumns() override;
  void ResetWidths() override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  std::unique_ptr<frmXszCond> cond_;
  // The digest takes the room the other shown columns leave.
  void FillWithDigest();
  bool upper_ = false;
};

}  // namespace books
