// Column sets: how a book's rows become the cells of its grid and of its
// printed page. The detail ledger's 42 cells and the chronological ledger's
// 14 are made here from a BookRow, on demand, so that nobody keeps a whole
// book as text.
#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "bookframe/YujMod.h"
#include "books/BookRow.h"
#include "books/DigestTails.h"

class DbConnection;
class LedgerEnv;

namespace books {

// What the cells need besides the row: decimals, the currencies' rate
// formats, account names for the counter-account text.
struct BookStyle {
  int quanDecimals = 2;
  int priceDecimals = 2;
  QHash<QString, YujMod::RateCurrency> currencies;  // by currency name
  // Name of an account code ("" when unknown).
  std::function<QString(const QString& code)> accountName;
  // Counter accounts shown at first level (their first `firstGradeLen`
  // characters) instead of as stored.
  bool counterFirstGrade = false;
  int firstGradeLen = 4;
  // Appends the lines' auxiliary items to their digests; none: plain digests.
  std::shared_ptr<const DigestTails> tails;
  // Settlement style names by code (the journals' 结算号 column).
  QHash<QString, QString> settleNames;
  // Counter accounts as stored (codes alone) instead of "name(code)".
  bool counterCodeOnly = false;
  // Rows of the monthly comprehensive ledger, where many accounts share one
  // list: every row names its account, and openings their month.
  bool monthly = false;
  // The fixed rate of each currency and period ("name|period"), filled when
  // the account set uses fixed rates: the month and year rows state it.
  QHash<QString, double> periodRates;

  YujMod::RateCurrency Currency(const QString& name) const;
};

// The style of the environment's account set (decimals from its options,
// currencies from foreigncurrency, names through GetKmName, and the periods'
// rates when the account set keeps fixed rates).
BookStyle StyleOf(LedgerEnv& env);
// The same from a connection alone (quantity and price decimals given).
BookStyle StyleOf(DbConnection& conn, int quanDecimals, int priceDecimals);

// What the auxiliary detail books show of the account set's accounts: the
// English names and the accounts whose normal balance is the credit side
// (bproperty 0).
struct AccountTraits {
  QHash<QString, QString> engNames;  // account code -> English name, where there is one
  QSet<QString> creditNormal;
};
AccountTraits LoadAccountTraits(DbConnection& conn);

// "记-0007" style voucher text: the type padded to a display width of 2,
// "-", the number in four digits.
QString VoucherText(const QString& csign, int number);
// The counter-account text of a line: "name(code)" for each stored code,
// joined by ",".
QString CounterText(const QString& stored, const BookStyle& style);
// The balance rate a month or year row states under fixed rates: the rate of
// its currency for its period. Nothing for other rows or floating rates,
// which state the rate of the balance itself.
std::optional<QString> FixedPeriodRate(const BookRow& row, const BookStyle& style);

// The unit price of a line: its debit side when it has a debit quantity,
// else its credit side; the foreign amount where the account keeps one.
// Empty without a quantity.
QString LineUnitPrice(const BookRow& row, int priceDecimals);

// ---- detail ledger ------------------------------------------------------
namespace detail {
constexpr int kColumns = 42;
enum Col {
  kPeriod = 0, kMonth, kDay, kVoucher, kCode, kName, kDigest, kCounter, kPrice, kRate, kDebitQty, kDebitFc,
  kDebitAmt, kCreditQty, kCreditFc, kCreditAmt, kDir, kBalQty, kBalPrice, kBalFc, kBalRate, kBalAmt, kPerson,
  kCustomer, kDept, kItem, kSettle, kBillNo, kMaker, kChecker, kSupplier, kDefine1, kOutSystem = 41
};
}  // namespace detail

QString DetailCell(const BookRow& row, int col, const BookStyle& style);
QStringList DetailCells(const BookRow& row, const BookStyle& style);
// Bottom caption of a detail-ledger column ("月", "摘要", "金额" ...).
QString DetailCaption(int col, BookFormat format);
// Top group caption over a column ("借方" over 10-12 ...), "" when none.
QString DetailGroup(int col, BookFormat format);
// Columns a format leaves out (besides the always hidden 0 and 22..41).
bool DetailColumnShown(int col, BookFormat format, bool counterColumn);

// ---- chronological ledger ------------------------------------------------
namespace journal {
constexpr int kColumns = 14;
enum Col {
  kPeriod = 0, kDate, kVoucher, kUpper, kCode, kName, kNameEngl, kDigest, kDir, kQuantity, kUnit, kForeign,
  kCurrencyName, kAmount
};
}  // namespace journal

// The digest (with its tails when the style has them) and the unposted mark.
QString MarkedDigest(const BookRow& row, const BookStyle& style);
QString JournalCell(const BookRow& row, int col, const BookStyle& style);
QString JournalCaption(int col);

}  // namespace books
