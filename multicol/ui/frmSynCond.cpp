// The comprehensive query conditions dialog; see frmSynCond.h.
#include "multicol/ui/frmSynCond.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "multicol/DlColumns.h"
#include "multicol/ui/frmSynParts.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/ui/ZwMainUi.h"

using namespace basSynDL;

namespace {
// Entry 0 of the class box has no partner in classCodes_, so box entry n stands for classCodes_[n
// - 1]: entry 3 is classCodes_[2].
const QString kNoClass = QStringLiteral("无");
}

// The handlers hang on activated, which Qt emits for the user's own choices and not for
// setCurrentIndex. Filling the boxes here therefore runs none of them, and Preset has to call
// nameChosen and typeChosen itself.
frmSynCond::frmSynCond(LedgerEnv& env, QWidget* parent) : QDialog(parent), env_(env) {
  setWindowTitle(QStringLiteral("综合多栏账查询条件"));
  cboName_ = new QComboBox(this);
  cboAssType_ = new QComboBox(this);
  // The empty first entry is the choice of no auxiliary type; nameChosen and Preset both return to
  // it for SynAss::None.
  cboAssType_->addItem(QString());
  for (SynAss a : {SynAss::Dept, SynAss::Project, SynAss::Customer, SynAss::Supplier, SynAss::Person})
    cboAssType_->addItem(AssText(a));
  cboItemClass_ = new QComboBox(this);
  cboItemClass_->addItem(kNoClass);
  cboItemClass_->setEnabled(false);
  txtCond_ = new QLineEdit(this);
  cmdCond_ = new QPushButton(QStringLiteral("参照"), this);
  cmdCond_->setObjectName(QStringLiteral("cmdCond"));
  cmdCond_->setAutoDefault(false);
  connect(cmdCond_, &QPushButton::clicked, this, &frmSynCond::Reference);
  cboMonthStart_ = new QComboBox(this);
  cboMonthEnd_ = new QComboBox(this);
  chkInclude_ = new QCheckBox(QStringLiteral("包含未记账凭证"), this);
  // One failure ends the whole block: the lists read before it stay filled, the later ones stay
  // empty, and the dialog still opens. The ledger names come last, so a failing class query leaves
  // that box empty as well.
  try {
    const QStringList months = env.MonthComboItems();
    cboMonthStart_->addItems(months);
    cboMonthEnd_->addItems(months);
    // The login period counts from 1 and the box from 0, so period 3 selects entry 2. The upper
    // bound is held at 1 or more because std::clamp needs its low bound not to exceed the high
    // one, which an empty month list would break.
    const int login = std::clamp(env.LoginDate().Period, 1, int(std::max<qsizetype>(1, months.size()))) - 1;
    cboMonthStart_->setCurrentIndex(login);
    cboMonthEnd_->setCurrentIndex(login);
    auto rs = env.Conn().OpenRecordset(
        QStringLiteral("SELECT citem_class, citem_text FROM fitem ORDER BY citem_class"), dbOpenForwardOnly);
    while (!rs->Eof()) {
      // Code and text are added in the same pass, which keeps classCodes_ in step with the box.
      classCodes_ << rs->Fields(QStringLiteral("citem_class")).toString();
      cboItemClass_->addItem(rs->Fields(QStringLiteral("citem_text")).toString());
      rs->MoveNext();
    }
    cboName_->addItems(basDLZ::FillDlzName(env.Conn(), true));
  } catch (const DbError& e) {
    Log::Failure(glBooks, e);
    ZwMain::MsgBox(QMessageBox::Critical, e.Text(), kCondCaption, this);
  }
  connect(cboName_, &QComboBox::activated, this, [this] { nameChosen(); });
  connect(cboAssType_, &QComboBox::activated, this, [this] { typeChosen(); });
  // The months stay in order by moving the other box: with the end at entry 3, choosing start
  // entry 5 sets the end to 5 too. setCurrentIndex emits no activated, so the two handlers cannot
  // set each other off.
  connect(cboMonthStart_, &QComboBox::activated, this, [this](int i) {
    if (i > cboMonthEnd_->currentIndex()) cboMonthEnd_->setCurrentIndex(i);
  });
  connect(cboMonthEnd_, &QComboBox::activated, this, [this](int i) {
    if (i < cboMonthStart_->currentIndex()) cboMonthStart_->setCurrentIndex(i);
  });
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("多栏账名称"), cboName_);
  form->addRow(QStringLiteral("辅助查询类型"), cboAssType_);
  form->addRow(QStringLiteral("项目大类"), cboItemClass_);
  auto* cond = new QHBoxLayout;
  cond->addWidget(txtCond_, 1);
  cond->addWidget(cmdCond_);
  form->addRow(QStringLiteral("辅助查询条件"), cond);
  auto* months = new QHBoxLayout;
  months->addWidget(cboMonthStart_);
  months->addWidget(cboMonthEnd_);
  form->addRow(QStringLiteral("起止月份"), months);
  form->addRow(QString(), chkInclude_);
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &frmSynCond::Confirm);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* v = new QVBoxLayout(this);
  v->addLayout(form);
  v->addWidget(buttons);
}

QString frmSynCond::Name() const { return cboName_->currentText(); }

SynAss frmSynCond::chosenType() const { return AssOf(cboAssType_->currentText()); }

