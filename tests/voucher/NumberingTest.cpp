// Voucher numbers: hand-typed numbers held through gl_mvcontrol, and two
// stations numbering the same type and period at the same moment.
#include <sys/stat.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <functional>
#include <optional>
#include <latch>
#include <thread>
#include <vector>

#include "VoucherFixture.h"
#include "support/LockHolder.h"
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

// An account set kept without its owner's write bit (a closed year kept
// read-only) refuses the save as read-only and stores nothing, also for the
// superuser the tests run as, and keeps its mode.
TEST_F(BusyFileTest, ASaveIntoASetKeptReadOnlyIsRefusedAsReadOnly) {
  const QString file = ConnText().mid(ConnText().indexOf(QLatin1Char(':')) + 1);
  ASSERT_TRUE(QFileInfo::exists(file)) << file.toStdString();
  for (const mode_t mode : {0444, 0400}) {
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), mode), 0);
    DbConnection kept;
    kept.Open(ConnText());
    FakeEnv env(kept);
    env.chart = env_->chart;
    env.types = env_->types;
    Voucher v = NewVoucher();
    v.entries = {Entry(QStringLiteral("1001"), Yuan(1), Money()), Entry(QStringLiteral("6001"), Money(), Yuan(1))};
    VoucherStore store(env, msg_, task_);
    EXPECT_FALSE(store.SavePz(v));
    EXPECT_TRUE(msg_.Last().startsWith(
        QStringLiteral("数据库只能读不能写（以只读方式打开，或文件没有写权限），本次未保存任何内容。")))
        << msg_.Last().toStdString();
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0400u);
  }
  ::chmod(QFile::encodeName(file).constData(), 0600);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch")), 0);
}

// A station's save behind a table another session holds locked (a
// colleague's maintenance, a long import) waits the kit's bound (shortened
// here) on either engine, then says nothing was saved: nothing of the
// voucher is stored, and its number is not used up.
class LockedTableTest : public NumberingTest {
 protected:
  void SetUp() override {
    shorter_.emplace(1000);
    NumberingTest::SetUp();
  }
  void TearDown() override { shorter_.reset(); }
  std::optional<ShortLockWait> shorter_;
};
INSTANTIATE_TEST_SUITE_P(Engines, LockedTableTest, kTestEngines, TestEngineName);

TEST_P(LockedTableTest, ASaveBehindATableLockIsRefusedWithinTheBoundAndStoresNothing) {
  Voucher v = NewVoucher();
  v.entries = {Entry(QStringLiteral("1001"), Yuan(1), Money()), Entry(QStringLiteral("6001"), Money(), Yuan(1))};
  QElapsedTimer waited;
  bool saved = true;
  QString said;
  {
    LockHolder other(ConnText(), QStringLiteral("gl_accvouch"));
    ASSERT_EQ(other.Failed(), "");
    waited.start();
    VoucherStore store(*env_, msg_, task_);
    try {
      saved = store.SavePz(v);
      said = msg_.Last();
    } catch (const DbError& e) {
      // A read before the save's transaction (the next number) waited: the
      // window's command shows the failure's words as they are.
      saved = false;
      said = e.Text();
    }
  }
  EXPECT_FALSE(saved);
  EXPECT_EQ(said, QStringLiteral("另一工作站正在写入数据，本次未保存任何内容，请稍候再试。"));
  EXPECT_GE(waited.elapsed(), 900);
  EXPECT_LT(waited.elapsed(), 5000);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch")), 0);
}

// `stations` stations, each on its own connection to the test's database,
// saving `perStation` vouchers of one type and period at once with system
// numbering, as fast as they can. Answers the saves stored and what each
// station was told.
struct RaceResult {
  int stored = 0;
  std::vector<QStringList> said;
};

class NumberRaceTest : public NumberingTest {
 protected:
  RaceResult Race(int stations, int perStation) {
    std::latch start(stations);
    std::atomic<int> stored{0};
    RaceResult out;
    out.said.resize(stations);
    auto station = [&](int index) {
      DbConnection conn;
      conn.Open(ConnText());
      FakeEnv env(conn);
      env.machine = QStringLiteral("PC%1").arg(index);
      env.chart = env_->chart;
      env.types = env_->types;
      RecordingMessages msg;
      VoucherTask task = task_;
      start.arrive_and_wait();
      for (int i = 0; i < perStation; ++i) {
        Voucher v = NewVoucher();
        v.entries = {Entry(QStringLiteral("1001"), Yuan(i + 1), Money()),
                     Entry(QStringLiteral("6001"), Money(), Yuan(i + 1))};
        task.EditState = EditMode::New;
        VoucherStore store(env, msg, task);
        if (store.SavePz(v)) ++stored;
      }
      out.said[index] = msg.shown;
    };
    std::vector<std::thread> threads;
    for (int i = 0; i < stations; ++i) threads.emplace_back(station, i);
    for (std::thread& t : threads) t.join();
    out.stored = stored.load();
    return out;
  }
};
INSTANTIATE_TEST_SUITE_P(Engines, NumberRaceTest, kTestEngines, TestEngineName);

