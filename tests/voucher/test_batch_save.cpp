// Outside vouchers generated in a batch and one by one: only the vouchers the
// operator may see, lines numbered 1..n without the zero lines, failures
// counted and rolled back one voucher at a time.
#include "VoucherFixture.h"
#include "outside/DbRecordset.h"
#include "voucher/PzBatchSave.h"

namespace {

// Fixture for the batch tests: an outside table OutVouch beside the ledger table GL_accvouch, and
// a task that names it. Tests put rows in with Line, let PzBatchSave turn them into ledger
// vouchers, then read the ledger with Lines and the marks on the outside rows with Flags.
class BatchSaveTest : public VoucherTest {
 protected:
  void SetUp() override {
    // The base set-up goes first, because the next statement reads GL_accvouch, which nothing in
    // this fixture creates.
    VoucherTest::SetUp();
    // WHERE 0 selects no row, so OutVouch starts empty but has the ledger's column names; the same
    // names can then be used to fill the one table and check the other.
    conn_.Execute(QStringLiteral("CREATE TABLE OutVouch AS SELECT * FROM GL_accvouch WHERE 0"));
    // The task selects rows of system AR in OutVouch. A test that needs another mode changes
    // PzState before it builds its PzBatchSave.
    task_.PzState = PzMode::OutsideFill;
    task_.EditState = EditMode::OutsideShown;
    task_.CurSysName = QStringLiteral("AR");
    task_.OutTableName = QStringLiteral("OutVouch");
  }
  // One outside line of voucher `no` (amounts in yuan).
  void Line(const QString& no, int inid, const QString& code, double md, double mc,
            const QString& maker = QStringLiteral("demo"), const QString& sys = QStringLiteral("AR")) {
    // The values are bound in column order, so maker goes in before code although the parameters
    // of Line have them the other way round. iflag and ino_id are left out and stay NULL, which is
    // the state of a row still waiting to be generated.
    conn_.Execute(
        QStringLiteral("INSERT INTO OutVouch (coutsysname, ioutperiod, coutsign, coutno_id, inid, "
                       "doutbilldate, csign, cbill, cdigest, ccode, md, mc, md_f, mc_f, nd_s, nc_s, "
                       "idoc) VALUES (?, 3, 'XS', ?, ?, '2026-03-05', '记', ?, '销售', ?, ?, ?, 0, "
                       "0, 0, 0, 1)"),
        {sys, no, inid, maker, code, Yuan(md).ToDb(), Yuan(mc).ToDb()});
  }
  // The header of outside voucher `no` of system AR, type XS, period 3, as
  // the window shows it.
  static VouchHead Shown(const QString& no) {
    VouchHead h;
    h.coutsysname = QStringLiteral("AR");
    // Both periods are 3, the outside period that Line writes; system, type and number must match
    // the rows as well, or the header would point at no voucher.
    h.ioutperiod = h.iperiod = 3;
    h.coutsign = QStringLiteral("XS");
    h.coutno_id = no;
    return h;
  }
  // Stored lines of a ledger voucher as "inid:code:md/mc", entry order.
  QStringList Lines(int number) {
    // Ordering by inid makes the result comparable as a list, so a gap or a wrong start in the
    // entry numbers shows up as a difference.
    auto rs = conn_.OpenRecordset(
        QStringLiteral("SELECT inid, ccode, md, mc FROM GL_accvouch WHERE ino_id = ? ORDER BY inid"),
        dbOpenSnapshot, {number});
    QStringList out;
    for (; !rs->Eof(); rs->MoveNext())
      out << QStringLiteral("%1:%2:%3/%4")
                 .arg(rs->Int(QStringLiteral("inid")))
                 .arg(rs->Text(QStringLiteral("ccode")))
                 .arg(Money::FromDb(rs->Fields(QStringLiteral("md"))).Format(2))
                 .arg(Money::FromDb(rs->Fields(QStringLiteral("mc"))).Format(2));
    return out;
  }
  // One mark per outside row in inid order, joined by blanks: "-" while iflag is NULL, otherwise
  // "iflag#ino_id". Three rows generated as ledger voucher 1 give "1#1 1#1 1#1". Type and period
  // are not filtered, since Line writes the same ones for every row.
  QString Flags(const QString& no, const QString& sys = QStringLiteral("AR")) {
    auto rs = conn_.OpenRecordset(
        QStringLiteral(
            "SELECT iflag, ino_id FROM OutVouch WHERE coutno_id = ? AND coutsysname = ? ORDER BY inid"),
        dbOpenSnapshot, {no, sys});
    QStringList out;
    for (; !rs->Eof(); rs->MoveNext())
      out << (rs->IsNull(QStringLiteral("iflag")) ? QStringLiteral("-")
                                                  : QStringLiteral("%1#%2")
                                                        .arg(rs->Int(QStringLiteral("iflag")))
                                                        .arg(rs->Int(QStringLiteral("ino_id"))));
    return out.join(QLatin1Char(' '));
  }
};

TEST_F(BatchSaveTest, OperatorsVouchersAreGeneratedWithEntriesFromOne) {
  // The first outside line has no amounts: the voucher must still start at entry 1.
  Line(QStringLiteral("001"), 1, QStringLiteral("1001"), 0, 0);
  // This row has inid 2 in the outside table but must become ledger entry 1, and the next one
  // entry 2.
  Line(QStringLiteral("001"), 2, QStringLiteral("1001"), 10, 0);
  Line(QStringLiteral("001"), 3, QStringLiteral("6001"), 0, 10);
  Line(QStringLiteral("002"), 1, QStringLiteral("1001"), 5, 0);
  Line(QStringLiteral("002"), 2, QStringLiteral("6001"), 0, 5);
  // Not this operator's, and not this system's: left alone.
  Line(QStringLiteral("003"), 1, QStringLiteral("1001"), 7, 0, QStringLiteral("other"));
  Line(QStringLiteral("003"), 2, QStringLiteral("6001"), 0, 7, QStringLiteral("other"));
  Line(QStringLiteral("004"), 1, QStringLiteral("1001"), 8, 0, QStringLiteral("demo"), QStringLiteral("AP"));
  Line(QStringLiteral("004"), 2, QStringLiteral("6001"), 0, 8, QStringLiteral("demo"), QStringLiteral("AP"));

  PzBatchSave batch(*env_, msg_, task_);
  // Nine rows make up four vouchers. 003 drops out by its maker and 004 by its system, so two are
  // waiting; rows of one voucher count once.
  EXPECT_EQ(batch.WaitingVouchers().size(), 2);
  const PzBatchSave::Result r = batch.Run();
  EXPECT_EQ(r.generated, 2);
  EXPECT_EQ(r.failed, 0);
  // A successful run shows no message of its own; the summary is built separately by ResultText
  // from the result.
  EXPECT_TRUE(msg_.shown.isEmpty()) << msg_.shown.join(QLatin1Char('|')).toStdString();

  EXPECT_EQ(Lines(1),
            QStringList({QStringLiteral("1:1001:10.00/0.00"), QStringLiteral("2:6001:0.00/10.00")}));
  EXPECT_EQ(Lines(2), QStringList({QStringLiteral("1:1001:5.00/0.00"), QStringLiteral("2:6001:0.00/5.00")}));
  // 001 and 002 have five outside rows together, and the one without amounts is not stored, which
  // leaves four.
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch")), 4);
  // The ledger lines keep their origin (system and type) and their maker, while iflag stays NULL
  // in the ledger: the mark 1 belongs to the outside rows only.
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE cbill = 'demo' AND coutsysname = "
                                 "'AR' AND coutsign = 'XS' AND ibook = 0 AND iflag IS NULL")),
            4);
  // Every outside row of a generated voucher is marked, the zero line too.
  EXPECT_EQ(Flags(QStringLiteral("001")), QStringLiteral("1#1 1#1 1#1"));
  // Ledger numbers run on within the batch, so the second voucher is stored as number 2 and its
  // rows point to it.
  EXPECT_EQ(Flags(QStringLiteral("002")), QStringLiteral("1#2 1#2"));
  EXPECT_EQ(Flags(QStringLiteral("003")), QStringLiteral("- -"));
  EXPECT_EQ(Flags(QStringLiteral("004"), QStringLiteral("AP")), QStringLiteral("- -"));
  EXPECT_EQ(PzBatchSave::ResultText(r),
            QStringLiteral(
                "本次共有[ 2 ]张未生成凭证\r\n本次生成成功的凭证有[ 2 ]张\r\n本次未能生成的凭证有[ 0 ]张"));
  // The same object is asked again after the run, so the list has to follow the marks just written
  // and not the state at construction.
  EXPECT_TRUE(batch.WaitingVouchers().isEmpty());
}

