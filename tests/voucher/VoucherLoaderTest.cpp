// Loading stored and outside vouchers back as entered, and the linked query.
#include "VoucherFixture.h"
#include "outside/DbRecordset.h"
#include "voucher/VoucherLoader.h"
#include "voucher/VoucherStore.h"
#include "voucher/VoucherWorkTables.h"

namespace {

// The tests share one stored voucher and then vary only the account flags, the task mode and the
// header, so a difference in the result comes from those.
class VoucherLoaderTest : public VoucherTest {
 protected:
  // Builds a balanced voucher: 80 yuan debit on 5501 against 80 yuan credit on 1001. The quotes in
  // the digest must survive the SQL both ways.
  Voucher CashPayment() {
    Voucher v = NewVoucher();
    VoucherEntry exp = Entry(QStringLiteral("5501"), Yuan(80), Money(), QStringLiteral("买'纸'"));
    exp.inid = 1;
    exp.cdept_id = QStringLiteral("0101");
    // Two user items of different kinds, a date and a whole number, so that loading has to give
    // back values that still read as such.
    exp.cDefine[3] = QDate(2026, 3, 2);
    exp.cDefine[4] = 12;
    VoucherEntry cash = Entry(QStringLiteral("1001"), Money(), Yuan(80));
    cash.inid = 2;
    v.entries = {exp, cash};
    // The cash row points at its entry by inid, not by list position: 2 is the credit on 1001, and
    // the amounts agree.
    v.cash = {{2, QStringLiteral("07"), Yuan(80)}};
    return v;
  }
};

TEST_F(VoucherLoaderTest, StoredVoucherComesBackAsEntered) {
  // Must run before the save: it fixes 1001 to the debit side, which makes the store turn the
  // credit of 80.
  conn_.Execute(QStringLiteral("UPDATE code SET cclassany_engl = '借' WHERE ccode = '1001'"));
  Voucher v = CashPayment();
  v.head.ctext1 = QStringLiteral("甲");
  VoucherStore store(*env_, msg_, task_);
  ASSERT_TRUE(store.SavePz(v));
  // Only the key is filled in: book, period, sign sequence and number. The sign, title, date and
  // texts checked below can therefore come only from Load. The number is read from v after SavePz,
  // so it is the one the voucher was stored under.
  Voucher back;
  back.head.ibook = 0;
  back.head.iperiod = 3;
  back.head.isignseq = 1;
  back.head.ino_id = v.head.ino_id;
  VoucherLoader loader(*env_, msg_, task_);
  ASSERT_TRUE(loader.Load(back)) << msg_.Last().toStdString();
  EXPECT_EQ(back.head.csign, QStringLiteral("记"));
  EXPECT_EQ(back.head.SignTitle, QStringLiteral("记账凭证"));
  EXPECT_EQ(back.head.dbill_date, QStringLiteral("2026.03.10"));
  EXPECT_EQ(back.head.LoadedNo, v.head.ino_id);
  EXPECT_EQ(back.head.ctext1, QStringLiteral("甲"));
  EXPECT_EQ(back.head.iflag, VoucherMark::Valid);
  ASSERT_EQ(back.entries.size(), 2);
  EXPECT_EQ(back.entries[0].cdigest, QStringLiteral("买'纸'"));
  EXPECT_EQ(back.entries[0].cDefine[3].toDate(), QDate(2026, 3, 2));
  EXPECT_EQ(back.entries[0].cDefine[4].toInt(), 12);
  EXPECT_EQ(back.entries[1].mc, Yuan(80));  // stored as debit -80 on the fixed side
  EXPECT_EQ(back.entries[1].md, Money());
  ASSERT_EQ(back.cash.size(), 1);
  EXPECT_EQ(back.cash[0].inid, 2);
  EXPECT_EQ(back.cash[0].Je, Yuan(80));
  // A number that was not stored makes Load return false with a message instead of passing off an
  // empty voucher as loaded.
  back.head.ino_id = 99;
  EXPECT_FALSE(loader.Load(back));
  EXPECT_EQ(msg_.Last(), QStringLiteral("当前凭证已不存在"));
}

TEST_F(VoucherLoaderTest, OutsideVoucherStoredTwiceKeepsItsRows) {
  // WHERE 0 copies the columns without rows. CREATE TABLE AS brings no keys along, so nothing in
  // the table itself would stop a second save from doubling the rows.
  conn_.Execute(QStringLiteral("CREATE TABLE OutVouch AS SELECT * FROM GL_accvouch WHERE 0"));
  task_.PzState = PzMode::OutsideFill;
  task_.OutTableName = QStringLiteral("OutVouch");
  // The mode and the table name have to be in task_ before this call, which is handed them to
  // prepare the work tables.
  VoucherWorkTables::Create(conn_, env_->machine, task_);
  Voucher v = CashPayment();
  v.head.coutsysname = QStringLiteral("AR");
  v.head.ioutperiod = v.head.iperiod = 3;
  v.head.coutsign = QStringLiteral("XS");
  v.head.coutno_id = QStringLiteral("0007");
  v.head.iflag = VoucherMark::Error;
  VoucherStore store(*env_, msg_, task_);
  ASSERT_TRUE(store.SavePz(v)) << msg_.Last().toStdString();
  // Saving the same outside key again has to replace the rows: the count below stays 2, where
  // plain appending would give 4.
  ASSERT_TRUE(store.SavePz(v));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM OutVouch")), 2);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM OutVouch WHERE iflag = 2")), 2);
  // The recorded lock call carries the outside key from the header: period 3, sign XS, number 0007
  // and system AR.
  EXPECT_EQ(env_->lockNoCalls.last(), QStringLiteral("3/XS/0007/0/AR"));
  Voucher back;
  back.head = v.head;
  VoucherLoader loader(*env_, msg_, task_);
  ASSERT_TRUE(loader.Load(back)) << msg_.Last().toStdString();
  EXPECT_EQ(back.head.dbill_date, QStringLiteral("2026.03.10"));
  ASSERT_EQ(back.entries.size(), 2);
  EXPECT_EQ(back.entries[1].mc, Yuan(80));
  ASSERT_EQ(back.cash.size(), 1);
  EXPECT_EQ(back.cash[0].Je, Yuan(80));
}

