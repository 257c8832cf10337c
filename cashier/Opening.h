// Bank reconciliation opening of one account: the start date, the
// statement's balance direction, both balances before adjustment and the
// adjustment at the start date made of the opening items of each side.
#pragma once

#include <QDate>
#include <QString>

#include "outside/Money.h"

class EngineReporter;
class LedgerEnv;

namespace Opening {

struct Figures {
  bool debitDir = false;   // the statement keeps a debit balance
  Money journalOpening;    // J0, 单位日记账调整前余额
  Money statementOpening;  // S0, 银行对账单调整前余额
  Money statementDebit;    // BD: statement lines before the start, debit column
  Money statementCredit;   // BC
  Money journalDebit;      // JD: journal lines before the start, debit side
  Money journalCredit;     // JC

  // 加：银行已收 企业未收 and 减：银行已付 企业未付 on the journal side.
  Money JournalAdd() const { return debitDir ? statementDebit : statementCredit; }
  Money JournalSub() const { return debitDir ? statementCredit : statementDebit; }
  Money JournalAdjusted() const { return journalOpening + JournalAdd() - JournalSub(); }
  // 加：企业已收 银行未收 and 减：企业已付 银行未付 on the statement side.
  Money StatementAdjusted() const { return statementOpening + journalDebit - journalCredit; }
};

struct State {
  QString code;
  QString currency;     // "" for a home-currency account
  QString accountText;  // name(code), and "外币：" + currency for a foreign account
  QDate start;          // stored start date, or the ledger's
  Figures figures;
};

// Everything the opening window shows of the account. A missing account is
// reported and read as a credit statement.
State Load(LedgerEnv& env, EngineReporter& rep, const QString& code);

// The figures at `start`: the stored openings and the opening items of both
// sides dated before it, matched or not, also those written off once matched.
Figures Compute(LedgerEnv& env, const QString& code, const QDate& start, bool debitDir, bool foreign);

// Stores the start date and both openings as one unit. Refuses (with its
// message, storing nothing) an empty start date ("启用日期不能为空"), and a
// new start date while the account has matched lines, or while a
// company-side opening item lies on or after it: such a date would take
// lines out of the reconciliation they were matched or entered for.
bool Save(LedgerEnv& env, EngineReporter& rep, const QString& code, const QDate& start, Money journalOpening,
          Money statementOpening);

// Whether a posted journal line (outside period 20) or a statement line of
// the account carries a clearing mark.
bool IsReconciled(LedgerEnv& env, const QString& code);

// Turns the statement direction after asking; refused on a reconciled
// account ("已对账，不能修改银行对账单的余额方向！"). Answers whether it
// changed; `debitDir` follows.
bool ChangeDirection(LedgerEnv& env, EngineReporter& rep, const QString& code, bool& debitDir);

}  // namespace Opening
