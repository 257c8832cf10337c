// Reversal and renumbering engines of the entry window, on stored vouchers.
#include <QDate>

#include "VoucherFixture.h"
#include "outside/DbRecordset.h"
#include "support/LineYear.h"
#include "voucher/PzRenumber.h"
#include "voucher/PzReverse.h"
#include "voucher/VoucherStore.h"
#include "voucher/basPubV.h"

namespace {

class EntryEnginesTest : public VoucherTest {
 protected:
  // One stored line of a voucher.
  void Line(int ibook, const QString& csign, int no, int inid, const QString& code, Money md, Money mc,
            const QVariant& iflag = {}, const QString& digest = QStringLiteral("摘要"),
            const QVariant& outsys = {}) {
    const int seq = csign == QStringLiteral("记") ? 1 : 2;
    conn_.Execute(
        QStringLiteral("INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, "
                       "dbill_date, idoc, cdigest, ccode, md, mc, md_f, mc_f, nd_s, nc_s, iflag, "
                       "cbill, coutsysname) VALUES (?, 3, ?, ?, ?, ?, '2026-03-06', 1, ?, ?, ?, ?, 0, "
                       "0, 0, 0, ?, 'demo', ?)"),
        {ibook, csign, seq, no, inid, digest, code, md.ToDb(), mc.ToDb(), iflag, outsys});
  }
  void Voucher2(int ibook, const QString& csign, int no, const QVariant& iflag = {}) {
    Line(ibook, csign, no, 1, QStringLiteral("1001"), Yuan(10), Money(), iflag);
    Line(ibook, csign, no, 2, QStringLiteral("6001"), Money(), Yuan(10), iflag);
  }
  QList<int> Numbers(int ibook, int seq) {
    QList<int> out;
    auto rs =
        conn_.OpenRecordset(QStringLiteral("SELECT ino_id FROM GL_accvouch WHERE inid = 1 AND ibook = ? "
                                           "AND isignseq = ? ORDER BY ino_id"),
                            dbOpenSnapshot, {ibook, seq});
    for (; !rs->Eof(); rs->MoveNext()) out << static_cast<int>(rs->Int(QStringLiteral("ino_id")));
    return out;
  }
};

TEST_F(EntryEnginesTest, ReversalFindsOnlyPostedLedgerVouchers) {
  Voucher2(1, QStringLiteral("记"), 12);
  Voucher2(0, QStringLiteral("记"), 13);
  Line(1, QStringLiteral("记"), 14, 1, QStringLiteral("1001"), Yuan(1), Money(), {}, QStringLiteral("x"),
       QStringLiteral("AR"));
  Line(1, QStringLiteral("记"), 15, 1, QStringLiteral("1001"), Yuan(1), Money(), {}, QStringLiteral("x"),
       QStringLiteral("GL"));
  const struct {
    int number;
    bool found;
    const char* message;
  } cases[] = {
      {12, true, ""},
      {13, false, "无指定的已记账凭证"},  // unposted
      {99, false, "无指定的已记账凭证"},
      {14, false, "总账系统不能冲销外部凭证"},
      {15, true, ""},  // made by the ledger's own transfers
      {32768, false, "凭证号超出最大值32767"},
  };
  for (const auto& c : cases) {
    msg_.shown.clear();
    VouchHead h;
    EXPECT_EQ(PzReverse::Find(*env_, msg_, 3, QStringLiteral("记"), c.number, h), c.found) << c.number;
    EXPECT_EQ(msg_.Last(), QString::fromUtf8(c.message)) << c.number;
    if (c.found) { EXPECT_EQ(h.ino_id, c.number); }
  }
}

TEST_F(EntryEnginesTest, ReversalNegatesLinesAndCashAndStoresAsANewVoucher) {
  Line(1, QStringLiteral("记"), 12, 1, QStringLiteral("1002"), Yuan(500), Money(), {},
       QStringLiteral("收到货款"));
  Line(1, QStringLiteral("记"), 12, 2, QStringLiteral("6001"), Money(), Yuan(500), {},
       QStringLiteral("收到货款"));
  conn_.Execute(QStringLiteral("UPDATE GL_accvouch SET nd_s = 3, md_f = 700000, nfrat = 7 WHERE inid = 1"));
  conn_.Execute(
      QStringLiteral("INSERT INTO GL_CashTable (iperiod, isignseq, ino_id, inid, cCashItem, md, mc) "
                     "VALUES (3, 1, 12, 1, '01', ?, 0)"),
      {Yuan(500).ToDb()});
  env_->user = QStringLiteral("李四");

  VouchHead src;
  ASSERT_TRUE(PzReverse::Find(*env_, msg_, 3, QStringLiteral("记"), 12, src));
  task_.PzState = PzMode::Fill;
  Voucher red;
  ASSERT_TRUE(PzReverse::Build(*env_, msg_, task_, src, QDate(2026, 4, 15), red));
  EXPECT_EQ(red.head.dbill_date, QStringLiteral("2026.04.15"));
  EXPECT_EQ(red.head.iperiod, 4);
  EXPECT_EQ(red.head.ino_id, 1);
  EXPECT_EQ(red.head.cbill, QStringLiteral("李四"));
  ASSERT_EQ(red.entries.size(), 2);
  EXPECT_EQ(red.entries[0].cdigest, QStringLiteral("[冲销2026.03.06 记-0012号凭证] 收到货款"));
  EXPECT_EQ(red.entries[0].md, -Yuan(500));
  EXPECT_EQ(red.entries[0].md_f, -Yuan(70));
  EXPECT_EQ(red.entries[0].nd_s, -3);
  EXPECT_EQ(red.entries[0].nfrat, 7);
  EXPECT_EQ(red.entries[1].mc, -Yuan(500));
  ASSERT_EQ(red.cash.size(), 1);
  EXPECT_EQ(red.cash[0].Je, -Yuan(500));

  task_.EditState = EditMode::New;
  VoucherStore store(*env_, msg_, task_);
  ASSERT_TRUE(store.SavePz(red)) << msg_.Last().toStdString();
  EXPECT_EQ(
      Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE ibook = 0 AND iperiod = 4 AND ino_id = 1 "
                           "AND ((inid = 1 AND md = ?) OR (inid = 2 AND mc = ?))"),
            {(-Yuan(500)).ToDb(), (-Yuan(500)).ToDb()}),
      2);
  // The source voucher is left as it was.
  EXPECT_EQ(
      Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE ibook = 1 AND ino_id = 12 AND md >= 0")),
      2);
}

