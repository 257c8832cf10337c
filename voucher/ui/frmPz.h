// The voucher entry window: hosts the voucher bill, turns the operator's keys
// into the component's commands and lets the engines decide every rule.
#pragma once

#include <QDate>
#include <QHash>
#include <QMainWindow>
#include <QSet>
#include <functional>
#include <vector>

#include "voucher/EntrySession.h"
#include "voucher/PzBatchSave.h"
#include "voucher/PzRenumber.h"
#include "voucher/VoucherQuery.h"
#include "voucher/Voucher.h"
#include "voucher/VoucherStore.h"
#include "voucher/VoucherTask.h"

class AssetDetails;
class PZBill;
class QAction;
class frmFZXInfor;
class frmpzcx;
class VoucherEnv;
class VoucherLogin;
class VoucherMessages;

class frmPz : public QMainWindow, private EntrySession::View {
  Q_OBJECT

 public:
  // The engines' environment, the operator's message sink and the task run
  // by this window; all outlive the window.
  frmPz(VoucherEnv& env, VoucherMessages& msg, VoucherTask& task, QWidget* parent = nullptr);
  ~frmPz() override;

  PZBill* Bill() const { return bill_; }
  EditMode EditState() const { return task_.EditState; }
  const VouchHead& Head() const { return v_.head; }
  // Before 预览 (3), 打印 (2) or 输出 (4): a voucher entered or changed by
  // hand stored first; a voucher of the generating modes not yet generated
  // refused (said). False when the print does not go on.
  bool ReadyToPrint(int tyIndex);
  // Login date: the date a new voucher starts with.
  void SetLoginDate(const QDate& d) { session_.SetLoginDate(d); }
  // The operator may renumber vouchers (the right of the renumbering task).
  void SetMayRenumber(bool may);
  // The login object holding the task locks (none: no task locks are taken).
  void SetLogin(VoucherLogin* login) { login_ = login; }
  QAction* Action(const QString& name) const { return actions_.value(name); }
  // Opens the voucher print dialog (tyIndex 2 print, 3 preview, 4 export);
  // the print commands stay disabled without it.
  void SetPrintOpener(std::function<void(int tyIndex)> opener);
  // The voucher on screen has quantities or foreign amounts.
  bool ShowsQuantityLayout() const;
  // The vouchers the query modes walk.
  const QList<VouchHead>& BrowseRows() const { return session_.BrowseRows(); }

  // Opening in fill mode: the newest unposted voucher, or the empty voucher.
  void LoadFirst() { session_.LoadFirst(); }
  void SetEmptyPz() { session_.SetEmpty(); }

  // Caption, menus and toolbar of the working mode (PzState).
  void SetMenuByState();
  // The vouchers the query modes walk and the one to show first.
  void SetBrowseList(const QList<VouchHead>& rows, int index) { session_.SetBrowseList(rows, index); }
  // The outside system's acceptance of each voucher generated here.
  void SetSaveHook(PzBatchSave::SaveHook hook) { saveHook_ = std::move(hook); }
  // Opening in the task's mode; false when the voucher to show could not be
  // loaded (the window is then not shown).
  bool OpenByState() { return session_.Open(); }
  // Turns the window to another mode over `rows` (the voucher being entered
  // is stored or, when the operator agrees, dropped first); its caption,
  // menus and toolbar follow. False when it stays as it was or closes.
  bool SwitchMode(PzMode mode, const QList<VouchHead>& rows = {}, int index = 0);
  // A toolbar button ("Key1".."Key16") as the mode dispatches it.
  QAction* ToolButton(const QString& key) const { return keys_.value(key); }
  void ToolbarClick(const QString& key);
  // The component's texts by id (captions and tool tips of the modes).
  static QString LanText(int id);

