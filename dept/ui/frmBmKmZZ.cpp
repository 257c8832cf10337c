// 部门科目总账; see frmBmKmZZ.h.
#include "dept/ui/frmBmKmZZ.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

#include "bookframe/ui/mdlDrillDownZzMxzUi.h"
#include "dept/ui/frmBmZZCon.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/LedgerEnvWidgets.h"
#include "outside/ui/ReVivo.h"

// Shows the general ledger of one account by department and keeps its condition in two places. The
// fill reads cond_, while the drill reads SelKmCode, Include, m1, m2, sBm1 and sBm2. Load sets
// both from one condition, and AccountChosen carries a newly picked account into cond_, so a
// change to either side must reach the other.
frmBmKmZZ::frmBmKmZZ(LedgerEnv& env, frmBmKmZZCon* dialog, QWidget* parent)
    : OwnConditions(dialog, env, basGrwl::YebKind::DeptsOfAccount, QStringLiteral("部门科目总账"), DeptGeneral::kFuncKmZZ,
                QStringLiteral("BmKmZZ"), parent) {
  setObjectName(QStringLiteral("frmBmKmZZ"));
  MakeAccountBox();
  ListAccounts(17);
  Build({"设置", "打印", "预览", "输出", "|", "查询", "定位", "|", "还原", "|", "明细", "|", "累计", "|",
         "帮助", "退出"},
        KeyRow({{QStringLiteral("科目"), cboKm_}}),
        {"setup", "print", "preview", "dataout", "se1", "search", "find", "se5", "restore", "se8", "drillmxz",
         "view2", "se9", "help"});
  // The box shows "code name", and the part before the first blank is the code: "1001 Cash" gives
  // "1001", an empty box an empty string.
  FillStyles(cboKm_->currentText().section(QLatin1Char(' '), 0, 0));
  CumulativeFromOutput();
  Relayout(false);
  shownFormat_ = Format();
  cboKmFlag = true;
}

frmBmKmZZ::~frmBmKmZZ() = default;

QString frmBmKmZZ::PrintDept() const { return lblBm_->text(); }

bool frmBmKmZZ::Load(const DeptGeneral::KmZZCond& c) {
  if (bInthread) return false;
  cond_ = c;
  SelKmCode = c.account;
  Include = c.include;
  m1 = c.m1;
  m2 = c.m2;
  sBm1 = c.bm1.code;
  sBm2 = c.bm2.code;
  ShowAccount(SelKmCode);
  lblHead_->setText(QStringLiteral("部门总账"));
  lblMonth_->setText(QStringLiteral("月份：") + MonthText(m1) + QLatin1Char('-') + MonthText(m2));
  lblBm_->setText(QStringLiteral("部门: ") + c.bm1.name + QStringLiteral(" - ") + c.bm2.name);
  FormatsOf(SelKmCode);
  CumulativeFromOutput();
  Relayout(false);
  Reload();
  return true;
}

void frmBmKmZZ::Reload() {
  // The loader reads cond_ when it is called, so the new condition has to be stored before Reload.
  WithKeysLocked({cboKm_}, [this] { Fill([this] { return DeptGeneral::LoadKmZZ(env_, cond_); }); });
}

void frmBmKmZZ::AccountChosen(int index) {
  // The index is used unchanged in the dialog's box, which holds as long as both boxes list the
  // same accounts in the same order.
  if (dialog_) dialog_->CboKm->setCurrentIndex(index);
  cond_.account = SelKmCode;
}

void frmBmKmZZ::rDrillMXZ() {
  // The drill hands over the window's account, months and department range and nothing of the
  // current row, so a grid with data is all it needs.
  if (!grid_->HasDataRows()) return;
  RunDrill([this] {
    mdlDrillDownZzMxz::BmDrill d;
    d.account = cboKm_->currentText();
    d.m1 = m1;
    d.m2 = m2;
    d.include = Include;
    d.format = Format();
    d.bm1 = sBm1;
    d.bm2 = sBm2;
    mdlDrillDownZzMxz::DrillBmKmMxz(env_, d, Services(), Reporter(), this);
  });
}
