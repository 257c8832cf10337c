// The cashier's shared services: a bank account's reconciliation settings
// (statement direction, start and cut-off date), its two opening balances,
// the clearing marks, and the four sums every adjustment figure is made of.
// Window-free; every value is bound and money is int64 ten-thousandths.
// The keystroke rules of date and number boxes are outside/YhPubMod.h.
#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

#include "outside/Money.h"
#include "outside/YhPubMod.h"

class DbConnection;
class EngineReporter;
class LedgerEnv;

namespace YhPubMod {

inline constexpr const char* kCaption = "提示信息";

// ---- tolerance and clearing marks ------------------------------------

// Balance checks and adjusted balances treat a difference below 0.01 as
// zero.
bool IsNil(Money m);
// A clearing mark (iflagbank, iflag) other than NULL and 0 is matched.
bool IsMarked(const QVariant& mark);
// Mark of an automatic match whose later date is `later`: its period in the
// login year, 1 when the date lies outside the year's periods.
int AutoMark(LedgerEnv& env, const QDate& later);
// Mark of a hand match: the login period + 12, whatever the lines' dates.
int HandMark(int loginPeriod);
// What the 两清 column shows: "" open, "○" automatic, "Y" by hand.
QString MarkText(const QVariant& mark);

// Function id of a cashier function numbered `number` ("040701" ...):
// "CS" + number in the cashier program (run mode "XJ"), "GL" + number in
// every other run mode, so that rights and account locks are checked
// whichever program runs.
QString FunctionId(const LedgerEnv& env, const QString& number);

// ---- the account's reconciliation settings ----------------------------

// code.bd_c: true when the statement keeps its balance on the debit side.
// A missing account says "在科目库中找不到编码 = <code> 的记录。" and
// answers false (credit).
bool GetBankDir(LedgerEnv& env, EngineReporter& rep, const QString& code);
// Stores code.bd_c; false (with the message above) for a missing account.
bool SetBankDir(LedgerEnv& env, EngineReporter& rep, const QString& code, bool debit);
// Stores code.dbegin; false with "科目库中找不到编码 = <code> 的记录。" for
// a missing account.
bool SetDzStartDate(LedgerEnv& env, EngineReporter& rep, const QString& code, const QDate& date);
// code.dbegin, or the ledger's start date when none is stored.
QDate GetDzStartDate(LedgerEnv& env, const QString& code);
// code.dbegin as stored: a null date when none is.
QDate StoredDzStartDate(LedgerEnv& env, const QString& code);
// code.dEnd: cut-off date of the last automatic matching; a null date when
// that run had none.
QDate GetDzEndDate(LedgerEnv& env, const QString& code);
// Stores code.dEnd (a null date stores NULL).
void SetDzEndDate(LedgerEnv& env, const QString& code, const QDate& date);
// The account's foreign currency, "" for a home-currency account.
QString GetKmExch(LedgerEnv& env, const QString& code);

// ---- opening balances -------------------------------------------------

// Journal balance before adjustment: md of the account's period-20 row,
// added when missing. Amounts are rounded to 0.01 when read.
void SetRjzBegin(DbConnection& conn, const QString& code, Money amount);
Money GetRjzBegin(DbConnection& conn, const QString& code);
// Statement balance before adjustment: mmoney of the account's opening
// row (rp_bankrecp.ibegin 0), added when missing.
void SetBankBegin(DbConnection& conn, const QString& code, Money amount);
Money GetBankBegin(DbConnection& conn, const QString& code);

// ---- the reconciliation line sets --------------------------------------

// The journal lines of a bank account that take part in reconciliation:
// posted and valid (also those marked in error), not written off, outside
// period 20, and of the period-21 opening items only those dated before the
// start date. Alias "v." is not used; binds (account, start date).
QString JournalLineCondition();
QVariantList JournalLineParams(const QString& code, const QDate& startDate);
// Open-work statement lines of an account: not the opening row, not
// written off. Binds (account).
QString StatementLineCondition();

// ---- sums ---------------------------------------------------------------

// Which dates a sum takes, measured against its `date`: the opening items
// (before it), the lines from it on, or every date.
enum class SumMode { Before = 1, FromStart = 2, AnyDate = 0 };

struct SumFilter {
  std::optional<bool> writtenOff;  // none: both; false: live; true: written off
  SumMode mode = SumMode::Before;
  std::optional<bool> matched;  // none: both; true: marked; false: open
  QDate toDate;                 // valid: not after this date
  // Valid: of the period-21 opening items only those before this date, the
  // ones the reconciliation takes (journal sums only).
  QDate reconStart;
};

// One side of the posted journal lines of the account outside period 20
// (foreign amounts when `foreign`). FromStart leaves the period-21 items
// out. Lines marked in error count as they do in the reconciliation.
Money SumAccVouch(DbConnection& conn, const QString& code, const QDate& date, bool debit, bool foreign,
                  const SumFilter& filter = {});
// Debit minus credit of the same lines: Before takes the period-21 items
// dated before `date`, FromStart the lines from `date` on outside period 21.
Money NetAccVouch(DbConnection& conn, const QString& code, const QDate& date, const QDate& toDate,
                  bool foreign, std::optional<bool> writtenOff = {}, SumMode mode = SumMode::Before);
// One column (debit when `debit`) of the account's statement lines.
Money SumBankRecp(DbConnection& conn, const QString& code, const QDate& date, bool debit,
                  const SumFilter& filter = {});
// Debit minus credit of the account's statement lines.
Money NetBankRecp(DbConnection& conn, const QString& code, const QDate& date, const QDate& toDate,
                  std::optional<bool> writtenOff = {}, SumMode mode = SumMode::Before);

// ---- input helpers ------------------------------------------------------

// Splits "银行存款(102)" at its first "(" into name and code (the rest less
// its last character). Without "(" it answers false and leaves both.
bool SplitKmText(const QString& text, QString& name, QString& code);

// Amount boxes. Answers the key (0 when refused); appendPoint is set when a
// "." must be typed after the digit (the integer part just became full).
struct MoneyKey {
  int key = 0;
  bool appendPoint = false;
};
MoneyKey MoneyKeyPress(int key, const BoxState& box, bool noSign = false, int maxLength = 16,
                       int decimals = 2);

// The print formats of the cashier, for their page set-up.
inline constexpr const char* kPrintFormats[] = {"GLZp",      "GLYhDzd",     "GLYhQcDzd", "GLYhQcRjz",
                                                "GLYhQc",    "GLYhYeDjb",   "GLYhYeDjbMx",
                                                "GLYhDzdGd", "GLYhRjzGd",   "GLYhDzdWd", "GLYhRjzWd"};

}  // namespace YhPubMod
