// Month and year-to-date totals; see MonthTotals.h.
#include "books/MonthTotals.h"

#include "books/BookEngine.h"

namespace books {

// The month's figures start empty. Add must run for every movement before the rows that state it,
// and CloseMonth after them.
MonthTotals::MonthTotals(const Figures& opening, const Figures& yearDebit, const Figures& yearCredit)
    : net_(opening), yearDebit_(yearDebit), yearCredit_(yearCredit) {}

BookRow MonthTotals::Opening(int period, const QString& label) const {
  BookRow r;
  OpeningInto(r, period, label);
  return r;
}

void MonthTotals::OpeningInto(BookRow& r, int period, const QString& label) const {
  TotalInto(r, RowKind::Opening, period, label, {}, {});
}

// The balance is debit positive, so a credit goes in negated: a net of 100 with debit 30 and
// credit 50 becomes 80.
void MonthTotals::Add(const Figures& debit, const Figures& credit) {
  monthDebit_ += debit;
  monthCredit_ += credit;
  net_ += debit;
  net_ += Figures{-credit.amount, -credit.foreign, -credit.quantity};
}

BookRow MonthTotals::MonthRow(int period) const {
  BookRow r;
  MonthInto(r, period);
  return r;
}

void MonthTotals::MonthInto(BookRow& r, int period) const {
  TotalInto(r, RowKind::MonthTotal, period, MonthSumText(period), monthDebit_, monthCredit_);
}

BookRow MonthTotals::YearRow(int period) const {
  BookRow r;
  YearInto(r, period);
  return r;
}

// Works on copies, so the open month counts without being booked: 500 before the month and 30 in
// it give 530, the same before or after CloseMonth.
void MonthTotals::YearInto(BookRow& r, int period) const {
  Figures debit = yearDebit_, credit = yearCredit_;
  debit += monthDebit_;
  credit += monthCredit_;
  TotalInto(r, RowKind::YearTotal, period, YearSumText(period), debit, credit);
}

// The balance is left alone because Add has already moved it. MonthRow must come first, since the
// month is emptied here.
void MonthTotals::CloseMonth() {
  yearDebit_ += monthDebit_;
  yearCredit_ += monthCredit_;
  monthDebit_ = monthCredit_ = Figures();
}

// The balance comes from the running net, not from the debit and credit passed in.
void MonthTotals::TotalInto(BookRow& r, RowKind kind, int period, const QString& label, const Figures& debit,
                            const Figures& credit) const {
  r.kind = kind;
  r.period = period;
  r.label = label;
  r.debit = debit;
  r.credit = credit;
  const SignedBalance b{net_};
  r.dir = b.Dir();
  r.balance = b.OnSide();
}

}  // namespace books
