// The entry window's look-ups from the current entry (latest balance,
// auxiliary detail, drill-downs), cheque registration and its window-wide
// keys.
#include <QAction>
#include <QLabel>

#include "outside/DbConnection.h"
#include "outside/Log.h"
#include "outside/ui/WindowBusy.h"
#include "voucher/AuxDetail.h"
#include "voucher/ChequeRegister.h"
#include "voucher/EntryKeys.h"
#include "voucher/PzBalance.h"
#include "voucher/PzDrill.h"
#include "voucher/VoucherEnv.h"
#include "voucher/VoucherMessages.h"
#include "voucher/VoucherNumbers.h"
#include "voucher/basPubV.h"
#include "voucher/ui/PZBill.h"
#include "voucher/ui/PzKeyPreview.h"
#include "voucher/ui/frmDJPH.h"
#include "voucher/ui/frmFZMX.h"
#include "voucher/ui/frmPz.h"
#include "voucher/ui/frmZXYE.h"

// Each command is taken over in full: the earlier handler goes, the new one is connected and the
// action is enabled. Without the disconnect one click would run both handlers. A name that
// actions_ does not hold is passed over.
void frmPz::installLookups() {
  // The menus name these commands before they are wired: take them over.
  const struct {
    const char* name;
    void (frmPz::*command)();
  } commands[] = {{"menuFZMX", &frmPz::AuxDetailView},
                  {"menuCzxye", &frmPz::LatestBalance},
                  {"menuLCmxz", &frmPz::DrillLedger},
                  {"menuLCysdj", &frmPz::DrillSource}};
  for (const auto& c : commands) {
    QAction* a = actions_.value(QLatin1String(c.name));
    if (!a) continue;
    disconnect(a, &QAction::triggered, this, nullptr);
    // command is copied into the lambda, because the commands array is gone once this method
    // returns.
    connect(a, &QAction::triggered, this, [this, command = c.command] { (this->*command)(); });
    a->setEnabled(true);
    a->setToolTip(a->text());
    // relinkToolbar copies a non-empty status tip to the toolbar button, so the tip must be empty
    // once the command works.
    a->setStatusTip(QString());
  }

  PzKeyPreview::Actions keys;
  keys.clearStationLocks = [this] {
    try {
      basOperate::ReleaseSessionLocks(env_);
    } catch (const DbError& e) {
      qCWarning(glVoucher).noquote() << "clearing the voucher locks failed:" << Log::Describe(e);
      msg_.Show(QStringLiteral("断点清除失败：") + e.Text());
      return;
    }
    msg_.Show(QStringLiteral("断点已清除，请继续进行凭证处理"), VoucherMessages::Icon::Information);
  };
  keys.ctrlL = [this] { bill_->CtrlLCommand(); };
  new PzKeyPreview(this, keys);
}

// Brings lines_ up to date with the cells before a look-up reads them. row counts from 1 and is
// set even when the method returns false. With the cursor outside the entries (line below 0) it
// returns true without syncing.
bool frmPz::lookupEntry(int& row) {
  row = bill_->Row();
  const int line = bill_->Line();
  if (line < 0) return true;
  // onCellLeave refuses by setting cancel to 0; left at -1, the look-up goes on.
  int cancel = -1;
  onCellLeave(line, bill_->Col(), cancel);
  if (cancel == 0) return false;
  for (int l = 0; l < PZBill::kVisibleLines; ++l) syncLine(l);
  return true;
}

