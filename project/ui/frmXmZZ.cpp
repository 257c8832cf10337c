// 项目总账(详细); see frmXmZZ.h.
#include "project/ui/frmXmZZ.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/ui/ReVivo.h"
#include "project/XmDrill.h"
#include "project/ui/frmXmZZCon.h"

// Shows the accounts of a project and reloads when the project or department box changes. Load
// takes over a whole condition with the box handlers switched off, lays out the grid and reads;
// SelectProject and SelectDept change one key and go straight to Reload. Reload builds the query
// from the members, so they have to be set first. The account name has two columns, 2 and 3, one
// of them shown at a time, and englishNames_ has to agree with the one that has a width.
frmXmZZ::frmXmZZ(LedgerEnv& env, frmXmZZCon* dialog, QWidget* parent)
    : frmXmZZCommon(env, XmZz::Layout::AccountsOfProject, XmZz::Kind::AccountsOfProject,
                    QStringLiteral("项目总账(详细)"), QStringLiteral("GL1203021"), QStringLiteral("XmXmZZ"),
                    parent),
      dialog_(dialog) {
  setObjectName(QStringLiteral("frmXmZZ"));
  seekType_ = 1;
  seekColumn_ = 1;
  refGridXm_ = MakeProjectBox([this](const QString& code) { SelectProject(code); });
  refGridBm_ = MakeDeptBox(true, [this](const QString& code) { SelectDept(code); });
  BuildLedger({"设置", "打印", "预览", "输出", "|", "查询", "定位", "|", "转换", "还原", "|", "明细", "|",
               "累计", "|", "帮助", "退出"},
              KeyRow({{QStringLiteral("项目"), refGridXm_}, {QStringLiteral("部门"), refGridBm_}}),
              {"setup", "print", "preview", "dataout", "se1", "search", "find", "se5", "code", "restore",
               "se8", "drillmxz", "view2", "se9", "help"},
              false);
  RefGridXmFlag = RefGridBmFlag = true;
}

frmXmZZ::~frmXmZZ() = default;

// The texts come from the window's boxes, so a project or department changed since the last load
// is taken along. The dialog is held by a QPointer: once it is deleted this returns null.
QDialog* frmXmZZ::Conditions() {
  // 查询 shows what this window shows.
  if (dialog_) {
    dialog_->SelectClass(XmClassCode);
    dialog_->txtXm->setText(refGridXm_->currentText());
    dialog_->txtBm->setText(refGridBm_->currentText());
  }
  return dialog_;
}

void frmXmZZ::LoadFromConditions() {
  if (confirmed) confirmed();
}

// Returns false, with nothing changed, while a fill is still running.
bool frmXmZZ::Load(const XmZz::XmZZCond& c) {
  if (bInthread) return false;
  // Saved first, under the format still on screen, because LayOutForLoad reads stored widths back
  // and would otherwise drop what the user has just dragged.
  SaveWidths(shownFormat_);
  // Compared before XmClassCode is overwritten. The project box is refilled for another class or
  // when it is still empty.
  const bool classChanged = c.itemClass != XmClassCode || refGridXm_->count() == 0;
  cond_ = c;
  XmClassCode = c.itemClass;
  SelXmCode = c.project;
  SelBmCode = c.dept;
  SelKmStr = c.accounts;
  Include = c.include;
  m1 = c.m1;
  m2 = c.m2;
  // With the flags off, setting the boxes below does not run SelectProject or SelectDept, which
  // would each read the ledger again before the final Reload.
  RefGridXmFlag = RefGridBmFlag = false;
  if (classChanged) FillProjects(refGridXm_, XmClassCode);
  // A project that is not in the box leaves it without a choice (index -1), while an unknown
  // department falls back to the first entry.
  refGridXm_->setCurrentIndex(refGridXm_->findData(SelXmCode));
  refGridBm_->setCurrentIndex(std::max(0, refGridBm_->findData(SelBmCode)));
  RefGridXmFlag = RefGridBmFlag = true;
  LayOutForLoad();
  Reload();
  return true;
}

