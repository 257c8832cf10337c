/*
 * Runs the commands on one voucher, v_, under the shared task state (mode in PzState, edit state
 * in EditState), and shows the results through the View. NewVoucher, Reverse and the browse
 * commands first store what is being typed: Store gathers it from the view, validates it, writes
 * it and then makes it v_. Showing works the other way round: a caller puts keys into v_.head, and
 * LoadShown reads the voucher they name, sets the edit state and remembers the keys so that a
 * cancelled entry can return there. Neighbours come from the ledger, from browseRows_ or from an
 * outside system's table, depending on the mode. Several commands hold busy_ while they run, so
 * the order in which they call each other matters.
 */
#include "voucher/EntrySession.h"

#include "outside/DbConnection.h"
#include "outside/Log.h"
#include "voucher/PzCommon.h"
#include "voucher/PzFind.h"
#include "voucher/PzReverse.h"
#include "voucher/VoucherNumbers.h"
#include "voucher/VoucherReview.h"
#include "voucher/AssetDetails.h"
#include "voucher/ChequeRegister.h"
#include "voucher/VoucherEnv.h"
#include "voucher/VoucherLoader.h"
#include "voucher/VoucherMessages.h"
#include "voucher/VoucherRules.h"
#include "voucher/VoucherValidator.h"
#include "voucher/VoucherWalk.h"
#include "voucher/VoucherWorkTables.h"
#include "voucher/basPubV.h"

namespace {
// Holds the session's busy mark for one command; a command given while
// another runs (from inside one of its questions) is not taken.
class BusyGuard {
 public:
  // taken_ reads the flag before the body sets it. A nested guard therefore finds true, gets
  // taken_ false, and leaves the outer command's mark alone when it is destroyed.
  explicit BusyGuard(bool& busy) : busy_(busy), taken_(!busy) { busy_ = true; }
  ~BusyGuard() { Release(); }
  BusyGuard(const BusyGuard&) = delete;
  BusyGuard& operator=(const BusyGuard&) = delete;
  bool Taken() const { return taken_; }
  // May be called before the guard goes out of scope. Clearing taken_ makes the later call from
  // the destructor do nothing, so it cannot wipe a mark that another command has taken meanwhile.
  void Release() {
    if (taken_) busy_ = false;
    taken_ = false;
  }

 private:
  bool& busy_;
  bool taken_;
};

using Icon = VoucherMessages::Icon;
}  // namespace

EntrySession::EntrySession(VoucherEnv& env, VoucherMessages& msg, VoucherTask& task, View& view)
    : env_(env), msg_(msg), task_(task), view_(view) {}

// Returns true when nothing is being edited, so callers read the result as "may go on". It takes
// no busy mark itself, because it runs inside commands that already hold it.
bool EntrySession::Store() {
  if (!task_.Editing()) return true;
  Voucher v;
  QList<int> dropped;
  if (!view_.Gather(v, dropped)) return false;
  VoucherValidator check(env_, msg_, task_);
  if (!check.PzValid(v)) return false;
  VoucherStore store(env_, msg_, task_);
  if (AssetsKept()) store.SetAssetTable(VoucherWorkTables::AssetTable(task_));
  // Built from the pending registrations without emptying them. They are cleared after a
  // successful save, so a refused one can be tried again with the same cheques.
  store.Cheques() = ChequeRegister::ForVoucher(pendingCheques_, v);
  // The asset details take the numbers the entries are stored with; a blank
  // row holds none, so a refused save puts them back exactly.
  for (auto it = dropped.crbegin(); it != dropped.crend(); ++it) ShiftAssets(*it, -1);
  if (!store.SavePz(v)) {
    // Undoes the shifts in the opposite order. With dropped rows 2 and 4, the removal took 4 and
    // then 2, so that row 4 still had its bill number when its turn came; putting back 2 and then
    // 4 restores both places.
    for (int row : std::as_const(dropped)) ShiftAssets(row, 1);
    return false;
  }
  pendingCheques_.clear();
  // The typed voucher replaces the session's copy after the write has succeeded; a refusal further
  // up leaves v_ as it was.
  v_ = v;
  return true;
}

bool EntrySession::Save() {
  BusyGuard busy(busy_);
  if (!busy.Taken()) return false;
  if (!task_.Editing()) {
    msg_.Show(QStringLiteral("凭证没修改,不需保存!"), Icon::Information);
    return false;
  }
  if (!Store()) return false;
  // Shown as the database now holds it (numbers, marks, dropped entries).
  VoucherLoader loader(env_, msg_, task_);
  Voucher stored;
  stored.head = v_.head;
  // A failed reload keeps the voucher as Store left it. The save has already succeeded by then, so
  // the command still reports success.
  if (loader.Load(stored)) v_ = stored;
  view_.ShowStored();
  RememberShown();
  UpdateWalk();
  msg_.Show(QStringLiteral("凭证已成功保存!"), Icon::Information);
  return true;
}

