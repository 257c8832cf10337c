// One voucher entry session without a window: the voucher on the bill, its
// edit state and the task's mode, and the commands the entry, review and
// signature windows give (store, new, drop a change, void, walk). A window
// shows what the session holds and gathers what the operator typed through
// the View it hands in; every refusal and question goes through the
// component's messages, so the session is driven the same way by a test.
#pragma once

#include <QDate>
#include <QList>

#include "voucher/Voucher.h"
#include "voucher/VoucherStore.h"
#include "voucher/VoucherTask.h"

class VoucherEnv;
class VoucherMessages;

class EntrySession {
 public:
  // What the session needs of the window that shows it.
  class View {
   public:
    virtual ~View() = default;
    // The voucher as the operator typed it, after the checks leaving the
    // line under the cursor would run: blank rows dropped (their bill rows
    // into `dropped`, ascending), entries and cash-flow rows numbered 1..n.
    // False when a check refused it (shown, the cursor on the fault).
    virtual bool Gather(Voucher& typed, QList<int>& dropped) = 0;
    // The session's voucher is shown anew; `sameVoucher` when only entries
    // were inserted or deleted.
    virtual void ShowVoucher(bool sameVoucher) = 0;
    // The voucher just stored is shown as stored (its type no longer open).
    virtual void ShowStored() = 0;
    // No voucher is shown.
    virtual void ShowEmpty() = 0;
    // A new voucher starts; `focusType` when the command (not the first key
    // on the empty bill) started it: the bill is cleared and the cursor
    // goes to the type cell.
    virtual void ShowNew(bool focusType) = 0;
    // The maker and the void mark of the header changed.
    virtual void ShowMarks() = 0;
    // Which way the walk commands may go.
    virtual void SetWalkEnabled(bool toFirst, bool toLast) = 0;
    // The voucher to show is gone: the window ends the task.
    virtual void EndTask() = 0;
    // The review and query modes only look: header and entries locked
    // (unlocked again when the task turns to another mode).
    virtual void LockBill(bool locked) = 0;
    // An outside voucher already generated carries the generated stamp.
    virtual void ShowGenerated() = 0;
    // A new voucher with no entry typed yet (blank rows only).
    virtual bool NothingTyped() = 0;
    // A new voucher filled for the operator (a reversal, a common voucher)
    // is shown, its type and number open for typing.
    virtual void ShowFilledNew() = 0;
    // The auditor, cashier and marks of the header changed by a review.
    virtual void ShowReview() = 0;
  };

  enum class Walk { First, Prev, Next, Last };

  // All four outlive the session.
  EntrySession(VoucherEnv& env, VoucherMessages& msg, VoucherTask& task, View& view);

  // The voucher on the bill (entries as last shown or stored).
  Voucher& Current() { return v_; }
  const Voucher& Current() const { return v_; }
  PzMode Mode() const { return task_.PzState; }
  EditMode State() const { return task_.EditState; }
  // The date a new voucher starts with.
  void SetLoginDate(const QDate& d) { loginDate_ = d; }
  const QDate& LoginDate() const { return loginDate_; }
  // Cheque registrations written with the next store of the voucher being
  // entered; they go with it when another voucher takes its place.
  QList<ChequeWrite>& PendingCheques() { return pendingCheques_; }
  // A command is running: another one (or closing) waits for it.
  bool& Busy() { return busy_; }

  // Stores the voucher being entered or changed (nothing to do otherwise):
  // gathered from the view, validated, numbered and written with its
  // cheques and asset details. False when refused or failed (shown).
  bool Store();
  // 保存: stores, shows it as stored and says so.
  bool Save();
  // 增加凭证 (fill mode): stores the voucher on the bill, then starts a new one.
  void NewVoucher();
  // A new, empty voucher of the login date and this operator.
  void StartNew(bool focusType);
  // 放弃: after the question, back to the voucher shown before the change
  // (its number lock given back), or to no voucher.
  void CancelChange();
  // Stores the voucher being entered unless it is a new one with nothing
  // typed yet (F5 then F4 has nothing to store).
  bool StoreUnlessNothingTyped();
  // 冲销凭证: the red reversal of the posted voucher (period, type, number)
  // as a new voucher; the voucher being entered is stored first. False when
  // refused (said).
  bool Reverse(int period, const QString& csign, int number);
  // 调用常用凭证 (fill mode): the common voucher `code` as a new voucher.
  bool CallCommon(const QString& code);
  // No voucher on the bill, none to go back to.
  void SetEmpty();
  // 作废/恢复 of the stored voucher shown.
  void VoidOrRestore();
  // The voucher shown is the one 放弃 goes back to.
  void RememberShown();

