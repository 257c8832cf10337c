// The entry window's answers to the bill's line events: an entry the cursor
// leaves is checked by the entry rules and the entry-time controls (with the
// cheque register on the way), the auxiliary items of the current entry on
// request, the whole header when the cursor goes into the entries, the next
// entry line, and the page and source texts of the current entry.
#include <QScopedValueRollback>
#include <algorithm>

#include "voucher/AuxInput.h"
#include "voucher/BillCells.h"
#include "voucher/CashFlowSplit.h"
#include "voucher/EntryControls.h"
#include "voucher/VoucherEnv.h"
#include "voucher/VoucherMessages.h"
#include "voucher/VoucherRules.h"
#include "voucher/VoucherValidator.h"
#include "voucher/basPubV.h"
#include "voucher/ui/FrmPzCells.h"
#include "voucher/ui/PZBill.h"
#include "voucher/ui/frmFZXInfor.h"
#include "voucher/ui/frmPz.h"

namespace {

// The values an entry is stored with: when one of them changed, the entry is
// checked again before the cursor may leave its line.
bool SameStoredValues(const VoucherEntry& a, const VoucherEntry& b) {
  return a.cdigest == b.cdigest && a.ccode == b.ccode && a.md_f == b.md_f && a.mc_f == b.mc_f &&
         a.nfrat == b.nfrat && a.md == b.md && a.mc == b.mc && a.csettle == b.csettle && a.cn_id == b.cn_id &&
         a.dt_date == b.dt_date && a.nd_s == b.nd_s && a.nc_s == b.nc_s && a.citem_id == b.citem_id &&
         a.citem_class == b.citem_class && a.cdept_id == b.cdept_id && a.cperson_id == b.cperson_id &&
         a.ccus_id == b.ccus_id && a.csup_id == b.csup_id && a.cname == b.cname && a.cDefine == b.cDefine;
}

// A line without account and amounts is no entry yet (a new line, perhaps
// with the digest carried down): saving drops it, so there is nothing to check.
bool NoEntryYet(const VoucherEntry& e) { return e.IsEmptyLine(); }

// Entries up to the last one that is an entry.
int StoredCount(const std::vector<VoucherEntry>& lines) {
  int n = static_cast<int>(lines.size());
  while (n > 0 && NoEntryYet(lines[n - 1])) --n;
  return n;
}

// "page/pages" of five entries each, "0002/0003"; empty up to five entries.
// On a row past the entries the last page counts.
QString PageLabel(int row, int stored) {
  if (stored < 6) return {};
  auto pages = [](int n) { return (n + PZBill::kVisibleLines - 1) / PZBill::kVisibleLines; };
  return QStringLiteral("%1/%2")
      .arg(pages(std::min(row, stored)), 4, 10, QLatin1Char('0'))
      .arg(pages(stored), 4, 10, QLatin1Char('0'));
}

}  // namespace

void frmPz::onEntryEnter(int line, int col) {
  Q_UNUSED(col);
  if (line < 0) return;
  const int row = bill_->TopRow() + line;
  // Connected ahead of the currency handler, which marks the row entered: a
  // row entered anew (also after the header or a reload) is taken as it
  // stands, to tell later whether it changed.
  if (row == enteredRow_ && row == baseRow_) return;
  baseRow_ = row;
  baseEntry_ = row <= static_cast<int>(lines_.size()) ? lines_[row - 1] : VoucherEntry();
  onRowChang();
}

void frmPz::onRowChang() {
  const int row = bill_->Row();
  const VoucherEntry e = row <= static_cast<int>(lines_.size()) ? lines_[row - 1] : VoucherEntry();
  FrmPzCells::Filling hold(*bill_);
  bill_->SetHeadText(3, PageLabel(row, StoredCount(lines_)));
  bill_->SetInfoText(4, basPubV::DateToStr(e.doutdate));
  bill_->SetInfoText(5, e.coutbillsign);
  bill_->SetInfoText(6, e.coutid);
}

void frmPz::onRowLeave(int& ok) {
  if (bill_->BodyLocked()) return;
  if (!CommitCurrentEntry()) ok = 0;
}

bool frmPz::CommitCurrentEntry() {
  if (inRowLeave_ || !task_.Editing()) return true;
  const int line = bill_->Line();
  const int row = bill_->Row();
  if (line < 0 || row > static_cast<int>(lines_.size())) return true;
  QScopedValueRollback<bool> busy(inRowLeave_, true);
  syncLine(line);
  VoucherEntry entry = lines_[row - 1];
  if (NoEntryYet(entry) ||
      (!uncheckedRows_.contains(row) && SameStoredValues(entry, baseRow_ == row ? baseEntry_ : VoucherEntry())))
    return true;
  normalizeEntry(entry);
  entry.inid = row;

  // A refused entry keeps the cursor; in the account cell the code is shown
  // again for editing.
  auto refuse = [this, line, &entry] {
    if (bill_->Line() == line && bill_->Col() == PZBill::ColAccount) {
      FrmPzCells::Filling hold(*bill_);
      bill_->SetAccountText(line, entry.ccode);
    }
    return false;
  };
  int fault = PZBill::ColAccount;
  if (!VoucherValidator(env_, msg_, task_).FlValid(entry, v_.head, row, true, &fault)) {
    bill_->FocusCell(line, fault);
    return refuse();
  }

  Voucher v;
  v.head = v_.head;
  v.cash = v_.cash;
  for (int r = 1; r <= static_cast<int>(lines_.size()); ++r) {
    VoucherEntry e = r == row ? entry : lines_[r - 1];
    e.inid = r;
    v.entries << e;
  }
  EntryControls controls(env_, msg_, task_);
  if (!controls.CheckFlControl(v, entry, false)) {
    if (controls.CorrectionRequested()) {
      // A cheque already used: its number is corrected in the entry's items.
      editAuxItems(line);
    } else {
      bill_->FocusCell(line, controls.FocusColumn());
    }
    return refuse();
  }
  if (!entry.md.IsZero() && !CashFlowSplit(env_, msg_, task_).CheckCashSum(v, row, entry.md, true))
    return refuse();

  uncheckedRows_.remove(row);
  pendingCheques_ << controls.PendingCheques();
  if (controls.RegistrationRequested()) RegisterCheque(row);
  baseRow_ = row;
  baseEntry_ = lines_[row - 1];
  return true;
}

