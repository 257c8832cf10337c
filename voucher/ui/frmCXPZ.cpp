// The reversal's choice dialog.
#include "voucher/ui/frmCXPZ.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Asks for month, type and number, and closes with acceptance only once the finder agrees. The
// accessors read the widgets directly, so the finder and the caller see the same choice.
frmCXPZ::frmCXPZ(int firstPeriod, int loginPeriod, const QStringList& types, Finder find, QWidget* parent)
    : QDialog(parent), firstPeriod_(firstPeriod), find_(std::move(find)) {
  setWindowTitle(QStringLiteral("冲销凭证"));
  auto* frame = new QGroupBox(QStringLiteral("请选择一张已记账凭证"), this);
  auto* form = new QFormLayout(frame);
  Combo1 = new QComboBox(frame);
  for (int p = firstPeriod; p <= 12; ++p) Combo1->addItem(QString::number(p));
  // With first period 3 and login period 5 this selects index 2, month 5; an earlier login period
  // falls back to the first entry.
  Combo1->setCurrentIndex(std::max(0, loginPeriod - firstPeriod));
  Combo2 = new QComboBox(frame);
  for (const QString& t : types) Combo2->addItem(t);
  Text1 = new QLineEdit(frame);
  // Up to five digits; the number's upper bound is checked on 确定.
  Text1->setValidator(new QIntValidator(0, 99999, Text1));
  form->addRow(QStringLiteral("月    份"), Combo1);
  form->addRow(QStringLiteral("凭证类别"), Combo2);
  form->addRow(QStringLiteral("凭 证 号"), Text1);
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("放弃"), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &frmCXPZ::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* box = new QVBoxLayout(this);
  box->addWidget(frame);
  box->addWidget(buttons);
}

// Relies on the list starting at the first period without gaps.
int frmCXPZ::Period() const { return firstPeriod_ + Combo1->currentIndex(); }
// Only the part before the first space counts as the sign.
QString frmCXPZ::Sign() const { return Combo2->currentText().section(QLatin1Char(' '), 0, 0).trimmed(); }
// An empty box gives 0.
int frmCXPZ::Number() const { return Text1->text().toInt(); }

void frmCXPZ::accept() {
  // A refusal leaves the dialog open with its entries; without a finder the choice is accepted
  // unchecked.
  if (find_ && !find_(Period(), Sign(), Number())) return;
  QDialog::accept();
}