TEST_F(BatchSaveTest, FailedVouchersAreCountedAndLeftWaiting) {
  Line(QStringLiteral("001"), 1, QStringLiteral("1001"), 10, 0);  // unbalanced: fails the quiet check
  Line(QStringLiteral("001"), 2, QStringLiteral("6001"), 0, 9);
  Line(QStringLiteral("002"), 1, QStringLiteral("1001"), 5, 0);
  Line(QStringLiteral("002"), 2, QStringLiteral("6001"), 0, 5);
  Line(QStringLiteral("003"), 1, QStringLiteral("1001"), 6, 0);  // refused by the outside system
  Line(QStringLiteral("003"), 2, QStringLiteral("6001"), 0, 6);
  PzBatchSave batch(*env_, msg_, task_);
  QList<int> asked;
  // The hook plays the outside system, which may refuse a voucher after its lines are written. It
  // is called with period, voucher sign and ledger number.
  batch.SetSaveHook([&](int period, const QString& csign, int number) {
    EXPECT_EQ(period, 3);
    EXPECT_EQ(csign, QStringLiteral("记"));
    // The hook sees the voucher's lines inside the transaction.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE ino_id = ?"), {number}), 2);
    asked << number;
    // Only the first call is accepted. 001 never gets this far, so the first call is for 002 and
    // the refused second one is for 003.
    return asked.size() == 1;
  });
  const PzBatchSave::Result r = batch.Run();
  EXPECT_EQ(r.generated, 1);
  EXPECT_EQ(r.failed, 2);
  // 002 is asked about as number 1, which shows that the unbalanced 001 before it used up no
  // number.
  EXPECT_EQ(asked, (QList<int>{1, 2}));
  // Only the two lines of 002 remain. The lines of 003 were visible to the hook, so their absence
  // here proves the rollback.
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch")), 2);
  EXPECT_EQ(Flags(QStringLiteral("001")), QStringLiteral("- -"));
  EXPECT_EQ(Flags(QStringLiteral("002")), QStringLiteral("1#1 1#1"));
  // A refused voucher must stay unmarked; a mark left behind would take it out of the waiting list
  // with no ledger voucher to show for it.
  EXPECT_EQ(Flags(QStringLiteral("003")), QStringLiteral("- -"));
  // The number of the rolled-back voucher is reported back like the stored one.
  EXPECT_TRUE(env_->lockNoCalls.contains(QStringLiteral("3/记/2/1/")))
      << env_->lockNoCalls.join(' ').toStdString();
}

