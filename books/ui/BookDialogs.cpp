// The shared dialog buttons; see BookDialogs.h.
#include "books/ui/BookDialogs.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QVBoxLayout>

namespace books {

void AddConfirmButtons(QDialog* dialog, QLayout* form, const std::function<bool()>& confirm) {
  auto* buttons = new QDialogButtonBox(dialog);
  buttons->addButton(QStringLiteral("确认"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, [dialog, confirm] {
    if (confirm()) dialog->accept();
  });
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  auto* outer = new QVBoxLayout(dialog);
  outer->addLayout(form);
  outer->addWidget(buttons);
}

}  // namespace books
