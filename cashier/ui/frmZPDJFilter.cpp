// 支票登记簿过滤.
#include "cashier/ui/frmZPDJFilter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "cashier/ui/ChequeDateBox.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/PubMod1Windows.h"

// Fills the boxes from `current` and keeps a copy in values_, the base on which confirm() builds
// its result.
frmZPDJFilter::frmZPDJFilter(LedgerEnv& env, const ChequeRegister::Filter& current, QWidget* parent)
    : QDialog(parent), env_(env), values_(current) {
  setWindowTitle(QStringLiteral("支票登记簿过滤"));
  PubMod1::SetFormIcon(this);
  auto* top = new QVBoxLayout(this);
  frame_ = new QGroupBox(this);
  auto* form = new QFormLayout(frame_);
  auto* fromBox = new ChequeDateBox(env_, this);
  auto* toBox = new ChequeDateBox(env_, this);
  // from_ and to_ point at the line edits inside the two date boxes, so text set or read through
  // them is that of the ChequeDateBox.
  from_ = fromBox->Box();
  to_ = toBox->Box();
  from_->setText(current.startDate);
  to_->setText(current.endDate);
  form->addRow(QStringLiteral("起始日期"), fromBox);
  form->addRow(QStringLiteral("截止日期"), toBox);
  dept_ = new QLineEdit(current.dept, this);
  person_ = new QLineEdit(current.person, this);
  number_ = new QLineEdit(current.number, this);
  purpose_ = new QLineEdit(current.purpose, this);
  form->addRow(QStringLiteral("领用部门"), dept_);
  form->addRow(QStringLiteral("领用人"), person_);
  form->addRow(QStringLiteral("支票号"), number_);
  form->addRow(QStringLiteral("用途"), purpose_);
  state_ = new QComboBox(this);
  state_->addItems({QStringLiteral("不限"), QStringLiteral("未报销"), QStringLiteral("已报销")});
  // The index is the stored value itself: 0 不限, 1 未报销, 2 已报销. Clamping keeps a value out of range
  // from leaving the list without a selection.
  state_->setCurrentIndex(qBound(0, current.reimbursed, 2));
  form->addRow(QStringLiteral("是否报销"), state_);
  top->addWidget(frame_);
  check_ = new QCheckBox(QStringLiteral("取消过滤"), this);
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(check_);
  bottom->addStretch();
  bottom->addWidget(buttons);
  top->addLayout(bottom);
  // Ticking disables the whole frame with its boxes; check_ lies outside the frame and can be
  // unticked again.
  connect(check_, &QCheckBox::toggled, frame_, &QWidget::setDisabled);
  connect(buttons, &QDialogButtonBox::accepted, this, &frmZPDJFilter::confirm);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  for (ChequeDateBox* b : {fromBox, toBox}) b->setObjectName(b == fromBox ? QStringLiteral("from") : QStringLiteral("to"));
}

// Changes a copy, so a refused date leaves values_ untouched and the dialog open. With 取消过滤 ticked
// only `active` changes and the other conditions are kept.
void frmZPDJFilter::confirm() {
  ChequeRegister::Filter f = values_;
  f.active = !check_->isChecked();
  if (f.active) {
    // The search is recursive, which it must be: the form layout has made the date boxes children
    // of frame_, not of the dialog. Both must pass before norm converts their text.
    for (auto* b : findChildren<ChequeDateBox*>())
      if (!b->Check()) return;
    // Brings a date into the ledger's own notation; an empty box stays an empty string and is not
    // parsed.
    auto norm = [this](const QLineEdit* box) {
      const QString t = box->text().trimmed();
      return t.isEmpty() ? QString() : env_.DateToStr(env_.StrToDate(t));
    };
    f.startDate = norm(from_);
    f.endDate = norm(to_);
    f.dept = dept_->text().trimmed();
    f.person = person_->text().trimmed();
    f.number = number_->text().trimmed();
    f.purpose = purpose_->text().trimmed();
    f.reimbursed = state_->currentIndex();
  }
  values_ = f;
  accept();
}