TEST_F(VoucherLoaderTest, LinkedQueryKeys) {
  Voucher v = CashPayment();
  // The ledger voucher also carries an outside key, so one stored voucher can be found both by its
  // ledger key and by its AR key.
  v.head.coutsysname = QStringLiteral("AR");
  v.head.ioutperiod = 3;
  v.head.coutsign = QStringLiteral("XS");
  v.head.coutno_id = QStringLiteral("0007");
  VoucherStore store(*env_, msg_, task_);
  ASSERT_TRUE(store.SavePz(v));
  VoucherLoader loader(*env_, msg_, task_);
  VouchHead h;
  EXPECT_TRUE(loader.FindLinked(QStringLiteral("GL"), 0, 3, QStringLiteral("记"), v.head.ino_id, h));
  EXPECT_EQ(h.ino_id, v.head.ino_id);
  // A well-formed key without a match, a period that is no number and a missing period are three
  // different refusals, each with its own message.
  EXPECT_FALSE(loader.FindLinked(QStringLiteral("GL"), 0, 3, QStringLiteral("X"), v.head.ino_id, h));
  EXPECT_EQ(msg_.Last(), QStringLiteral("联查凭证不存在"));
  EXPECT_FALSE(loader.FindLinked(QStringLiteral("GL"), 0, QStringLiteral("三"), QStringLiteral("记"), 1, h));
  EXPECT_EQ(msg_.Last(), QStringLiteral("联查凭证所给参数不正确"));
  EXPECT_FALSE(loader.FindLinked(QStringLiteral("GL"), 0, QVariant(), QStringLiteral("记"), 1, h));
  EXPECT_EQ(msg_.Last(), QStringLiteral("调用联查凭证必须给出最后4个参数"));
  // A fresh header, so the number checked below cannot be left over from the ledger search above.
  VouchHead o;
  EXPECT_TRUE(loader.FindLinked(QStringLiteral("AR"), QStringLiteral("AR"), QVariant(), QStringLiteral("XS"),
                                QStringLiteral("0007"), o));  // without the period
  EXPECT_EQ(o.ino_id, v.head.ino_id);
  // The period may be left out, but once given it must match: 4 finds nothing because the voucher
  // was stored with 3.
  EXPECT_FALSE(loader.FindLinked(QStringLiteral("AR"), QStringLiteral("AR"), 4, QStringLiteral("XS"),
                                 QStringLiteral("0007"), o));
  EXPECT_EQ(msg_.Last(), QStringLiteral("指定联查的凭证不存在"));
  EXPECT_FALSE(loader.FindLinked(QStringLiteral("AR"), QStringLiteral("AR"), 3, QVariant(),
                                 QStringLiteral("0007"), o));
  EXPECT_EQ(msg_.Last(), QStringLiteral("调用联查凭证必须给出最后4个参数(第6个参数[K2]可省)"));
}

}  // namespace

namespace {

// Transfer vouchers keep their amounts as generated: no fixed-side turning.
TEST_F(VoucherLoaderTest, TransferVoucherStoredAsEnteredWithoutMarker) {
  // The same fixed side as in the stored voucher test, so only the transfer mode can explain why
  // the credit stays a credit.
  conn_.Execute(QStringLiteral("UPDATE code SET cclassany_engl = '借' WHERE ccode = '1001'"));
  conn_.Execute(QStringLiteral("CREATE TEMP TABLE VouchTempPC1 AS SELECT * FROM GL_accvouch WHERE 0"));
  task_.PzState = PzMode::Transfer;
  task_.OutTableName = QStringLiteral("VouchTempPC1");
  VoucherWorkTables::Create(conn_, env_->machine, task_);
  Voucher v = CashPayment();
  v.head.coutsysname = QStringLiteral("GL");
  v.head.ioutperiod = v.head.iperiod = 3;
  v.head.coutsign = QStringLiteral("ZZ");
  v.head.coutno_id = QStringLiteral("1");
  VoucherStore store(*env_, msg_, task_);
  ASSERT_TRUE(store.SavePz(v)) << msg_.Last().toStdString();
  auto rs =
      conn_.OpenRecordset(QStringLiteral("SELECT md, mc, coutsysver, ccode_equal FROM VouchTempPC1 WHERE "
                                         "ccode = '1001'"));
  // The column is read raw, as a scaled integer, so 80 yuan is compared as 80 times kScale.
  EXPECT_EQ(rs->Int(QStringLiteral("mc")), 80 * Money::kScale);
  EXPECT_EQ(rs->Int(QStringLiteral("md")), 0);
  EXPECT_TRUE(rs->IsNull(QStringLiteral("coutsysver")));
  // The opposite account is filled in on saving: the row of 1001 names 5501, which CashPayment
  // never set.
  EXPECT_EQ(rs->Text(QStringLiteral("ccode_equal")), QStringLiteral("5501"));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch")), 0);  // no ledger voucher yet
}

}  // namespace
