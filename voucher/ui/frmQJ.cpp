// The period picker; see frmQJ.h.
#include "voucher/ui/frmQJ.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

// Offers the given months in a combo box and turns the choice into a period number, the item's
// index plus one. The result fields start as cancelled with period 0 and change only in the 确定
// handler, which sets them before accept(), so they are ready when the window closes.
frmQJ::frmQJ(const QStringList& months, int loginPeriod, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmQJ"));
  setWindowTitle(QString());
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("请选择凭证期间:"), this));
  Combo1_ = new QComboBox(this);
  Combo1_->setObjectName(QStringLiteral("Combo1"));
  Combo1_->addItems(months);
  // Clamping keeps the index valid: login period 7 selects index 6, and 13 with twelve months
  // selects 11. An empty list would give clamp an upper bound below its lower one, hence the count
  // test.
  if (Combo1_->count() > 0) Combo1_->setCurrentIndex(std::clamp(loginPeriod, 1, Combo1_->count()) - 1);
  layout->addWidget(Combo1_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  Command1_ = new QPushButton(QStringLiteral("确定"), this);
  Command2_ = new QPushButton(QStringLiteral("取消"), this);
  Command1_->setObjectName(QStringLiteral("Command1"));
  Command2_->setObjectName(QStringLiteral("Command2"));
  Command1_->setDefault(true);
  buttons->addWidget(Command1_);
  buttons->addWidget(Command2_);
  layout->addLayout(buttons);
  connect(Command1_, &QPushButton::clicked, this, [this] {
    if (Combo1_->currentIndex() < 0) return;
    pickResult1_ = Combo1_->currentIndex() + 1;
    dlgCancel_ = false;
    accept();
  });
  connect(Command2_, &QPushButton::clicked, this, &QDialog::reject);
}
