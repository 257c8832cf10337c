// Bank reconciliation opening: its figures by direction and currency, the
// store of its values as one unit, and the refusals that keep matched and
// entered lines in the reconciliation.
#include <gtest/gtest.h>

#include <functional>

#include "CashierFixture.h"
#include "cashier/Opening.h"
#include "cashier/YhPubMod.h"
#include "outside/DbConnection.h"
#include "outside/EngineReporter.h"
#include "support/TestEngines.h"

namespace {

// Checks the opening of a bank account's reconciliation: loading its figures, saving its start
// date and two opening amounts, and turning the statement's balance direction. Build stores an
// opening and plants rows on both sides of the start date; tests then change marks, direction or
// date and call Opening again. Text flattens the Figures into one line, so a comparison covers the
// sums and both adjusted balances. What Save stored is read back through YhPubMod or by SQL, not
// taken from its return value alone.
class OpeningTest : public CashierTest {
 protected:
  QString Bank() const { return QString::fromLatin1(kBank); }
  // Opening items of 100201 before a start on 1 March: statement debits 60
  // and 10 (matched), credit 25, a written-off credit; journal item 200,
  // a voucher line's credit 30, a written-off debit; lines from the start on.
  void Build() {
    RecordingReporter rep;
    const QString b = Bank();
    // The opening is saved before Build plants its matched row, because a matched row makes Save
    // refuse a new start date. ASSERT_TRUE in a helper leaves only the helper, so a failure here
    // does not end the calling test at once.
    ASSERT_TRUE(Opening::Save(env(), rep, b, D(3, 1), Yuan(1000), Yuan(900)));
    Statement(b, {.date = D(2, 10), .debit = true, .amount = 60});
    Statement(b, {.date = D(2, 11), .debit = true, .amount = 10, .mark = 2});
    Statement(b, {.date = D(2, 12), .debit = false, .amount = 25});
    Statement(b, {.date = D(2, 13), .debit = false, .amount = 5, .writtenOff = 1});
    Statement(b, {.date = D(3, 1), .debit = true, .amount = 999});
    Journal(b, {.date = D(2, 20), .debit = 200, .period = 21});
    Journal(b, {.date = D(2, 21), .credit = 30});
    Journal(b, {.date = D(2, 22), .debit = 40, .writtenOff = 1});
    Journal(b, {.date = D(3, 2), .debit = 888});
  }
  // Clears the marks of statement rows only, which is enough after Build: its single marked row is
  // the statement debit of 10.
  void ClearMarks() { conn().Execute(QStringLiteral("UPDATE rp_bankrecp SET iflag = NULL WHERE ccode = ?"), {Bank()}); }
  // The left half adjusts the journal's opening by the statement's items, the right half the
  // statement's opening by the journal's. For example 1000 + 70 - 25 = 1045 and 900 + 200 - 30 =
  // 1070.
  QString Text(const Opening::Figures& f) {
    return QStringLiteral("%1 +%2 -%3 =%4 | %5 +%6 -%7 =%8")
        .arg(f.journalOpening.Format(2), f.JournalAdd().Format(2), f.JournalSub().Format(2),
             f.JournalAdjusted().Format(2), f.statementOpening.Format(2), f.journalDebit.Format(2),
             f.journalCredit.Format(2), f.StatementAdjusted().Format(2));
  }
};

TEST_P(OpeningTest, AFreshAccountReadsTheLedgerStartAndZerosAndTheFirstSaveStoresThem) {
  RecordingReporter rep;
  const Opening::State s = Opening::Load(env(), rep, Bank());
  EXPECT_EQ(s.start, env().StartDate().StartDate);
  EXPECT_EQ(s.accountText, QStringLiteral("工商银行(100201)"));
  EXPECT_EQ(Text(s.figures), QStringLiteral("0.00 +0.00 -0.00 =0.00 | 0.00 +0.00 -0.00 =0.00"));
  // Load showed the ledger's start date without storing it; the Save below does that.
  EXPECT_FALSE(YhPubMod::StoredDzStartDate(env(), Bank()).isValid());
  ASSERT_TRUE(Opening::Save(env(), rep, Bank(), s.start, Money(), Money()));
  EXPECT_EQ(YhPubMod::StoredDzStartDate(env(), Bank()), env().StartDate().StartDate);
  // Zero amounts are stored too: the journal opening as a row of period 20, the statement opening
  // as a row with ibegin 0.
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE ccode = ? AND iperiod = 20"), {Bank()}), 1);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM rp_bankrecp WHERE ccode = ? AND ibegin = 0"), {Bank()}), 1);
  EXPECT_TRUE(rep.said.isEmpty());
}

