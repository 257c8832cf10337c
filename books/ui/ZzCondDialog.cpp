// The general ledger's condition window; see ZzCondDialog.h.
#include "books/ui/ZzCondDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "books/ui/ZzCondWidgets.h"
#include "books/ui/ZzSavedConds.h"
#include "books/ui/ZzWindow.h"
#include "outside/DbConnection.h"
#include "outside/EngineReporter.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"

// The window must not be null: its reporter is used here and again in Confirm. The dialog does not
// own it.
ZzCondDialog::ZzCondDialog(LedgerEnv& env, ZzWindow* window, QWidget* parent)
    : QDialog(parent), env_(env), window_(window) {
  setWindowTitle(QStringLiteral("总账查询条件"));
  setObjectName(QStringLiteral("zzCond"));
  auto* grid = new QGridLayout(this);
  int row = 0;
  // The rows advance the counter themselves. The final 1 is the end grade set when 末级科目 is
  // unticked.
  const ZzRangeControls range = AddRangeRows(this, env, grid, row, 1);
  txtKmStart = range.kmStart, txtKmEnd = range.kmEnd;
  gradeStart = range.gradeStart, gradeEnd = range.gradeEnd, chkAllEnd = range.allEnd;
  chkInclude = new QCheckBox(QStringLiteral("包含未记账凭证"), this);
  grid->addWidget(chkInclude, row++, 1, 1, 2);
  saved = new ZzSavedConds(
      env, QStringLiteral("ZZZ"), [this] { return Items(); }, [this](const QList<CondItem>& i) { ApplyItems(i); }, this);
  saved->SetReporter(&window->Reporter());
  // Placed after the condition rows because it spans them: three range rows and the voucher box
  // make row 4.
  grid->addWidget(saved, 0, 3, row, 1);
  AddConfirmButtons(this, grid, row, [this] { return Confirm(); });
}

QList<CondItem> ZzCondDialog::Items() const { return ZzItems(Read()); }

void ZzCondDialog::ApplyItems(const QList<CondItem>& items) {
  // Starts from the form's present values and lets the items overwrite them.
  ZzConditions c = Read();
  ZzFromItems(items, c);
  // The end-accounts box first: its handling rewrites the grades, which the
  // condition then restores.
  chkAllEnd->setChecked(c.allEnd);
  txtKmStart->setText(c.kmStart);
  txtKmEnd->setText(c.kmEnd);
  // Start goes before end, since its handler sets the minimum of the end grade. With the form at 4
  // to 4 and a stored 1 to 2, an end set first would be held at 4.
  if (!c.gradeStart.isEmpty()) gradeStart->setValue(c.gradeStart.toInt());
  if (!c.gradeEnd.isEmpty()) gradeEnd->setValue(c.gradeEnd.toInt());
  chkInclude->setChecked(c.include);
}

ZzConditions ZzCondDialog::Read() const {
  ZzConditions c;
  c.kmStart = txtKmStart->text();
  c.kmEnd = txtKmEnd->text();
  c.allEnd = chkAllEnd->isChecked();
  // End accounts only means no grade range, so both grades are left empty and not read from the
  // disabled boxes.
  c.gradeStart = c.allEnd ? QString() : QString::number(gradeStart->value());
  c.gradeEnd = c.allEnd ? QString() : QString::number(gradeEnd->value());
  c.include = chkInclude->isChecked();
  return c;
}

bool ZzCondDialog::Confirm() {
  ZzConditions c = Read();
  EngineReporter& reporter = window_->Reporter();
  const ZzConditions::Field bad = CheckZzConditions(env_, c, reporter);
  // The codes are written back after the check, so the boxes show what the query uses, also when a
  // field is refused.
  txtKmStart->setText(c.kmStart);
  txtKmEnd->setText(c.kmEnd);
  if (bad == ZzConditions::Field::KmStart) txtKmStart->setFocus();
  if (bad == ZzConditions::Field::KmEnd) txtKmEnd->setFocus();
  if (bad != ZzConditions::Field::None) return false;
  QList<ZzAccount> accounts;
  try {
    accounts = ZzAccounts(env_.Conn(), c);
  } catch (const DbError& e) {
    Log::Failure(glBooks, e);
    reporter.Error(QStringLiteral("提示信息"), e.Text());
    return false;
  }
  if (accounts.isEmpty()) {
    reporter.Info(QStringLiteral("提示信息"), QStringLiteral("没有符合条件的科目！"));
    return false;
  }
  // Hidden only once there are accounts to show; on every earlier failure the dialog stays open
  // for correction.
  hide();
  window_->SetAccounts(accounts, c.include);
  return true;
}
