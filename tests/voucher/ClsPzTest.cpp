// Start-up of a task (modes, refusals, locks) and outside vouchers turned
// into ledger vouchers with the Save signal.
#include <optional>

#include <QObject>

#include "VoucherFixture.h"
#include "outside/DbRecordset.h"
#include "voucher/VoucherLogin.h"
#include "voucher/clsPZ.h"

namespace {

class FakeLogin : public VoucherLogin {
 public:
  bool TaskRequest(const QString& id, bool take, QString* refusal) override {
    // The calls are logged in order with their ids, so a test can compare the exact sequence of
    // taking and releasing.
    calls << (take ? QStringLiteral("take ") : QStringLiteral("release ")) + id;
    // The refusal text is filled in just when a take is refused. A release succeeds even while
    // refuse is set.
    if (take && refuse) *refusal = QStringLiteral("功能正在使用");
    return !(take && refuse);
  }
  QStringList calls;
  bool refuse = false;
};

class ClsPzTest : public VoucherTest {
 protected:
  void SetUp() override {
    VoucherTest::SetUp();
    conn_.ExecuteScript(QStringLiteral(
        "INSERT INTO dsign (csign, ctext, isignseq) VALUES ('记', '记账凭证', 1);"
        // The other system's own table: only the columns it is read by.
        "CREATE TABLE OutVouch (coutsysname TEXT, ioutperiod INTEGER, coutsign TEXT, coutno_id TEXT, inid "
        "INTEGER, "
        "csign TEXT, ino_id INTEGER, iflag INTEGER, cdigest TEXT, ccode TEXT, md INTEGER, mc INTEGER)"));
    // pz_ gets plain pointers here; the fixture keeps ownership of the environment, the login and
    // the messages.
    pz_.setZzSys(env_.get());
    pz_.setZzLogin(&login_);
    pz_.setMessages(&msg_);
  }
  // Windows are registered on the class and not on pz_, so a registration would outlast its test
  // and still be found by the next one.
  void TearDown() override { clsPZ::UnregisterWindow(PzMode::Fill); }
  FakeLogin login_;
  clsPZ pz_;
};

TEST(ClsPzModeTest, ModeTableAndRefusals) {
  struct Case {
    const char* sys;
    int style;
    std::optional<PzMode> state;  // none: refused, or a style outside the range
    const char* refusal;
  };
  // The system name changes what a style means: style 0 is Fill for GL but OutsideFill for RP and
  // AR, and style 6 is allowed for RP but refused for AR. Style 8 is outside the range and gives
  // no state and no text.
  const Case cases[] = {
      {"GL", 0, PzMode::Fill, ""},
      {"GL", 1, PzMode::Audit, ""},
      {"GL", 2, PzMode::Query, ""},
      {"GL", 3, PzMode::Linked, ""},
      {"GL", 4, PzMode::SettleBill, ""},
      {"GL", 5, PzMode::Transfer, ""},
      {"GL", 6, PzMode::CashierSign, ""},
      {"GL", 7, PzMode::Print, ""},
      {"RP", 0, PzMode::OutsideFill, ""},
      {"RP", 2, PzMode::OutsideQuery, ""},
      {"RP", 6, PzMode::CashierSign, ""},
      {"AR", 0, PzMode::OutsideFill, ""},
      {"AR", 3, PzMode::Linked, ""},
      {"AR", 2, PzMode::OutsideQuery, ""},
      {"RP", 1, std::nullopt, "出纳系统不能执行[审核]功能"},
      {"RP", 4, std::nullopt, "出纳系统不能执行[读入结算单]功能"},
      {"RP", 5, std::nullopt, "出纳系统不能执行[转账]功能"},
      {"RP", 7, std::nullopt, "出纳系统不能执行[打印]功能"},
      {"AR", 1, std::nullopt, "外部系统不能执行[审核]功能"},
      {"AR", 6, std::nullopt, "外部系统不能执行[出纳签字]功能"},
      {"AR", 5, std::nullopt, "外部系统不能执行[转账]功能"},
      {"GL", 8, std::nullopt, ""},
  };
  for (const Case& c : cases) {
    QString refusal;
    // The optional is compared as a whole, so "no state" is told apart from each real mode.
    EXPECT_EQ(clsPZ::ChoosePzState(QString::fromLatin1(c.sys), c.style, &refusal), c.state)
        << c.sys << c.style;
    EXPECT_EQ(refusal, QString::fromUtf8(c.refusal)) << c.sys << c.style;
  }
}

TEST_F(ClsPzTest, MissingObjectsAndLanguageAreRefusedBeforeAnyLock) {
  clsPZ bare;
  // Messages are set although the environment is not, since the refusal itself has to be shown
  // somewhere.
  bare.setMessages(&msg_);
  bare.StartUpPz(QStringLiteral("GL"), QStringLiteral("GL0201"), clsPZ::Pz_ZD);
  EXPECT_EQ(msg_.Last(), QStringLiteral("总账环境对象不存在,请对总账环境对象属性[zzSys]进行赋值"));
  pz_.StartUpPz(QStringLiteral("GL"), QStringLiteral("GL0201"), clsPZ::Pz_ZD, QStringLiteral("cn"));
  EXPECT_EQ(msg_.Last(), QStringLiteral("除中英文外，本部件现时不支持别种语言"));
  pz_.StartUpPz(QStringLiteral("RP"), QStringLiteral("GL0204"), clsPZ::Pz_SH);
  EXPECT_EQ(msg_.Last(), QStringLiteral("出纳系统不能执行[审核]功能"));
  // The environment, the language and the mode are all checked before the login is asked, so none
  // of these refusals leaves a lock to give back.
  EXPECT_TRUE(login_.calls.isEmpty());
}

TEST_F(ClsPzTest, SettlementBillTakesAndReleasesTheLockAndClearsStationLocks) {
  // One lock row belongs to station PC1 and one to PC2, so the test can tell clearing a station's
  // own locks from emptying the table.
  conn_.Execute(
      QStringLiteral("INSERT INTO gl_mvcontrol (iperiod, csign, ino_id, cauth, cuser, cmachine, csession) "
                     "VALUES (3, '记', 9, 'x', 'demo', 'PC1', 'PC1'), (3, '记', 10, 'x', 'other', 'PC2', 'PC2')"));
  pz_.StartUpPz(QStringLiteral("GL"), QStringLiteral("GL0201"), clsPZ::Pz_DRJSD);
  EXPECT_EQ(msg_.Last(), QStringLiteral("该版本部件不支持[读入结算单]功能"));
  // The mode is refused after the function was taken, so the way out has to release it again.
  EXPECT_EQ(login_.calls, (QStringList{QStringLiteral("take GL0201"), QStringLiteral("release GL0201")}));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM gl_mvcontrol")), 1);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM gl_mvcontrol WHERE cmachine = 'PC2'")), 1);
}

