// 部门多栏明细账 and 个人多栏明细账; see frmBmDlmx.h.
#include "dept/ui/frmBmDlmx.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "dept/ui/frmBmDlCond.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/RefLists.h"

// Shows one multi-column book from a single stored condition, cond_. Load replaces it whole;
// SelectDept changes just its person or department, and both then reload. FillQuery builds the
// query from cond_, so the condition has to be complete before Reload runs. The book's mode
// decides whether the picker holds departments, listed once here, or persons, listed again on
// every Load.
frmBmDlmx::frmBmDlmx(LedgerEnv& env, frmBmDlCond* dialog, QWidget* parent, const DeptMulti::DlBook& book)
    : frmKeyedDlmx(env, book.name, book.func, book.printKey, book.mode, book.digestBook, parent),
      book_(book),
      dialog_(dialog) {
  setObjectName(ByPerson() ? QStringLiteral("frmGrDlmx") : QStringLiteral("frmBmDlmx"));
  // Passing the dialog's own flags keeps it a separate window; setParent with the parent alone
  // would clear them and embed it here. The window now owns the dialog.
  if (dialog_) dialog_->setParent(this, dialog_->windowFlags());
  cboDept_ = new QComboBox(this);
  cboDept_->setObjectName(QStringLiteral("cboDept"));
  cboDept_->setMinimumContentsLength(16);
  if (!ByPerson())
    for (const QStringList& r : env_.BmListRows()) cboDept_->addItem(r.value(1), r.value(0));
  // activated fires on the user's choice but not on setCurrentIndex, so placing the box in Load or
  // SelectDept starts no second reload.
  connect(cboDept_, &QComboBox::activated, this,
          [this](int i) { SelectDept(cboDept_->itemData(i).toString()); });
  lblKm_ = new QLabel(this);
  lblKm_->setObjectName(QStringLiteral("lblKm"));
  auto* keys = new QHBoxLayout;
  keys->addWidget(new QLabel(ByPerson() ? QStringLiteral("个人") : QStringLiteral("部门"), this));
  keys->addWidget(cboDept_);
  keys->addSpacing(12);
  keys->addWidget(lblKm_);
  keys->addStretch();
  FinishDl(keys);
  lblHead_->setText(book_.heading);
}

frmBmDlmx::~frmBmDlmx() = default;

QDialog* frmBmDlmx::Conditions() {
  frmBmDlCond* d = Dialog();
  d->Show(cond_);
  return d;
}

frmBmDlCond* frmBmDlmx::Dialog() {
  // dialog_ is a QPointer and turns null when the dialog is destroyed, so the maker can run again.
  if (!dialog_ && makeDialog_) {
    dialog_ = makeDialog_(env_, this);
    dialog_->setWindowFlags(Qt::Dialog);
  }
  return UseDialog(dialog_);
}

void frmBmDlmx::LoadFromConditions() {
  if (dialog_) Load(dialog_->cond);
}

bool frmBmDlmx::Load(const DeptMulti::DlCond& c) {
  if (bInthread) return false;
  cond_ = c;
  lblKm_->setText(QStringLiteral("上级科目:") + c.accountText);
  lblMonth_->setText(DeptMulti::MonthCaption(env_, c));
  FillPicker();
  // Looked up after FillPicker, because the person must be in the list to be found. A key not
  // listed gives -1 and leaves the box as it is.
  const int d = cboDept_->findData(ByPerson() ? c.person.code : c.dept.code);
  if (d >= 0) cboDept_->setCurrentIndex(d);
  // The result is true even if the columns cannot be built: it says that the condition was taken,
  // not that rows are shown.
  if (BuildColumns(c.account, c.amount)) Reload();
  return true;
}

void frmBmDlmx::EnablePickers(bool on) { cboDept_->setEnabled(on); }

void frmBmDlmx::FillPicker() {
  if (!ByPerson()) return;
  cboDept_->clear();
  try {
    for (const RefLists::Row& r : RefLists::Persons(env_.Conn(), cond_.dept.code))
      cboDept_->addItem(r.name, r.code);
  } catch (const DbError& e) {
    Log::Failure(glBooks, e);
    Reporter().Error(DeptMulti::kCaption, e.Text());
  }
}

void frmBmDlmx::SelectDept(const QString& code) {
  if (bInthread || code.isEmpty()) return;
  if (ByPerson()) {
    if (code == cond_.person.code) return;
    cond_.person = {code, env_.FindGr(code, 1)};
    if (dialog_ && dialog_->txtPerson) dialog_->txtPerson->setText(cond_.person.name);
  } else {
    if (code == cond_.dept.code) return;
    cond_.dept = {code, env_.FindBm(code, 1)};
    if (dialog_) dialog_->txtDept->setText(cond_.dept.name);
  }
  // A key chosen from elsewhere (a drill, a test) shows in the box too.
  const int shown = cboDept_->findData(code);
  if (shown >= 0) cboDept_->setCurrentIndex(shown);
  Reload();
}