void EntrySession::StartNew(bool focusType) {
  v_ = Voucher();
  pendingCheques_.clear();
  VouchHead& h = v_.head;
  h.ino_id = 0;
  h.LoadedNo = 0;
  h.cbill = env_.UserName();
  h.dbill_date = basPubV::DateToStr(loginDate_);
  h.iperiod = env_.GetPeriod(loginDate_);
  h.ibook = 0;
  // Must be set before ResetAssets, which chooses by this state: New clears the asset work table,
  // other states load the details of v_.head.
  task_.EditState = EditMode::New;
  ResetAssets();
  view_.ShowNew(focusType);
}

void EntrySession::NewVoucher() {
  BusyGuard busy(busy_);
  if (!busy.Taken() || task_.PzState != PzMode::Fill) return;
  if (!Store()) return;
  // Runs after Store and before StartNew overwrites v_, so cancelling the new voucher returns to
  // the one just stored. With no voucher on the bill the remembered keys stay as they are.
  if (task_.EditState != EditMode::None) RememberShown();
  StartNew(true);
}

// Takes no busy mark, because the Browse it may fall back on takes one itself and would return at
// once if this command held it.
void EntrySession::CancelChange() {
  if (!task_.Editing()) {
    msg_.Show(QStringLiteral("该凭证没有修改过，不能执行放弃"), Icon::Information);
    return;
  }
  const bool isNew = task_.EditState == EditMode::New;
  if (!msg_.Ask(isNew ? QStringLiteral("确实要放弃当前新增的凭证")
                      : QStringLiteral("确实要放弃当前修改的凭证")))
    return;
  // 255 in both fields is the mark SetEmpty leaves for "no voucher to go back to", so the bill is
  // emptied instead of reloaded.
  if (oldbook_ == 255 && oldperiod_ == 255) {
    SetEmpty();
    UpdateWalk();
    return;
  }
  // The lock is held on the number the voucher was loaded with; a number
  // typed over it by hand was never locked.
  if (!isNew) env_.LockVouchNo(v_.head.iperiod, v_.head.csign, QString::number(v_.head.LoadedNo), false);
  // Starts from a blank head so that nothing of the abandoned entry remains beside the four
  // remembered keys by which LoadShown finds the voucher.
  v_.head = VouchHead();
  v_.head.ibook = oldbook_;
  v_.head.iperiod = oldperiod_;
  v_.head.isignseq = oldisignseq_;
  v_.head.ino_id = oldino_id_;
  if (!LoadShown()) Browse(Walk::First);
  UpdateWalk();
}

bool EntrySession::StoreUnlessNothingTyped() {
  if (!task_.Editing()) return true;
  // Here true means that the bill may be replaced, not that something was written: an untouched
  // new voucher is passed over without validation.
  if (task_.EditState == EditMode::New && view_.NothingTyped()) return true;
  return Store();
}

bool EntrySession::Reverse(int period, const QString& csign, int number) {
  // Read before Store runs, since the task is shared and its state may differ afterwards. It tells
  // later whether a voucher was on the bill when the command began.
  const EditMode before = task_.EditState;
  if (task_.Editing() && !Store()) return false;
  VouchHead source;
  if (!PzReverse::Find(env_, msg_, period, csign, number, source)) return false;
  Voucher red;
  if (!PzReverse::Build(env_, msg_, task_, source, loginDate_, red)) return false;
  // Takes its keys from v_, so it has to come before v_ becomes the reversal. Find and Build work
  // on local objects, and a refusal by either leaves the voucher on the bill in place.
  if (before != EditMode::None) RememberShown();
  v_ = red;
  pendingCheques_.clear();
  task_.EditState = EditMode::New;
  view_.ShowFilledNew();
  return true;
}

bool EntrySession::CallCommon(const QString& code) {
  if (task_.PzState != PzMode::Fill) return false;
  if (!StoreUnlessNothingTyped()) return false;
  Voucher v;
  if (!PzCommon::Call(env_, task_, code, loginDate_, v)) return false;
  // Reached once the common voucher has been built in a local object; a failed call keeps the
  // present voucher and its pending cheques.
  v_ = v;
  pendingCheques_.clear();
  task_.EditState = EditMode::New;
  view_.ShowFilledNew();
  return true;
}

