// The bank's side of the reconciliation for one account: the statement
// lines with their running balance, the checks of a typed line, storing
// and deleting lines, and the import of a statement file. Lines that are
// reconciled, written off or dated before the start date are never changed
// or deleted here (the writes themselves say so, not only the window).
#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <vector>

#include "outside/Money.h"

class DbConnection;
class LedgerEnv;
class QIODevice;

namespace BankStatement {

// Row states, told by the row colour in the window.
enum class RowState {
  Open,           // open line from the start date on: editable
  Reconciled,     // iflag not 0
  WrittenOff,     // bdelete not 0 (never listed by the load)
  OpeningOpen,    // open line dated before the start date (an opening item)
  OpeningClosed,  // reconciled or written-off line dated before the start date
};

struct Row {
  qint64 id = 0;
  QDate date;
  QString settle;
  QString ticket;
  bool debit = true;
  Money amount;
  Money balance;  // running balance after this line
  RowState state = RowState::Open;
};

// The account as the window shows it.
struct Context {
  QString account;
  bool debitDirection = true;  // debit lines raise the balance
  QDate startDate;             // BDate: reconciliation start date
  QDate from, to;              // month range of the account choice; null = no bound
};

struct Sheet {
  Money opening;  // statement balance before adjustment (opening row)
  Money base;     // balance before the first line of the statement
  std::vector<Row> rows;  // the lines in the range, by date and key
};

// Reads direction and start date of the account (the ledger start when
// it has none) and takes the range from months 1..12 (0: no bound).
Context LoadContext(LedgerEnv& env, const QString& account, int fromMonth, int toMonth);

// Every live line moves the balance, also one outside the range, so the
// first listed balance includes the earlier lines; written-off lines are
// not listed, yet the balance counts every line from the start date on.
Sheet Load(DbConnection& conn, const Context& ctx);
// The same lines handed to `each` in their order as they are read, none of
// them held: a statement of hundreds of thousands of lines is shown without
// a second copy of it. Answers the balances; the sheet's rows stay empty.
Sheet LoadEach(DbConnection& conn, const Context& ctx, const std::function<void(const Row&)>& each);

// A typed line.
struct Entry {
  qint64 id = 0;     // 0: a new line
  QString date;      // as typed
  QString settle;    // settlement code (cut to 3 bytes)
  QString ticket;
  QString debit;     // 借方金额 text
  QString credit;    // 贷方金额 text
};

// Cell checks of the date and amount columns: "" when accepted, with the
// text rewritten into its stored form; else the message. An amount takes
// at most what a voucher line carries (AmountLimits::FitsLine).
QString CheckDate(LedgerEnv& env, const Context& ctx, QString& text);
QString CheckAmount(QString& text);
// "金额超出范围：对账单一行的金额不能超过9999999999999.99", the refusal of a
// statement line's amount past what a voucher line carries.
QString LineLimitText();
// The whole line: its cells, then "借贷方不能同时为零". Answers the message
// and the column at fault (0 date, 4 debit), or "" when it may be stored.
QString CheckEntry(LedgerEnv& env, const Context& ctx, Entry& e, int* errorCol = nullptr);

// Stores a checked line; answers its key. A line that vanished or was
// reconciled meanwhile is not stored: "支票库中索引：<key> 出错。" is thrown
// as std::runtime_error. DbError on a database failure.
qint64 Save(LedgerEnv& env, const Context& ctx, const Entry& e);

// Why a row may not be deleted here, or "" when it may.
QString DeleteRefusal(const Row& row, const Context& ctx);
// Deletes the lines in one transaction, each only while it is still an
// open line of the account from the start date on; answers how many went.
int Delete(DbConnection& conn, const Context& ctx, const std::vector<qint64>& ids);

// Imports a UTF-8 comma-separated statement file: a heading row naming the
// columns (日期, 结算方式代码, 结算号, 方向, 金额, 借方金额, 贷方金额), then one
// line per row. Every row has as many fields as the heading, no control
// character, amounts of at most two decimals, and passes the checks of a
// typed line (and a known settlement code); a bad row stops the import with
// "第N行：..." and nothing is stored. Answers the lines stored; throws std::runtime_error with the
// message on a refusal, DbError on a database failure.
int ImportCsv(LedgerEnv& env, const Context& ctx, QIODevice& file);

}  // namespace BankStatement
