// The filter of a shown book: which voucher lines stay visible, and the
// "合计" row of those that do. It reads the rows the engine produced and
// runs no query; every ledger's rows can be filtered the same way.
#pragma once

#include <QDate>
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "books/BookRow.h"

namespace books {

struct RowFilter {
  QDate dateFrom, dateTo;
  QString csign;
  int noFrom = 0, noTo = 0;
  QString digestContains;
  std::optional<Money> amountFrom, amountTo;  // the line's debit or credit amount
  // The journals compare the size of the amount, so that a red (negative)
  // line is found by the figure written on it.
  bool amountBySize = false;
  QString dept, person, customer, supplier, item, settle, billNo, maker, checker;
  // One of the line's counter accounts (or the account of a counter row)
  // is this account or one of its sub-accounts.
  QString counterAccount;
  // Where the line came from: "" any, "GL" the ledger itself (no outside
  // system), any other code the lines that system brought.
  QString source;
  std::array<QString, 10> defines;  // each contained in the line's user item
};

// A voucher line that meets every condition; any other row never does.
bool Matches(const BookRow& row, const RowFilter& filter);

// "合计" over the lines that match, their debit and credit figures, built
// row by row: an empty one, then each matching line added.
BookRow EmptyFilterTotal();
void AddToFilterTotal(BookRow& total, const BookRow& line);

}  // namespace books
