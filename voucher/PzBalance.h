// Latest balance of an entry's account at the end of the voucher's period:
// the stored balance (balance tables plus unposted vouchers) narrowed to the
// entry's auxiliary objects, corrected by the voucher on screen. Reads only.
#pragma once

#include <QList>
#include <QString>

#include "outside/Money.h"
#include "voucher/EntryKeys.h"
#include "voucher/Voucher.h"
#include "voucher/VoucherTask.h"

class DbConnection;
class VoucherEnv;

class PzBalance {
 public:
  // One balance record. Amounts in ten-thousandths; directions "借", "贷"
  // or "平"; the begin and end figures are shown on their direction's side.
  struct YeInfo {
    QString BeginDir, EndDir;
    Money BeginAmt, BeginFc, EndAmt, EndFc;
    double BeginQty = 0, EndQty = 0;
    Money DebitAmt, CreditAmt, DebitFc, CreditFc;
    double DebitQty = 0, CreditQty = 0;
    Money SumDebitAmt, SumCreditAmt, SumDebitFc, SumCreditFc;
    double SumDebitQty = 0, SumCreditQty = 0;
  };

  // A debit-positive balance and the movements of the period and the year.
  struct Figures {
    Money begin, beginFc, debit, credit, debitFc, creditFc, sumDebit, sumCredit, sumDebitFc, sumCreditFc;
    double beginQty = 0, debitQty = 0, creditQty = 0, sumDebitQty = 0, sumCreditQty = 0;
    void AddMovement(Money d, Money c, Money dFc, Money cFc, double dQty, double cQty);
    void Add(const Figures& o);
    YeInfo ToYe() const;
  };

  struct Result {
    QString refusal;  // non-empty: shown instead of the table
    QString account;  // name + "(" + code + ")"
    QString aux;      // names of the auxiliary objects
    QString measure, currency;
    int period = 0;
    YeInfo ye;
  };

  PzBalance(VoucherEnv& env, DbConnection& conn);

  // Stored balance of `code` at the end of `period` (1..12): the year's
  // opening, posted movement of the balance tables (the account table when
  // no key narrows, else the auxiliary table) and the unposted valid lines.
  // Throws DbError.
  Figures Stored(const QString& code, int period, const EntryKeys& keys);

  // Latest balance of entry `current` (index into v.entries) of the voucher
  // on screen. editState: new or changed, other states have nothing
  // unsaved. In states 2 and 3 every entry on screen with the entry's
  // account and keys counts once; in state 3 the voucher's stored lines
  // are taken out first, as the screen replaces them. Throws DbError.
  Result Latest(const Voucher& v, int current, EditMode editState);

 private:
  Figures movement(const QString& sql, const QVariantList& params);

  VoucherEnv& env_;
  DbConnection& conn_;
};