TEST_F(BatchSaveTest, OutsideTextsWiderThanTheLedgersColumnsAreRefusedWithTheirLine) {
  // The other system's table may hold longer texts than a voucher line can.
  Line(QStringLiteral("008"), 1, QStringLiteral("1001"), 4, 0);
  Line(QStringLiteral("008"), 2, QStringLiteral("6001"), 0, 4);
  // The update filters by inid alone, so it has to run before the rows of 009 exist; afterwards it
  // would widen the digest of 009 as well and no voucher would pass.
  conn_.Execute(QStringLiteral("UPDATE OutVouch SET cdigest = ? WHERE inid = 2"),
                {QString(31, QChar(0x9500))});  // 62 bytes
  Line(QStringLiteral("009"), 1, QStringLiteral("1001"), 2, 0);
  Line(QStringLiteral("009"), 2, QStringLiteral("6001"), 0, 2);
  VouchHead h = Shown(QStringLiteral("008"));
  PzBatchSave gen(*env_, msg_, task_);
  EXPECT_FALSE(gen.GenerateShown(h, false));
  // The message names the entry and both lengths: 31 characters at two bytes each make 62, two
  // over the limit of 60.
  EXPECT_EQ(msg_.Last(), QStringLiteral("第 2 条分录: 摘要超过60个字节(现有62个字节)"));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch")), 0);
  EXPECT_EQ(Flags(QStringLiteral("008")), QStringLiteral("- -"));
  // The batch counts it as not generated and goes on with the next voucher.
  const PzBatchSave::Result r = PzBatchSave(*env_, msg_, task_).Run();
  EXPECT_EQ(r.generated, 1);
  EXPECT_EQ(r.failed, 1);
  EXPECT_EQ(Flags(QStringLiteral("008")), QStringLiteral("- -"));
  // 009 becomes number 1, so the refused 008 ahead of it left no gap in the numbering.
  EXPECT_EQ(Flags(QStringLiteral("009")), QStringLiteral("1#1 1#1"));
}