void EntrySession::SetEmpty() {
  v_ = Voucher();
  // A dropped voucher's registrations must not be written with the next one.
  pendingCheques_.clear();
  task_.EditState = EditMode::None;
  // 255 means "none" for these keys; CancelChange tests the book and the period for it.
  oldbook_ = oldperiod_ = oldisignseq_ = 255;
  oldino_id_ = 0;
  view_.ShowEmpty();
}

void EntrySession::VoidOrRestore() {
  if (task_.PzState != PzMode::Fill || task_.EditState == EditMode::None) return;
  // A reference into v_.head, shared with markRefusal. When the marks are read again under the
  // lock, the second call of markRefusal judges the fresh values and not those seen before the
  // question.
  VouchHead& h = v_.head;
  basOperate::GetFlagInfor(env_, msg_, task_, h);
  if (task_.Editing()) {
    msg_.Show(QStringLiteral("正在修改或新增的凭证不能执行作废/恢复功能\r\n可按[放弃]取消修改或新增"),
              Icon::Information);
    return;
  }
  if (task_.EditState == EditMode::OutsideShown) {
    msg_.Show(QStringLiteral("外部凭证在总账系统中不能进行作废/恢复处理"), Icon::Information);
    return;
  }
  // Posted, audited or signed: what the stored marks refuse.
  auto markRefusal = [this, &h]() -> QString {
    if (h.ibook == 1 || task_.EditState == EditMode::Posted || task_.EditState == EditMode::PostedOutside)
      return QStringLiteral("已记账凭证不能进行作废/恢复处理");
    if (!h.ccheck.isEmpty()) return QStringLiteral("已复核的凭证不能作废");
    if (!h.ccashier.isEmpty()) return QStringLiteral("出纳签字凭证不能作废");
    return {};
  };
  if (const QString why = markRefusal(); !why.isEmpty()) {
    msg_.Show(why, Icon::Information);
    return;
  }
  const bool othersVoucher = h.cbill != env_.UserName();
  // Another operator's voucher needs the ProofModify option, and even then the operator is asked
  // before the lock is taken.
  if (othersVoucher && !env_.Options().ProofModify) {
    msg_.Show(QStringLiteral("不能作废(恢复)他人填制(作废)的凭证"), Icon::Information);
    return;
  }
  // A stored voucher shown unchanged: its entries are those on the bill.
  for (const VoucherEntry& e : std::as_const(v_.entries)) {
    if (!e.iflagbank.isNull() || !e.iflagperson.isNull()) {
      msg_.Show(QStringLiteral("此凭证的分录有银行/往来两清标志,不能作废"), Icon::Information);
      return;
    }
  }
  bool doVoid;
  // The present mark decides the direction: Valid or Error leads to voiding, Void to restoring,
  // and a voucher with any other mark is left alone without a message.
  if (h.iflag == VoucherMark::Valid || h.iflag == VoucherMark::Error) {
    doVoid = true;
    if (othersVoucher && !msg_.Ask(QStringLiteral("是否需要作废他人填制的凭证?"))) return;
  } else if (h.iflag == VoucherMark::Void) {
    doVoid = false;
    if (othersVoucher && !msg_.Ask(QStringLiteral("是否需要恢复他人填制的凭证?"))) return;
  } else {
    return;
  }
  const QString no = QString::number(h.ino_id);
  // Locked after the questions, so the voucher is not held while the operator thinks. From here on
  // each way out has to give the lock back, as the refusal below and the last line do.
  if (!env_.LockVouch(h.iperiod, h.csign, no, task_.CurAuthId)) return;
  // Another station may have audited or signed the voucher while the
  // question was open; voiding would wipe that out. Decided again under the lock.
  basOperate::GetFlagInfor(env_, msg_, task_, h);
  if (const QString why = markRefusal(); !why.isEmpty()) {
    env_.LockVouchNo(h.iperiod, h.csign, no, false);
    msg_.Show(why, Icon::Information);
    return;
  }
  if (basOperate::SetVoidFlag(env_, msg_, h, doVoid)) {
    // Whoever voids or restores becomes the maker shown, so the same operator can reverse the step
    // later without counting as a stranger to the voucher.
    h.cbill = env_.UserName();
    h.iflag = doVoid ? VoucherMark::Void : VoucherMark::Valid;
    view_.ShowMarks();
  }
  env_.LockVouchNo(h.iperiod, h.csign, no, false);
}

void EntrySession::RememberShown() {
  oldbook_ = v_.head.ibook;
  oldperiod_ = v_.head.iperiod;
  oldisignseq_ = v_.head.isignseq;
  oldino_id_ = v_.head.ino_id;
}

