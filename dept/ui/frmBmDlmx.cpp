// 部门多栏明细账; see frmBmDlmx.h.
#include "dept/ui/frmBmDlmx.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "dept/ui/frmBmDlCond.h"
#include "outside/LedgerEnv.h"

frmBmDlmx::frmBmDlmx(LedgerEnv& env, frmBmDlCond* dialog, QWidget* parent)
    : frmKeyedDlmx(env, DeptMulti::kName, DeptMulti::kFunc, QStringLiteral("BmDl"), basDLZ::DlMode::Dept,
                   DeptMulti::kDigestBook, parent),
      dialog_(dialog) {
  setObjectName(QStringLiteral("frmBmDlmx"));
  if (dialog_) dialog_->setParent(this, dialog_->windowFlags());
  cboDept_ = new QComboBox(this);
  cboDept_->setObjectName(QStringLiteral("cboDept"));
  cboDept_->setMinimumContentsLength(16);
  for (const QStringList& r : env_.BmListRows()) cboDept_->addItem(r.value(1), r.value(0));
  connect(cboDept_, &QComboBox::activated, this,
          [this](int i) { SelectDept(cboDept_->itemData(i).toString()); });
  lblKm_ = new QLabel(this);
  lblKm_->setObjectName(QStringLiteral("lblKm"));
  auto* keys = new QHBoxLayout;
  keys->addWidget(new QLabel(QStringLiteral("部门"), this));
  keys->addWidget(cboDept_);
  keys->addSpacing(12);
  keys->addWidget(lblKm_);
  keys->addStretch();
  FinishDl(keys);
  lblHead_->setText(QStringLiteral("部门多栏账"));
}

frmBmDlmx::~frmBmDlmx() = default;

QDialog* frmBmDlmx::Conditions() {
  frmBmDlCond* d = UseDialog(dialog_);
  d->Show(cond_);
  return d;
}

frmBmDlCond* frmBmDlmx::Dialog() { return UseDialog(dialog_); }

void frmBmDlmx::LoadFromConditions() {
  if (dialog_) Load(dialog_->cond);
}

bool frmBmDlmx::Load(const DeptMulti::DlCond& c) {
  if (bInthread) return false;
  cond_ = c;
  lblKm_->setText(QStringLiteral("上级科目:") + c.accountText);
  lblMonth_->setText(DeptMulti::MonthCaption(env_, c));
  const int d = cboDept_->findData(c.dept.code);
  if (d >= 0) cboDept_->setCurrentIndex(d);
  if (BuildColumns(c.account, c.amount)) Reload();
  return true;
}

void frmBmDlmx::EnablePickers(bool on) { cboDept_->setEnabled(on); }

void frmBmDlmx::SelectDept(const QString& code) {
  if (bInthread || code.isEmpty() || code == cond_.dept.code) return;
  cond_.dept = {code, env_.FindBm(code, 1)};
  if (dialog_) dialog_->txtDept->setText(cond_.dept.name);
  Reload();
}
