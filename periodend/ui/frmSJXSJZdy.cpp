// The selling-price (planned-price) cost-of-sales definition window.
#include "periodend/ui/frmSJXSJZdy.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/ui/PubMod1Windows.h"
#include "periodend/PeriodendLog.h"
#include "periodend/TransferDefChecks.h"
#include "periodend/TransferDefStore.h"
#include "periodend/ui/basZZUi.h"

using namespace TransferDef;

namespace {

// Edits the one stored definition of the selling-price cost transfer. The constructor builds the
// controls, sets defaults, then loads the voucher types, the accounts holding each role and the
// saved row over them. Confirm checks the accounts first and the formula second, then saves, or
// removes the definition when the account boxes are all blank. Index 0 to 3 means stock, revenue,
// cost and difference for boxes_, loaded_ and the typed texts alike, and loaded_ keeps the
// accounts found at opening so that saving and removing know the earlier holders.
const QStringList kBalanceWords{QStringLiteral("期初余额"), QStringLiteral("期末余额"), QStringLiteral("本期借方"),
                                QStringLiteral("本期贷方"), QStringLiteral("本期净额")};

// Builds two radio buttons and hands them back through a and b, with the first one checked. Each
// pair has its own group box as parent, which is what makes the two exclusive of each other but
// independent of the other pairs.
QGroupBox* Pair(QWidget* parent, const QString& title, QRadioButton*& a, const QString& aText, QRadioButton*& b,
                const QString& bText) {
  auto* box = new QGroupBox(title, parent);
  a = new QRadioButton(aText, box);
  b = new QRadioButton(bText, box);
  auto* l = new QVBoxLayout(box);
  l->addWidget(a);
  l->addWidget(b);
  a->setChecked(true);
  return box;
}

}  // namespace

