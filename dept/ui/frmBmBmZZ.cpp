// 部门总账; see frmBmBmZZ.h.
#include "dept/ui/frmBmBmZZ.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "dept/ui/frmBmZZCon.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/ReVivo.h"

// Shows the general ledger of one department over a month range and lets the user change the
// department in place. Load takes a full set of conditions, while SelectDept replaces just the
// department; both store it in cond_ and end in Reload, which fills the grid through
// DeptGeneral::LoadBmZZ. RefGridBmFlag and bInthread keep the reference box from starting a fill
// while the window is being set up or another fill is running.
frmBmBmZZ::frmBmBmZZ(LedgerEnv& env, frmBmBmZZCon* dialog, QWidget* parent)
    : OwnConditions(dialog, env, basGrwl::YebKind::AccountsOfDept, QStringLiteral("部门总账"), DeptGeneral::kFuncBmZZ,
                QStringLiteral("BmBmZZ"), parent) {
  setObjectName(QStringLiteral("frmBmBmZZ"));
  refGridBm_ = MakeDeptBox(false, [this](const QString& code) { SelectDept(code); });
  Build({"设置", "打印", "预览", "输出", "|", "查询", "定位", "|", "转换", "还原", "|", "明细", "|", "累计",
         "|", "帮助", "退出"},
        KeyRow({{QStringLiteral("部门"), refGridBm_}}),
        {"setup", "print", "preview", "dataout", "se1", "search", "find", "se5", "code", "restore", "se8",
         "drillmxz", "view2", "se9", "help"});
  FillStyles({});
  CumulativeFromOutput();
  englishNames_ = env_.Language() != 1;
  Relayout(false);
  shownFormat_ = Format();
  // Until this point the flag is false, so SelectDept ignores whatever the box reports during
  // construction.
  RefGridBmFlag = true;
}

frmBmBmZZ::~frmBmBmZZ() = default;

bool frmBmBmZZ::Load(const DeptGeneral::BmZZCond& c) {
  if (bInthread) return false;
  cond_ = c;
  SelBmCode = c.dept.code;
  Include = c.include;
  m1 = c.m1;
  m2 = c.m2;
  // With the flag down SelectDept returns at once, so moving the box cannot start a fill before
  // the captions and layout are set.
  RefGridBmFlag = false;
  const int i = refGridBm_->findData(SelBmCode);
  if (i >= 0) refGridBm_->setCurrentIndex(i);
  RefGridBmFlag = true;
  lblHead_->setText(QStringLiteral("部门总账"));
  lblMonth_->setText(QStringLiteral("月份:") + MonthText(m1) + QLatin1Char('-') + MonthText(m2));
  CumulativeFromOutput();
  Relayout(false);
  Reload();
  return true;
}

void frmBmBmZZ::Reload() {
  WithKeysLocked({refGridBm_}, [this] { Fill([this] { return DeptGeneral::LoadBmZZ(env_, cond_); }); });
}

void frmBmBmZZ::SelectDept(const QString& code) {
  if (!RefGridBmFlag || bInthread || code.isEmpty() || code == SelBmCode) return;
  SelBmCode = code;
  // The months and the include choice stay in cond_ as Load left them, so the refill differs in
  // the department alone.
  cond_.dept = {code, env_.FindBm(code, 1)};
  if (dialog_) dialog_->txtBm->setText(cond_.dept.name);
  Reload();
}

void frmBmBmZZ::rDrillMXZ() {
  if (!grid_->HasDataRows()) return;
  RunDrill([this] {
    mdlDrillDownZzMxz::BmDrill d;
    // The code of the department shown: two departments may share a name.
    d.dept = SelBmCode;
    d.m1 = m1;
    d.m2 = m2;
    d.include = Include;
    d.format = Format();
    mdlDrillDownZzMxz::DrillBmMxz(env_, d, Services(), Reporter(), this);
  });
}
