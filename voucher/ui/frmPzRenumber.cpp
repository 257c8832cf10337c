// 整理凭证 in the entry window: the month is chosen, voided vouchers after the
// last posted number may be deleted, and the gaps are closed, all under the
// renumbering task instead of the entry task.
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
  // Every way out hands the renumbering task back and takes the entry task
  // again; without the entry task the window cannot go on.
  auto finish = [this](bool reload) {
    taskRequest(kRenumberTask, false);
    if (!taskRequest(task_.CurAuthId, true)) {
      close();
      return;
    }
    if (reload) {
      bill_->Clear();
      LoadFirst();
    }
  };
  if (!taskRequest(kRenumberTask, true)) {
    if (!taskRequest(task_.CurAuthId, true)) close();
    return;
  }
  basOperate::ReleaseSessionLocks(env_);
  if (period == 0) period = AskPeriod(this, env_, env_.GetPeriod(loginDate_));
  if (period < 1 || period > 12) {
    finish(false);
    return;
  }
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
    if (marks.isEmpty()) {
      finish(false);
      return;
    }
    int handled = 0;
    for (int i = 0; i < voided.size() && i < marks.size(); ++i) {
      if (!marks[i] || !voided[i].deletable) continue;
      r.Delete(voided[i]);
      ++handled;
    }
    closeGaps = msg_.Ask(QStringLiteral("是否还需整理凭证断号") + (handled > 0 ? QString() : note));
  }
  if (closeGaps) r.CloseGaps();
  finish(true);
}
