// The calculated column window; see frmSynCalc.h.
#include "multicol/ui/frmSynCalc.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "multicol/ui/frmSynDef.h"
#include "multicol/ui/frmSynParts.h"
#include "outside/ui/ZwMainUi.h"

using namespace basSynDL;

namespace {

// The value kinds as cboDetail lists them, and their SynValue.
const char* const kDetails[] = {"数量", "外币", "金额"};
// Runs parallel to kDetails: an index in cboDetail_ selects the value here. Reordering one means
// reordering the other, and kAmountDetail must remain the index of 金额.
const SynValue kDetailValues[] = {SynValue::Quantity, SynValue::Foreign, SynValue::Amount};
const int kAmountDetail = 2;
const char* const kMarks[] = {"", "+", "-", "*", "/"};

int DetailIndex(int is_f) {
  for (int i = 0; i < 3; ++i)
    if (int(kDetailValues[i]) == is_f) return i;
  // A stored value that matches none of the three kinds is shown as 金额.
  return kAmountDetail;
}

}  // namespace

frmSynCalc::frmSynCalc(frmSynDef& owner, int editing)
    : QDialog(&owner), owner_(owner), def_(owner.Def()), editing_(editing) {
  setWindowTitle(QStringLiteral("定义计算栏"));
  setObjectName(QStringLiteral("frmSynCalc"));
  txtCalcName_ = new QLineEdit(this);
  const QStringList operands = SynOperandTexts(def_);
  auto* formula = new QGridLayout;
  formula->addWidget(new QLabel(QStringLiteral("公式 ="), this), 0, 0);
  for (int i = 0; i < 4; ++i) {
    cboFomular_[i] = new QComboBox(this);
    cboFomular_[i]->addItems(operands);
    cboFomular_[i]->setMinimumContentsLength(16);
    cboDetail_[i] = new QComboBox(this);
    for (const char* d : kDetails) cboDetail_[i]->addItem(QString::fromUtf8(d));
    cboDetail_[i]->setCurrentIndex(kAmountDetail);
    formula->addWidget(cboFomular_[i], i, 1);
    formula->addWidget(cboDetail_[i], i, 2);
    QComboBox* operand = cboFomular_[i];
    connect(operand, &QComboBox::activated, this, [operand] { operand->setToolTip(operand->currentText()); });
    // Four operands need three operators, so the last row ends before an operator box is made for
    // it.
    if (i == 3) break;
    cboMark_[i] = new QComboBox(this);
    for (const char* m : kMarks) cboMark_[i]->addItem(QString::fromLatin1(m));
    formula->addWidget(cboMark_[i], i, 3);
    // activated comes from the user's choice and not from setCurrentIndex(), so load() and
    // enableFrom() can set the boxes without running ChooseOperator().
    connect(cboMark_[i], &QComboBox::activated, this, [this, i](int index) { ChooseOperator(i, index); });
  }
  formula->setColumnStretch(1, 3);
  formula->setColumnStretch(2, 1);
  formula->setColumnStretch(3, 1);
  auto* name = new QHBoxLayout;
  name->addWidget(new QLabel(QStringLiteral("计算栏名称"), this));
  name->addWidget(txtCalcName_, 1);

  QHBoxLayout* buttons = OkCancelRow(this, [this] { Confirm(); });

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(name);
  layout->addLayout(formula);
  layout->addLayout(buttons);
  load();
}

void frmSynCalc::load() {
  // An index outside the list turns the window into one that adds a column; Confirm() makes the
  // same distinction by the sign of editing_.
  if (editing_ < 0 || editing_ >= int(def_.gCalcCols.size())) {
    editing_ = -1;
  } else {
    const SynGroup& c = def_.gCalcCols[editing_];
    txtCalcName_->setText(c.cSubName);
    int pos = 0;
    for (const SynSubCol& op : def_.gCalcOps) {
      // The column's operands are taken in stored order, and those beyond the fourth are passed
      // over.
      if (op.iGroupNum != c.iGroupNum || pos > 3) continue;
      // A stored operand no longer offered is shown as stored.
      if (cboFomular_[pos]->findText(op.cNames) < 0) cboFomular_[pos]->addItem(op.cNames);
      cboFomular_[pos]->setCurrentIndex(cboFomular_[pos]->findText(op.cNames));
      cboDetail_[pos]->setCurrentIndex(DetailIndex(op.is_f));
      // An operator that is not offered gives -1 from findText(), which is raised to 0, the empty
      // one.
      if (pos < 3 && !op.cDef_name.isEmpty())
        cboMark_[pos]->setCurrentIndex(std::max(0, cboMark_[pos]->findText(op.cDef_name)));
      ++pos;
    }
  }
  // The boxes start enabled, and the first empty operator closes what follows. With A + B,
  // operator 0 is set and operator 1 is empty, so positions 2 and 3 close. A new formula keeps
  // position 0 alone.
  for (int i = 0; i < 3; ++i)
    if (cboMark_[i]->currentIndex() <= 0) {
      enableFrom(i + 1, false);
      break;
    }
}

