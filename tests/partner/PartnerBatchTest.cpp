// The batch print of partner detail books over the posted quarter: the
// pairs a run prints by its options (movements, openings, every partner,
// the range), and a pair's book with its page carry rows.
#include <gtest/gtest.h>

#include "PartnerFixture.h"
#include "partner/PartnerBatch.h"

namespace {

using partner::BatchChoice;

class PartnerBatchTest : public PartnerFixture {
 protected:
  QStringList Pairs(const BatchChoice& c) {
    QStringList out;
    for (const partner::BatchPair& p : partner::BatchPairs(conn(), c))
      out << p.account + QLatin1Char('/') + p.partner + QLatin1Char(' ') + p.partnerName;
    return out;
  }
};

TEST_P(PartnerBatchTest, ThePairsARunPrints) {
  BatchChoice c;
  c.m1 = 1;
  c.m2 = 3;
  EXPECT_EQ(Pairs(c), QStringList({"1122/001 宏远商贸", "1122/002 东方电子"}));
  c.m1 = 3;  // from March only customer 002's unposted sale moves, which is not posted
  EXPECT_EQ(Pairs(c), QStringList());
  c.haveQc = true;
  EXPECT_EQ(Pairs(c), QStringList({"1122/001 宏远商贸", "1122/002 东方电子"}));
  c.pagesByYear = true;  // paged by year, only movements count
  EXPECT_EQ(Pairs(c), QStringList());
  BatchChoice s;
  s.side = partner::Side::Supplier;
  s.m1 = 1;
  s.m2 = 3;
  EXPECT_EQ(Pairs(s), QStringList({"2202/001 天津钢材"}));
  s.allNone = true;
  EXPECT_EQ(Pairs(s), QStringList({"2202/001 天津钢材", "2202/002 广州办公"}));
  s.from = s.to = QStringLiteral("002");
  EXPECT_EQ(Pairs(s), QStringList({"2202/002 广州办公"}));
}

TEST_P(PartnerBatchTest, APairsBookCarriesItsPages) {
  BatchChoice c;
  c.m1 = 1;
  c.m2 = 3;
  struct Collect : books::BookSink {
    bool Row(const books::BookRow& r) override {
      rows.push_back(r);
      return true;
    }
    std::vector<books::BookRow> rows;
  } book;
  partner::BatchBook(conn(), c, {QStringLiteral("1122"), QStringLiteral("001"), {}}, 4, book);
  QStringList text;
  for (const books::BookRow& r : book.rows) {
    const QStringList cells = partner::BatchCells(r, {});
    text << QStringList{cells[0] + cells[1], cells[2], cells[3], cells[6], cells[9], cells[10] + cells[13]}
                .join(QLatin1Char('|'));
  }
  // A page that breaks after a month's total carries no lines of the month.
  EXPECT_EQ(text,
            QStringList({"||上年结转|||借1,000.00", "0115|转-0001|销售|500.00||借1,500.00",
                         "||本月合计|500.00||借1,500.00", "||过次页|||借1,500.00", "||承前页|||借1,500.00",
                         "||本年累计|500.00||借1,500.00", "0210|收-0001|收款||800.00|借700.00",
                         "||过次页||800.00|借700.00", "||承前页||800.00|借700.00",
                         "||本月合计||800.00|借700.00", "||本年累计|500.00|800.00|借700.00"}));
}

INSTANTIATE_TEST_SUITE_P(Engines, PartnerBatchTest, kTestEngines, TestEngineName);

}  // namespace
