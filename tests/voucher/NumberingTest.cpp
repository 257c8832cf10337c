// Voucher numbers: hand-typed numbers held through gl_mvcontrol, and two
// stations numbering the same type and period at the same moment.
#include <atomic>
#include <latch>
#include <thread>

#include "VoucherFixture.h"
#include "voucher/VoucherNumbers.h"
#include "voucher/VoucherStore.h"

namespace {

class NumberingTest : public VoucherEngineTest {};
INSTANTIATE_TEST_SUITE_P(Engines, NumberingTest, kTestEngines, TestEngineName);

TEST_P(NumberingTest, HandNumberLockAnswers) {
  conn_.Execute(QStringLiteral("INSERT INTO gl_mvcontrol (iperiod, csign, ino_id, cauth, cuser, cmachine) VALUES (3, '记', 4, 'x', 'other', 'PC2')"));
  conn_.Execute(
      QStringLiteral("INSERT INTO GL_accvouch (iperiod, csign, ino_id, inid) VALUES (3, '记', 6, 1)"));
  using basOperate::NumberLock;
  struct Case {
    int number;
    NumberLock result;
    const char* message;
  };
  const Case cases[] = {{0, NumberLock::Zero, "凭证号不能为空或零"},
                        {4, NumberLock::Locked, "该凭证已被别的用户锁定,请稍候再试..."},
                        {6, NumberLock::Used, "该凭证号已存在"},
                        {5, NumberLock::Held, ""}};
  for (const Case& c : cases) {
    msg_.shown.clear();
    EXPECT_EQ(basOperate::LockPzNo(*env_, msg_, 3, QStringLiteral("记"), c.number, QStringLiteral("GL0201")),
              c.result);
    EXPECT_EQ(msg_.Last(), QString::fromUtf8(c.message)) << c.number;
  }
  // A used number leaves no lock row; a free one stays held by this station.
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM gl_mvcontrol WHERE ino_id = 6")), 0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM gl_mvcontrol WHERE ino_id = 5 AND cmachine = 'PC1'")),
            1);
}

// A failing database is said as such, with the engine's text; it used to be
// reported as a number held by another user.
TEST_P(NumberingTest, HandNumberLockFailureIsNotCalledLocked) {
  RefuseInserts(QStringLiteral("gl_mvcontrol"), QStringLiteral("database or disk is full"));
  EXPECT_EQ(basOperate::LockPzNo(*env_, msg_, 3, QStringLiteral("记"), 5, QStringLiteral("GL0201")),
            basOperate::NumberLock::Failed);
  // The engine's own text follows (a server adds its context lines).
  EXPECT_TRUE(msg_.Last().startsWith(QStringLiteral("凭证号锁定失败："))) << msg_.Last().toStdString();
  EXPECT_TRUE(msg_.Last().contains(QStringLiteral("database or disk is full"))) << msg_.Last().toStdString();
}

TEST_P(NumberingTest, HandNumberedSaveRefusedWhenAnotherStationHoldsIt) {
  env_->options.ManualProofNo = true;
  conn_.Execute(QStringLiteral("INSERT INTO gl_mvcontrol (iperiod, csign, ino_id, cauth, cuser, cmachine) VALUES (3, '记', 8, 'x', 'other', 'PC2')"));
  Voucher v = NewVoucher();
  v.head.ino_id = 8;
  v.entries = {Entry(QStringLiteral("1001"), Yuan(1), Money()),
               Entry(QStringLiteral("6001"), Money(), Yuan(1))};
  VoucherStore store(*env_, msg_, task_);
  EXPECT_FALSE(store.SavePz(v));
  EXPECT_EQ(msg_.Last(), QStringLiteral("该凭证已被别的用户锁定,请稍候再试..."));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch")), 0);
}

// The busy timeout is the embedded engine's own way of waiting for a writer.
class BusyFileTest : public VoucherTest {};

// A save that waits on another station's long write past the busy timeout
// says so in Chinese, and nothing of the voucher is written.
TEST_F(BusyFileTest, ASaveBlockedByAnotherStationsWriteSaysNothingWasSaved) {
  DbConnection other;
  other.Open(ConnText());
  other.BeginTrans();
  other.Execute(QStringLiteral("INSERT INTO GL_accvouch (iperiod, csign, ino_id, inid) VALUES (3, '记', 90, 1)"));
  conn_.Execute(QStringLiteral("PRAGMA busy_timeout=50"));
  Voucher v = NewVoucher();
  v.entries = {Entry(QStringLiteral("1001"), Yuan(1), Money()), Entry(QStringLiteral("6001"), Money(), Yuan(1))};
  VoucherStore store(*env_, msg_, task_);
  EXPECT_FALSE(store.SavePz(v));
  EXPECT_EQ(msg_.Last(), QStringLiteral("另一工作站正在写入数据，本次未保存任何内容，请稍候再试。"));
  other.RollbackTrans();
  conn_.Execute(QStringLiteral("PRAGMA busy_timeout=15000"));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch")), 0);
}

// Two stations, each on its own connection to the same database, store vouchers
// of the same type and period at once with system numbering: none is lost
// and no number is given twice.
TEST_P(NumberingTest, TwoStationsSavingAtOnceGetDistinctNumbers) {
  constexpr int kPerStation = 15;
  std::latch start(2);
  std::atomic<int> stored{0};
  auto station = [&](const QString& machine) {
    DbConnection conn;
    conn.Open(ConnText());
    FakeEnv env(conn);
    env.machine = machine;
    env.chart = env_->chart;
    env.types = env_->types;
    RecordingMessages msg;
    VoucherTask task = task_;
    start.arrive_and_wait();
    for (int i = 0; i < kPerStation; ++i) {
      Voucher v = NewVoucher();
      v.entries = {Entry(QStringLiteral("1001"), Yuan(i + 1), Money()),
                   Entry(QStringLiteral("6001"), Money(), Yuan(i + 1))};
      task.EditState = EditMode::New;
      VoucherStore store(env, msg, task);
      if (store.SavePz(v)) ++stored;
    }
  };
  std::thread a(station, QStringLiteral("PCA"));
  std::thread b(station, QStringLiteral("PCB"));
  a.join();
  b.join();
  EXPECT_EQ(stored.load(), 2 * kPerStation);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(DISTINCT ino_id) FROM GL_accvouch")), 2 * kPerStation);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch")), 4 * kPerStation);
  EXPECT_EQ(Count(QStringLiteral("SELECT MAX(ino_id) FROM GL_accvouch")), 2 * kPerStation);
}

}  // namespace
