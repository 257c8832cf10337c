// Direction change, trial balance, clearing and the account locks.
#include "OpeningFixture.h"
#include "opening/QcClear.h"
#include "opening/QcDirection.h"
#include "posting/Ssph.h"

using Qc::RowKind;

namespace {
class OpeningChecks : public OpeningTest {};
}  // namespace

// The steps build on one account set: untouched, zero opening, real opening, then voucher. Their
// order matters, since each expectation depends on the rows stored before it.
TEST_P(OpeningChecks, DirectionChangeIsRefusedOnceAVoucherOrABalanceUsesTheAccount) {
  Build();
  EXPECT_EQ(Qc::DirectionChangeRefusal(conn(), QStringLiteral("500101")), QStringLiteral("只能在总账科目调整余额方向！"));
  EXPECT_EQ(Qc::DirectionChangeRefusal(conn(), QStringLiteral("1002")), QStringLiteral("银行/现金科目，不能改变余额方向！"));
  EXPECT_EQ(Qc::DirectionChangeRefusal(conn(), QStringLiteral("5001")), QString());
  // A zero opening uses nothing.
  Save(QStringLiteral("50010102"), RowKind::Amount, 0);
  EXPECT_EQ(Qc::DirectionChangeRefusal(conn(), QStringLiteral("5001")), QString());
  // False is the new direction, credit. The whole branch turns with its top account, so four rows
  // carry bproperty 0: 5001, 500101, 50010101 and 50010102.
  EXPECT_FALSE(Qc::ChangeDirection(conn(), QStringLiteral("5001")));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM code WHERE substr(ccode, 1, 4) = '5001' AND bproperty = 0")), 4);
  Save(QStringLiteral("50010101"), RowKind::Amount, 10);
  EXPECT_EQ(Qc::DirectionChangeRefusal(conn(), QStringLiteral("5001")),
            QStringLiteral("该科目已有期初数据，不能调整余额方向！"));
  // ChangeDirection makes the check itself and throws, so a caller that skips
  // DirectionChangeRefusal still cannot turn the account.
  EXPECT_THROW(Qc::ChangeDirection(conn(), QStringLiteral("5001")), Qc::Refusal);
  // An opening detail line (kept outside the months) is opening data, not a voucher.
  conn().Execute(QStringLiteral("INSERT INTO GL_accvouch (iperiod, ccode, md, mc) VALUES (0, '140502', 0, 0)"));
  EXPECT_EQ(Qc::DirectionChangeRefusal(conn(), QStringLiteral("1405")),
            QStringLiteral("该科目已有期初数据，不能调整余额方向！"));
  conn().Execute(QStringLiteral("INSERT INTO GL_accvouch (iperiod, csign, ino_id, inid, ccode, md, mc) VALUES (3, "
                                "'转', 1, 1, '140502', 0, 0)"));
  // The opening line is still there, so both reasons now apply and the voucher message wins. Both
  // lines carry zero amounts: their presence alone is enough to refuse.
  EXPECT_EQ(Qc::DirectionChangeRefusal(conn(), QStringLiteral("1405")), QStringLiteral("该科目已有凭证，不能调整余额方向！"));
}

TEST_P(OpeningChecks, TheTrialBalanceAgreesOnlyWhenBothSidesMatch) {
  Build();
  // Each call starts from a fresh SsphInfo and computes from the database, so it also sees rows
  // changed by plain SQL.
  const auto trial = [&] {
    SsphInfo info;
    Ssph(conn(), env().KmClasses(), 0, layout().currentPeriod, info);
    return info;
  };
  Save(QStringLiteral("50010101"), RowKind::Amount, 500);
  Save(QStringLiteral("400101"), RowKind::Amount, 500);
  EXPECT_TRUE(trial().Balanced());
  // Credit becomes 500 + 100 = 600 against a debit of 500.
  Save(QStringLiteral("400102"), RowKind::Amount, 100);
  const SsphInfo off = trial();
  EXPECT_FALSE(off.Balanced());
  EXPECT_EQ(off.CreditTotal, Yuan(600));
  EXPECT_EQ(off.CreditTotalDir, QStringLiteral("贷"));
  // A difference below one fen (an imported row) counts as none.
  Save(QStringLiteral("400102"), RowKind::Amount, 0);
  // The 50 is added to the stored column value, not typed as yuan. With 400102 back at zero the
  // sides are 500 and 500 apart from this remainder.
  conn().Execute(QStringLiteral("UPDATE GL_accsum SET mb = mb + 50 WHERE ccode = '5001'"));
  EXPECT_TRUE(trial().Balanced());
}

