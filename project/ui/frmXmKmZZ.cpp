// 项目科目总账; see frmXmKmZZ.h.
#include "project/ui/frmXmKmZZ.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

#include "outside/LedgerEnv.h"
#include "outside/ui/LedgerEnvWidgets.h"
#include "outside/ui/ReVivo.h"
#include "project/XmDrill.h"
#include "project/ui/frmXmKmZZCon.h"

// Lists the projects of one account. Load takes a condition, refills the account box when the
// class changes, lays the grid out for the account's format and reloads. Another account picked in
// the window is written to cond_ and to the dialog, so that the next query and the drill start
// from it. The project filter stays in cond_.projects and is used by both Reload and rDrillMXZ.
frmXmKmZZ::frmXmKmZZ(LedgerEnv& env, frmXmKmZZCon* dialog, QWidget* parent)
    : OwnConditions(dialog, env, XmZz::Layout::ProjectsOfAccount, XmZz::Kind::ProjectsOfAccount,
                    QStringLiteral("项目科目总账"), QStringLiteral("GL120301"), QStringLiteral("XmKmZZ"),
                    parent) {
  setObjectName(QStringLiteral("frmXmKmZZ"));
  seekType_ = 3;
  seekColumn_ = 3;
  MakeAccountBox();
  BuildLedger({"设置", "打印", "预览", "输出", "|", "查询", "定位", "|", "还原", "|", "列示", "明细", "|",
               "累计", "|", "帮助", "退出"},
              KeyRow({{QStringLiteral("科目"), cboKm_}}),
              {"setup", "print", "preview", "dataout", "se1", "search", "find", "se5", "restore", "se8",
               "list", "drillmxz", "view2", "se9", "help"},
              false);
}

frmXmKmZZ::~frmXmKmZZ() = default;

bool frmXmKmZZ::Load(const XmZz::KmZZCond& c) {
  if (bInthread) return false;
  // Must run before shownFormat_ is set anew below, or the widths on screen would be stored under
  // the new account's format.
  SaveWidths(shownFormat_);
  // The count test makes sure the box is filled the first time, whatever the class.
  const bool classChanged = c.itemClass != XmClassCode || cboKm_->count() == 0;
  cond_ = c;
  XmClassCode = c.itemClass;
  SelKmCode = c.account;
  Include = c.include;
  m1 = c.m1;
  m2 = c.m2;
  if (classChanged) ListAccounts(18, XmClassCode);
  ShowAccount(SelKmCode);
  FillStyles(SelKmCode);
  // Read after FillStyles, which works from the new account; the next Load saves its widths under
  // this format.
  shownFormat_ = Format();
  HideList();
  LoadList();
  LayOutForLoad();
  Reload();
  return true;
}

void frmXmKmZZ::Reload() {
  XmZz::Query q = MemberQuery(XmZz::Kind::ProjectsOfAccount);
  q.account = SelKmCode;
  q.codes = cond_.projects;
  // One account: its side decides the closing rule of every row.
  const bool credit = !env_.GetKmAttr(SelKmCode, 7).toBool();
  WithKeysLocked({cboKm_}, [&] { Fill(q, [credit](const basGrwl::AuxBalanceRow&) { return credit; }); });
}

void frmXmKmZZ::AccountChosen(int index) {
  // The index is passed on as it is, so both account boxes must list the same accounts in the same
  // order.
  if (dialog_) dialog_->cbokm->setCurrentIndex(index);
  cond_.account = SelKmCode;
}

void frmXmKmZZ::rDrillMXZ() {
  // Without data rows there is no project to drill into.
  if (!grid_->HasDataRows()) return;
  DrillTo(XmDrill::Target::XmKmMxz, [this](XmDrill::Conds& d) {
    // The months and the include box as the dialog shows them now.
    FromDialog(d, dialog_.data());
    // The projects come from cond_, not from the dialog, so the detail ledger covers the same
    // projects as this list.
    d.projects = cond_.projects;
  });
}
