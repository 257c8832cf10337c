// The bank balance adjustment of one account: both sides' balances at the
// account's cut-off date, the open items each side has not yet booked, and
// the two adjusted balances, which agree when the reconciliation is sound.
// The adjustment statement shows it, the write-off demands it; the detailed
// table lists the open items behind it.
#pragma once

#include <QDate>
#include <QString>
#include <vector>

#include "outside/Money.h"

class EngineReporter;
class LedgerEnv;

namespace Adjust {

struct Figures {
  QString code;
  QString text;          // account name + "(" + code + ")"
  QDate start;           // reconciliation start date
  QDate cutoff;          // cut-off date of the last automatic matching; null: none
  bool debitDir = false;  // the statement keeps a debit balance
  bool foreign = false;   // journal amounts read in the foreign currency
  Money journalBalance;    // 单位账账面余额 B_c
  Money statementBalance;  // 对账单账面余额 B_b
  Money companyReceived;   // 企业已收银行未收: open journal debits
  Money companyPaid;       // 企业已付银行未付: open journal credits
  Money statementDebit;    // open statement debits
  Money statementCredit;   // open statement credits
  Money journalAdjusted;    // A_c
  Money statementAdjusted;  // A_b

  // 银行已收企业未收 and 银行已付企业未付: the open statement lines on the
  // side that raises the statement balance, and on the other side.
  Money BankReceived() const { return debitDir ? statementDebit : statementCredit; }
  Money BankPaid() const { return debitDir ? statementCredit : statementDebit; }
  // The two adjusted balances agree within 0.01.
  bool Balanced() const;
};

// The figures of one bank account. An account missing from the chart is
// reported (see YhPubMod::GetBankDir) and read as a credit statement. Lines
// can sum past what a figure holds (enough statement lines at the line's
// limit, or lines stored before the limits held): then DbError with
// RangeRefusal(code), on either engine.
Figures Compute(LedgerEnv& env, EngineReporter& rep, const QString& code);
// "科目[100201]的金额合计超出可记录的范围（最大922337203685477.58），不能编制余额调节表。".
QString RangeRefusal(const QString& code);

// The bank accounts (code.be = 1, end accounts) in code order, as
// name + "(" + code + ")" with their codes.
struct BankAccount {
  QString code;
  QString text;
};
std::vector<BankAccount> BankAccounts(LedgerEnv& env);

// The figures of every bank account, in code order.
std::vector<Figures> ComputeAll(LedgerEnv& env, EngineReporter& rep);

// The cut-off date as the lists show it ("yyyy.mm.dd"), "" when none.
QString CutoffText(const Figures& f);

// The open items behind the adjustment, each group in its own order.
struct Item {
  QDate date;
  QString text;  // ticket number (statement) or digest (journal)
  Money amount;
};
struct Detail {
  std::vector<Item> bankReceived;     // 加：银行已收企业未收
  std::vector<Item> bankPaid;         // 减：银行已付企业未付
  std::vector<Item> companyReceived;  // 加：企业已收银行未收
  std::vector<Item> companyPaid;      // 减：企业已付银行未付
};
// Which lines a list takes by their clearing mark.
enum class MarkScope { All = 0, Open = 1, Matched = 2 };
// Lines up to the cut-off date, not written off, of the reconciliation's
// line set; the statement groups follow the statement direction, the
// journal groups hold the lines without credit (received) and without
// debit (paid) in the account's currency.
Detail LoadDetail(LedgerEnv& env, const QString& code, MarkScope scope = MarkScope::Open);

}  // namespace Adjust
