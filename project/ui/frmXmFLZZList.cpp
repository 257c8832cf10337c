// The category ledger windows' shared part; see frmXmFLZZList.h.
#include "project/ui/frmXmFLZZList.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

#include "bookframe/mdlBmXm.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/ui/LedgerEnvWidgets.h"
#include "outside/ui/ReVivo.h"

namespace {
constexpr int kFirstYearCol = 15, kLastYearCol = 20;
}  // namespace

frmXmFLZZList::frmXmFLZZList(LedgerEnv& env, const QString& caption, const QString& widthsId,
                             const QString& printKey, mdlXmZ::KeyCaptions keys, int codeCol, QWidget* parent)
    : frmBmZZCommon(env, caption, widthsId, printKey, parent), keys_(std::move(keys)), codeCol_(codeCol) {}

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
  LjFlag = !mdlBmXm::HasMyOutput(env_, widthKey_, Format(), kFirstYearCol, kLastYearCol);
  if (QAction* a = Tool(QStringLiteral("累计"))) a->setChecked(Cumulative());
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
  const QStringList months = env_.MonthComboItems();
  lblMonth_->setText(QStringLiteral("月份:") + months.value(m1 - 1) + QLatin1Char('-') +
                     months.value(m2 - 1));
  SaveWidths(shownFormat_);
  FillStyles(SelKmCode);
  shownFormat_ = Format();
  Relayout(false);
  Reload();
}

void frmXmFLZZList::Reload() {
  if (!BeginFill(mdlXmZ::kXmBmFrozen)) return;
  cboKm_->setEnabled(false);
  rows_.clear();
  bool complete = true;
  try {
    debitSide_ = env_.GetKmAttr(SelKmCode, 7).toBool();
    rows_ = Read();
  } catch (const DbError& e) {
    Log::Failure(glBooks, e);
    rows_.clear();
    complete = false;
    Reporter().Error(DeptGeneral::kCaption, e.Text());
  }
  const int decimals = env_.Options().QuanDecDgt();
  for (size_t i = 0; complete && i < rows_.size(); ++i)
    complete = AppendRow(mdlXmZ::XmZzCells(rows_[i], codeCol_, debitSide_, decimals), static_cast<int>(i));
  EndFill(complete);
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

void frmXmFLZZList::Relayout(bool defaults) {
  QList<qint16> saved;
  const bool has = !defaults && LoadWidths(Format(), saved);
  QStringList top, bottom;
  QList<int> widths, align;
  for (const basGrwl::AuxColumn& c :
       mdlXmZ::XmZzLayout(keys_, Format(), Cumulative(), has ? &saved : nullptr)) {
    top << c.top;
    bottom << c.bottom;
    widths << c.width;
    align << c.alignment;
  }
  ApplyLayout(top, bottom, widths, align, mdlXmZ::kXmBmFrozen);
}

bool frmXmFLZZList::ColumnAllowed(int col) const {
  return mdlXmZ::XmZzColumnAllowed(keys_, Format(), Cumulative(), col);
}

void frmXmFLZZList::rView2() {
  LjFlag = !LjFlag;
  if (QAction* a = Tool(QStringLiteral("累计"))) a->setChecked(Cumulative());
  SaveWidths();
  Relayout(false);
}