TEST_F(BatchSaveTest, NothingWaitingOrAClosedMonthStopsBeforeWriting) {
  PzBatchSave batch(*env_, msg_, task_);
  // An empty waiting list is reported as nothing, apart from generated, failed and stopped, and it
  // brings its own message.
  EXPECT_TRUE(batch.Run().nothing);
  EXPECT_EQ(msg_.Last(), QStringLiteral("没有未生成的凭证,不需生成!"));

  Line(QStringLiteral("001"), 1, QStringLiteral("1001"), 5, 0);
  Line(QStringLiteral("001"), 2, QStringLiteral("6001"), 0, 5);
  // This row marks period 3, the period of the waiting voucher, as closed.
  conn_.Execute(QStringLiteral("INSERT INTO GL_mend (iperiod, bflag) VALUES (3, 1)"));
  // The batch object from the empty run is used again; it must find the rows added since, so the
  // waiting vouchers are read at each run.
  const PzBatchSave::Result r = batch.Run();
  // A closed month ends the run as stopped, before any voucher is written, instead of counting the
  // voucher as failed.
  EXPECT_TRUE(r.stopped);
  EXPECT_EQ(msg_.Last(), QStringLiteral("某凭证的制单日期所在月份已经结账，请修改日期后，再成批保存！"));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch")), 0);
}

TEST_F(BatchSaveTest, VoucherOnScreenIsGeneratedOnce) {
  Line(QStringLiteral("007"), 1, QStringLiteral("1001"), 0, 0);
  Line(QStringLiteral("007"), 2, QStringLiteral("1001"), 3, 0);
  Line(QStringLiteral("007"), 3, QStringLiteral("6001"), 0, 3);
  VouchHead h = Shown(QStringLiteral("007"));
  PzBatchSave gen(*env_, msg_, task_);
  // ASSERT and not EXPECT, since the checks below make no sense without a stored voucher number 1.
  ASSERT_TRUE(gen.GenerateShown(h, false)) << msg_.shown.join(QLatin1Char('|')).toStdString();
  // GenerateShown changes the header it is given: on success it sets the mark and the ledger
  // number, which the window can then show.
  EXPECT_EQ(h.iflag, VoucherMark::Void);
  EXPECT_EQ(h.ino_id, 1);
  EXPECT_EQ(Lines(1), QStringList({QStringLiteral("1:1001:3.00/0.00"), QStringLiteral("2:6001:0.00/3.00")}));
  // The number can also be looked up again from the header's outside key.
  EXPECT_EQ(gen.GeneratedNumber(h), 1);
  h.iflag = VoucherMark::Valid;  // a second 保存 reads the mark again
  EXPECT_FALSE(gen.GenerateShown(h, false));
  EXPECT_EQ(msg_.Last(), QStringLiteral("此凭证已生成记账凭证"));
  // Still the two lines of the first save; the refused second one added nothing.
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch")), 2);
}

