// 项目总账; see frmXmKmYE.h.
#include "project/ui/frmXmKmYE.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "outside/LedgerEnv.h"
#include "outside/ui/ReVivo.h"
#include "project/ui/frmXmZZCon.h"

// Lists the projects of a class, optionally for one department and a set of accounts. Load copies
// the condition into the window's keys, sets the department box and reloads; SelectDept changes
// only the department and reloads. The dialog is shared with another window, so it is held by a
// guarded pointer and tested before use. What happens on confirmed conditions or on a drill is
// left to the callbacks confirmed and openDetail, which the opener sets.
frmXmKmYE::frmXmKmYE(LedgerEnv& env, frmXmZZCon* dialog, QWidget* parent)
    : frmXmZZCommon(env, XmZz::Layout::ProjectsOfClass, XmZz::Kind::ProjectsOfClass,
                    QStringLiteral("项目总账"), QStringLiteral("GL120302"), QStringLiteral("XmKmYE"), parent),
      dialog_(dialog) {
  setObjectName(QStringLiteral("frmXmKmYE"));
  seekType_ = 3;
  seekColumn_ = 1;
  refGridBm_ = MakeDeptBox(true, [this](const QString& code) { SelectDept(code); });
  BuildLedger({"设置", "打印", "预览", "输出", "|", "查询", "定位", "|", "还原", "|", "列示", "详细", "|",
               "累计", "|", "帮助", "退出"},
              KeyRow({{QStringLiteral("部门"), refGridBm_}}),
              {"setup", "print", "preview", "dataout", "se1", "search", "find", "se5", "restore", "se8",
               "list", "detail1", "view2", "se9", "help"},
              false);
  RefGridBmFlag = true;
}

frmXmKmYE::~frmXmKmYE() = default;

QDialog* frmXmKmYE::Conditions() {
  // 查询 shows what this window shows: its class and department, no project.
  if (dialog_) {
    // The shared dialog may hold the other window's values, so it is put back on this window's
    // class and department each time.
    dialog_->SelectClass(XmClassCode);
    dialog_->txtXm->clear();
    dialog_->txtBm->setText(refGridBm_->currentText());
  }
  // Null once the dialog has been destroyed, as QPointer clears itself.
  return dialog_;
}

void frmXmKmYE::LoadFromConditions() {
  if (confirmed) confirmed();
}

bool frmXmKmYE::Load(const XmZz::XmZZCond& c) {
  if (bInthread) return false;
  // Comes before any key changes: the widths belong to the format still shown.
  SaveWidths(shownFormat_);
  cond_ = c;
  XmClassCode = c.itemClass;
  SelBmCode = c.dept;
  SelKmStr = c.accounts;
  Include = c.include;
  m1 = c.m1;
  m2 = c.m2;
  // With the flag down SelectDept returns at once, so setting the box from code cannot start a
  // reload of its own before the layout is ready.
  RefGridBmFlag = false;
  // A department missing from the box gives -1 from findData, which max turns into the first row.
  refGridBm_->setCurrentIndex(std::max(0, refGridBm_->findData(SelBmCode)));
  RefGridBmFlag = true;
  HideList();
  LoadList();
  LayOutForLoad();
  Reload();
  return true;
}

void frmXmKmYE::Reload() {
  // MemberQuery supplies the query for this kind of ledger; only the department and the accounts
  // are added here.
  XmZz::Query q = MemberQuery(XmZz::Kind::ProjectsOfClass);
  q.dept = SelBmCode;
  q.codes = SelKmStr;
  // Rows of many accounts: no one side to turn a closing of 平 by.
  WithKeysLocked({refGridBm_}, [&] { Fill(q, [](const basGrwl::AuxBalanceRow&) { return false; }); });
}

void frmXmKmYE::SelectDept(const QString& code) {
  // Also ignores the department already shown, which would only repeat the same read.
  if (!RefGridBmFlag || bInthread || code == SelBmCode) return;
  SelBmCode = code;
  cond_.dept = code;
  cond_.deptName = code.isEmpty() ? QString() : env_.FindBm(code, 1);
  if (dialog_) dialog_->txtBm->setText(cond_.deptName);
  Reload();
}

void frmXmKmYE::rDetail1() {
  if (drilling_ || bInthread) return;
  const int row = grid_->Row();
  // The row must lie below the fixed rows, within Rows(), and be an ordinary line. With 2 fixed
  // rows and 10 entries, grid rows 2 to 11 qualify, less those of another kind such as a total.
  const bool line = row >= grid_->FixedRows() && row - grid_->FixedRows() < static_cast<int>(Rows().size()) &&
                    Rows()[static_cast<size_t>(row - grid_->FixedRows())].kind == basGrwl::AuxRowKind::Line;
  if (!line) {
    Reporter().Info(XmZz::kCaption, QStringLiteral("请选择一个项目!"));
    return;
  }
  RunDrill([&] {
    // The first key of the row is the project handed over. Without a callback the drill does
    // nothing.
    if (openDetail) openDetail(Rows()[static_cast<size_t>(row - grid_->FixedRows())].keys.value(0));
  });
}
