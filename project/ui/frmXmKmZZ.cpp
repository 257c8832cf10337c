// 项目科目总账; see frmXmKmZZ.h.
#include "project/ui/frmXmKmZZ.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

#include "outside/LedgerEnv.h"
#include "outside/ui/LedgerEnvWidgets.h"
#include "outside/ui/ReVivo.h"
#include "project/XmDrill.h"
#include "project/ui/frmXmKmZZCon.h"

frmXmKmZZ::frmXmKmZZ(LedgerEnv& env, frmXmKmZZCon* dialog, QWidget* parent)
    : frmXmZZCommon(env, XmZz::Layout::ProjectsOfAccount, XmZz::Kind::ProjectsOfAccount,
                    QStringLiteral("项目科目总账"), QStringLiteral("GL120301"), QStringLiteral("XmKmZZ"),
                    parent),
      dialog_(dialog) {
  setObjectName(QStringLiteral("frmXmKmZZ"));
  if (dialog_) dialog_->setParent(this, dialog_->windowFlags());
  seekType_ = 3;
  seekColumn_ = 3;
  AddTools({"设置", "打印", "预览", "输出", "|", "查询", "定位", "|", "还原", "|", "列示", "明细", "|",
            "累计", "|", "帮助", "退出"});
  cboKm_ = new QComboBox(this);
  cboKm_->setObjectName(QStringLiteral("cboKm"));
  cboKm_->setMinimumContentsLength(24);
  connect(cboKm_, &QComboBox::activated, this, [this](int i) { SelectAccount(i); });
  auto* keys = new QHBoxLayout;
  keys->addWidget(new QLabel(QStringLiteral("科目"), this));
  keys->addWidget(cboKm_);
  keys->addStretch();
  Finish(keys, {"setup", "print", "preview", "dataout", "se1", "search", "find", "se5", "restore", "se8",
                "list", "drillmxz", "view2", "se9", "help"});
  lblHead_->setText(QStringLiteral("项目总账"));
  FillStyles({});
  CumulativeFromOutput();
  Relayout(false);
  shownFormat_ = Format();
}

frmXmKmZZ::~frmXmKmZZ() = default;

QDialog* frmXmKmZZ::Conditions() { return UseDialog(dialog_); }

frmXmKmZZCon* frmXmKmZZ::Dialog() { return UseDialog(dialog_); }

void frmXmKmZZ::LoadFromConditions() {
  if (dialog_) Load(dialog_->cond);
}

bool frmXmKmZZ::Load(const XmZz::KmZZCond& c) {
  if (bInthread) return false;
  SaveWidths(shownFormat_);
  const bool classChanged = c.itemClass != XmClassCode || cboKm_->count() == 0;
  cond_ = c;
  XmClassCode = c.itemClass;
  SelKmCode = c.account;
  Include = c.include;
  m1 = c.m1;
  m2 = c.m2;
  cboKmFlag = false;
  if (classChanged) {
    cboKm_->clear();
    LedgerEnvWidgets::FillKmCombo(env_, cboKm_, 18, XmClassCode);
  }
  for (int i = 0; i < cboKm_->count(); ++i)
    if (cboKm_->itemText(i).section(QLatin1Char(' '), 0, 0) == SelKmCode) cboKm_->setCurrentIndex(i);
  cboKmListIndex = cboKm_->currentIndex();
  cboKmFlag = true;
  FillStyles(SelKmCode);
  shownFormat_ = Format();
  // A new fill starts with the list columns hidden.
  ListFlag = true;
  if (QAction* a = Tool(QStringLiteral("列示"))) a->setChecked(false);
  LoadList();
  LayOutForLoad();
  Reload();
  return true;
}

void frmXmKmZZ::Reload() {
  XmZz::Query q = MemberQuery(XmZz::Kind::ProjectsOfAccount);
  q.account = SelKmCode;
  q.codes = cond_.projects;
  // One account: its side decides the closing rule of every row.
  const bool credit = !env_.GetKmAttr(SelKmCode, 7).toBool();
  cboKm_->setEnabled(false);
  Fill(q, [credit](const basGrwl::AuxBalanceRow&) { return credit; });
  cboKm_->setEnabled(true);
  cboKm_->setToolTip(cboKm_->currentText());
}

void frmXmKmZZ::SelectAccount(int index) {
  if (!cboKmFlag || bInthread || index == cboKmListIndex || index < 0) return;
  cboKmListIndex = index;
  if (dialog_) dialog_->cbokm->setCurrentIndex(index);
  SelKmCode = cboKm_->itemText(index).section(QLatin1Char(' '), 0, 0);
  cond_.account = SelKmCode;
  SaveWidths(shownFormat_);
  FillStyles(SelKmCode);
  shownFormat_ = Format();
  Relayout(false);
  Reload();
}

void frmXmKmZZ::rDrillMXZ() {
  if (drilling_ || bInthread || !grid_->HasDataRows()) return;
  drilling_ = true;
  XmDrill::Conds d;
  d.itemClass = XmClassCode;
  d.account = cboKm_->currentText();
  // The months and the include box as the dialog shows them now.
  d.m1 = m1;
  d.m2 = m2;
  d.include = Include;
  if (dialog_) {
    d.m1 = env_.MonthOfText(dialog_->CboMonth1->currentText());
    d.m2 = env_.MonthOfText(dialog_->CboMonth2->currentText());
    d.include = dialog_->chkInclude->isChecked();
  }
  d.projects = cond_.projects;
  d.format = Format();
  XmDrill::Drill(env_, XmDrill::Target::XmKmMxz, d, Services(), Reporter(), this);
  drilling_ = false;
}
