// The customer and supplier aging: the slot of a line around each range
// bound (by voucher date and by bill date, the zero bill date, lines after
// the cut-off left out), the opposite side taken off the oldest slots first
// per account, cleared lines, the supplier side, and the partner, class,
// count and total rows with their percentages and the credit line.
#include <gtest/gtest.h>

#include <QDate>
#include <optional>

#include "PartnerFixture.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/EngineReporter.h"
#include "partner/PartnerAge.h"
#include "partner/PartnerAgeConditions.h"
#include "support/LineYear.h"

using partner::AgeKind;
using partner::AgeObject;

namespace {

std::string S(const QString& s) { return s.toStdString(); }

class PartnerAgeTest : public PartnerFixture {
 protected:
  void SetUp() override {
    PartnerFixture::SetUp();
    if (IsSkipped()) return;
    conn().Execute(QStringLiteral("DELETE FROM GL_accvouch WHERE ccode IN ('1122', '2202')"));
  }
  QDate Cutoff() const { return QDate(set_->year(), 3, 31); }
  // A posted line `age` days old at the cut-off (1: dated the cut-off),
  // with a bill date `billAge` days old when given.
  void Line(const char* partner, int age, qint64 debitFen, qint64 creditFen, bool cleared = false,
            std::optional<QDate> billDate = std::nullopt, const char* code = "1122") {
    ++no_;
    const QDate d = Cutoff().addDays(1 - age);
    const bool cus = QByteArray(code).startsWith("11");
    conn().Execute(
        QStringLiteral(
            "INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, dbill_date, "
            "cdigest, ccode, md, mc, md_f, mc_f, ccus_id, csup_id, iflagperson, dt_date) VALUES (1, ?, "
            "'转', 3, ?, 1, ?, '往来', ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {std::clamp(d.month(), 1, 12), no_, d, QString::fromLatin1(code), Money::FromFen(debitFen),
         Money::FromFen(creditFen), Money::FromFen(debitFen / 10), Money::FromFen(creditFen / 10),
         cus ? QVariant(QString::fromLatin1(partner)) : QVariant(),
         cus ? QVariant() : QVariant(QString::fromLatin1(partner)), cleared ? QVariant(3) : QVariant(),
         billDate ? QVariant(*billDate) : QVariant()});
  }
  partner::AgeQuery Query(std::vector<int> bounds = {30, 60, 90, 120, 365}) const {
    partner::AgeQuery q;
    q.account = QStringLiteral("1122");
    q.cutoff = Cutoff();
    q.bounds = std::move(bounds);
    return q;
  }
  std::string Table(const partner::AgeQuery& q) {
    QStringList out;
    for (const partner::AgeRow& r : partner::Analyse(conn(), q))
      out << partner::Cells(r).join(QLatin1Char('|'));
    return S(out.join(QLatin1Char('\n')));
  }
  // The slot holding the one partner row's amount; -1 when none does.
  int SlotOf(const partner::AgeQuery& q) {
    const std::vector<partner::AgeRow> rows = partner::Analyse(conn(), q);
    for (const partner::AgeRow& r : rows)
      if (r.kind == partner::AgeRowKind::Partner)
        for (size_t k = 0; k < r.amounts.size(); ++k)
          if (r.amounts[k] != Money()) return static_cast<int>(k);
    return -1;
  }
  int no_ = 0;
};

TEST_P(PartnerAgeTest, EachBoundDecidesTheSlot) {
  const struct {
    int age;
    int slot;
  } cases[] = {{1, 1},   {30, 1},  {31, 2},  {60, 2},  {61, 3},   {90, 3}, {91, 4},
               {120, 4}, {121, 5}, {365, 5}, {366, 6}, {1000, 6}, {0, -1}, {-3, -1}};
  for (const auto& c : cases) {
    conn().Execute(QStringLiteral("DELETE FROM GL_accvouch"));
    Line("001", c.age, 10000, 0);
    EXPECT_EQ(SlotOf(Query()), c.slot) << "age " << c.age;
  }
}

TEST_P(PartnerAgeTest, TheBillDateAgesWhenChosen) {
  const QDate cut = Cutoff();
  const struct {
    const char* name;
    std::optional<QDate> bill;
    int byBill;
  } cases[] = {
      {"a bill date 100 days old", cut.addDays(-99), 4},
      {"no bill date", std::nullopt, 1},
      {"the zero date", QDate(1899, 12, 30), 1},
      {"a bill date after the cut-off is left out", cut.addDays(2), -1},
  };
  for (const auto& c : cases) {
    conn().Execute(QStringLiteral("DELETE FROM GL_accvouch"));
    Line("001", 6, 10000, 0, false, c.bill);
    partner::AgeQuery q = Query();
    EXPECT_EQ(SlotOf(q), 1) << c.name << ": by voucher date";
    q.byVoucherDate = false;
    EXPECT_EQ(SlotOf(q), c.byBill) << c.name;
  }
}

TEST_P(PartnerAgeTest, TheOppositeSideGoesOffTheOldestFirstPerAccount) {
  Line("001", 10, 10000, 0);
  Line("001", 40, 20000, 0);
  Line("001", 400, 30000, 0);
  Line("001", 5, 0, 35000);
  Line("001", 3, 50000, 0, /*cleared=*/true);
  // A negative credit counts on the balance side.
  Line("002", 70, 0, -8000);
  partner::AgeQuery q = Query({30, 60});
  // Slots: 账期内, 1-30, 31-60, 61 and above.
  EXPECT_EQ(Table(q),
            "001|宏远商贸|25.00|250.00|||||10.00|40.00|100.00|40.00|15.00|60.00|150.00|60.00|||||5000\n"
            "002|东方电子|8.00|80.00|||||||||||||8.00|100.00|80.00|100.00|\n"
            "数量总计： |——|2|2|||||1||1||1||1||1||1|\n"
            "金额总计： "
            "|——|33.00|330.00|||||10.00|30.30|100.00|30.30|15.00|45.45|150.00|45.45|8.00|24.24|80.00|24.24");
  q.unclearedOnly = false;
  EXPECT_EQ(S(partner::Cells(partner::Analyse(conn(), q)[0]).mid(0, 4).join(QLatin1Char('|'))),
            "001|宏远商贸|75.00|750.00");
  // Sub-accounts are kept apart: a credit on one does not clear another's debit.
  conn().Execute(QStringLiteral("DELETE FROM GL_accvouch"));
  Line("001", 100, 10000, 0, false, std::nullopt, "112201");
  Line("001", 1, 0, 10000, false, std::nullopt, "112202");
  q.perAccount = true;
  EXPECT_EQ(Table(q),
            "112201||10.00|100.00|||||||||||||10.00|100.00|100.00|100.00|5000\n"
            "112202||||||||||||||||||||5000\n"
            "小计：001|宏远商贸|10.00|100.00|||||||||||||10.00|100.00|100.00|100.00|5000\n"
            "数量总计： |——|1|1|||||||||||||1||1|\n"
            "金额总计： |——|10.00|100.00|||||||||||||10.00|100.00|100.00|100.00");
}

TEST_P(PartnerAgeTest, ClassesGetSubtotalsAndSuppliersTheirSide) {
  Line("001", 10, 30000, 0);
  Line("002", 50, 10000, 0);
  Line("002", 10, 10000, 0);
  partner::AgeQuery q = Query({30});
  q.object = AgeObject::PartnerClass;
  EXPECT_EQ(Table(q),
            "001|宏远商贸|30.00|300.00|||||30.00|100.00|300.00|100.00|||||5000\n"
            "数量合计： 01|批发客户|1|1|||||1||1|||||\n"
            "金额合计： 01|批发客户|30.00|300.00|||||30.00|100.00|300.00|100.00|||||\n"
            "002|东方电子|20.00|200.00|||||10.00|50.00|100.00|50.00|10.00|50.00|100.00|50.00|\n"
            "数量合计： 02|零售客户|1|1|||||1||1||1||1|\n"
            "金额合计： 02|零售客户|20.00|200.00|||||10.00|50.00|100.00|50.00|10.00|50.00|100.00|50.00|\n"
            "数量总计： |——|2|2|||||2||2||1||1|\n"
            "金额总计： |——|50.00|500.00|||||40.00|80.00|400.00|80.00|10.00|20.00|100.00|20.00");
  q.start = QStringLiteral("02");
  EXPECT_EQ(partner::Analyse(conn(), q).front().code.toStdString(), "002");

  // Suppliers: the credit side is the balance.
  Line("001", 20, 0, 40000, false, std::nullopt, "2202");
  Line("001", 15, 5000, 0, false, std::nullopt, "2202");
  partner::AgeQuery v = Query({30});
  v.kind = AgeKind::Supplier;
  v.account = QStringLiteral("2202");
  EXPECT_EQ(Table(v),
            "001|天津钢材|35.00|350.00|||||35.00|100.00|350.00|100.00|||||\n"
            "数量总计： |——|1|1|||||1||1|||||\n"
            "金额总计： |——|35.00|350.00|||||35.00|100.00|350.00|100.00||||");
}

// The head office, the supervising department, the line's salesman and
// the partner's supervising salesman choose the lines; only the department
// gives subtotals.
TEST_P(PartnerAgeTest, TheOtherObjectsChooseTheLinesByTheirOwnCodes) {
  Line("001", 10, 30000, 0);
  Line("001", 50, 10000, 0);
  Line("002", 10, 20000, 0);
  conn().Execute(QStringLiteral("UPDATE GL_accvouch SET cname = '001' WHERE ccus_id = '001' AND md = ?"),
                 {Money::FromFen(30000)});
  conn().Execute(
      QStringLiteral("UPDATE GL_accvouch SET cname = '002' WHERE cname IS NULL AND ccus_id IS NOT NULL"));
  conn().Execute(
      QStringLiteral("UPDATE Customer SET cCusHeadCode = '001', cCusDepart = '01', cCusPPerson = '001' "
                     "WHERE cCusCode = '001'"));
  conn().Execute(
      QStringLiteral("UPDATE Customer SET cCusHeadCode = '001', cCusDepart = '02', cCusPPerson = '002' "
                     "WHERE cCusCode = '002'"));
  const struct {
    const char* name;
    AgeObject object;
    const char* start;
    const char* end;  // non-null: a range
    const char* rows;
  } cases[] = {
      {"a head office", AgeObject::HeadOffice, "001", nullptr,
       "001:400.00,002:200.00,数量总计： :2,金额总计： :600.00"},
      {"a head office of none", AgeObject::HeadOffice, "002", nullptr, ""},
      {"one salesman", AgeObject::Salesman, "002", nullptr,
       "001:100.00,002:200.00,数量总计： :2,金额总计： :300.00"},
      {"salesmen up to one", AgeObject::Salesman, "", "001", "001:300.00,数量总计： :1,金额总计： :300.00"},
      {"every salesman", AgeObject::Salesman, "", nullptr,
       "001:400.00,002:200.00,数量总计： :2,金额总计： :600.00"},
      {"a supervising salesman", AgeObject::SupervisingSalesman, "002", nullptr,
       "002:200.00,数量总计： :1,金额总计： :200.00"},
      {"a supervising department", AgeObject::SupervisingDept, "01", nullptr,
       "001:400.00,数量合计： 01:1,金额合计： 01:400.00,数量总计： :1,金额总计： :400.00"},
      {"every supervising department", AgeObject::SupervisingDept, "", nullptr,
       "001:400.00,数量合计： 01:1,金额合计： 01:400.00,002:200.00,数量合计： 02:1,金额合计： 02:200.00,"
       "数量总计： :2,金额总计： :600.00"},
  };
  for (const auto& c : cases) {
    partner::AgeQuery q = Query({30});
    q.object = c.object;
    q.start = QString::fromUtf8(c.start);
    q.range = c.end != nullptr;
    q.end = QString::fromUtf8(c.end ? c.end : "");
    QStringList out;
    for (const partner::AgeRow& r : partner::Analyse(conn(), q)) {
      const QStringList cells = partner::Cells(r);
      out << cells[0] + QLatin1Char(':') + cells[3];
    }
    EXPECT_EQ(S(out.join(QLatin1Char(','))), c.rows) << c.name;
  }
  // The department's names head its subtotals; the head office's rows are the partners' own.
  partner::AgeQuery q = Query({30});
  q.object = AgeObject::SupervisingDept;
  EXPECT_EQ(S(partner::Analyse(conn(), q)[1].name), "行政部");
  q.object = AgeObject::HeadOffice;
  EXPECT_EQ(S(partner::Analyse(conn(), q)[1].name), "东方电子");
}

// A class with the ones below it, and a range's end with the classes below
// it, take the codes as text on both engines: a code's own '_' or '%' is no
// wildcard, and letters keep their case. The classes were once matched by
// LIKE with the code joined to '%': class 0_1 took 011's partners, 0% every
// class beginning with 0, and on the file engine A1 took a1's too. The list
// of the range's objects that the window offers goes the same way.
TEST_P(PartnerAgeTest, ClassCodesWithWildcardsAndCaseChooseTheirOwnPartners) {
  // Classes in the codes' binary order (the fixture's 01 and 02 among them),
  // and partner Pk of class k with lines of 2^(k-1) yuan.
  const char* classes[] = {"0%", "0%9", "011", "099", "0_1", "0_101", "A1", "A101", "a1", "a101"};
  for (int k = 0; k < 10; ++k) {
    const QString c = QString::fromLatin1(classes[k]),
                  p = QStringLiteral("P%1").arg(k + 1, 2, 10, QLatin1Char('0'));
    conn().Execute(QStringLiteral("INSERT INTO CustomerClass (cCCCode, cCCName) VALUES (?, ?)"),
                   {c, QStringLiteral("类") + c});
    conn().Execute(
        QStringLiteral("INSERT INTO Customer (cCusCode, cCusName, cCusAbbName, cCCCode) VALUES (?, ?, ?, ?)"),
        {p, QStringLiteral("客户") + p, QStringLiteral("客") + p, c});
    Line(p.toLatin1().constData(), 10, 100LL << k, 0);
  }
  const struct {
    const char* start;
    const char* end;    // non-null: a range
    const char* rows;   // the partners and their amounts
    const char* items;  // a range's classes the window lists
  } cases[] = {
      {"0_1", nullptr, "P05:16.00,P06:32.00", ""},
      {"0_10", nullptr, "P06:32.00", ""},
      {"0%", nullptr, "P01:1.00,P02:2.00", ""},
      {"0", nullptr, "P01:1.00,P02:2.00,P03:4.00,P04:8.00,P05:16.00,P06:32.00", ""},
      {"A1", nullptr, "P07:64.00,P08:128.00", ""},
      {"a1", nullptr, "P09:256.00,P10:512.00", ""},
      {"a", nullptr, "P09:256.00,P10:512.00", ""},
      {"", "0%", "P01:1.00,P02:2.00", "0%,0%9"},
      {"0_1", "A1", "P05:16.00,P06:32.00,P07:64.00,P08:128.00", "0_1,0_101,A1,A101"},
      {"011", "0_1", "P03:4.00,P04:8.00,P05:16.00,P06:32.00", "011,02,099,0_1,0_101"},
      {"0_101", "0_101", "P06:32.00", "0_101"},
  };
  for (const auto& c : cases) {
    partner::AgeQuery q = Query({30});
    q.object = AgeObject::PartnerClass;
    q.start = QString::fromLatin1(c.start);
    q.range = c.end != nullptr;
    q.end = QString::fromLatin1(c.end ? c.end : "");
    QStringList out;
    for (const partner::AgeRow& r : partner::Analyse(conn(), q))
      if (r.kind == partner::AgeRowKind::Partner) out << r.code + QLatin1Char(':') + partner::Cells(r)[3];
    EXPECT_EQ(S(out.join(QLatin1Char(','))), c.rows) << c.start << ".." << (c.end ? c.end : "");
    // The window's list of the range's classes.
    if (!q.range) continue;
    QStringList items;
    for (const partner::AgeObjectItem& i :
         partner::AgeObjectItems(Env(), AgeKind::Customer, q.object, q.start, q.end))
      items << i.code;
    EXPECT_EQ(S(items.join(QLatin1Char(','))), c.items) << c.start << ".." << c.end;
  }
}

// No line of the account: no row, not even the totals (it used to show two
// total rows of nothing).
TEST_P(PartnerAgeTest, TheAnalysisReadsTheAccountsLinesThroughAnIndexOnASetWithoutStatistics) {
  // The account was once asked as a LIKE with a bound pattern, which no
  // index serves: the file engine walked a whole index of every line.
  if (!conn().IsSqlite()) GTEST_SKIP() << "the file engine's plan";
  const partner::AgeStatement s = partner::AnalysisStatement(Query());
  QString plan;
  auto rs = conn().OpenRecordset(QStringLiteral("EXPLAIN QUERY PLAN ") + s.text, dbOpenSnapshot, s.params);
  for (; !rs->Eof(); rs->MoveNext()) plan += rs->Fields(3).toString() + QLatin1Char('\n');
  EXPECT_TRUE(plan.contains(QStringLiteral("SEARCH a USING INDEX"))) << qPrintable(plan);
  EXPECT_FALSE(plan.contains(QStringLiteral("SCAN a"))) << qPrintable(plan);
}

// One partner's analysis once took the partner's one-column index on a set
// without statistics and read its lines of every account.
TEST_P(PartnerAgeTest, OnePartnersAnalysisSeeksTheAccountAndPartnerIndexOnASetWithoutStatistics) {
  if (!conn().IsSqlite()) GTEST_SKIP() << "the file engine's plan";
  partner::AgeQuery q = Query();
  q.start = QStringLiteral("002");
  const partner::AgeStatement s = partner::AnalysisStatement(q);
  const QString plan = PlanOf(conn(), s.text, s.params);
  EXPECT_TRUE(plan.contains(QStringLiteral("line_cus_GL_accvouch (ccode=? AND ccus_id=?")))
      << qPrintable(plan);
  EXPECT_FALSE(plan.contains(QStringLiteral("vouch_cus"))) << qPrintable(plan);
}

TEST_P(PartnerAgeTest, NoLineGivesNoRow) { EXPECT_TRUE(partner::Analyse(conn(), Query()).empty()); }

INSTANTIATE_TEST_SUITE_P(Engines, PartnerAgeTest, kTestEngines, TestEngineName);

}  // namespace
