// Walking the stored vouchers: first, last, next and previous in period, type
// and number order within posted or unposted, each search a seek on the
// first-line index whatever the number of vouchers; older account sets get
// that index when a voucher task starts.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <optional>

#include "outside/AccSchema.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "support/LineYear.h"
#include "support/TestEngines.h"
#include "voucher/VoucherLineIndexes.h"
#include "voucher/VoucherTask.h"
#include "voucher/VoucherWalk.h"
#include "voucher/VoucherWorkTables.h"

namespace {

using Step = VoucherWalk::Step;

struct Keys {
  int ibook, iperiod, isignseq, ino_id;
  bool operator==(const Keys&) const = default;
};

void PrintTo(const Keys& k, std::ostream* os) {
  *os << k.ibook << "/" << k.iperiod << "/" << k.isignseq << "/" << k.ino_id;
}

VouchHead Head(const Keys& k) {
  VouchHead h;
  h.ibook = k.ibook;
  h.iperiod = k.iperiod;
  h.isignseq = k.isignseq;
  h.ino_id = k.ino_id;
  return h;
}

class VoucherWalkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    conn.Open(QStringLiteral("QSQLITE:") + dir.path() + QStringLiteral("/walk.sqlite"));
    const std::vector<TableDef> tables = AccSchema::Tables();
    AccSchema::EnsureTable(conn, *AccSchema::FindTable(tables, QStringLiteral("GL_accvouch")));
  }
  // A voucher of two lines; the second line's keys must never be walked to
  // on their own, so it is stored too.
  void voucher(const Keys& k) {
    for (int inid = 1; inid <= 2; ++inid) {
      conn.Execute(
          QStringLiteral("INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, ccode) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?)"),
          {k.ibook, k.iperiod, QStringLiteral("T%1").arg(k.isignseq), k.isignseq, k.ino_id, inid,
           QStringLiteral("1001")});
    }
  }
  // Opening and bank rows of periods 0 and 21: no voucher of the walk.
  void outsideRows() {
    voucher({0, 0, 1, 7});
    voucher({0, 21, 1, 1});
  }
  std::optional<Keys> find(Step step, const Keys& from) {
    VouchHead out;
    if (!VoucherWalk::Find(conn, step, Head(from), out)) return std::nullopt;
    return Keys{out.ibook, out.iperiod, out.isignseq, out.ino_id};
  }
  QString plan(Step step, const Keys& from) {
    const VoucherWalk::Query q = VoucherWalk::Build(step, Head(from));
    auto rs = conn.OpenRecordset(QStringLiteral("EXPLAIN QUERY PLAN ") + q.sql, dbOpenSnapshot, q.params);
    QStringList lines;
    for (; !rs->Eof(); rs->MoveNext()) lines << rs->Text(QStringLiteral("detail"));
    return lines.join(QLatin1Char('\n'));
  }

  QTemporaryDir dir;
  DbConnection conn;
};