// Searches from the keys in v_.head and writes the found keys to out; the session's own voucher
// does not move.
bool EntrySession::FindNeighbour(Walk w, VouchHead& out) const {
  VoucherWalk::Step step = VoucherWalk::Step::First;
  switch (w) {
    case Walk::First:
      break;
    case Walk::Prev:
      step = VoucherWalk::Step::Prev;
      break;
    case Walk::Next:
      step = VoucherWalk::Step::Next;
      break;
    case Walk::Last:
      step = VoucherWalk::Step::Last;
      break;
  }
  return VoucherWalk::Find(env_.Conn(), step, v_.head, out);
}

// The caller puts the wanted keys into v_.head first. The voucher is read into a local copy, so on
// failure the entries, the edit state and the remembered keys stay untouched, while v_.head still
// holds the keys asked for.
bool EntrySession::LoadShown() {
  VoucherLoader loader(env_, msg_, task_);
  Voucher v;
  v.head = v_.head;
  if (!loader.Load(v)) return false;
  v_ = v;
  pendingCheques_.clear();
  // Settled before the view is told to draw, because the window can read it through State().
  task_.EditState = ShownState(v_.head, v_.head.ibook == 1);
  view_.ShowVoucher(false);
  RememberShown();
  return true;
}

void EntrySession::UpdateWalk() {
  if (task_.EditState == EditMode::None) {
    view_.SetWalkEnabled(false, false);
    return;
  }
  // Receives keys that nobody reads; just the two yes-or-no results matter here.
  VouchHead none;
  const bool before = FindNeighbour(Walk::Prev, none);
  view_.SetWalkEnabled(before, FindNeighbour(Walk::Next, none));
}

// Begins at the last voucher of the walk, not the first. Without one, or when it cannot be loaded,
// the bill is shown empty with the walk switched off.
void EntrySession::LoadFirst() {
  VouchHead newest;
  if (FindNeighbour(Walk::Last, newest)) {
    v_.head = newest;
    if (LoadShown()) {
      UpdateWalk();
      return;
    }
  }
  SetEmpty();
  view_.SetWalkEnabled(false, false);
}

void EntrySession::Browse(Walk w) {
  BusyGuard busy(busy_);
  if (!busy.Taken()) return;
  if (task_.Editing() && !Store()) return;
  VouchHead target;
  // Without a neighbour v_.head keeps its keys and the same voucher is loaded again, so walking
  // past an end refreshes the bill. The task ends when that load fails.
  if (FindNeighbour(w, target)) v_.head = target;
  if (!LoadShown()) {
    // The task ends once this command is over: a close asked for while a
    // command runs is refused.
    busy.Release();
    view_.EndTask();
    return;
  }
  busy.Release();
  UpdateWalk();
}

bool EntrySession::AssetsKept() const {
  return task_.iZBMsg == 1 && !VoucherWorkTables::AssetTable(task_).isEmpty();
}

void EntrySession::ResetAssets() {
  if (!AssetsKept()) return;
  AssetDetails assets(env_, msg_, task_);
  try {
    if (task_.EditState == EditMode::New)
      assets.Clear();
    else
      assets.Load(v_.head);
  } catch (const DbError& e) {
    // Left as it was, the copy would be stored with the wrong voucher.
    msg_.Show(e.Text());
  }
}

// Renumbers the cash-flow rows by entry number. For row 2 and delta 1, rows of entries 1, 2, 3
// become 1, 3, 4, leaving 2 free for the new entry. For row 2 and delta -1, those of entry 2 are
// dropped and those of 3 become 2.
void EntrySession::ShiftEntryDetails(int row, int delta) {
  QList<CashSplit> cash;
  for (CashSplit c : std::as_const(v_.cash)) {
    if (delta < 0 && c.inid == row) continue;
    if (c.inid > row || (delta > 0 && c.inid == row)) c.inid += delta;
    cash << c;
  }
  v_.cash = cash;
  ShiftAssets(row, delta);
}

// A database failure is shown and not passed on, so callers get no result and continue.
void EntrySession::ShiftAssets(int row, int delta) {
  if (!AssetsKept()) return;
  try {
    AssetDetails(env_, msg_, task_).ShiftEntries(row, delta);
  } catch (const DbError& e) {
    msg_.Show(e.Text());
  }
}

// The index is taken unchecked: Open raises a negative one to 0, and ShowListRow refuses one
// beyond the list.
void EntrySession::SetBrowseList(const QList<VouchHead>& rows, int index) {
  browseRows_ = rows;
  browseIndex_ = index;
}

