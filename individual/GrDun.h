// The individual dunning letter and statement (个人往来催款单 / 个人往来对账
//单) of one person in one account and department: the lines up to a
// cut-off date, open ones or all, posted ones or all, with the total and
// balance rows; the persons an all-persons print visits; the account set's
// letter text.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

#include "individual/GrClear.h"
#include "outside/Money.h"

class DbConnection;
class LedgerEnv;

namespace GrDun {

struct DunQuery {
  QString code, dept, person;
  QDate cutoff;  // invalid: lines of every date
  bool showCleared = true;
  bool includeUnposted = false;
};

// "个人往来催款单" for an account whose normal balance is a debit, else
// "个人往来对账单".
QString TitleOf(bool debitNormal);

struct Letter {
  QString title;
  bool exch = false;  // the account keeps a foreign currency
  std::vector<GrClear::ClearLine> lines;
  GrClear::LineSums sums;
};

// The lines of every period of normal vouchers (in date and voucher
// order) and their sums. Throws DbError.
Letter LoadLetter(LedgerEnv& env, const DunQuery& q);

// The same letter of the key `keys` of any clearing scope (q.dept and
// q.person unused), titled by the account's direction. Throws DbError.
Letter LoadKeyLetter(LedgerEnv& env, const GrClear::ClearScope& scope, const QStringList& keys, const DunQuery& q);

// The nine cells of the balance row ("余额": the debit balance in the debit
// columns, a credit balance in the credit columns, nothing when it is
// zero), home and foreign amounts alike.
QStringList BalanceCells(const GrClear::LineSums& s);

// Every person with a line of the account in the department, whatever its
// date, posting, clearing or voucher state, in code order.
QStringList PersonsOfLetter(DbConnection& conn, const QString& code, const QString& dept);

// The letter text ("" when none is stored).
QString LetterText(DbConnection& conn);
// Stores the text (trimmed) as the one letter text, or removes the stored
// one when it is blank; one transaction. Throws DbError.
void SaveLetterText(DbConnection& conn, const QString& text);

}  // namespace GrDun