bool frmPz::editAuxItems(int line) { return editAuxItems(line, true) == AuxEdit::Done; }

frmPz::AuxEdit frmPz::editAuxItems(int line, bool sameAccount) {
  const int row = bill_->TopRow() + line;
  if (row > static_cast<int>(lines_.size())) return AuxEdit::NoItems;
  VoucherEntry& e = lines_[row - 1];
  VoucherAccount km;
  if (e.ccode.isEmpty() || !env_.GetKmInfo(e.ccode, km)) return AuxEdit::NoItems;
  AuxAccount account;
  account.km = km;
  account.Measure = km.Measure;
  account.CurrencyName = km.CurrencyName;
  account.UseDefine = km.UseDefine;
  const AuxFlags shown = AuxInput::ShownBoxes(account);
  if (std::none_of(shown.begin(), shown.end(), [](bool b) { return b; })) return AuxEdit::NoItems;
  const VoucherEntry* above = row > 1 ? &lines_[row - 2] : nullptr;
  frmFZXInfor dlg(env_, msg_, task_, account, FrmPzCells::ExchOf(env_, km.CurrencyName), e, sameAccount,
                  above, basPubV::StrToDate(v_.head.dbill_date), row == newRow_, this);
  AssetDetails assets(env_, msg_, task_);
  offerAssets(dlg, assets, row);
  dlg.exec();
  // The window's keys (F6, Ctrl+I...) work again once the dialog is gone.
  activateWindow();
  if (dlg.DlgCancel()) return AuxEdit::Cancelled;
  const VoucherEntry before = e;
  e = dlg.Entry();
  // Quantity x unit price may have given the amounts.
  FrmPzCells::Filling hold(*bill_);
  if (e.md != before.md || e.mc != before.mc) {
    bill_->SetDebitAmount(line, e.md);
    bill_->SetCreditAmount(line, e.mc);
  }
  if (!km.CurrencyName.isEmpty() && (e.md_f != before.md_f || e.mc_f != before.mc_f))
    bill_->SetForeignAmount(line, e.mc.IsZero() ? e.md_f : e.mc_f);
  showAux(e);
  const QString price =
      BillCells::PriceText(FrmPzCells::CellNumber(dlg.PriceText()), env_.Options().PriceDecDgt).trimmed();
  if (!price.isEmpty()) {
    bill_->SetAuxText(5, price);
    bill_->SetAuxText(6, km.CurrencyName);
  }
  return AuxEdit::Done;
}

void frmPz::onAuxRequest(int x) {
  Q_UNUSED(x);
  const PzMode ps = task_.PzState;
  if (ps != PzMode::Fill && ps != PzMode::Transfer && ps != PzMode::OutsideQuery && ps != PzMode::OutsideFill) return;
  const int line = bill_->Line();
  if (line < 0 || task_.EditState == EditMode::None) return;
  if (!basOperate::CheckPzModify(env_, msg_, task_, v_.head)) return;
  syncLine(line);
  editAuxItems(line);
}

void frmPz::onHeadLeave(int& ok) {
  const PzMode ps = task_.PzState;
  if (ps != PzMode::Fill && ps != PzMode::Transfer && ps != PzMode::OutsideQuery && ps != PzMode::OutsideFill) return;
  if (!task_.Editing()) return;
  // The whole header as the cells hold it; the cells themselves stay as typed.
  VouchHead h = v_.head;
  h.csign = BillCells::NormalizeSign(bill_->HeadText(1));
  h.dbill_date = bill_->HeadText(4).trimmed();
  if (!VoucherValidator(env_, msg_, task_).HeadValid(h)) {
    ok = 0;
    return;
  }
  const int period = env_.GetPeriod(basPubV::StrToDate(h.dbill_date));
  if (outsideMode()) {
    v_.head.ioutperiod = period;
  } else {
    v_.head.iperiod = period;
    newHeadNumber();
  }
  v_.head.idoc = BillCells::AttachmentsValue(bill_->HeadText(5));
  v_.head.ctext1 = bill_->HeadText(6);
  v_.head.ctext2 = bill_->HeadText(7);
}

void frmPz::onNewLine() {
  if (bill_->BodyLocked()) return;
  if (task_.PzState != PzMode::Fill && !v_.head.bvouchaddordele) return;
  // The blank row after the entries; made when the last row holds an entry.
  int blank = bill_->Rows();
  if (blank <= static_cast<int>(lines_.size()) && !NoEntryYet(lines_[blank - 1])) ++blank;
  if (blank > bill_->Rows()) bill_->SetRows(blank);
  bill_->SetRow(blank);
  bill_->FocusCell(blank - bill_->TopRow(), PZBill::ColDigest);
  // An unbalanced voucher goes on with the digest of the entry above.
  if (blank > 1 && !(bill_->DebitTotal() - bill_->CreditTotal()).IsNegligible()) {
    const QString above =
        blank - 1 <= static_cast<int>(lines_.size()) ? lines_[blank - 2].cdigest : QString();
    FrmPzCells::Filling hold(*bill_);
    bill_->SetDigestText(blank - bill_->TopRow(), above);
  }
}
