// 部门项目总账; see frmXmBmZZ.h.
#include "project/ui/frmXmBmZZ.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "bookframe/mdlBmXm.h"
#include "bookframe/ui/frmQuickSeekRow.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/ui/LedgerEnvWidgets.h"
#include "outside/ui/ReVivo.h"
#include "project/XmDrill.h"
#include "project/ui/frmXmBmZZCon.h"

namespace {
// The year's columns of the grid, as the output settings number them.
constexpr int kFirstYearCol = 15, kLastYearCol = 20;
}  // namespace

frmXmBmZZ::frmXmBmZZ(LedgerEnv& env, frmXmBmZZCon* dialog, QWidget* parent)
    : frmBmZZCommon(env, mdlXmZ::kXmBmZZCaption, mdlXmZ::kXmBmZZWidths, QStringLiteral("XmBmZZ"), parent),
      dialog_(dialog) {
  setObjectName(QStringLiteral("frmXmBmZZ"));
  if (dialog_) dialog_->setParent(this, dialog_->windowFlags());
  AddTools({"设置", "打印", "预览", "输出", "|", "查询", "定位", "|", "还原", "|", "列示", "明细", "|",
            "累计", "|", "帮助", "退出"});
  if (QAction* list = Tool(QStringLiteral("列示"))) {
    list->setEnabled(false);
    list->setToolTip(QStringLiteral("项目结构列示尚未提供,暂时不能使用"));
  }
  cboKm_ = new QComboBox(this);
  cboKm_->setObjectName(QStringLiteral("cboKm"));
  cboKm_->setMinimumContentsLength(24);
  connect(cboKm_, &QComboBox::activated, this, [this](int i) { SelectAccount(i); });
  cboQueryType_ = new QComboBox(this);
  cboQueryType_->setObjectName(QStringLiteral("cboQueryType"));
  cboQueryType_->addItems({mdlXmZ::kByDept, mdlXmZ::kByProject});
  connect(cboQueryType_, &QComboBox::activated, this, [this] { SetQueryType(cboQueryType_->currentText()); });
  auto* keys = new QHBoxLayout;
  keys->addWidget(new QLabel(QStringLiteral("科目"), this));
  keys->addWidget(cboKm_);
  keys->addSpacing(12);
  keys->addWidget(cboQueryType_);
  keys->addStretch();
  Finish(keys, {"setup", "print", "preview", "dataout", "se1", "search", "find", "se5", "restore", "se8",
                "drillmxz", "view2", "se9", "help"});
  lblHead_->setText(QStringLiteral("项目总账"));
  lblMonth_->setText(QStringLiteral("月份:"));
  FillStyles({});
  shownFormat_ = Format();
  LjFlag = !mdlBmXm::HasMyOutput(env_, mdlXmZ::kXmBmZZWidths, Format(), kFirstYearCol, kLastYearCol);
  if (QAction* a = Tool(QStringLiteral("累计"))) a->setChecked(Cumulative());
  Relayout(false);
  cboKmFlag = true;
}

frmXmBmZZ::~frmXmBmZZ() = default;

QDialog* frmXmBmZZ::Conditions() { return UseDialog(dialog_); }

frmXmBmZZCon* frmXmBmZZ::Dialog() { return UseDialog(dialog_); }

void frmXmBmZZ::LoadFromConditions() {
  if (dialog_) Load(dialog_->cond);
}

mdlXmZ::XmBmView frmXmBmZZ::View() const {
  return cboQueryType_->currentText() == mdlXmZ::kByProject ? mdlXmZ::XmBmView::ByProject
                                                            : mdlXmZ::XmBmView::ByDept;
}

const std::vector<basGrwl::AuxBalanceRow>& frmXmBmZZ::Rows(mdlXmZ::XmBmView view) const {
  return view == mdlXmZ::XmBmView::ByDept ? byDept_ : byProject_;
}

void frmXmBmZZ::ListAccounts() {
  cboKmFlag = false;
  cboKm_->clear();
  LedgerEnvWidgets::FillKmCombo(env_, cboKm_, 22, XmClassCode);
  for (int i = 0; i < cboKm_->count(); ++i)
    if (cboKm_->itemText(i).section(QLatin1Char(' '), 0, 0) == SelKmCode) cboKm_->setCurrentIndex(i);
  cboKmListIndex = cboKm_->currentIndex();
  cboKmFlag = true;
}

bool frmXmBmZZ::Load(const mdlXmZ::XmBmZzCond& c) {
  if (bInthread) return false;
  cond_ = c;
  XmClassCode = c.itemClass;
  SelKmCode = c.account;
  SelBmCode = c.dept;
  Include = c.include;
  m1 = c.m1;
  m2 = c.m2;
  ListAccounts();
  const QStringList months = env_.MonthComboItems();
  lblMonth_->setText(QStringLiteral("月份:") + months.value(m1 - 1) + QLatin1Char('-') +
                     months.value(m2 - 1));
  lblBm_->setText(SelBmCode.isEmpty() ? QString() : QStringLiteral("部门: ") + env_.FindBm(SelBmCode, 1));
  SaveWidths(shownFormat_);
  FillStyles(SelKmCode);
  shownFormat_ = Format();
  Relayout(false);
  Reload();
  return true;
}

