// The month and year-to-date totals of a book with the balance after them:
// one accumulator for every book that states "本月合计" and "本年累计",
// whether its movements come from voucher lines or from monthly balances.
#pragma once

#include <QString>

#include "books/BookRow.h"

namespace books {

class MonthTotals {
 public:
  // The balance at the start (signed, debit positive) and the year's
  // movements before the first month.
  explicit MonthTotals(const Figures& opening, const Figures& yearDebit = {}, const Figures& yearCredit = {});

  const Figures& Net() const { return net_; }
  // The opening row of `period` with the balance so far.
  BookRow Opening(int period, const QString& label) const;
  // Movements into the month and the balance.
  void Add(const Figures& debit, const Figures& credit);
  // "本月合计" and "本年累计" of `period` with the balance after the month.
  BookRow MonthRow(int period) const;
  BookRow YearRow(int period) const;
  // The month's movements into the year; the next month starts empty.
  void CloseMonth();

  // The same rows written into `r`, whose other fields stay as they are: a
  // run of many short books fills one row again and again rather than
  // making and dropping every row's texts.
  void OpeningInto(BookRow& r, int period, const QString& label) const;
  void MonthInto(BookRow& r, int period) const;
  void YearInto(BookRow& r, int period) const;

 private:
  void TotalInto(BookRow& r, RowKind kind, int period, const QString& label, const Figures& debit,
                 const Figures& credit) const;
  Figures net_;
  Figures monthDebit_, monthCredit_, yearDebit_, yearCredit_;
};

}  // namespace books
