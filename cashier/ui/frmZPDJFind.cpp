// 支票查找.
#include "cashier/ui/frmZPDJFind.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QVBoxLayout>

#include "cashier/ui/ChequeDateBox.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/PubMod1Windows.h"
#include "outside/ui/ZwMainUi.h"

frmZPDJFind::frmZPDJFind(LedgerEnv& env, QWidget* parent) : QDialog(parent), env_(env) {
  setWindowTitle(QStringLiteral("支票查找"));
  PubMod1::SetFormIcon(this);
  auto* top = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  dateBox_ = new ChequeDateBox(env_, this);
  number_ = new QLineEdit(this);
  number_->setMaxLength(10);
  form->addRow(QStringLiteral("领用日期"), dateBox_);
  form->addRow(QStringLiteral("支票号"), number_);
  top->addLayout(form);
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
  top->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &frmZPDJFind::confirm);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Sets date_ and id_ only when the date is accepted. A refused date gets its message here, the
// focus goes back to the box and the dialog stays open with both results as they were.
void frmZPDJFind::confirm() {
  if (!dateBox_->Check(false)) {
    ZwMain::MsgBox(QMessageBox::Critical, QStringLiteral("日期非法"), ZwMain::kCaptionInfo, this);
    dateBox_->Box()->setFocus();
    return;
  }
  // The date is stored in the ledger's notation, whatever way it was typed. An empty box gives an
  // empty string, and the number may be empty too; confirm() does not insist on either.
  date_ = dateBox_->Text().isEmpty() ? QString() : env_.DateToStr(env_.StrToDate(dateBox_->Text()));
  id_ = number_->text().trimmed();
  accept();
}
