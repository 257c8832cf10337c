// The balance adjustment of a bank account, its detail lists, and the
// write-off and its undo that rest on it, on both database engines.
#include <gtest/gtest.h>

#include "CashierFixture.h"
#include "cashier/Adjust.h"
#include "cashier/AdjustQuery.h"
#include "cashier/WriteOff.h"
#include "cashier/YhPubMod.h"
#include "outside/AmountLimits.h"
#include "outside/DbConnection.h"
#include "outside/EngineReporter.h"
#include "support/TestEngines.h"

namespace {

QString Figures(const Adjust::Figures& f) {
  const auto m = [](Money v) { return v.Format(2); };
  return QStringLiteral("B_c %1 B_b %2 | cd %3 cc %4 bd %5 bc %6 | A_c %7 A_b %8 %9")
      .arg(m(f.journalBalance), m(f.statementBalance), m(f.companyReceived), m(f.companyPaid), m(f.statementDebit),
           m(f.statementCredit), m(f.journalAdjusted), m(f.statementAdjusted),
           f.Balanced() ? QStringLiteral("平") : QStringLiteral("不平衡"));
}

class AdjustTest : public CashierTest {
 protected:
  // A March reconciliation of 100201 from 1 March, cut off on 31 March.
  // `creditStatement`: the bank keeps a credit balance, so every statement
  // line stands on the other side than in a debit statement.
  void Build(bool creditStatement = false, const QString& b = QString::fromLatin1(kBank)) {
    const bool dr = !creditStatement;
    RecordingReporter rep;
    YhPubMod::SetDzStartDate(env(), rep, b, D(3, 1));
    YhPubMod::SetDzEndDate(env(), b, D(3, 31));
    YhPubMod::SetBankDir(env(), rep, b, dr);
    YhPubMod::SetRjzBegin(conn(), b, Yuan(1000));
    YhPubMod::SetBankBegin(conn(), b, Yuan(800));
    Journal(b, {.date = D(2, 20), .debit = 200, .period = 21});  // received before the start, bank has not
    Journal(b, {.date = D(3, 5), .debit = 500, .mark = 3});
    Statement(b, {.date = D(3, 6), .debit = dr, .amount = 500, .mark = 3});
    Journal(b, {.date = D(3, 10), .credit = 300});  // cheque not yet presented
    Statement(b, {.date = D(3, 12), .debit = !dr, .amount = 50});  // bank charge not yet booked
    Journal(b, {.date = D(3, 15), .debit = 80, .mark = 3, .writtenOff = 1});
    Statement(b, {.date = D(3, 15), .debit = dr, .amount = 80, .mark = 3, .writtenOff = 1});
    Journal(b, {.date = D(3, 20), .debit = 7, .mark = 3, .iflag = 2});  // marked in error, still a bank line
    Statement(b, {.date = D(3, 20), .debit = dr, .amount = 7, .mark = 3});
    Journal(b, {.date = D(4, 2), .debit = 999});  // after the cut-off
    Journal(b, {.date = D(4, 5), .debit = 10, .mark = 4});
    Statement(b, {.date = D(4, 5), .debit = dr, .amount = 10, .mark = 4});
  }
  Adjust::Figures Figs(const QString& code = QString::fromLatin1(kBank)) {
    RecordingReporter rep;
    return Adjust::Compute(env(), rep, code);
  }
};

TEST_P(AdjustTest, FiguresAgreeWhicheverSideTheStatementKeepsItsBalance) {
  const QString other = QStringLiteral("100203");
  set_->withAccount(other, QStringLiteral("建设银行"), {.bank = true});
  Build(false);
  Build(true, other);
  for (const auto& [code, credit] : {std::pair{QString::fromLatin1(kBank), false}, std::pair{other, true}}) {
    SCOPED_TRACE(credit ? "credit statement" : "debit statement");
    const Adjust::Figures f = Figs(code);
    // Journal 1000 + written off 80 + (500 - 300 + 7); statement 800 + 80 + (500 - 50 + 7).
    EXPECT_EQ(Figures(f), credit ? QStringLiteral("B_c 1287.00 B_b 1337.00 | cd 200.00 cc 300.00 bd 50.00 bc 0.00 | "
                                                  "A_c 1237.00 A_b 1237.00 平")
                                 : QStringLiteral("B_c 1287.00 B_b 1337.00 | cd 200.00 cc 300.00 bd 0.00 bc 50.00 | "
                                                  "A_c 1237.00 A_b 1237.00 平"));
    EXPECT_EQ(f.BankReceived(), Money());
    EXPECT_EQ(f.BankPaid(), Yuan(50));
    EXPECT_EQ(Adjust::CutoffText(f), QStringLiteral("2025.03.31"));
  }
}

TEST_P(AdjustTest, WithoutACutOffEveryLaterLineCountsAndAnItemOnTheStartDateNever) {
  Build();
  const QString b = QString::fromLatin1(kBank);
  YhPubMod::SetDzEndDate(env(), b, {});
  // A period-21 item on the start date is no opening item: it takes no part
  // in the reconciliation, so it must not stand as an open item either.
  Journal(b, {.date = D(3, 1), .debit = 33, .period = 21});
  EXPECT_EQ(Figures(Figs()), QStringLiteral("B_c 2296.00 B_b 1347.00 | cd 1199.00 cc 300.00 bd 0.00 bc 50.00 | "
                                            "A_c 2246.00 A_b 2246.00 平"));
  EXPECT_EQ(Adjust::CutoffText(Figs()), QString());
}

TEST_P(AdjustTest, ForeignAccountSumsItsForeignAmountsOverTheHomeOpening) {
  const QString d = QString::fromLatin1(kDollar);
  RecordingReporter rep;
  YhPubMod::SetDzStartDate(env(), rep, d, D(3, 1));
  YhPubMod::SetRjzBegin(conn(), d, Yuan(50));
  Journal(d, {.date = D(3, 5), .debit = 700, .debitF = 100});
  Journal(d, {.date = D(3, 6), .credit = 140, .mark = 3, .creditF = 20});
  const Adjust::Figures f = Adjust::Compute(env(), rep, d);
  EXPECT_TRUE(f.foreign);
  EXPECT_EQ(f.journalBalance, Yuan(130));
  EXPECT_EQ(f.companyReceived, Yuan(100));
  EXPECT_EQ(f.companyPaid, Money());
}

TEST_P(AdjustTest, DetailListsTheOpenItemsOfEachGroupUpToTheCutOff) {
  Build();
  const QString b = QString::fromLatin1(kBank);
  Journal(b, {.date = D(3, 1), .debit = 33, .period = 21});  // on the start date: not listed
  Journal(b, {.date = D(3, 8), .debit = 0});                 // neither side: listed in both groups
  const auto text = [](const std::vector<Adjust::Item>& items) {
    QStringList out;
    for (const auto& i : items) out << i.date.toString(QStringLiteral("MM-dd")) + QLatin1Char(' ') + i.amount.Format(2);
    return out.join(QStringLiteral(", "));
  };
  Adjust::Detail d = Adjust::LoadDetail(env(), b, Adjust::MarkScope::Open);
  EXPECT_EQ(text(d.bankReceived), QString());
  EXPECT_EQ(text(d.bankPaid), QStringLiteral("03-12 50.00"));
  EXPECT_EQ(text(d.companyReceived), QStringLiteral("02-20 200.00, 03-08 0.00"));
  EXPECT_EQ(text(d.companyPaid), QStringLiteral("03-08 0.00, 03-10 300.00"));
  d = Adjust::LoadDetail(env(), b, Adjust::MarkScope::Matched);
  EXPECT_EQ(text(d.bankReceived), QStringLiteral("03-06 500.00, 03-20 7.00"));
  EXPECT_EQ(text(d.companyReceived), QStringLiteral("03-05 500.00, 03-20 7.00"));
  // A credit statement: the lines that raise its balance are its credits.
  RecordingReporter rep;
  YhPubMod::SetBankDir(env(), rep, b, false);
  d = Adjust::LoadDetail(env(), b, Adjust::MarkScope::Open);
  EXPECT_EQ(text(d.bankReceived), QStringLiteral("03-12 50.00"));
  EXPECT_EQ(text(d.bankPaid), QString());
}

TEST_P(AdjustTest, WriteOffTakesEveryMatchedLineAndLeavesTheFiguresAsTheyWere) {
  Build();
  const QString b = QString::fromLatin1(kBank);
  // Without a cut-off every written-off line stays in the balances it left
  // the open items of, so the figures cannot move.
  YhPubMod::SetDzEndDate(env(), b, {});
  const QString before = Figures(Figs());
  RecordingReporter rep;
  rep.answers = {true};
  EXPECT_EQ(WriteOff::Run(env(), rep, b, QStringLiteral("GL040706")), WriteOff::Outcome::Done);
  ASSERT_EQ(rep.said.size(), 2);
  EXPECT_EQ(rep.said[0].text, QStringLiteral("您是否确实要进行银行账核销?"));
  EXPECT_EQ(rep.said[1].text, QStringLiteral("银行账核销完毕!"));
  // Matched lines of both sides, also those after the cut-off; open lines stay.
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE ccode = ? AND bdelete = 1"), {b}), 4);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM rp_bankrecp WHERE ccode = ? AND bdelete = 1"), {b}), 4);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE ccode = ? AND bdelete = 1 AND "
                                 "(iflagbank IS NULL OR iperiod = 20)"),
                  {b}),
            0);
  EXPECT_EQ(Figures(Figs()), before);
  EXPECT_FALSE(env().HoldsKm(b));  // the lock went back
}

