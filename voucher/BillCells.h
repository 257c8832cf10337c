// Rules of the voucher bill's cells that need no window: header values, the
// digest and account texts, the currency and quantity conversions and the
// amount keys. The bill widget and the entry window both apply them.
#pragma once

#include <QDate>
#include <QString>
#include <functional>

#include "outside/Money.h"
#include "voucher/VoucherTask.h"

class VoucherMessages;
struct KmInfo;

namespace BillCells {

// ---- Header cells -------------------------------------------------------

// Title of the bill: a type name of more than 8 bytes unchanged, else its
// characters separated by one blank ("记账凭证" -> "记 账 凭 证").
QString SignTitle(const QString& typeName);
// Type word as the type cell keeps it: upper-cased and trimmed.
QString NormalizeSign(const QString& cell);

// The number cell after leaving it: "0000"-formatted text (empty when the
// value is 0) and the number. Read whole, so 12345 stays 12345; text that is
// no number, or a number outside 0..32767, reads as 0.
struct NumberCell {
  QString text;
  int ino_id = 0;
};
NumberCell FormatNumberCell(const QString& cell);
// A typed number, digits only, above the largest number a voucher carries.
bool NumberTooLarge(const QString& cell);
// Attachments cell: empty gives -1, else its numeric value (0 for no number).
int AttachmentsValue(const QString& cell);

// What the date checks compare with. `closedMonthText` answers the closed-
// month message for a period (empty when open); left empty, no month check.
struct HeadDateRules {
  QDate startDate;  // ledger start
  QDate today;      // system date
  QDate yearFirst;  // first day of period 1
  QDate yearLast;   // last day of period 12
  std::function<QString(int period)> closedMonthText;
  std::function<int(const QDate&)> periodOf;  // 1..12
};
// Date checks of the header in their order: valid date, not before the
// ledger start, not after today, inside the login year, month not closed.
// Returns "" when the date passes (then `text` is rewritten "yyyy.mm.dd")
// or the message of the first failing check (then `text` is unchanged).
QString CheckHeadDate(QString& text, const HeadDateRules& rules);
// Closed-month messages: an empty system name gives the ledger's own text.
QString ClosedMonthMessage(const QString& systemName = {});

// ---- Digest and account cells --------------------------------------------

// The digest cell loses its leading blanks; a control character or line
// separator among them stays, for the save to refuse (a pasted one would
// otherwise vanish unseen).
QString TrimDigest(const QString& cell);
// A common digest typed by its code: the cell takes the common digest's text
// (when it has one), and an empty account cell takes its account, after
// which the focus goes to the account cell.
struct DigestOutcome {
  QString digest;
  QString account;
  bool accountFilled = false;
};
DigestOutcome ApplyCommonDigest(const QString& cell, const QString& commonText, const QString& commonKmCode,
                                const QString& accountCell);
// In PzState 0 and 7 an entry cleared in the bank or the personal
// reconciliation may not change: its message, else "".
QString ClearingMarkMessage(PzMode pzState, bool bankMark, bool personMark);
// Changing an entry's account: the clearing marks, then (PzState 7 and 8)
// the outside system's right to change the account. "" when allowed.
QString AccountChangeMessage(PzMode pzState, bool bankMark, bool personMark, bool codeEditable);
// The account asks for the auxiliary-item dialog: any auxiliary accounting,
// a bank book, a unit or a user-defined item.
bool KeepsAuxItems(const KmInfo& km);
// Account cell text: the code alone with codeOnly, else the name styles in
// the order 4, 5, 3, taking the first shorter than 31 bytes with currency
// columns shown or 61 bytes without (style 3 when none is).
QString AccountCellText(const QString& code, bool codeOnly, bool hasCurrency,
                        const std::function<QString(int style)>& kmName);

// ---- Currency, rate and quantity ------------------------------------------

// How a currency converts: CalcByMul true means home = foreign x rate.
struct ExchRule {
  QString ExchName;
  bool CalcByMul = true;
  int RateDecDgt = 4;
  double ErrLimit = 0;  // accepted difference in home currency
};

// Home amount of a foreign amount, `moneyDec` decimals; zero when r is 0.
Money Conv(Money foreign, double rate, const ExchRule& exch, int moneyDec);
// Foreign amount of a home amount, two decimals; zero when r is 0.
Money Back(Money amount, double rate, const ExchRule& exch);
// Rate from a home amount and a foreign amount, rounded to the currency's
// decimals; 0 when either is zero.
double RateFrom(Money amount, Money foreign, const ExchRule& exch);
// The stored line's comparison value: foreign x rate (or / rate) kept to
// four decimals, 0 when the rate is 0.
Money CheckedHome(Money foreign, double rate, const ExchRule& exch);
// |computed - reference| beyond |ErrLimit|.
bool Disagrees(Money computed, Money reference, const ExchRule& exch);

// The forms of the question the disagreement asks (title "误差提示").
struct DisagreementForm {
  bool foreignUnformatted = false;   // foreign-amount column of a stored line
  bool newLineAmountColumn = false;  // rate one decimal wider
  bool extraBlank = false;           // rate column of a new line
};
QString DisagreementText(Money reference, Money foreign, double rate, const ExchRule& exch,
                         const DisagreementForm& form = {});

// Cell texts: rate, quantity and unit price with their decimals; zero shows
// as one blank, as the cells show an absent value.
QString RateText(double rate, int decimals);
QString QuantityText(double quantity, int decimals);
QString PriceText(double price, int decimals);
double RoundTo(double value, int decimals);
// Quantity of an amount at a unit price; 0 when the price is 0.
double QuantityFrom(Money amount, double price, int quanDec);
// |amount / quantity| as a unit price; 0 when the quantity is 0.
double PriceFrom(Money amount, double quantity, int priceDec);

// One entry's figures: the bill's cells and the stored values of the entry.
struct EntryFigures {
  Money foreign;        // foreign-amount cell
  double rate = 0;      // rate cell
  Money debit, credit;  // amount cells
  double quantity = 0;  // quantity cell
  double price = 0;     // unit-price cell
  Money md, mc, md_f, mc_f;
  double nfrat = 0, nd_s = 0, nc_s = 0;