// The statement debits 60 and 10 make 70, the matched one included; the credit stays 25 without
// the written-off 5, and the 999 dated on the start is left out. In debit direction the debits
// add, otherwise they subtract: 1000 + 25 - 70 = 955.
TEST_P(OpeningTest, FiguresTakeTheLiveItemsBeforeTheStartAndSwapBankSidesByDirection) {
  Build();
  struct Case {
    bool debit;
    const char* expected;
  };
  for (const Case& k : {Case{true, "1000.00 +70.00 -25.00 =1045.00 | 900.00 +200.00 -30.00 =1070.00"},
                        Case{false, "1000.00 +25.00 -70.00 =955.00 | 900.00 +200.00 -30.00 =1070.00"}}) {
    RecordingReporter rep;
    YhPubMod::SetBankDir(env(), rep, Bank(), k.debit);
    EXPECT_EQ(Text(Opening::Load(env(), rep, Bank()).figures), QString::fromUtf8(k.expected));
  }
}

TEST_P(OpeningTest, AWriteOffOfMatchedOpeningItemsLeavesTheOpeningAsItWas) {
  // The matched statement debit of 10 is written off with its journal
  // counterpart of March; as opening items they stood at the start all the
  // same. The written-off lines without a mark (deleted as opening items)
  // stay out, as before.
  Build();
  const QString b = Bank();
  // Dated after the start, this row adds nothing to the figures. The matched credit of 8 on the
  // next line does: it raises the credits from 30 to 38, so 900 + 200 - 38 = 1062.
  Journal(b, {.date = D(3, 3), .debit = 10, .mark = 3});
  Journal(b, {.date = D(2, 25), .credit = 8, .period = 21, .mark = 3});  // a matched company-side item
  Statement(b, {.date = D(3, 4), .debit = false, .amount = 8, .mark = 3});
  RecordingReporter rep;
  YhPubMod::SetBankDir(env(), rep, b, true);
  const QString before = Text(Opening::Load(env(), rep, b).figures);
  // Pins the figures before the write-off, so the final comparison cannot pass on two equal but
  // wrong texts.
  ASSERT_EQ(before, QStringLiteral("1000.00 +70.00 -25.00 =1045.00 | 900.00 +200.00 -38.00 =1062.00"));
  // Written off as the write-off does it (its balance proof aside).
  conn().Execute(QStringLiteral("UPDATE GL_accvouch SET bdelete = 1 WHERE ccode = ? AND iflagbank <> 0"), {b});
  // The condition on ibegin spares the row of the opening balance, which carries 0. Rows whose
  // iflag is NULL fail the comparison and stay as they are.
  conn().Execute(QStringLiteral("UPDATE rp_bankrecp SET bdelete = 1 WHERE ccode = ? AND iflag <> 0 AND ibegin <> 0"),
                 {b});
  EXPECT_EQ(Text(Opening::Load(env(), rep, b).figures), before);
}

TEST_P(OpeningTest, AForeignAccountSumsItsForeignItemsAndKeepsItsOpeningInHomeAmount) {
  const QString d = QString::fromLatin1(kDollar);
  RecordingReporter rep;
  ASSERT_TRUE(Opening::Save(env(), rep, d, D(3, 1), Yuan(70), Money()));
  Journal(d, {.date = D(2, 5), .debit = 700, .period = 21, .debitF = 100});
  const Opening::State s = Opening::Load(env(), rep, d);
  EXPECT_EQ(s.accountText, QStringLiteral("中国银行美元户(100202)外币：美元"));
  EXPECT_EQ(s.figures.journalDebit, Yuan(100));
  EXPECT_EQ(s.figures.journalOpening, Yuan(70));
  // The 70 was saved as a home amount, so the foreign column of the opening row holds 0.
  EXPECT_EQ(conn().Scalar(QStringLiteral("SELECT md_f FROM GL_accvouch WHERE ccode = ? AND iperiod = 20"), {d}).toInt(),
            0);
}

