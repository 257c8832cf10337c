// 项目多栏明细账; see frmXmDlmx.h.
#include "project/ui/frmXmDlmx.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "multicol/ui/DlPrint.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/ReVivo.h"
#include "outside/ui/WindowBusy.h"
#include "project/ui/frmXmDlBoxes.h"
#include "project/ui/frmXmDlCond.h"

// Shows one project's multi-column ledger, with cond_ as the state behind it. Load stores a new
// condition, sets the captions and both boxes to it, builds the columns and reloads, while
// SelectItem and SelectDept change one key of cond_ and reload without rebuilding the columns.
// Fills take their query from cond_, and PrintLedger takes its keys from there too, so cond_ must
// be up to date before Reload is called. Load, the two pickers and printing do nothing while
// bInthread is set.
frmXmDlmx::frmXmDlmx(LedgerEnv& env, frmXmDlCond* dialog, QWidget* parent)
    : frmKeyedDlmx(env, XmDl::kName, XmDl::kFunc, QStringLiteral("XmDl"), basDLZ::DlMode::Project, XmDl::kDigestBook,
                   parent),
      dialog_(dialog) {
  setObjectName(QStringLiteral("frmXmDlmx"));
  // Makes the dialog a child of this window, so it is destroyed with it. The flags are passed
  // along because setParent with a parent alone resets them, and the dialog would become an
  // embedded widget.
  if (dialog_) dialog_->setParent(this, dialog_->windowFlags());
  cboItem_ = new QComboBox(this);
  cboItem_->setObjectName(QStringLiteral("cboItem"));
  cboItem_->setMinimumContentsLength(16);
  cboDept_ = new QComboBox(this);
  cboDept_->setObjectName(QStringLiteral("cboDept"));
  cboDept_->setMinimumContentsLength(16);
  // The empty row stands for every department.
  cboDept_->addItem(QString(), QString());
  for (const QStringList& r : env_.BmListRows()) cboDept_->addItem(r.value(1), r.value(0));
  // QComboBox sends activated only for a choice by the user, so the setCurrentIndex calls in Load
  // do not start another reload.
  connect(cboItem_, &QComboBox::activated, this, [this](int i) { SelectItem(cboItem_->itemData(i).toString()); });
  connect(cboDept_, &QComboBox::activated, this, [this](int i) { SelectDept(cboDept_->itemData(i).toString()); });
  lblKm_ = new QLabel(this);
  lblKm_->setObjectName(QStringLiteral("lblKm"));
  auto* keys = new QHBoxLayout;
  keys->addWidget(lblKm_);
  keys->addSpacing(12);
  keys->addWidget(new QLabel(QStringLiteral("项目"), this));
  keys->addWidget(cboItem_);
  keys->addWidget(new QLabel(QStringLiteral("部门"), this));
  keys->addWidget(cboDept_);
  keys->addStretch();
  FinishDl(keys);
  lblHead_->setText(QStringLiteral("项目多栏账"));
}

frmXmDlmx::~frmXmDlmx() = default;

QDialog* frmXmDlmx::Conditions() {
  frmXmDlCond* d = UseDialog(dialog_);
  d->Show(cond_);
  return d;
}

frmXmDlCond* frmXmDlmx::Dialog() { return UseDialog(dialog_); }

void frmXmDlmx::LoadFromConditions() {
  if (dialog_) Load(dialog_->cond);
}

void frmXmDlmx::FillItems() {
  cboItem_->clear();
  for (const QStringList& r : env_.XmListRows(cond_.itemClass)) cboItem_->addItem(r.value(1), r.value(0));
}

bool frmXmDlmx::Load(const XmDl::DlCond& c) {
  if (bInthread) return false;
  // The list of projects is read again only for another class. The count test also forces the
  // first fill, when the class asked for may equal the one in the still unused cond_.
  const bool otherClass = c.itemClass != cond_.itemClass || cboItem_->count() == 0;
  cond_ = c;
  if (otherClass) FillItems();
  lblKm_->setText(QStringLiteral("上级科目:") + c.accountText);
  lblMonth_->setText(XmDl::MonthCaption(env_, c));
  cboItem_->setCurrentIndex(std::max(0, cboItem_->findData(c.item.code)));
  // findData gives -1 for a code that is not in the box; max turns that into row 0, here the empty
  // row for every department.
  cboDept_->setCurrentIndex(std::max(0, cboDept_->findData(c.dept.code)));
  // Without columns nothing is filled, yet Load still returns true: false is kept for a window
  // that is busy.
  if (BuildColumns(c.account, c.amount)) Reload();
  return true;
}

void frmXmDlmx::EnablePickers(bool on) {
  cboItem_->setEnabled(on);
  // The department stays where the class's accounts keep none.
  cboDept_->setEnabled(on && (!dialog_ || dialog_->boxes->txtDept->isEnabled()));
}

void frmXmDlmx::SelectItem(const QString& code) {
  // An empty code or the project already shown causes no reload.
  if (bInthread || code.isEmpty() || code == cond_.item.code) return;
  cond_.item = {code, env_.FindXm(cond_.itemClass, code, 1)};
  // Keeps the dialog's box in step, so that the condition window shows the project picked here.
  if (dialog_) dialog_->boxes->txtItem->setText(cond_.item.name);
  Reload();
}

void frmXmDlmx::SelectDept(const QString& code) {
  // Unlike in SelectItem an empty code passes, because it stands for every department; its name is
  // then left empty.
  if (bInthread || code == cond_.dept.code) return;
  cond_.dept = {code, code.isEmpty() ? QString() : env_.FindBm(code, 1)};
  if (dialog_) dialog_->boxes->txtDept->setText(cond_.dept.name);
  Reload();
}

int frmXmDlmx::PrintLedger(books::PrintMode mode) {
  // 0 is also the result when nothing was printed, during a fill or with no data rows.
  if (bInthread || !grid_->HasDataRows()) return 0;
  basPrnUse::DlPrintRequest r;
  r.kind = basDLZ::DlPrintKind::Project;
  r.mode = mode;
  // The request points at the window's own ledger_ and holds no copy, so ledger_ must not be
  // refilled before PrintDl returns.
  r.ledger = &ledger_;
  r.headingText = lblMonth_->text();
  r.title = lblHead_->text();
  r.accountCode = cond_.account;
  r.ledgerNameOrDept = cond_.dept.code;
  r.itemClass = cond_.itemClass;
  r.item = cond_.item.code;
  r.parent = this;
  r.pdf = printPdf_;
  WindowBusy busy(this);
  const int code = basPrnUse::PrintDl(env_, r);
  busy.End();
  return code;
}

void frmXmDlmx::keyPressEvent(QKeyEvent* event) {
  if ((event->modifiers() & Qt::ControlModifier) && event->key() == Qt::Key_P) {
    rPrint();
    // Returns before the base class sees the key, so Ctrl+P is handled once.
    return;
  }
  frmKeyedDlmx::keyPressEvent(event);
}
