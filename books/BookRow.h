// The one row type of every book: an opening, a voucher line with the
// balance after it, a month or year-to-date total, a page carry row or a
// closing total. Engines produce these rows; column sets turn them into the
// cells of a grid or a printed page. Figures stay numbers here, so a book
// can be summed, compared and tested without parsing its text.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

#include "outside/Money.h"

namespace books {

// The four book formats; the value is the index that keys saved column
// widths and print formats.
enum class BookFormat { Amount = 0, QuantityAmount = 1, ForeignAmount = 2, QuantityForeign = 3 };

// "金额式", "数量金额式", "外币金额式", "数量外币式".
QString BookFormatText(BookFormat format);
// The format named by `text`; Amount for a text that names none.
BookFormat BookFormatOf(const QString& text);
// Suffix of the print format names: "Je", "Sl", "Wb", "SlWb".
QString BookFormatSuffix(BookFormat format);
bool ShowsQuantity(BookFormat format);
bool ShowsForeign(BookFormat format);
// The formats a book of an account can be shown in: 金额式 always, 数量金额式
// when it keeps a unit, 外币金额式 when it keeps a currency, 数量外币式 when
// both.
QList<BookFormat> SupportedFormats(bool hasQuantity, bool hasForeign);

enum class RowKind {
  Opening,     // "上年结转" / "期初余额"
  Line,        // one voucher line (or one counter line of an expanded line)
  DayTotal,    // "本日合计": the lines of one day (the journals)
  MonthTotal,  // "本月合计"
  YearTotal,   // "本年累计"
  CarryIn,     // "承前页": first row of a printed page after the first
  CarryOut,    // "过次页": last row of a printed page that is not the last
  Total,       // a closing total: the chronological ledger's 合计, the grand total of keyed ledgers
  Subtotal,    // the sums of a group of keyed ledgers ("部门小计", "项目小计" ...)
};

// Amount, foreign amount and quantity of one side or of a balance.
// Amounts in ten-thousandths; quantities as stored (double).
struct Figures {
  Money amount;
  Money foreign;
  double quantity = 0;

  Figures& operator+=(const Figures& o) {
    amount += o.amount;
    foreign += o.foreign;
    quantity += o.quantity;
    return *this;
  }
  bool IsZero() const { return amount.IsZero() && foreign.IsZero() && quantity == 0; }
};

struct BookRow {
  RowKind kind = RowKind::Line;

  // The ledger the row belongs to: the account whose book is written (a
  // leaf, or the parent whose sub-accounts are merged). Empty in a list
  // without ledgers (the chronological ledger).
  QString account;
  QString accountName;
  // The account has a currency / a unit: foreign and quantity figures of
  // its rows mean something (empty cells otherwise).
  bool hasForeign = false;
  bool hasQuantity = false;
  QString currency;  // the ledger account's currency name, "" when none
  // The ledger's key values after the account (codes, "" for none), in the
  // order of the condition's key, and their names from the archives.
  QStringList key;
  QStringList keyNames;
  // A row of the account's total over all its keys ("科目合计"): its
  // opening, month and year-to-date rows; key and keyNames are empty.
  bool accountTotal = false;
  // Subtotal: how many of the key's items the group shares (1: the outer
  // group, 2: the inner one within it), and the caption of the outer group
  // ("部门小计" ...), which an inner subtotal names beside its own.
  int groupLevel = 0;
  QString groupLabel;

  // Period 1..12: of the voucher line, of a total row, the first month for
  // an opening row.
  int period = 0;

  // ---- voucher line (kind Line) ----
  QDate date;
  QString csign;
  int isignseq = 0;
  int inoId = 0;
  int inid = 0;
  bool posted = true;  // ibook = 1; an unposted line shows "*" before its digest
  // The row stands for a line on the other side of a voucher whose line of
  // the ledger account is alone on its side: its figures are mirrored onto
  // the ledger's sides and `counter` holds its own account (empty when the
  // line names no counter account).
  bool counterLine = false;
  QString lineCode;    // the line's own account (a sub-account when merged)
  QString lineName;
  QString lineNameEngl;
  bool lineHasForeign = false;
  bool lineHasQuantity = false;
  QString digest;   // cdigest as stored, without the unposted mark
  QString counter;  // ccode_equal as stored: counter-account codes separated by ","
  double rate = 0;  // nfrat
  QString dept, person, customer, supplier, itemClass, item;
  QString settle, billNo, maker, checker, outSystem;
  QString salesman;  // cname
  QDate billDate;
  std::array<QString, 10> defines;

  // ---- figures ----
  // Line: the line's own sides. Totals and carry rows: the sums they carry.
  Figures debit;
  Figures credit;

  // ---- balance after the row (books that keep one) ----
  // "借", "贷" or "平"; empty in a book without balances. The figures are
  // stated on that side: amount never negative, foreign and quantity may be.
  QString dir;
  Figures balance;

  // Text of a total or carry row ("本月合计" ...); empty on lines.
  QString label;
};

// Whether two rows belong to the same ledger: the same account and key.
inline bool SameLedger(const BookRow& a, const BookRow& b) { return a.account == b.account && a.key == b.key; }

// The signed balance (debit positive) as a direction and figures on its
// side. The direction follows the amount alone; a zero amount is "平".
struct SignedBalance {
  Figures net;  // debit minus credit
  QString Dir() const;
  Figures OnSide() const;
};

}  // namespace books
