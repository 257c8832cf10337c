// 整理凭证 in the entry window: the month is chosen, voided vouchers after the
// last posted number may be deleted, and the gaps are closed, all under the
// renumbering task instead of the entry task.
#include <QScopeGuard>

#include "voucher/PickLists.h"
#include "voucher/PzRenumber.h"
#include "voucher/VoucherEnv.h"
#include "voucher/VoucherLogin.h"
#include "voucher/VoucherMessages.h"
#include "voucher/VoucherNumbers.h"
#include "voucher/ui/PZBill.h"
#include "voucher/ui/frmPz.h"
#include "voucher/ui/frmPzzl.h"
#include "voucher/ui/frmQJ.h"

namespace {
const QString kRenumberTask = QStringLiteral("GL0202");
const QString kManualNote = QStringLiteral("(凭证编号为手工编制方式)");

// The month picker: 0 when cancelled.
int AskPeriod(QWidget* parent, const VoucherEnv& env, int loginPeriod) {
  frmQJ dlg(PickLists::Months(env), loginPeriod, parent);
  dlg.exec();
  return dlg.DlgCancel() ? 0 : dlg.PickResult1();
}
}  // namespace

bool frmPz::taskRequest(const QString& funcId, bool take) {
  if (!login_) return true;
  QString refusal;
  const bool ok = login_->TaskRequest(funcId, take, &refusal);
  if (!ok && !refusal.isEmpty()) msg_.Show(refusal);
  return ok;
}

void frmPz::Renumber() {
  if (task_.PzState != PzMode::Fill) return;
  RenumberMonth(0, [this](const QList<PzRenumber::VoidedVoucher>& rows) {
    frmPzzl dlg(rows, this);
    return dlg.exec() == QDialog::Accepted ? dlg.Marks() : QList<bool>();
  });
}

void frmPz::RenumberMonth(int period, const VoidedPicker& pick) {
  if (task_.PzState != PzMode::Fill) return;
  if (task_.Editing()) {
    msg_.Show(QStringLiteral("请先保存当前凭证，再进行凭证整理"), VoucherMessages::Icon::Information);
    return;
  }
  if (task_.EditState != EditMode::Shown && task_.EditState != EditMode::OutsideShown) return;
  if (!taskRequest(task_.CurAuthId, false)) return;
  task_.AuthHeld = false;
  bool reload = false;
  {
    // However the run ends (a failure thrown through it included), the
    // renumbering task goes back first and the entry task is taken again;
    // without the entry task the window cannot go on and closes, and the
    // component is not to give back what the window no longer holds.
    const auto entryBack = qScopeGuard([this] {
      if (taskRequest(task_.CurAuthId, true))
        task_.AuthHeld = true;
      else
        close();
    });
    TaskHold renumbering(login_, kRenumberTask);
    QString refusal;
    if (!renumbering.Take(&refusal)) {
      if (!refusal.isEmpty()) msg_.Show(refusal);
      return;
    }
    reload = renumberMonth(period, pick);
  }
  if (reload && task_.AuthHeld) {
    bill_->Clear();
    LoadFirst();
  }
}

bool frmPz::renumberMonth(int period, const VoidedPicker& pick) {
  basOperate::ReleaseSessionLocks(env_);
  if (period == 0) period = AskPeriod(this, env_, env_.GetPeriod(loginDate_));
  if (period < 1 || period > 12) return false;
  const QString note = env_.Options().ManualProofNo ? kManualNote : QString();
  PzRenumber r(env_, msg_, period);
  const auto voided = r.VoidedVouchers();
  bool closeGaps = false;
  if (voided.isEmpty()) {
    closeGaps = msg_.Ask(QStringLiteral("此月份没作废凭证,是否还需整理凭证断号") + note);
  } else if (std::none_of(voided.begin(), voided.end(), [](const auto& v) { return v.deletable; })) {
    closeGaps =
        msg_.Ask(QStringLiteral("此月份最大记账凭证号之后没作废凭证,\r\n是否还需整理凭证断号") + note);
  } else {
    const QList<bool> marks = pick(voided);
    if (marks.isEmpty()) return false;
    int handled = 0;
    for (int i = 0; i < voided.size() && i < marks.size(); ++i) {
      if (!marks[i] || !voided[i].deletable) continue;
      r.Delete(voided[i]);
      ++handled;
    }
    closeGaps = msg_.Ask(QStringLiteral("是否还需整理凭证断号") + (handled > 0 ? QString() : note));
  }
  if (closeGaps) r.CloseGaps();
  return true;
}
