// The entry window's answers to the bill: header and cell leave, the start of
// an edit, and the voucher gathered from the bill for the engines.
#include <QApplication>
#include <QMetaObject>

#include "outside/LedgerRecords.h"
#include "outside/RefLists.h"
#include "outside/ui/CalendarPad.h"
#include "outside/ui/CyPzZyDlg.h"
#include "outside/ui/RefListDialog.h"
#include "voucher/AssetDetails.h"
#include "voucher/AuxInput.h"
#include "voucher/BillCells.h"
#include "voucher/PickLists.h"
#include "voucher/VoucherEnv.h"
#include "voucher/VoucherMessages.h"
#include "voucher/VoucherRules.h"
#include "voucher/VoucherValidator.h"
#include "voucher/basPubV.h"
#include "voucher/ui/FrmPzCells.h"
#include "voucher/ui/PZBill.h"
#include "voucher/ui/frmFZXInfor.h"
#include "voucher/ui/frmPz.h"
#include "voucher/ui/frmSign.h"

// Links the bill's signals to the window's handlers, which is how typed data gets out of the
// cells. Head cells are written to v_.head when they are left, entry cells to lines_ through
// onCellLeave, and collect later joins both into one voucher for the engines. Each answer goes
// back through the signal's own arguments: a handler refuses by setting cancel or ok to 0, drops a
// key by setting key to 0, and returns a picked value in value.
void frmPz::connectBill() {
  // Direct connections: the signals carry the handler's answer by reference.
  connect(bill_, &PZBill::HeadCellLeave, this, &frmPz::onHeadCellLeave, Qt::DirectConnection);
  connect(bill_, &PZBill::CellLeave, this, &frmPz::onCellLeave, Qt::DirectConnection);
  connect(bill_, &PZBill::BeforeEdit, this, &frmPz::onBeforeEdit, Qt::DirectConnection);
  connect(bill_, &PZBill::RefRequest, this, &frmPz::onRefRequest, Qt::DirectConnection);
  // Ahead of onCellEnter: it needs the row entered before that one marks it.
  connect(bill_, &PZBill::CellEnter, this, &frmPz::onEntryEnter, Qt::DirectConnection);
  connect(bill_, &PZBill::CellEnter, this, &frmPz::onCellEnter, Qt::DirectConnection);
  connect(bill_, &PZBill::CellKeyPress, this, &frmPz::onCellKeyPress, Qt::DirectConnection);
  connect(bill_, &PZBill::RecalcKey, this, &frmPz::onRecalcKey, Qt::DirectConnection);
  connect(bill_, &PZBill::RowLeave, this, &frmPz::onRowLeave, Qt::DirectConnection);
  connect(bill_, &PZBill::RowChang, this, &frmPz::onRowChang, Qt::DirectConnection);
  connect(bill_, &PZBill::AuxRequest, this, &frmPz::onAuxRequest, Qt::DirectConnection);
  connect(bill_, &PZBill::HeadLeave, this, &frmPz::onHeadLeave, Qt::DirectConnection);
  connect(bill_, &PZBill::NewLine, this, &frmPz::onNewLine, Qt::DirectConnection);
}

// Rows count from 1, so row must be at least 1. A row past the end grows lines_ with empty entries
// up to it. Growth can move the entries, so do not hold the reference across a call that may ask
// for a later row.
VoucherEntry& frmPz::entryAt(int row) {
  if (row > static_cast<int>(lines_.size())) lines_.resize(row);
  return lines_[row - 1];
}

// Only a refusal is written to ok; otherwise it keeps the caller's value, which is why callers
// here start it at -1. They also test task_.Editing() again afterwards, because an unrefused
// answer alone does not prove that the voucher is now being edited.
void frmPz::onBeforeEdit(int& ok) {
  switch (task_.EditState) {
    case EditMode::None:
      // An empty window has no voucher to change: a new one is started
      // deliberately, through 增加.
      msg_.Show(QStringLiteral("请点击增加菜单进行增加凭证"), VoucherMessages::Icon::Information);
      ok = 0;
      return;
    case EditMode::Shown:
    case EditMode::OutsideShown:
      if (!basOperate::CheckPzModify(env_, msg_, task_, v_.head,
                                     bill_->Line() < 0 && bill_->Col() == PZBill::HeadNumber))
        ok = 0;
      return;
    case EditMode::New:
    case EditMode::Changed:
      return;
    default:
      ok = 0;
  }
}

