// Opening unreconciled items of a bank account, the lines dated before its
// reconciliation start date: on the company side the period-21 items typed
// here and the voucher lines of the months (GL_accvouch), on the bank side
// the statement lines (rp_bankrecp). Loading, the checks of a typed line,
// storing and deleting; the windows only show and gather.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

#include "outside/Money.h"

class EngineReporter;
class LedgerEnv;

namespace OpeningItems {

// What a listed line allows. Open items typed here can be edited and
// deleted; a matched line neither; a voucher line of a month is read-only
// and can only be written off.
enum class State { Open = 0, Matched = 1, WrittenOff = 2, VoucherOpen = 3, VoucherMatched = 4 };

struct Fields {
  QDate date;
  QString sign;    // voucher type (company side)
  int number = 0;  // voucher number (company side)
  QString settle;  // settlement style code
  QString ticket;
  Money debit;
  Money credit;
  QDate ticketDate;  // company side
  QString digest;    // company side
};

struct Line {
  qint64 id = 0;
  Fields f;
  int signSeq = 0;
  int inid = 0;
  State state = State::Open;
};

// A typed date: "" when `text` reads as a date (into `date`), else
// `emptyMessage` for an empty text and "日期非法" for any other.
QString ReadDate(const LedgerEnv& env, const QString& text, QDate& date, const QString& emptyMessage);

// Entries of the drop-down lists: voucher types ("csign ctext") in their
// order, settlement styles ("code name") by code. A chosen entry is cut to
// its type word (2 bytes) or code (3 bytes) when stored.
QStringList TypeList(LedgerEnv& env);
QStringList SettleList(LedgerEnv& env);

// ---- company side ----------------------------------------------------------

// Posted lines of the account (valid and marked in error, not written off,
// outside period 20) dated before `start`, in date and voucher order; a
// foreign account lists and edits its foreign amounts and leaves out lines
// without one.
std::vector<Line> LoadCompany(LedgerEnv& env, const QString& code, const QDate& start, bool foreign);

// The checks of a typed line, in the order of their columns; answers the
// message ("" when it passes) and in `field` which one is at fault:
// 0 date, 6 number, 9 amounts, 11 ticket date.
QString CheckCompany(const Fields& f, const QDate& start, int& field);
inline constexpr int kMaxVoucherNo = 32767;

// Stores a typed line as a period-21 item of the account (id 0 adds one)
// and answers its id. A stored line that is gone, or that is no longer an
// open item of the account, is reported ("日记账期初中索引：<id> 出错。")
// and answers 0 with nothing written.
qint64 StoreCompany(LedgerEnv& env, EngineReporter& rep, const QString& code, bool foreign, qint64 id,
                    const Fields& f);

enum class Deleted { Removed, WrittenOff, Refused, Missing };
// Deletes an item after asking; a voucher line of a month is written off
// instead (it stays in the ledger, and an undo of the write-off does not
// bring it back, so the question says so). A matched or written-off line is
// refused by its state as stored, whatever the grid shows.
Deleted DeleteCompany(LedgerEnv& env, EngineReporter& rep, qint64 id);

// ---- bank side -----------------------------------------------------------------

// Statement lines of the account before `start`, not written off, by date
// and id; debit or credit by their column.
std::vector<Line> LoadBank(LedgerEnv& env, const QString& code, const QDate& start);
// Running balance after each line from the statement's opening balance:
// lines on the statement's own side raise it.
std::vector<Money> RunningBalances(const std::vector<Line>& lines, Money opening, bool debitDir);
// Checks: 0 date, 4 amounts.
QString CheckBank(const Fields& f, const QDate& start, int& field);
// Stores a statement line (ibegin 2); a vanished or matched line is
// reported ("对账单期初中索引：<id> 出错。") and answers 0.
qint64 StoreBank(LedgerEnv& env, EngineReporter& rep, const QString& code, qint64 id, const Fields& f);
Deleted DeleteBank(LedgerEnv& env, EngineReporter& rep, qint64 id);

}  // namespace OpeningItems