TEST_F(ClsPzTest, StarIdTakesNoLockAndTransferTakesNone) {
  // The star in front of the id suppresses the lock for a mode that takes one in the test above.
  // The second call has no star and takes none because it is a transfer.
  pz_.StartUpPz(QStringLiteral("GL"), QStringLiteral("*GL0201"), clsPZ::Pz_DRJSD);
  pz_.StartUpPz(QStringLiteral("GL"), QStringLiteral("GL1502"), clsPZ::Pz_ZZ);
  EXPECT_EQ(msg_.Last(), QStringLiteral("转账执行凭证表对象不存在"));
  EXPECT_TRUE(login_.calls.isEmpty());
}

TEST_F(ClsPzTest, RefusedLockShowsTheLoginText) {
  login_.refuse = true;
  pz_.StartUpPz(QStringLiteral("GL"), QStringLiteral("GL0201"), clsPZ::Pz_ZD);
  EXPECT_EQ(msg_.Last(), QStringLiteral("功能正在使用"));
  // A refused take is not followed by a release, as there is nothing to give back.
  EXPECT_EQ(login_.calls, QStringList{QStringLiteral("take GL0201")});
}

TEST_F(ClsPzTest, WindowRunsOnTemporaryWorkTables) {
  QString table;
  // The callback runs inside StartUpPz, so the name of the work table is noted there and used
  // after the call. It holds a local variable by reference, which is one more reason to unregister
  // it in TearDown.
  clsPZ::RegisterWindow(PzMode::Fill, [&](clsPZ&, VoucherTask& task) {
    table = task.TmpAccVouchName;
    EXPECT_TRUE(conn_.ColumnExists(table, QStringLiteral("cDefine10")));
  });
  pz_.StartUpPz(QStringLiteral("GL"), QStringLiteral("GL0201"), clsPZ::Pz_ZD);
  EXPECT_TRUE(table.startsWith(QStringLiteral("Temp_AccVouch")));
  // The table existed while the window ran and must be gone once StartUpPz returns.
  EXPECT_FALSE(conn_.TableExists(table));
}

