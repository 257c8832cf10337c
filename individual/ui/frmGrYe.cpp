// The individual balance tables; see frmGrYe.h.
#include "individual/ui/frmGrYe.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>

#include "bookframe/mdlDrillDownZzMxz.h"
#include "individual/ui/frmGrYeCond.h"
#include "individual/ui/frmGrYePickers.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/LedgerEnvWidgets.h"
#include "outside/ui/ReVivo.h"

using basGrwl::YebKind;

frmGrYe::frmGrYe(LedgerEnv& env, YebKind kind, frmGrYeCond* dialog, QWidget* parent)
    : frmBmYeZZ(env, kind, GrYe::BookOf(kind).caption, GrYe::BookOf(kind).funcId, GrYe::BookOf(kind).printKey,
                parent),
      dialog_(dialog) {
  setObjectName(GrYe::BookOf(kind).window);
  if (dialog_) dialog_->setParent(this, dialog_->windowFlags());
  QStringList tools{"设置", "打印", "预览", "输出", "|", "查询", "定位", "|"};
  if (kind == YebKind::AccountsOfPerson) tools << "转换";
  tools << "还原"
        << "|"
        << "明细"
        << "|"
        << "累计"
        << "|"
        << "帮助"
        << "退出";
  AddTools(tools);

  auto* keys = new QHBoxLayout;
  if (kind != YebKind::AccountsOfPerson) {
    cboKm_ = new QComboBox(this);
    cboKm_->setObjectName(QStringLiteral("cboKm"));
    cboKm_->setMinimumContentsLength(24);
    LedgerEnvWidgets::FillKmCombo(env_, cboKm_, 14);
    connect(cboKm_, &QComboBox::activated, this, [this](int i) { SelectAccount(i); });
    keys->addWidget(new QLabel(QStringLiteral("科目"), this));
    keys->addWidget(cboKm_);
  }
  if (kind != YebKind::PersonsOfAccount) {
    pickers_ =
        new frmGrYePickers(env_, this, kind == YebKind::AccountsOfPerson, kind == YebKind::PersonsOfDept);
    pickers_->AddTo(keys);
    connect(pickers_, &frmGrYePickers::Chosen, this, &frmGrYe::SelectKeys);
  }
  keys->addStretch();
  QStringList menu{"setup", "print", "preview", "dataout", "se1", "search", "find", "se5"};
  if (kind == YebKind::AccountsOfPerson) menu << "code";
  menu << "restore"
       << "se8"
       << "drillmxz"
       << "view2"
       << "se9"
       << "help";
  Finish(keys, menu);
  lblHead_->setText(QStringLiteral("个人往来余额表"));
  FillStyles(cboKm_ ? cboKm_->currentText().section(QLatin1Char(' '), 0, 0) : QString());
  CumulativeFromOutput();
  englishNames_ = env_.Language() != 1;
  Relayout(false);
  shownFormat_ = Format();
}

frmGrYe::~frmGrYe() = default;

QDialog* frmGrYe::Conditions() { return Dialog(); }

frmGrYeCond* frmGrYe::Dialog() {
  if (!dialog_) {
    dialog_ = new frmGrYeCond(env_, Kind(), this);
    dialog_->setWindowFlags(Qt::Dialog);
  }
  dialog_->MeUsedFlag = true;
  return dialog_;
}

void frmGrYe::LoadFromConditions() {
  if (dialog_) Load(dialog_->cond);
}

QStringList frmGrYe::RowCells(const basGrwl::AuxBalanceRow& row, int quanDecimals) const {
  return GrYe::Cells(row, Kind(), quanDecimals);
}

bool frmGrYe::Load(const GrYe::YeCond& c) {
  if (bInthread) return false;
  cond_ = c;
  Include = c.include;
  m1 = c.m1;
  m2 = c.m2;
  if (cboKm_) {
    accountGuard_ = true;
    for (int i = 0; i < cboKm_->count(); ++i)
      if (cboKm_->itemText(i).section(QLatin1Char(' '), 0, 0) == c.account) cboKm_->setCurrentIndex(i);
    cboKm_->setToolTip(cboKm_->currentText());
    accountGuard_ = false;
  }
  lblMonth_->setText(QStringLiteral("月份：") + MonthText(m1) + QLatin1Char('-') + MonthText(m2));
  if (pickers_) pickers_->Show(c.dept.code, c.person.code);
  lblBm_->setText(GrYe::KeysText(c));
  SaveWidths(shownFormat_);
  // The formats of the account (all four for the by-person table).
  FillStyles(c.account);
  shownFormat_ = Format();
  CumulativeFromOutput();
  Relayout(false);
  Reload();
  return true;
}

void frmGrYe::Reload() {
  if (cboKm_) cboKm_->setEnabled(false);
  if (pickers_) pickers_->SetEnabled(false);
  Fill([this] { return GrYe::Load(env_, cond_); });
  if (cboKm_) cboKm_->setEnabled(true);
  if (pickers_) pickers_->SetEnabled(true);
}

void frmGrYe::SelectAccount(int index) {
  if (accountGuard_ || bInthread || index < 0 || !cboKm_) return;
  const QString code = cboKm_->itemText(index).section(QLatin1Char(' '), 0, 0);
  if (code == cond_.account) return;
  cond_.account = code;
  cond_.accountText = cboKm_->itemText(index);
  cboKm_->setToolTip(cond_.accountText);
  if (dialog_ && dialog_->cbokm) dialog_->cbokm->setCurrentIndex(index);
  SaveWidths(shownFormat_);
  FillStyles(code);
  shownFormat_ = Format();
  Relayout(false);
  Reload();
}

void frmGrYe::rDrillMXZ() {
  // The detail ledger of the whole selection, whatever row is current.
  if (drilling_ || bInthread || !grid_->HasDataRows()) return;
  drilling_ = true;
  setEnabled(false);
  QVariantMap args{{QStringLiteral("m1"), cond_.m1},
                   {QStringLiteral("m2"), cond_.m2},
                   {QStringLiteral("Include"), cond_.include},
                   {QStringLiteral("bookFormat"), Format()}};
  if (!cond_.account.isEmpty()) args.insert(QStringLiteral("SelKmCode"), cond_.account);
  if (!cond_.dept.code.isEmpty()) args.insert(QStringLiteral("SelBmCode"), cond_.dept.code);
  if (!cond_.person.code.isEmpty()) args.insert(QStringLiteral("SelGrCode"), cond_.person.code);
  const GrYe::YeBook& b = GrYe::BookOf(Kind());
  mdlDrillDownZzMxz::Drill({b.detail, b.detailWindow, b.detailFunc}, QStringLiteral("rDrillMXZ"), args,
                           Services(), Reporter(), this);
  setEnabled(true);
  drilling_ = false;
}

void frmGrYe::SelectKeys(const QString& dept, const QString& deptName, const QString& person,
                         const QString& personName) {
  if (bInthread || !GrYe::TakeChoice(cond_, {dept, deptName}, {person, personName}, pickers_->PersonBox()))
    return;
  // 查询 starts from what the window shows.
  if (dialog_) dialog_->Show(cond_);
  lblBm_->setText(GrYe::KeysText(cond_));
  Reload();
}
