// 个人往来__三栏式余额表; see frmGrSlYe.h.
#include "individual/ui/frmGrSlYe.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>

#include "bookframe/mdlDrillDownZzMxz.h"
#include "dept/DeptGeneral.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/ReVivo.h"
#include "outside/ui/WindowBusy.h"

namespace {
const GrYe::YeBook& Book() { return GrYe::BookOf(GrYe::YeTable::Sl); }

// The month label of the ledger a row drills to: the row's month twice, or
// blanks for a row of no month (month 0: the ledger's dialog would word it
// 期初, which names no month of the book the row belongs to).
QString MonthCaption(LedgerEnv& env, int month) {
  const QString text = month > 0 ? env.Periods().MonthText(month - 1) : QString(7, QLatin1Char(' '));
  return QStringLiteral("月份：") + text + QLatin1Char('-') + text;
}
}  // namespace

frmGrSlYe::frmGrSlYe(LedgerEnv& env, frmGrYeCond* dialog, QWidget* parent)
    : GrYeWindow(GrYe::YeTable::Sl, dialog, env, Book().caption, Book().funcId, Book().printKey, parent) {
  AddTools(MonthLedgerTools());
  auto* keys = new QHBoxLayout;
  addAccountBox(keys);
  addPickers(keys, true, false);
  keys->addStretch();
  Finish(keys, MonthLedgerMenu());
  lblHead_->setText(QStringLiteral("个人往来余额表"));
  FillStyles(AccountCombo()->currentText().section(QLatin1Char(' '), 0, 0));
  Relayout(false);
  shownFormat_ = Format();
}

frmGrSlYe::~frmGrSlYe() = default;

bool frmGrSlYe::ColumnAllowed(int col) const { return DeptGeneral::SLColumnAllowed(Format(), col); }

QList<int> frmGrSlYe::ExportTypes() const { return DeptGeneral::SLFieldTypes(); }

bool frmGrSlYe::Load(const GrYe::YeCond& c) {
  if (bInthread) return false;
  showKeys(c);
  lblMonth_->clear();
  showPickedKeys();
  reformat(c.account);
  Relayout(false);
  Reload();
  return true;
}

void frmGrSlYe::Reload() {
  if (bInthread) return;
  fillWithKeysOff([this] {
    FillMonths([this](std::vector<books::BookRow>& rows) { return GrYe::LoadSl(env_, cond_, rows); }, rows_);
  });
}

void frmGrSlYe::rDrillMXZ() {
  if (drilling_ || bInthread) return;
  const int row = grid_->Row();
  if (row < grid_->FixedRows()) return;
  // A row of no month opens the ledger of month 0 (the opening lines).
  const int month =
      mdlDrillDownZzMxz::MonthOfRow(row, grid_->FixedRows(), grid_->TextMatrix(row, grid_->Cols() - 1));
  drilling_ = true;
  WindowBusy busy(this);
  const QVariantMap args{{QStringLiteral("SelKmCode"), cond_.account},
                         {QStringLiteral("SelBmCode"), cond_.dept.code},
                         {QStringLiteral("SelGrCode"), cond_.person.code},
                         {QStringLiteral("m1"), month},
                         {QStringLiteral("m2"), month},
                         {QStringLiteral("Include"), cond_.include},
                         {QStringLiteral("bookFormat"), Format()},
                         {QStringLiteral("monthCaption"), MonthCaption(env_, month)}};
  mdlDrillDownZzMxz::Drill({Book().detail, Book().detailWindow, Book().detailFunc},
                           QStringLiteral("rDrillMXZ"), args, Services(), Reporter(), this);
  busy.End();
  drilling_ = false;
}
