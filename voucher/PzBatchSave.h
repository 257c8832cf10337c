// Outside vouchers (transfer store and fill by another system) become ledger
// vouchers here: the one on screen (保存) or every waiting one (成批保存凭证),
// each in its own transaction, with the outside system's acceptance inside it.
#pragma once

#include <QList>
#include <QString>
#include <functional>

#include "voucher/Voucher.h"
#include "voucher/VoucherTask.h"

class VoucherEnv;
class VoucherMessages;

class PzBatchSave {
 public:
  // Asked inside the transaction after the lines are written, in the fill
  // mode of another system: false rolls the voucher back (that system
  // refused it).
  using SaveHook = std::function<bool(int period, const QString& csign, int number)>;
  // Progress of a voucher being written: bill date "yyyy.mm.dd", type,
  // number and the line being copied (1..n).
  using Progress = std::function<void(const QString& date, const QString& csign, int number, int line)>;

  // One waiting outside voucher, as the lists show it.
  struct Waiting {
    QString coutsysname;
    int ioutperiod = 0;
    QString doutbilldate;  // "yyyy.mm.dd"
    QString csign, coutsign, coutno_id;
  };
  struct Result {
    int generated = 0;
    int failed = 0;
    bool stopped = false;  // a closed month ended the batch
    bool nothing = false;  // nothing was waiting
  };

  PzBatchSave(VoucherEnv& env, VoucherMessages& msg, const VoucherTask& task);

  void SetSaveHook(SaveHook hook) { hook_ = std::move(hook); }
  void SetProgress(Progress p) { progress_ = std::move(p); }

  // Vouchers of the outside table not yet generated, in the order of their
  // system, period, bill date, type, business type and number. In the fill
  // mode of another system only that system's vouchers made by the operator
  // (the vouchers the start-up offers him); in the transfer store all of them.
  QList<Waiting> WaitingVouchers() const;

  // The ledger number of the outside voucher with the keys of `head` once
  // it is generated; 0 while it waits.
  int GeneratedNumber(const VouchHead& head) const;

  // 成批保存凭证: generates every waiting voucher with system numbers and no
  // questions; a voucher that fails (lock, quiet check, number, write, the
  // outside system's refusal) is counted and left waiting. A closed month
  // stops the batch with its message. "没有未生成的凭证,不需生成!" when empty.
  Result Run();
  // The result window's text for a finished batch.
  static QString ResultText(const Result& r);

  // 保存 of the outside voucher on screen (keys in `head`: coutsysname,
  // ioutperiod, coutsign, coutno_id; csign, bill date and, under manual
  // numbering, ino_id as typed). `validated`: the voucher was just checked
  // fully while it was stored back. On success `head` carries iflag 1 and the
  // number. Every refusal has shown its message.
  bool GenerateShown(VouchHead& head, bool validated);

 private:
  // The voucher's rows as entered (zero lines dropped) for the checks.
  Voucher readVoucher(const Waiting& w) const;
  // Writes the voucher's lines numbered 1..n, marks its outside rows and
  // asks the hook, in one transaction. False when the hook refused; throws
  // DbError on a failed statement (the transaction is rolled back). A
  // system number (`systemNumber`) stored by another station meanwhile is
  // replaced by the next free one (its lock released) in `number`.
  bool write(const Waiting& w, int& number, bool systemNumber);
  // write under a system number: a number lost to another station meanwhile
  // gives way to the next free one (its lock released), as often as it is
  // lost; `number` ends as the one written or tried last.
  bool writeNumbered(const Waiting& w, const QString& csign, int& number);
  bool monthClosed(int period) const;
  void releaseVoucher(const Waiting& w);

  VoucherEnv& env_;
  VoucherMessages& msg_;
  const VoucherTask& task_;
  SaveHook hook_;
  Progress progress_;
};
