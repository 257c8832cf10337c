// Long-outstanding items of both sides over every bank account.
#include <QStringList>

#include "BankLinesFixture.h"
#include "cashier/LongOutstanding.h"
#include "support/TestEngines.h"

namespace cashiertest {
namespace {

namespace LO = LongOutstanding;

// Checks which open items of the bank statement and of the company's journal are old enough to be
// listed, over all bank accounts at once. Fill stores lines that belong in the lists beside lines
// that must stay out. Limit turns a cut-off and a number of days into the latest date allowed, and
// Bank and Company flatten each side's list into one string, so that content and order are
// compared together.
class LongOutstandingTest : public BankLinesTest {
 protected:
  void Fill() {
    Statement({.date = D(1, 10), .debit = true, .amount = 100, .ticket = "B1"});
    Statement({.date = D(2, 20), .debit = false, .amount = 30});
    // This line and the next are dated early enough for both limits used on the bank side; only
    // the iflag and bdelete set below keep them out.
    const qint64 matched = Statement({.date = D(1, 11), .debit = true, .amount = 7});
    const qint64 off = Statement({.date = D(1, 12), .debit = true, .amount = 8});
    Statement({.date = D(1, 5), .debit = true, .amount = 9, .code = kDollar});
    conn().Execute("UPDATE rp_bankrecp SET iflag=1 WHERE i_id=?", {matched});
    conn().Execute("UPDATE rp_bankrecp SET bdelete=1 WHERE i_id=?", {off});
    // A row with ibegin 0 and a large amount, dated before every other line, so it would head the
    // list if it were taken for an open item.
    conn().Execute("INSERT INTO rp_bankrecp (ccode, ddate, bd_c, mmoney, mbalance, ibegin) VALUES "
                   "('100201', '2025-01-01', 1, 5000000, 0, 0)");
    Journal({.date = D(1, 15), .credit = 40, .ticket = "J1"});
    Journal({.date = D(3, 1), .debit = 60});
    // Booked as 700 but 100 in dollars; the list is expected to show 100.00.
    Journal({.date = D(1, 16), .debit = 700, .code = kDollar, .debitF = 100});
    const qint64 jm = Journal({.date = D(1, 17), .debit = 1});
    conn().Execute("UPDATE GL_accvouch SET iflagbank=13 WHERE i_id=?", {jm});
    // Period 20 keeps this line out, although its date is the oldest in the journal.
    Journal({.date = D(1, 1), .debit = 999, .period = 20});
    // Not a bank account.
    Journal({.date = D(1, 18), .debit = 5, .code = "1001"});
  }
  // An item reads as account, month and day, side, amount and ticket, such as "100201
  // 01-10借100.00B1".
  QString Bank(const QDate& limit) {
    QStringList out;
    for (const LO::BankItem& i : LO::BankSide(conn(), limit))
      out << i.code + " " + i.date.toString("MM-dd") + (i.debit ? "借" : "贷") + i.amount.Format(2) + i.ticket;
    return out.join(',');
  }
  QString Company(const QDate& limit) {
    QStringList out;
    for (const LO::CompanyItem& i : LO::CompanySide(conn(), limit))
      out << i.code + " " + i.billDate.toString("MM-dd") + (i.debit ? "借" : "贷") + i.amount.Format(2) + i.ticket;
    return out.join(',');
  }
};

TEST_P(LongOutstandingTest, OpenItemsOldEnoughAreListedForEveryBankAccount) {
  Fill();
  // 20 February less 10 days is 10 February, so the statement line of 20 February drops out.
  // Without a cut-off the limit is an invalid date, which lists every open item.
  EXPECT_EQ(LO::Limit(D(2, 20), 10), D(2, 10));
  EXPECT_FALSE(LO::Limit(QDate(), 10).isValid());
  // No cut-off: every open item, whatever the days.
  EXPECT_EQ(Bank(LO::Limit(QDate(), 30)), QStringLiteral("100201 01-10借100.00B1,100201 02-20贷30.00,100202 01-05借9.00"));
  // Cut-off 20 February, 10 days; a dollar account shows its dollars.
  EXPECT_EQ(Bank(LO::Limit(D(2, 20), 10)), QStringLiteral("100201 01-10借100.00B1,100202 01-05借9.00"));
  // The 60 of 1 March is later than 10 February and is missing here; it returns when the limit is
  // 1 March itself.
  EXPECT_EQ(Company(LO::Limit(D(2, 20), 10)), QStringLiteral("100201 01-15贷40.00J1,100202 01-16借100.00"));
  // Zero days: items dated on the cut-off are listed.
  EXPECT_EQ(Company(LO::Limit(D(3, 1), 0)),
            QStringLiteral("100201 01-15贷40.00J1,100201 03-01借60.00,100202 01-16借100.00"));
}

INSTANTIATE_TEST_SUITE_P(Engines, LongOutstandingTest, kTestEngines, TestEngineName);

}  // namespace
}  // namespace cashiertest
