// The review commands of the entry window in its audit and cashier modes and
// its 查询: each forwards to the review engine or the conditions window and
// brings the bill up to date with what was stored.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QStatusBar>
#include <optional>

#include "outside/DbConnection.h"
#include "outside/ui/WindowBusy.h"
#include "voucher/MessagesReporter.h"
#include "voucher/VoucherEnv.h"
#include "voucher/VoucherMessages.h"
#include "voucher/VoucherReview.h"
#include "voucher/VoucherValidator.h"
#include "voucher/ui/PZBill.h"
#include "voucher/ui/frmInfor.h"
#include "voucher/ui/frmPz.h"
#include "voucher/ui/frmpzcx.h"

namespace {

// Messages through the window's sink; progress in the status bar, with the
// window's events let through between rows. The hourglass of a progress or
// busy stretch goes with the reporter at the latest, should the work leave
// without ending it.
class WindowReporter : public MessagesReporter {
 public:
  WindowReporter(VoucherMessages& msg, QStatusBar* bar) : MessagesReporter(msg), bar_(bar) {}
  void BeginProgress(const QString& label, qint64) override {
    label_ = label;
    bar_->showMessage(label);
    progressWait_.emplace();
  }
  bool StepProgress(qint64 done) override {
    if (done % 50 == 0) {
      bar_->showMessage(label_ + QStringLiteral(" %1").arg(done));
      QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    return true;
  }
  void EndProgress() override {
    bar_->clearMessage();
    progressWait_.reset();
  }
  void SetBusy(bool busy) override {
    if (busy) {
      if (busyDepth_++ == 0) busyWait_.emplace();
    } else if (busyDepth_ > 0 && --busyDepth_ == 0) {
      busyWait_.reset();
    }
  }

 private:
  QStatusBar* bar_;
  QString label_;
  std::optional<WaitCursor> progressWait_;
  std::optional<WaitCursor> busyWait_;
  int busyDepth_ = 0;
};

}  // namespace

void frmPz::SetReviewList(const QList<VouchListRow>& rows, int index, frmpzcx* conditions) {
  reviewRows_ = rows;
  conditions_ = conditions;
  QList<VouchHead> heads;
  heads.reserve(rows.size());
  for (const VouchListRow& r : rows) {
    VouchHead h;
    h.ibook = r.ibook;
    h.iperiod = r.iperiod;
    h.isignseq = r.isignseq;
    h.ino_id = r.ino_id;
    h.csign = r.csign;
    heads << h;
  }
  SetBrowseList(heads, index);
}

void frmPz::ShowReview() {
  const bool filling = bill_->Filling();
  bill_->SetFilling(true);
  bill_->SetHeadText(9, v_.head.ccheck);
  bill_->SetHeadText(10, v_.head.ccashier);
  bill_->SetStamp(StampOf(v_.head.iflag));
  bill_->SetFilling(filling);
}

void frmPz::AuditShown() { session_.Audit(); }

void frmPz::CancelAuditShown() { session_.CancelAudit(); }

void frmPz::ErrorMarkShown() { session_.ToggleErrorMark(); }

void frmPz::SignShown() { session_.Sign(); }

void frmPz::CancelSignShown() { session_.CancelSign(); }

void frmPz::BatchReview(BatchKind kind) {
  const bool audit = kind == BatchKind::Audit || kind == BatchKind::CancelAudit;
  if (task_.PzState != (audit ? PzMode::Audit : PzMode::CashierSign) || reviewRows_.isEmpty()) return;
  WindowReporter rep(msg_, statusBar());
  VoucherReview review(env_, rep, task_.CurAuthId);
  WindowBusy busy(this);
  VoucherReview::Batch b;
  switch (kind) {
    case BatchKind::Audit:
      b = review.BatchAudit(reviewRows_);
      break;
    case BatchKind::CancelAudit:
      b = review.BatchCancelAudit(reviewRows_);
      break;
    case BatchKind::Sign:
      b = review.BatchSign(reviewRows_);
      break;
    case BatchKind::CancelSign:
      b = review.BatchCancelSign(reviewRows_);
      break;
  }
  busy.End();
  // The list and the voucher on screen follow what the batch stored.
  for (const VoucherReview::Changed& c : b.changed) {
    for (VouchListRow& r : reviewRows_) {
      if (!ReviewTarget::Of(r).SameVoucher(c.target)) continue;
      r.ccheckRaw = c.ccheck;
      r.ccheck = c.ccheck.toString();
      r.ccashierRaw = c.ccashier;
      r.ccashier = c.ccashier.toString();
      r.iflag = c.iflag;
    }
    if (ReviewTarget::Of(v_.head).SameVoucher(c.target)) session_.SetReviewed(c.ccheck, c.ccashier, c.iflag);
  }
  frmInfor infor(this);
  infor.setWindowTitle(b.title);
  infor.SetFormat(QStringLiteral("^制单日期|^凭证编号|^备注"), {1000, 1000, 1500});
  for (const QString& row : std::as_const(b.rows)) infor.AddRow(row);
  infor.SetMessage(b.summary.join(QStringLiteral("\r\n")));
  if (!b.showGrid) infor.HideGrid();
  infor.exec();
}

void frmPz::FindVouchers() {
  if (task_.Editing() && !SaveVoucher()) return;
  if (!conditions_) {
    conditions_ = new frmpzcx(env_, msg_, task_, env_.GetPeriod(loginDate_), v_.head.ibook, this);
  }
  conditions_->Picture3->hide();
  if (conditions_->exec() != QDialog::Accepted || conditions_->Cancelled() != 0) return;
  const QList<VouchListRow> rows = conditions_->Rows();
  if (rows.isEmpty()) {
    msg_.Show(QStringLiteral("没合法凭证"), VoucherMessages::Icon::Information);
    return;
  }
  SetReviewList(rows, 0, conditions_);
  showListRow(0);
}