  // Commands.
  void NewVoucher();     // 增加凭证
  bool SaveVoucher();    // 保存
  void CancelChange();   // 放弃
  void VoidOrRestore();  // 作废/恢复
  void Reverse();        // 冲销凭证: asks for the posted voucher
  // Shows the reversal of the posted voucher as a new voucher; false when
  // it is refused (the refusal has been shown).
  bool ReverseVoucher(int period, const QString& csign, int number);
  void StoreCommon();  // 生成常用凭证: asks for code and description
  bool StoreAsCommon(const QString& code, const QString& text);
  void CallCommon();  // 调用常用凭证: asks for the code
  bool CallCommonVoucher(const QString& code);
  void Renumber();  // 整理凭证: asks for the month
  // Tidies the month: `pick` marks the voided vouchers to delete (one mark
  // per row; an empty answer cancels). Holds the renumbering task meanwhile.
  using VoidedPicker = std::function<QList<bool>(const QList<PzRenumber::VoidedVoucher>&)>;
  void RenumberMonth(int period, const VoidedPicker& pick);
  void InsertEntry();  // 插入分录
  void DeleteEntry();  // 删除分录
  using Walk = EntrySession::Walk;
  void Browse(Walk w) { session_.Browse(w); }
  void ShowCalendar();
  void ShowCalculator();
  // Look-ups from the current entry.
  void LatestBalance();  // 查最新余额
  void AuxDetailView();  // 查辅助明细
  void DrillLedger();    // 联查明细帐
  void DrillSource();    // 联查原始单据
  // 票号登记 for entry `row` (1-based): the accepted registration is written
  // with the voucher; false when the operator gave it up.
  bool RegisterCheque(int row);
  // Checks the entry under the cursor as leaving its line does (entry rules,
  // entry-time controls, cash-flow total); false when it was refused, the
  // refusal shown and the cursor on the cell at fault.
  bool CommitCurrentEntry();
  // Commands of the query and outside modes.
  void BrowseByMode(Walk w) { session_.BrowseByMode(w); }  // 首张 .. 末张 over the mode's vouchers
  void SaveByMode();          // 保存; generation of the outside voucher shown
  void CancelByMode() { session_.CancelByMode(); }  // 放弃
  void SaveAll();             // 成批保存凭证
  void Locate();              // 查找定位: asks for the business keys
  bool LocateVoucher(const VouchHead& keys) { return session_.LocateVoucher(keys); }
  // Review commands of the audit and cashier modes (frmPzReview.cpp).
  void AuditShown();        // 审核凭证
  void CancelAuditShown();  // 取消审核
  void ErrorMarkShown();    // 标错/取消
  void SignShown();         // 签字
  void CancelSignShown();   // 取消签字
  enum class BatchKind { Audit, CancelAudit, Sign, CancelSign };
  void BatchReview(BatchKind kind);  // 成批审核凭证 .. 成批取消签字
  void FindVouchers();               // 查询: the conditions window, then its first voucher
  // The list a query found and the conditions window that found it (kept
  // for the task's later searches; owned by the caller).
  void SetReviewList(const QList<VouchListRow>& rows, int index, frmpzcx* conditions);
  const QList<VouchListRow>& ReviewRows() const { return reviewRows_; }
  void FindSubVoucher();  // 查找分单: asks for the page
  void ShowSubVoucher(int page);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildMenus();
  QAction* addCommand(QMenu* menu, const QString& name, const QString& caption, const QKeySequence& key,
                      std::function<void()> fn);
  void connectBill();
  void setBrowseEnabled(bool first, bool last);
  void updateBrowseButtons() { session_.UpdateWalk(); }

  // Bill events.
  void onHeadCellLeave(int col, int& cancel);
  void onCellLeave(int line, int col, int& cancel);
  void onBeforeEdit(int& ok);
  void onRefRequest(int kind, QString& value);

