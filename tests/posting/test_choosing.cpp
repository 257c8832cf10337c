// Which vouchers a posting takes: the range grammar of the wizard and the
// one rule that both the choice and the not-postable list follow.
#include "PostingFixture.h"
#include "outside/DbRecordset.h"
#include "posting/JzProcs.h"
#include "posting/PostingRange.h"

namespace {

using jiz::RangePiece;

// A zero bound in a piece means open on that side: "12-" gives {12, 0} and "-20" gives {0, 20}. A
// zero the user types is no such sign, so "0" and "0-0" are refused.
TEST(PostingRangeTest, RangeTextsBecomePiecesOrAreRefused) {
  const struct {
    const char* text;
    // nullopt stands for a refused text. One bad piece refuses the whole text, as "1-40000" shows,
    // while a number followed by a blank or a point is cut there: "5.9" and "5 6" both give 5.
    std::optional<QList<RangePiece>> pieces;
  } cases[] = {
      {"1-5,8,12-", QList<RangePiece>{{1, 5}, {8, 8}, {12, 0}}},
      {"-20", QList<RangePiece>{{0, 20}}},
      {" 7 ", QList<RangePiece>{{7, 7}}},
      // The second piece starts with a blank: its number is 0, it is skipped.
      {"1, 5", QList<RangePiece>{{1, 1}}},
      {"5 6", QList<RangePiece>{{5, 5}}},
      {"5.9", QList<RangePiece>{{5, 5}}},
      {"32767", QList<RangePiece>{{32767, 32767}}},
      {"5a", std::nullopt},
      {"0", std::nullopt},
      {"0-0", std::nullopt},
      {"abc", std::nullopt},
      {"40000", std::nullopt},
      {"1-40000", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(jiz::ParseRange(QString::fromUtf8(c.text)), c.pieces) << c.text;
}

// Only placeholders enter the SQL text; the numbers travel in params, in the order of their
// question marks.
TEST(PostingRangeTest, ConditionsBindEveryNumber) {
  QVariantList params;
  const QString sql =
      jiz::RangeCondition({{3, {{1, 5}, {8, 8}, {12, 0}}}, {1, {{0, 20}}}}, QStringLiteral("a"), params);
  // Each shape of piece has its own condition: two different bounds give BETWEEN, equal bounds a
  // plain equality, an open side a single comparison. The types keep the order they were given in,
  // here 3 before 1.
  EXPECT_EQ(sql, QStringLiteral("((a.isignseq = ? AND (a.ino_id BETWEEN ? AND ? OR a.ino_id = ? OR a.ino_id >= ?)) "
                                "OR (a.isignseq = ? AND (a.ino_id <= ?)))"));
  // Seven values for seven question marks: type 3 with 1 and 5, 8, and 12, then type 1 with 20. An
  // open bound's 0 is never bound.
  EXPECT_EQ(params, (QVariantList{3, 1, 5, 8, 12, 1, 20}));
}

class ChoosingTest : public PostingEngineTest {};

INSTANTIATE_TEST_SUITE_P(Engines, ChoosingTest, kTestEngines, TestEngineName);

TEST_P(ChoosingTest, TheChoiceAndTheNotPostableListFollowOneRule) {
  // The two line sets differ in the credit account: with 1001 a missing cashier signature holds
  // the voucher back, with 4001 it does not.
  const QList<Line> cash = {{.code = QStringLiteral("6602"), .md = 5}, {.code = QStringLiteral("1001"), .mc = 5}};
  const QList<Line> noCash = {{.code = QStringLiteral("6602"), .md = 5}, {.code = QStringLiteral("4001"), .mc = 5}};
  const struct {
    QList<Line> lines;
    VoucherState state;
    // A voucher gets one reason even when several apply: the second and third are unaudited and
    // unsigned too, yet their iflag decides.
    jiz::NotPostableReason reason;  // with the cashier-signature option on
  } vouchers[] = {
      {cash, {.audited = false, .signedByCashier = false}, jiz::NotPostableReason::NotAudited},
      {cash, {.audited = false, .signedByCashier = false, .iflag = 2}, jiz::NotPostableReason::Error},
      {cash, {.audited = false, .signedByCashier = false, .iflag = 1}, jiz::NotPostableReason::Void},
      {cash, {.audited = true, .signedByCashier = false}, jiz::NotPostableReason::NotSigned},
      {noCash, {.audited = true, .signedByCashier = false}, jiz::NotPostableReason::None},
      {cash, {.audited = true, .signedByCashier = true}, jiz::NotPostableReason::None},
  };
  // The order of adding matters, as the refused list is compared with this table position by
  // position.
  for (const auto& v : vouchers) AddVoucher(1, QStringLiteral("转"), v.lines, v.state);

  for (const bool proofSign : {true, false}) {
    const int chosen = jiz::GL_P_JZA(conn(), 1, proofSign, {});
    const jiz::NotPostableList list = jiz::NotPostableVouchers(conn(), 1, proofSign, {});
    EXPECT_EQ(list.unposted, 6);
    QList<jiz::NotPostableReason> expected;
    int qualifying = 0;
    for (const auto& v : vouchers) {
      jiz::NotPostableReason r = v.reason;
      // With the option off the fourth voucher moves to the qualifying side: 2 chosen and 4
      // refused become 3 and 3.
      if (!proofSign && r == jiz::NotPostableReason::NotSigned) r = jiz::NotPostableReason::None;
      if (r == jiz::NotPostableReason::None)
        ++qualifying;
      else
        expected << r;
    }
    QList<jiz::NotPostableReason> got;
    for (const jiz::NotPostable& n : list.refused) got << n.reason;
    EXPECT_EQ(got, expected) << proofSign;
    EXPECT_EQ(chosen, qualifying) << proofSign;
    // No voucher may be on both sides or on neither, so the two always add up to the six unposted.
    EXPECT_EQ(chosen + list.refused.size(), list.unposted);
  }
  EXPECT_EQ(jiz::ReasonText(jiz::NotPostableReason::NotSigned), QStringLiteral("出纳未签字"));
  EXPECT_EQ(jiz::ReasonText(jiz::NotPostableReason::Error), QStringLiteral("错误凭证"));
  EXPECT_EQ(jiz::ReasonText(jiz::NotPostableReason::NotAudited), QStringLiteral("未审核凭证"));
}

TEST_P(ChoosingTest, ARangeOnOneTypeChoosesOnlyThatTypesNumbers) {
  for (int i = 0; i < 4; ++i)
    AddVoucher(1, QStringLiteral("转"), {{.code = QStringLiteral("6602"), .md = 1}, {.code = QStringLiteral("4001"), .mc = 1}});
  AddVoucher(1, QStringLiteral("收"), {{.code = QStringLiteral("1001"), .md = 1}, {.code = QStringLiteral("6001"), .mc = 1}});
  // Ranges name a type by its isignseq, not by its csign, so the number is looked up first.
  const int seq = conn().Scalar(QStringLiteral("SELECT isignseq FROM dsign WHERE csign = '转'")).toInt();
  EXPECT_EQ(jiz::GL_P_JZA(conn(), 1, false, {{seq, {{2, 3}}}}), 2);
  // Both ends of the range are included. Two chosen with 2 as the lowest and 3 as the highest
  // leaves no room for another number.
  EXPECT_EQ(conn().Scalar(QStringLiteral("SELECT MIN(ino_id) || '-' || MAX(ino_id) FROM GL_mpostcond1")).toString(),
            QStringLiteral("2-3"));
  // An empty range list means every type: 4 + 1 vouchers. The two chosen before are not added to
  // this count, as each call chooses afresh.
  EXPECT_EQ(jiz::GL_P_JZA(conn(), 1, false, {}), 5);
  // Posted vouchers are never chosen again.
  conn().Execute(QStringLiteral("UPDATE GL_accvouch SET ibook = 1 WHERE csign = '收'"));
  EXPECT_EQ(jiz::GL_P_JZA(conn(), 1, false, {}), 4);
}

// The posting takes the vouchers the user confirmed at the first step, not
// the range chosen again: a voucher audited since stays out, one whose audit
// was cancelled since is dropped, and the message counts the dropped ones.
TEST_P(ChoosingTest, PostingTakesOnlyTheConfirmedVouchersThatStillQualify) {
  const QList<Line> lines = {{.code = QStringLiteral("6602"), .md = 7},
                             {.code = QStringLiteral("4001"), .mc = 7}};
  for (int i = 0; i < 3; ++i) AddVoucher(1, QStringLiteral("转"), lines);
  AddVoucher(1, QStringLiteral("转"), lines, {.audited = false, .signedByCashier = false});
  ASSERT_EQ(jiz::GL_P_JZA(conn(), 1, false, {}), 3);
  // The keys are held in memory from here on, so the later changes to the audit marks do not alter
  // what was confirmed.
  const QList<jiz::VoucherKey> confirmed = jiz::ChosenVouchers(conn());
  ASSERT_EQ(confirmed.size(), 3);
  EXPECT_EQ(confirmed.back().inoId, 3);
  // Reads the posted numbers from the vouchers themselves. Each has two lines, and inid = 1 keeps
  // one row for each voucher.
  const auto posted = [&] {
    QList<int> out;
    auto rs = conn().OpenRecordset(
        QStringLiteral("SELECT ino_id FROM GL_accvouch WHERE ibook = 1 AND inid = 1 ORDER BY ino_id"));
    for (; !rs->Eof(); rs->MoveNext()) out << static_cast<int>(rs->Int(QStringLiteral("ino_id")));
    return out;
  };

  // Another station audits voucher 4 and cancels the audit of voucher 2.
  conn().Execute(QStringLiteral("UPDATE GL_accvouch SET ccheck = '李审核' WHERE ino_id = 4"));
  conn().Execute(QStringLiteral("UPDATE GL_accvouch SET ccheck = NULL WHERE ino_id = 2"));
  request_.chosen = confirmed;
  ASSERT_EQ(Post(), jiz::PostResult::Posted);
  // Only voucher 2 counts as dropped. Voucher 4 was never confirmed, so the message leaves it out
  // although it is unposted as well.
  EXPECT_EQ(reporter_.LastText(), QStringLiteral("记账完毕！\n记账报告中有 1 张凭证已不再符合记账条件"
                                                 "（已取消审核或签字、作废或标错），未记账。"));
  EXPECT_EQ(posted(), (QList<int>{1, 3}));
  // Vouchers 1 and 3 bring 7 each; had voucher 4 slipped in, the sum would be 21.
  EXPECT_EQ(conn()
                .Scalar(QStringLiteral("SELECT md FROM GL_accsum WHERE ccode = '6602' AND iperiod = 1"))
                .toLongLong(),
            Yuan(14).Units());

  // Nothing of the confirmed list qualifies any more: nothing is posted,
  // although voucher 4 now would.
  request_.chosen = QList<jiz::VoucherKey>{{confirmed[1]}};
  // The one key left is voucher 2, whose audit is still cancelled. A list with no qualifying
  // voucher must not fall back to choosing the whole month.
  EXPECT_EQ(Post(), jiz::PostResult::NothingToPost);
  EXPECT_TRUE(reporter_.LastText().startsWith(QStringLiteral("无可记账凭证！\n记账报告中有 1 张")))
      << qPrintable(reporter_.LastText());
  EXPECT_EQ(posted(), (QList<int>{1, 3}));
}

}  // namespace