void frmXmZZ::Reload() {
  XmZz::Query q = MemberQuery(XmZz::Kind::AccountsOfProject);
  q.project = SelXmCode;
  q.dept = SelBmCode;
  q.codes = SelKmStr;
  // Each row is an account of its own: its side decides its closing, read
  // for the accounts the rows show once they are read.
  QSet<QString> credit;
  // Both functions share credit by reference: the first fills it while the rows are read, the
  // second looks into it as each row is written. That works because Fill finishes reading before
  // it writes and returns before credit goes out of scope.
  WithKeysLocked({refGridXm_, refGridBm_}, [&] {
    Fill(
        [this, &q, &credit] {
          std::vector<basGrwl::AuxBalanceRow> rows = XmZz::LoadXmZz(env_, q);
          try {
            credit = XmZz::CreditSideAccounts(env_.Conn(), rows);
          } catch (const DbError& e) {
            // The rows are still shown when the sides can't be read; credit is then empty and no
            // line counts as credit side.
            Log::Failure(glBooks, e);
          }
          return rows;
        },
        [&credit](const basGrwl::AuxBalanceRow& r) {
          // Sums don't count as credit side here, whatever their keys hold; value(0) gives an
          // empty text for a row without keys.
          return r.kind == basGrwl::AuxRowKind::Line && credit.contains(r.keys.value(0));
        });
  });
}

// An empty code or the one already shown is ignored, so choosing the same entry twice reads once.
// The condition and the dialog are kept in step with the box.
void frmXmZZ::SelectProject(const QString& code) {
  if (!RefGridXmFlag || bInthread || code.isEmpty() || code == SelXmCode) return;
  SelXmCode = code;
  cond_.project = code;
  cond_.projectName = refGridXm_->currentText();
  if (dialog_) dialog_->txtXm->setText(cond_.projectName);
  Reload();
}

void frmXmZZ::SelectDept(const QString& code) {
  // Unlike for the project, an empty code passes: it lifts the restriction to one department.
  if (!RefGridBmFlag || bInthread || code == SelBmCode) return;
  SelBmCode = code;
  cond_.dept = code;
  if (dialog_) dialog_->txtBm->setText(refGridBm_->currentText());
  Reload();
}

// Lets the name column of the current language be shown and refuses the other, so that both can't
// be switched on together.
bool frmXmZZ::ColumnAllowed(int col) const {
  if (col == 2) return !englishNames_;
  if (col == 3) return englishNames_;
  return frmXmZZCommon::ColumnAllowed(col);
}

void frmXmZZ::Relayout(bool defaults) {
  frmXmZZCommon::Relayout(defaults);
  // The name shown follows 转换, whatever the widths say.
  const int shown = englishNames_ ? 3 : 2, hidden = englishNames_ ? 2 : 3;
  // If the stored widths hide the name to be shown, it takes the other's width, at least 2200:
  // with 3000 for column 2 and 0 for column 3, the English names get 3000 and column 2 goes to 0.
  if (grid_->ColWidth(shown) == 0) grid_->SetColWidth(shown, std::max(grid_->ColWidth(hidden), 2200));
  grid_->SetColWidth(hidden, 0);
}

void frmXmZZ::rCode() {
  // The direction comes from the widths on the grid. With both columns at 0 there is nothing to
  // swap, and the return below leaves englishNames_ alone.
  const int from = grid_->ColWidth(2) > 0 ? 2 : 3, to = from == 2 ? 3 : 2;
  if (grid_->ColWidth(from) == 0) return;
  // The width is copied before the source is set to 0; the other way round both columns would
  // vanish.
  grid_->SetColWidth(to, grid_->ColWidth(from));
  grid_->SetColWidth(from, 0);
  englishNames_ = !englishNames_;
}

void frmXmZZ::rDrillMXZ() {
  if (drilling_ || bInthread) return;
  if (refGridXm_->currentText().isEmpty()) {
    Reporter().Info(XmZz::kCaption, QStringLiteral("请选择一个项目再联查明细!"));
    return;
  }
  // DrillTo fills in class, months and format first; this function then adds the window's keys and
  // may replace months and include box with the dialog's.
  DrillTo(XmDrill::Target::XmMxz, [this](XmDrill::Conds& d) {
    d.project = SelXmCode;
    d.dept = SelBmCode;
    d.accounts = SelKmStr;
    // The months and the include box as the dialog shows them now.
    FromDialog(d, dialog_.data());
  });
}

void frmXmZZ::keyPressEvent(QKeyEvent* event) {
  // F8 is used up here; during a fill it goes on to the base like other keys.
  if (event->key() == Qt::Key_F8 && !bInthread) {
    rCode();
    return;
  }
  frmXmZZCommon::keyPressEvent(event);
}