// Does nothing for a stored voucher or under manual numbering, so an existing number is not
// replaced. The new number depends on v_.head.iperiod and v_.head.csign, so callers must set both
// first.
void frmPz::newHeadNumber() {
  if (task_.EditState != EditMode::New || env_.Options().ManualProofNo) return;
  const int no = env_.GetNewVouchNo(v_.head.iperiod, v_.head.csign, false, task_.CurAuthId);
  const auto cell = BillCells::FormatNumberCell(QString::number(no));
  bill_->SetHeadText(2, cell.text);
  v_.head.ino_id = cell.ino_id;
}

// Setting cancel to 0 refuses to leave the cell, and v_.head then keeps its former value for it.
// The cases end with break, not return, so that the bill's earlier filling flag is put back at the
// end.
void frmPz::onHeadCellLeave(int col, int& cancel) {
  // Back in the entries, the row entered is looked at afresh.
  enteredRow_ = 0;
  if (!task_.Editing()) return;
  if (bill_->HeadLocked()) return;
  const bool filling = bill_->Filling();
  bill_->SetFilling(true);
  VouchHead& h = v_.head;
  switch (col) {
    case PZBill::HeadType: {
      const QString sign = BillCells::NormalizeSign(bill_->HeadText(1));
      bill_->SetHeadText(1, sign);
      if (!env_.IsValidPzlb(sign)) {
        msg_.Show(QStringLiteral("凭证类别不合法"));
        cancel = 0;
        break;
      }
      const VoucherType t = env_.GetPzlbInfo(sign);
      bill_->SetHeadText(0, BillCells::SignTitle(t.TypeName));
      h.SignTitle = t.TypeName;
      h.csign = sign;
      h.isignseq = t.SignSeq;
      // When vouchers are being filled in, a new type also brings back the login date. Date and
      // period are stored before newHeadNumber runs, because the number is asked for that period
      // and type.
      if (task_.PzState == PzMode::Fill) {
        bill_->SetHeadText(4, basPubV::DateToStr(loginDate_));
        h.dbill_date = bill_->HeadText(4).trimmed();
        h.iperiod = env_.GetPeriod(basPubV::StrToDate(h.dbill_date));
        newHeadNumber();
      }
      break;
    }
    case PZBill::HeadNumber: {
      // A number the voucher cannot carry is refused where it was typed, not
      // cleared without a word.
      if (BillCells::NumberTooLarge(bill_->HeadText(2))) {
        msg_.Show(QStringLiteral("凭证号超出最大值32767"), VoucherMessages::Icon::Information, QString());
        cancel = 0;
        break;
      }
      const auto cell = BillCells::FormatNumberCell(bill_->HeadText(2));
      bill_->SetHeadText(2, cell.text);
      h.ino_id = cell.ino_id;
      break;
    }
    case PZBill::HeadDate: {
      QString text = bill_->HeadText(4).trimmed();
      BillCells::HeadDateRules rules;
      rules.startDate = env_.StartDate();
      rules.today = QDate::currentDate();
      rules.yearFirst = env_.PeriodDate(0, 0);
      rules.yearLast = env_.PeriodDate(11, 1);
      rules.periodOf = [this](const QDate& d) { return env_.GetPeriod(d); };
      // Periods count from 1 while Closed is asked with one less: period 3 is looked up as
      // Closed(2).
      rules.closedMonthText = [this](int p) {
        return env_.Closed(p - 1) ? BillCells::ClosedMonthMessage() : QString();
      };
      const QString fault = BillCells::CheckHeadDate(text, rules);
      if (!fault.isEmpty()) {
        msg_.Show(fault);
        cancel = 0;
        break;
      }
      const int period = env_.GetPeriod(basPubV::StrToDate(text));
      // Only a new voucher may move to another period. A stored one in period 3 may take another
      // day of period 3, but a date in period 4 is refused. The check stands after CheckHeadDate,
      // so the text has already passed the date rules when it is converted.
      if (task_.EditState != EditMode::New && period != h.iperiod) {
        msg_.Show(QStringLiteral("不能改变凭证期间"));
        cancel = 0;
        break;
      }
      if (env_.Options().MakShtSort &&
          !basOperate::IsSerial(env_, msg_, task_, h, bill_->HeadText(1).trimmed(),
                                basPubV::StrToDate(text))) {
        cancel = 0;
        break;
      }
      // Reached only when all the checks have passed. The period must be in the head before
      // newHeadNumber, which numbers a new voucher within it.
      bill_->SetHeadText(4, text);
      h.dbill_date = text;
      h.iperiod = period;
      newHeadNumber();
      break;
    }
    case PZBill::HeadAttachments:
      h.idoc = BillCells::AttachmentsValue(bill_->HeadText(5));
      break;
    case PZBill::HeadText1:
      h.ctext1 = bill_->HeadText(6);
      break;
    case PZBill::HeadText2:
      h.ctext2 = bill_->HeadText(7);
      break;
    default:
      break;
  }
  bill_->SetFilling(filling);
}

