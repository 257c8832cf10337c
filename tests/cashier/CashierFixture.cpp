// Fixture of the cashier tests; see CashierFixture.h.
#include "CashierFixture.h"

#include "outside/DbRecordset.h"
#include "support/TestEngines.h"

// Builds an account set for each test on the engine given by the parameter, with a supervisor
// environment dated 15 March, and writes journal and statement rows straight into its tables.
// SetUp must come first, since conn() and both environments refer to the account set, which
// TearDown therefore releases last. The row builders answer the new row's id, which tests use to
// read its mark later.
void CashierTest::SetUp() {
  set_ = std::make_unique<TestAccountSet>(TestAccountSet::Create(TestAccountSet::kYear, 1, GetParam()));
  TestAccountSet& s = *set_;  // its chart holds 1001 cash, 100201 and the dollar account 100202
  env_ = std::make_unique<LedgerEnv>();
  env_->Init(&s.sys(), s.accConnText(), s.accId(), s.year(), s.supervisor().id, D(3, 15));
}

LedgerEnv& CashierTest::second() {
  // Made on the first call and kept, so a lock taken through it is still held by the same
  // environment on later calls.
  if (!second_) {
    second_ = std::make_unique<LedgerEnv>();
    second_->Init(&set_->sys(), set_->accConnText(), set_->accId(), set_->year(), set_->supervisor().id,
                  env_->LoginDate().LoginDate);
  }
  return *second_;
}

qint64 CashierTest::Journal(const QString& code, const Line& l) {
  const int period = l.period ? l.period : l.date.month();
  const int no = nextNo_++;
  conn().Execute(
      QStringLiteral("INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, dbill_date, ccode, "
                     "cdigest, md, mc, md_f, mc_f, iflag, iflagbank, bdelete, csettle, cn_id) "
                     "VALUES (?, ?, '银', 1, ?, 1, ?, ?, '摘要', ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
      {l.posted, period, no, l.date, code, Yuan(l.debit).ToDb(), Yuan(l.credit).ToDb(), Yuan(l.debitF).ToDb(),
       Yuan(l.creditF).ToDb(), l.iflag, l.mark, l.writtenOff, l.settle.isEmpty() ? QVariant() : QVariant(l.settle),
       l.ticket.isEmpty() ? QVariant() : QVariant(l.ticket)});
  // Found by the number just used, which nextNo_ does not hand out twice in a test.
  return conn()
      .Scalar(QStringLiteral("SELECT i_id FROM GL_accvouch WHERE ino_id = ? AND ccode = ? AND iperiod = ?"),
              {no, code, period})
      .toLongLong();
}

qint64 CashierTest::Statement(const QString& code, const Stmt& s) {
  conn().Execute(QStringLiteral("INSERT INTO rp_bankrecp (ccode, ddate, csettle, cn_id, bd_c, mmoney, mbalance, "
                                "ibegin, iflag, bdelete) VALUES (?, ?, ?, ?, ?, ?, 0, 2, ?, ?)"),
                 {code, s.date, s.settle.isEmpty() ? QVariant() : QVariant(s.settle),
                  s.ticket.isEmpty() ? QVariant() : QVariant(s.ticket), s.debit ? 1 : 0, Yuan(s.amount).ToDb(),
                  s.mark, s.writtenOff});
  // The greatest id is the new row's, provided nothing else inserts in between.
  return conn().Scalar(QStringLiteral("SELECT MAX(i_id) FROM rp_bankrecp")).toLongLong();
}

int CashierTest::Count(const QString& sql, const QVariantList& values) {
  return conn().Scalar(sql, values).toInt();
}