  // Loads the voucher the current header's keys name and shows it; false
  // when it could not be loaded (shown).
  bool LoadShown();
  // Opening in fill mode: the newest unposted voucher, or none.
  void LoadFirst();
  // The unposted ledger vouchers in period, type and number order; a voucher
  // being entered is stored first.
  void Browse(Walk w);
  // Enables the walk by the neighbours of the voucher shown.
  void UpdateWalk();
  // Keys of the neighbouring voucher; false when there is none.
  bool FindNeighbour(Walk w, VouchHead& out) const;

  // The vouchers the query modes walk and the one to show first.
  void SetBrowseList(const QList<VouchHead>& rows, int index);
  const QList<VouchHead>& BrowseRows() const { return browseRows_; }
  int BrowseIndex() const { return browseIndex_; }
  // The mode walks a list of vouchers (query, review, signature, another
  // system's query, and fill mode opened on a list).
  bool ListMode() const;
  // The mode walks an outside system's table of vouchers.
  bool OutsideMode() const { return OutsideTable(task_.PzState); }
  // Opening in the task's mode; false when the voucher to show could not
  // be loaded (the task is then not shown).
  bool Open();
  // Turns the task to `mode` over the vouchers `rows` (shown from row
  // `index`): the voucher being entered is stored first, or dropped when the
  // operator agrees, as on leaving. False when it stays in its mode, or when
  // the new mode has no voucher to show (said; the task then ends).
  bool SwitchMode(PzMode mode, const QList<VouchHead>& rows = {}, int index = 0);
  // 首张 .. 末张 over the mode's vouchers.
  void BrowseByMode(Walk w);
  // 保存 outside the outside modes: a voucher of a list stays in its walk.
  bool SaveByMode();
  // 放弃 in the mode: back to the voucher as stored.
  void CancelByMode();
  // Shows row `index` of the list; false when it could not be loaded.
  bool ShowListRow(int index);
  // Loads and shows the outside voucher the keys name.
  bool LoadOutside(const VouchHead& keys);
  // Enables the walk by the outside voucher's neighbours.
  void UpdateOutsideWalk();
  // 查找定位: shows the outside voucher found (the task ends when it is gone).
  bool LocateVoucher(const VouchHead& keys);

  // 插入分录 before bill row `row` of `rows` (the entries as the bill holds
  // them) and 删除分录 of that row, while a voucher is entered or changed:
  // cash-flow splits and asset details follow their entries. False when
  // there is nothing to do.
  bool InsertEntry(const QList<VoucherEntry>& rows, int row);
  bool DeleteEntry(const QList<VoucherEntry>& rows, int row);
  // Whether 插入分录 may run on the voucher shown (bodyLocked: the bill's
  // entry cells are read-only), and whether 删除分录 may take `entry`
  // (null: a line that holds no entry yet): the mode's, the voucher's and
  // the entry's refusals, each told. Nothing is asked or changed.
  bool MayInsertEntry(bool bodyLocked);
  bool MayDeleteEntry(const VoucherEntry* entry);

  // The review commands on the voucher shown: 审核凭证, 取消审核, 标错/取消
  // (audit mode), 签字 and 取消签字 (cashier mode). An audit done (or failed
  // on a stale voucher) goes on to the next voucher of the list.
  void Audit();
  void CancelAudit();
  void ToggleErrorMark();
  void Sign();
  void CancelSign();
  // The review columns of the voucher shown as a review stored them.
  void SetReviewed(const QVariant& ccheck, const QVariant& ccashier, VoucherMark iflag);

  // Leaving the task: the voucher being entered is stored, or the operator
  // agrees to lose it; a change's number lock is given back. False: stay.
  bool MayLeave();
  // Gives back every voucher lock this program holds (said when it fails).
  void ReleaseLocks();

  // Project asset details of the voucher: kept only when the account set
  // records them and the task has its work table.
  bool AssetsKept() const;
  // The stored voucher's details, none for a new one.
  void ResetAssets();
  // An entry inserted at bill row `row` (delta 1) or deleted there (-1):
  // its asset details and cash-flow rows follow their entries.
  void ShiftEntryDetails(int row, int delta);
  void ShiftAssets(int row, int delta);

 private:
  VoucherEnv& env_;
  VoucherMessages& msg_;
  VoucherTask& task_;
  View& view_;
  Voucher v_;
  QDate loginDate_ = QDate::currentDate();
  QList<ChequeWrite> pendingCheques_;
  bool busy_ = false;
  QList<VouchHead> browseRows_;  // the query modes' vouchers
  int browseIndex_ = -1;
  bool outsideAfter_ = false;  // an outside voucher follows the one shown
  // Keys of the voucher shown before a change (255/255/255/0 when none).
  int oldbook_ = 255, oldperiod_ = 255, oldisignseq_ = 255, oldino_id_ = 0;
};