bool EntrySession::ListMode() const {
  switch (task_.PzState) {
    case PzMode::Audit:
    case PzMode::Query:
    case PzMode::Linked:
    case PzMode::CashierSign:
    case PzMode::OutsideQuery:
      return true;
    case PzMode::Fill:
      return !browseRows_.isEmpty();
    default:
      return false;
  }
}

bool EntrySession::Open() {
  switch (task_.PzState) {
    case PzMode::Fill:
      // An empty list makes ListMode false in fill mode, so the walk goes over the ledger.
      browseRows_.clear();
      LoadFirst();
      return true;
    case PzMode::Audit:
    case PzMode::Query:
    case PzMode::Linked:
    case PzMode::CashierSign:
      view_.LockBill(true);
      [[fallthrough]];
    case PzMode::OutsideQuery:
      // The initial index of -1 becomes 0. An empty list has no row 0 either, so ShowListRow
      // refuses it and Open returns false.
      return ShowListRow(std::max(0, browseIndex_));
    case PzMode::Transfer:
    case PzMode::OutsideFill: {
      VouchHead first;
      try {
        if (!PzFind::OutsideNeighbour(env_, task_, VouchHead(), PzFind::Walk::First, first, true)) {
          msg_.Show(QStringLiteral("当前外部凭证不存在"));
          return false;
        }
      } catch (const DbError& e) {
        msg_.Show(e.Text());
        return false;
      }
      if (!LoadOutside(first)) return false;
      // Called here to set outsideAfter_; the walk buttons it enables are set again on the next
      // line.
      UpdateOutsideWalk();
      // Opening on the first waiting voucher: nothing before it.
      view_.SetWalkEnabled(false, outsideAfter_);
      return true;
    }
    default:
      return true;
  }
}

bool EntrySession::SwitchMode(PzMode mode, const QList<VouchHead>& rows, int index) {
  if (busy_ || !MayLeave()) return false;
  // Changed after MayLeave, which needs the old mode to decide whether an outside number or a
  // ledger number is to be unlocked.
  task_.PzState = mode;
  task_.EditState = EditMode::None;
  SetBrowseList(rows, index);
  // Undoes the lock of an earlier review or query mode. Open locks the bill again if the new mode
  // calls for it, so this has to come first.
  view_.LockBill(false);
  if (Open()) return true;
  view_.EndTask();
  return false;
}

// The position moves once the voucher is loaded, so a failure keeps browseIndex_ on the former
// row. In a list of three, row 0 enables just the way forward, row 1 both ways and row 2 just the
// way back.
bool EntrySession::ShowListRow(int index) {
  if (index < 0 || index >= browseRows_.size()) return false;
  const VouchHead& row = browseRows_.at(index);
  v_.head = VouchHead();
  v_.head.ibook = row.ibook;
  v_.head.iperiod = row.iperiod;
  v_.head.isignseq = row.isignseq;
  v_.head.ino_id = row.ino_id;
  if (!LoadShown()) return false;
  browseIndex_ = index;
  view_.SetWalkEnabled(index > 0, index < browseRows_.size() - 1);
  return true;
}

bool EntrySession::LoadOutside(const VouchHead& keys) {
  // Blanked before keys is read, so keys must not refer to v_.head itself; BrowseByMode and
  // CancelByMode pass copies.
  v_.head = VouchHead();
  v_.head.coutsysname = keys.coutsysname;
  v_.head.ioutperiod = keys.ioutperiod;
  // Both periods come from ioutperiod, so a caller has to fill that field; the iperiod in keys is
  // ignored.
  v_.head.iperiod = keys.ioutperiod;
  v_.head.coutsign = keys.coutsign;
  v_.head.coutno_id = keys.coutno_id;
  if (!LoadShown()) return false;
  // A generated outside voucher carries the generated stamp, not the void one.
  if (v_.head.iflag == VoucherMark::Void) view_.ShowGenerated();
  return true;
}

void EntrySession::UpdateOutsideWalk() {
  VouchHead other;
  bool before = false;
  // Reset before the look-ups, so a failure leaves the way forward disabled instead of keeping the
  // answer for the previous voucher.
  outsideAfter_ = false;
  try {
    before = PzFind::OutsideNeighbour(env_, task_, v_.head, PzFind::Walk::Prev, other);
    outsideAfter_ = PzFind::OutsideNeighbour(env_, task_, v_.head, PzFind::Walk::Next, other);
  } catch (const DbError& e) {
    Log::Failure(glVoucher, e);
    msg_.Show(QStringLiteral("读取凭证失败：") + e.Text());
  }
  view_.SetWalkEnabled(before, outsideAfter_);
}