frmSJXSJZdy::frmSJXSJZdy(LedgerEnv& env, QWidget* parent) : QDialog(parent), env_(env) {
  setWindowTitle(QStringLiteral("售价(计划价)销售成本结转"));
  PubMod1::SetFormIcon(this);
  auto* accounts = new QGridLayout;
  const char* labels[4] = {"库存商品科目：", "商品销售收入科目：", "商品销售成本科目：", "差异科目："};
  for (int i = 0; i < 4; ++i) {
    boxes_[i] = new QLineEdit(this);
    auto* ref = basZZ::AccountBox(this, env_, boxes_[i]);
    auto* label = new QLabel(QString::fromUtf8(labels[i]), this);
    accounts->addWidget(label, i, 0);
    accounts->addWidget(boxes_[i], i, 1);
    accounts->addWidget(ref, i, 2);
    // The revenue row's label and reference widget are kept so that methodChanged can disable them
    // together with the box.
    if (i == 1) {
      revenueRow_[0] = label;
      revenueRow_[1] = ref;
    }
  }
  cboSign_ = new QComboBox(this);
  accounts->addWidget(new QLabel(QStringLiteral("凭证类别："), this), 4, 0);
  accounts->addWidget(cboSign_, 4, 1);

  auto* frame1 = Pair(this, QStringLiteral("差异额计算方法"), optSJ_, QStringLiteral("售价法     (收入余额*差异率)"), optJHJ_,
                      QStringLiteral("计划价法   (成本余额*差异率)"));
  auto* frame3 = Pair(this, QStringLiteral("差异率计算方法"), optZH_, QStringLiteral("综合差异率"), optGB_,
                      QStringLiteral("个别差异率"));
  auto* frame2 = Pair(this, QStringLiteral("月末结转方法"), optJZCB_,
                      QStringLiteral("月末结转成本  (借 成本科目 差异科目，贷 库存科目)"), optTZCB_,
                      QStringLiteral("月末调整成本  (借 成本科目，贷 差异科目)"));
  // The toggled signal fires both when 售价法 is switched on and when it is switched off, so this
  // single connection covers both methods.
  connect(optSJ_, &QRadioButton::toggled, this, [this] { methodChanged(); });

  auto* frame4 = new QGroupBox(QStringLiteral("差异率计算公式"), this);
  auto* fraction = new QGridLayout(frame4);
  fraction->addWidget(new QLabel(QStringLiteral("差异率 ="), frame4), 0, 0, 3, 1);
  for (int n = 0; n < 4; ++n) {
    items_[n] = new QComboBox(frame4);
    const QString word = n < 2 ? QStringLiteral("差异科目") : QStringLiteral("库存科目");
    // Only the second operand of each side may be left out, so items 1 and 3 start with a blank
    // entry and items 0 and 2 have none.
    if (n == 1 || n == 3) items_[n]->addItem(QString());
    for (const QString& b : kBalanceWords) items_[n]->addItem(word + b);
  }
  for (int k = 0; k < 2; ++k) {
    ops_[k] = new QComboBox(frame4);
    ops_[k]->addItems({QStringLiteral("+"), QStringLiteral("-")});
  }
  fraction->addWidget(items_[0], 0, 1);
  fraction->addWidget(ops_[0], 0, 2);
  fraction->addWidget(items_[1], 0, 3);
  auto* line = new QFrame(frame4);
  line->setFrameShape(QFrame::HLine);
  fraction->addWidget(line, 1, 1, 1, 3);
  fraction->addWidget(items_[2], 2, 1);
  fraction->addWidget(ops_[1], 2, 2);
  fraction->addWidget(items_[3], 2, 3);

  auto* ok = new QPushButton(QStringLiteral("确定"), this);
  auto* cancel = new QPushButton(QStringLiteral("放弃"), this);
  // Buttons in a dialog are auto-default otherwise, and Enter in an account box could then press
  // one of these two.
  for (QPushButton* b : {ok, cancel}) b->setAutoDefault(false);
  connect(ok, &QPushButton::clicked, this, [this] { Confirm(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* methods = new QHBoxLayout;
  methods->addWidget(frame1);
  methods->addWidget(frame3);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(accounts);
  layout->addLayout(methods);
  layout->addWidget(frame2);
  layout->addWidget(frame4);
  layout->addLayout(buttons);

  // A new definition starts from the usual formula.
  setItem(0, QStringLiteral("差异科目期初余额"));
  setItem(1, QStringLiteral("差异科目本期净额"));
  setItem(2, QStringLiteral("库存科目期初余额"));
  setItem(3, QStringLiteral("库存科目本期净额"));
  // Four empty entries are put in first so that Confirm can index the list even when the reads
  // below fail.
  loaded_ = QStringList{QString(), QString(), QString(), QString()};
  try {
    // The voucher types must be in the list before the stored sign is looked up in it.
    cboSign_->addItems(VoucherTypeItems(env_.Conn()));
    const Role roles[4] = {kStock, kRevenue, kCost, kDifference};
    // The roles are listed in box order. When several accounts hold one role, the last one
    // returned is shown and remembered.
    for (int i = 0; i < 4; ++i) {
      const QStringList holders = AccountsWithRole(env_.Conn(), roles[i]);
      if (!holders.isEmpty()) loaded_[i] = holders.last();
      boxes_[i]->setText(loaded_[i]);
    }
    // With no stored row, the default methods and formula set above remain.
    const SingleDef def = ReadSingle(env_.Conn(), kSellingPrice);
    if (def.exists) {
      // The trimmed stored sign is compared with the sign part of each entry; if none matches, the
      // current selection is left alone.
      for (int i = 0; i < cboSign_->count(); ++i)
        if (SignOfItem(cboSign_->itemText(i)) == def.sign.trimmed()) {
          cboSign_->setCurrentIndex(i);
          break;
        }
      (def.formulaF.isEmpty() || def.formulaF == QStringLiteral("售价法") ? optSJ_ : optJHJ_)->setChecked(true);
      // Called directly because setChecked emits no signal when 售价法 was already checked.
      methodChanged();
      (def.digest.isEmpty() || def.digest == QStringLiteral("月末结转成本") ? optJZCB_ : optTZCB_)->setChecked(true);
      (def.text.isEmpty() || def.text == QStringLiteral("综合差异率") ? optZH_ : optGB_)->setChecked(true);
      // The numerator is stored in formula and the denominator in formulaS. For k = 1 the parts go
      // to items 2 and 3 and to operator 1; an operator other than "-" is shown as "+".
      const QString sides[2] = {def.formula, def.formulaS};
      for (int k = 0; k < 2; ++k) {
        QString first, op, second;
        SplitSide(sides[k], first, op, second);
        setItem(2 * k, first);
        setItem(2 * k + 1, second);
        ops_[k]->setCurrentIndex(op == QStringLiteral("-") ? 1 : 0);
      }
    }
  } catch (const DbError& e) {
    // A database failure is logged and shown, but the window still opens with whatever was loaded
    // before it.
    Log::Failure(glPeriodend, e);
    basZZ::TransferError(e.Text(), this);
  }
}

// Text that is not in the list selects entry 0: the blank for items 1 and 3, the opening balance
// for items 0 and 2.
void frmSJXSJZdy::setItem(int index, const QString& text) {
  const int at = items_[index]->findText(text);
  items_[index]->setCurrentIndex(at >= 0 ? at : 0);
}

// The revenue account and 月末结转成本 are available only under the sale price. Switching to the planned
// price moves the month-end choice to 月末调整成本, and switching back enables the other choice without
// selecting it. The revenue text is only disabled, not erased.
void frmSJXSJZdy::methodChanged() {
  const bool salePrice = optSJ_->isChecked();
  boxes_[1]->setEnabled(salePrice);
  for (QWidget* w : revenueRow_) w->setEnabled(salePrice);
  optJZCB_->setEnabled(salePrice);
  if (!salePrice) optTZCB_->setChecked(true);
}

// Each refusal returns false before anything is written, which leaves the window open with the
// user's input.
bool frmSJXSJZdy::Confirm() {
  const bool salePrice = optSJ_->isChecked();
  QStringList typed;
  for (QLineEdit* b : boxes_) {
    b->setText(b->text().trimmed());
    typed << b->text();
  }
  // The loaded revenue account keeps its role under the planned price.
  QStringList loaded = loaded_;
  // The revenue role is also left out of the roles list below, so under the planned price
  // SaveSingle receives no revenue account as old or new holder. Only the copy is changed; loaded_
  // stays whole for the removal.
  if (!salePrice) loaded[1].clear();
  // Four blank boxes mean the definition is to be deleted, so neither the account check nor the
  // formula check runs.
  if (typed.join(QString()).isEmpty()) {
    if (!basZZ::SaveDefinition(this, [&] { RemoveSingle(env_.Conn(), kSellingPrice, loaded_); })) return false;
    accept();
    return true;
  }
  // The check sets focus to the box at fault; 0 is the starting value, so the stock box gets the
  // cursor if the check throws before setting it.
  int focus = 0;
  QString refusal;
  try {
    refusal = CheckSellingPriceBoxes(env_, salePrice, typed, focus);
  } catch (const DbError& e) {
    Log::Failure(glPeriodend, e);
    refusal = e.Text();
  }
  // The texts go back into the boxes before any refusal is shown, so the user sees the values as
  // checked. The disabled revenue box is skipped under the planned price.
  for (int i = 0; i < 4; ++i)
    if (i != 1 || salePrice) boxes_[i]->setText(typed[i]);
  if (!refusal.isEmpty()) {
    basZZ::TransferError(refusal, this);
    boxes_[focus]->setFocus();
    return false;
  }
  // Items are collected numerator first, then denominator, the order used again when the two sides
  // are joined below.
  QStringList items;
  for (QComboBox* c : items_) items << c->currentText();
  refusal = CheckDifferenceFormula(items);
  if (!refusal.isEmpty()) {
    basZZ::TransferError(refusal, this);
    return false;
  }
  SingleDef def;
  def.sign = SignOfItem(cboSign_->currentText());
  def.formulaF = salePrice ? QStringLiteral("售价法") : QStringLiteral("计划价法");
  def.text = optZH_->isChecked() ? QStringLiteral("综合差异率") : QStringLiteral("个别差异率");
  def.digest = optJZCB_->isChecked() ? QStringLiteral("月末结转成本") : QStringLiteral("月末调整成本");
  // Item, operator and item are joined without separators, for example 差异科目期初余额+差异科目本期净额, and the
  // constructor takes them apart again with SplitSide.
  def.formula = items[0] + ops_[0]->currentText() + items[1];
  def.formulaS = items[2] + ops_[1]->currentText() + items[3];
  // The typed index follows the box order, so cost is 2 and difference is 3; revenue, index 1, is
  // added only when the sale price uses it.
  std::vector<RoleChoice> roles{{kStock, typed[0]}, {kCost, typed[2]}, {kDifference, typed[3]}};
  if (salePrice) roles.push_back({kRevenue, typed[1]});
  if (!basZZ::SaveDefinition(this, [&] { SaveSingle(env_.Conn(), kSellingPrice, def, loaded, roles); })) return false;
  accept();
  return true;
}
