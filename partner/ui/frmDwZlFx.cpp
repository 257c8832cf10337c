// The aging result window; see frmDwZlFx.h.
#include "partner/ui/frmDwZlFx.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolBar>

#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/ui/ReVivo.h"
#include "partner/PartnerBooks.h"
#include "partner/ui/frmDwZlCond.h"

namespace partner {
namespace {

// Builds the aging result window and turns a choice of its condition window into a filled table.
// Take copies the choice into query_, refills the lists and calls HeadRedraw, which loads the age
// slots, and then Load, which analyses query_ into rows_ and hands them to the frame cell by cell.
// A later pick of account or object changes query_ and goes straight to Load. The column layout
// depends on slots_, bbFlag_ and the ratio button, and Relayout and ColumnAllowed must agree on
// it. Entry points that change the query do nothing while bInthread is set.
const QString kTitle = QStringLiteral("往来账龄分析");
const QString kAmountStyle = QStringLiteral("金额式");
const QString kForeignStyle = QStringLiteral("外币金额式");

// A width in twips from the account set's print digits, or a fair one
// where the options leave it unset.
int Twips(int digits, int fallback) { return digits > 0 ? digits * 90 : fallback; }

}  // namespace

// cond must not be null: the base class arguments read its caption and kind before the body runs.
// The move into cond_ comes after them because bases are initialised before members.
frmDwZlFx::frmDwZlFx(LedgerEnv& env, std::unique_ptr<frmDwZlCond> cond, QWidget* parent)
    : KeyedClearAge(env, cond->CusStr(),
                    ToolFunctionId(SideTool::Aging,
                                   cond->CusorSup == AgeKind::Customer ? Side::Customer : Side::Supplier,
                                   QStringLiteral("ZW")),
                    QStringLiteral("DwZl"), parent),
      cond_(std::move(cond)) {
  setObjectName(QStringLiteral("FrmYEZLFX2"));
  setProperty("Tag", QStringLiteral("DWWL") + cond_->CusStr());
  // Qt deletes the window when it closes, so it has to be created with new, and no pointer to it
  // may be used after that.
  setAttribute(Qt::WA_DeleteOnClose);
  AddTools({"打印", "预览", "输出", "|", "查询", "|"});
  detail_ = bar_->addAction(QStringLiteral("详细"));
  detail_->setObjectName(QStringLiteral("TB_XX"));
  detail_->setToolTip(QStringLiteral("详细列表"));
  detail_->setCheckable(true);
  ratio_ = bar_->addAction(QStringLiteral("比率"));
  ratio_->setObjectName(QStringLiteral("TB_BL"));
  ratio_->setCheckable(true);
  // Checked before the toggled signal is connected, so this does not run Relayout during
  // construction.
  ratio_->setChecked(true);
  AddTools({"|", "帮助", "退出"});
  connect(detail_, &QAction::toggled, this, [this](bool on) {
    if (bInthread) return;
    query_.perAccount = on;
    Relayout(true);
    Load();
  });
  connect(ratio_, &QAction::toggled, this, [this] { Relayout(true); });
  combItem_ = new QComboBox(this);
  combItem_->setObjectName(QStringLiteral("CombItem"));
  combItem_->setMinimumContentsLength(20);
  lblClass_ = new QLabel(this);
  lblClass_->setObjectName(QStringLiteral("lblClass"));
  cboClass_ = new QComboBox(this);
  cboClass_->setObjectName(QStringLiteral("cboClass"));
  cboClass_->setMinimumContentsLength(20);
  auto* keys = new QHBoxLayout;
  keys->addWidget(new QLabel(QStringLiteral("查询科目"), this));
  keys->addWidget(combItem_);
  keys->addSpacing(20);
  keys->addWidget(lblClass_);
  keys->addWidget(cboClass_);
  keys->addStretch();
  Finish(keys, {"print", "preview", "dataout", "se1", "search", "se9", "help", "exit"});
  cboStyle_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  lblHead_->setText(kTitle);
  // activated fires for the operator's choice only, so Take can refill the list and set its index
  // without starting a load. The account code is the text before the first blank: "1131 ABC" gives
  // "1131".
  connect(combItem_, &QComboBox::activated, this, [this](int index) {
    const QString code = combItem_->itemText(index).section(QLatin1Char(' '), 0, 0);
    if (bInthread || code.isEmpty()) return;
    query_.account = code;
    lblBm_->setText(QStringLiteral("科目：") + combItem_->itemText(index));
    Load();
  });
  connect(cboClass_, &QComboBox::activated, this, [this](int index) { ChooseObject(index); });
}

// Defined here, where frmDwZlCond is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
frmDwZlFx::~frmDwZlFx() = default;

QDialog* frmDwZlFx::Conditions() { return cond_.get(); }

void frmDwZlFx::LoadFromConditions() { Take(cond_->Chosen()); }

QString frmDwZlFx::ObjectHeading() const {
  if (query_.perAccount) return QStringLiteral("科目");
  return query_.kind == AgeKind::Customer ? QStringLiteral("客户") : QStringLiteral("供应商");
}

QString frmDwZlFx::PrintPerson() const {
  return lblClass_->text() + QStringLiteral("：") + cboClass_->currentText();
}

// The steps depend on their order: query_ first, since the lists are matched against it, then
// HeadRedraw for the slots and bounds, and Load last. The 详细 button, not the choice, decides
// perAccount.
void frmDwZlFx::Take(const AgeChoice& c) {
  if (bInthread) return;
  choice_ = c;
  query_ = c.query;
  query_.perAccount = detail_->isChecked();
  bbFlag_ = c.foreign;
  styleGuard_ = true;
  cboStyle_->clear();
  cboStyle_->addItem(kAmountStyle);
  if (c.foreign) cboStyle_->addItem(kForeignStyle);
  cboStyle_->setCurrentIndex(c.foreign ? 1 : 0);
  styleGuard_ = false;
  combItem_->clear();
  combItem_->addItems(cond_->AccountEntries());
  for (int i = 0; i < combItem_->count(); ++i)
    if (combItem_->itemText(i).section(QLatin1Char(' '), 0, 0) == query_.account) {
      combItem_->setCurrentIndex(i);
      lblBm_->setText(QStringLiteral("科目：") + combItem_->itemText(i));
    }
  const AgeObjectEntry& kind = cond_->ObjectKind();
  // The head offices are partners: the list is captioned by the side.
  lblClass_->setText(kind.heading);
  cboClass_->clear();
  cboClass_->addItem(kAgeAllObjects);
  try {
    objects_ = AgeObjectItems(env_, query_.kind, query_.object, c.start, c.end);
  } catch (const DbError& e) {
    Log::Failure(glBooks, e);
    objects_.clear();
    Reporter().Warning(QStringLiteral("提示信息"),
                       QStringLiteral("数据库操作发生异常错误！错误原因为") + e.Text());
  }
  for (const AgeObjectItem& o : objects_) cboClass_->addItem(o.Text());
  // Only a single object is selected in the list; a range leaves 全部 showing while query_ keeps its
  // own limits. Entry 0 is 全部, so objects_[i] sits at entry i + 1.
  if (!c.start.isEmpty() && !query_.range)
    for (int i = 0; i < static_cast<int>(objects_.size()); ++i)
      if (objects_[static_cast<size_t>(i)].code == c.start) cboClass_->setCurrentIndex(i + 1);
  lblMonth_->setText(QStringLiteral("截止日期：") + query_.cutoff.toString(QStringLiteral("yyyy-MM-dd")));
  lblwb_->setText(QStringLiteral("币种：") + c.currencyText);
  HeadRedraw();
  Load();
}

// setCurrentIndex does not emit activated, so a call from code moves the list without coming back
// here. Entry 3, for example, stands for objects_[2].
void frmDwZlFx::ChooseObject(int index) {
  if (bInthread || index < 0 || index >= cboClass_->count()) return;
  cboClass_->setCurrentIndex(index);
  if (index == 0) {
    // 全部: every listed object, from the first entry to the last.
    query_.range = true;
    query_.start = objects_.empty() ? QString() : objects_.front().code;
    query_.end = objects_.empty() ? QString() : objects_.back().code;
  } else {
    query_.range = false;
    query_.start = objects_[static_cast<size_t>(index - 1)].code;
  }
  Load();
}

void frmDwZlFx::HeadRedraw() {
  try {
    slots_ = LoadAgeSlots(env_.Conn(), query_.kind, Reporter());
  } catch (const DbError& e) {
    Log::Failure(glBooks, e);
    // Without slots iCols() is 0, so the layout keeps just its fixed columns and Load returns at
    // once.
    slots_.clear();
    Reporter().Warning(QStringLiteral("提示信息"),
                       QStringLiteral("数据库操作发生异常错误！错误原因为") + e.Text());
  }
  query_.bounds = AgeBounds(slots_);
  grid_->SetCols(0);
  Relayout(true);
}

// Builds 4 fixed columns, 4 for each slot (foreign, its share, amount, its share) and the credit
// line. Slot k starts at column 4 + 4k, so 5 slots make 25 columns with the credit line at index
// 24. Columns not wanted get width 0 instead of being left out, which keeps these positions the
// same in every style.
void frmDwZlFx::Relayout(bool) {
  const int n = iCols();
  const bool ratio = ratio_->isChecked();
  const AccOptions& o = env_.Options();
  const int money = Twips(o.MnyDgt(), 1600), foreign = Twips(o.FgnCurDgt(), 1400),
            share = Twips(o.ExchLength(), 800);
  QStringList top{ObjectHeading(), ObjectHeading(), QStringLiteral("余额"), QStringLiteral("余额")};
  QStringList bottom{QStringLiteral("编号"), QStringLiteral("名称"),
                     bbFlag_ ? QStringLiteral("外币") : QStringLiteral("余额"),
                     bbFlag_ ? QStringLiteral("金额") : QStringLiteral("余额")};
  QList<int> widths{1500, 2500, bbFlag_ ? foreign : 0, money};
  QList<int> align{0, 0, 1, 1};
  for (int k = 0; k < n; ++k) {
    const QString label = slots_[static_cast<size_t>(k)].label;
    top << label << label << label << label;
    bottom << QStringLiteral("外币") << QStringLiteral("％") << QStringLiteral("金额")
           << QStringLiteral("％");
    // The slot after the cut-off (账期内) is never shown.
    if (k == 0)
      widths << 0 << 0 << 0 << 0;
    else
      widths << (bbFlag_ ? foreign : 0) << (ratio && bbFlag_ ? share : 0) << money << (ratio ? share : 0);
    align << 1 << 1 << 1 << 1;
  }
  top << QStringLiteral("信用额度");
  bottom << QStringLiteral("信用额度");
  widths << 1500;
  align << 1;
  ApplyLayout(top, bottom, widths, align, 2);
}

// Applies the rules by which Relayout gives width 0, so both must change together. Column 13 gives
// k = 2 and part 1, the foreign share of the third slot, which needs both the foreign style and
// 比率.
bool frmDwZlFx::ColumnAllowed(int col) const {
  const int last = 4 * iCols() + 4;
  if (col >= 4 && col < last) {
    const int k = (col - 4) / 4, part = (col - 4) % 4;
    if (k == 0) return false;
    if (!bbFlag_ && part < 2) return false;
    if (!ratio_->isChecked() && (part == 1 || part == 3)) return false;
  }
  return !(col == 2 && !bbFlag_);
}

// Only the layout is redone; rows_ and the query stay as they are.
void frmDwZlFx::FormatChanged() {
  bbFlag_ = Format() != kAmountStyle;
  Relayout(true);
}

void frmDwZlFx::Load() {
  if (slots_.empty() || query_.account.isEmpty()) return;
  FillAnalysis(
      [this] {
        // Cleared before the analysis, so that rows of the previous query do not remain in rows_
        // if Analyse throws.
        rows_.clear();
        rows_ = Analyse(env_.Conn(), query_);
        return rows_.size();
      },
      [this](size_t i) { return Cells(rows_[i]); },
      [this](const DbError& e) {
        Reporter().Warning(QStringLiteral("提示信息"),
                           QStringLiteral("数据库操作发生异常错误！错误原因为") + e.Text());
      },
      [this](bool busy) {
        combItem_->setEnabled(!busy);
        detail_->setEnabled(!busy);
      });
}

}  // namespace partner