// Takes the part before the first space as the code, so a cell showing "1001 Cash" is read as
// 1001. An empty cell clears the code and counts as success. On a refusal the stored code stays;
// on success the entry gets the code FindKm answers, which need not be the text typed.
bool frmPz::resolveAccount(int row, const QString& text, bool quiet) {
  VoucherEntry& e = entryAt(row);
  const QString typed = text.trimmed().section(QLatin1Char(' '), 0, 0);
  if (typed.isEmpty()) {
    e.ccode.clear();
    return true;
  }
  // A code equal to the stored one is not validated again, so passing through an unchanged cell
  // raises no messages.
  if (typed == e.ccode) return true;
  VoucherValidator check(env_, msg_, task_);
  if (!check.KmValid(typed, e.ccodecontrol, 0, quiet)) return false;
  e.ccode = env_.FindKm(typed);
  return true;
}

void frmPz::onCellLeave(int line, int col, int& cancel) {
  if (!task_.Editing()) return;
  const int row = bill_->TopRow() + line;
  VoucherEntry& e = entryAt(row);
  switch (col) {
    case PZBill::ColDigest:
      e.cdigest = BillCells::TrimDigest(bill_->DigestText(line));
      break;
    case PZBill::ColAccount: {
      // Copied before resolveAccount overwrites e.ccode; the steps below compare the two to tell a
      // new account from a cell merely passed through.
      const QString oldCode = e.ccode;
      if (!resolveAccount(row, bill_->AccountText(line), false)) {
        cancel = 0;
        return;
      }
      // Runs before the auxiliary dialog and the focus step below, since the latter asks whether
      // the line now shows its currency part.
      if (e.ccode != oldCode) applyAccountCurrency(line, oldCode);
      if (!e.ccode.isEmpty()) {
        VoucherAccount km;
        env_.GetKmInfo(e.ccode, km);
        const bool filling = bill_->Filling();
        bill_->SetFilling(true);
        bill_->SetAccountText(line, e.ccode + QLatin1Char(' ') + km.Name);
        bill_->SetFilling(filling);
        // An account keeping auxiliary items asks for them before the
        // amounts; a cancelled dialog keeps the focus on the account.
        const AuxEdit asked = editAuxItems(line, oldCode == e.ccode);
        if (asked == AuxEdit::Cancelled) {
          cancel = 0;
          return;
        }
        // The comparison with oldCode matters: leaving an unchanged account again must not wipe
        // what the entry holds.
        if (asked == AuxEdit::NoItems && e.ccode != oldCode) {
          // An account keeping no auxiliary items drops the entry's.
          bill_->ClearAux();
          e.csettle.clear();
          e.cn_id.clear();
          e.dt_date = QDate();
          e.cdept_id.clear();
          e.cperson_id.clear();
          e.ccus_id.clear();
          e.csup_id.clear();
          e.citem_id.clear();
          e.citem_class.clear();
          e.cname.clear();
          e.cDefine.fill(QVariant());
          e.nd_s = e.nc_s = 0;
        }
        // A currency account goes on with its foreign amount.
        if (e.ccode != oldCode && bill_->CurrencyLineShown(line) && bill_->HasCurrency())
          bill_->FocusCell(line, PZBill::ColForeign);
      }
      break;
    }
    case PZBill::ColDebit:
    case PZBill::ColCredit: {
      // An amount that no longer matches the entry's cash-flow split may not leave.
      const bool debit = col == PZBill::ColDebit;
      // The split is checked before leaveAmountCell writes anything, so a refused amount does not
      // reach the entry.
      if (!CheckCashSum(line, debit ? bill_->DebitAmount(line) : bill_->CreditAmount(line), debit)) {
        cancel = 0;
        return;
      }
      leaveAmountCell(line, col, cancel);
      break;
    }
    case PZBill::ColForeign:
    case PZBill::ColRate:
      leaveAmountCell(line, col, cancel);
      break;
    default:
      break;
  }
}

