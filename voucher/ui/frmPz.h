// The voucher entry window: hosts the voucher bill, turns the operator's keys
// into the component's commands and lets the engines decide every rule.
#pragma once

#include <QDate>
#include <QHash>
#include <QMainWindow>
#include <functional>
#include <vector>

#include "voucher/PzRenumber.h"
#include "voucher/Voucher.h"
#include "voucher/VoucherTask.h"

class PZBill;
class QAction;
class VoucherEnv;
class VoucherLogin;
class VoucherMessages;

class frmPz : public QMainWindow {
  Q_OBJECT

 public:
  // The engines' environment, the operator's message sink and the task run
  // by this window; all outlive the window.
  frmPz(VoucherEnv& env, VoucherMessages& msg, VoucherTask& task, QWidget* parent = nullptr);
  ~frmPz() override;

  PZBill* Bill() const { return bill_; }
  int EditState() const { return task_.EditState; }
  const VouchHead& Head() const { return v_.head; }
  // Login date: the date a new voucher starts with.
  void SetLoginDate(const QDate& d) { loginDate_ = d; }
  // The operator may renumber vouchers (the right of the renumbering task).
  void SetMayRenumber(bool may);
  // The login object holding the task locks (none: no task locks are taken).
  void SetLogin(VoucherLogin* login) { login_ = login; }
  QAction* Action(const QString& name) const { return actions_.value(name); }

  // Opening in fill mode: the newest unposted voucher, or the empty voucher.
  void LoadFirst();
  void SetEmptyPz();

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
  enum class Walk { First, Prev, Next, Last };
  void Browse(Walk w);
  void ShowCalendar();
  void ShowCalculator();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void buildMenus();
  QAction* addCommand(QMenu* menu, const QString& name, const QString& caption, const QKeySequence& key,
                      std::function<void()> fn);
  void connectBill();
  void setBrowseEnabled(bool first, bool last);
  void updateBrowseButtons();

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
  Voucher collect() const;
  bool resolveAccount(int row, const QString& text, bool quiet);
  void fillBill();
  bool loadShown();  // loads v_.head's keys and shows the voucher
  bool checkSavePz();
  void startNew(bool focusType);
  void newHeadNumber();
  void showStored();
  // Keys of a neighbouring unposted/posted voucher; false when none.
  bool findVoucher(Walk w, VouchHead& out) const;
  bool taskRequest(const QString& funcId, bool take);

  VoucherEnv& env_;
  VoucherMessages& msg_;
  VoucherTask& task_;
  PZBill* bill_ = nullptr;
  Voucher v_;
  std::vector<VoucherEntry> lines_;  // entry rows of the bill, row 1 first
  QHash<QString, QAction*> actions_;
  QDate loginDate_ = QDate::currentDate();
  bool busy_ = false;
  VoucherLogin* login_ = nullptr;
  // Keys of the voucher shown before a change (255/255/255/0 when none).
  int oldbook_ = 255, oldperiod_ = 255, oldisignseq_ = 255, oldino_id_ = 0;
};
