// The review commands of the entry window in its audit and cashier modes and
// its 查询: each forwards to the review engine or the conditions window and
// brings the bill up to date with what was stored.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QStatusBar>

#include "outside/DbConnection.h"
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
// window's events let through between rows.
class WindowReporter : public MessagesReporter {
 public:
  WindowReporter(VoucherMessages& msg, QStatusBar* bar) : MessagesReporter(msg), bar_(bar) {}
  void BeginProgress(const QString& label, qint64) override {
    label_ = label;
    bar_->showMessage(label);
    QApplication::setOverrideCursor(Qt::WaitCursor);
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
    QApplication::restoreOverrideCursor();
  }
  void SetBusy(bool busy) override {
    if (busy)
      QApplication::setOverrideCursor(Qt::WaitCursor);
    else
      QApplication::restoreOverrideCursor();
  }

 private:
  QStatusBar* bar_;
  QString label_;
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

void frmPz::showReview(const QVariant& ccheck, const QVariant& ccashier, int iflag) {
  v_.head.ccheck = ccheck.toString();
  v_.head.ccashier = ccashier.toString();
  v_.head.iflag = iflag == 0 ? 255 : iflag;
  const bool filling = bill_->Filling();
  bill_->SetFilling(true);
  bill_->SetHeadText(9, v_.head.ccheck);
  bill_->SetHeadText(10, v_.head.ccashier);
  bill_->SetStamp(iflag == 1 ? 2 : iflag == 2 ? 1 : 0);
  bill_->SetFilling(filling);
}

void frmPz::AuditShown() {
  if (task_.PzState != PzMode::Audit || task_.EditState == EditMode::None) return;
  WindowReporter rep(msg_, statusBar());
  VoucherReview review(env_, rep, task_.CurAuthId);
  const auto valid = [this] {
    Voucher v = v_;
    return VoucherValidator(env_, msg_, task_).PzValid(v);
  };
  const VoucherReview::Outcome o = review.Audit(ReviewTarget::Of(v_.head), valid);
  if (o == VoucherReview::Outcome::Done) showReview(env_.UserName(), v_.head.ccashier, 0);
  if (o == VoucherReview::Outcome::MarkedInError) {
    showReview(QVariant(), v_.head.ccashier, 2);
    return;  // the auditor stays on the voucher marked in error
  }
  if (o != VoucherReview::Outcome::Done && o != VoucherReview::Outcome::Failed) return;
  QAction* next = actions_.value(QStringLiteral("menuNext"));
  if (next && next->isEnabled()) BrowseByMode(Walk::Next);
}

void frmPz::CancelAuditShown() {
  if (task_.PzState != PzMode::Audit || task_.EditState == EditMode::None) return;
  WindowReporter rep(msg_, statusBar());
  VoucherReview review(env_, rep, task_.CurAuthId);
  if (review.CancelAudit(ReviewTarget::Of(v_.head)) == VoucherReview::Outcome::Done)
    showReview(QVariant(), v_.head.ccashier, v_.head.iflag == 255 ? 0 : v_.head.iflag);
}

void frmPz::ErrorMarkShown() {
  if (task_.PzState != PzMode::Audit || task_.EditState == EditMode::None) return;
  WindowReporter rep(msg_, statusBar());
  VoucherReview review(env_, rep, task_.CurAuthId);
  int flag = 0;
  if (review.ToggleErrorMark(ReviewTarget::Of(v_.head), &flag) == VoucherReview::Outcome::Done)
    showReview(QVariant(), v_.head.ccashier, flag);
}

void frmPz::SignShown() {
  if (task_.PzState != PzMode::CashierSign || task_.EditState == EditMode::None) return;
  WindowReporter rep(msg_, statusBar());
  VoucherReview review(env_, rep, task_.CurAuthId);
  if (review.Sign(ReviewTarget::Of(v_.head)) == VoucherReview::Outcome::Done)
    showReview(v_.head.ccheck.isEmpty() ? QVariant() : QVariant(v_.head.ccheck), env_.UserName(), 0);
}

void frmPz::CancelSignShown() {
  if (task_.PzState != PzMode::CashierSign || task_.EditState == EditMode::None) return;
  WindowReporter rep(msg_, statusBar());
  VoucherReview review(env_, rep, task_.CurAuthId);
  if (review.CancelSign(ReviewTarget::Of(v_.head)) == VoucherReview::Outcome::Done)
    showReview(v_.head.ccheck.isEmpty() ? QVariant() : QVariant(v_.head.ccheck), QVariant(),
               v_.head.iflag == 255 ? 0 : v_.head.iflag);
}

void frmPz::BatchReview(BatchKind kind) {
  const bool audit = kind == BatchKind::Audit || kind == BatchKind::CancelAudit;
  if (task_.PzState != (audit ? PzMode::Audit : PzMode::CashierSign) || reviewRows_.isEmpty()) return;
  WindowReporter rep(msg_, statusBar());
  VoucherReview review(env_, rep, task_.CurAuthId);
  setEnabled(false);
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
  setEnabled(true);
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
    if (ReviewTarget::Of(v_.head).SameVoucher(c.target)) showReview(c.ccheck, c.ccashier, c.iflag);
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