  // The voucher between the bill and the engines.
  VoucherEntry& entryAt(int row);
  void syncLine(int line);
  void showAux(const VoucherEntry& e);
  void syncHead();
  // The session's view of this window.
  bool Gather(Voucher& typed, QList<int>& dropped) override;
  void ShowVoucher(bool sameVoucher) override { fillBill(sameVoucher); }
  void ShowStored() override;
  void ShowEmpty() override;
  void ShowNew(bool focusType) override;
  void ShowMarks() override;
  void SetWalkEnabled(bool toFirst, bool toLast) override { setBrowseEnabled(toFirst, toLast); }
  void EndTask() override { close(); }
  void LockBill(bool locked) override;
  void ShowGenerated() override;
  bool NothingTyped() override;
  void ShowFilledNew() override;
  void ShowReview() override;
  // The voucher to store: blank rows dropped (their rows into `dropped`,
  // ascending), entries and cash-flow rows numbered 1..n.
  Voucher collect(QList<int>* dropped = nullptr) const;
  bool resolveAccount(int row, const QString& text, bool quiet);
  // Foreign currency and quantity of the entries (frmPzCurrency.cpp).
  void onCellEnter(int line, int col);
  void onCellKeyPress(int line, int col, int& key);
  void onRecalcKey(int which);
  void showCurrent(int line);
  void applyAccountCurrency(int line, const QString& oldCode);
  void leaveAmountCell(int line, int col, int& cancel);
  void showLineCurrency(int line, const VoucherEntry& e);
  void showQuantity(const VoucherEntry& e);
  void normalizeEntry(VoucherEntry& e) const;
  bool anyCurrency(int exceptRow) const;
  int enteredRow_ = 0;  // entry row holding the cursor (0 none)
  int newRow_ = 0;      // that row while it is a new entry being typed (0 none)
  // Shows v_ on the bill; `sameVoucher` (entries inserted or deleted) keeps
  // the voucher's asset details as they are.
  void fillBill(bool sameVoucher = false);
  bool checkSavePz() { return session_.Store(); }
  // Rows filled from a common voucher whose entry-time controls have not run.
  bool checkFilledRows();
  void startNew(bool focusType) { session_.StartNew(focusType); }
  void newHeadNumber();
  bool taskRequest(const QString& funcId, bool take);
  // The renumbering's work under its task; true when the window is to show
  // the month afresh.
  bool renumberMonth(int period, const VoidedPicker& pick);
  // Look-ups (frmPzLookups.cpp): menus and window keys; the current cell is
  // left first (false: it was refused) and `row` is the entry meant.
  void installLookups();
  bool lookupEntry(int& row);
  // Line events (frmPzEvents.cpp).
  void onEntryEnter(int line, int col);
  void onRowChang();
  void onRowLeave(int& ok);
  void onAuxRequest(int x);
  void onHeadLeave(int& ok);
  void onNewLine();
  // The auxiliary-item dialog over the entry of visible `line`, when its
  // account keeps any item; true when it was confirmed.
  // The auxiliary-item dialog on the entry of `line`; `sameAccount` when the
  // entry keeps the account it had (its items are offered as they are).
  enum class AuxEdit { NoItems, Cancelled, Done };
  AuxEdit editAuxItems(int line, bool sameAccount);
  bool editAuxItems(int line);
  int baseRow_ = 0;         // row whose entry was taken when the cursor came
  VoucherEntry baseEntry_;  // that entry as it stood (or as last committed)
  bool inRowLeave_ = false;
  // Project asset details of the voucher on screen (frmPzAssets.cpp): kept
  // only when the account set records them and the task has its work tables.
  bool assetsKept() const { return session_.AssetsKept(); }
  void resetAssets() { session_.ResetAssets(); }
  // The auxiliary dialog's asset button for the entry of bill row `row`.
  void offerAssets(frmFZXInfor& dlg, AssetDetails& engine, int row);
  // Cash-flow split of the entry on visible `line` (frmPzCashFlow.cpp):
  // the split rule (asks with the dialog) and the total rule.
  bool AskCashFlow(int line);
  bool CheckCashSum(int line, Money amount, bool debit);
  // The voucher as the bill holds it, entries numbered by row.
  Voucher entriesByRow() const;
  // F2 on the rate cell of visible `line` (frmPzRatePick.cpp): a rate of the
  // line's currency; false when none was chosen or the entry may not change.
  bool pickRate(int line, QString& value);
  // "-" typed into the debit or credit cell of visible `line`: the side's
  // quantity takes the sign the amount will have.
  void minusKey(int line, int col);
  // Modes.
  void buildToolbar();
  QAction* addPending(QMenu* menu, const QString& name, const QString& caption, const QKeySequence& key,
                      const QString& why);
  void relinkToolbar();
  bool outsideMode() const { return session_.OutsideMode(); }
  bool listMode() const { return session_.ListMode(); }
  bool showListRow(int index) { return session_.ShowListRow(index); }
  void generateShown();
  bool confirmOutsideClose();

  VoucherEnv& env_;
  VoucherMessages& msg_;
  VoucherTask& task_;
  PZBill* bill_ = nullptr;
  // The command logic and the voucher it works on; the members below refer
  // into it so the window's handlers read the one voucher.
  EntrySession session_{env_, msg_, task_, *this};
  Voucher& v_ = session_.Current();
  bool& busy_ = session_.Busy();
  QList<ChequeWrite>& pendingCheques_ = session_.PendingCheques();
  const QDate& loginDate_ = session_.LoginDate();
  std::vector<VoucherEntry> lines_;  // entry rows of the bill, row 1 first
  QHash<QString, QAction*> actions_;
  VoucherLogin* login_ = nullptr;
  QSet<int> uncheckedRows_;  // rows filled in, not yet through the line controls
  QHash<QString, QAction*> keys_;      // toolbar buttons by key
  QList<QMetaObject::Connection> keyLinks_;
  std::function<void(int)> printOpener_;
  PzBatchSave::SaveHook saveHook_;
  QList<VouchListRow> reviewRows_;  // the query's rows behind the session's browse list
  frmpzcx* conditions_ = nullptr;
};
