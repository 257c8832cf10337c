// Fixture of the reconciliation, statement and cheque tests; see BankLinesFixture.h.
#include "BankLinesFixture.h"

namespace cashiertest {

// Points accounts 100201 and 100202 at a reconciliation starting on 1 January and forwards the
// tests' short line builders to the base fixture's inserts. SetUp has to run first, because the
// other methods work on the account set and environment it creates. The builders pass on just the
// fields they name, so marks, write-off and posting keep the base defaults.
void BankLinesTest::SetUp() {
  CashierTest::SetUp();
  // Without an account set conn() would dereference a null pointer, so a skipped set-up ends here.
  if (IsSkipped() || !set_) return;
  for (const char* code : {kBank, kDollar})
    conn().Execute(QStringLiteral("UPDATE code SET bd_c=1, dbegin=? WHERE ccode=?"), {D(1, 1), QString::fromLatin1(code)});
}

qint64 BankLinesTest::Journal(const J& j) {
  Line l;
  l.date = j.date;
  l.debit = j.debit;
  l.credit = j.credit;
  l.period = j.period;
  l.settle = j.settle;
  l.ticket = j.ticket;
  l.debitF = j.debitF;
  l.creditF = j.creditF;
  return CashierTest::Journal(j.code, l);
}

qint64 BankLinesTest::Statement(const S& s) {
  Stmt st;
  st.date = s.date;
  st.debit = s.debit;
  st.amount = s.amount;
  st.settle = s.settle;
  st.ticket = s.ticket;
  return CashierTest::Statement(s.code, st);
}

void BankLinesTest::ClearLines() {
  conn().Execute(QStringLiteral("DELETE FROM GL_accvouch WHERE ccode IN ('100201', '100202')"));
  conn().Execute(QStringLiteral("DELETE FROM rp_bankrecp"));
  // dbegin is left alone, so the start date survives the clearing.
  conn().Execute(QStringLiteral("UPDATE code SET dEnd=NULL, bd_c=1 WHERE ccode IN ('100201', '100202')"));
}

void BankLinesTest::SetDirection(const QString& code, bool debit) {
  conn().Execute(QStringLiteral("UPDATE code SET bd_c=? WHERE ccode=?"), {debit ? 1 : 0, code});
}

// A NULL mark reads as 0, the same as a cleared one.
int BankLinesTest::JournalMark(qint64 id) {
  return Count(QStringLiteral("SELECT COALESCE(iflagbank, 0) FROM GL_accvouch WHERE i_id=?"), {id});
}

int BankLinesTest::StatementMark(qint64 id) {
  return Count(QStringLiteral("SELECT COALESCE(iflag, 0) FROM rp_bankrecp WHERE i_id=?"), {id});
}

BankMatch::Account BankLinesTest::Account(const QString& code) {
  BankMatch::Account acc;
  EXPECT_TRUE(BankMatch::LoadAccount(*env_, code, 0, 0, acc)) << code.toStdString();
  return acc;
}

}  // namespace cashiertest
