// 部门科目总账; see frmBmKmZZ.h.
#include "dept/ui/frmBmKmZZ.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

#include "bookframe/ui/mdlDrillDownZzMxzUi.h"
#include "dept/ui/frmBmZZCon.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/LedgerEnvWidgets.h"
#include "outside/ui/ReVivo.h"

frmBmKmZZ::frmBmKmZZ(LedgerEnv& env, frmBmKmZZCon* dialog, QWidget* parent)
    : frmBmYeZZ(env, basGrwl::YebKind::DeptsOfAccount, QStringLiteral("部门科目总账"), DeptGeneral::kFuncKmZZ,
                QStringLiteral("BmKmZZ"), parent),
      dialog_(dialog) {
  setObjectName(QStringLiteral("frmBmKmZZ"));
  if (dialog_) dialog_->setParent(this, dialog_->windowFlags());
  AddTools({"设置", "打印", "预览", "输出", "|", "查询", "定位", "|", "还原", "|", "明细", "|", "累计", "|",
            "帮助", "退出"});

  cboKm_ = new QComboBox(this);
  cboKm_->setObjectName(QStringLiteral("cboKm"));
  cboKm_->setMinimumContentsLength(24);
  LedgerEnvWidgets::FillKmCombo(env_, cboKm_, 17);
  connect(cboKm_, &QComboBox::activated, this, [this](int i) { SelectAccount(i); });
  auto* keys = new QHBoxLayout;
  keys->addWidget(new QLabel(QStringLiteral("科目"), this));
  keys->addWidget(cboKm_);
  keys->addStretch();
  Finish(keys, {"setup", "print", "preview", "dataout", "se1", "search", "find", "se5", "restore", "se8",
                "drillmxz", "view2", "se9", "help"});
  FillStyles(cboKm_->currentText().section(QLatin1Char(' '), 0, 0));
  CumulativeFromOutput();
  Relayout(false);
  shownFormat_ = Format();
  cboKmFlag = true;
}

frmBmKmZZ::~frmBmKmZZ() = default;

QDialog* frmBmKmZZ::Conditions() { return UseDialog(dialog_); }

frmBmKmZZCon* frmBmKmZZ::Dialog() { return UseDialog(dialog_); }

void frmBmKmZZ::LoadFromConditions() {
  if (dialog_) Load(dialog_->cond);
}

QString frmBmKmZZ::PrintDept() const { return lblBm_->text(); }

bool frmBmKmZZ::Load(const DeptGeneral::KmZZCond& c) {
  if (bInthread) return false;
  cond_ = c;
  SelKmCode = c.account;
  Include = c.include;
  m1 = c.m1;
  m2 = c.m2;
  sBm1 = c.bm1.code;
  sBm2 = c.bm2.code;
  cboKmFlag = false;
  for (int i = 0; i < cboKm_->count(); ++i)
    if (cboKm_->itemText(i).section(QLatin1Char(' '), 0, 0) == SelKmCode) {
      cboKm_->setCurrentIndex(i);
      break;
    }
  cboKmListIndex = cboKm_->currentIndex();
  cboKmFlag = true;
  lblHead_->setText(QStringLiteral("部门总账"));
  lblMonth_->setText(QStringLiteral("月份：") + MonthText(m1) + QLatin1Char('-') + MonthText(m2));
  lblBm_->setText(QStringLiteral("部门: ") + c.bm1.name + QStringLiteral(" - ") + c.bm2.name);
  SaveWidths(shownFormat_);
  FillStyles(SelKmCode);
  shownFormat_ = Format();
  CumulativeFromOutput();
  Relayout(false);
  Reload();
  return true;
}

void frmBmKmZZ::Reload() {
  cboKm_->setEnabled(false);
  Fill([this] { return DeptGeneral::LoadKmZZ(env_, cond_); });
  cboKm_->setEnabled(true);
  cboKm_->setToolTip(cboKm_->currentText());
}

void frmBmKmZZ::SelectAccount(int index) {
  if (!cboKmFlag || bInthread || index == cboKmListIndex || index < 0) return;
  cboKmListIndex = index;
  if (dialog_) dialog_->CboKm->setCurrentIndex(index);
  SelKmCode = cboKm_->itemText(index).section(QLatin1Char(' '), 0, 0);
  cond_.account = SelKmCode;
  SaveWidths(shownFormat_);
  FillStyles(SelKmCode);
  shownFormat_ = Format();
  Relayout(false);
  Reload();
}

void frmBmKmZZ::rDrillMXZ() {
  if (drilling_ || bInthread || !grid_->HasDataRows()) return;
  drilling_ = true;
  mdlDrillDownZzMxz::BmDrill d;
  d.account = cboKm_->currentText();
  d.m1 = m1;
  d.m2 = m2;
  d.include = Include;
  d.format = Format();
  d.bm1 = sBm1;
  d.bm2 = sBm2;
  mdlDrillDownZzMxz::DrillBmKmMxz(env_, d, Services(), Reporter(), this);
  drilling_ = false;
}