void frmXmBmZZ::Reload() {
  if (!BeginFill(mdlXmZ::kXmBmFrozen)) return;
  cboKm_->setEnabled(false);
  byDept_.clear();
  byProject_.clear();
  bool complete = true;
  try {
    debitSide_ = env_.GetKmAttr(SelKmCode, 7).toBool();
    byDept_ = mdlXmZ::LoadXmBmZz(env_, cond_, mdlXmZ::XmBmView::ByDept);
    byProject_ = mdlXmZ::LoadXmBmZz(env_, cond_, mdlXmZ::XmBmView::ByProject);
  } catch (const DbError& e) {
    Log::Failure(glBooks, e);
    byDept_.clear();
    byProject_.clear();
    complete = false;
    Reporter().Error(DeptGeneral::kCaption, e.Text());
  }
  const auto& rows = Rows(View());
  const int decimals = env_.Options().QuanDecDgt();
  for (size_t i = 0; complete && i < rows.size(); ++i)
    complete = AppendRow(mdlXmZ::XmBmCells(rows[i], debitSide_, decimals), static_cast<int>(i));
  EndFill(complete);
  cboKm_->setEnabled(true);
  cboKm_->setToolTip(cboKm_->currentText());
}

void frmXmBmZZ::Show() {
  // The rows are there already: a view shows them again without a read.
  grid_->ClearToHeadings(mdlXmZ::kXmBmFrozen);
  grid_->SetRedraw(false);
  const int decimals = env_.Options().QuanDecDgt();
  for (const basGrwl::AuxBalanceRow& r : Rows(View()))
    grid_->AddItem(mdlXmZ::XmBmCells(r, debitSide_, decimals).join(QLatin1Char('\t')));
  grid_->SetRedraw(true);
  if (grid_->HasDataRows()) {
    grid_->SetRow(2);
    grid_->SetCol(mdlXmZ::kXmBmFrozen);
  }
}

void frmXmBmZZ::SetQueryType(const QString& type) {
  if (bInthread) return;
  if (cboQueryType_->currentText() != type) cboQueryType_->setCurrentText(type);
  // The two views share their widths; only the key captions change places.
  const QList<qint16> widths = Widths();
  QStringList top, bottom;
  QList<int> w, align;
  for (const basGrwl::AuxColumn& c : mdlXmZ::XmBmZzLayout(View(), Format(), Cumulative(), &widths)) {
    top << c.top;
    bottom << c.bottom;
    w << c.width;
    align << c.alignment;
  }
  ApplyLayout(top, bottom, w, align, mdlXmZ::kXmBmFrozen);
  if (!Incomplete()) Show();
}

void frmXmBmZZ::SelectAccount(int index) {
  if (!cboKmFlag || bInthread || index == cboKmListIndex || index < 0) return;
  cboKmListIndex = index;
  SelKmCode = cboKm_->itemText(index).section(QLatin1Char(' '), 0, 0);
  cond_.account = SelKmCode;
  if (dialog_) dialog_->CboKm->setCurrentIndex(index);
  SaveWidths(shownFormat_);
  FillStyles(SelKmCode);
  shownFormat_ = Format();
  Relayout(false);
  Reload();
}

void frmXmBmZZ::Relayout(bool defaults) {
  QList<qint16> saved;
  const bool has = !defaults && LoadWidths(Format(), saved);
  QStringList top, bottom;
  QList<int> widths, align;
  for (const basGrwl::AuxColumn& c :
       mdlXmZ::XmBmZzLayout(View(), Format(), Cumulative(), has ? &saved : nullptr)) {
    top << c.top;
    bottom << c.bottom;
    widths << c.width;
    align << c.alignment;
  }
  ApplyLayout(top, bottom, widths, align, mdlXmZ::kXmBmFrozen);
}

bool frmXmBmZZ::ColumnAllowed(int col) const {
  return mdlXmZ::XmBmColumnAllowed(Format(), Cumulative(), col);
}

void frmXmBmZZ::rView2() {
  LjFlag = !LjFlag;
  if (QAction* a = Tool(QStringLiteral("累计"))) a->setChecked(Cumulative());
  SaveWidths();
  Relayout(false);
}

void frmXmBmZZ::rFind() {
  if (bInthread || !grid_->HasDataRows()) return;
  frmQuickSeekRow seek(&env_, this);
  seek.SetForm = this;
  seek.Kvgrd = grid_;
  const bool byProject = View() == mdlXmZ::XmBmView::ByProject;
  seek.iType = byProject ? 3 : 2;
  seek.iLine = 1;
  seek.XmClassID = XmClassCode;
  seek.exec();
}

void frmXmBmZZ::rDrillMXZ() {
  if (drilling_ || bInthread) return;
  drilling_ = true;
  XmDrill::Conds d;
  d.itemClass = XmClassCode;
  d.account = cboKm_->currentText();
  d.dept = SelBmCode;
  d.m1 = m1;
  d.m2 = m2;
  d.include = Include;
  d.projects = cond_.projects;
  d.format = Format();
  d.queryType = cboQueryType_->currentText();
  XmDrill::Drill(env_, XmDrill::Target::BmXmKmMxz, d, Services(), Reporter(), this);
  drilling_ = false;
}