TEST_P(AdjustTest, WriteOffKeepsTheBalancesAtTheCutOffWhenMatchedLinesLieAfterIt) {
  // The pair matched on 5 April lies after the 31 March cut-off: written off
  // with the March items, it must not slip into the balances as at 31 March.
  Build();
  const QString b = QString::fromLatin1(kBank);
  const QString asAtCutOff = QStringLiteral("B_c 1287.00 B_b 1337.00 | cd 200.00 cc 300.00 bd 0.00 bc 50.00 | "
                                            "A_c 1237.00 A_b 1237.00 平");
  ASSERT_EQ(Figures(Figs()), asAtCutOff);
  RecordingReporter rep;
  rep.answers = {true};
  ASSERT_EQ(WriteOff::Run(env(), rep, b, QStringLiteral("GL040706")), WriteOff::Outcome::Done);
  ASSERT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE ccode = ? AND bdelete = 1 AND dbill_date > ?"),
                  {b, D(3, 31)}),
            1);
  EXPECT_EQ(Figures(Figs()), asAtCutOff);
  // A later cut-off takes the April pair in again, written off or not.
  YhPubMod::SetDzEndDate(env(), b, D(4, 30));
  EXPECT_EQ(Figures(Figs()), QStringLiteral("B_c 2296.00 B_b 1347.00 | cd 1199.00 cc 300.00 bd 0.00 bc 50.00 | "
                                            "A_c 2246.00 A_b 2246.00 平"));
}

