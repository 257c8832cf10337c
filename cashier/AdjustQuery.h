// The reconciliation query of one bank account: its statement lines and
// its journal lines with their clearing marks ("○" automatic, "Y" by hand),
// open, matched or all, and the row test of the query's filter and find.
#pragma once

#include <QDate>
#include <QString>
#include <vector>

#include "cashier/Adjust.h"
#include "cashier/MatchFilter.h"
#include "outside/Money.h"

class LedgerEnv;

namespace AdjustQuery {

struct Row {
  QDate date;
  QDate ticketDate;  // journal only
  QString settle;
  QString ticket;
  Money debit;
  Money credit;
  bool debitSide = false;  // statement: the amount stands in the debit column
  QString mark;
  QString voucher;  // journal: type + "-" + number, "" when neither is set
  QString digest;   // journal
};

// Statement lines (not the opening row, not written off) by date and id.
std::vector<Row> StatementRows(LedgerEnv& env, const QString& code, Adjust::MarkScope scope);
// The reconciliation's journal lines in date and voucher order, in the
// account's currency.
std::vector<Row> JournalRows(LedgerEnv& env, const QString& code, Adjust::MarkScope scope);

// The values of the filter dialog; blank values are left out.
struct Condition {
  QString from;  // date texts "yyyy.mm.dd", compared as texts
  QString to;
  QString settle;
  QString ticket;
  int side = 0;  // 0 any, 1 debit, 2 credit
  QString amount;
};
// Whether a row's cells pass: the filter wants the amount equal, the find
// (find = true) not less; with a side and no amount that side must hold one.
bool Passes(const Condition& c, const QString& date, const QString& settle, const QString& ticket,
            const QString& debit, const QString& credit, bool find);
// The filter dialog's values as a condition (a drop-down kind chooses one
// settlement style at most).
Condition ConditionOf(const BankMatch::FilterValues& v);

}  // namespace AdjustQuery
