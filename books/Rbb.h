// The daily reports of one date (日报表 for the accounts that are neither
// cash nor bank, 资金日报表 for the cash and bank accounts): per account
// yesterday's balance, the day's debit and credit with their line counts
// and today's balance, in home currency and in the account's currency.
// Built from grouped queries over the month's lines and one read of the
// balances; parents are summed from their end accounts.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "books/BookSink.h"
#include "outside/Money.h"

class LedgerEnv;

namespace books::rbb {

enum class Kind { Daily = 0, Fund = 1 };

// "日报表", "资金日报表".
QString Caption(Kind kind);
// The title printed over the report: "日 报 表", "资金日报表".
QString Title(Kind kind);
// The function the report holds while open: "GL0314"; the fund report
// "CS0405" in the cash program and "GL0405" in every other run mode.
QString FunctionId(Kind kind, const QString& runMode);
// Key of the saved column widths ("GL0314", "GL0405" in every mode).
QString WidthKey(Kind kind);

// What the condition dialog asks.
struct Conditions {
  Kind kind = Kind::Daily;
  QString dateText;  // the report date as typed
  QString gradeFromText = QStringLiteral("1"), gradeToText = QStringLiteral("1");
  bool includeUnposted = false;
  // 有余额无发生也显示: accounts with a balance but no line on the day.
  bool withIdleBalances = false;
  // 0 every account, 1 on-balance-sheet accounts only, 2 off-balance only
  // (class "表外科目").
  int sheetClass = 0;
};

// Why OK is refused ("" = accepted).
struct Refusal {
  QString message;
  bool dateBox = false;  // the focus goes back to the date
  bool Accepted() const { return message.isEmpty(); }
};
// The checks of OK. The date must lie inside the login year and not before
// the ledger's start; grades are compared as numbers.
Refusal Check(LedgerEnv& env, const Conditions& c);
// The grade a box's text names: its number, `blank` for an empty box.
int GradeOf(const QString& text, int blank);

// One account of the report. Balances are stated on their side (amount
// never negative; the foreign balance follows the amount's side).
struct Row {
  QString code, name, currency;
  QString dirBefore, dirAfter;  // "借", "贷" or "平"
  Money before, debit, credit, after;
  Money beforeF, debitF, creditF, afterF;
  int debitCount = 0, creditCount = 0;
  // The account has a currency row beneath its amount row.
  bool HasCurrencyRow() const;
};

struct Report {
  RunStatus status = RunStatus::Complete;
  QString message;        // why it failed or stopped
  QString dateText;       // "日期:2025.03.10"
  std::vector<Row> rows;  // by code, the rows the grid shows
  bool IsComplete() const { return status == RunStatus::Complete; }
};

// Builds the report of checked conditions. keepGoing (optional) is asked
// once per account; false stops the build, whose report then has no rows
// and says it is incomplete. A failure comes back as a Failed report with
// the database's text.
Report Build(LedgerEnv& env, const Conditions& c, const std::function<bool()>& keepGoing = {});

// The grid: 12 columns, an amount row per account and a currency row under
// it when it has one.
constexpr int kColumns = 12;
QString Caption(int col);
QStringList AmountCells(const Row& row);
QStringList CurrencyCells(const Row& row);
// Default width in twips (the amount columns by the account set's option).
int DefaultWidth(int col, int moneyWidth);

// The daily sheet of one account: 5 x 5 cells, captions in row 0 and
// column 0; the 外币 column is empty without a currency row.
std::vector<QStringList> SheetCells(const Row& row);
// "科目：name(code)", with "  币种：currency" when it has a currency row.
QString SheetAccountLine(const Row& row);
// "日 报 单", "资金日报单".
QString SheetTitle(Kind kind);

}  // namespace books::rbb