// Opening position `i` gives its operand (the first offered, as amount)
// and its operator, empty; closing it closes every position after it too.
void frmSynCalc::enableFrom(int i, bool enabled) {
  for (int j = i; j < 4; ++j) {
    cboFomular_[j]->setEnabled(enabled);
    cboFomular_[j]->setCurrentIndex(cboFomular_[j]->count() > 0 ? 0 : -1);
    cboDetail_[j]->setEnabled(enabled);
    cboDetail_[j]->setCurrentIndex(kAmountDetail);
    if (j < 3) {
      cboMark_[j]->setEnabled(enabled);
      cboMark_[j]->setCurrentIndex(0);
    }
    // Opening stops after one position, because its own operator has just been emptied and nothing
    // may follow it yet.
    if (enabled) return;
  }
}

void frmSynCalc::ChooseOperator(int i, int index) {
  cboMark_[i]->setCurrentIndex(index);
  if (index > 0) {
    // Changing one operator for another, say + to -, keeps the next operand as chosen; only a
    // closed position is opened and reset.
    if (!cboFomular_[i + 1]->isEnabled()) enableFrom(i + 1, true);
  } else {
    enableFrom(i + 1, false);
  }
}

void frmSynCalc::info(const QString& text) {
  ZwMain::MsgBox(QMessageBox::Information, text, ZwMain::kCaptionInfo, this);
}

bool frmSynCalc::Confirm() {
  const QString name = txtCalcName_->text().trimmed();
  // Runs before def_ is touched, so a refusal leaves the definition as it was.
  if (const auto refusal = CheckSynCalc(def_, name, editing_, cboMark_[0]->currentText())) {
    info(refusal->message);
    if (refusal->focus == SynRefusal::Focus::FirstOperator) {
      cboMark_[0]->setFocus();
    } else {
      txtCalcName_->setFocus();
    }
    return false;
  }
  // Numbers follow the position in the list, counted from 1: editing index 1 gives 2, and adding
  // to three columns gives 4.
  const int num = editing_ >= 0 ? editing_ + 1 : int(def_.gCalcCols.size()) + 1;
  // Operand by operand up to the first empty operator.
  std::vector<SynSubCol> ops;
  for (int j = 0; j < 4; ++j) {
    SynSubCol op;
    op.iGroupNum = num;
    op.iSubNum = j + 1;
    op.cNames = cboFomular_[j]->currentText();
    op.cCodes = QString::number(SynOperandGroup(def_, op.cNames));
    op.is_f = int(kDetailValues[std::clamp(cboDetail_[j]->currentIndex(), 0, 2)]);
    // The last operand is stored with an empty operator. For A + B the loop stores A with +, then
    // B with none, and stops, which is the form load() reads back.
    const bool last = j == 3 || !cboFomular_[j + 1]->isEnabled() || cboMark_[j]->currentIndex() <= 0;
    op.cDef_name = last ? QString() : cboMark_[j]->currentText();
    ops.push_back(op);
    if (last) break;
  }
  // A new column's operands go at the end. An edited column's old operands are removed and the new
  // ones take their place, which relies on the operands of one column standing next to each other.
  auto at = def_.gCalcOps.end();
  if (editing_ >= 0) {
    const int old = def_.gCalcCols[editing_].iGroupNum;
    at = std::find_if(def_.gCalcOps.begin(), def_.gCalcOps.end(),
                      [old](const SynSubCol& o) { return o.iGroupNum == old; });
    const auto end =
        std::find_if(at, def_.gCalcOps.end(), [old](const SynSubCol& o) { return o.iGroupNum != old; });
    // erase() makes the old iterators unusable; its return value is the place where the new
    // operands go.
    at = def_.gCalcOps.erase(at, end);
    def_.gCalcCols[editing_].iGroupNum = num;
    def_.gCalcCols[editing_].cSubName = name;
  } else {
    SynGroup c;
    c.iGroupNum = num;
    c.cSubName = name;
    def_.gCalcCols.push_back(c);
  }
  def_.gCalcOps.insert(at, ops.begin(), ops.end());
  // Keeps the owner's current group row and selects the column just stored. After push_back() a
  // new column's index is the size less one.
  owner_.ShowLists(owner_.LstGroup()->currentRow(),
                   editing_ >= 0 ? editing_ : int(def_.gCalcCols.size()) - 1);
  accept();
  return true;
}