// Cells are addressed by position. All are cleared first, so nothing of the entry shown before
// remains where this one has no value; cells 2, 3, 5 and 6 are left to showQuantity.
void frmPz::showAux(const VoucherEntry& e) {
  auto name = [this](const QString& kind, const QString& code) {
    return code.isEmpty() ? QString() : env_.NameOf(kind, code);
  };
  bill_->ClearAux();
  bill_->SetAuxText(0, e.csettle);
  bill_->SetAuxText(1, e.cn_id);
  // The project shows by name (an inventory item's model text after its
  // backslash left out); the bill date and the salesman of a customer or supplier
  // entry show as stored.
  if (!e.citem_id.isEmpty()) {
    const QString item = env_.NameOf(QStringLiteral("item"), e.citem_id, e.citem_class);
    // A name such as "Bolt\M8" shows as "Bolt"; a name without a backslash shows whole.
    bill_->SetAuxText(7, item.section(QLatin1Char('\\'), 0, 0));
  }
  if (e.dt_date.isValid()) bill_->SetAuxText(4, e.dt_date.toString(QStringLiteral("yyyy.MM.dd")));
  bill_->SetAuxText(11, e.cname);
  bill_->SetAuxText(8, e.cdept_id.isEmpty() ? QString() : env_.BmName(e.cdept_id));
  bill_->SetAuxText(9, name(QStringLiteral("person"), e.cperson_id));
  // The two share one cell. The customer is shown if the entry has one, and the supplier only
  // otherwise.
  bill_->SetAuxText(10, e.ccus_id.isEmpty() ? name(QStringLiteral("ven"), e.csup_id)
                                            : name(QStringLiteral("cus"), e.ccus_id));
  showQuantity(e);
}

// Copies one visible line from the cells into its entry without checks or messages. The account is
// left out on purpose: a changed code has to pass resolveAccount, as Gather does for the line
// under the cursor.
void frmPz::syncLine(int line) {
  const int row = bill_->TopRow() + line;
  if (row > bill_->Rows()) return;
  VoucherEntry& e = entryAt(row);
  e.cdigest = BillCells::TrimDigest(bill_->DigestText(line));
  e.md = bill_->DebitAmount(line);
  e.mc = bill_->CreditAmount(line);
  // The cells are what the operator sees: the amount keys may have moved the
  // amount to the other side, and the foreign amount goes with it.
  if (bill_->HasCurrency() && bill_->CurrencyLineShown(line)) {
    e.nfrat = FrmPzCells::CellNumber(bill_->RateText(line));
    // Comes after e.md and e.mc are set, because the side is chosen from the entry itself.
    FrmPzCells::ForeignToAmountSide(e, bill_->ForeignAmount(line));
  } else if (!bill_->ForeignAmount(line).IsZero()) {
    (e.md.IsZero() ? e.mc_f : e.md_f) = bill_->ForeignAmount(line);
  }
}

