// The partner result windows' shared part; see PartnerResult.h.
#include "partner/ui/PartnerResult.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"

namespace partner {

PartnerResult::PartnerResult(LedgerEnv& env, FrmYETJKH* form, const QString& widthKey,
                             const QString& printKey, QWidget* parent)
    : frmBmZZCommon(env, form->CusStr, widthKey, printKey, parent), form_(form) {
  setProperty("Tag", WindowTag(form->Cus_Sup));
  form_->setParent(this, form_->windowFlags());
  if (!form_->FunctionId().isEmpty()) HoldFunction(form_->FunctionId());
  form_->HandOverFunction();
  query_.code = form->Cus_Sup;
}

QHBoxLayout* PartnerResult::AccountRow() {
  combItem_ = new QComboBox(this);
  combItem_->setObjectName(QStringLiteral("CombItem"));
  combItem_->setMinimumContentsLength(24);
  auto* keys = new QHBoxLayout;
  auto* lab = new QLabel(QStringLiteral("科目"), this);
  lab->setObjectName(QStringLiteral("LabItem"));
  keys->addWidget(lab);
  keys->addWidget(combItem_);
  keys->addStretch();
  const bool accounts = KindOf(form_->Cus_Sup) != BookKind::ByPartner;
  lab->setVisible(accounts);
  combItem_->setVisible(accounts);
  connect(combItem_, &QComboBox::activated, this, [this](int i) { SelectAccount(i); });
  return keys;
}

void PartnerResult::ShowAccounts(const PartnerQuery& q, bool withAll) {
  guard_ = true;
  combItem_->clear();
  if (withAll) combItem_->addItem(QStringLiteral("全部"));
  try {
    combItem_->addItems(AccountItems(env_, q.code));
  } catch (const DbError& e) {
    Log::Failure(glBooks, e);
    Reporter().Error(kCaption, e.Text());
  }
  int at = 0;
  for (int i = 0; i < combItem_->count(); ++i)
    if (combItem_->itemText(i).section(QLatin1Char(' '), 0, 0) == q.account) at = i;
  combItem_->setCurrentIndex(at);
  guard_ = false;
  ShowAccount();
}

QString PartnerResult::ItemHeading(Item item) const {
  switch (item) {
    case Item::Account:
      return QStringLiteral("科目");
    case Item::Partner:
      return SideWord(query_.side());
    case Item::Dept:
      return QStringLiteral("部门");
    case Item::Project:
      return QStringLiteral("项目");
    case Item::Salesman:
      return QStringLiteral("业务员");
    case Item::PartnerClass:
      return SideWord(query_.side()) + QStringLiteral("分类");
    case Item::District:
      return QStringLiteral("地区分类");
  }
  return {};
}

void PartnerResult::SelectAccount(int index) {
  if (guard_ || bInthread || index < 0) return;
  const QString text = combItem_->itemText(index);
  query_.account = text == QStringLiteral("全部") ? QString() : text.section(QLatin1Char(' '), 0, 0);
  ShowAccount();
}

void PartnerResult::ShowAccount() {
  SaveWidths(shownFormat_);
  FillStyles(query_.account);
  shownFormat_ = Format();
  Relayout(false);
  Fill();
}

}  // namespace partner