void EntrySession::BrowseByMode(Walk w) {
  // Handed over before the busy mark is taken, since Browse takes it itself.
  if (!ListMode() && !OutsideMode()) {
    Browse(w);
    return;
  }
  BusyGuard busy(busy_);
  if (!busy.Taken()) return;
  // Remembers that the voucher is gone, so the task can be ended after the try block, once the
  // busy mark has been released.
  bool ending = false;
  try {
    if (ListMode()) {
      // Tested from left to right, so Store runs just for an edited bill in a mode that stores it.
      // If it refuses, the move is skipped and ending stays false, which leaves the operator on
      // the same voucher.
      if (!StoresBill(task_.PzState) || !task_.Editing() || Store()) {
        const int last = static_cast<int>(browseRows_.size()) - 1;
        int target = browseIndex_;
        switch (w) {
          case Walk::First:
            target = 0;
            break;
          case Walk::Prev:
            target = std::max(0, browseIndex_ - 1);
            break;
          case Walk::Next:
            // Held within the list: with three rows, Next from index 2 gives min(2, 3) = 2 and
            // shows the same row again. In an empty list last is -1, which ShowListRow refuses,
            // and the task ends.
            target = std::min(last, browseIndex_ + 1);
            break;
          case Walk::Last:
            target = last;
            break;
        }
        ending = !ShowListRow(target);
      }
    } else if (task_.EditState != EditMode::Changed || Store()) {
      VouchHead target = v_.head;
      // The cast goes by number, so the two Walk enums must keep their enumerators in the same
      // order.
      PzFind::OutsideNeighbour(env_, task_, v_.head, static_cast<PzFind::Walk>(static_cast<int>(w)), target);
      ending = !LoadOutside(target);
      if (!ending) UpdateOutsideWalk();
    }
  } catch (const DbError& e) {
    // A failed look-up ends the command with the voucher as it was.
    Log::Failure(glVoucher, e);
    msg_.Show(QStringLiteral("读取凭证失败：") + e.Text());
  }
  busy.Release();
  if (ending) view_.EndTask();
}

bool EntrySession::SaveByMode() {
  // Save enables the walk by the ledger's neighbours; in a list this is replaced below by the
  // row's position.
  if (!Save()) return false;
  // A voucher of a query list stays in its list's walk.
  if (ListMode()) view_.SetWalkEnabled(browseIndex_ > 0, browseIndex_ < static_cast<int>(browseRows_.size()) - 1);
  return true;
}

void EntrySession::CancelByMode() {
  if (!ListMode() && !OutsideMode()) {
    CancelChange();
    return;
  }
  if (!task_.Editing()) {
    msg_.Show(QStringLiteral("该凭证没有修改过，不能执行放弃"), Icon::Information);
    return;
  }
  if (!msg_.Ask(task_.EditState == EditMode::New ? QStringLiteral("确实要放弃当前新增的凭证")
                                                 : QStringLiteral("确实要放弃当前修改的凭证")))
    return;
  // A copy, because reloading blanks v_.head while these keys are still needed.
  const VouchHead shown = v_.head;
  bool loaded;
  if (OutsideMode()) {
    // Just a changed voucher has a number lock to give back here. An outside one is named by its
    // system, sign and number, a ledger one by its type and the number it was loaded with.
    if (task_.EditState == EditMode::Changed)
      env_.LockVouchNo(shown.iperiod, shown.coutsign, shown.coutno_id, false, shown.coutsysname);
    VouchHead keys = shown;
    // LoadOutside takes the period from ioutperiod alone, so the period of the voucher shown is
    // copied there.
    keys.ioutperiod = shown.iperiod;
    loaded = LoadOutside(keys);
    if (loaded) UpdateOutsideWalk();
  } else {
    if (task_.EditState == EditMode::Changed)
      env_.LockVouchNo(shown.iperiod, shown.csign, QString::number(shown.LoadedNo), false);
    loaded = ShowListRow(browseIndex_);
  }
  if (!loaded) BrowseByMode(Walk::First);
}

bool EntrySession::LocateVoucher(const VouchHead& keys) {
  if (!LoadOutside(keys)) {
    view_.EndTask();
    return false;
  }
  UpdateOutsideWalk();
  return true;
}

bool EntrySession::MayLeave() {
  if (!task_.Editing()) return true;
  // Noted before Store, after which the shared state may no longer say that a change was under
  // way.
  const bool wasChange = task_.EditState == EditMode::Changed;
  if (!Store()) {
    // A new voucher with nothing typed is left without the question, since nothing would be lost.
    const bool emptyNew = task_.EditState == EditMode::New && view_.NothingTyped();
    if (!emptyNew && !msg_.Ask(QStringLiteral("当前凭证没保存到数据库中,是否退出?"))) return false;
  }
  // Reached both after a successful store and after the operator agreed to lose the change, so the
  // lock is given back either way.
  if (wasChange) {
    const VouchHead& h = v_.head;
    if (OutsideMode())
      env_.LockVouchNo(h.iperiod, h.coutsign, h.coutno_id, false, h.coutsysname);
    else
      env_.LockVouchNo(h.iperiod, h.csign, QString::number(h.LoadedNo), false);
  }
  return true;
}

