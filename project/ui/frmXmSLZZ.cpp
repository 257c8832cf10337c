// 项目三栏总账; see frmXmSLZZ.h.
#include "project/ui/frmXmSLZZ.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "books/ZzLayout.h"
#include "dept/DeptGeneral.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/ui/LedgerEnvWidgets.h"
#include "outside/ui/ReVivo.h"
#include "project/XmDrill.h"
#include "project/ui/frmXmSLZZCon.h"

frmXmSLZZ::frmXmSLZZ(LedgerEnv& env, frmXmSLZZCon* dialog, QWidget* parent)
    : frmBmSLZZBase(env, QStringLiteral("项目三栏总账"), QStringLiteral("GL120303"), QStringLiteral("XmSLZZ"),
                    parent),
      dialog_(dialog) {
  setObjectName(QStringLiteral("frmXmSLZZ"));
  if (dialog_) dialog_->setParent(this, dialog_->windowFlags());
  AddTools({"设置", "打印", "预览", "输出", "|", "查询", "|", "还原", "|", "明细", "|", "帮助", "退出"});
  cboKm_ = new QComboBox(this);
  cboKm_->setObjectName(QStringLiteral("cboKm"));
  cboKm_->setMinimumContentsLength(24);
  connect(cboKm_, &QComboBox::activated, this, [this](int i) { SelectAccount(i); });
  refGridXm_ = new QComboBox(this);
  refGridXm_->setObjectName(QStringLiteral("RefGridXm"));
  refGridXm_->setMinimumContentsLength(16);
  connect(refGridXm_, &QComboBox::activated, this,
          [this](int i) { SelectProject(refGridXm_->itemData(i).toString()); });
  auto* keys = new QHBoxLayout;
  keys->addWidget(new QLabel(QStringLiteral("科目"), this));
  keys->addWidget(cboKm_);
  keys->addSpacing(12);
  keys->addWidget(new QLabel(QStringLiteral("项目"), this));
  keys->addWidget(refGridXm_);
  keys->addStretch();
  Finish(keys, {"setup", "print", "preview", "dataout", "se1", "search", "se5", "restore", "se8", "drillmxz",
                "se9", "help"});
  lblHead_->setText(QStringLiteral("项目总账"));
  lblMonth_->setText(QStringLiteral("月份:"));
  FillStyles({});
  Relayout(false);
  shownFormat_ = Format();
  cboKmFlag = RefGridXmFlag = true;
}

frmXmSLZZ::~frmXmSLZZ() = default;

QDialog* frmXmSLZZ::Conditions() { return UseDialog(dialog_); }

frmXmSLZZCon* frmXmSLZZ::Dialog() { return UseDialog(dialog_); }

void frmXmSLZZ::LoadFromConditions() {
  if (dialog_) Load(dialog_->cond);
}

bool frmXmSLZZ::Load(const XmZz::SLZZCond& c) {
  if (bInthread) return false;
  const bool classChanged = c.itemClass != XmClassCode || cboKm_->count() == 0;
  cond_ = c;
  XmClassCode = c.itemClass;
  SelKmCode = c.account;
  SelXmCode = c.project;
  Include = c.include;
  cboKmFlag = RefGridXmFlag = false;
  if (classChanged) {
    cboKm_->clear();
    LedgerEnvWidgets::FillKmCombo(env_, cboKm_, 18, XmClassCode);
    refGridXm_->clear();
    try {
      for (const QStringList& r : env_.XmListRows(XmClassCode)) refGridXm_->addItem(r.value(1), r.value(0));
    } catch (const DbError& e) {
      Log::Failure(glBooks, e);
    }
  }
  for (int i = 0; i < cboKm_->count(); ++i)
    if (cboKm_->itemText(i).section(QLatin1Char(' '), 0, 0) == SelKmCode) cboKm_->setCurrentIndex(i);
  cboKmListIndex = cboKm_->currentIndex();
  refGridXm_->setCurrentIndex(refGridXm_->findData(SelXmCode));
  cboKmFlag = RefGridXmFlag = true;
  SaveWidths(shownFormat_);
  FillStyles(SelKmCode);
  shownFormat_ = Format();
  Relayout(false);
  Reload();
  return true;
}

void frmXmSLZZ::Reload() {
  if (bInthread) return;
  cboKm_->setEnabled(false);
  refGridXm_->setEnabled(false);
  FillMonths([this](std::vector<books::BookRow>& rows) {
    return XmZz::LoadSLZZ(env_, SelKmCode, XmClassCode, SelXmCode, Include, rows);
  });
  cboKm_->setEnabled(true);
  refGridXm_->setEnabled(true);
  cboKm_->setToolTip(cboKm_->currentText());
}

void frmXmSLZZ::SelectAccount(int index) {
  if (!cboKmFlag || bInthread || index < 0 || index == cboKmListIndex) return;
  cboKmListIndex = index;
  SelKmCode = cboKm_->itemText(index).section(QLatin1Char(' '), 0, 0);
  cond_.account = SelKmCode;
  // The dialog's account box follows the window's.
  if (dialog_) dialog_->cbokm->setCurrentIndex(dialog_->cbokm->findText(cboKm_->itemText(index)));
  SaveWidths(shownFormat_);
  FillStyles(SelKmCode);
  shownFormat_ = Format();
  Relayout(false);
  Reload();
}

void frmXmSLZZ::SelectProject(const QString& code) {
  if (!RefGridXmFlag || bInthread || code.isEmpty() || code == SelXmCode) return;
  SelXmCode = code;
  cond_.project = code;
  cond_.projectName = refGridXm_->currentText();
  // 查询 shows the project in view.
  if (dialog_) dialog_->txtXm->setText(cond_.projectName);
  Reload();
}

void frmXmSLZZ::rDrillMXZ() {
  if (drilling_ || bInthread) return;
  const int month = DrillMonth();
  if (month == 0) return;
  drilling_ = true;
  XmDrill::Conds d;
  d.itemClass = XmClassCode;
  d.account = cboKm_->currentText();
  d.project = SelXmCode;
  d.m1 = d.m2 = month;
  d.include = dialog_ ? dialog_->chkInclude->isChecked() : Include;
  d.format = Format();
  XmDrill::Drill(env_, XmDrill::Target::XmSLMxz, d, Services(), Reporter(), this);
  drilling_ = false;
}
