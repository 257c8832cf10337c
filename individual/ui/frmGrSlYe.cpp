// 个人往来__三栏式余额表; see frmGrSlYe.h.
#include "individual/ui/frmGrSlYe.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

#include "bookframe/mdlDrillDownZzMxz.h"
#include "dept/DeptGeneral.h"
#include "individual/ui/frmGrYeCond.h"
#include "individual/ui/frmGrYePickers.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/LedgerEnvWidgets.h"
#include "outside/ui/ReVivo.h"

namespace {
const GrYe::YeBook& Book() { return GrYe::BookOf(GrYe::YeTable::Sl); }
}  // namespace

frmGrSlYe::frmGrSlYe(LedgerEnv& env, frmGrYeCond* dialog, QWidget* parent)
    : frmBmZZCommon(env, Book().caption, Book().funcId, Book().printKey, parent), dialog_(dialog) {
  setObjectName(Book().window);
  if (dialog_) dialog_->setParent(this, dialog_->windowFlags());
  AddTools({"设置", "打印", "预览", "输出", "|", "查询", "|", "还原", "|", "明细", "|", "帮助", "退出"});
  cboKm_ = new QComboBox(this);
  cboKm_->setObjectName(QStringLiteral("cboKm"));
  cboKm_->setMinimumContentsLength(24);
  LedgerEnvWidgets::FillKmCombo(env_, cboKm_, 14);
  connect(cboKm_, &QComboBox::activated, this, [this](int i) { SelectAccount(i); });
  auto* keys = new QHBoxLayout;
  keys->addWidget(new QLabel(QStringLiteral("科目"), this));
  keys->addWidget(cboKm_);
  pickers_ = new frmGrYePickers(env_, this, true, false);
  pickers_->AddTo(keys);
  connect(pickers_, &frmGrYePickers::Chosen, this, &frmGrSlYe::SelectKeys);
  keys->addStretch();
  Finish(keys, {"setup", "print", "preview", "dataout", "se1", "search", "se5", "restore", "se8", "drillmxz",
                "se9", "help"});
  lblHead_->setText(QStringLiteral("个人往来余额表"));
  FillStyles(cboKm_->currentText().section(QLatin1Char(' '), 0, 0));
  Relayout(false);
  shownFormat_ = Format();
}

frmGrSlYe::~frmGrSlYe() = default;

QDialog* frmGrSlYe::Conditions() { return Dialog(); }

frmGrYeCond* frmGrSlYe::Dialog() {
  if (!dialog_) {
    dialog_ = new frmGrYeCond(env_, GrYe::YeTable::Sl, this);
    dialog_->setWindowFlags(Qt::Dialog);
  }
  dialog_->MeUsedFlag = true;
  return dialog_;
}

void frmGrSlYe::LoadFromConditions() {
  if (dialog_) Load(dialog_->cond);
}

bool frmGrSlYe::ColumnAllowed(int col) const { return DeptGeneral::SLColumnAllowed(Format(), col); }

QList<int> frmGrSlYe::ExportTypes() const { return DeptGeneral::SLFieldTypes(); }

bool frmGrSlYe::Load(const GrYe::YeCond& c) {
  if (bInthread) return false;
  cond_ = c;
  accountGuard_ = true;
  for (int i = 0; i < cboKm_->count(); ++i)
    if (cboKm_->itemText(i).section(QLatin1Char(' '), 0, 0) == c.account) cboKm_->setCurrentIndex(i);
  cboKm_->setToolTip(cboKm_->currentText());
  accountGuard_ = false;
  lblMonth_->clear();
  if (pickers_) pickers_->Show(c.dept.code, c.person.code);
  lblBm_->setText(GrYe::KeysText(c));
  SaveWidths(shownFormat_);
  FillStyles(c.account);
  shownFormat_ = Format();
  Relayout(false);
  Reload();
  return true;
}

void frmGrSlYe::Reload() {
  if (bInthread) return;
  cboKm_->setEnabled(false);
  if (pickers_) pickers_->SetEnabled(false);
  FillMonths([this](std::vector<books::BookRow>& rows) { return GrYe::LoadSl(env_, cond_, rows); }, rows_);
  cboKm_->setEnabled(true);
  if (pickers_) pickers_->SetEnabled(true);
}

void frmGrSlYe::SelectAccount(int index) {
  if (accountGuard_ || bInthread || index < 0) return;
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

void frmGrSlYe::rDrillMXZ() {
  if (drilling_ || bInthread) return;
  const int row = grid_->Row();
  if (row < grid_->FixedRows()) return;
  // A row of no month opens the ledger of month 0 (the opening lines).
  const int month =
      mdlDrillDownZzMxz::MonthOfRow(row, grid_->FixedRows(), grid_->TextMatrix(row, grid_->Cols() - 1));
  drilling_ = true;
  setEnabled(false);
  const QVariantMap args{{QStringLiteral("SelKmCode"), cond_.account},
                         {QStringLiteral("SelBmCode"), cond_.dept.code},
                         {QStringLiteral("SelGrCode"), cond_.person.code},
                         {QStringLiteral("m1"), month},
                         {QStringLiteral("m2"), month},
                         {QStringLiteral("Include"), cond_.include},
                         {QStringLiteral("bookFormat"), Format()}};
  mdlDrillDownZzMxz::Drill({Book().detail, Book().detailWindow, Book().detailFunc},
                           QStringLiteral("rDrillMXZ"), args, Services(), Reporter(), this);
  setEnabled(true);
  drilling_ = false;
}

void frmGrSlYe::SelectKeys(const QString& dept, const QString& deptName, const QString& person,
                           const QString& personName) {
  if (bInthread || !GrYe::TakeChoice(cond_, {dept, deptName}, {person, personName}, pickers_->PersonBox()))
    return;
  // 查询 starts from what the window shows.
  if (dialog_) dialog_->Show(cond_);
  lblBm_->setText(GrYe::KeysText(cond_));
  Reload();
}