void EntrySession::ReleaseLocks() {
  try {
    basOperate::ReleaseSessionLocks(env_);
  } catch (const DbError& e) {
    // The task ends all the same; the rows go when this program ends.
    qCWarning(glVoucher).noquote() << "releasing the voucher locks failed:" << Log::Describe(e);
    msg_.Show(QStringLiteral("释放凭证锁失败：") + e.Text());
  }
}

namespace {

// A stored voucher shown unchanged, not posted: a command that changes its
// entries makes it one being changed.
bool Changeable(EditMode e) { return e == EditMode::Shown || e == EditMode::OutsideShown; }
// A new voucher stays New, which matters because cancelling and leaving treat New and Changed
// differently.
void StartChange(VoucherTask& task) {
  if (Changeable(task.EditState)) task.EditState = EditMode::Changed;
}

// A clearing mark of an entry: null (or 255) while the entry is open.
bool Cleared(const QVariant& mark) { return !mark.isNull() && mark.toInt() != 255; }

}  // namespace

bool EntrySession::MayInsertEntry(bool bodyLocked) {
  if (task_.EditState == EditMode::None) return false;
  if (bodyLocked) {
    msg_.Show(QStringLiteral("在本系统或本状态下不能执行插入分录"), VoucherMessages::Icon::Information);
    return false;
  }
  if (OtherSystem(task_.PzState) && !v_.head.bvouchaddordele) {
    msg_.Show(QStringLiteral("此凭证不能进行插入分录的操作"), VoucherMessages::Icon::Information, QString());
    return false;
  }
  return basOperate::CheckPzModify(env_, msg_, task_, v_.head);
}

// Checks go from the general to the particular: mode, outside system's permission, the voucher's
// state, then the entry. The first refusal is the one told.
bool EntrySession::MayDeleteEntry(const VoucherEntry* entry) {
  if (task_.EditState == EditMode::None) return false;
  const PzMode mode = task_.PzState;
  if (!StoresBill(mode) && !OutsideTable(mode)) {
    msg_.Show(QStringLiteral("在本系统或本状态下不能执行删除分录"), VoucherMessages::Icon::Information);
    return false;
  }
  if (OtherSystem(mode) && !v_.head.bvouchaddordele) {
    msg_.Show(QStringLiteral("此凭证不能进行删除分录的操作"), VoucherMessages::Icon::Information, QString());
    return false;
  }
  if (!basOperate::CheckPzModify(env_, msg_, task_, v_.head)) return false;
  // A line without an entry has no marks to examine, and the checks below read through the
  // pointer.
  if (!entry) return true;
  if (!entry->coutbillsign.isEmpty() &&
      (v_.head.coutsysname == QLatin1String("AP") || v_.head.coutsysname == QLatin1String("AR"))) {
    msg_.Show(QStringLiteral("此分录不能进行删除操作"), VoucherMessages::Icon::Information, QString());
    return false;
  }
  if (StoresBill(mode)) {
    if (Cleared(entry->iflagbank)) {
      msg_.Show(QStringLiteral("此分录已在银行对账中两清,不能删除"));
      return false;
    }
    if (Cleared(entry->iflagperson)) {
      msg_.Show(QStringLiteral("此分录已在个人往来对账中两清,不能删除"));
      return false;
    }
  }
  // An entry in another system's mode can go if all five edit flags are set; a single false one,
  // such as bItemedit, refuses it.
  if (OtherSystem(mode) &&
      !(entry->bvalueedit && entry->bcodeedit && entry->bPCSedit && entry->bDeptedit && entry->bItemedit)) {
    msg_.Show(QStringLiteral("此外部凭证分录不能删除"));
    return false;
  }
  return true;
}

// Rows count from 1, and one past the end is allowed: with three entries, row 4 appends. Posted
// vouchers are turned away, being neither in editing nor Changeable.
bool EntrySession::InsertEntry(const QList<VoucherEntry>& rows, int row) {
  if (task_.EditState == EditMode::None || row < 1 || row > rows.size() + 1) return false;
  if (!task_.Editing() && !Changeable(task_.EditState)) return false;
  StartChange(task_);
  // The bill's rows replace the session's entries first, so what has been typed since the last
  // store survives the redraw.
  v_.entries = rows;
  v_.entries.insert(row - 1, VoucherEntry());
  ShiftEntryDetails(row, 1);
  view_.ShowVoucher(true);
  return true;
}