// Two stations store vouchers of the same type and period at once: none is
// lost and no number is given twice. Eight stations as fast as they can:
// every save is stored under a number of its own, however often a station
// loses the race, and none is refused with the engine's words (on the
// server a lost race used to end in its raw unique-key error).
TEST_P(NumberRaceTest, StationsSavingAtOnceStoreEverySaveUnderItsOwnNumber) {
  const struct {
    int stations, perStation;
  } cases[] = {{2, 15}, {8, 25}};
  for (const auto& c : cases) {
    conn_.Execute(QStringLiteral("DELETE FROM GL_accvouch"));
    const RaceResult r = Race(c.stations, c.perStation);
    const int saves = c.stations * c.perStation;
    for (int i = 0; i < c.stations; ++i)
      EXPECT_EQ(r.said[i], QStringList()) << c.stations << " stations, station " << i;
    EXPECT_EQ(r.stored, saves) << c.stations;
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(DISTINCT ino_id) FROM GL_accvouch")), saves) << c.stations;
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch")), 2 * saves) << c.stations;
    EXPECT_EQ(Count(QStringLiteral("SELECT MAX(ino_id) FROM GL_accvouch")), saves) << c.stations;
  }
}

// A station whose system number is what `next` answers, one call per
// number it asks for, as a station whose reads another station beats to the
// store each time.
class ScriptedNumbers : public FakeEnv {
 public:
  ScriptedNumbers(DbConnection& conn, std::function<int()> next) : FakeEnv(conn), next_(std::move(next)) {}
  int GetNewVouchNo(int, const QString&, bool, const QString&) override { return next_(); }

 private:
  std::function<int()> next_;
};

class NumberLossTest : public NumberingTest {
 protected:
  // Numbers `taken` stored already (one line each), then a voucher of 5.00
  // saved on a station numbering by `next`; answers whether it was stored.
  bool SaveAfter(const QList<int>& taken, std::function<int()> next, Voucher& v) {
    for (int no : taken)
      conn_.Execute(
          QStringLiteral("INSERT INTO GL_accvouch (iperiod, csign, ino_id, inid) VALUES (3, '记', ?, 1)"),
          {no});
    ScriptedNumbers env(conn_, std::move(next));
    env.chart = env_->chart;
    env.types = env_->types;
    v = NewVoucher();
    v.entries = {Entry(QStringLiteral("1001"), Yuan(5), Money()),
                 Entry(QStringLiteral("6001"), Money(), Yuan(5))};
    return VoucherStore(env, msg_, task_).SavePz(v);
  }
};
INSTANTIATE_TEST_SUITE_P(Engines, NumberLossTest, kTestEngines, TestEngineName);

// A station whose numbers are taken again and again before it stores (here
// sixty times in a row, more than any fixed number of tries) still stores
// its voucher under the next free number.
TEST_P(NumberLossTest, ASaveThatLosesTheNumberEveryTimeStillEndsStored) {
  constexpr int kTaken = 60;
  QList<int> taken;
  for (int no = 1; no <= kTaken; ++no) taken << no;
  int last = 0;
  Voucher v;
  ASSERT_TRUE(SaveAfter(
      taken, [&last] { return ++last; }, v))
      << msg_.Last().toStdString();
  EXPECT_EQ(v.head.ino_id, kTaken + 1);
  EXPECT_TRUE(msg_.shown.isEmpty()) << msg_.Last().toStdString();
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE ino_id = ?"), {kTaken + 1}), 2);
}

// When the last number of the month is taken as well, the tries end: the
// save is refused in Chinese (not with the engine's unique-key text), as
// the numbers used up (no later try can find one), and nothing of it is
// stored.
TEST_P(NumberLossTest, ASaveThatFindsEveryNumberTakenSaysSoInChinese) {
  Voucher v;
  EXPECT_FALSE(SaveAfter(
      {32767}, [] { return 32767; }, v));
  EXPECT_EQ(msg_.shown, QStringList{QStringLiteral("3月的记字凭证号已用完（最大32767），本凭证未保存")});
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch")), 1);
}

}  // namespace
