// The journals (日记账, 现金日记账, 银行日记账): the voucher lines of one
// account with the running balance after each and a total after every day,
// month and year to date. A journal is a condition of the book engine and a
// column set (RjzColumns.h); this file turns the condition dialog's choices
// into that condition and decides what the dialog refuses.
#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "books/BookCondition.h"
#include "books/BookEngine.h"
#include "outside/LedgerRecords.h"

class LedgerEnv;

namespace books::rjz {

enum class Kind { General = 0, Cash = 1, Bank = 2 };

// "日记账", "现金日记账", "银行日记账".
QString Caption(Kind kind);
// Key of the saved column widths: the general-ledger id of the kind in every
// run mode ("GL0312", "GL0401", "GL0403").
QString WidthKey(Kind kind);
// Key of the saved query conditions: "ZRJA", "ZRJB", "ZRJC".
QString SavedCondKey(Kind kind);
// The function the journal holds while its dialog or window is open: the
// cash management program's own ids ("CS…") in run mode "XJ", the general
// ledger's otherwise. Every mode takes one, so no run mode leaves the
// journals unchecked.
QString FunctionId(Kind kind, const QString& runMode);
// The same for the batch print ("GL0313", "GL0402"/"CS0402", "GL0404"/"CS0404").
QString PrintFunctionId(Kind kind, const QString& runMode);
// The message when no account of the kind is designated ("" for the general
// journal or when one is).
QString MissingAccountMessage(LedgerEnv& env, Kind kind);

// The accounts a journal of the kind offers, by code ("code name" entries
// of every grade): cash accounts, bank accounts, or every account; left out
// where the operator has no query right.
QList<AccountEntry> Accounts(LedgerEnv& env, Kind kind);

// What the condition dialog asks.
struct Conditions {
  Kind kind = Kind::General;
  QString account;  // code
  bool byMonth = true;
  int monthFrom = 1, monthTo = 1;  // periods 1..12 (按月查)
  // 按日查: date texts as typed; empty = the fiscal year's first / last day.
  QString dateFromText, dateToText;
  bool includeUnposted = false;
  bool expandCounter = false;
  bool counterCodeOnly = false;   // 编码 (else 名称 + 编码)
  bool counterFirstGrade = true;  // 一级 (else 末级)
};

// Why OK is refused, and the box that gets the focus.
enum class Box { None, Account, DateFrom, DateTo };
struct Refusal {
  QString message;  // "" = accepted
  Box box = Box::None;
  bool Accepted() const { return message.isEmpty(); }
};

// Checks the conditions as OK does; fills empty dates of 按日查 with the
// fiscal year's bounds (as dot texts) on the way.
Refusal Check(LedgerEnv& env, Conditions& c);

// First and last day of the journal.
QDate FirstDate(LedgerEnv& env, const Conditions& c);
QDate LastDate(LedgerEnv& env, const Conditions& c);
// "上年结转", "月初余额" or "昨日余额" by mode and first day.
QString OpeningLabel(LedgerEnv& env, const Conditions& c);
// The window's date label: "月份:2025.03-2025.05" or "日期:2025.03.10-2025.03.31".
QString DateLabel(LedgerEnv& env, const Conditions& c);

// The book of the checked conditions: the account with its sub-accounts
// merged, the lines of the range (the earlier lines of a range that starts
// inside a month counted into the opening), day, month and year-to-date
// totals, counter expansion as asked, the operator's account rights.
BookCondition ToBook(LedgerEnv& env, const Conditions& c);

// The ten saved-condition items of the dialog (months as their month
// texts), and back: FromItems applies stored items onto `c` and answers the
// stored account text.
QList<CondItem> ToItems(LedgerEnv& env, const Conditions& c, const QString& accountText);
QString FromItems(LedgerEnv& env, const QList<CondItem>& items, Conditions& c);

// The saved condition as its items hold it: the account box's text, the
// months as their texts, the flags as "true" or "false".
struct Saved {
  bool byMonth = true;
  QString accountText, month1, month2, dateFromText, dateToText;
  bool includeUnposted = false, expandCounter = false, counterCodeOnly = false, counterFirstGrade = true;
};
QList<CondItem> SavedItems(const Saved& s);
// Applies the items onto `s` (a later item of a number wins).
void ReadSaved(const QList<CondItem>& items, Saved& s);

}  // namespace books::rjz