TEST_F(EntryEnginesTest, ReversalDigestIsCutToTheColumn) {
  const QString d =
      PzReverse::Digest(QDate(2026, 3, 6), QStringLiteral("记"), 12, QString(40, QChar(0x6b3e)));
  EXPECT_LE(basPubV::GetByteLen(d), PzReverse::kDigestBytes);
  EXPECT_GE(basPubV::GetByteLen(d), PzReverse::kDigestBytes - 1);
  EXPECT_TRUE(d.startsWith(QStringLiteral("[冲销2026.03.06 记-0012号凭证] 款")));
}

// Posted 记 1, 2, 4, 5; unposted 3 (void, below the last posted), 6, 8 (void),
// 9 and 12; unposted 收 2 and 5 with nothing posted.
TEST_F(EntryEnginesTest, RenumberingDeletesVoidedAndClosesGapsAfterThePosted) {
  for (int n : {1, 2, 4, 5}) Voucher2(1, QStringLiteral("记"), n);
  Voucher2(0, QStringLiteral("记"), 3, 1);
  Voucher2(0, QStringLiteral("记"), 6);
  Voucher2(0, QStringLiteral("记"), 8, 1);
  Voucher2(0, QStringLiteral("记"), 9);
  Voucher2(0, QStringLiteral("记"), 12);
  Voucher2(0, QStringLiteral("收"), 2);
  Voucher2(0, QStringLiteral("收"), 5);
  conn_.Execute(
      QStringLiteral("INSERT INTO GL_CashTable (iperiod, isignseq, ino_id, inid, cCashItem, md, mc) "
                     "VALUES (3, 1, 12, 1, '01', 100000, 0), (3, 1, 8, 1, '02', 100000, 0)"));
  conn_.Execute(
      QStringLiteral("INSERT INTO GL_XmZcDetail (iID, iPeriod, cSign, iNo_id, inid, cCode, bIfInstall) "
                     "VALUES (1, 3, '记', 12, 1, '1604', 0), (2, 3, '记', 8, 1, '1604', 0)"));

  PzRenumber r(*env_, msg_, 3);
  const auto voided = r.VoidedVouchers();
  ASSERT_EQ(voided.size(), 2);
  EXPECT_EQ(voided[0].ino_id, 3);
  EXPECT_FALSE(voided[0].deletable);
  EXPECT_EQ(voided[1].ino_id, 8);
  EXPECT_TRUE(voided[1].deletable);
  EXPECT_EQ(voided[1].maker, QStringLiteral("demo"));

  ASSERT_TRUE(r.Delete(voided[1]));
  EXPECT_EQ(r.CloseGaps(), 4);

  EXPECT_EQ(Numbers(1, 1), QList<int>({1, 2, 4, 5}));
  EXPECT_EQ(Numbers(0, 1), QList<int>({3, 6, 7, 8}));
  EXPECT_EQ(Numbers(0, 2), QList<int>({1, 2}));
  EXPECT_EQ(Count(QStringLiteral(
                "SELECT COUNT(*) FROM GL_accvouch WHERE ibook = 0 AND isignseq = 1 AND ino_id = 8")),
            2);
  // The old 12 took number 8 with its cash-flow and asset rows; the deleted
  // voided 8 left none behind.
  EXPECT_EQ(
      conn_.Scalar(QStringLiteral("SELECT group_concat(ino_id || cCashItem) FROM GL_CashTable")).toString(),
      QStringLiteral("801"));
  EXPECT_EQ(
      conn_.Scalar(QStringLiteral("SELECT group_concat(iNo_id || ':' || iID) FROM GL_XmZcDetail")).toString(),
      QStringLiteral("8:1"));
  EXPECT_TRUE(msg_.shown.isEmpty());
}

