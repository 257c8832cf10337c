// The cashier fixture with account 100201 (and the dollar account 100202)
// reconciled from 1 January with a debit statement direction, and short
// builders for the matching, statement and cheque tests.
#pragma once

#include "CashierFixture.h"
#include "cashier/Match.h"

namespace cashiertest {

class BankLinesTest : public CashierTest {
 protected:
  void SetUp() override;

  // A posted bank-journal line (voucher 银-n of the date's month).
  struct J {
    QDate date;
    double debit = 0, credit = 0;
    QString ticket, settle;  // empty: NULL
    QString code = QString::fromLatin1(kBank);
    double debitF = 0, creditF = 0;
    int period = 0;  // 0: the date's month
  };
  qint64 Journal(const J& j);
  // A statement line (ibegin 2).
  struct S {
    QDate date;
    bool debit = true;
    double amount = 0;
    QString ticket, settle;  // empty: NULL
    QString code = QString::fromLatin1(kBank);
  };
  qint64 Statement(const S& s);
  // Both accounts' lines and statements removed, cut-off cleared, debit direction.
  void ClearLines();
  void SetDirection(const QString& code, bool debit);

  int JournalMark(qint64 id);
  int StatementMark(qint64 id);
  BankMatch::Account Account(const QString& code = QString::fromLatin1(kBank));
};

}  // namespace cashiertest
