// The category ledger windows' shared part; see frmXmFLZZList.h.
#include "project/ui/frmXmFLZZList.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

#include "outside/LedgerEnv.h"
#include "outside/ui/LedgerEnvWidgets.h"

frmXmFLZZList::frmXmFLZZList(LedgerEnv& env, const QString& caption, const QString& widthsId,
                             const QString& printKey, XmZz::Layout layout, XmZz::Kind kind, QWidget* parent)
    : frmXmZZCommon(env, layout, kind, caption, widthsId, printKey, parent) {}

void frmXmFLZZList::Build(const QStringList& tools, QWidget* extra, const QStringList& menuKeywords) {
  AddTools(tools);
  cboKm_ = new QComboBox(this);
  cboKm_->setObjectName(QStringLiteral("cboKm"));
  cboKm_->setMinimumContentsLength(24);
  connect(cboKm_, &QComboBox::activated, this, [this](int i) { SelectAccount(i); });
  auto* keys = new QHBoxLayout;
  keys->addWidget(new QLabel(QStringLiteral("科目"), this));
  keys->addWidget(cboKm_);
  if (extra) {
    keys->addSpacing(12);
    keys->addWidget(extra);
  }
  keys->addStretch();
  Finish(keys, menuKeywords);
  lblHead_->setText(QStringLiteral("项目总账"));
  lblMonth_->setText(QStringLiteral("月份:"));
  FillStyles({});
  shownFormat_ = Format();
  CumulativeFromOutput();
  Relayout(false);
  cboKmFlag = true;
}

void frmXmFLZZList::Take(const mdlXmZ::XmFlZzCond& c) {
  cond_ = c;
  XmClassCode = c.itemClass;
  SelKmCode = c.account;
  Include = c.include;
  m1 = c.m1;
  m2 = c.m2;
  cboKmFlag = false;
  cboKm_->clear();
  LedgerEnvWidgets::FillKmCombo(env_, cboKm_, 18, XmClassCode);
  for (int i = 0; i < cboKm_->count(); ++i)
    if (cboKm_->itemText(i).section(QLatin1Char(' '), 0, 0) == SelKmCode) cboKm_->setCurrentIndex(i);
  cboKmListIndex = cboKm_->currentIndex();
  cboKmFlag = true;
  lblMonth_->setText(QStringLiteral("月份:") + MonthText(m1) + QLatin1Char('-') + MonthText(m2));
  SaveWidths(shownFormat_);
  FillStyles(SelKmCode);
  shownFormat_ = Format();
  LoadList();
  Relayout(false);
  Reload();
}

void frmXmFLZZList::Reload() {
  cboKm_->setEnabled(false);
  bool debitSide = true;
  Fill(
      [this, &debitSide] {
        debitSide = env_.GetKmAttr(SelKmCode, 7).toBool();
        return Read();
      },
      // One account: its side decides the closing rule of every row.
      [&debitSide](const basGrwl::AuxBalanceRow&) { return !debitSide; });
  cboKm_->setEnabled(true);
  cboKm_->setToolTip(cboKm_->currentText());
}

void frmXmFLZZList::SelectAccount(int index) {
  if (!cboKmFlag || bInthread || index == cboKmListIndex || index < 0) return;
  cboKmListIndex = index;
  SelKmCode = cboKm_->itemText(index).section(QLatin1Char(' '), 0, 0);
  cond_.account = SelKmCode;
  SaveWidths(shownFormat_);
  FillStyles(SelKmCode);
  shownFormat_ = Format();
  Relayout(false);
  Reload();
}