bool EntrySession::DeleteEntry(const QList<VoucherEntry>& rows, int row) {
  // Unlike insertion, the row must exist: with three entries, 4 is refused.
  if (task_.EditState == EditMode::None || row < 1 || row > rows.size()) return false;
  if (!task_.Editing() && !Changeable(task_.EditState)) return false;
  StartChange(task_);
  v_.entries = rows;
  v_.entries.removeAt(row - 1);
  ShiftEntryDetails(row, -1);
  view_.ShowVoucher(true);
  return true;
}

// A null QVariant turns into an empty string, which is how the cancelling commands clear a name;
// the void command reads an empty name as "not audited" or "not signed".
void EntrySession::SetReviewed(const QVariant& ccheck, const QVariant& ccashier, VoucherMark iflag) {
  v_.head.ccheck = ccheck.toString();
  v_.head.ccashier = ccashier.toString();
  v_.head.iflag = iflag;
  view_.ShowReview();
}

void EntrySession::Audit() {
  if (task_.PzState != PzMode::Audit || task_.EditState == EditMode::None) return;
  VoucherReview review(env_, msg_.Reporter(), task_.CurAuthId);
  const auto valid = [this] {
    // Validation works on a copy, so nothing it may alter reaches the voucher on the bill.
    Voucher v = v_;
    return VoucherValidator(env_, msg_, task_).PzValid(v);
  };
  const VoucherReview::Outcome o = review.Audit(ReviewTarget::Of(v_.head), valid);
  if (o == VoucherReview::Outcome::Done) SetReviewed(env_.UserName(), v_.head.ccashier, VoucherMark::Valid);
  if (o == VoucherReview::Outcome::MarkedInError) {
    SetReviewed(QVariant(), v_.head.ccashier, VoucherMark::Error);
    return;  // the auditor stays on the voucher marked in error
  }
  // Done and Failed go on to the next voucher; other outcomes keep the auditor where he is.
  if (o != VoucherReview::Outcome::Done && o != VoucherReview::Outcome::Failed) return;
  // In a list of three, index 1 moves to 2, while index 2 stays, as there is no row after it.
  if (ListMode() && browseIndex_ < static_cast<int>(browseRows_.size()) - 1) BrowseByMode(Walk::Next);
}

void EntrySession::CancelAudit() {
  if (task_.PzState != PzMode::Audit || task_.EditState == EditMode::None) return;
  VoucherReview review(env_, msg_.Reporter(), task_.CurAuthId);
  // Clears the auditor but keeps the cashier and the voucher's mark.
  if (review.CancelAudit(ReviewTarget::Of(v_.head)) == VoucherReview::Outcome::Done)
    SetReviewed(QVariant(), v_.head.ccashier, v_.head.iflag);
}

void EntrySession::ToggleErrorMark() {
  if (task_.PzState != PzMode::Audit || task_.EditState == EditMode::None) return;
  VoucherReview review(env_, msg_.Reporter(), task_.CurAuthId);
  // Receives the mark the review settled on and is used when the outcome is Done. The auditor's
  // name is cleared whichever way the mark was toggled.
  VoucherMark flag = VoucherMark::Valid;
  if (review.ToggleErrorMark(ReviewTarget::Of(v_.head), &flag) == VoucherReview::Outcome::Done)
    SetReviewed(QVariant(), v_.head.ccashier, flag);
}

void EntrySession::Sign() {
  if (task_.PzState != PzMode::CashierSign || task_.EditState == EditMode::None) return;
  VoucherReview review(env_, msg_.Reporter(), task_.CurAuthId);
  if (review.Sign(ReviewTarget::Of(v_.head)) == VoucherReview::Outcome::Done)
    SetReviewed(v_.head.ccheck.isEmpty() ? QVariant() : QVariant(v_.head.ccheck), env_.UserName(),
                VoucherMark::Valid);
}

void EntrySession::CancelSign() {
  if (task_.PzState != PzMode::CashierSign || task_.EditState == EditMode::None) return;
  VoucherReview review(env_, msg_.Reporter(), task_.CurAuthId);
  // The auditor and the mark are handed back unchanged, so just the cashier's name disappears from
  // the header.
  if (review.CancelSign(ReviewTarget::Of(v_.head)) == VoucherReview::Outcome::Done)
    SetReviewed(v_.head.ccheck.isEmpty() ? QVariant() : QVariant(v_.head.ccheck), QVariant(),
                v_.head.iflag);
}
