// The cost-of-sales definition window.
#include "periodend/ui/frmXSJZdy.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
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
#include "outside/ui/ZwMainUi.h"
#include "periodend/PeriodendLog.h"
#include "periodend/TransferDefChecks.h"
#include "periodend/TransferDefStore.h"
#include "periodend/ui/basZZUi.h"

using namespace TransferDef;

namespace {
// Edits the single cost-of-sales definition: three accounts, a voucher type and the rule for goods
// sold beyond the stock. The constructor loads the holders of the three roles into loaded_ and the
// boxes, then turns the stored texts into the option buttons and the check box. Confirm makes the
// reverse translation and either saves the definition or, when all the boxes are empty, removes
// it. Both calls receive loaded_, the accounts as they were at opening, beside what is to be
// written. Index 0, 1 and 2 mean stock, revenue and cost in all the arrays and lists.
void Refuse(const QString& text, QWidget* parent) {
  ZwMain::MsgBox(QMessageBox::Critical, text, ZwMain::kCaptionInfo, parent);
}
}  // namespace

frmXSJZdy::frmXSJZdy(LedgerEnv& env, QWidget* parent) : QDialog(parent), env_(env) {
  setWindowTitle(QStringLiteral("销售成本结转设置"));
  PubMod1::SetFormIcon(this);
  auto* grid = new QGridLayout;
  const char* labels[3] = {"库存商品科目", "商品销售收入科目", "商品销售成本科目"};
  for (int i = 0; i < 3; ++i) {
    boxes_[i] = new QLineEdit(this);
    auto* ref = basZZ::AccountBox(this, env_, boxes_[i]);
    grid->addWidget(new QLabel(QString::fromUtf8(labels[i]), this), i, 0);
    grid->addWidget(boxes_[i], i, 1);
    grid->addWidget(ref, i, 2);
  }
  cboSign_ = new QComboBox(this);
  grid->addWidget(new QLabel(QStringLiteral("凭证类别"), this), 3, 0);
  grid->addWidget(cboSign_, 3, 1);
  option1_ = new QRadioButton(QStringLiteral("按商品销售(贷方)数量结转 (结转金额=商品销售贷方数量合计*库存单价)"), this);
  option2_ = new QRadioButton(QStringLiteral("按库存商品数量(余额)结转 (结转金额=库存商品金额余额)"), this);
  option1_->setChecked(true);
  label4_ = new QLabel(QStringLiteral("当某商品的库存数量 <= 0 时："), this);
  check1_ = new QCheckBox(QStringLiteral("结转此商品的库存金额余额"), this);
  // The check box and its label belong to the second option, so they are greyed while the first
  // one is on. Both radio buttons have the same parent, which makes them exclude each other.
  connect(option1_, &QRadioButton::toggled, this, [this](bool on) {
    check1_->setEnabled(!on);
    label4_->setEnabled(!on);
  });
  auto* note = new QLabel(QStringLiteral("注：库存商品科目、商品销售收入科目、商品销售成本科目的下级科目的结构必须相同,并且都不能带往来"
                                         "辅助核算,如果想对带往来辅助核算的科目结转成本,请到[自定义转账]中定义"),
                          this);
  note->setWordWrap(true);
  auto* ok = new QPushButton(QStringLiteral("确定"), this);
  auto* cancel = new QPushButton(QStringLiteral("取消"), this);
  for (QPushButton* b : {ok, cancel}) b->setAutoDefault(false);
  connect(ok, &QPushButton::clicked, this, [this] { Confirm(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(new QLabel(QStringLiteral("当商品销售数量 > 库存商品数量时："), this));
  layout->addWidget(option1_);
  layout->addWidget(option2_);
  auto* flag = new QHBoxLayout;
  flag->addWidget(label4_);
  flag->addWidget(check1_);
  flag->addStretch();
  layout->addLayout(flag);
  layout->addWidget(note);
  layout->addLayout(buttons);

  // Three empty entries have to exist before the reads, because the loop assigns by index and
  // Confirm passes the list on even if a read failed.
  loaded_ = QStringList{QString(), QString(), QString()};
  try {
    const Role roles[3] = {kStock, kRevenue, kCost};
    for (int i = 0; i < 3; ++i) {
      const QStringList holders = AccountsWithRole(env_.Conn(), roles[i]);
      // If several accounts hold a role, the last one in the list is shown; with none, the box
      // stays empty.
      if (!holders.isEmpty()) loaded_[i] = holders.last();
      boxes_[i]->setText(loaded_[i]);
    }
    cboSign_->addItems(VoucherTypeItems(env_.Conn()));
    const SingleDef def = ReadSingle(env_.Conn(), kCostOfSales);
    if (def.exists) {
      for (int i = 0; i < cboSign_->count(); ++i)
        if (SignOfItem(cboSign_->itemText(i)) == def.sign) {
          cboSign_->setCurrentIndex(i);
          break;
        }
      // An empty stored text counts as the first option, and anything other than 收入 selects the
      // second.
      const bool revenue = def.text.isEmpty() || def.text == QStringLiteral("收入");
      (revenue ? option1_ : option2_)->setChecked(true);
      // The tick has a meaning with the second option alone, where an empty stored value counts as
      // yes. Stored 库存 with 否 gives the second option and no tick; 库存 with an empty value gives a
      // tick.
      check1_->setChecked(!revenue && (def.digest.isEmpty() || def.digest == QStringLiteral("是")));
      // Set directly because toggled is not sent when the first option is already on and stays on,
      // so the handler above would not run.
      check1_->setEnabled(!revenue);
      label4_->setEnabled(!revenue);
    }
  } catch (const DbError& e) {
    Log::Failure(glPeriodend, e);
    basZZ::TransferError(e.Text(), this);
  }
}

bool frmXSJZdy::Confirm() {
  QStringList typed;
  for (QLineEdit* b : boxes_) {
    // The trimmed text goes back into the box, so a box holding just blanks counts as empty below.
    b->setText(b->text().trimmed());
    typed << b->text();
  }
  try {
    if (typed.join(QString()).isEmpty()) {
      // Three empty boxes mean that the definition is to be dropped, so the account checks are
      // skipped and the window closes.
      RemoveSingle(env_.Conn(), kCostOfSales, loaded_);
      accept();
      return true;
    }
    int focus = 0;
    const QString refusal = CheckCostOfSalesBoxes(env_, typed, focus);
    // Puts the texts back as they stand after the check, also when it refuses; focus then selects
    // the box to correct and must lie in 0 to 2.
    for (int i = 0; i < 3; ++i) boxes_[i]->setText(typed[i]);
    if (!refusal.isEmpty()) {
      Refuse(refusal, this);
      boxes_[focus]->setFocus();
      return false;
    }
    SingleDef def;
    def.sign = SignOfItem(cboSign_->currentText());
    // These two words are what the constructor compares with on loading, so both places have to
    // change together.
    def.text = option1_->isChecked() ? QStringLiteral("收入") : QStringLiteral("库存");
    // Writes 否 under the first option even if the greyed box still holds a tick.
    def.digest = option2_->isChecked() && check1_->isChecked() ? QStringLiteral("是") : QStringLiteral("否");
    SaveSingle(env_.Conn(), kCostOfSales, def, loaded_,
               {{kStock, typed[0]}, {kRevenue, typed[1]}, {kCost, typed[2]}});
  } catch (const DbError& e) {
    Log::Failure(glPeriodend, e);
    // The user gets this one text for any database error in the block, removal included; the
    // actual error goes to the log.
    Refuse(QStringLiteral("科目已被删除或被修改,请重新选择科目!"), this);
    return false;
  }
  accept();
  return true;
}
