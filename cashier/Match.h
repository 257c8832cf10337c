// Bank reconciliation of one account: the bank journal and the statement
// lines the reconciliation window shows, automatic matching (one-to-one,
// then many-to-many by ticket number), hand marks, undo back to a month and
// the balance check. Everything runs on the environment's connection; each
// matching pass and the undo are one transaction, so a failure leaves
// nothing behind.
#pragma once

#include <QDate>
#include <QString>
#include <vector>

#include "cashier/MatchWalk.h"
#include "outside/Money.h"

class DbConnection;
class LedgerEnv;

namespace BankMatch {

// The account as the window was opened on it.
struct Account {
  QString code;
  bool debitDirection = true;  // code.bd_c: the statement balance is a debit balance
  QDate startDate;             // reconciliation start date (启用日期)
  bool foreign = false;        // reconciled in md_f / mc_f
  QDate from, to;              // the window's date range; null = no bound
};

// Reads direction, start date and currency of `code` and takes the date
// range from the months of the account choice: the first day of fromMonth
// to the last day of toMonth (1..12; 0 = no bound). False when the account
// does not exist.
bool LoadAccount(LedgerEnv& env, QString code, int fromMonth, int toMonth, Account& out);

// A line of either side as the window lists it.
struct Line {
  qint64 id = 0;
  QDate date;        // dbill_date / ddate
  QDate ticketDate;  // dt_date (journal only)
  QString settle;    // csettle
  QString ticket;    // cn_id
  bool debit = true; // 借 / 贷
  Money amount;
  int mark = 0;      // 0 open, 1..12 automatic, 13..24 by hand
  QString sign;      // voucher type and number (journal only)
  int voucherNo = 0;
  QString digest;
};

// The lines of the window: valid, posted, not written off, outside the
// opening row, in the range; open ones only unless showMatched. Journal
// lines in voucher order; a foreign line whose foreign amounts are both
// below 0.01 is left out. Statement lines by date.
std::vector<Line> LoadJournal(DbConnection& conn, const Account& acc, bool showMatched);
std::vector<Line> LoadStatement(DbConnection& conn, const Account& acc, bool showMatched);

struct AutoResult {
  bool ran = false;        // false: one side had no open line (nothing to reload)
  int pairs = 0;           // one-to-one pairs marked
  int groups = 0;          // many-to-many ticket groups marked
  int journalMarked = 0;   // lines marked by the many-to-many pass
  int statementMarked = 0;
  // The many-to-many pass failed (its text): the one-to-one marks are
  // stored, none of the groups' marks is.
  QString groupError;
};

// Automatic matching. Stores the cut-off in code.Dend (NULL when none),
// marks the one-to-one pairs with the period of the later date (1 when
// that date lies outside the year) in one transaction, then, with the
// ticket option, groups the remaining open lines by ticket (and
// settlement) and marks groups whose sums agree, in a second transaction;
// a group's mark comes from the earliest dates of its own lines. Throws
// DbError when the one-to-one pass fails (it leaves nothing); a failure of
// the many-to-many pass leaves its own marks out and is answered in
// groupError, since the first pass's marks are stored by then. Throws
// std::runtime_error("科目库中找不到编码=...") for a missing account row.
AutoResult AutoMatch(LedgerEnv& env, const Account& acc, const Options& opt);

enum class Side { Journal, Statement };

// Toggles one line's mark by hand: a marked line is cleared, an open one
// gets the login period + 12. Answers the new mark, or -1 when the line no
// longer exists (the message is in `error`).
int ToggleMark(LedgerEnv& env, Side side, qint64 id, QString* error = nullptr);

// Undoes the matching of the account back to month N (1..12): marks N..12
// and N+12..24 of both sides, lines written off excepted, in one
// transaction. Answers the lines cleared.
int UndoToMonth(DbConnection& conn, const QString& account, int month);

// The balance check over every matched line of the account not written off.
struct Balance {
  Money journalDebit, journalCredit;      // 单位日记账 收入 / 支出
  Money statementIn, statementOut;        // 银行对账单 收入 / 支出 (by the statement direction)
  // |(journal debit - credit) - (statement in - out)| < 0.01
  bool Balanced() const;
};
Balance CheckBalance(DbConnection& conn, const Account& acc);

}  // namespace BankMatch