  bool HasAmountStored() const { return !md.IsZero() || !mc.IsZero(); }
};

// What the leave rules know of the entry and the account set.
struct LeaveContext {
  PzMode pzState = PzMode::Fill;
  bool newLine = false;
  bool hasCurrency = false;   // the account keeps a currency
  bool hasUnit = false;       // the account keeps a unit
  bool bankMark = false;      // cleared in the bank reconciliation
  bool personMark = false;    // cleared in the personal reconciliation
  bool valueEditable = true;  // the outside system lets the amounts change
  ExchRule exch;
  int moneyDec = 2;
  int quanDec = 2;
  int priceDec = 2;
};

struct LeaveAnswer {
  bool accepted = true;
  bool askCashFlow = false;  // the entry got its first amount: ask for cash-flow items
};

// Leaving the foreign-amount, rate, debit or credit cell (columns 2 to 5).
// Refusals are shown through `msg`; a disagreement beyond the error limit
// is asked (Yes keeps going). Values computed before a refusal stay.
LeaveAnswer LeaveForeignCell(EntryFigures& e, const LeaveContext& ctx, VoucherMessages& msg);
LeaveAnswer LeaveRateCell(EntryFigures& e, const LeaveContext& ctx, VoucherMessages& msg);
LeaveAnswer LeaveAmountCell(EntryFigures& e, bool debitSide, const LeaveContext& ctx, VoucherMessages& msg);
// Rate of a newly chosen currency: recomputes the foreign amount from the
// entry's amount when both are there.
void ApplyNewRate(EntryFigures& e, double rate, const ExchRule& exch);

// ---- Amount keys -----------------------------------------------------------

enum class Side { Debit, Credit };

struct KeyResult {
  bool changed = false;     // the cells or values changed
  bool focusOther = false;  // the focus goes to the other amount cell
};

// Space bar: the amount moves to the other side. With `turnSign` (an outside
// entry whose values may not change) it moves with its sign turned, so the
// entry's effect stays the same.
KeyResult SpaceKey(EntryFigures& e, Side side, bool turnSign = false);
// "=": the cell takes what balances the voucher, given the totals the bill
// shows (this line included); nothing when they differ by less than 0.01.
KeyResult EqualsKey(EntryFigures& e, Side side, Money debitTotal, Money creditTotal);
// A digit: the entry goes to this side, the other side's amount is cleared.
KeyResult DigitKey(EntryFigures& e, Side side);
// "-": the quantity of the side takes the sign opposite to the cell's
// amount before the key (the key then makes the amount negative).
KeyResult MinusKey(EntryFigures& e, Side side);

// Back-calculation (F11): which 2 rate, 5 foreign amount, 6 debit, 7 credit.
KeyResult RecalcKey(EntryFigures& e, int which, bool hasUnit, const ExchRule& exch, int moneyDec, int quanDec,
                    int priceDec);

}  // namespace BillCells
