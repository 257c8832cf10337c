// Message boxes with the component's title and icons.
#include "voucher/ui/BoxMessages.h"

#include <QMessageBox>

void BoxMessages::Show(const QString& text, Icon icon, const QString& title) {
  QMessageBox::Icon i = QMessageBox::Critical;
  if (icon == Icon::Warning) i = QMessageBox::Warning;
  if (icon == Icon::Information) i = QMessageBox::Information;
  if (icon == Icon::Question) i = QMessageBox::Question;
  QMessageBox box(i, title, text, QMessageBox::Ok, parent_);
  box.exec();
}

bool BoxMessages::Ask(const QString& text, const QString& title) {
  return QMessageBox::question(parent_, title, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}
