// The department income and expense analysis window; see frmBmSzFx.h.
#include "dept/ui/frmBmSzFx.h"

#include <QFrame>
#include <QLabel>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include "books/ui/FrozenColumns.h"
#include "dept/ui/frmBmSzCon.h"
#include "outside/DbConnection.h"
#include "outside/EngineReporter.h"
#include "outside/LedgerEnv.h"

namespace {

const QStringList kTabs{QStringLiteral("全部"), QStringLiteral("收入科目"), QStringLiteral("费用科目")};

// 3m + 7 columns: the four text columns, then 数量, 外币 and 金额 under 合计
// and under each chosen department ("code name").
bmszfx::Layout MakeLayout(const QStringList& deptTexts) {
  bmszfx::Layout l;
  const auto text = [&l](const char* caption, int twips, Qt::Alignment a) {
    bmszfx::AddTextColumn(l, {QString::fromUtf8(caption), twips, a, bmszfx::ColKind::Text});
  };
  text("科目编码", 1500, Qt::AlignLeft);
  text("科目名称", 2000, Qt::AlignLeft);
  // Wide enough for the two characters of the kinds and the side.
  text("统计方式", 900, Qt::AlignHCenter);
  text("方向", 500, Qt::AlignHCenter);
  bmszfx::AddFigureGroup(l, QStringLiteral("合计"));
  for (const QString& d : deptTexts) bmszfx::AddFigureGroup(l, d);
  return l;
}

}  // namespace

frmBmSzFx::frmBmSzFx(LedgerEnv& env, QWidget* parent)
    : books::KeyedStatsWindow(env,
                              {.name = QStringLiteral("frmBmSzFx"),
                               .title = QStringLiteral("部门收支分析"),
                               .head = QStringLiteral("部门收支分析表"),
                               .printKey = QStringLiteral("BmSZ"),
                               .help = QStringLiteral("F1：部门收支分析的帮助"),
                               .resizeForm = QStringLiteral("BMSZ")},
                              parent) {
  filtMode_ = dept::kFilterNone;
  // The body carries the placements of the report windows' resize plan.
  auto* body = new QWidget(this);
  body->setObjectName(QStringLiteral("Body"));
  auto* picture3 = new QFrame(body);
  picture3->setObjectName(QStringLiteral("Picture3"));
  MakeHeadLabels(picture3);

  tabs_ = new QTabWidget(body);
  tabs_->setObjectName(QStringLiteral("SSTab1"));
  for (int t = 0; t < 3; ++t) {
    auto* page = new QWidget;
    Grid& g = AddGrid(page, QStringLiteral("MsGrid1(%1)").arg(t), QStringLiteral("Header(%1)").arg(t));
    auto* stack = new QVBoxLayout(page);
    stack->setContentsMargins(2, 2, 2, 2);
    stack->setSpacing(0);
    stack->addWidget(g.header);
    stack->addWidget(g.view, 1);
    // 科目编码 and 科目名称 stay in place while the figures scroll.
    g.frozen->SetCount(2);
    g.header->SetFrozen(2);
    tabs_->addTab(page, kTabs[t]);
  }
  picture3->setMinimumSize(1, 1);
  auto* picture2 = new QFrame(body);
  picture2->setObjectName(QStringLiteral("Picture2"));
  MakeMessageLabel(picture2);
  picture2->installEventFilter(this);
  picture3->installEventFilter(this);

  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(0);
  v->addWidget(Toolbar());
  v->addWidget(body, 1);
  SetBody(body);
}

void frmBmSzFx::SetWizard(frmBmSzCon* wizard) {
  SetWizardDialog(wizard);
  if (wizard) wizard->MeUsedFlag = -1;
}

frmBmSzCon* frmBmSzFx::Wizard() const { return static_cast<frmBmSzCon*>(WizardDialog()); }

void frmBmSzFx::LoadBmSzFxTable() {
  if (frmBmSzCon* wizard = Wizard()) Load(wizard->Condition(), wizard->DeptTexts(), wizard->DateText());
}

bool frmBmSzFx::Load(const dept::IncomeCondition& cond, const QStringList& deptTexts,
                     const QString& dateText) {
  lblDate_->setText(dateText);
  bmNum_ = static_cast<int>(cond.depts.size());
  SetGridLayout(MakeLayout(deptTexts));
  // The style applied last is laid out again (金额式 after a fill).
  for (int t = 0; t < 3; ++t) ShowStyleCols(nowState_, t);
  incomplete_ = false;
  noData_ = false;
  try {
    analysis_ = dept::LoadBmSzFx(env_.Conn(), cond, Sayer());
  } catch (const std::exception& e) {
    // Nothing of a failed analysis is shown: the window says so and offers
    // nothing to print.
    analysis_ = {};
    ShowFailure(QStringLiteral("分析未完成，表中数据不完整"),
                QStringLiteral("部门收支分析失败：") + QString::fromUtf8(e.what()));
    return false;
  }
  if (analysis_.noDepartment) {
    noData_ = true;
    SetCommandsEnabled(false);
    lblMsg_->clear();
    Reporter().Info(QStringLiteral("提示信息"), QStringLiteral("没有发生!"));
    return false;
  }
  FillGrids();
  SetCommandsEnabled(true);
  lblMsg_->clear();
  return true;
}

void frmBmSzFx::FillGrids() {
  const bool filtered = filtMode_ != dept::kFilterNone;
  const int decimals = env_.Options().QuanDecDgt();
  for (int t = 0; t < 3; ++t) {
    lblMsg_->setText(QStringLiteral("正在格式化数据行(%1)").arg(kTabs[t]));
    std::vector<QStringList> rows;
    for (const dept::IncomeRow* r : dept::SelectRows(analysis_, static_cast<dept::IncomeTab>(t), filtMode_))
      rows.push_back(dept::RowTexts(*r, filtered, decimals));
    grids_[static_cast<size_t>(t)].model->SetRows(std::move(rows), filtered);
    grids_[static_cast<size_t>(t)].header->update();
  }
  // The formatting is done: a filter leaves nothing to say.
  lblMsg_->clear();
}

int frmBmSzFx::CurrentGrid() const { return tabs_->currentIndex(); }
