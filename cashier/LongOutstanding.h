// Long-outstanding items (长期未达审计): over every bank account, the
// statement lines and the bank-journal lines still unreconciled at least N
// days before a cut-off date. Only reads.
#pragma once

#include <QDate>
#include <QString>
#include <vector>

#include "outside/Money.h"

class DbConnection;

namespace LongOutstanding {

// The latest date an item may carry: cut-off minus `days`; null (no limit)
// when there is no cut-off.
QDate Limit(const QDate& cutOff, int days);

struct BankItem {
  QString code, name;
  QDate date;
  QString settle, ticket;
  bool debit = true;
  Money amount;
};

struct CompanyItem {
  QString code, name;
  QDate billDate, ticketDate;
  QString settle, ticket;
  bool debit = true;  // from the foreign columns for a foreign-currency account
  Money amount;
  QString sign;
  int voucherNo = 0;
  QString digest;
};

// Statement lines (not the opening row), live, open, dated on or before
// the limit, by account, date and key.
std::vector<BankItem> BankSide(DbConnection& conn, const QDate& limit);
// Posted valid journal lines of bank accounts, not the opening rows, live,
// open, dated on or before the limit, in voucher order.
std::vector<CompanyItem> CompanySide(DbConnection& conn, const QDate& limit);

}  // namespace LongOutstanding