// Looks up with a copy of the voucher as typed. lookupEntry and syncHead must come before the
// copy, or it would miss the last input.
void frmPz::LatestBalance() {
  if ((task_.PzState != PzMode::Fill && task_.PzState != PzMode::OutsideFill) || task_.EditState == EditMode::None) return;
  int row = 0;
  if (!lookupEntry(row)) return;
  if (task_.Editing()) syncHead();
  Voucher v;
  v.head = v_.head;
  v.entries = QList<VoucherEntry>(lines_.begin(), lines_.end());
  PzBalance::Result r;
  {
    // The window disabled with the hourglass for the look-up.
    WindowBusy wait(this, WindowBusy::Cursor::Wait);
    try {
      // Latest counts the entries from 0, the grid from 1: row 3 goes in as 2.
      r = PzBalance(env_, env_.Conn()).Latest(v, row - 1, task_.EditState);
    } catch (const DbError& e) {
      // The wait ends first, so that the message does not come up over a disabled window.
      wait.End();
      msg_.Show(e.Text());
      return;
    }
  }
  if (!r.refusal.isEmpty()) {
    msg_.Show(r.refusal, VoucherMessages::Icon::Information);
    return;
  }
  frmZXYE table(this);
  table.Fill(r, env_.PeriodDate(r.period - 1, 1).toString(QStringLiteral("yyyy.MM")),
             env_.Options().QuanDecDgt);
  table.exec();
  activateWindow();
}

void frmPz::AuxDetailView() {
  if (task_.EditState == EditMode::None) return;
  int row = 0;
  if (!lookupEntry(row)) return;
  const VoucherEntry e = entryAt(row);
  // Must run before the date is read below: dbill_date gives the view its date and its period.
  if (task_.Editing()) syncHead();
  VoucherAccount km;
  env_.GetKmInfo(e.ccode, km);
  const EntryKeys keys = EntryKeys::ForDetail(env_, km, e);
  if (keys.Refused()) {
    msg_.Show(keys.refusal, VoucherMessages::Icon::Information, keys.refusalTitle);
    return;
  }
  frmFZMX view(env_, this);
  view.Measure = km.Measure;
  view.CurrencyName = km.CurrencyName;
  view.Keys.KmCode = e.ccode;
  view.Keys.BmCode = keys.dept;
  view.Keys.GrCode = keys.person;
  view.Keys.KhCode = keys.cus;
  view.Keys.GysCode = keys.sup;
  view.Keys.XmClassID = keys.itemClass;
  view.Keys.XmCode = keys.item;
  view.lblKm->setText(QStringLiteral("科目：") + km.Name + QStringLiteral("(") + e.ccode +
                      QStringLiteral(")"));
  view.lblFZ->setText(keys.label);
  view.dBillDate = basPubV::StrToDate(v_.head.dbill_date);
  view.iPeriod = env_.GetPeriod(view.dBillDate);
  // A date whose period is outside 1 to 12 opens no detail.
  if (view.iPeriod < 1 || view.iPeriod > 12) return;
  view.dYCDate = env_.PeriodDate(view.iPeriod - 1, 0);
  view.exec();
  activateWindow();
}

// Unlike the look-ups above, it neither leaves the cell nor syncs the lines; the account text is
// read straight from the cell. Without a current line the entry and the account text go in empty.
void frmPz::DrillLedger() {
  const int line = bill_->Line();
  WindowBusy busy(this);
  const VoucherEntry e = line >= 0 ? entryAt(bill_->Row()) : VoucherEntry();
  PzDrill(env_, msg_)
      .DetailLedger(line, bill_->Col(), line >= 0 ? bill_->AccountText(line) : QString(), e, v_.head);
}

void frmPz::DrillSource() {
  const int line = bill_->Line();
  if (line < 0) return;
  PzDrill(env_, msg_).SourceBill(line, entryAt(bill_->Row()), v_.head, task_.PzState);
}

// CommitCurrentEntry calls this after an entry has passed its controls. An accepted row joins
// pendingCheques_; a cancelled dialog adds nothing, and the entry stays accepted either way.
bool frmPz::RegisterCheque(int row) {
  const VoucherEntry e = entryAt(row);
  VoucherAccount km;
  env_.GetKmInfo(e.ccode, km);
  frmDJPH dlg(env_.Conn(), msg_, e, km.Name, v_.head.dbill_date, this);
  const bool accepted = dlg.exec() == QDialog::Accepted;
  activateWindow();
  if (accepted) pendingCheques_ << dlg.Row();
  return accepted;
}
