// 删除已报销支票.
#include "cashier/ui/frmZPDJDel1.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "cashier/ui/ChequeDateBox.h"
#include "outside/ui/PubMod1Windows.h"

// Only collects the range and deletes nothing itself; the caller acts on From() and To() after the
// dialog was accepted.
frmZPDJDel1::frmZPDJDel1(LedgerEnv& env, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("删除已报销支票"));
  PubMod1::SetFormIcon(this);
  auto* top = new QVBoxLayout(this);
  auto* notice = new QLabel(QStringLiteral("    本功能用于删除某日期范围内所有已报销的支票，支票删除后将不复存在，"
                                           "删除前请务必先打印以便保存。"),
                            this);
  notice->setWordWrap(true);
  top->addWidget(notice);
  auto* form = new QFormLayout;
  from_ = new ChequeDateBox(env, this);
  to_ = new ChequeDateBox(env, this);
  form->addRow(QStringLiteral("起始日期"), from_);
  form->addRow(QStringLiteral("截止日期"), to_);
  top->addLayout(form);
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
  top->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    // The end date is checked only once the start date has passed. If either is refused the dialog
    // stays open, so an accepted dialog holds two bounds that passed Check().
    if (from_->Check() && to_->Check()) accept();
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Both bounds are read from the boxes at the time of the call, so the dialog must still exist
// then.
QString frmZPDJDel1::From() const { return from_->Text(); }
QString frmZPDJDel1::To() const { return to_->Text(); }