// Reads the head cells silently, for a head cell that has not been left yet. Text that fails its
// test is still stored as typed, but the figure derived from it keeps its last value: isignseq for
// an unknown type, iperiod for a bad date.
void frmPz::syncHead() {
  VouchHead& h = v_.head;
  h.csign = BillCells::NormalizeSign(bill_->HeadText(1));
  if (env_.IsValidPzlb(h.csign)) h.isignseq = env_.GetPzlbInfo(h.csign).SignSeq;
  QString date = bill_->HeadText(4).trimmed();
  if (basPubV::CheckDate(date)) {
    h.dbill_date = date;
    h.iperiod = env_.GetPeriod(basPubV::StrToDate(date));
  } else {
    h.dbill_date = bill_->HeadText(4).trimmed();
  }
  // Under automatic numbering the number comes from newHeadNumber or the stored voucher, so the
  // cell is not read.
  if (env_.Options().ManualProofNo) h.ino_id = BillCells::FormatNumberCell(bill_->HeadText(2)).ino_id;
  h.idoc = BillCells::AttachmentsValue(bill_->HeadText(5));
  h.ctext1 = bill_->HeadText(6);
  h.ctext2 = bill_->HeadText(7);
}

// Builds a copy and leaves lines_ and v_ unchanged. Empty rows are left out and the rest numbered
// without gaps: with rows 1 and 3 filled and row 2 empty, the entries get inid 1 and 2, a split
// kept under row 3 moves to 2, and dropped receives 2. Pass null when the dropped rows do not
// matter.
Voucher frmPz::collect(QList<int>* dropped) const {
  Voucher v = v_;
  v.entries.clear();
  v.cash.clear();
  int n = 0;
  for (int row = 1; row <= static_cast<int>(lines_.size()); ++row) {
    const VoucherEntry& e = lines_[row - 1];
    // A row holding nothing but a digest is kept, so the engines still see it.
    if (e.ccode.isEmpty() && !e.HasAmount() && e.cdigest.isEmpty()) {
      if (dropped) dropped->append(row);
      continue;
    }
    VoucherEntry copy = e;
    normalizeEntry(copy);
    copy.inid = ++n;
    v.entries << copy;
    // The split is kept by bill row; it goes with its entry's new number.
    for (const CashSplit& c : v_.cash)
      if (c.inid == row) v.cash.append({n, c.cCashItem, c.Je});
  }
  return v;
}

// value comes in as the text typed so far and goes out as the pick. A cancelled account, type or
// rate choice leaves it untouched, while a cancelled digest choice empties it.
void frmPz::onRefRequest(int kind, QString& value) {
  // The pop-ups open under the cell being edited.
  const QWidget* cell = QApplication::focusWidget();
  // Without a focused cell the pop-up opens at a fixed place in the window, given in 1/1440 inch:
  // at 96 dpi, 440 and 2210 become 29 and 147 pixels.
  const QPoint under = cell ? cell->mapToGlobal(QPoint(0, cell->height()))
                            : mapToGlobal(QPoint(logicalDpiX() * 440 / 1440, logicalDpiY() * 2210 / 1440));
  if (kind == PZBill::RefDigest) {
    // Common digests; nothing picked leaves the cell as it was.
    ViewPara ref;
    ref.Viewpara1 = value;
    value = CallCyPzZy::CallCyZy(this, env_.Conn(), ref) ? ref.Viewreturn2 : QString();
  } else if (kind == PZBill::RefAccount) {
    // The chart, opened at the code or name typed so far; the code goes
    // into the cell, as if typed.
    std::vector<RefLists::Row> rows;
    if (!RefListDialog::ReadRows(
            this, QStringLiteral("科目"), [this] { return RefLists::Accounts(env_.Conn()); }, rows))
      return;
    const int chosen = RefListDialog::PickCodeName(this, QStringLiteral("科目参照"),
                                                   {QStringLiteral("科目编码"), QStringLiteral("科目名称")},
                                                   rows, value.trimmed());
    activateWindow();
    if (chosen >= 0) value = rows[static_cast<size_t>(chosen)].code;
  } else if (kind == PZBill::RefType) {
    QString sign;
    if (frmSign::Pick(env_.Conn(), PickLists::VoucherTypes, under, this, sign)) value = sign;
  } else if (kind == PZBill::RefRate) {
    QString rate;
    // A rate belongs to an entry line; a negative Line() means that the cursor is in the head.
    if (bill_->Line() >= 0 && pickRate(bill_->Line(), rate)) value = rate;
  } else if (kind == PZBill::RefDate) {
    CalendarPad pad;
    // under is a screen position, but the calendar is placed relative to this window.
    const QPoint at = mapFromGlobal(under);
    pad.Left = at.x();
    pad.Top = at.y();
    pad.Separator = QStringLiteral(".");
    pad.DateText = bill_->HeadText(4);
    pad.Caption = QStringLiteral("日历");
    value = pad.Show(this);
  }
}

