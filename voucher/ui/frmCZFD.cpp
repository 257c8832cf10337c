// The page dialog of 查找分单: only a page of the voucher is accepted.
#include "voucher/ui/frmCZFD.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

// Lets the operator type a page number or step it with the arrows, and keeps it in page_ only when
// it lies between 1 and count_. The validator limits only the length, so the range is tested on
// acceptance.
frmCZFD::frmCZFD(int count, QWidget* parent) : QDialog(parent), count_(count) {
  setWindowTitle(QStringLiteral("查找分单"));
  // These flags leave a title bar without a close button.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  Text1 = new QLineEdit(QStringLiteral("1"), this);
  Text1->setObjectName(QStringLiteral("Text1"));
  // At most four digits.
  Text1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), Text1));
  Up = new QToolButton(this);
  Up->setArrowType(Qt::UpArrow);
  Down = new QToolButton(this);
  Down->setArrowType(Qt::DownArrow);
  connect(Up, &QToolButton::clicked, this, [this] { step(1); });
  connect(Down, &QToolButton::clicked, this, [this] { step(-1); });
  Command1 = new QPushButton(QStringLiteral("确定"), this);
  Command2 = new QPushButton(QStringLiteral("放弃"), this);
  connect(Command1, &QPushButton::clicked, this, &frmCZFD::accept);
  connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(QStringLiteral("请输入分单号:"), this));
  row->addWidget(Text1);
  row->addWidget(Up);
  row->addWidget(Down);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Command1);
  buttons->addWidget(Command2);
  auto* lay = new QVBoxLayout(this);
  lay->addLayout(row);
  lay->addLayout(buttons);
}

void frmCZFD::step(int delta) {
  const int n = Text1->text().toInt();
  // Empty text reads as 0, so up gives 1 and down beeps. With 4 pages and 9 typed, up beeps and
  // down gives 8.
  if ((delta > 0 && n < count_) || (delta < 0 && n > 1)) {
    Text1->setText(QString::number(n + delta));
  } else {
    QApplication::beep();
  }
}

void frmCZFD::accept() {
  const int n = Text1->text().toInt();
  if (n < 1 || n > count_) return;  // not a page of this voucher: the dialog stays
  // Set before the dialog closes, so the caller can read it afterwards; until then it stays 0.
  page_ = n;
  QDialog::accept();
}