TEST_P(AdjustTest, WriteOffIsRefusedAtTheToleranceEdgeAndWhenDeclinedOrLocked) {
  Build();
  const QString b = QString::fromLatin1(kBank);
  // A written-off statement credit moves the statement balance alone.
  const qint64 gap = Statement(b, {.date = D(3, 25), .debit = false, .amount = 0, .writtenOff = 1});
  struct Case {
    const char* what;
    qint64 units;  // the gap in ten-thousandths
    bool lockedElsewhere;
    bool answer;
    WriteOff::Outcome outcome;
    const char* said;
  };
  const std::vector<Case> cases = {
      {"a difference below 0.01 passes, declined", 99, false, false, WriteOff::Outcome::Declined,
       "您是否确实要进行银行账核销?"},
      {"a difference of 0.01 is refused", 100, false, true, WriteOff::Outcome::Unbalanced, "不平衡，不能核销"},
      {"another station holds the account", 0, true, true, WriteOff::Outcome::Locked,
       "科目[100201]正被其他站点使用，不能核销。"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    conn().Execute(QStringLiteral("UPDATE rp_bankrecp SET mmoney = ? WHERE i_id = ?"), {k.units, gap});
    if (k.lockedElsewhere) {
      ASSERT_TRUE(second().LockKm(b, -1, QStringLiteral("GL040703")));
    }
    RecordingReporter rep;
    rep.answers = {k.answer};
    EXPECT_EQ(WriteOff::Run(env(), rep, b, QStringLiteral("GL040706")), k.outcome);
    ASSERT_FALSE(rep.said.isEmpty());
    EXPECT_EQ(rep.said.last().text, QString::fromUtf8(k.said));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM rp_bankrecp WHERE ccode = ? AND bdelete = 1"), {b}), 2);
    if (k.lockedElsewhere) second().LockKm(b, 0);
  }
}

TEST_P(AdjustTest, UndoBringsBackExactlyTheMatchedLinesWrittenOff) {
  Build();
  const QString b = QString::fromLatin1(kBank);
  const qint64 deleted = Journal(b, {.date = D(2, 22), .credit = 12, .writtenOff = 1});  // deleted opening line
  RecordingReporter rep;
  rep.answers = {true};
  ASSERT_EQ(WriteOff::Run(env(), rep, b, QStringLiteral("GL040706")), WriteOff::Outcome::Done);
  for (int round = 0; round < 2; ++round) {
    RecordingReporter undo;
    undo.answers = {true, true};
    EXPECT_EQ(WriteOff::Undo(env(), undo, b, QStringLiteral("工商银行"), QStringLiteral("GL040706")),
              WriteOff::Outcome::Done);
    ASSERT_EQ(undo.said.size(), 3);
    EXPECT_EQ(undo.said[1].caption, QStringLiteral("核销确认"));
    EXPECT_EQ(undo.said[1].text,
              QStringLiteral("          是否反核销此银行科目？ \n\n    科目编码：100201\n    科目名称：工商银行"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE ccode = ? AND bdelete = 1"), {b}), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE i_id = ? AND bdelete = 1"), {deleted}), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM rp_bankrecp WHERE ccode = ? AND bdelete = 1"), {b}), 0);
  }
  RecordingReporter no;
  no.answers = {true, false};
  EXPECT_EQ(WriteOff::Undo(env(), no, b, QStringLiteral("工商银行"), QStringLiteral("GL040706")),
            WriteOff::Outcome::Declined);
}

TEST_P(AdjustTest, QueryListsEachSideByMarkWithItsSign) {
  Build();
  const QString b = QString::fromLatin1(kBank);
  conn().Execute(QStringLiteral("UPDATE rp_bankrecp SET iflag = 15 WHERE ccode = ? AND ddate = ?"), {b, D(3, 20)});
  Journal(b, {.date = D(3, 1), .debit = 33, .period = 21});  // on the start date: never listed
  const auto text = [](const std::vector<AdjustQuery::Row>& rows) {
    QStringList out;
    for (const auto& r : rows)
      out << r.date.toString(QStringLiteral("MM-dd")) + QLatin1Char(' ') + r.debit.Format(2) + QLatin1Char('/') +
                 r.credit.Format(2) + r.mark + (r.voucher.isEmpty() ? QString() : QLatin1Char(' ') + r.voucher);
    return out.join(QStringLiteral(", "));
  };
  using Adjust::MarkScope;
  EXPECT_EQ(text(AdjustQuery::StatementRows(env(), b, MarkScope::All)),
            QStringLiteral("03-06 500.00/0.00○, 03-12 0.00/50.00, 03-20 7.00/0.00Y, 04-05 10.00/0.00○"));
  EXPECT_EQ(text(AdjustQuery::StatementRows(env(), b, MarkScope::Open)), QStringLiteral("03-12 0.00/50.00"));
  EXPECT_EQ(text(AdjustQuery::JournalRows(env(), b, MarkScope::Matched)),
            QStringLiteral("03-05 500.00/0.00○ 银-2, 03-20 7.00/0.00○ 银-5, 04-05 10.00/0.00○ 银-7"));
  EXPECT_EQ(text(AdjustQuery::JournalRows(env(), b, MarkScope::Open)),
            QStringLiteral("02-20 200.00/0.00 银-1, 03-10 0.00/300.00 银-3, 04-02 999.00/0.00 银-6"));
}

TEST(AdjustQueryRows, FilterWantsEqualAmountsAndFindNotLess) {
  using AdjustQuery::Condition;
  struct Case {
    Condition c;
    const char* debit;
    const char* credit;
    bool filter;
    bool find;
  };
  const std::vector<Case> cases = {
      {{}, "", "5.00", true, true},
      {{.side = 1}, "", "5.00", false, false},                        // a side without an amount needs a value there
      {{.side = 2}, "", "5.00", true, true},
      {{.side = 1, .amount = "100"}, "100.00", "", true, true},
      {{.side = 1, .amount = "100"}, "1,200.00", "", false, true},
      {{.side = 1, .amount = "100"}, "99.99", "", false, false},
      {{.amount = "5"}, "", "5.00", true, true},
      {{.from = "2025.03.02"}, "1.00", "", false, false},
      {{.to = "2025.03.01"}, "1.00", "", true, true},
      {{.settle = "202"}, "1.00", "", false, false},
      {{.ticket = "ZP1"}, "1.00", "", true, true},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(AdjustQuery::Passes(k.c, "2025.03.01", "201", "ZP1", k.debit, k.credit, false), k.filter)
        << k.debit << "|" << k.credit;
    EXPECT_EQ(AdjustQuery::Passes(k.c, "2025.03.01", "201", "ZP1", k.debit, k.credit, true), k.find)
        << k.debit << "|" << k.credit;
  }
}

TEST_P(AdjustTest, AWriteOffFailingOnTheStatementSideLeavesTheJournalSideAsItWas) {
  Build();
  const QString b = QString::fromLatin1(kBank);
  RefuseUpdates(conn(), QStringLiteral("rp_bankrecp"), QStringLiteral("injected failure"));
  RecordingReporter rep;
  rep.answers = {true};
  EXPECT_THROW(WriteOff::Run(env(), rep, b, QStringLiteral("GL040706")), DbError);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE ccode = ? AND bdelete = 1"), {b}), 1);
  EXPECT_FALSE(env().HoldsKm(b));  // the lock went back all the same
}

// Statement lines that sum past the int64 range: ten of 99999999999999.99
// (stored before a line took no more than a voucher line carries), or 93
// each within the line's limit of 9999999999999.99. SQLite's sum failed
// with its raw "integer overflow" in English, the server's decimal sum read
// as "金额超出范围：1e+19"; then both said a line was past its limit, which
// the 93 lines are not. Both refuse now in the same words, naming the
// account and the sum's limit, and so does the write-off that rests on the
// figures.
TEST_P(AdjustTest, StatementLinesPastTheRangeAreRefusedInTheSameChineseWordsOnBothEngines) {
  const struct {
    const char* what;
    int lines;
    qint64 units;
  } cases[] = {
      {"lines past the line's limit", 10, 999'999'999'999'999'900LL},
      {"lines at the line's limit", 93, AmountLimits::kLineMaxUnits},
  };
  const QString refusal =
      QStringLiteral("科目[100201]的金额合计超出可记录的范围（最大922337203685477.58），不能编制余额调节表。");
  const QString b = QString::fromLatin1(kBank);
  EXPECT_EQ(Adjust::RangeRefusal(b), refusal);
  Build();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    conn().Execute(QStringLiteral("DELETE FROM rp_bankrecp WHERE ddate = ?"), {D(3, 25)});
    for (int i = 0; i < c.lines; ++i)
      conn().Execute(
          QStringLiteral("INSERT INTO rp_bankrecp (ccode, ddate, bd_c, mmoney, mbalance, ibegin, bdelete) "
                         "VALUES (?, ?, 1, ?, 0, 2, 0)"),
          {b, D(3, 25), Money::FromUnits(c.units)});
    try {
      Figs();
      ADD_FAILURE() << "the figures were computed";
    } catch (const DbError& e) {
      EXPECT_EQ(e.Text(), refusal);
    }
    RecordingReporter rep;
    rep.answers = {true};
    EXPECT_THROW(WriteOff::Run(env(), rep, b, QStringLiteral("GL040706")), DbError);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE ccode = ? AND bdelete = 1"), {b}),
              1);
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, AdjustTest, kTestEngines, TestEngineName);

}  // namespace