TEST_F(VoucherWalkTest, StepsFollowPeriodTypeAndNumberWithinPostedOrUnposted) {
  // Unposted in walk order: 1/1/1, 1/1/2, 1/2/1, 3/1/1, 3/3/5, 12/1/3;
  // posted: 1/2/2 and 12/3/9 (the last stored voucher of all).
  for (const Keys& k : std::initializer_list<Keys>{{0, 3, 3, 5},
                                                   {0, 1, 1, 2},
                                                   {1, 12, 3, 9},
                                                   {0, 1, 2, 1},
                                                   {0, 12, 1, 3},
                                                   {1, 1, 2, 2},
                                                   {0, 3, 1, 1},
                                                   {0, 1, 1, 1}})
    voucher(k);
  outsideRows();
  const struct {
    const char* why;
    Step step;
    Keys from;
    std::optional<Keys> expected;
  } cases[] = {
      {"first unposted", Step::First, {1, 12, 3, 9}, Keys{0, 1, 1, 1}},
      {"last unposted skips the posted last voucher", Step::Last, {0, 1, 1, 1}, Keys{0, 12, 1, 3}},
      {"same type, next number", Step::Next, {0, 1, 1, 1}, Keys{0, 1, 1, 2}},
      {"later type starts at its lowest number", Step::Next, {0, 1, 1, 2}, Keys{0, 1, 2, 1}},
      {"later period starts at its first type", Step::Next, {0, 1, 2, 1}, Keys{0, 3, 1, 1}},
      {"nothing after the last; period 21 is no voucher", Step::Next, {0, 12, 1, 3}, std::nullopt},
      {"previous crosses back a period", Step::Prev, {0, 3, 1, 1}, Keys{0, 1, 2, 1}},
      {"previous within a type", Step::Prev, {0, 3, 3, 5}, Keys{0, 3, 1, 1}},
      {"nothing before the first; period 0 is no voucher", Step::Prev, {0, 1, 1, 1}, std::nullopt},
      {"a posted voucher walks the posted ones", Step::Next, {1, 1, 2, 2}, Keys{1, 12, 3, 9}},
      {"and back", Step::Prev, {1, 12, 3, 9}, Keys{1, 1, 2, 2}},
      {"from a number not stored", Step::Next, {0, 3, 2, 40}, Keys{0, 3, 3, 5}},
      {"from before the periods", Step::Next, {0, 0, 9, 9}, Keys{0, 1, 1, 1}},
      {"from no voucher (period 255) back", Step::Prev, {0, 255, 255, 0}, Keys{0, 12, 1, 3}},
      {"from no voucher (period 255) on", Step::Next, {0, 255, 255, 0}, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(find(c.step, c.from), c.expected) << c.why;
}

TEST_F(VoucherWalkTest, NoUnpostedVoucherGivesNoFirstOrLast) {
  voucher({1, 2, 1, 1});
  outsideRows();
  EXPECT_EQ(find(Step::First, {0, 255, 255, 0}), std::nullopt);
  EXPECT_EQ(find(Step::Last, {0, 255, 255, 0}), std::nullopt);
}

// Walking once read every line (the next/previous condition was a chain of
// ORs no index could serve): each step must be a search on the walking
// index, bounded by the shown voucher, with no sort of its own.
TEST_F(VoucherWalkTest, EveryStepIsASeekOnTheWalkingIndex) {
  voucher({0, 1, 1, 1});
  const struct {
    Step step;
    const char* bound;
  } cases[] = {{Step::First, "iperiod>? AND iperiod<?"},
               {Step::Last, "iperiod>? AND iperiod<?"},
               {Step::Next, "(iperiod,isignseq,ino_id)>(?,?,?)"},
               {Step::Prev, "(iperiod,isignseq,ino_id)<(?,?,?)"}};
  for (const auto& c : cases) {
    const QString p = plan(c.step, {0, 6, 2, 10});
    EXPECT_TRUE(p.contains(QLatin1String("INDEX vouch_walk_GL_accvouch"))) << p.toStdString();
    EXPECT_TRUE(p.contains(QLatin1String(c.bound))) << p.toStdString();
    EXPECT_FALSE(p.contains(QLatin1String("TEMP B-TREE"))) << p.toStdString();
  }
}

TEST_F(VoucherWalkTest, TaskStartGivesAnOlderSetItsWalkingIndex) {
  voucher({0, 1, 1, 1});
  conn.Execute(QStringLiteral("DROP INDEX vouch_walk_GL_accvouch"));
  ASSERT_TRUE(conn.IndexColumns(QStringLiteral("GL_accvouch"), QStringLiteral("vouch_walk")).isEmpty());
  VoucherTask task;
  VoucherWorkTables::Create(conn, QStringLiteral("PC1"), task);
  EXPECT_EQ(conn.IndexColumns(QStringLiteral("GL_accvouch"), QStringLiteral("vouch_walk")),
            (QStringList{QStringLiteral("ibook"), QStringLiteral("iperiod"), QStringLiteral("isignseq"),
                         QStringLiteral("ino_id")}));
  // A second start finds it and changes nothing.
  EXPECT_TRUE(VoucherLineIndexes::Ensure(conn));
  VoucherWorkTables::Drop(conn, task);
}

TEST(VoucherLineIndexesTest, ADatabaseWithoutVoucherLinesIsLeftAlone) {
  QTemporaryDir dir;
  DbConnection conn;
  conn.Open(QStringLiteral("QSQLITE:") + dir.path() + QStringLiteral("/empty.sqlite"));
  EXPECT_FALSE(VoucherLineIndexes::Ensure(conn));
  EXPECT_FALSE(conn.TableExists(QStringLiteral("GL_accvouch")));
}

// On each engine: a set whose walking index has the other engine's form (a
// set made by an earlier release, or moved between engines) gets this
// engine's form when a voucher task starts; and on the server, where the
// index leaves the posting mark out and walking reads it from the first
// lines, a step on a year of vouchers reads the first lines between the
// shown voucher and the one found, never the year's lines.
class VoucherWalkEngineTest : public EngineParam, public ::testing::Test {
 protected:
  VoucherWalkEngineTest() : db(GetParam()) {}
  void SetUp() override {
    conn.Open(db.NewDatabase());
    AccSchema::EnsureTable(conn, *AccSchema::FindTable(tables, QStringLiteral("GL_accvouch")));
  }
  QStringList walkColumns() { return conn.IndexColumns(QStringLiteral("GL_accvouch"), QStringLiteral("vouch_walk")); }

  const std::vector<TableDef> tables = AccSchema::Tables();
  TestDb db;
  DbConnection conn;
};

INSTANTIATE_TEST_SUITE_P(Engines, VoucherWalkEngineTest, kTestEngines, TestEngineName);

TEST_P(VoucherWalkEngineTest, TaskStartRebuildsAWalkingIndexOfTheOtherForm) {
  const QStringList fileForm{"ibook", "iperiod", "isignseq", "ino_id"};
  const QStringList serverForm{"iperiod", "isignseq", "ino_id"};
  const QStringList& wanted = db.IsServer() ? serverForm : fileForm;
  ASSERT_EQ(walkColumns(), wanted);
  conn.Execute(QStringLiteral("DROP INDEX vouch_walk_GL_accvouch"));
  conn.Execute(QStringLiteral("CREATE INDEX vouch_walk_GL_accvouch ON GL_accvouch (%1) WHERE inid = 1")
                   .arg((db.IsServer() ? fileForm : serverForm).join(QStringLiteral(", "))));
  VoucherTask task;
  VoucherWorkTables::Create(conn, QStringLiteral("PC1"), task);
  EXPECT_EQ(walkColumns(), wanted);
  EXPECT_TRUE(AccSchema::FillFactorCurrent(conn, *AccSchema::FindTable(tables, QStringLiteral("GL_accvouch"))));
  EXPECT_TRUE(VoucherLineIndexes::Ensure(conn));
  VoucherWorkTables::Drop(conn, task);
}

TEST_P(VoucherWalkEngineTest, OnTheServerAStepReadsOnlyTheFirstLinesItPassesOver) {
  if (!db.IsServer()) GTEST_SKIP() << "the file engine's walk is a seek on the index led by the mark (above)";
  constexpr int kVouchers = 1500;  // 6,000 lines a month; months 1 to 10 posted
  FillYearOfLines(conn, kVouchers, 10);
  const struct {
    const char* why;
    Step step;
    Keys from;
    std::optional<Keys> expected;
    qint64 maxRows;  // index entries read and rows fetched
  } cases[] = {
      {"next unposted", Step::Next, {0, 11, 1, 5}, Keys{0, 11, 1, 6}, 10},
      {"previous unposted", Step::Prev, {0, 12, 1, 1}, Keys{0, 11, 1, kVouchers}, 10},
      {"last unposted", Step::Last, {0, 11, 1, 5}, Keys{0, 12, 1, kVouchers}, 10},
      {"next posted", Step::Next, {1, 3, 1, 7}, Keys{1, 3, 1, 8}, 10},
      // From the first unposted voucher back over every posted one of the
      // ten months: the first lines of those months, once each.
      {"nothing unposted before the first", Step::Prev, {0, 11, 1, 1}, std::nullopt, 2 * 10 * kVouchers + 10},
      {"first unposted after ten posted months", Step::First, {0, 12, 1, 1}, Keys{0, 11, 1, 1},
       2 * 10 * kVouchers + 10},
  };
  for (const auto& c : cases) {
    std::optional<Keys> found;
    const LinesRead read = ServerLinesRead(conn, [&] {
      VouchHead out;
      if (VoucherWalk::Find(conn, c.step, Head(c.from), out))
        found = Keys{out.ibook, out.iperiod, out.isignseq, out.ino_id};
    });
    EXPECT_EQ(found, c.expected) << c.why;
    EXPECT_LE(read.rows, c.maxRows) << c.why << ", passes over the table: " << read.tablePasses;
  }
}

}  // namespace