TEST_F(ClsPzTest, OutsideVouchersAreStoredMarkedAndSavedOncePerVoucher) {
  // The outside system's rows exist for 001 and 002, two entries each. 003 has none, and it is the
  // voucher that will be refused.
  conn_.Execute(
      QStringLiteral("INSERT INTO OutVouch (coutsysname, ioutperiod, coutsign, coutno_id, inid) VALUES "
                     "('AR', 3, 'XS', '001', 1), ('AR', 3, 'XS', '001', 2), ('AR', 3, 'XS', '002', 1), "
                     "('AR', 3, 'XS', '002', 2)"));
  // The task is set by hand to reach GenerateVoucher without StartUpPz. Task() hands it out as
  // const, but pz_ itself is not const, so writing through the cast is well defined.
  VoucherTask& task = const_cast<VoucherTask&>(pz_.Task());
  task.PzState = PzMode::OutsideFill;
  task.OutTableName = QStringLiteral("OutVouch");
  QList<int> saved;
  // The slot answers through ok, so it has to run before the signal call returns; a connection to
  // a lambda without a context object does so. The recordset holds the two entries of one voucher.
  QObject::connect(&pz_, &clsPZ::Save, [&](DbRecordset* rs, bool* ok) {
    saved << static_cast<int>(rs->Int(QStringLiteral("ino_id")));
    EXPECT_EQ(rs->RecordCount(), 2);
    *ok = saved.size() != 3;  // the third voucher is refused by the outside system
  });
  for (const char* no : {"001", "002", "003"}) {
    Voucher v = NewVoucher();
    v.head.coutsysname = QStringLiteral("AR");
    v.head.ioutperiod = 3;
    v.head.coutsign = QStringLiteral("XS");
    v.head.coutno_id = QString::fromLatin1(no);
    v.entries = {Entry(QStringLiteral("1122"), Yuan(10), Money()),
                 Entry(QStringLiteral("6001"), Money(), Yuan(10))};
    v.entries[0].ccus_id = QStringLiteral("C01");
    const bool stored = pz_.GenerateVoucher(v);
    // saved has grown during the call, so its size is 3 just for the last voucher, the one
    // expected to fail.
    EXPECT_EQ(stored, saved.size() != 3) << no;
  }
  // The third voucher had its number 3 when the signal was sent, although it is not kept.
  EXPECT_EQ(saved, (QList<int>{1, 2, 3}));
  // Two vouchers of two entries make 4 rows; the entries of the refused third are gone again.
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch")), 4);
  EXPECT_EQ(Count(QStringLiteral(
                "SELECT COUNT(*) FROM GL_accvouch WHERE coutsysname = 'AR' AND coutno_id = '002'")),
            2);
  // Storing a voucher writes iflag = 1 and its ledger number back to both of its rows in the
  // outside table, which links 001 to number 1 and 002 to number 2.
  EXPECT_EQ(Count(QStringLiteral(
                "SELECT COUNT(*) FROM OutVouch WHERE iflag = 1 AND coutno_id = '001' AND ino_id = 1")),
            2);
  EXPECT_EQ(Count(QStringLiteral(
                "SELECT COUNT(*) FROM OutVouch WHERE iflag = 1 AND coutno_id = '002' AND ino_id = 2")),
            2);
  // The last two messages are taken together because their order counts: the outside system's
  // failure first, then the notice that the voucher was not saved.
  EXPECT_EQ(
      msg_.shown.mid(msg_.shown.size() - 2),
      (QStringList{QStringLiteral("外部系统处理出错"), QStringLiteral("凭证未保存，请稍候再试......")}));
}

}  // namespace
