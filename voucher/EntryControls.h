// Controls run when an entry is committed that look beyond the voucher: the
// deficit of cash, bank and current accounts, registered cheques and budgets.
// Each only asks; Yes lets the entry through, No refuses it.
#pragma once

#include <QList>
#include <QString>

#include "voucher/Voucher.h"
#include "voucher/VoucherStore.h"
#include "voucher/VoucherTask.h"

class VoucherEnv;
class VoucherMessages;
struct VoucherAccount;

class EntryControls {
 public:
  EntryControls(VoucherEnv& env, VoucherMessages& msg, const VoucherTask& task);

  // basOperate.CheckFlControl for `entry` of voucher `v`. adding: the entry is
  // new (not yet among v's entries); otherwise it is v's entry with its inid.
  bool CheckFlControl(const Voucher& v, const VoucherEntry& entry, bool adding);
  bool CheckDeficit(const Voucher& v, const VoucherEntry& entry, bool cashier, const VoucherAccount& km,
                    bool adding);
  bool CheckCheque(const Voucher& v, const VoucherEntry& entry);
  bool CheckBudget(const Voucher& v, const VoucherEntry& entry, const VoucherAccount& km, bool adding);
  bool CheckCodePlan(const Voucher& v, const VoucherEntry& entry, const VoucherAccount& km, bool adding);
  // The wide style: overall department and project budgets over the accounts
  // listed for them. answered: a budget applied (its question decided).
  bool CheckBudgetWide(const Voucher& v, const VoucherEntry& entry, bool adding, bool& answered);

  // Cheque rows to write with the voucher (a registered cheque marked used).
  const QList<ChequeWrite>& PendingCheques() const { return cheques_; }
  // After a refusal: the bill column to put the cursor in (4 debit, 5 credit).
  int FocusColumn() const { return focusColumn_; }
  // The cheque control asked to register an unknown cheque (the cheque
  // registration window opens), or to correct a used one (the auxiliary-item
  // dialog opens).
  bool RegistrationRequested() const { return registration_; }
  bool CorrectionRequested() const { return correction_; }

 private:
  bool refuse(const VoucherEntry& entry);
  // Sum of md - mc (debit) of the voucher's other entries matching `match`.
  template <typename Match>
  Money others(const Voucher& v, const VoucherEntry& entry, bool adding, Match match, bool debitOnly) const;
  // Sum of md - mc of the stored lines of a changed voucher matching `match`.
  template <typename Match>
  Money stored(const Voucher& v, Match match, bool debitOnly);
  // Use of an overall budget: the listed accounts' measures (debit, credit or
  // balance on the account's side), posted, unposted, on screen and the entry.
  Money wideUse(const Voucher& v, const VoucherEntry& entry, bool adding, bool project);
  bool planQuestion(const QString& head, Money total, Money used, Money alarm, const QString& usedCaption,
                    const VoucherEntry& entry);

  VoucherEnv& env_;
  VoucherMessages& msg_;
  const VoucherTask& task_;
  QList<ChequeWrite> cheques_;
  int focusColumn_ = 4;
  bool registration_ = false;
  bool correction_ = false;
};