// A voucher whose move fails midway goes back whole: its lines, cash-flow
// and asset rows all keep the old number; the vouchers moved before it stay
// moved, and the operator is told with the engine's text.
TEST_F(EntryEnginesTest, RenumberingRollsAFailedMoveBackWhole) {
  for (int n : {1, 2}) Voucher2(1, QStringLiteral("记"), n);
  Voucher2(0, QStringLiteral("记"), 5);
  Voucher2(0, QStringLiteral("记"), 9);
  conn_.Execute(
      QStringLiteral("INSERT INTO GL_CashTable (iperiod, isignseq, ino_id, inid, cCashItem, md, mc) "
                     "VALUES (3, 1, 5, 1, '01', 100000, 0), (3, 1, 9, 1, '02', 100000, 0)"));
  conn_.Execute(
      QStringLiteral("INSERT INTO GL_XmZcDetail (iID, iPeriod, cSign, iNo_id, inid, cCode, bIfInstall) "
                     "VALUES (1, 3, '记', 5, 1, '1604', 0), (2, 3, '记', 9, 1, '1604', 0)"));
  // The lines of 9 cannot take number 4: its cash-flow and asset rows were
  // already moved in the same transaction when this fails.
  conn_.Execute(QStringLiteral("CREATE TRIGGER refuse_move BEFORE UPDATE OF ino_id ON GL_accvouch "
                               "WHEN NEW.ino_id = 4 BEGIN SELECT RAISE(ABORT, 'injected failure'); END"));

  PzRenumber r(*env_, msg_, 3);
  EXPECT_EQ(r.CloseGaps(), 1);
  EXPECT_EQ(Numbers(0, 1), QList<int>({3, 9}));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE ibook = 0 AND ino_id = 9")), 2);
  EXPECT_EQ(conn_.Scalar(QStringLiteral("SELECT group_concat(ino_id || cCashItem) FROM (SELECT * FROM "
                                        "GL_CashTable ORDER BY ino_id)"))
                .toString(),
            QStringLiteral("301,902"));
  EXPECT_EQ(conn_.Scalar(QStringLiteral("SELECT group_concat(iNo_id || ':' || iID) FROM (SELECT * FROM "
                                        "GL_XmZcDetail ORDER BY iID)"))
                .toString(),
            QStringLiteral("3:1,9:2"));
  ASSERT_FALSE(msg_.shown.isEmpty());
  EXPECT_TRUE(msg_.Last().startsWith(QStringLiteral("整理断号失败！"))) << msg_.Last().toStdString();
  EXPECT_TRUE(msg_.Last().contains(QStringLiteral("injected failure"))) << msg_.Last().toStdString();
}

TEST_F(EntryEnginesTest, RenumberingSkipsATypeWithNoNumberLeft) {
  Voucher2(1, QStringLiteral("记"), 32767);
  Voucher2(0, QStringLiteral("收"), 4);
  PzRenumber r(*env_, msg_, 3);
  EXPECT_EQ(r.CloseGaps(), 1);
  EXPECT_EQ(Numbers(0, 2), QList<int>({1}));
  EXPECT_EQ(Numbers(1, 1), QList<int>({32767}));
}

// The server's walking index leaves the posting mark out: renumbering a
// month finds the month's first lines through it and reads the mark from
// them. On a year of lines (ten months posted) the voided list and a pass
// of gap closing over every number of an unposted month read that month,
// never the year: the rows read are the server's own count.
class RenumberServerTest : public VoucherEngineTest {};

INSTANTIATE_TEST_SUITE_P(Engines, RenumberServerTest, kTestEngines, TestEngineName);

TEST_P(RenumberServerTest, RenumberingAMonthReadsThatMonthOnly) {
  if (GetParam() != TestEngine::Postgres) GTEST_SKIP() << "the file engine seeks on the index led by the mark";
  constexpr int kVouchers = 300;  // 1,200 lines a month
  FillYearOfLines(conn_, kVouchers, 10);
  PzRenumber r(*env_, msg_, 11);
  QList<PzRenumber::VoidedVoucher> voided;
  int moved = -1;
  const LinesRead read = ServerLinesRead(conn_, [&] {
    voided = r.VoidedVouchers();
    moved = r.CloseGaps();
  });
  EXPECT_TRUE(voided.isEmpty());
  EXPECT_EQ(moved, 0);
  EXPECT_EQ(read.tablePasses, 0);
  // A few readings of the month's 1,200 lines (an index entry and a row
  // each), far below the year's 14,400.
  EXPECT_LE(read.rows, 6 * 4 * kVouchers);
}

}  // namespace
