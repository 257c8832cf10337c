// The chronological ledger window "序时账": the voucher lines that meet the
// conditions in date order, closed by the debit and credit totals.
#pragma once

#include <memory>

#include "books/ui/BookWindow.h"
#include "books/ui/frmXszCond.h"

namespace books {

class frmXsz : public BookWindow {
  Q_OBJECT
 public:
  frmXsz(LedgerEnv& env, std::unique_ptr<frmXszCond> cond, QWidget* parent = nullptr);
  BookResult Query();

 protected:
  QString WidthKey() const override { return QStringLiteral("GL0308"); }
  QString PrintFormat() const override { return QStringLiteral("GLXsJe"); }
  QStringList TitleTexts() const override;
  void ShowColumns() override;

 private:
  std::unique_ptr<frmXszCond> cond_;
  bool upper_ = false;
};

}  // namespace books