// Generated on another station between the window's read of the mark and
// its lock: nothing is written, and the rows keep the other station's number.
TEST_F(BatchSaveTest, AVoucherGeneratedElsewhereMeanwhileIsNotMarkedAgain) {
  // With manual numbering the 9 typed below would be used, so it cannot be confused with the 5
  // that the other station writes.
  env_->options.ManualProofNo = true;
  Line(QStringLiteral("008"), 1, QStringLiteral("1001"), 3, 0);
  Line(QStringLiteral("008"), 2, QStringLiteral("6001"), 0, 3);
  // The callback runs while the lock is being taken and marks both rows as voucher 5. A mark read
  // only before the lock would miss this, so it has to be checked again once the lock is held.
  env_->whileLocking = [this] { conn_.Execute(QStringLiteral("UPDATE OutVouch SET iflag = 1, ino_id = 5")); };
  VouchHead h = Shown(QStringLiteral("008"));
  h.ino_id = 9;  // typed in the window
  PzBatchSave gen(*env_, msg_, task_);
  EXPECT_FALSE(gen.GenerateShown(h, true));
  // The callback is removed before the checks, so no later lock in this test can run the update
  // again.
  env_->whileLocking = nullptr;
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch")), 0);
  EXPECT_EQ(Flags(QStringLiteral("008")), QStringLiteral("1#5 1#5"));
  // The header must not be marked as generated either, because this call stored nothing.
  EXPECT_NE(h.iflag, VoucherMark::Void);
}

TEST_F(BatchSaveTest, FixedSidesTurnOtherSystemsLinesButTransfersAreCopied) {
  // Account 1001 becomes debit-fixed: its amounts are to stand on the debit side, whatever their
  // sign.
  conn_.Execute(QStringLiteral("UPDATE code SET cclassany_engl = '借' WHERE ccode = '1001'"));
  struct Case {
    PzMode state;
    QStringList lines;  // inid:code:md/mc:coutsysver
  };
  const Case cases[] = {
      // A credit on a debit-fixed account is kept as a negative debit.
      {PzMode::OutsideFill, {QStringLiteral("1:6001:5.00/0.00:"), QStringLiteral("2:1001:-5.00/0.00:false")}},
      // Transfer vouchers are stored as the ledger's own generation made them.
      {PzMode::Transfer, {QStringLiteral("1:6001:5.00/0.00:"), QStringLiteral("2:1001:0.00/5.00:")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.state));
    // Both tables are emptied for each case, because the query below reads the whole ledger and
    // lines of the case before would be mixed in.
    conn_.Execute(QStringLiteral("DELETE FROM GL_accvouch"));
    conn_.Execute(QStringLiteral("DELETE FROM OutVouch"));
    Line(QStringLiteral("001"), 1, QStringLiteral("6001"), 5, 0);
    // The credit of 5 on 1001 is what the two modes treat differently: OutsideFill stores it as
    // debit -5.00 with coutsysver "false", Transfer keeps it as credit 5.00 with an empty
    // coutsysver.
    Line(QStringLiteral("001"), 2, QStringLiteral("1001"), 0, 5);
    task_.PzState = c.state;
    PzBatchSave batch(*env_, msg_, task_);
    int asked = 0;
    batch.SetSaveHook([&](int, const QString&, int) {
      ++asked;
      return true;
    });
    const PzBatchSave::Result r = batch.Run();
    EXPECT_EQ(r.generated, 1) << msg_.shown.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(asked, c.state == PzMode::OutsideFill ? 1 : 0);  // only another system is asked
    auto rs = conn_.OpenRecordset(
        QStringLiteral("SELECT inid, ccode, md, mc, coutsysver FROM GL_accvouch ORDER BY inid"));
    QStringList got;
    for (; !rs->Eof(); rs->MoveNext())
      got << QStringLiteral("%1:%2:%3/%4:%5")
                 .arg(rs->Int(QStringLiteral("inid")))
                 .arg(rs->Text(QStringLiteral("ccode")))
                 .arg(Money::FromDb(rs->Fields(QStringLiteral("md"))).Format(2))
                 .arg(Money::FromDb(rs->Fields(QStringLiteral("mc"))).Format(2))
                 .arg(rs->Text(QStringLiteral("coutsysver")));
    EXPECT_EQ(got, c.lines);
  }
}