TEST_P(OpeningTest, ANewStartDateIsRefusedWhereItWouldTakeLinesOutOfTheReconciliation) {
  Build();
  const QString b = Bank();
  ClearMarks();
  struct Case {
    const char* what;
    std::function<void()> arrange;
    QDate start;
    const char* refusal;  // "" stored
  };
  // Each case builds on the ones before. The second is refused because the journal item of 20
  // February would not lie before a start on the 15th. The third stores 5 March; the fourth marks
  // the journal rows of period 3 and is refused; the fifth saves on the still marked account, but
  // passes because its date is the one already stored.
  const std::vector<Case> cases = {
      {"an empty date", [] {}, QDate(), "启用日期不能为空"},
      {"an earlier date past an opening item", [] {}, D(2, 15),
       "有日记账期初未达项的日期不早于新的启用日期，不能修改启用日期！"},
      {"a later date before any mark", [] {}, D(3, 5), ""},
      {"any new date once a line is matched",
       [&] { conn().Execute(QStringLiteral("UPDATE GL_accvouch SET iflagbank = 3 WHERE ccode = ? AND iperiod = 3"), {b}); },
       D(3, 10), "已对账，不能修改启用日期！"},
      {"the same date with new amounts on a matched account", [] {}, D(3, 5), ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    k.arrange();
    // Read after arrange and before Save, so a refusal can be shown to leave the date as it was.
    const QDate before = YhPubMod::GetDzStartDate(env(), b);
    RecordingReporter rep;
    const bool stored = Opening::Save(env(), rep, b, k.start, Yuan(1), Yuan(2));
    EXPECT_EQ(stored, *k.refusal == 0);
    if (stored) {
      EXPECT_TRUE(rep.said.isEmpty());
      EXPECT_EQ(YhPubMod::GetDzStartDate(env(), b), k.start);
      EXPECT_EQ(YhPubMod::GetRjzBegin(conn(), b), Yuan(1));
    } else {
      ASSERT_EQ(rep.said.size(), 1);
      EXPECT_EQ(rep.said[0].text, QString::fromUtf8(k.refusal));
      EXPECT_EQ(YhPubMod::GetDzStartDate(env(), b), before);
    }
  }
}

TEST_P(OpeningTest, AFailedStoreLeavesNeitherOpeningNorStartDate) {
  RecordingReporter rep;
  // Makes inserts into the journal table fail, so Save breaks off with a DbError. Neither the
  // statement's opening row nor the start date may remain.
  RefuseInserts(conn(), QStringLiteral("GL_accvouch"), QStringLiteral("injected failure"));
  EXPECT_THROW(Opening::Save(env(), rep, Bank(), D(3, 1), Yuan(10), Yuan(20)), DbError);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM rp_bankrecp WHERE ccode = ?"), {Bank()}), 0);
  EXPECT_FALSE(YhPubMod::StoredDzStartDate(env(), Bank()).isValid());
}

TEST_P(OpeningTest, DirectionTurnsOnlyAfterYesAndNeverOnceALineIsMatched) {
  Build();
  const QString b = Bank();
  ClearMarks();
  bool debit = false;
  RecordingReporter no;
  // No answer is queued, which here counts as a no: the question is asked, but nothing turns. The
  // text goes from 贷方 to 借方 because debit is false.
  EXPECT_FALSE(Opening::ChangeDirection(env(), no, b, debit));
  ASSERT_EQ(no.said.size(), 1);
  EXPECT_EQ(no.said[0].caption, QStringLiteral("确认"));
  EXPECT_EQ(no.said[0].text, QStringLiteral("是否改变银行对账单的余额方向？\n\n       贷方   -->   借方"));
  RecordingReporter yes;
  yes.answers = {true};
  EXPECT_TRUE(Opening::ChangeDirection(env(), yes, b, debit));
  EXPECT_TRUE(debit);
  EXPECT_TRUE(YhPubMod::GetBankDir(env(), yes, b));
  // One matched statement line, whatever its date, freezes the direction.
  Statement(b, {.date = D(12, 31), .debit = true, .amount = 1, .mark = 15});
  conn().Execute(QStringLiteral("UPDATE rp_bankrecp SET iflag = NULL WHERE ccode = ? AND ddate < ?"), {b, D(12, 1)});
  RecordingReporter refused;
  // A yes is ready, yet the refusal must be the only text: a matched row ends the call without the
  // question being asked.
  refused.answers = {true};
  EXPECT_FALSE(Opening::ChangeDirection(env(), refused, b, debit));
  ASSERT_EQ(refused.said.size(), 1);
  EXPECT_EQ(refused.said[0].text, QStringLiteral("已对账，不能修改银行对账单的余额方向！"));
  EXPECT_TRUE(debit);
}

INSTANTIATE_TEST_SUITE_P(Engines, OpeningTest, kTestEngines, TestEngineName);

}  // namespace