// The box decides only for a project query with an entry after "无". Otherwise the class held in
// input_ counts, which keeps a ledger's fixed class usable even when it is not among classCodes_
// and the box shows "无".
QString frmSynCond::chosenClass() const {
  const int c = cboItemClass_->currentIndex();
  return chosenType() == SynAss::Project && c > 0 ? classCodes_.value(c - 1) : input_.itemClass;
}

void frmSynCond::Reference() {
  const SynAss ass = chosenType();
  if (ass == SynAss::None) {
    ZwMain::MsgBox(QMessageBox::Information, kNoRefKind, kCondCaption, this);
    return;
  }
  try {
    // No value back means that nothing was picked, and the text already typed stays.
    if (const auto code = PickAssItem(env_, ass, chosenClass(), txtCond_->text(), this))
      txtCond_->setText(*code);
  } catch (const DbError& e) {
    Log::Failure(glBooks, e);
    ZwMain::MsgBox(QMessageBox::Critical, e.Text(), kCondCaption, this);
  }
}

void frmSynCond::Preset(const QString& name, const SynCondInput* previous) {
  const int at = cboName_->findText(name);
  if (at >= 0) cboName_->setCurrentIndex(at);
  // Must run before the earlier conditions go in, because it sets type and class from the ledger
  // and would overwrite them.
  nameChosen();
  if (!previous) return;
  // Months are stored from 1 and entries count from 0, so month 4 selects entry 3; a stored 0 is
  // held at the first entry.
  cboMonthStart_->setCurrentIndex(std::max(0, previous->startMonth - 1));
  cboMonthEnd_->setCurrentIndex(std::max(0, previous->endMonth - 1));
  chkInclude_->setChecked(previous->includeUnposted);
  txtCond_->setText(previous->condText);
  // A type the ledger fixes was just set by nameChosen and is not taken from the earlier input.
  if (!previous->assFixed) {
    cboAssType_->setCurrentText(previous->ass == SynAss::None ? QString() : AssText(previous->ass));
    // typeChosen selects the first project class, so the earlier class can only be put back after
    // it.
    typeChosen();
    if (previous->ass == SynAss::Project) cboItemClass_->setCurrentText(previous->itemClassText);
  }
}

void frmSynCond::nameChosen() {
  // Cleared before the lookup, so that a failing one cannot leave the class of the ledger chosen
  // before.
  input_.itemClass.clear();
  std::optional<SynFixed> fixed;
  try {
    fixed = FixedAss(env_.Conn(), Name());
  } catch (const DbError& e) {
    Log::Failure(glBooks, e);
  }
  if (!fixed) return;
  cboItemClass_->setEnabled(false);
  if (fixed->ass == SynAss::None) {
    cboAssType_->setEnabled(true);
    cboAssType_->setCurrentIndex(0);
    cboItemClass_->setCurrentIndex(0);
    return;
  }
  cboAssType_->setCurrentText(AssText(fixed->ass));
  // The disabled box is also the record of a fixed type: Confirm reads assFixed from it.
  cboAssType_->setEnabled(false);
  input_.itemClass = fixed->itemClass;
  const int c = classCodes_.indexOf(fixed->itemClass);
  // A class found at position 2 is entry 3; one that is not found shows entry 0.
  cboItemClass_->setCurrentIndex(c < 0 ? 0 : c + 1);
}

void frmSynCond::typeChosen() {
  if (chosenType() == SynAss::Project) {
    cboItemClass_->setEnabled(true);
    if (!classCodes_.isEmpty()) {
      // Entry 1 is the first real class, and input_ takes the matching code, so a project query
      // starts with a class whenever there is one.
      cboItemClass_->setCurrentIndex(1);
      input_.itemClass = classCodes_.front();
    }
  } else {
    cboItemClass_->setEnabled(false);
    cboItemClass_->setCurrentIndex(0);
    input_.itemClass.clear();
  }
}

// Entries are gathered into a local copy, and input_ changes only once the checks pass. result_ is
// overwritten by every check that returns, so Result belongs with Input only after acceptance.
void frmSynCond::Confirm() {
  SynCondInput in;
  in.name = Name();
  in.ass = chosenType();
  in.assFixed = !cboAssType_->isEnabled();
  in.itemClass = chosenClass();
  in.itemClassText = cboItemClass_->currentText();
  in.condText = txtCond_->text();
  in.startMonth = env_.MonthOfText(cboMonthStart_->currentText());
  in.endMonth = env_.MonthOfText(cboMonthEnd_->currentText());
  in.startText = cboMonthStart_->currentText();
  in.endText = cboMonthEnd_->currentText();
  in.includeUnposted = chkInclude_->isChecked();
  try {
    result_ = CheckSynCond(env_, in);
  } catch (const DbError& e) {
    Log::Failure(glBooks, e);
    ZwMain::MsgBox(QMessageBox::Critical, e.Text(), kCondCaption, this);
    return;
  }
  if (!result_.refusal.isEmpty()) {
    ZwMain::MsgBox(QMessageBox::Information, result_.refusal, kCondCaption, this);
    if (result_.focusCond) txtCond_->setFocus();
    return;
  }
  // The code resolved from a name stands in the box from now on.
  txtCond_->setText(result_.query.assCode);
  // The resolved code replaces the typed text here too, so a later Preset from this input shows
  // the code.
  in.condText = result_.query.assCode;
  input_ = in;
  accept();
}