// A credit the outside system keeps as a negative debit on a debit-fixed
// account still lists the debit accounts as its opposite accounts.
TEST_F(BatchSaveTest, AWrongSideLineKeptNegatedGetsTheAccountsOfTheOtherSide) {
  conn_.Execute(QStringLiteral("UPDATE code SET cclassany_engl = '借' WHERE ccode = '1001'"));
  Line(QStringLiteral("001"), 1, QStringLiteral("6001"), 5, 0);
  // The outside row already holds the credit as debit -5, so debits are 5 - 5 = 0 and equal the
  // credits of 0: the voucher balances although no row has a credit.
  Line(QStringLiteral("001"), 2, QStringLiteral("1001"), -5, 0);
  // The text "false" tells that the amount stands on the wrong side. By amounts alone both rows
  // are debits, and neither would have an account opposite to it.
  conn_.Execute(QStringLiteral("UPDATE OutVouch SET coutsysver = 'false' WHERE inid = 2"));
  PzBatchSave batch(*env_, msg_, task_);
  batch.SetSaveHook([](int, const QString&, int) { return true; });
  ASSERT_EQ(batch.Run().generated, 1) << msg_.shown.join(QLatin1Char('|')).toStdString();
  auto rs = conn_.OpenRecordset(
      QStringLiteral("SELECT ccode, md, coutsysver, ccode_equal FROM GL_accvouch ORDER BY inid"));
  QStringList got;
  for (; !rs->Eof(); rs->MoveNext())
    got << QStringLiteral("%1:%2:%3:%4")
               .arg(rs->Text(QStringLiteral("ccode")))
               .arg(Money::FromDb(rs->Fields(QStringLiteral("md"))).Format(2))
               .arg(rs->Text(QStringLiteral("coutsysver")), rs->Text(QStringLiteral("ccode_equal")));
  // Each line names the other's account as its opposite, and the mark "false" is carried over to
  // the ledger line. The empty field between two colons is the missing mark of the first line.
  EXPECT_EQ(got, (QStringList{QStringLiteral("6001:5.00::1001"), QStringLiteral("1001:-5.00:false:6001")}));
}

