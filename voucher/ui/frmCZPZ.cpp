// The find dialog of 查找定位: the typed keys are compared as values only.
#include "voucher/ui/frmCZPZ.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "outside/DbConnection.h"
#include "outside/ui/CalendarPad.h"
#include "voucher/PzFind.h"
#include "voucher/VoucherEnv.h"
#include "voucher/VoucherMessages.h"
#include "voucher/basPubV.h"

// Asks for an optional date, an optional business type and a required voucher number, and looks
// for one matching outside voucher. 确定 runs accept, which checks the date, turns it into a period,
// demands a number and then searches. Only a hit closes the dialog as accepted, and found_ then
// holds what Found() hands out. A bad date, a missing number, a database error or no match shows a
// message and keeps the dialog open.
frmCZPZ::frmCZPZ(VoucherEnv& env, VoucherMessages& msg, const VoucherTask& task, const QString& sysName,
                 QWidget* parent)
    : QDialog(parent), env_(env), msg_(msg), task_(task), sysName_(sysName) {
  setWindowTitle(QStringLiteral("查找凭证"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* frame = new QGroupBox(QStringLiteral("请输入要查找的凭证"), this);
  auto* form = new QFormLayout(frame);
  Text1 = new QLineEdit(frame);
  Text1->setObjectName(QStringLiteral("Text1"));
  Command3 = new QPushButton(QStringLiteral("..."), frame);
  Command3->setObjectName(QStringLiteral("Command3"));
  // Without focus the calendar button is left out of focusNextChild, so Enter goes from the date
  // straight to the business type.
  Command3->setFocusPolicy(Qt::NoFocus);
  auto* dateRow = new QHBoxLayout;
  dateRow->addWidget(Text1);
  dateRow->addWidget(Command3);
  form->addRow(QStringLiteral("制单日期"), dateRow);
  Text2 = new QLineEdit(frame);
  Text2->setObjectName(QStringLiteral("Text2"));
  form->addRow(QStringLiteral("业务类型"), Text2);
  Text3 = new QLineEdit(frame);
  Text3->setObjectName(QStringLiteral("Text3"));
  form->addRow(QStringLiteral("业 务 号"), Text3);
  Command1 = new QPushButton(QStringLiteral("确定"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command2 = new QPushButton(QStringLiteral("放弃"), this);
  Command2->setObjectName(QStringLiteral("Command2"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Command1);
  buttons->addWidget(Command2);
  auto* lay = new QVBoxLayout(this);
  lay->addWidget(frame);
  lay->addLayout(buttons);
  connect(Command1, &QPushButton::clicked, this, &frmCZPZ::accept);
  connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
  connect(Command3, &QPushButton::clicked, this, [this] {
    CalendarPad pad;
    pad.Separator = QStringLiteral(".");
    pad.DateText = Text1->text();
    pad.Caption = QStringLiteral("日历");
    Text1->setText(pad.Show(this));
  });
}

// A line edit passes Enter on to its parent after handling it, so the key arrives here; QDialog
// would press its default button already from the first box.
void frmCZPZ::keyPressEvent(QKeyEvent* e) {
  // Enter moves to the next field; 确定 is a button of its own.
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && focusWidget() != Command1) {
    focusNextChild();
    return;
  }
  QDialog::keyPressEvent(e);
}

void frmCZPZ::accept() {
  QString date = Text1->text().trimmed();
  int period = 0;
  if (!date.isEmpty()) {
    if (!basPubV::CheckDate(date)) {
      msg_.Show(QStringLiteral("凭证日期不合法"), VoucherMessages::Icon::Information);
      return;
    }
    // The search receives the period, not the day; when no date is typed, period stays 0.
    period = env_.GetPeriod(basPubV::StrToDate(date));
  }
  if (Text3->text().isEmpty()) {
    msg_.Show(QStringLiteral("凭证业务号不能为空"), VoucherMessages::Icon::Information);
    return;
  }
  bool found = false;
  try {
    found = PzFind::FindOutside(env_, task_, sysName_, period, Text2->text(), Text3->text(), found_);
  } catch (const DbError& e) {
    msg_.Show(e.Text());
    return;
  }
  if (!found) {
    msg_.Show(QStringLiteral("该凭证不存在"), VoucherMessages::Icon::Information);
    return;
  }
  // The base version is named in full, since a plain accept() would call this override again.
  QDialog::accept();
}
