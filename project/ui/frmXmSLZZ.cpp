// 项目三栏总账; see frmXmSLZZ.h.
#include "project/ui/frmXmSLZZ.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "books/ZzLayout.h"
#include "dept/DeptGeneral.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/ui/LedgerEnvWidgets.h"
#include "outside/ui/ReVivo.h"
#include "project/XmDrill.h"
#include "project/ui/frmXmSLZZCon.h"

// Shows the monthly general ledger of one account and one project, and drills from a month to the
// detail ledger. Load() takes a whole condition and sets the boxes, while a choice in a box
// changes one key; both end in Reload(), which reads the current keys. New keys are also written
// back to the stored condition and the dialog, so the next 查询 starts from what is in view.
frmXmSLZZ::frmXmSLZZ(LedgerEnv& env, frmXmSLZZCon* dialog, QWidget* parent)
    : OwnConditions(dialog, env, QStringLiteral("项目三栏总账"), QStringLiteral("GL120303"), QStringLiteral("XmSLZZ"),
                    parent) {
  setObjectName(QStringLiteral("frmXmSLZZ"));
  MakeAccountBox();
  refGridXm_ = MakeProjectBox([this](const QString& code) { SelectProject(code); });
  Build(MonthLedgerTools(), KeyRow({{QStringLiteral("科目"), cboKm_}, {QStringLiteral("项目"), refGridXm_}}),
        MonthLedgerMenu());
  lblHead_->setText(QStringLiteral("项目总账"));
  lblMonth_->setText(QStringLiteral("月份:"));
  FillStyles({});
  Relayout(false);
  shownFormat_ = Format();
  cboKmFlag = RefGridXmFlag = true;
}

frmXmSLZZ::~frmXmSLZZ() = default;

bool frmXmSLZZ::Load(const XmZz::SLZZCond& c) {
  if (bInthread) return false;
  // An empty account box forces the fill too, as on a first load where the class may not look
  // changed.
  const bool classChanged = c.itemClass != XmClassCode || cboKm_->count() == 0;
  cond_ = c;
  XmClassCode = c.itemClass;
  SelKmCode = c.account;
  SelXmCode = c.project;
  Include = c.include;
  // Lowered while the boxes are filled and set, otherwise SelectProject() would take those changes
  // for the user's choice and load too early.
  cboKmFlag = RefGridXmFlag = false;
  if (classChanged) {
    ListAccounts(18, XmClassCode);
    FillProjects(refGridXm_, XmClassCode);
  }
  ShowAccount(SelKmCode);
  // Entries carry the project code as their data; a code not in the list gives -1, which leaves
  // the box without a selection.
  refGridXm_->setCurrentIndex(refGridXm_->findData(SelXmCode));
  RefGridXmFlag = true;
  FormatsOf(SelKmCode);
  Relayout(false);
  Reload();
  return true;
}

void frmXmSLZZ::Reload() {
  if (bInthread) return;
  // The key boxes are locked during the load, so the keys cannot change under the rows being read.
  WithKeysLocked({cboKm_, refGridXm_}, [this] {
    FillMonths([this](std::vector<books::BookRow>& rows) {
      return XmZz::LoadSLZZ(env_, SelKmCode, XmClassCode, SelXmCode, Include, rows);
    });
  });
}

// Expects SelKmCode to hold the new account already, and only brings the stored condition and the
// dialog into line.
void frmXmSLZZ::AccountChosen(int index) {
  cond_.account = SelKmCode;
  if (dialog_) dialog_->cbokm->setCurrentIndex(dialog_->cbokm->findText(cboKm_->itemText(index)));
}

void frmXmSLZZ::SelectProject(const QString& code) {
  // Ignores changes made by Load(), choices during a running load, and the project already shown,
  // which would only load the same rows again.
  if (!RefGridXmFlag || bInthread || code.isEmpty() || code == SelXmCode) return;
  SelXmCode = code;
  cond_.project = code;
  cond_.projectName = refGridXm_->currentText();
  // 查询 shows the project in view.
  if (dialog_) dialog_->txtXm->setText(cond_.projectName);
  Reload();
}

void frmXmSLZZ::rDrillMXZ() {
  if (drilling_ || bInthread) return;
  const int month = DrillMonth();
  // Zero means there is no month to drill from.
  if (month == 0) return;
  RunDrill([&] {
    XmDrill::Conds d;
    d.itemClass = XmClassCode;
    d.account = cboKm_->currentText();
    d.project = SelXmCode;
    // The drill covers a single month: from the line of March both ends are 3.
    d.m1 = d.m2 = month;
    d.include = dialog_ ? dialog_->chkInclude->isChecked() : Include;
    d.format = Format();
    XmDrill::Drill(env_, XmDrill::Target::XmSLMxz, d, Services(), Reporter(), this);
  });
}