TEST_F(BatchSaveTest, ManualNumberingTakesTheTypedNumberOnlyForTheVoucherOnScreen) {
  env_->options.ManualProofNo = true;
  Line(QStringLiteral("001"), 1, QStringLiteral("1001"), 5, 0);
  Line(QStringLiteral("001"), 2, QStringLiteral("6001"), 0, 5);
  Line(QStringLiteral("002"), 1, QStringLiteral("1001"), 6, 0);
  Line(QStringLiteral("002"), 2, QStringLiteral("6001"), 0, 6);
  VouchHead h = Shown(QStringLiteral("002"));
  PzBatchSave gen(*env_, msg_, task_);
  // Under manual numbering zero counts as no number, so the call is refused and no number is
  // chosen in its place.
  h.ino_id = 0;  // nothing typed
  EXPECT_FALSE(gen.GenerateShown(h, false));
  EXPECT_EQ(msg_.Last(), QStringLiteral("凭证号不能为空或零"));
  h.ino_id = 7;
  ASSERT_TRUE(gen.GenerateShown(h, false)) << msg_.Last().toStdString();
  EXPECT_EQ(Flags(QStringLiteral("002")), QStringLiteral("1#7 1#7"));
  // The batch numbers by the system all the same.
  EXPECT_EQ(gen.Run().generated, 1);
  // 001 gets 8, the number after the typed 7, although the manual option is still on.
  EXPECT_EQ(Flags(QStringLiteral("001")), QStringLiteral("1#8 1#8"));
}

TEST_F(BatchSaveTest, ForeignAmountsAndQuantitiesOnlyWhereTheAccountKeepsThem) {
  // Only 1002 keeps a currency and a unit. 6001 has neither, so the same columns filled on its
  // outside row must not reach the ledger.
  env_->chart[QStringLiteral("1002")].CurrencyName = QStringLiteral("美元");
  env_->chart[QStringLiteral("1002")].Measure = QStringLiteral("张");
  Line(QStringLiteral("001"), 1, QStringLiteral("1002"), 70, 0);
  Line(QStringLiteral("001"), 2, QStringLiteral("6001"), 0, 70);
  // Both rows first get currency, rate 7 and figures on both sides; the two updates after it clear
  // the side each row does not use. The debit row keeps 10 and 2, the credit row 10 and 3, and 10
  // * 7 = 70 fits the amounts.
  conn_.Execute(
      QStringLiteral("UPDATE OutVouch SET cexch_name = '美元', nfrat = 7, md_f = ?, mc_f = ?, nd_s = 2, "
                     "nc_s = 3 WHERE inid = 1 OR inid = 2"),
      {Yuan(10).ToDb(), Yuan(10).ToDb()});
  conn_.Execute(QStringLiteral("UPDATE OutVouch SET mc_f = 0, nc_s = 0 WHERE inid = 1"));
  conn_.Execute(QStringLiteral("UPDATE OutVouch SET md_f = 0, nd_s = 0 WHERE inid = 2"));
  PzBatchSave batch(*env_, msg_, task_);
  batch.SetSaveHook([](int, const QString&, int) { return true; });
  ASSERT_EQ(batch.Run().generated, 1);
  // COALESCE turns a NULL currency into "-", so the expected text can tell NULL from an empty
  // name.
  auto rs =
      conn_.OpenRecordset(QStringLiteral("SELECT ccode, COALESCE(cexch_name, '-') AS cur, nfrat, md_f, mc_f, "
                                         "nd_s, nc_s FROM GL_accvouch ORDER BY inid"));
  QStringList got;
  for (; !rs->Eof(); rs->MoveNext())
    got << QStringLiteral("%1 %2 %3 %4/%5 %6/%7")
               .arg(rs->Text(QStringLiteral("ccode")), rs->Text(QStringLiteral("cur")))
               .arg(rs->Dbl(QStringLiteral("nfrat")))
               .arg(Money::FromDb(rs->Fields(QStringLiteral("md_f"))).Format(2))
               .arg(Money::FromDb(rs->Fields(QStringLiteral("mc_f"))).Format(2))
               .arg(rs->Dbl(QStringLiteral("nd_s")))
               .arg(rs->Dbl(QStringLiteral("nc_s")));
  EXPECT_EQ(got, QStringList({QStringLiteral("1002 美元 7 10.00/0.00 2/0"),
                              QStringLiteral("6001 - 0 0.00/0.00 0/0")}));
}

}  // namespace