// Loads v_ into the bill and into lines_. From then on the operator's edits live in lines_, and
// v_.entries keeps the loaded state. Pass sameVoucher as true only when the same voucher is shown
// again, because otherwise its asset details are reset.
void frmPz::fillBill(bool sameVoucher) {
  // These marks are row numbers of the former contents and would point at the wrong entries after
  // loading.
  uncheckedRows_.clear();
  if (!sameVoucher) resetAssets();
  const bool filling = bill_->Filling();
  bill_->SetFilling(true);
  bill_->Clear();
  bill_->ResetHead();
  const VouchHead& h = v_.head;
  const VoucherType t = env_.GetPzlbInfo(h.csign);
  bill_->SetHeadText(0, BillCells::SignTitle(t.TypeName.isEmpty() ? QStringLiteral("记账凭证") : t.TypeName));
  bill_->SetHeadText(1, h.csign);
  bill_->SetHeadText(2, BillCells::FormatNumberCell(QString::number(h.ino_id)).text);
  bill_->SetHeadText(4, h.dbill_date);
  // A negative count stands for none given and shows blank, while 0 shows as 0.
  bill_->SetHeadText(5, h.idoc < 0 ? QString() : QString::number(h.idoc));
  bill_->SetHeadText(6, h.ctext1);
  bill_->SetHeadText(7, h.ctext2);
  bill_->SetHeadText(8, h.cbook);
  bill_->SetHeadText(9, h.ccheck);
  bill_->SetHeadText(10, h.ccashier);
  bill_->SetHeadText(11, h.cbill);
  bill_->SetStamp(StampOf(h.iflag));
  // Must come before anyCurrency below, which looks through lines_.
  lines_.assign(v_.entries.begin(), v_.entries.end());
  const int rows = static_cast<int>(lines_.size());
  // A voucher without entries still gets one row to type in.
  bill_->SetRows(std::max(1, rows));
  bill_->SetHasCurrency(anyCurrency(0));
  // Forgets the cursor's row, so that the next cell entered counts as a newly entered row even if
  // its number is the same.
  enteredRow_ = newRow_ = 0;
  // The setters reach only visible lines, so the bill is paged through: if 5 lines were visible,
  // 12 rows would be filled in passes starting at rows 1, 6 and 11.
  for (int top = 1; top <= rows; top += PZBill::kVisibleLines) {
    bill_->SetTopRow(top);
    for (int line = 0; line < PZBill::kVisibleLines && top + line <= rows; ++line) {
      const VoucherEntry& e = lines_[top + line - 1];
      VoucherAccount km;
      env_.GetKmInfo(e.ccode, km);
      bill_->SetDigestText(line, e.cdigest);
      bill_->SetAccountText(line, e.ccode + QLatin1Char(' ') + km.Name);
      bill_->SetDebitAmount(line, e.md);
      bill_->SetCreditAmount(line, e.mc);
      showLineCurrency(line, e);
    }
  }
  bill_->SetTopRow(1);
  // The auxiliary area belongs to one entry at a time, so it is filled once, for the first row,
  // after the bill is back at the top.
  if (rows > 0) showCurrent(0);
  bill_->SetFilling(filling);
}