TEST_P(OpeningChecks, ClearingRemovesTheSubtreeAndGivesBackWhatItCarried) {
  // A start in April leaves earlier months in the year, so the rows can carry cumulative debit and
  // credit besides the opening.
  Build(4);
  Save(QStringLiteral("50010101"), RowKind::Amount, 100, 100, 0);
  // The openings 100 and -100 cancel, so 500101 has a zero balance and may be cleared, although
  // its leaves do not. The year-start is opening - debit + credit: 100 - 100 + 0 = 0 for the first
  // leaf and -100 - 0 + 40 = -60 for this one. The parent carries that -60 with debit 100 and
  // credit 40 until the clearing takes them back.
  Save(QStringLiteral("50010102"), RowKind::Amount, -100, 0, 40);
  Save(QStringLiteral("140502"), RowKind::Amount, 30);
  QString code;
  EXPECT_EQ(Qc::ClearRefusal(env(), layout(), QString(), code), QStringLiteral("没有输入科目！"));
  EXPECT_EQ(Qc::ClearRefusal(env(), layout(), QStringLiteral("8888"), code), QStringLiteral("科目输入非法！"));
  EXPECT_EQ(Qc::ClearRefusal(env(), layout(), QStringLiteral("50010101"), code),
            QStringLiteral("此科目为末级科目，不能进行期初余额清零。"));
  EXPECT_EQ(Qc::ClearRefusal(env(), layout(), QStringLiteral("1405"), code),
            QStringLiteral("此科目期初余额不等于零，不能进行期初余额清零。"));
  EXPECT_EQ(Qc::ClearRefusal(env(), layout(), QStringLiteral("500101"), code), QString());
  EXPECT_EQ(code, QStringLiteral("500101"));
  // An opening detail line under a leaf has to go together with the sums of the subtree.
  conn().Execute(QStringLiteral("INSERT INTO GL_accvouch (iperiod, ibook, ccode, md, mc) VALUES (0, 1, '50010101', 5, 0)"));
  Qc::ClearOpenings(env(), layout(), code);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accsum WHERE substr(ccode, 1, 6) = '500101'")), 0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE iperiod = 0")), 0);
  // The parent no longer carries the cleared year-start, debit and credit.
  EXPECT_EQ(Row(QStringLiteral("5001"), 1), QStringLiteral("平 0.00 | 0.00 0.00 | 平 0.00 | 0.00 0.00 | 0.00 0.00"));
  // The neighbouring branch keeps its opening of 30.
  EXPECT_EQ(Row(QStringLiteral("1405"), 1), QStringLiteral("借 30.00 | 0.00 0.00 | 借 30.00 | 0.00 0.00 | 0.00 0.00"));
  // No lock of the subtree is left behind.
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM gl_mkmcontrol")), 0);
}

TEST_P(OpeningChecks, ClearingIsRefusedWhileAPostedVoucherOrAnotherStationHoldsTheSubtree) {
  Build();
  Save(QStringLiteral("50010101"), RowKind::Amount, 100);
  Save(QStringLiteral("50010102"), RowKind::Amount, -100);
  // A lock on a single leaf is enough to stop the clearing of the branch above it.
  ASSERT_TRUE(second().LockKm(QStringLiteral("50010102"), -1, QStringLiteral("GL010301")));
  EXPECT_THROW(Qc::ClearOpenings(env(), layout(), QStringLiteral("500101")), Qc::Refusal);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accsum WHERE ccode = '50010101'")), 12);
  // The one lock left is the second station's own; the refused clearing leaves none behind, and
  // the leaf keeps its twelve monthly rows.
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM gl_mkmcontrol")), 1);
  // Mode 0 releases the lock, so the next refusal can only come from the voucher.
  second().LockKm(QStringLiteral("50010102"), 0);
  // The voucher is on 1001, outside the subtree: a posted voucher blocks clearing for the whole
  // account set.
  conn().Execute(QStringLiteral("INSERT INTO GL_accvouch (iperiod, ibook, csign, ino_id, inid, ccode, md, mc) VALUES "
                                "(2, 1, '转', 1, 1, '1001', 0, 0)"));
  QString code;
  EXPECT_EQ(Qc::ClearRefusal(env(), layout(), QStringLiteral("500101"), code),
            QStringLiteral("当前账套已有已记账凭证，不能进行期初余额清零。"));
}

TEST_P(OpeningChecks, TwoStationsCannotEditOneAccount) {
  Build();
  const QString code = QStringLiteral("50010101");
  ASSERT_TRUE(env().LockKm(code, -1, QStringLiteral("GL010301")));
  ASSERT_TRUE(env().LockKm(QStringLiteral("5001"), -1, QStringLiteral("GL010301")));
  EXPECT_TRUE(env().LockKm(code, -1, QStringLiteral("GL010301")));  // its own again
  EXPECT_FALSE(second().LockKm(code, -1, QStringLiteral("GL010301")));
  // A save of the station without the lock is refused inside its transaction.
  Qc::Entry e{code, RowKind::Amount, {}};
  e.typed.opening = Yuan(5);
  EXPECT_THROW(Qc::SaveOpenings(second(), Qc::LayoutOf(second()), {e}, true), Qc::Refusal);
  // The refused save leaves no row at all, not even for a parent account.
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accsum")), 0);
  Qc::SaveOpenings(env(), layout(), {e}, true);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accsum WHERE ccode = ?"), {code}), 12);
  // Released, or gone with its station, the lock is free for the other.
  env().LockKm(code, 0);
  // The first station has not released 5001, yet the leaf is granted: a lock on a parent account
  // does not cover those below it.
  EXPECT_TRUE(second().LockKm(code, -1, QStringLiteral("GL010301")));
  second().LockKm(code, 0);
  env().LockKm(code, -1, QStringLiteral("GL010301"));
  // Close is called without releasing the lock first, so the next line shows that closing a
  // station gives its locks back.
  env_->Close();
  EXPECT_TRUE(second().LockKm(code, -1, QStringLiteral("GL010301")));
}

INSTANTIATE_TEST_SUITE_P(Engines, OpeningChecks, kTestEngines, TestEngineName);
