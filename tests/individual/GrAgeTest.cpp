// The individual aging analysis: the interval bounds (defaults, labels, the
// whole-set check, stored in one transaction, a held lock tried again and
// then refused, another failure said as it is and nothing half-written),
// and the analysis around each interval bound and the cut-off date, the
// opposite side taken off the oldest interval first, cleared lines, the
// sides of negative amounts, the counts, totals and shares.
#include <gtest/gtest.h>

#include <QDate>

#include "GrYeFixture.h"
#include "individual/GrAge.h"
#include "outside/DbConnection.h"
#include "outside/EngineReporter.h"

namespace {

std::string S(const QString& s) { return s.toStdString(); }

class GrAgeTest : public GrYeFixture {
 protected:
  QDate Cutoff() const { return QDate(set_->year(), 3, 31); }
  // A posted line of `person` of 行政部 on 122101, `age` days old at the
  // cut-off (1: dated the cut-off itself).
  void Aged(const QString& person, int age, qint64 debitFen, qint64 creditFen, bool cleared = false,
            const QString& code = QStringLiteral("122101")) {
    ++no_;
    const QDate d = Cutoff().addDays(1 - age);
    conn().Execute(
        QStringLiteral(
            "INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, dbill_date, "
            "cdigest, ccode, md, mc, md_f, mc_f, cdept_id, cperson_id, iflagperson) VALUES (1, ?, '转', "
            "3, ?, 1, ?, '借款', ?, ?, ?, ?, ?, '01', ?, ?)"),
        {std::max(1, d.month()), no_, d, code, Money::FromFen(debitFen), Money::FromFen(creditFen),
         Money::FromFen(debitFen / 7), Money::FromFen(creditFen / 7), person,
         cleared ? QVariant(3) : QVariant()});
  }
  std::string Table(GrAge::AgeQuery q) {
    if (q.account.isEmpty()) q.account = QStringLiteral("122101");
    if (!q.cutoff.isValid()) q.cutoff = Cutoff();
    QStringList out;
    for (const GrAge::AgeRow& r : GrAge::Analyse(Env(), q))
      out << GrAge::Cells(r, q.foreign).join(QLatin1Char('|'));
    return S(out.join(QLatin1Char('\n')));
  }
  int no_ = 0;
};

TEST_P(GrAgeTest, TheBoundsHaveDefaultsLabelsAndRiseStrictly) {
  EXPECT_EQ(GrAge::LoadBounds(conn()), GrAge::DefaultBounds());
  EXPECT_EQ(S(GrAge::Labels(GrAge::DefaultBounds()).join(QLatin1Char(','))),
            "1-30 天,31-60 天,61-90 天,91-120 天,121-365 天,366 天以上");
  EXPECT_EQ(S(GrAge::Labels({10, 20, 30, 40, 50}).join(QLatin1Char(','))),
            "1-10 天,11-20 天,21-30 天,31-40 天,41-50 天,51 天以上");
  const struct {
    GrAge::Bounds b;
    const char* message;
  } cases[] = {
      {{30, 60, 90, 120, 365}, ""},
      {{70, 60, 90, 120, 365}, "第1账龄区间的天数大于第2账龄区间的天数，请重输！"},
      {{30, 60, 150, 120, 365}, "第3账龄区间的天数大于第4账龄区间的天数，请重输！"},
      {{30, 60, 90, 60, 365}, "第2账龄区间的天数等于第4账龄区间的天数，请重输！"},
  };
  for (const auto& c : cases) EXPECT_EQ(S(GrAge::CheckBounds(c.b)), c.message);
}

// One bound entered in the interval editor, the others at 30 60 90 120 365:
// each refusal in the order the editor checks them.
TEST(GrAgeEntry, ABoundEnteredIsRefusedWithTheFirstReasonThatHolds) {
  const struct {
    int k;
    const char* text;
    const char* message;
  } cases[] = {
      {4, "1234", ""},
      {1, "45", ""},
      {0, "", ""},
      {0, "3a", "输入了非法的字符！"},
      {2, "-5", "禁止输入负数！"},
      {0, "00", "账龄区间的天数禁止输入零天！"},
      {4, "10000", "输入位数大于四位！"},
      {1, "20", "比前一账龄区间的天数小，请重输！"},
      {4, "100", "比前一账龄区间的天数小，请重输！"},
      {0, "70", "第1账龄区间的天数大于第2账龄区间的天数，请重输！"},
      // The rest of the set is the whole-set check's, on leaving the editor.
      {2, "150", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(S(GrAge::CheckEntry(GrAge::DefaultBounds(), c.k, QString::fromLatin1(c.text))), c.message)
        << c.k << " " << c.text;
}

TEST_P(GrAgeTest, StoringRewritesTheFiveRowsAndOnlyALockOrABusySetIsTriedAgain) {
  RecordingReporter r;
  ASSERT_TRUE(GrAge::StoreBounds(Env(), {10, 20, 30, 40, 50}, r));
  EXPECT_EQ(GrAge::LoadBounds(conn()), (GrAge::Bounds{10, 20, 30, 40, 50}));
  EXPECT_EQ(conn().Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_bage")).toInt(), 5);
  EXPECT_FALSE(Env().HoldsKm(QStringLiteral("********"))) << "the lock is given back";

  // Another station holds the lock the whole time: ten attempts, nine pauses.
  LedgerEnv other;
  other.Init(&set_->sys(), set_->accConnText(), set_->accId(), set_->year(), set_->supervisor().id,
             QDate(set_->year(), 3, 15));
  ASSERT_TRUE(other.LockKm(QStringLiteral("********"), -1));
  int pauses = 0;
  RecordingReporter busy;
  EXPECT_FALSE(GrAge::StoreBounds(Env(), GrAge::DefaultBounds(), busy, [&pauses] { ++pauses; }));
  EXPECT_EQ(pauses, 9);
  EXPECT_EQ(S(busy.LastText()), "网络共享冲突，请稍候再试！");
  EXPECT_EQ(S(busy.said.constLast().caption), "网络信息");
  other.LockKm(QStringLiteral("********"), 0);

  // A failure of another kind is said at once and leaves the rows as they were.
  RefuseInserts(conn(), QStringLiteral("GL_bage"), QStringLiteral("区间表只读"));
  pauses = 0;
  RecordingReporter failed;
  EXPECT_FALSE(GrAge::StoreBounds(Env(), GrAge::DefaultBounds(), failed, [&pauses] { ++pauses; }));
  EXPECT_EQ(pauses, 0);
  EXPECT_TRUE(failed.LastText().contains(QStringLiteral("区间表只读"))) << S(failed.LastText());
  EXPECT_EQ(GrAge::LoadBounds(conn()), (GrAge::Bounds{10, 20, 30, 40, 50}));
  EXPECT_FALSE(Env().HoldsKm(QStringLiteral("********")));
}

TEST_P(GrAgeTest, EachBoundAndTheCutoffDecideTheInterval) {
  GrAge::AgeQuery q;
  q.bounds = {30, 60, 90, 120, 365};
  Aged(QStringLiteral("001"), 1, 100, 0);     // the cut-off itself
  Aged(QStringLiteral("001"), 30, 200, 0);    // the last day of the first interval
  Aged(QStringLiteral("001"), 31, 400, 0);    // the first of the second
  Aged(QStringLiteral("001"), 120, 800, 0);   // the fourth's last
  Aged(QStringLiteral("001"), 366, 1600, 0);  // beyond the fifth
  Aged(QStringLiteral("001"), 0, 9900, 0);    // after the cut-off: left out
  EXPECT_EQ(Table(q),
            "行政部|张三|31.00|3.00|4.00||8.00||16.00\n"
            "|人    数|1.00|1.00|1.00||1.00||1.00\n"
            "|合    计|31.00|3.00|4.00||8.00||16.00\n"
            "|百分比(%)||9.68|12.90||25.81||51.61");
}

TEST_P(GrAgeTest, TheOppositeSideIsTakenOffTheOldestFirst) {
  const auto person = [this](const char* code, qint64 credit) {
    const QString p = QString::fromLatin1(code);
    Aged(p, 10, 10000, 0);
    Aged(p, 100, 20000, 0);
    Aged(p, 400, 30000, 0);
    Aged(p, 5, 0, credit);
  };
  person("001", 25000);
  person("003", 45000);
  person("002", 60000);  // all covered: not listed
  EXPECT_EQ(Table({}),
            "行政部|张三|350.00|100.00|||200.00||50.00\n"
            "行政部|王五|150.00|100.00|||50.00||\n"
            "|人    数|2.00|2.00|||2.00||1.00\n"
            "|合    计|500.00|200.00|||250.00||50.00\n"
            "|百分比(%)||40.00|||50.00||10.00");
  const std::array<Money, 6> a{Money::FromYuan(1), Money(), Money(),
                               Money::FromYuan(2), Money(), Money::FromYuan(3)};
  EXPECT_EQ(
      GrAge::OffsetOldestFirst(a, Money::FromYuan(4)),
      (std::array<Money, 6>{Money::FromYuan(1), Money(), Money(), Money::FromYuan(1), Money(), Money()}));
}

TEST_P(GrAgeTest, ClearedLinesNegativeAmountsAndSharesOfThirds) {
  Aged(QStringLiteral("001"), 10, 100, 0);
  Aged(QStringLiteral("001"), 40, 100, 0);
  Aged(QStringLiteral("001"), 70, 100, 0);
  // A negative credit is on the balance side; a cleared pair is left out
  // when only the uncleared lines count.
  Aged(QStringLiteral("003"), 5, 0, -300);
  Aged(QStringLiteral("003"), 20, 500, 0, true);
  Aged(QStringLiteral("003"), 25, 0, 500, true);
  GrAge::AgeQuery q;
  q.unclearedOnly = true;
  EXPECT_EQ(Table(q),
            "行政部|张三|3.00|1.00|1.00|1.00|||\n"
            "行政部|王五|3.00|3.00|||||\n"
            "|人    数|2.00|2.00|1.00|1.00|||\n"
            "|合    计|6.00|4.00|1.00|1.00|||\n"
            "|百分比(%)||66.67|16.67|16.67|||");
  conn().Execute(QStringLiteral("DELETE FROM GL_accvouch WHERE cperson_id = '003'"));
  const std::vector<GrAge::AgeRow> rows = GrAge::Analyse(Env(), {QStringLiteral("122101"), Cutoff()});
  ASSERT_EQ(rows.size(), 4u);
  // 100 less the first five's 33.3333 each.
  EXPECT_EQ(rows.back().intervals[0], Money::FromUnits(333333));
  EXPECT_EQ(rows.back().intervals[5], Money::FromUnits(1));
  // No qualifying line: only the three summary rows, empty.
  EXPECT_EQ(Table({QStringLiteral("122102"), Cutoff()}),
            "|人    数|||||||\n"
            "|合    计|||||||\n"
            "|百分比(%)|||||||");
}

TEST_P(GrAgeTest, TheForeignAnalysisAgesTheForeignAmounts) {
  set_->withAccount(QStringLiteral("122104"), QStringLiteral("外币借款"),
                    {.currency = QStringLiteral("美元"), .person = true});
  const QString k = QStringLiteral("122104");
  // Foreign amounts are a seventh of the home ones: 700.00 home is 100.00
  // foreign. The home side nets to nothing, the foreign side does not.
  Aged(QStringLiteral("001"), 10, 70000, 0, false, k);
  Aged(QStringLiteral("001"), 50, 0, 70000, false, k);
  conn().Execute(
      QStringLiteral("UPDATE GL_accvouch SET mc_f = 5000 * 10000 / 100 WHERE ccode = ? AND mc > 0"), {k});
  GrAge::AgeQuery q;
  q.account = k;
  q.foreign = true;
  EXPECT_EQ(Table(q),
            "行政部|张三||50.00|50.00|||||\n"
            "|人    数||1.00|1.00|||||\n"
            "|合    计||50.00|50.00|||||\n"
            "|百分比(%)|||100.00|||||");
  // Without a currency the foreign analysis ages the home amounts.
  Aged(QStringLiteral("001"), 10, 10000, 0);
  q.account = QStringLiteral("122101");
  const std::string rows = Table(q);
  EXPECT_EQ(rows.substr(0, rows.find('\n')), "行政部|张三|100.00|14.28|100.00|||||");
}

INSTANTIATE_TEST_SUITE_P(Engines, GrAgeTest, kTestEngines, TestEngineName);

}  // namespace
